/*
 * Lets the player swipe a map of boss buttons, pick one and start its level. A swipe moves
 * m_scrollX directly; its release arms a glide that logic runs through updateMapPosition until a
 * page boundary is reached. Painting and hit tests both place the bosses through bossRect, so they
 * share that offset. A touch has one role at a time: the open intro panel takes it whole, a press
 * on the go button blocks scrolling, and a drag suppresses the button actions on release. Meteors
 * advance as they are painted and keep their positions in static storage between visits.
 */
#include "ST_SelBossLevel.h"

#include "CGame.h"
#include "G_ButtonGroup.h"
#include "G_String.h"
#include "Recorder.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

// Padded so that the text block's 23-byte line breaks fall between words.
const char ST_SelBossLevel::BOSS_DESCRIPTIONS[BOSS_COUNT][TEXT_ROW] = {
    "The Iron Warden guards "
    "the outer gate and     "
    "fires rings of shells. "
    "Slip through the gaps.",
    "The Storm Heron dives  "
    "from the clouds and    "
    "sweeps the sky with    "
    "lightning. Stay low.",
    "The Ember Colossus     "
    "hurls molten stones in "
    "wide arcs. Strike      "
    "while its furnace      "
    "cools.",
    "The Frost Lancer       "
    "charges in straight    "
    "lines and leaves ice   "
    "behind. Sidestep, then "
    "fire.",
    "The Void Mantis folds  "
    "space and strikes from "
    "behind. Watch for the  "
    "shimmer.",
    "The Grave Engine rolls "
    "out walls of mines.    "
    "Clear a lane with      "
    "bombs.",
    "The Thunder Wyrm coils "
    "around the field and   "
    "breathes chain         "
    "lightning. Aim for the "
    "head.",
    "The Glass Reaper       "
    "splits into mirror     "
    "copies. Only the real  "
    "one casts a shadow.",
    "The Sky Fortress       "
    "launches fighters from "
    "its hangars. Break     "
    "them before the main   "
    "gun.",
    "The Rust Kraken pulls  "
    "the craft in with      "
    "heavy chains. Shoot    "
    "the links to break     "
    "free.",
    "The Night Hydra grows  "
    "a new head for each    "
    "one lost. Burn all     "
    "three at once.",
    "The Vorn Tyrant        "
    "commands the whole     "
    "fleet. Every attack    "
    "you have met returns   "
    "here.",
};

// Rows follow the same boss order as the descriptions and the boss buttons, since one index
// selects all three. The line break puts the chapter above the name.
const char ST_SelBossLevel::BOSS_TITLES[BOSS_COUNT][TEXT_ROW] = {
    "CHAPTER 1\nIRON WARDEN",  "CHAPTER 2\nSTORM HERON",  "CHAPTER 3\nEMBER COLOSSUS", "CHAPTER 4\nFROST LANCER",
    "CHAPTER 5\nVOID MANTIS",  "CHAPTER 6\nGRAVE ENGINE", "CHAPTER 7\nTHUNDER WYRM",   "CHAPTER 8\nGLASS REAPER",
    "CHAPTER 9\nSKY FORTRESS", "CHAPTER 10\nRUST KRAKEN", "CHAPTER 11\nNIGHT HYDRA",   "CHAPTER 12\nVORN TYRANT",
};

namespace {

constexpr int kForm = UI_FORM_LEVEL_SELECT;
constexpr int kOpenTint = int(0xff999999u);
constexpr int kLockedTint = int(0xff444444u);
const int kTitleRect[4] = {30, 120, 240, 70};

// The chosen boss's description and title.
void writeBossTexts(UIData* u, int sel)
{
    // The index goes into both text tables unchecked, so callers must keep it between 0 and
    // BOSS_COUNT - 1.
    int text[4] = {0, 0, 0, 0};
    u->getBlock(kForm, ST_SelBossLevel::BLOCK_DESCRIPTION, text);
    G_String::setStrFC(20, 0xffffff);
    G_String::drawStrInRect_GB(ST_SelBossLevel::BOSS_DESCRIPTIONS[sel], text, 9);
    G_String::setStrFC(30, int(0xffe1e300u));
    G_String::drawStrInRect_GB(ST_SelBossLevel::BOSS_TITLES[sel], kTitleRect, 10);
}
// The page boundaries the map snaps to.
const int kPages[] = {0, -540, -1080, -1620};

// Where a meteor starts, how far it moves per paint on both axes, and its drawing scale.
struct MeteorRule {
    int startX, startY, step;
    float scale;
};
const MeteorRule kMeteorRules[ST_SelBossLevel::METEOR_COUNT] = {
    {0, 100, 5, 0.2f},  {0, 200, 13, 0.5f}, {0, 300, 6, 0.3f}, {0, 400, 8, 0.4f},
    {0, 500, 10, 0.2f}, {0, 250, 3, 0.1f},  {200, 0, 8, 0.3f}, {0, 710, 13, 0.4f},
};

UIData* ui() { return game()->uiData; }

bool in(UIData* u, float x, float y, int block) { return u->isPointerInBlock(x, y, kForm, block); }

// The buttons that show their alternate look while pressed.
const G_ButtonGroup kPressLook(kForm,
                               {ST_SelBossLevel::BLOCK_GO, ST_SelBossLevel::BLOCK_INTRO, ST_SelBossLevel::BLOCK_UPGRADE,
                                ST_SelBossLevel::BLOCK_MAIN_MENU, ST_SelBossLevel::BLOCK_INTRO_CLOSE},
                               G_ButtonGroup::CLICK_NONE, G_ButtonGroup::LOOK_ALTERNATE);

// The intro panel's buttons without an action, tinted while pressed.
G_ButtonGroup introButtons()
{
    std::vector<int> blocks;
    for (int b = ST_SelBossLevel::BLOCK_INTRO_PANEL + 1; b < ST_SelBossLevel::BLOCK_INTRO_CLOSE; ++b)
        blocks.push_back(b);
    return G_ButtonGroup(kForm, blocks, G_ButtonGroup::CLICK_NONE);
}

}  // namespace

// Static, so the meteors carry on from where they were when the screen is built again. These
// starting points repeat those in kMeteorRules, which is what a restart uses; change both
// together.
ST_SelBossLevel::Meteor ST_SelBossLevel::s_meteors[METEOR_COUNT] = {
    {0, 100}, {0, 200}, {0, 300}, {0, 400}, {0, 500}, {0, 250}, {200, 0}, {0, 710},
};

void ST_SelBossLevel::resetMeteors()
{
    for (int m = 0; m < METEOR_COUNT; ++m) s_meteors[m] = {kMeteorRules[m].startX, kMeteorRules[m].startY};
}

ST_SelBossLevel::ST_SelBossLevel(GST_FLAG flag) : GameState(flag), m_formScope({kForm})
{
    CGame* g = game();
    UIData* u = g->uiData;
    g->systemOverBattle = 0;
    u->changePlayer(kForm, BLOCK_BOSS0, true);
    m_bgSprite = eng::Sprite::create(Tools::guiPic("levelbg", ".gifjpic"));
    if (m_bgSprite) m_bgSprite->setPosition(960, 270);
    // The way in is a level script in the middle of a battle: what the battle earned and spent
    // is saved before the progress is read back, or the read would undo it.
    Recorder::saveGameData();
    Recorder::readGameData();
    // Done after the read, so the tints follow the levels as they stand once the saved progress is
    // back.
    tintBossButtons();
    // Every boss's texts shaped with the screen: choosing another boss writes texts ready made.
    if (u) {
        const G_String::ShapeOnly shape;
        for (int i = 0; i < BOSS_COUNT; ++i) writeBossTexts(u, i);
    }
}

ST_SelBossLevel::~ST_SelBossLevel() { m_bgSprite.reset(); }

void ST_SelBossLevel::logic()
{
    // The glide runs before the limits, so no step can leave the map outside them, and the
    // background is placed last from the final offset.
    if (m_bSnapping) updateMapPosition();
    if (m_scrollX > 0) {
        m_scrollX = 0;
        m_pageDir = 0;
    }
    if (m_scrollX < SCROLL_MIN) {
        m_scrollX = SCROLL_MIN;
        m_pageDir = 0;
    }
    // The background moves at a third of the map's speed, which gives depth: an offset of -540
    // puts it at 960 - 180 = 780.
    if (m_bgSprite) m_bgSprite->setPosition(float(m_scrollX / 3 + 960), 270);
}

void ST_SelBossLevel::updateMapPosition()
{
    for (size_t p = 0; p + 1 < sizeof(kPages) / sizeof(kPages[0]); ++p) {
        const int upper = kPages[p], lower = kPages[p + 1];
        // A page span includes its lower boundary but not its upper one, so -540 belongs to the
        // span from -540 to 0. An offset of exactly 0 fits no span and ends the glide below.
        if (m_scrollX < lower || m_scrollX >= upper) continue;
        // Only the sign of the direction counts. From -200, a negative one glides down to -540; a
        // positive one, and also 0, glides up to 0. The last step is cut to the boundary so that
        // the map never rests beyond it.
        if (m_pageDir < 0) {
            m_scrollX -= SNAP_STEP;
            if (m_scrollX > lower) return;
            m_scrollX = lower;
        } else {
            m_scrollX += SNAP_STEP;
            if (m_scrollX < upper) return;
            m_scrollX = upper;
        }
        m_pageDir = 0;
        m_bSnapping = false;
        return;
    }
    // No page holds the offset: nothing to glide to, so the glide ends rather than stay armed
    // until a later drag happens to bring the map back.
    m_bSnapping = false;
}

void ST_SelBossLevel::moveMeteors()
{
    for (int m = 0; m < METEOR_COUNT; ++m) {
        Meteor& me = s_meteors[m];
        const int s = kMeteorRules[m].step;
        // The last 1 of the horizontal step is added only if the meteor stays, so a restarted one
        // sits exactly on its starting point. With step 5 from x 0 it reaches 540 after 108 calls,
        // and the next call makes 544 and restarts it. Only x ends a flight; y is not tested.
        me.x += s - 1;
        me.y += s;
        if (me.x > 540)
            me = {kMeteorRules[m].startX, kMeteorRules[m].startY};
        else
            me.x += 1;
    }
}

void ST_SelBossLevel::drawMeteorInLevel()
{
    // Moving here ties the meteors' speed to the number of paints rather than to logic calls.
    moveMeteors();
    UIData* u = ui();
    for (int m = 0; m < METEOR_COUNT; ++m)
        u->drawBlockAnimPosition(kForm, BLOCK_METEOR, float(s_meteors[m].x), float(s_meteors[m].y),
                                 kMeteorRules[m].scale, kMeteorRules[m].scale);
}

void ST_SelBossLevel::bossRect(int i, int* r) const
{
    r[0] = r[1] = r[2] = r[3] = 0;
    ui()->getBlock(kForm, BLOCK_BOSS0 + i, r);
    // The form holds the unscrolled place; a boss at x 700 with the map at -540 is drawn and
    // touched at 160.
    r[0] += m_scrollX;
}

void ST_SelBossLevel::tintBossButtons()
{
    CGame* g = game();
    UIData* u = g->uiData;
    for (int i = 0; i < BOSS_COUNT; ++i) {
        const bool open = g->levelOpen[i];
        // Locked wins over chosen, so a locked boss stays dark even when selected. The value -1
        // has the bits 0xffffffff, full white beside the two greys.
        const int tint = !open ? kLockedTint : i == m_selectedLevel ? -1 : kOpenTint;
        u->setChangeColor(kForm, BLOCK_BOSS0 + i, tint);
    }
}

void ST_SelBossLevel::paint()
{
    CGame* g = game();
    UIData* u = g->uiData;
    if (m_bgSprite) m_bgSprite->visit();
    drawMeteorInLevel();
    for (int b = 0; b <= BLOCK_MAIN_MENU; ++b) u->drawBlockAnim(kForm, b);
    for (int i = 0; i < BOSS_COUNT; ++i) {
        int r[4];
        bossRect(i, r);
        u->drawAnimToBlock(kForm, BLOCK_BOSS0 + i, r);
        if (i == m_selectedLevel) u->drawAnimToBlock(kForm, BLOCK_SELECTION, r);
    }
    u->drawBlockAnim(kForm, BLOCK_PANEL);
    // Falls back to the first boss, because the number indexes the portraits and the text tables.
    const int sel = m_selectedLevel >= 0 && m_selectedLevel < BOSS_COUNT ? m_selectedLevel : 0;
    u->drawAnimToDest(kForm, BLOCK_PORTRAIT0 + sel, kForm, BLOCK_PORTRAIT_PLACE);
    writeBossTexts(u, sel);
    u->drawBlockAnim(kForm, BLOCK_GO);
    u->drawBlockAnim(kForm, BLOCK_INTRO);
    u->drawImageNum(g->imgNum1, g->coins, kForm, BLOCK_COINS, 9);
    // The boss buttons above were drawn with the tints set earlier, so a new choice shows its tint
    // from the next paint on.
    tintBossButtons();
    if (m_bIntroOpen)
        for (int b = BLOCK_INTRO_PANEL; b <= BLOCK_INTRO_CLOSE; ++b) u->drawBlockAnim(kForm, b);
}

bool ST_SelBossLevel::touchGoBegan(int x, int y)
{
    UIData* u = ui();
    if (!in(u, float(x), float(y), BLOCK_GO)) return false;
    kPressLook.show(BLOCK_GO, true);
    playButtonClick();
    // From here until the release touchMoved does nothing, so a finger sliding off the go button
    // does not scroll the map.
    m_bGoPressed = true;
    return true;
}

void ST_SelBossLevel::touchGoEnded(int x, int y)
{
    CGame* g = game();
    UIData* u = g->uiData;
    // The press look goes on any release, also one outside the button that starts nothing.
    kPressLook.show(BLOCK_GO, false);
    if (!in(u, float(x), float(y), BLOCK_GO)) return;
    // Boss levels start at 12: the boss at index 3 is level 15.
    g->setCurLevelId(int16_t(12 + m_selectedLevel));
    g->SetState(GST_BOSS_SHOP);
}

bool ST_SelBossLevel::touchBegan(eng::Touch* touch)
{
    UIData* u = ui();
    if (!touch) return true;
    const float x = touch->x, y = touch->y;
    // The origin first, whatever stops below: a later swipe must not measure from an old one.
    m_touchBeganX = x;
    m_drag.began();
    // With the panel open every touch ends in this branch, so nothing under the panel can be
    // pressed through it.
    if (m_bIntroOpen) {
        if (in(u, x, y, BLOCK_INTRO_CLOSE)) {
            kPressLook.show(BLOCK_INTRO_CLOSE, true);
            playButtonClick();
        }
        introButtons().retint(x, y);
        return true;
    }
    if (in(u, x, y, BLOCK_INTRO)) {
        kPressLook.show(BLOCK_INTRO, true);
        playButtonClick();
        return true;
    }
    if (touchGoBegan(int(x), int(y))) return true;
    for (int b : {BLOCK_UPGRADE, BLOCK_MAIN_MENU}) {
        if (!in(u, x, y, b)) continue;
        kPressLook.show(b, true);
        playButtonClick();
    }
    return true;
}

void ST_SelBossLevel::touchMoved(eng::Touch* touch)
{
    UIData* u = ui();
    if (!touch || m_bGoPressed) return;
    const float x = touch->x, y = touch->y;
    if (m_bIntroOpen) {
        const bool close = in(u, x, y, BLOCK_INTRO_CLOSE);
        kPressLook.show(BLOCK_INTRO_CLOSE, close);
        if (close) playButtonClick();
        introButtons().retint(x, y);
        return;
    }
    int band[4] = {0, 0, 0, 0};
    u->getBlock(kForm, BLOCK_SWIPE_BAND, band);
    // Only the height is tested, so a swipe counts across the full width of the screen. Moves
    // outside the band leave the map still.
    if (y >= float(band[1]) && y <= float(band[1] + band[3])) {
        const float dx = x - touch->prevX;
        m_drag.moved(dx);
        // The fraction of each move is dropped: 2.7 scrolls by 2 and -0.9 by nothing. The drag
        // tracker gets the full value.
        m_scrollX += int32_t(dx);
    }
    for (int b : {BLOCK_UPGRADE, BLOCK_MAIN_MENU}) {
        const bool hit = in(u, x, y, b);
        kPressLook.show(b, hit);
        if (hit) playButtonClick();
    }
}

void ST_SelBossLevel::touchEnded(eng::Touch* touch)
{
    CGame* g = game();
    UIData* u = g->uiData;
    if (!touch) return;
    const float x = touch->x, y = touch->y;
    if (m_bIntroOpen) {
        if (in(u, x, y, BLOCK_INTRO_CLOSE)) {
            kPressLook.show(BLOCK_INTRO_CLOSE, false);
            m_bIntroOpen = false;
        } else {
            introButtons().restore();
        }
        return;
    }
    // A press look belongs to its touch: a swipe that began on a button leaves none behind.
    for (int b : {BLOCK_UPGRADE, BLOCK_MAIN_MENU, BLOCK_INTRO}) kPressLook.show(b, false);
    // Tested before all the buttons, so a swipe that happens to end on one does not trigger it.
    if (m_drag.dragged()) {
        const float dx = x - m_touchBeganX;
        // Measured over the whole swipe, not the last move. A net distance of 2 or less leaves the
        // direction as it was, but the glide is still armed, since the map may have stopped
        // between two pages.
        if (dx > 2 || dx < -2) m_pageDir += dx < 0 ? -1 : 1;
        m_drag.clear();
        m_bSnapping = true;
        return;
    }
    if (m_bGoPressed) {
        touchGoEnded(int(x), int(y));
        // Cleared wherever the finger was lifted; left set, it would make touchMoved ignore all
        // later touches.
        m_bGoPressed = false;
    }
    if (in(u, x, y, BLOCK_MAIN_MENU)) {
        SoundPlayer::getInstance()->stopAllEffSound();
        g->SetState(GST_MAIN_MENU);
    }
    if (in(u, x, y, BLOCK_UPGRADE)) g->SetState(GST_SEL_PLANE);
    if (in(u, x, y, BLOCK_INTRO)) {
        m_bIntroOpen = true;
        return;
    }
    // The loop runs on after a hit, so where two boss areas overlap the higher index is chosen.
    for (int i = 0; i < BOSS_COUNT; ++i) {
        int r[4];
        bossRect(i, r);
        if (!Tools::isPointInRect(int(x), int(y), r[0], r[1], r[0] + r[2], r[1] + r[3])) continue;
        m_selectedLevel = i;
        playButtonClick();
    }
}

void ST_SelBossLevel::backKeyPressed()
{
    SoundPlayer::getInstance()->stopAllEffSound();
    game()->SetState(GST_MAIN_MENU);
}

}  // namespace TARN
