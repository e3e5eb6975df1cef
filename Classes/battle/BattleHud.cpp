/*
 * Paints the battle's controls, bars, counters and boss bar from the state held in CGame, the
 * camera and the object list. The small arithmetic methods turn game values into pixel widths and
 * positions, and the two paint methods feed them and draw the result. Drawing order is layering
 * order, so what is drawn later lies on top. Painting also advances some state: the turret angle,
 * the crosshair's turn, the warning countdown and the combo pop.
 */
#include "BattleHud.h"

#include "CGame.h"
#include "CHero.h"
#include "Camera.h"
#include "G_Image.h"
#include "Image.h"
#include "ObjMgr.h"
#include "ST_RUN.h"
#include "UIData.h"
#include "XOBJ.h"
#include "engine/Node.h"

namespace TARN {

int32_t BattleHud::crosshairAngle = 0;

namespace {

constexpr int HUD = UI_FORM_BATTLE_HUD;
constexpr int BTN = UI_FORM_BATTLE_BUTTONS;
constexpr float kDegToRad = 3.14159265f / 180.0f;

// Null when there is no object manager or no craft, so callers must test the result.
XOBJ* hero()
{
    ObjMgr* objs = game()->objMgr;
    return objs ? objs->m_hero : nullptr;
}

// m_pro[0] holds the current hit points and m_pro[1] the maximum. A missing object gives 0 for
// both, which makes the bar width 0 and leaves the bar undrawn.
int hpOf(const XOBJ* o) { return o && o->m_pro ? o->m_pro[0] : 0; }
int maxHpOf(const XOBJ* o) { return o && o->m_pro ? o->m_pro[1] : 0; }

// A bar cut from the left of a picture at its block's top-left corner.
void drawBar(G_Image* img, UIData* ui, int form, int block, int width)
{
    if (!img || width <= 0) return;
    int r[4] = {0, 0, 0, 0};
    ui->getBlock(form, block, r);
    img->draw(float(r[0]), float(r[1]), 0, 0, width, img->getImgH(), 9, 0);
}

void paintTurret(UIData* ui)
{
    CGame* g = game();
    XOBJ* h = hero();
    if (!h) return;
    Camera* cam = Singleton<Camera>::getInstance();
    // The aim point goes through the same 4x - 2880 and 2y - 540 mapping as the crosshair, but
    // without its clamp, and the camera offset then makes it a world position. In teaching step 7
    // the angle already stored is kept.
    if (g->teachingStep != 7)
        g->aimRotate.angle = ST_RUN::get_moveAngle(h->m_x, h->m_y, g->aimPoint.x * 4 - 2880 + cam->getCameraLeft(),
                                                   g->aimPoint.y * 2 - 540 + cam->getCameraTop());
    // Has to follow the calculation above, which would otherwise overwrite the 0.
    if (h->m_state == HERO_STATE_ENTER_LEFT) g->aimRotate.angle = 0;
    h->m_rotate.angle = g->aimRotate.angle;
    g->aimRotate.pivotX = h->m_x - cam->getCameraLeft();
    // The pivot is in screen units with y counted from the bottom of the 540-unit screen, hence
    // the flip.
    g->aimRotate.pivotY = 540 - (h->m_y - cam->getCameraTop());
}

}  // namespace

int BattleHud::barWidth(int w, int value, int max)
{
    if (max <= 0 || w <= 0) return 0;
    if (value < 0) value = 0;
    if (value > max) value = max;
    // The product is taken in 64 bits so that it cannot overflow, and the division rounds down: w
    // 100, value 40 and max 81 give 49.
    return int(int64_t(w) * value / max);
}

int BattleHud::hpBarWidth(int w, int hp, int max)
{
    if (max <= 0 || w <= 0) return 0;
    if (hp < 0) hp = 0;
    if (hp > max) hp = max;
    // Rounds the lost part down, so the part shown rounds up and any hp above 0 keeps at least one
    // pixel. With w 100, hp 1 and max 300 this gives 100 - 99 = 1, where barWidth gives 0.
    return int(w - int64_t(w) * (max - hp) / max);
}

int BattleHud::clipFilled(int h, int charge) { return barWidth(h, charge, 60); }

void BattleHud::crosshairPoint(float aimX, float aimY, float& x, float& y)
{
    // The clamp keeps the drawn crosshair within 32 to 932 across and 32 to 506 down. The starting
    // aim of 810, 400 lands at 360, 260.
    const float ax = aimX < 728 ? 728 : aimX > 953 ? 953 : aimX;
    const float ay = aimY < 286 ? 286 : aimY > 523 ? 523 : aimY;
    x = 4 * ax - 2880;
    y = 2 * ay - 540;
}

float BattleHud::progressOffset(float cameraRight, float levelEndX, int span)
{
    // The camera's right edge starts one screen width, 960, into the level, so 960 comes off both
    // sides. With the level end at 4800, the right edge at 2880 and a span of 300, the offset is
    // 1920 * 300 / 3840 = 150.
    const float divisor = levelEndX - 960;
    // A level end at the very start: the track is done from the first frame.
    float progress = divisor != 0 ? (cameraRight - 960) * float(span) / divisor : float(span);
    if (progress > float(span)) progress = float(span);
    return progress;
}

float BattleHud::comboPop()
{
    CGame* g = game();
    // The scale climbs by 0.2 a call until it passes 2, then falls until it drops below 1. Only
    // then does comboShown catch up, so kills made during a pop are covered by that same pop.
    if (g->comboShown < g->comboKills) {
        if (!g->comboScaleShrinking) {
            g->comboScale += 0.2f;
            if (g->comboScale > 2) g->comboScaleShrinking = true;
        } else {
            g->comboScale -= 0.2f;
            if (g->comboScale < 1) {
                g->comboScaleShrinking = false;
                g->comboScale = 1;
                g->comboShown = g->comboKills;
            }
        }
    } else {
        g->comboScale = 1;
    }
    return g->comboScale;
}

void BattleHud::paintNewGame(bool frozen)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    for (int b : {7, 8, 9, 10}) ui->drawBlockAnim(HUD, b);
    for (int b : {13, 14, 15, 16}) ui->drawBlockAnim(BTN, b);
    for (int b : {5, 46, 47}) ui->drawBlockAnim(BTN, b);
    if (!frozen) paintTurret(ui);
    ui->drawBlockAnimPosition(BTN, 43, g->aimPoint.x, g->aimPoint.y, 0.0f);
    ui->drawBlockAnimPosition(BTN, 45, g->aimPoint.x, g->aimPoint.y, 0.0f);
    ui->drawBlockDynamicAnim(BTN, 26, 0.9f, 0.01f);

    // The first craft shows its second skill with the other look, the others the other way.
    const int craft = g->curPlaneId;
    if (craft == 5)
        ui->drawAnimToDest(BTN, g->secondSkillOn ? 39 : 24, BTN, 24);
    else if (craft == 6 || craft == 7)
        ui->drawAnimToDest(BTN, g->secondSkillOn ? 24 : 39, BTN, 24);
    ui->drawAnimToDest(BTN, g->skillOn ? 40 : 41, BTN, 24);
    ui->drawBlockAnim(BTN, 25);

    if (G_Image* blue = g->imgBlueGroove)
        drawBar(blue, ui, HUD, 34, barWidth(blue->getImgW(), g->energy, g->energyMax));
    if (G_Image* red = g->imgRedGroove) {
        XOBJ* h = hero();
        drawBar(red, ui, HUD, 33, hpBarWidth(red->getImgW(), hpOf(h), maxHpOf(h)));
    }
    ui->drawBlockAnim(BTN, 36);
    if (G_Image* clip = g->imgClip) {
        int r[4] = {0, 0, 0, 0};
        ui->getBlock(BTN, 37, r);
        const int W = clip->getImgW(), H = clip->getImgH();
        // Each craft owns two neighbouring charges: 5 has 0 and 1, 6 has 2 and 3, 7 has 4 and 5.
        // Another craft gets -1 and an empty clip.
        const int base = craft >= 5 && craft <= 7 ? 2 * (craft - 5) : -1;
        const int charge = base >= 0 ? g->skillCharge[base + (g->secondSkillOn ? 1 : 0)] : 0;
        const int filled = clipFilled(H, charge);
        clip->setTransColor(-1);
        // Cuts the lowest rows of the picture, so the clip fills upwards. With H 80 and a charge
        // of 45, filled is 60 and the cut starts at row 20.
        if (filled > 0) clip->draw(float(r[0]), float(r[1] + H), 0, H - filled, W, filled, 33, 0);
    }
    ui->drawBlockAnim(BTN, 38);
    if (g->imgRankingNum) ui->drawImageNum(g->imgRankingNum, g->coins, HUD, 9, 9);

    if (!frozen) {
        crosshairAngle += 3;
        // Tests for exactly 360, so the step must divide 360 evenly or the angle would never wrap.
        if (crosshairAngle == 360) crosshairAngle = 0;
    }
    float cx = 0, cy = 0;
    crosshairPoint(g->aimPoint.x, g->aimPoint.y, cx, cy);
    if (frozen)
        ui->drawBlockDynamicAnim(HUD, 35, cx, cy, 0.9f, 0.01f);
    else
        ui->drawBlockDynamicAnimRotation(HUD, 35, cx, cy, 0.9f, 0.01f, float(crosshairAngle) * kDegToRad);

    if (g->imgNum1)
        for (int k = 0; k < 4; ++k)
            ui->drawImageNum(g->imgNum1, long(g->itemStockBonus[k]) + g->itemStock[k], BTN, 20 + k, 9);

    if (g->warningFrames > 0) {
        --g->warningFrames;
        ui->drawBlockAnim(HUD, 32);
    }
    if (g->comboTimer > 0) {
        ui->drawBlockAnim(HUD, 27);
        const float scale = comboPop();
        if (g->imgKillNum) ui->drawGImageNum(g->imgKillNum, g->comboKills, HUD, 28, scale, 12);
    }

    ui->drawBlockAnim(HUD, 1);
    int T[4] = {0, 0, 0, 0}, M[4] = {0, 0, 0, 0};
    ui->getBlock(HUD, 1, T);
    ui->getBlock(HUD, 2, M);
    // The span is the track's width less the marker's own, since the offset moves the whole
    // marker: a track of 300 and a marker of 40 leave 260.
    const float progress =
        progressOffset(Singleton<Camera>::getInstance()->getCameraRight(), g->levelEndX, T[2] - M[2]);
    ui->drawBlockAnimPosition(HUD, 2, float(M[0] + M[2] / 2) + progress, float(M[1] + M[3] / 2), 1.0f, 1.0f);

    if (!frozen && g->dialogPending && g->sprNlp) g->sprNlp->visit();
}

void BattleHud::paintBossUI()
{
    CGame* g = game();
    ObjMgr* objs = g->objMgr;
    UIData* ui = g->uiData;
    if (!objs) return;
    for (int i = 0; i < objs->getObjCount(); ++i) {
        XOBJ* o = objs->getObjectByListID(unsigned(i));
        // Only bosses with role 5 or 6 get this bar, and only while active, alive and not dying.
        if (!o || o->m_aiid != CLASS_ID_BOSS || (o->m_roleId != 5 && o->m_roleId != 6)) continue;
        if (!o->cobj_checkFlag(COBJ_FLAG_ACTIVE) || !o->cobj_checkFlag(COBJ_FLAG_ALIVE)) continue;
        if (o->m_state == XOBJ_STATE_DYING) continue;
        ui->drawBlockAnimDropTwo(HUD, 29, 30);
        // The hit points wait until the frame's drop animation returns 1.
        if (ui->drawBlockAnimDropDisappear(HUD, 30, 30) == 1 && g->imgBossHp)
            drawBar(g->imgBossHp, ui, HUD, 30, hpBarWidth(g->imgBossHp->getImgW(), hpOf(o), maxHpOf(o)));
    }
}

}  // namespace TARN
