/*
 * Shows the gift board and pays its coins. A gift's giftState goes from 0 (locked) to 1
 * (claimable) in the constructor, when mayUnlock accepts its date and level, and from 1 to 2
 * (taken) in touchEnded, which also pays and saves. paint() picks each mark from that state.
 * Unlocking is checked only on entry, so a day that changes while the board is open has no effect
 * until it is opened again.
 */
#include "ST_CG.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "CGame.h"
#include "Recorder.h"
#include "SaveItems.h"
#include "Tools.h"
#include "engine/Node.h"
#include "engine/Render.h"

namespace TARN {

const int32_t ST_CG::GIFT_RECT_DATA[4][4] = {
    {694, 141, 110, 65},
    {694, 251, 110, 65},
    {694, 361, 110, 65},
    {744, 72, 75, 63},
};
const int ST_CG::kGiftLevel[kGiftCount] = {1, 3, 7};
const int32_t ST_CG::kGiftCoins[kGiftCount] = {10000, 20000, 40000};

namespace {

// Touch rectangles count y downwards and these positions upwards on a 540-high screen: the first
// mark at 365 is 175 from the top, inside the rectangle's 141 to 206.
constexpr int CLOSE = 3;
// Where each gift's mark is drawn, in the engine's y-up coordinates.
const float kMarkPos[ST_CG::kGiftCount][2] = {{750, 365}, {750, 255}, {750, 145}};
constexpr int kLevels = 24;

std::shared_ptr<eng::Sprite> centredSprite(const char* name, const char* ext)
{
    std::shared_ptr<eng::Sprite> s = eng::Sprite::create(Tools::guiPic(name, ext));
    if (s) s->setPosition(480, 270);
    return s;
}

bool inRect(float x, float y, const int32_t* r)
{
    return x >= float(r[0]) && x <= float(r[0] + r[2]) && y >= float(r[1]) && y <= float(r[1] + r[3]);
}

bool levelCleared(int gift)
{
    const int level = ST_CG::kGiftLevel[gift];
    return level >= 0 && level < kLevels && game()->levelCleared[level] != 0;
}

}  // namespace

bool ST_CG::isDate(int date)
{
    if (date <= 0) return false;
    // Splits the number by decimal places: 20240229 gives 2024, 2 and 29, valid because a leap
    // year raises February's limit to 29, while 20230229 is refused.
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const int last = kDays[month - 1] + (month == 2 && Tools::isLeap(year) ? 1 : 0);
    return day <= last;
}

bool ST_CG::mayUnlock(int gift, int today)
{
    if (gift < 0 || gift >= kGiftCount) return false;
    const int unlocked = game()->giftUnlockDate[gift];
    // A date never recorded (0) or not a real day unlocks nothing: counted as long ago it would
    // open the gift without its level ever having been cleared on a day of its own.
    if (!isDate(unlocked) || !isDate(today)) return false;
    // In yyyymmdd form an earlier day is a smaller number, even across months: 20240131 <
    // 20240201. The same day fails, and the state test keeps a taken gift from opening again.
    return unlocked < today && Tools::getDurDate(today, unlocked) > 0 && levelCleared(gift) &&
           game()->giftState[gift] == 0;
}

ST_CG::ST_CG(GST_FLAG flag) : GameState(flag)
{
    eng::setClearColor(eng::Color4F{0, 0, 0, 0});
    m_bgSprite = centredSprite("coverbg", ".gifjpic");
    m_boardSprite = centredSprite("gonggao", ".gifppic");
    m_takenSprite = centredSprite("have", ".gifppic");
    m_giftSprite = centredSprite("want", ".gifppic");
    const int today = Tools::getCurrentDate();
    for (int g = 0; g < kGiftCount; ++g)
        if (mayUnlock(g, today)) game()->giftState[g] = 1;
}

ST_CG::~ST_CG()
{
    m_bgSprite.reset();
    m_boardSprite.reset();
    m_giftSprite.reset();
    m_takenSprite.reset();
}

void ST_CG::paint()
{
    if (m_bgSprite) {
        m_bgSprite->setColor(eng::Color4B{128, 128, 128, 255});
        m_bgSprite->visit();
    }
    if (m_boardSprite) m_boardSprite->visit();
    CGame* g = game();
    for (int gift = 0; gift < kGiftCount; ++gift) {
        if (m_giftSprite) {
            // One sprite serves all the untaken marks, so its colour and position must be set anew
            // for each gift before it is drawn. Full brightness means claimable now.
            const uint8_t c = levelCleared(gift) && g->giftState[gift] == 1 ? 255 : 50;
            m_giftSprite->setColor(eng::Color4B{c, c, c, 255});
        }
        const std::shared_ptr<eng::Sprite>& mark = g->giftState[gift] == 2 ? m_takenSprite : m_giftSprite;
        if (!mark) continue;
        mark->setPosition(kMarkPos[gift][0], kMarkPos[gift][1]);
        mark->visit();
    }
}

void ST_CG::touchEnded(eng::Touch* touch)
{
    if (!touch) return;
    CGame* g = game();
    for (int gift = 0; gift < kGiftCount; ++gift) {
        if (!inRect(touch->x, touch->y, GIFT_RECT_DATA[gift]) || g->giftState[gift] != 1) continue;
        // The state changes and the coins are added before the save, so the record holds both
        // together. A second tap then finds state 2 and pays nothing.
        g->giftState[gift] = 2;
        addToRecord(g->coins, kGiftCoins[gift]);
        Recorder::saveGameData();
    }
    if (inRect(touch->x, touch->y, GIFT_RECT_DATA[CLOSE])) g->SetState(GST_MAIN_MENU);
}

}  // namespace TARN
