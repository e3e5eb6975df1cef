/*
 * Turns touches on the battle screen into steering, aiming, item use and skill changes. Each
 * handler offers the set's first touch to the popups, then passes every touch in turn through the
 * lesson and the refill dialog before the controls see it. A press stores the steering finger's id
 * in touchIds[0] and the aiming finger's in touchIds[1], and later moves and releases are matched
 * by id, so a finger keeps its role wherever it slides. The skill switches on the press, while
 * items, pause and upgrade act on the release.
 */
#include "BattleTouch.h"

#include "CGame.h"
#include "CHero.h"
#include "Camera.h"
#include "G_ButtonGroup.h"
#include "ObjMgr.h"
#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"
#include "ST_RUN.h"
#include "SaveItems.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "SoundPlayer.h"
#include "UIData.h"
#include "XOBJ.h"

namespace TARN {

// The rectangles are x, y, width and height in 960 by 540 units, edges included. AimPad thus spans
// 346 to 958 across and 87 to 475 down.
const int BattleTouch::AimPad[4] = {346, 87, 612, 388};
const int BattleTouch::RefillClose[4] = {656, 145, 40, 30};
const int BattleTouch::RefillConfirm[4] = {350, 330, 300, 140};

namespace {

// These are block numbers in the UI forms. 8 to 10 must stay consecutive because the move handler
// loops over them, and the four items take 13 to 16 as BTN_ITEM_0 + k.
enum {
    BTN_UPGRADE = 8,
    BTN_COINS = 9,
    BTN_PAUSE = 10,
    BTN_ITEM_0 = 13,
    BTN_SKILL = 24,
    BTN_SECOND_SKILL = 25,
    BTN_PULSE = 26,
    BTN_SKILL_ALT = 39,
    BTN_MOVE_LEFT = 46,
    BTN_MOVE_RIGHT = 47,
};

XOBJ* hero()
{
    ObjMgr* objs = game()->objMgr;
    return objs ? objs->m_hero : nullptr;
}

bool sceneEnded()
{
    SceneMgr* scenes = game()->sceneMgr;
    SceneData* scene = scenes ? scenes->getSceneData() : nullptr;
    // Missing scene data counts as a scene that has not ended.
    return scene && scene->m_bSceneEnd;
}

// The battle is over for good: it leaves at the next frame.
bool battleLost() { return game()->lifeCount <= 0 && sceneEnded(); }

bool openingPages()
{
    CGame* g = game();
    return g->teachingStep >= 0 && g->teachingStep <= 4 && !g->foreverMode;
}

struct Point {
    float x, y;
};

Point toScreen(float x, float y)
{
    CGame* g = game();
    // The scale is frame size over 960 by 540, so on a frame 1920 wide a touch at 1620 becomes
    // 810. A scale that is not positive is replaced by 1, which avoids dividing by zero.
    const float sx = g->touchScaleX > 0 ? g->touchScaleX : 1;
    const float sy = g->touchScaleY > 0 ? g->touchScaleY : 1;
    return {x / sx, y / sy};
}

bool inButton(const Point& p, int block)
{
    UIData* ui = game()->uiData;
    return ui->isPointerInBlock(p.x, p.y, UI_FORM_BATTLE_BUTTONS, block);
}

bool inRect(const Point& p, const int* rect)
{
    return p.x >= rect[0] && p.x <= rect[0] + rect[2] && p.y >= rect[1] && p.y <= rect[1] + rect[3];
}

// Hit tests use the buttons' form (inButton); the pause, coin and upgrade buttons show their
// pressed look on the HUD.
const G_ButtonGroup kButtonLook(UI_FORM_BATTLE_BUTTONS, {BTN_ITEM_0, BTN_ITEM_0 + 1, BTN_ITEM_0 + 2, BTN_ITEM_0 + 3,
                                                         BTN_SKILL, BTN_SECOND_SKILL, BTN_PULSE, BTN_SKILL_ALT});
const G_ButtonGroup kHudLook(UI_FORM_BATTLE_HUD, {BTN_UPGRADE, BTN_COINS, BTN_PAUSE});

void steer(float vx)
{
    if (XOBJ* h = hero()) h->m_vx = vx;
}

int skillButton() { return game()->secondSkillOn ? BTN_SKILL_ALT : BTN_SKILL; }

// The charge index of a slot of the current craft, -1 for a craft outside 5-7.
int chargeIndex(int slot)
{
    const int craft = game()->curPlaneId - 5;
    return craft >= 0 && craft < 3 ? 2 * craft + slot : -1;
}

// Popups take the first touch of the set, in screen units, before anything else sees it.
template <typename Offer>
bool popupsTake(eng::TouchSet* touches, Offer offer)
{
    // An empty set counts as taken, so the handlers can use the pointer without a test of their
    // own once this returns false.
    if (!touches || touches->empty()) return true;
    // Works on a copy: the touches in the set keep their raw coordinates, which the handlers
    // convert themselves. Converting in place would scale the first touch twice.
    eng::Touch t = touches->front();
    const Point p = toScreen(t.x, t.y), prev = toScreen(t.prevX, t.prevY);
    t.x = p.x;
    t.y = p.y;
    t.prevX = prev.x;
    t.prevY = prev.y;
    // The lottery is asked first, and if it takes the touch the other popup never sees it.
    return offer(Popup_Lottery::getShared(), &t) != 0 || offer(Popup_CrazyClick::getShared(), &t) != 0;
}

bool fireItem(int k)
{
    CGame* g = game();
    // One bomb per request: a second item waits until the gun has fired the first.
    if (g->bombRequest) return false;
    if (g->itemStockBonus[k] + g->itemStock[k] <= 0 || g->itemCooldown[k] > 0) return false;
    // Bonus stock is spent before the ordinary stock: with 1 bonus and 2 ordinary, the first use
    // leaves 0 and 2.
    if (g->itemStockBonus[k] > 0)
        --g->itemStockBonus[k];
    else
        --g->itemStock[k];
    if (k == 0) addToRecord(g->item0Uses, 1);
    g->bombRequest = true;
    g->itemCooldown[k] = BattleTouch::kItemCooldown;
    g->bombItem = int16_t(k);
    if (g->effectsOn) SoundPlayer::getInstance()->playEffSound(SND_SPECIAL);
    return true;
}

// The first page turn past the opening pages stops the scroll for the movement lesson.
void freezeScroll()
{
    CGame* g = game();
    Camera* cam = Singleton<Camera>::getInstance();
    // The speeds must be saved before they are set to 0, or there would be nothing to restore. The
    // cast drops any fraction.
    g->savedCameraSpeedX = int32_t(cam->getSpeedX());
    g->savedMapSpeedX = int32_t(cam->getMapSpeedX());
    cam->setSpeedX(0);
    cam->setMapSpeedX(0);
}

}  // namespace

void BattleTouch::switchSkill()
{
    CGame* g = game();
    g->skillOn = !g->skillOn;
    // The latch is cleared only when the skill goes off, while the cooldown below is zeroed both
    // ways.
    if (!g->skillOn) g->skillSwitchLatch = false;
    g->skillCooldown = 0;
    kButtonLook.show(skillButton(), true);
}

void BattleTouch::touchesOperationBegan(eng::TouchSet* touches)
{
    // The lambda takes auto because the two popups are of different classes.
    if (popupsTake(touches, [](auto* popup, eng::Touch* t) { return popup->doTouchBegan(t); })) return;
    CGame* g = game();
    for (eng::Touch& t : *touches) {
        const Point p = toScreen(t.x, t.y);
        // A touch taken by the lesson ends the whole call, so later touches in the set are dropped
        // too.
        if (ST_RUN::usedOperationTeachingBegan(p.x, p.y, &t) != 0) return;
        if (openingPages() || g->dialogPending) return;
        if (battleLost()) return;
        const bool lessonsDone = g->teachingStep > 24 || g->foreverMode;
        // The chain gives each touch one role: move buttons first, then the aim pad, then the
        // rest. A button lying under the aim pad would not get the press.
        if (inButton(p, BTN_MOVE_LEFT)) {
            if (g->touchIds) g->touchIds[0] = t.id;
            steer(-kMoveSpeed);
        } else if (inButton(p, BTN_MOVE_RIGHT)) {
            if (g->touchIds) g->touchIds[0] = t.id;
            steer(kMoveSpeed);
        } else if (inRect(p, AimPad)) {
            if (g->touchIds) g->touchIds[1] = t.id;
            g->aimPoint.x = p.x;
            g->aimPoint.y = p.y;
        } else {
            if (inButton(p, BTN_SKILL) && g->teachingStep == 25) {
                g->teachingStep = 26;
                switchSkill();
                // Step 25 also counts as lessonsDone, so without this return the test further down
                // would call switchSkill again and undo the switch.
                return;
            }
            if (inButton(p, BTN_PAUSE)) {
                playButtonClick();
                kHudLook.show(BTN_PAUSE, true);
            }
            if (inButton(p, BTN_UPGRADE)) {
                playButtonClick();
                kHudLook.show(BTN_UPGRADE, true);
            }
            if (inButton(p, BTN_PULSE)) kButtonLook.show(BTN_PULSE, true);
            if (inButton(p, BTN_SECOND_SKILL) && lessonsDone) kButtonLook.show(BTN_SECOND_SKILL, true);
            if (inButton(p, BTN_SKILL) && lessonsDone) switchSkill();
            for (int k = 0; k < 4; ++k)
                if (inButton(p, BTN_ITEM_0 + k)) kButtonLook.show(BTN_ITEM_0 + k, true);
        }
    }
}

void BattleTouch::touchesOperationMoved(eng::TouchSet* touches)
{
    if (popupsTake(touches, [](auto* popup, eng::Touch* t) { return popup->doTouchMoved(t); })) return;
    CGame* g = game();
    for (eng::Touch& t : *touches) {
        const Point p = toScreen(t.x, t.y);
        if (ST_RUN::usedOperationTeachingMove(p.x, p.y, &t) != 0) return;
        if (g->dialogPending) return;
        if (battleLost()) return;
        if (g->touchIds && t.id == g->touchIds[0]) {
            // Sliding from one move button to the other reverses the craft. Off both buttons the
            // last speed stays until the finger lifts.
            if (inButton(p, BTN_MOVE_LEFT)) steer(-kMoveSpeed);
            if (inButton(p, BTN_MOVE_RIGHT)) steer(kMoveSpeed);
        } else if (g->touchIds && t.id == g->touchIds[1]) {
            // Dragging has its own bounds, not those of AimPad. Outside them the aim stays at its
            // last point.
            if (p.x >= 425 && p.y >= 120 && p.y < 540) {
                g->aimPoint.x = p.x;
                g->aimPoint.y = p.y;
            }
        } else {
            // The pressed look follows the finger, going off as soon as it slides away from the
            // button.
            for (int k = 0; k < 4; ++k) kButtonLook.show(BTN_ITEM_0 + k, inButton(p, BTN_ITEM_0 + k));
            for (int j = BTN_UPGRADE; j <= BTN_PAUSE; ++j) kHudLook.show(j, inButton(p, j));
            kButtonLook.show(BTN_PULSE, inButton(p, BTN_PULSE));
            XOBJ* h = hero();
            const int state = h ? h->m_state : -1;
            if (sceneEnded() || state == HERO_STATE_DYING || state == HERO_STATE_ENTER_LEFT ||
                state == HERO_STATE_LEVEL_CLEAR)
                return;
        }
    }
}

void BattleTouch::touchesOperationEnded(eng::TouchSet* touches)
{
    if (popupsTake(touches, [](auto* popup, eng::Touch* t) { return popup->doTouchEnded(t); })) return;
    CGame* g = game();
    for (eng::Touch& t : *touches) {
        const Point p = toScreen(t.x, t.y);
        if (ST_RUN::usedOperationTeachingEnded(p.x, p.y) != 0) return;
        // While the dialog is open every release ends here. The close and confirm areas do not
        // overlap, so one release cannot do both.
        if (g->dialogPending) {
            if (inRect(p, RefillClose)) g->dialogPending = false;
            const int slot0 = chargeIndex(0);
            // With too few coins, or a craft outside 5-7, nothing is charged and the dialog stays
            // open. One payment refills both skills of the current craft.
            if (inRect(p, RefillConfirm) && g->coins >= kRefillPrice && slot0 >= 0) {
                g->coins -= kRefillPrice;
                g->skillCharge[slot0] = 60;
                g->skillCharge[slot0 + 1] = 60;
                g->dialogPending = false;
            }
            return;
        }
        // The two role fingers are handled before the page turn and the buttons, so lifting one
        // cannot turn a page or press a button it happens to be over. The id goes back to -1,
        // meaning no finger.
        if (g->touchIds && t.id == g->touchIds[0]) {
            g->touchIds[0] = -1;
            steer(0);
            continue;
        }
        if (g->touchIds && t.id == g->touchIds[1]) {
            g->touchIds[1] = -1;
            continue;
        }
        // Each release turns one page, and the one that moves step 4 to 5 also stops the scroll.
        if (openingPages()) {
            ++g->teachingStep;
            if (g->teachingStep == 5) freezeScroll();
            return;
        }
        // Outside forever mode the buttons below do nothing on release until step 23.
        if (g->teachingStep <= 22 && !g->foreverMode) return;

        if (inButton(p, BTN_PAUSE)) {
            playButtonClick();
            g->SetState(GST_PAUSE);
            kHudLook.show(BTN_PAUSE, false);
        }
        if (inButton(p, BTN_UPGRADE)) {
            playButtonClick();
            g->SetState(GST_SEL_PLANE);
            kHudLook.show(BTN_UPGRADE, false);
        }
        // The pulsing button only answers with its click and tint.
        if (inButton(p, BTN_PULSE)) {
            playButtonClick();
            kButtonLook.show(BTN_PULSE, false);
        }
        for (int k = 0; k < 4; ++k) {
            if (!inButton(p, BTN_ITEM_0 + k)) continue;
            // The result is ignored: the pressed look goes off whether or not the item was used.
            fireItem(k);
            kButtonLook.show(BTN_ITEM_0 + k, false);
        }
        if (inButton(p, BTN_SECOND_SKILL)) {
            const int craft = g->curPlaneId - 5;
            // The unlock table has one entry per craft, unlike the charges with two.
            if (craft >= 0 && craft < 3 && g->secondSkillUnlocked[craft] == 1) {
                g->secondSkillOn = !g->secondSkillOn;
                g->skillSwitchLatch = false;
            }
            kButtonLook.show(BTN_SECOND_SKILL, false);
        }
        if (inButton(p, BTN_SKILL)) {
            const int slot = chargeIndex(g->secondSkillOn ? 1 : 0);
            // The press has already switched the skill, so the release only checks the charge.
            // Craft 7 with its second skill on reads index 5, and an empty charge opens the refill
            // dialog.
            if (slot >= 0 && g->skillCharge[slot] <= 0) g->dialogPending = true;
            kButtonLook.show(skillButton(), false);
        }
    }
}

bool BattleTouch::getHostButtonPoint(int button, float& viewX, float& viewY)
{
    // The position in this table is the button number callers pass: 0 and 1 move, 2 to 5 are the
    // items, 6 is the skill.
    static const int kBlocks[] = {BTN_MOVE_LEFT,  BTN_MOVE_RIGHT, BTN_ITEM_0, BTN_ITEM_0 + 1,
                                  BTN_ITEM_0 + 2, BTN_ITEM_0 + 3, BTN_SKILL};
    if (!CGame::hasInstance()) return false;
    CGame* g = game();
    if (button < 0 || button >= int(sizeof kBlocks / sizeof kBlocks[0])) return false;
    if (g->getCurStateFlag() != GST_RUN) return false;
    int rect[4] = {0, 0, 0, 0};
    g->uiData->getBlock(UI_FORM_BATTLE_BUTTONS, kBlocks[button], rect);
    // A block without area has no usable centre, so the call fails and leaves viewX and viewY
    // untouched.
    if (rect[2] <= 0 || rect[3] <= 0) return false;
    // The reverse of toScreen: a block at x 100, 60 wide, has its centre at 130, which a scale of
    // 2 turns into 260.
    viewX = (float(rect[0]) + float(rect[2]) / 2) * g->touchScaleX;
    viewY = (float(rect[1]) + float(rect[3]) / 2) * g->touchScaleY;
    return true;
}

}  // namespace TARN
