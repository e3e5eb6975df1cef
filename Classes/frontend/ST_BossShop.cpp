/*
 * Runs the hangar screen: a ring of three crafts is dragged, glides to a snap point, and the
 * choice reached there rebuilds a live preview of craft, gun and wingman. Touches change
 * m_carouselX, the release of a drag sets m_bSnapping, and logic() then steps updatePlanePosition
 * until it lands and updatePlaneType applies the matching PLANE_TYPES row. The gun, wingman and
 * particle list are shared singletons, so the constructor sets them up afresh and the destructor
 * clears the particles. Painting goes from back to front, with the side panel last.
 */
#include "ST_BossShop.h"

#include <algorithm>
#include <cstdlib>

#include "AnimMgr.h"
#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "G_ButtonGroup.h"
#include "LoopFac.h"
#include "ObjMgr.h"
#include "Tools.h"
#include "UIData.h"
#include "Wingman.h"
#include "XOBJ.h"

namespace TARN {

const ST_BossShop::PlaneType ST_BossShop::PLANE_TYPES[3] = {
    // craft, gun on, gun row, gun shot, kind, wing level, wing row, wing on, wing action, wing shot,
    // wingmanActionId, hero action
    {5, true, 3, 25, 0, 2, 18, true, 2, -1, 2, 0},
    {6, true, 7, 26, 1, 2, 21, true, 5, 13, 5, 44},
    {7, false, -1, 27, 2, 2, -1, false, 8, 15, 6, 45},
};

// Static, so the scan line carries on from where it was when the screen is opened again.
int32_t ST_BossShop::lineOffset = 0;

namespace {

constexpr int kForm = UI_FORM_HANGAR;
constexpr int kShotAnim = 29;
constexpr float kAimAhead = 1.5707964f;

UIData* ui() { return game()->uiData; }
XOBJ* previewHero() { return game()->objMgr ? game()->objMgr->m_hero : nullptr; }
bool in(UIData* u, float x, float y, int block) { return u->isPointerInBlock(x, y, kForm, block); }

// The buttons that show their alternate look while pressed.
const G_ButtonGroup kPressLook(kForm,
                               {ST_BossShop::BLOCK_UPGRADE, ST_BossShop::BLOCK_BACK, ST_BossShop::BLOCK_START,
                                ST_BossShop::BLOCK_PANEL_OPEN, ST_BossShop::BLOCK_PANEL_CLOSE},
                               G_ButtonGroup::CLICK_NONE, G_ButtonGroup::LOOK_ALTERNATE);

// The open panel's buttons, tinted while pressed.
G_ButtonGroup panelButtons()
{
    std::vector<int> blocks;
    // Stops before BLOCK_PANEL_CLOSE: blocks 22 to 25 are tinted here, while the close button
    // belongs to kPressLook and switches its look instead.
    for (int b = ST_BossShop::BLOCK_PANEL_BUTTON0; b < ST_BossShop::BLOCK_PANEL_CLOSE; ++b) blocks.push_back(b);
    return G_ButtonGroup(kForm, blocks, G_ButtonGroup::CLICK_NONE);
}
}  // namespace

// Matches the three snap points exactly. In mid-glide, at 100 or 260 say, the result is -1, which
// keeps updatePlanePosition from applying a choice before the carousel has landed. The cases must
// agree with the targets in kIntervals.
int ST_BossShop::choiceAt(int carouselX)
{
    switch (carouselX) {
        case 90:
            return 1;
        case 270:
            return 0;
        case 450:
            return 2;
        default:
            return -1;
    }
}

int ST_BossShop::craftShade(int x)
{
    // The distance from the centre is capped at 320. At x = 390 it is 90, so t is 0.5 and the
    // shade 255 - 85 = 170; at x = 160 it is 320, where 255 - 302 = -47 is clamped to 0.
    const int d = std::min(std::abs(x - RING_WIDTH / 2), CRAFT_SPACING);
    const float t = float(d) / 180.0f;
    // Beyond 270 units the formula falls below 0; such a craft is drawn black, not wrapped.
    return std::clamp(255 - int(170.0f * t), 0, 255);
}

float ST_BossShop::craftScale(int x)
{
    // Without the cap the scale would reach 0 at a distance of 360 and turn negative beyond it;
    // with it the smallest is about 0.11. A craft 90 units off centre is drawn at 0.75.
    const int d = std::min(std::abs(x - RING_WIDTH / 2), CRAFT_SPACING);
    return 1.0f - float(d) / 180.0f / 2.0f;
}

ST_BossShop::ST_BossShop(GST_FLAG flag) : GameState(flag), m_formScope({kForm})
{
    CGame* g = game();
    g->curPlaneId = 5;
    g->wingmanActionId = 0;
    AnimMgr* anims = AnimMgr::getInstance();
    for (int id : {3, 4, 5, 6, 7, 2}) anims->LoadByID(id);
    // The preview's shots are drawn with the bullets' set, which no level has loaded here.
    anims->LoadByID(kShotAnim);

    CHero::Hero_CG_Init();
    XOBJ* hero = previewHero();
    // The turret aims straight ahead, as in battle with the aim point level with the craft:
    // the shots and the wingman otherwise take whatever angle the last battle left.
    g->aimRotate.angle = kAimAhead;
    if (hero) hero->m_rotate.angle = kAimAhead;
    CTransmitter* gun = CTransmitter::getInstance();
    CTransmitter::create(3, hero);
    // A gun left off by craft 7's preview on an earlier visit would keep craft 5's preview silent.
    gun->Transmitter_SetOpenParticle(true);
    LoopFac loop;
    if (hero && hero->m_dat)
        m_heroPlayer.reset(loop.CreatePlayer(hero->m_dat[COBJ_DAT_ANIID], hero->m_dat[COBJ_DAT_ACTION], true));

    Wingman* wing = Wingman::getInstance();
    wing->Wingman_Creat_Single(hero);
    wing->Wingman_Update_Pos();
    wing->Wingman_Set_ActionID(2);

    Singleton<Camera>::getInstance()->setSpeedX(0);
    // Kind 0, wingman row 18 and shot 25, like emitter 3 above, are the values of PLANE_TYPES[0].
    // m_appliedChoice starts at 0, so a first snap to choice 0 does not call updatePlaneType and
    // has to find that craft's preview already in place.
    g->wingmanWeaponKind = 0;
    wing->Wingman_setLevel(2);
    wing->Wingman_ReCreate(18, hero);
    wing->Wingman_set_OpenParticle(true);
    gun->Transmitter_CreateLaser(25, hero);

    for (int k = 0; k < 3; ++k) {
        m_carouselPlayers[k].reset(loop.CreatePlayer(5 + k, CRAFT_ACTION, true));
        if (k > 0 && m_carouselPlayers[k]) {
            m_carouselPlayers[k]->setAnimScale(0.5f, 0.5f);
            m_carouselPlayers[k]->setTransparency(int(0xff555555u));
        }
    }
    m_pBgImage = std::make_unique<Image>(Tools::guiPic("shopbg", ".gifjpic").c_str());
    // Craft 5 starts in the centre, with craft 6 at 800 and craft 7 at 160. The ring rests here
    // until a drag is released, since m_bSnapping starts false.
    m_carouselX = 480;
    g->planeChoice = 0;
}

ST_BossShop::~ST_BossShop()
{
    // The particle list is a singleton and outlives the screen, so the preview's shots have to be
    // cleared here.
    CTransmitter::clearParticles(PARTICLE_OWNER_ALL);
    m_pBgImage.reset();
}

void ST_BossShop::logic()
{
    Singleton<CParticleList>::getInstance()->Logic();
    Wingman::getInstance()->logic();
    CTransmitter::getInstance()->logic();
    if (m_bSnapping) updatePlanePosition();
}

// Moves one step per logic call. The intervals cover 1 to 540 and each leads to one of its own
// ends, so no step crosses a snap point: 200 goes to 210, 220 and on to 270, while from 95 the max
// stops at 90 instead of 85. Position 0 and those above 540 match no interval.
void ST_BossShop::updatePlanePosition()
{
    // (lower, upper] intervals and the point each glides to.
    static const int kIntervals[6][3] = {
        {0, 90, 90}, {90, 180, 90}, {180, 270, 270}, {270, 360, 270}, {360, 450, 450}, {450, 540, 450},
    };
    bool moved = false;
    for (const auto& iv : kIntervals) {
        if (m_carouselX <= iv[0] || m_carouselX > iv[1]) continue;
        const int target = iv[2];
        if (m_carouselX < target)
            m_carouselX = std::min(m_carouselX + SNAP_STEP, target);
        else if (m_carouselX > target)
            m_carouselX = std::max(m_carouselX - SNAP_STEP, target);
        if (m_carouselX == target) m_bSnapping = false;
        moved = true;
        break;
    }
    // Nowhere to glide to: the carousel stays until a drag brings it into a snap interval.
    if (!moved) m_bSnapping = false;
    const int choice = choiceAt(m_carouselX);
    if (choice < 0) return;
    m_carouselChoice = choice;
    // Landing on the craft already shown changes nothing, so its shots are not cleared and its gun
    // is not rebuilt.
    if (m_carouselChoice != m_appliedChoice) {
        updatePlaneType();
        m_appliedChoice = m_carouselChoice;
        game()->planeChoice = m_appliedChoice;
    }
}

void ST_BossShop::updatePlaneType()
{
    if (m_carouselChoice < 0 || m_carouselChoice > 2) return;
    CGame* g = game();
    const PlaneType& t = PLANE_TYPES[m_carouselChoice];
    XOBJ* hero = previewHero();
    CTransmitter* gun = CTransmitter::getInstance();
    Wingman* wing = Wingman::getInstance();
    CTransmitter::clearParticles(PARTICLE_OWNER_ALL);
    g->curPlaneId = int16_t(t.craft);
    // Choices 0 and 1 create new emitters for gun and wingman. Choice 2 creates none: it switches
    // both particle flags off and sets shots 27 and 15. The flags are set on the shared gun and
    // wingman, so the first branch has to pass true again after choice 2.
    if (m_carouselChoice < 2) {
        gun->Transmitter_SetOpenParticle(t.gunFiring);
        CTransmitter::create(t.gunEmitter, hero);
        gun->Transmitter_CreateLaser(t.gunShot, hero);
        g->wingmanWeaponKind = t.weaponKind;
        wing->Wingman_setLevel(t.wingmanLevel);
        wing->Wingman_ReCreate(t.wingmanEmitter, hero);
        wing->Wingman_set_OpenParticle(t.wingmanFiring);
        wing->Wingman_Set_ActionID(t.wingmanAction);
        if (t.wingmanShot >= 0) wing->Wingman_CreatLaser(hero, int16_t(t.wingmanShot));
        g->wingmanActionId = int16_t(t.wingmanActionId);
    } else {
        g->wingmanWeaponKind = t.weaponKind;
        wing->Wingman_setLevel(t.wingmanLevel);
        gun->Transmitter_SetOpenParticle(t.gunFiring);
        gun->Transmitter_CreateLaser(t.gunShot, hero);
        wing->Wingman_set_OpenParticle(t.wingmanFiring);
        wing->Wingman_CreatLaser(hero, int16_t(t.wingmanShot));
        wing->Wingman_Set_ActionID(t.wingmanAction);
        g->wingmanActionId = int16_t(t.wingmanActionId);
    }
    if (m_heroPlayer) m_heroPlayer->resetAction(t.heroAction);
}

int ST_BossShop::craftX(int k) const
{
    // Craft k sits k * 320 after craft 5, wrapped into 0 to 959. With m_carouselX at 900 the three
    // are at 900, 260 and 580.
    int x = m_carouselX + CRAFT_SPACING * k;
    while (x >= RING_WIDTH) x -= RING_WIDTH;
    while (x < 0) x += RING_WIDTH;
    return x;
}

void ST_BossShop::paintLine()
{
    UIData* u = ui();
    int range[4] = {0, 0, 0, 0}, line[4] = {0, 0, 0, 0};
    u->getBlock(kForm, BLOCK_LINE_RANGE, range);
    u->getBlock(kForm, BLOCK_SCAN_LINE, line);
    // The offset grows by 4 per paint, so the line's speed follows the frame rate. With a range
    // height of 100 it climbs to 100, and the next value, 104, restarts it at 0.
    lineOffset += 4;
    if (lineOffset > range[3]) lineOffset = 0;
    u->drawBlockAnimLine(kForm, BLOCK_SCAN_LINE, line[3] + lineOffset);
}

void ST_BossShop::drawPlanePosition()
{
    for (int k = 0; k < 3; ++k) {
        AnimPlayer* p = m_carouselPlayers[k].get();
        if (!p) continue;
        const int x = craftX(k);
        const float s = craftScale(x);
        const int shade = craftShade(x);
        p->setAnimScale(s, s);
        p->setTransparency(int(0xff000000u | uint32_t(shade) << 16 | uint32_t(shade) << 8 | uint32_t(shade)));
        // Each craft is drawn three times, one ring width apart, so that one crossing an edge
        // shows on both sides: a craft at 940 also appears at -20.
        p->drawFrame(float(x), CAROUSEL_Y, false, nullptr, 0);
        p->drawFrame(float(x + RING_WIDTH), CAROUSEL_Y, false, nullptr, 0);
        p->drawAction(float(x - RING_WIDTH), CAROUSEL_Y, false, nullptr, 0);
    }
}

void ST_BossShop::paint()
{
    CGame* g = game();
    UIData* u = g->uiData;
    if (m_pBgImage) {
        m_pBgImage->setPosition(0, 0, 0, 0);
        m_pBgImage->drawPicture();
    }
    for (int b = 0; b <= BLOCK_LINE_RANGE; ++b) u->drawBlockAnim(kForm, b);
    paintLine();
    Singleton<CParticleList>::getInstance()->Paint();
    if (m_heroPlayer) m_heroPlayer->drawAction(480, 230, false, nullptr, 0);
    Wingman::getInstance()->paint();
    // Drawing the background again with block 15's rectangle covers what the shots, craft and
    // wingman painted there. It must therefore come after them, and before the blocks and the
    // carousel that belong on top.
    if (m_pBgImage && u) {
        int r[4] = {0, 0, 0, 0};
        u->getBlock(kForm, BLOCK_PREVIEW, r);
        if (r[2] > 0 && r[3] > 0) {
            m_pBgImage->setPosition(float(r[0]), float(r[1]), float(r[2]), float(r[3]), float(r[0]), float(r[1]), 0,
                                    nullptr, 9);
            m_pBgImage->drawPicture();
        }
    }
    // Blocks 2, 5, 6 and 8 were drawn by the first loop too; this second pass puts them above the
    // preview.
    for (int b : {2, 5, 6, 8, int(BLOCK_PANEL_OPEN)}) u->drawBlockAnim(kForm, b);
    drawPlanePosition();
    u->drawBlockAnim(kForm, BLOCK_OVER_PREVIEW);
    u->drawImageNum(g->imgNum1, g->coins, kForm, BLOCK_COINS, 9);
    if (m_bPanelOpen) {
        u->drawBlockAnim(kForm, BLOCK_PANEL);
        for (int b = BLOCK_PANEL_BUTTON0; b <= BLOCK_PANEL_CLOSE; ++b) u->drawBlockAnim(kForm, b);
    }
}

bool ST_BossShop::touchBegan(eng::Touch* touch)
{
    UIData* u = ui();
    if (!touch) return true;
    const float x = touch->x, y = touch->y;
    // The origin first, whatever stops below: a later drag must not measure from an old one.
    m_drag.began();
    if (m_bPanelOpen) {
        if (in(u, x, y, BLOCK_PANEL_CLOSE)) {
            kPressLook.show(BLOCK_PANEL_CLOSE, true);
            playButtonClick();
        }
        panelButtons().retint(x, y);
        return true;
    }
    for (int b = BLOCK_UPGRADE; b <= BLOCK_START; ++b) {
        if (!in(u, x, y, b)) continue;
        u->setchangePlayer(kForm, BLOCK_UPGRADE, BLOCK_START, b, true);
        playButtonClick();
    }
    // Only a touch that starts inside the band may turn the ring. touchMoved relies on this flag
    // and then checks just the finger's height, so a drag may run past the band's sides.
    if (in(u, x, y, BLOCK_CAROUSEL)) m_bCarouselTouch = true;
    if (in(u, x, y, BLOCK_PANEL_OPEN)) {
        kPressLook.show(BLOCK_PANEL_OPEN, true);
        playButtonClick();
    }
    return true;
}

void ST_BossShop::touchMoved(eng::Touch* touch)
{
    UIData* u = ui();
    if (!touch) return;
    const float x = touch->x, y = touch->y;
    if (m_bPanelOpen) {
        const bool close = in(u, x, y, BLOCK_PANEL_CLOSE);
        kPressLook.show(BLOCK_PANEL_CLOSE, close);
        if (close) playButtonClick();
        panelButtons().retint(x, y);
        return;
    }
    int area[4] = {0, 0, 0, 0};
    u->getBlock(kForm, BLOCK_CAROUSEL, area);
    if (m_bCarouselTouch && y >= float(area[1]) && y <= float(area[1] + area[3])) {
        const float dx = x - touch->prevX;
        m_drag.moved(dx);
        m_carouselX += int32_t(dx);
        // Keeps the position within 0 to 959, so 955 + 10 = 965 becomes 5. A single correction is
        // enough while one move is shorter than the ring.
        if (m_carouselX > RING_WIDTH - 1) m_carouselX -= RING_WIDTH;
        if (m_carouselX < 0) m_carouselX += RING_WIDTH;
    }
    for (int b = BLOCK_UPGRADE; b <= BLOCK_START; ++b) {
        if (in(u, x, y, b)) {
            u->setchangePlayer(kForm, BLOCK_UPGRADE, BLOCK_START, b, true);
            playButtonClick();
        } else {
            kPressLook.show(b, false);
        }
    }
}

void ST_BossShop::touchEnded(eng::Touch* touch)
{
    CGame* g = game();
    UIData* u = g->uiData;
    if (!touch) return;
    const float x = touch->x, y = touch->y;
    m_bCarouselTouch = false;
    // Tested before the panel and the buttons, so letting go of the ring over a button does not
    // press it. The release only starts the glide, which logic() carries out.
    if (m_drag.dragged()) {
        m_drag.clear();
        m_bSnapping = true;
        return;
    }
    if (m_bPanelOpen) {
        if (in(u, x, y, BLOCK_PANEL_CLOSE)) {
            playButtonClick();
            kPressLook.show(BLOCK_PANEL_CLOSE, false);
            m_bPanelOpen = false;
        } else {
            panelButtons().restore();
        }
        return;
    }
    if (in(u, x, y, BLOCK_BACK)) {
        playButtonClick();
        g->SetState(GST_SEL_BOSS_LEVEL);
    }
    if (in(u, x, y, BLOCK_START)) {
        playButtonClick();
        g->SetState(GST_LOAD);
    }
    if (in(u, x, y, BLOCK_UPGRADE)) {
        playButtonClick();
        g->SetState(GST_SEL_PLANE);
    }
    if (in(u, x, y, BLOCK_PANEL_OPEN)) {
        playButtonClick();
        kPressLook.show(BLOCK_PANEL_OPEN, false);
        m_bPanelOpen = true;
    }
}

// The key returns to the state that came before, whereas the back button requests
// GST_SEL_BOSS_LEVEL whatever that state was.
void ST_BossShop::backKeyPressed() { game()->SetState(game()->getPreStateFlag()); }

}  // namespace TARN
