// The battle screen's tutorial: the step machine over the record's teachingStep, its touch
// gates and its pages, spotlights, hints and markers on the tutorial form.
#include "ST_RUN.h"

#include "CGame.h"
#include "CHero.h"
#include "Camera.h"
#include "ObjMgr.h"
#include "Recorder.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"

namespace TARN {

namespace {

constexpr int TUT = UI_FORM_TUTORIAL;
constexpr int BTN = UI_FORM_BATTLE_BUTTONS;
// Left, top, width and height, as inRect() reads them: 425 to 965 across and 120 to 540 down,
// edges included.
const int kAimLesson[4] = {425, 120, 540, 420};
const int kWholeScreen[4] = {0, 0, 960, 540};

// Null without an object manager or when the hero is not a CHero, so each caller tests the result.
CHero* craft()
{
    ObjMgr* objs = game()->objMgr;
    return objs ? dynamic_cast<CHero*>(objs->m_hero) : nullptr;
}

bool inButton(float x, float y, int block)
{
    UIData* ui = game()->uiData;
    return ui->isPointerInBlock(x, y, BTN, block);
}

bool inRect(float x, float y, const int* r) { return x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3]; }

void button(int block, int* r)
{
    // Zeroed first, so the rectangle is defined even if getBlock() leaves it untouched.
    r[0] = r[1] = r[2] = r[3] = 0;
    game()->uiData->getBlock(BTN, block, r);
}

void restoreScroll()
{
    CGame* g = game();
    Camera* cam = Singleton<Camera>::getInstance();
    cam->setSpeedX(float(g->savedCameraSpeedX));
    cam->setMapSpeedX(float(g->savedMapSpeedX));
}

void spotlight(const int* r, int alpha)
{
    const __color c = {0, 0, 0, uint8_t(alpha)};
    Tools::drawRectTeaching(r, &c);
}

void hint(UIData* ui, int block) { ui->drawBlockDynamicAnim(TUT, block, 480, 270, 0.96f, 0.005f); }

void hand(UIData* ui, float x, float y) { ui->drawBlockDynamicAnim(TUT, 42, x, y, 0.9f, 0.02f); }

// Timed steps end once the counter's old value passes their limit.
int timedLimit(int step)
{
    // The limits rise because one counter runs through all timed steps and is never reset between
    // them. Step 15 ends with the counter at 201, step 17 goes on from there to 401, and so on.
    // The result -1 marks a step without a timer.
    switch (step) {
        case 15:
            return 200;
        case 17:
            return 400;
        case 19:
            return 600;
        case 21:
            return 800;
        case 23:
            return 1000;
        case 24:
            return 1200;
        default:
            return -1;
    }
}

// A boss of role 5 or 6 that has been activated, alive, dying or gone.
bool bossOnStage()
{
    ObjMgr* objs = game()->objMgr;
    if (!objs) return false;
    for (int i = 0, n = objs->getObjCount(); i < n; ++i) {
        const XOBJ* o = objs->getObjectByListID(unsigned(i));
        if (o && o->m_aiid == CLASS_ID_BOSS && (o->m_roleId == 5 || o->m_roleId == 6) &&
            o->cobj_checkFlag(COBJ_FLAG_ACTIVE))
            return true;
    }
    return false;
}

}  // namespace

// Returns 1 to hold the battle, which makes logicFrame() stop before the world moves, and 0 to let
// it run. Held steps do not advance here; the touch methods move some of them on.
int ST_RUN::TeachingOperationLogic()
{
    CGame* g = game();
    const int step = g->teachingStep;
    switch (step) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 7:
        case 16:
        case 18:
        case 20:
        case 22:
        case 25:
        case 27:
            return 1;
        case 5:
        case 6:
        case 14:
            // The world stays frozen, but the craft gets its own tutorial step so the player can
            // try the move buttons.
            if (CHero* h = craft()) h->teachingLogic();
            return 1;
        case 26:
            // The step waits for the boss to come on stage; a boss that already came (the player
            // dawdled at an earlier step) must not leave the tutorial waiting for ever.
            if (bossOnStage()) g->teachingStep = 27;
            return 0;
        default:
            break;
    }
    const int limit = timedLimit(step);
    if (limit >= 0) {
        const int old = g->teachingCounter++;
        if (old > limit) {
            // The counter is pinned just past the limit, so the next timed step starts from a
            // known value.
            g->teachingCounter = limit + 1;
            ++g->teachingStep;
            // The local step still holds 23 although teachingStep is already 24, so this runs
            // once, as the timed step ends.
            if (step == 23) {
                g->energy = g->energyMax;
                if (CHero* h = craft()) {
                    h->setdrawCrazyData();
                    h->setShowWingData();
                }
            }
        }
    }
    return 0;
}

int ST_RUN::usedOperationTeachingBegan(float x, float y, eng::Touch* touch)
{
    CGame* g = game();
    switch (g->teachingStep) {
        case 5:
        case 14:
        case 6: {
            // Steps 5 and 14 teach the right button, 47, and step 6 the left one, 46. A press
            // elsewhere does nothing but still returns 1.
            const bool right = g->teachingStep != 6;
            if (inButton(x, y, right ? 47 : 46)) {
                // Records the finger as the move finger; usedOperationTeachingMove() steers only
                // for this id.
                if (g->touchIds && touch) g->touchIds[0] = touch->id;
                if (CHero* h = craft()) h->m_vx = right ? 8.0f : -8.0f;
            }
            return 1;
        }
        case 7:
            if (inRect(x, y, kAimLesson)) {
                // Step 13 is not among the held steps, so the battle runs again, and scrolling has
                // to be restored here. Presses still return 1 in that step.
                g->teachingStep = 13;
                restoreScroll();
            }
            return 1;
        case 13:
            return 1;
        default:
            return 0;
    }
}

int ST_RUN::usedOperationTeachingMove(float x, float y, eng::Touch* touch)
{
    CGame* g = game();
    const int step = g->teachingStep;
    if (step == 5 || step == 14 || step == 6) {
        const bool right = step != 6;
        const bool moveFinger = g->touchIds && touch && touch->id == g->touchIds[0];
        // Sliding onto the taught button steers as a press does. Sliding off it leaves the speed
        // unchanged here.
        if (moveFinger && inButton(x, y, right ? 47 : 46))
            if (CHero* h = craft()) h->m_vx = right ? 8.0f : -8.0f;
    }
    return step == 5 || step == 6 || step == 7 || step == 13 || step == 14 ? 1 : 0;
}

int ST_RUN::usedOperationTeachingEnded(float x, float y)
{
    CGame* g = game();
    const int step = g->teachingStep;
    if (step >= 16 && step <= 22 && step % 2 == 0) {
        // Steps 16, 18, 20 and 22 become items 0 to 3 on buttons 13 to 16; step 20, for example,
        // is item 2 on button 15.
        const int k = (step - 16) / 2;
        if (!inButton(x, y, 13 + k)) return 0;
        // As with the buttons themselves: one bomb per pending request.
        if (g->itemCooldown[k] <= 0 && !g->bombRequest) {
            g->bombRequest = true;
            g->itemCooldown[k] = 25;
            g->bombItem = int16_t(k);
            if (g->effectsOn) SoundPlayer::getInstance()->playEffSound(SND_SPECIAL);
        }
        g->uiData->setChangeColor(BTN, 13 + k, -1);
        // Advances even when no bomb was requested. These steps hold the frame, so a cooldown
        // cannot run down during them, and waiting for it would block the tutorial.
        ++g->teachingStep;
        return 1;
    }
    // A release anywhere ends the tutorial. The step becomes 28 before the save, and this path
    // returns 0, unlike the bomb lessons.
    if (step == 27) {
        g->teachingStep = 28;
        Recorder::saveGameData();
        if (CHero* h = craft()) {
            if (h->m_pro) h->m_pro[HERO_PRO_WEAPON_LEVEL] = 2;
            h->setdrawUpgradeAni(2);
            h->updateBullet();
        }
    }
    return 0;
}

// Drawn only in the three move lessons and, by the order in ST_RUN::paint(), beneath the pages of
// TeachingOperationPaint().
void ST_RUN::TeachingOperationIcon()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    float x = 0;
    switch (g->teachingStep) {
        case 5:
            x = 480;
            break;
        case 6:
            x = 330;
            break;
        case 14:
            x = 530;
            break;
        default:
            return;
    }
    ui->drawBlockDynamicAnim(TUT, 59, x, 470, 0.96f, 0.005f, 0.5f);
    ui->drawBlockAnimPosition(TUT, 56, x, 420, 1.0f, 1.0f);
}

void ST_RUN::TeachingOperationPaint()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    const int step = g->teachingStep;
    int r[4];
    switch (step) {
        case 0:
        case 1:
        case 2:
            // Each page is a pair of blocks: 26 and 27, then 28 and 29, then 30 and 31.
            ui->drawBlockAnim(TUT, 26 + 2 * step);
            ui->drawBlockAnim(TUT, 27 + 2 * step);
            break;
        case 3:
            ui->drawBlockAnimPosition(TUT, 32, 26, 220, 1.0f, 1.0f);
            ui->drawBlockAnim(TUT, 33);
            break;
        case 4:
            ui->drawBlockAnimPosition(TUT, 36, 60, 382, 1.0f, 1.0f);
            ui->drawBlockAnimPosition(TUT, 37, 260, 380, 1.0f, 1.0f);
            break;
        case 5:
        case 6:
        case 14:
            button(step == 6 ? 46 : 47, r);
            spotlight(r, 150);
            hint(ui, step == 14 ? 48 : 49);
            // The hand sits 20 units inside the button's far corner: a button at (100, 400) sized
            // 80 by 60 puts it at (160, 440).
            hand(ui, float(r[0] + r[2] - 20), float(r[1] + r[3] - 20));
            break;
        case 7:
            spotlight(kAimLesson, 200);
            hint(ui, 58);
            hand(ui, 695, 330);
            break;
        case 16:
        case 18:
        case 20:
        case 22: {
            // Same mapping as in usedOperationTeachingEnded(), so the lit button is the one that
            // accepts the release.
            const int k = (step - 16) / 2;
            button(13 + k, r);
            spotlight(r, 200);
            hint(ui, 51 + k);
            hand(ui, float(r[0] + r[2]), float(r[1] + r[3]));
            ui->drawBlockAnimPosition(TUT, 56, float(r[0] + 30), float(r[1] - 30), 1.0f, 1.0f);
            break;
        }
        case 25:
            button(24, r);
            spotlight(r, 150);
            hint(ui, 55);
            hand(ui, float(r[0] + r[2] - 20), float(r[1] + r[3] - 20));
            ui->drawBlockAnimPosition(TUT, 56, float(r[0] + 60), float(r[1] - 30), 1.0f, 1.0f);
            break;
        case 27:
            spotlight(kWholeScreen, 150);
            hint(ui, 45);
            hand(ui, 480, 330);
            break;
        // Step 13, the timed steps, step 26 and the finished tutorial draw nothing.
        default:
            break;
    }
}

}  // namespace TARN
