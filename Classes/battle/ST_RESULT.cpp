/*
 * Freezes the camera, shows the figures of the finished level and moves the campaign on to the
 * next level or the shop. The panel's opening, painting and button handling are static and take
 * the opening time as an argument, because ST_PASS uses them too. A release on a button sets the
 * next level and state, then progressUpdate() records the progress and saves it.
 */
#include "ST_RESULT.h"

#include "BattleScene.h"
#include "CGame.h"
#include "Camera.h"
#include "G_ButtonGroup.h"
#include "Recorder.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"

namespace TARN {

namespace {

enum { BUTTON_NEXT = 9, BUTTON_SHOP = 10 };
constexpr int kLevels = 24;

// The notice board's first-clear gifts and the level each waits for.
const int kGiftLevel[3] = {1, 3, 7};

// Guards every index into levelOpen and levelCleared here, so numbers such as -1 or the endless
// level 36 touch neither.
bool campaignLevel(int level) { return level >= 0 && level < kLevels; }

G_ButtonGroup levelEndButtons()
{
    return G_ButtonGroup(UI_FORM_LEVEL_END, {BUTTON_NEXT, BUTTON_SHOP}, G_ButtonGroup::CLICK_ON_PRESS);
}

}  // namespace

ST_RESULT::ST_RESULT(GST_FLAG flag)
    : GameState(flag), m_formScope({UI_FORM_BATTLE_HUD, UI_FORM_LEVEL_END, UI_FORM_BATTLE_BUTTONS})
{
    m_openTime = openPanel();
}

ST_RESULT::~ST_RESULT() = default;

// The caller keeps the returned time and passes it to paintPanel() each frame, which holds the
// play time still.
int64_t ST_RESULT::openPanel()
{
    for (int b = 3; b <= 6; ++b) game()->uiData->setBlockAnimStop(UI_FORM_LEVEL_END, b);
    Camera* cam = Singleton<Camera>::getInstance();
    cam->setMapSpeedX(0);
    cam->setSpeedX(0);
    return Tools::currentTimeMillis();
}

int ST_RESULT::killRate(int32_t kills, int32_t created)
{
    if (created <= 0) return 0;
    // Widened before multiplying, as kills above 21474836 times 100 would overflow 32 bits. The
    // fraction is dropped: 2 of 3 gives 66.
    const int64_t rate = int64_t(kills) * 100 / created;
    return rate > INT32_MAX ? INT32_MAX : rate < INT32_MIN ? INT32_MIN : int(rate);
}

int64_t ST_RESULT::playSeconds(int64_t openTime, int64_t startTime)
{
    // Both are 64-bit milliseconds: the difference cannot wrap, and a clock set back shows 0.
    const int64_t ms = openTime - startTime;
    return ms > 0 ? ms / 1000 : 0;
}

// Whole hours are dropped, so 3725 seconds are shown as 125.
void ST_RESULT::timeText(int64_t seconds, char* buffer) { Tools::timeTMS(int(seconds % 3600), buffer); }

void ST_RESULT::paintPanel(int64_t openTime)
{
    BattleScene::paintScene(BattleScene::WINGMAN | BattleScene::BATTLE_MARKS);
    BattleScene::paintHud();
    CGame* g = game();
    UIData* ui = g->uiData;
    ui->drawFrame(UI_FORM_LEVEL_END);
    ui->drawImageCharNum(g->levelCoins, UI_FORM_LEVEL_END, 4, 9);
    ui->drawImageCharNum(killRate(g->levelKills, g->objectsCreated), UI_FORM_LEVEL_END, 5, 9);
    char time[16] = {0};
    timeText(playSeconds(openTime, g->levelStartTime), time);
    ui->drawImageCharNum(time, UI_FORM_LEVEL_END, 6, 9);
    ui->drawImageCharNum(g->reserved514, UI_FORM_LEVEL_END, 7, 9);
    ui->drawImageCharNum(g->bombsUsed, UI_FORM_LEVEL_END, 8, 9);
}

bool ST_RESULT::pressButtons(float x, float y) { return levelEndButtons().press(x, y) >= 0; }

void ST_RESULT::moveButtons(float x, float y) { levelEndButtons().retint(x, y); }

void ST_RESULT::paint() { paintPanel(m_openTime); }

bool ST_RESULT::touchBegan(eng::Touch* touch) { return touch && pressButtons(touch->x, touch->y); }

void ST_RESULT::touchMoved(eng::Touch* touch)
{
    if (touch) moveButtons(touch->x, touch->y);
}

void ST_RESULT::touchEnded(eng::Touch* touch)
{
    CGame* g = game();
    if (!touch || m_bDone) return;
    const int button = levelEndButtons().hit(touch->x, touch->y);
    if (button < 0) return;
    const bool next = button == BUTTON_NEXT;
    m_bDone = true;
    const int cur = g->getCurLevelId();
    const int n = cur + 1;
    // From level 23, n is 24 and the campaign ends; level 23 is marked here because
    // progressUpdate(-1) marks no level and only checks the gifts and saves. Endless level 36 also
    // comes this way, with nothing marked.
    if (!campaignLevel(n)) {
        // No level follows the last one: the campaign goes back to the main menu.
        if (campaignLevel(cur)) g->levelCleared[cur] = 1;
        g->SetState(GST_MAIN_MENU);
        progressUpdate(-1);
        return;
    }
    if (next) {
        g->setCurLevelId(int16_t(n));
        g->SetState(GST_LOAD);
    } else {
        g->SetState(GST_SHOP);
        g->setCurLevelId(int16_t(n));
    }
    // The current level is already the new one: after level 5 this passes 6, which opens 6 and
    // marks 5 as cleared.
    progressUpdate(g->getCurLevelId());
}

void ST_RESULT::progressUpdate(int n)
{
    CGame* g = game();
    if (campaignLevel(n)) g->levelOpen[n] = true;
    if (campaignLevel(n - 1)) g->levelCleared[n - 1] = 1;
    // Looks at all stored clears, not just the latest, so a gift missed earlier is still granted.
    // The zero test keeps the date of the first unlock.
    for (int gift = 0; gift < 3; ++gift) {
        if (g->giftUnlocked[gift] == 0 && g->levelCleared[kGiftLevel[gift]] != 0) {
            g->giftUnlocked[gift] = 1;
            g->giftUnlockDate[gift] = Tools::getCurrentDate();
        }
    }
    // Comes last so that the level and gift changes above are in the save.
    Recorder::saveGameData();
}

}  // namespace TARN
