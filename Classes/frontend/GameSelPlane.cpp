/*
 * Draws the upgrade screen from the counters in CGame and spends coins on them when a buy button
 * is released. The TRACKS table ties a track's blocks to its level field in CGame, so painting,
 * hit tests and buying run the same loop over it. A purchase changes CGame alone; a live hero is
 * brought up to date from the levels noted at entry when the player goes back to the battle. The
 * constructor sets the camera and map speeds to 0, and both ways back to a battle restore them
 * before the state changes.
 */
#include "GameSelPlane.h"

#include <algorithm>
#include <cstdio>

#include "CGame.h"
#include "CHero.h"
#include "Camera.h"
#include "ObjMgr.h"
#include "Recorder.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"
#include "engine/Render.h"

namespace TARN {

namespace {

Camera* camera() { return Singleton<Camera>::getInstance(); }
const int kForms[] = {UI_FORM_UPGRADE, UI_FORM_HANGAR, UI_FORM_15};

// Null when there is no object manager, when m_hero is empty or of another class, or when the hero
// has no m_pro. One test of the result thus covers all these cases in upgradePlaneData.
CHero* liveHero()
{
    ObjMgr* objs = game()->objMgr;
    CHero* hero = objs ? dynamic_cast<CHero*>(objs->m_hero) : nullptr;
    return hero && hero->m_pro ? hero : nullptr;
}

}  // namespace

// The row order must follow the TRACK_ enum, because COST, trackIndex and valueOf use the same
// index. The buttons must also rise by one from BLOCK_FIRST_BUTTON, as upDataGamePlane finds the
// track by subtraction. The third number is the first of three level marks in a row: weapon has 32
// to 34, and shield begins at 35.
const GameSelPlane::Track GameSelPlane::TRACKS[TRACK_COUNT] = {
    {20, 16, 32, 50, 31, &CGame::weaponUpgradeLevel},
    {21, 17, 35, 51, 30, &CGame::shieldUpgradeLevel},
    {22, 18, 38, 52, 29, &CGame::wingUpgradeLevel},
    {23, 19, 41, 53, 28, &CGame::armourUpgradeLevel},
};
// The last column is shown at the top level but not charged, since upDataGamePlane turns back
// above level 2. Raising a track from 0 to 3 costs 10000 + 30000 + 50000 = 90000 coins.
const int32_t GameSelPlane::COST[TRACK_COUNT][4] = {
    {10000, 30000, 50000, 50000},
    {10000, 30000, 50000, 50000},
    {10000, 30000, 50000, 50000},
    {10000, 30000, 50000, 50000},
};
const int32_t GameSelPlane::VALUE_WEAPON_SHIELD[4] = {0, 1, 3, 5};
const int32_t GameSelPlane::VALUE_WING[4] = {0, 2, 4, 6};
const int32_t GameSelPlane::VALUE_ARMOUR[4] = {0, 200, 400, 600};

// The result always fits the four-column tables: a stored -4 gives 0 and a stored 7 gives 3. An
// unknown track also gives 0.
int GameSelPlane::trackIndex(int track)
{
    if (track < 0 || track >= TRACK_COUNT) return 0;
    return std::clamp<int32_t>(game()->*TRACKS[track].level, 0, MAX_LEVEL);
}

// Clamps the level again, so it can be called with a raw one. Weapon and shield share the default
// branch, which also answers for an unknown track.
int32_t GameSelPlane::valueOf(int track, int level)
{
    level = std::clamp(level, 0, int(MAX_LEVEL));
    switch (track) {
        case TRACK_WING:
            return VALUE_WING[level];
        case TRACK_ARMOUR:
            return VALUE_ARMOUR[level];
        default:
            return VALUE_WEAPON_SHIELD[level];
    }
}

GameSelPlane::GameSelPlane(GST_FLAG flag) : GameState(flag), m_formScope(kForms)
{
    CGame* g = game();
    m_fromState = g->getPreStateFlag();
    m_weaponLevelAtEntry = g->weaponUpgradeLevel;
    m_armourLevelAtEntry = g->armourUpgradeLevel;
    m_shieldLevelAtEntry = g->shieldUpgradeLevel;
    m_bMaxedTap = false;
    eng::setClearColor(eng::Color4F{0, 0, 0, 0});
    UIData* ui = g->uiData;
    Camera* cam = camera();
    // Both speeds are read before they are zeroed; restoreSpeeds has no other source for them.
    m_savedSpeedX = cam->getSpeedX();
    cam->setSpeedX(0);
    m_savedMapSpeedX = cam->getMapSpeedX();
    cam->setMapSpeedX(0);
    m_bgSprite = eng::Sprite::create(Tools::guiPic("upbj", ".gifjpic"));
    if (m_bgSprite) m_bgSprite->setPosition(480, 270);
    // The other tab is dimmed: the first tab starts selected.
    ui->setChangeColor(UI_FORM_UPGRADE, BLOCK_TAB_B, kButtonPressedTint);
}

GameSelPlane::~GameSelPlane() { m_bgSprite.reset(); }

void GameSelPlane::restoreSpeeds() const
{
    camera()->setSpeedX(m_savedSpeedX);
    camera()->setMapSpeedX(m_savedMapSpeedX);
}

void GameSelPlane::paint()
{
    CGame* g = game();
    if (m_bgSprite) m_bgSprite->visit();
    UIData* ui = g->uiData;
    for (int b = 1; b <= 3; ++b) ui->drawBlockAnim(UI_FORM_HANGAR, b);
    for (int b = 4; b <= 7; ++b) ui->drawBlockAnim(UI_FORM_UPGRADE, b);
    for (int b = 16; b <= 19; ++b) ui->drawBlockAnim(UI_FORM_UPGRADE, b);
    // Craft 6 uses block 47 + 6 - 5 = 48. The range test matters because the neighbouring blocks
    // belong to others: craft 8 would land on 50, the weapon's value block.
    if (g->curPlaneId >= 5 && g->curPlaneId <= 7)
        ui->drawBlockAnim(UI_FORM_UPGRADE, BLOCK_FIRST_CRAFT + g->curPlaneId - 5);
    for (int t = 0; t < TRACK_COUNT; ++t) {
        const Track& tr = TRACKS[t];
        // The raw field is enough here, since a negative level simply counts as not maxed. The
        // loop below needs the clamped one, or a level above 3 would run into the next track's
        // marks.
        if (g->*tr.level > 2)
            ui->drawAnimToDest(UI_FORM_UPGRADE, BLOCK_MAXED, UI_FORM_UPGRADE, tr.button);
        else
            ui->drawBlockAnim(UI_FORM_UPGRADE, tr.button);
        // Weapon level 2 draws marks at blocks 32 and 33; level 0 draws none.
        for (int m = 0, n = trackIndex(t); m < n; ++m)
            ui->drawAnimToDest(UI_FORM_UPGRADE, BLOCK_LEVEL_MARK, UI_FORM_UPGRADE, tr.firstMark + m);
    }
    for (int b = 24; b <= 27; ++b) ui->drawBlockAnim(UI_FORM_UPGRADE, b);
    ui->drawBlockAnim(UI_FORM_HANGAR, BLOCK_START);
    ui->drawBlockAnim(UI_FORM_HANGAR, BLOCK_BACK);
    showPlaneUI();
    ui->drawImageNum(g->imgRankingNum, g->coins, UI_FORM_UPGRADE, BLOCK_COINS, 9);
}

void GameSelPlane::showPlaneUI()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    for (int t = 0; t < TRACK_COUNT; ++t) {
        const int level = trackIndex(t);
        ui->drawGImageNumColor(g->imgLittleNum, valueOf(t, level), UI_FORM_UPGRADE, TRACKS[t].valueBlock,
                               int(0xff0000ffu), 9);
        ui->drawGImageNumColor(g->imgLittleNum, COST[t][level], UI_FORM_UPGRADE, TRACKS[t].costBlock, int(0xffffd20au),
                               9);
    }
}

void GameSelPlane::upDataGamePlane(int block)
{
    const int t = block - BLOCK_FIRST_BUTTON;
    if (t < 0 || t >= TRACK_COUNT) return;
    CGame* g = game();
    int32_t& level = g->*TRACKS[t].level;
    // The flag makes touchBegan and touchMoved ignore the next touch, and the release of that
    // touch only clears it. A tap on a maxed track therefore costs one further tap before the
    // screen reacts again.
    if (level > 2) {
        m_bMaxedTap = true;
        return;
    }
    // Priced by the clamped index, as a negative level would read outside the table.
    const int32_t cost = COST[t][trackIndex(t)];
    // Coins equal to the price are enough and leave 0; with fewer, neither coins nor level change.
    if (g->coins >= cost) {
        g->coins -= cost;
        // A damaged save's negative level climbs to 0 first.
        level = std::max(level, int32_t(-1)) + 1;
    }
}

void GameSelPlane::upgradePlaneData()
{
    CGame* g = game();
    CHero* hero = liveHero();
    if (!hero) return;
    // CGame already holds the new levels, so the old ones are passed along. Their order is weapon,
    // armour, shield, which differs from TRACKS; all three have the same type, so a swap would
    // still compile.
    hero->applyUpgrades(m_weaponLevelAtEntry, m_armourLevelAtEntry, m_shieldLevelAtEntry);
    // Applied once: a second start or back in the same frame adds nothing more.
    m_weaponLevelAtEntry = g->weaponUpgradeLevel;
    m_armourLevelAtEntry = g->armourUpgradeLevel;
    m_shieldLevelAtEntry = g->shieldUpgradeLevel;
}

// A press gives only feedback; buying and leaving wait for touchEnded. The first block hit wins,
// in the order tabs, buy buttons, rows, leave buttons.
bool GameSelPlane::touchBegan(eng::Touch* touch)
{
    if (!touch || m_bMaxedTap) return true;
    UIData* ui = game()->uiData;
    const float x = touch->x, y = touch->y;
    for (int tab : {BLOCK_TAB_A, BLOCK_TAB_B}) {
        if (!ui->isPointerInBlock(x, y, UI_FORM_UPGRADE, tab)) continue;
        playButtonClick();
        ui->setChangeColor(UI_FORM_UPGRADE, tab, -1);
        return true;
    }
    for (const Track& tr : TRACKS) {
        if (!ui->isPointerInBlock(x, y, UI_FORM_UPGRADE, tr.button)) continue;
        m_trackButtons.show(tr.button, true);
        ui->setchangePlayer(UI_FORM_UPGRADE, 16, 19, tr.row, true);
        playButtonClick();
        return true;
    }
    for (const Track& tr : TRACKS) {
        if (!ui->isPointerInBlock(x, y, UI_FORM_UPGRADE, tr.row)) continue;
        ui->setchangePlayer(UI_FORM_UPGRADE, 16, 19, tr.row, true);
        playButtonClick();
        return true;
    }
    if (m_leaveButtons.press(x, y) >= 0) playButtonClick();
    return true;
}

void GameSelPlane::touchMoved(eng::Touch* touch)
{
    if (!touch || m_bMaxedTap) return;
    m_leaveButtons.retint(touch->x, touch->y);
    // The start and back buttons click on every move inside them.
    if (m_leaveButtons.hit(touch->x, touch->y) >= 0) playButtonClick();
    m_trackButtons.retint(touch->x, touch->y);
}

void GameSelPlane::touchEnded(eng::Touch* touch)
{
    if (!touch) return;
    if (m_bMaxedTap) {
        m_bMaxedTap = false;
        return;
    }
    CGame* g = game();
    UIData* ui = g->uiData;
    const float x = touch->x, y = touch->y;
    if (ui->isPointerInBlock(x, y, UI_FORM_UPGRADE, BLOCK_TAB_A)) {
        ui->setChangeColor(UI_FORM_UPGRADE, BLOCK_TAB_A, -1);
        ui->setChangeColor(UI_FORM_UPGRADE, BLOCK_TAB_B, kButtonPressedTint);
    } else if (ui->isPointerInBlock(x, y, UI_FORM_UPGRADE, BLOCK_TAB_B)) {
        ui->setChangeColor(UI_FORM_UPGRADE, BLOCK_TAB_A, kButtonPressedTint);
        ui->setChangeColor(UI_FORM_UPGRADE, BLOCK_TAB_B, -1);
    }
    // Returns at once, because goBack may already have asked for another state and the tests below
    // could ask for a second one.
    if (ui->isPointerInBlock(x, y, UI_FORM_HANGAR, BLOCK_BACK)) {
        ui->changePlayer(UI_FORM_HANGAR, BLOCK_BACK, false);
        m_leaveButtons.show(BLOCK_BACK, false);
        goBack();
        return;
    }
    for (const Track& tr : TRACKS) {
        if (!ui->isPointerInBlock(x, y, UI_FORM_UPGRADE, tr.button)) continue;
        upDataGamePlane(tr.button);
        m_trackButtons.show(tr.button, false);
    }
    if (!ui->isPointerInBlock(x, y, UI_FORM_HANGAR, BLOCK_START)) return;
    m_leaveButtons.show(BLOCK_START, false);
    // The battle goes before foreverMode: a screen opened from GST_RUN returns there even during
    // an endless run. The upgrades go onto the hero before the state is changed.
    if (m_fromState == GST_RUN) {
        upgradePlaneData();
        Recorder::saveGameData();
        restoreSpeeds();
        g->SetState(GST_RUN);
    } else if (g->foreverMode) {
        Recorder::saveGameData();
        g->setCurLevelId(36);
        g->SetState(GST_LOAD);
    } else {
        // Saved first: the level selection reads the save back.
        Recorder::saveGameData();
        g->SetState(GST_SEL_LEVEL);
    }
}

void GameSelPlane::goBack()
{
    CGame* g = game();
    restoreSpeeds();
    if (m_fromState == GST_RUN) upgradePlaneData();
    Recorder::saveGameData();
    // Without a previous state the screen stays up, though the speeds are restored and the game is
    // saved.
    if (m_fromState != GST_NONE) g->SetState(m_fromState);
}

void GameSelPlane::backKeyPressed() { goBack(); }

}  // namespace TARN
