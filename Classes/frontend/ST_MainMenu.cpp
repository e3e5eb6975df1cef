#include "ST_MainMenu.h"

#include <algorithm>
#include <cstdio>

#include "AnimMgr.h"
#include "CGame.h"
#include "G_ButtonGroup.h"
#include "Popup_RouletteLottery.h"
#include "Recorder.h"
#include "ST_SMS.h"
#include "SaveItems.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

const int32_t ST_MainMenu::SIGN_IN_REWARD_DATA[5] = {1000, 5000, 10000, 20000, 50000};
const int ST_MainMenu::kGiftClaimRect[4] = {388, 370, 207, 88};
const int ST_MainMenu::kMoreIconRect[4] = {758, 445, 80, 80};
const int32_t ST_MainMenu::kDailyGift[3] = {200, 1, 2};

namespace {

const int kForms[] = {UI_FORM_MAIN_MENU, UI_FORM_26, UI_FORM_27, UI_FORM_SIGN_IN};

enum { MENU_FIRST_BUTTON = 2, MENU_LAST_ACTION = 11, MENU_LAST_BUTTON = 14, MENU_SOUND_MARK = 13 };
enum { SIGN_CLOSE = 3, SIGN_FIRST_TILE = 4, SIGN_CLAIM = 9, SIGN_CHECK = 11, SIGN_MARK_A = 12, SIGN_MARK_B = 13 };
constexpr int kDays = 5;

// Blocks 2 to 14 press and tint; only 2 to 11 have actions.
G_ButtonGroup menuButtons()
{
    std::vector<int> blocks;
    for (int b = MENU_FIRST_BUTTON; b <= MENU_LAST_BUTTON; ++b) blocks.push_back(b);
    return G_ButtonGroup(UI_FORM_MAIN_MENU, blocks, G_ButtonGroup::CLICK_ON_PRESS);
}

G_ButtonGroup signInButtons()
{
    return G_ButtonGroup(UI_FORM_SIGN_IN, {SIGN_CLOSE, SIGN_CLAIM}, G_ButtonGroup::CLICK_NONE);
}

std::shared_ptr<eng::Sprite> makeSprite(const char* name, const char* ext, float x, float y)
{
    std::shared_ptr<eng::Sprite> s = eng::Sprite::create(Tools::guiPic(name, ext));
    if (s) s->setPosition(x, y);
    return s;
}

bool inRect(float x, float y, const int* r) { return game()->uiData->isPointerInBlock(x, y, r); }

}  // namespace

ST_MainMenu::ST_MainMenu(GST_FLAG flag) : GameState(flag), m_formScope(kForms)
{
    CGame* g = game();
    coverSprite = makeSprite("coverbg", ".gifjpic", 480, 270);
    // Sprites take the engine's y-up points: this is (800, 485) of the design screen, the
    // centre of the icon's touch rectangle.
    moreSprite = makeSprite("more", ".gifppic", 800, 540 - 485);
    g->foreverMode = false;
    UIData* ui = g->uiData;
    if (ST_SMS::sms_GetMusicEnabled() == 0) {
        g->effectsOn = false;
        g->musicOn = false;
    }
    if (g->musicOn) SoundPlayer::getInstance()->playBkMusic(SND_BKG_01);
    if (!g->effectsOn || !g->musicOn) ui->changePlayer(UI_FORM_MAIN_MENU, MENU_SOUND_MARK, true);
    g->dialogPending = false;
    // The sign-in check runs at the first visit of a launch only: run again on a later visit it
    // would count the same unclaimed day once more and grow the streak.
    if (g->mainMenuVisits < INT32_MAX) ++g->mainMenuVisits;
    if (g->mainMenuVisits == 1) ST_SMS::sms_LoginTime();
}

ST_MainMenu::~ST_MainMenu()
{
    Singleton<AnimMgr>::getInstance()->freeRes();
    coverSprite.reset();
    moreSprite.reset();
}

void ST_MainMenu::logic() { Popup_RouletteLottery::getShared()->updatePopup(); }

void ST_MainMenu::paint()
{
    CGame* g = game();
    if (coverSprite) coverSprite->visit();
    UIData* ui = g->uiData;
    for (int b = 1; b <= 10; ++b) ui->drawBlockAnim(UI_FORM_MAIN_MENU, b);
    ui->drawBlockAnim(UI_FORM_MAIN_MENU, MENU_SOUND_MARK);
    ui->drawBlockDynamicAnim(UI_FORM_MAIN_MENU, 4, 0.96f, 0.002f);
    ui->drawBlockDynamicAnim(UI_FORM_MAIN_MENU, 5, 0.9f, 0.01f);
    if (g->sdkSwitches[1] == 1 && moreSprite) moreSprite->visit();
    if (g->signInPending) paintSignIn();
    if (g->dailyGiftPending && g->sprMf) g->sprMf->visit();
    Popup_RouletteLottery::getShared()->drawPopup();
}

void ST_MainMenu::paintSignIn()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    // signInDay is 1 to 5 while a reward waits and one more after the claim; the tiles are
    // only ever looked up inside the five of them.
    const int day = std::clamp(g->signInDay, 0, kDays + 1);
    for (int b = SIGN_FIRST_TILE; b <= day + 2 && b < SIGN_FIRST_TILE + kDays; ++b)
        ui->setChangeColor(UI_FORM_SIGN_IN, b, kButtonPressedTint);
    ui->drawFrame(UI_FORM_SIGN_IN);
    if (g->signInDay <= g->signInStreak && day >= 1 && day <= kDays) {
        int r[4] = {0, 0, 0, 0};
        ui->getBlock(UI_FORM_SIGN_IN, day + 3, r);
        ui->drawBlockDynamicAnim(UI_FORM_SIGN_IN, SIGN_MARK_A, float(r[0] + r[2] - r[2] / 4),
                                 float(r[1] + r[3] - r[3] / 4), 0.94f, 0.01f);
        ui->drawBlockDynamicAnim(UI_FORM_SIGN_IN, SIGN_MARK_B, float(r[0] + r[2] / 2), float(r[1] + r[3] + 10), 0.94f,
                                 0.01f);
    }
    for (int i = 0; i <= day - 2 && i < kDays; ++i) {
        int r[4] = {0, 0, 0, 0};
        ui->getBlock(UI_FORM_SIGN_IN, i + SIGN_FIRST_TILE, r);
        r[0] += 32;
        r[1] += 32;
        ui->drawAnimToBlock(UI_FORM_SIGN_IN, SIGN_CHECK, r);
    }
}

bool ST_MainMenu::touchBegan(eng::Touch* touch)
{
    if (!touch) return true;
    if (Popup_RouletteLottery::getShared()->doTouchBegan(touch) != 0) return true;
    CGame* g = game();
    if (g->dailyGiftPending) return true;
    if (g->signInPending) {
        signInButtons().press(touch->x, touch->y);
        return true;
    }
    menuButtons().press(touch->x, touch->y);
    return true;
}

void ST_MainMenu::touchMoved(eng::Touch* touch)
{
    if (!touch) return;
    if (Popup_RouletteLottery::getShared()->doTouchMoved(touch) != 0) return;
    CGame* g = game();
    if (g->dailyGiftPending) return;
    if (g->signInPending) {
        signInButtons().retint(touch->x, touch->y);
        return;
    }
    G_ButtonGroup buttons = menuButtons();
    buttons.retint(touch->x, touch->y);
    // The click sounds on every move inside a button.
    if (buttons.hit(touch->x, touch->y) >= 0) playButtonClick();
}

void ST_MainMenu::touchEnded(eng::Touch* touch)
{
    if (!touch) return;
    if (Popup_RouletteLottery::getShared()->doTouchEnded(touch) != 0) return;
    CGame* g = game();
    const float x = touch->x, y = touch->y;
    if (g->dailyGiftPending) {
        // The gift panel closes only by being taken.
        if (inRect(x, y, kGiftClaimRect)) takeDailyGift();
        return;
    }
    if (g->signInPending) {
        touchSignIn(x, y);
        return;
    }
    // Every tint goes back, 12 to 14 included; the first button under the point acts, so
    // overlapping buttons never run two actions on one release.
    const int b = menuButtons().release(x, y);
    if (b >= MENU_FIRST_BUTTON && b <= MENU_LAST_ACTION) {
        pressIndex = b - MENU_FIRST_BUTTON;
        doPressLogic();
    }
    if (g->sdkSwitches[1] == 1 && inRect(x, y, kMoreIconRect)) ST_SMS::sms_openUrl(URL_TYPE_MORE_GAME);
}

void ST_MainMenu::touchSignIn(float x, float y)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    signInButtons().restore();
    if (ui->isPointerInBlock(x, y, UI_FORM_SIGN_IN, SIGN_CLOSE)) {
        g->signInPending = false;
        // Closing only closes: a claim button or tile under the same point does not also claim.
        g->dailyGiftPending = g->dailyGiftDate < Tools::getCurrentDate() && g->sdkSwitches[3] == 1;
        return;
    }
    if (ui->isPointerInBlock(x, y, UI_FORM_SIGN_IN, SIGN_CLAIM)) {
        claimSignIn();
        return;
    }
    if (g->signInDay >= 1 && g->signInDay <= kDays && ui->isPointerInBlock(x, y, UI_FORM_SIGN_IN, g->signInDay + 3))
        claimSignIn();
}

void ST_MainMenu::claimSignIn()
{
    CGame* g = game();
    if (g->signInDay > g->signInStreak) return;  // today's reward is taken
    // The streak is saved progress: only a streak of 1 to 5 names a reward.
    if (g->signInStreak < 1 || g->signInStreak > kDays) return;
    g->lastSignInDate = Tools::getCurrentDate();
    addToRecord(g->coins, SIGN_IN_REWARD_DATA[g->signInStreak - 1]);
    addToRecord(g->signInCount, 1);
    g->signInUnclaimed = false;
    Recorder::saveGameData();
    ++g->signInDay;
}

void ST_MainMenu::takeDailyGift()
{
    CGame* g = game();
    g->dailyGiftDate = Tools::getCurrentDate();
    g->dailyGiftPending = false;
    addToRecord(g->coins, kDailyGift[0]);
    addToRecord(g->itemStock[0], kDailyGift[1]);
    addToRecord(g->itemStock[1], kDailyGift[2]);
    Recorder::saveGameData();
}

void ST_MainMenu::doPressLogic()
{
    CGame* g = game();
    switch (pressIndex) {
        case 0:
            ST_SMS::sms_openUrl(URL_TYPE_MORE_GAME);
            break;
        case 1:
            g->SetState(GST_SHOP);
            gameScoreNewRun();
            g->foreverMode = false;
            break;
        case 2:
            g->SetState(GST_SHOP);
            g->foreverMode = true;
            break;
        case 3:
            Popup_RouletteLottery::getShared()->setPopup(true);
            break;
        case 4:
            g->SetState(GST_ABOUT);
            break;
        case 5:
            g->SetState(GST_ACHIEVEMENT);
            break;
        case 6:
            ST_SMS::sms_exitGame();
            break;
        default:
            break;
    }
}

void ST_MainMenu::backKeyPressed() { ST_SMS::sms_exitGame(); }

}  // namespace TARN
