/*
 * Drives the upgrade screen by touch and checks coins, track levels, the live craft, the camera,
 * the save file and the next state requested. A test opens the screen from a chosen state, buys on
 * a track button, then leaves by Start or Back. The state it was opened from decides where those
 * lead and whether purchases are applied to the craft. The screen sets the camera speeds to zero
 * while it is open, so tests set them again before reopening it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CHero.h"
#include "FrontendFixture.h"
#include "GameSelPlane.h"

using namespace TARN;

// Starts each test without a save file, coins or upgrades, and with the screen opened from the
// pause. The helpers work through the screen's own track table, so a test names a track and not
// its button or level field.
class GameSelPlaneTest : public FrontendTest {
public:
    void SetUp() override
    {
        FrontendTest::SetUp();
        std::filesystem::remove(Recorder::savePath());
        // Speeds other than zero are needed to tell that the screen holds them and later puts them
        // back.
        cam->setSpeedX(3);
        cam->setMapSpeedX(1);
        game->coins = 0;
        game->weaponUpgradeLevel = game->shieldUpgradeLevel = game->wingUpgradeLevel = game->armourUpgradeLevel = 0;
        game->curPlaneId = 5;
        open(GST_PAUSE);
    }
    // Builds the screen as the screen machine does when it is requested from `from`.
    void open(GST_FLAG from)
    {
        becomeCurrent(from);
        // The origin has to be in place before the screen is entered.
        game->preStateFlag = from;
        enter<GameSelPlane>(GST_SEL_PLANE);
    }
    // The cast is unchecked and is valid only while the current screen is the one made by open().
    GameSelPlane* up() const { return static_cast<GameSelPlane*>(m_screen); }
    // Null when there is no hero or when it is not a CHero.
    CHero* craft() const { return dynamic_cast<CHero*>(hero()); }
    void buy(int track) { tapBlock(UI_FORM_UPGRADE, GameSelPlane::TRACKS[track].button); }
    // The table stores a pointer to a member of the game object. Returning a reference lets tests
    // set a level as well as read it.
    int32_t& level(int track) const { return game->*GameSelPlane::TRACKS[track].level; }
};

TEST_F(GameSelPlaneTest, HoldsTheCameraStillAndStartsOnTheFirstTab)
{
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 0);
    // A tint of -1 is full white and marks the chosen tab; the other tab is greyed.
    EXPECT_EQ(tint(UI_FORM_UPGRADE, 5), -1);
    EXPECT_EQ(tint(UI_FORM_UPGRADE, 6), int(0xff888888u));
    tapBlock(UI_FORM_UPGRADE, 6);
    EXPECT_EQ(tint(UI_FORM_UPGRADE, 5), int(0xff888888u));
    EXPECT_EQ(tint(UI_FORM_UPGRADE, 6), -1);
    tapBlock(UI_FORM_UPGRADE, 5);
    EXPECT_EQ(tint(UI_FORM_UPGRADE, 5), -1);
    EXPECT_EQ(tint(UI_FORM_UPGRADE, 6), int(0xff888888u));
    EXPECT_EQ(pending(), GST_SEL_PLANE);
}

// The price is looked up by the current level: level 0 costs 10000, and the step from 2 to 3 costs
// 50000. Each step is tried with one coin too few and then with the exact amount, which must leave
// 0.
TEST_F(GameSelPlaneTest, EveryTrackCostsItsTableAndStopsAtThree)
{
    const int32_t costs[] = {10000, 30000, 50000};
    const int32_t values[4][4] = {{0, 1, 3, 5}, {0, 1, 3, 5}, {0, 2, 4, 6}, {0, 200, 400, 600}};
    for (int t = 0; t < GameSelPlane::TRACK_COUNT; ++t) {
        SCOPED_TRACE(t);
        for (int l = 0; l < 3; ++l) {
            EXPECT_EQ(GameSelPlane::valueOf(t, l), values[t][l]);
            EXPECT_EQ(GameSelPlane::COST[t][l], costs[l]);
            // One coin short changes nothing.
            game->coins = costs[l] - 1;
            buy(t);
            EXPECT_EQ(level(t), l);
            EXPECT_EQ(game->coins, costs[l] - 1);
            game->coins = costs[l];
            buy(t);
            EXPECT_EQ(level(t), l + 1);
            EXPECT_EQ(game->coins, 0);
        }
        EXPECT_EQ(GameSelPlane::valueOf(t, 3), values[t][3]);
        EXPECT_EQ(GameSelPlane::COST[t][3], 50000);
        // A maxed track takes nothing and swallows the next touch whole.
        game->coins = 100000;
        buy(t);
        EXPECT_EQ(level(t), 3);
        EXPECT_EQ(game->coins, 100000);
        EXPECT_TRUE(up()->m_bMaxedTap);
        // The touch after a tap on a maxed track only clears the flag: Start neither lights up nor
        // requests a state. The following touch works again, which the next track in the loop
        // depends on.
        const eng::Touch start = at(UI_FORM_HANGAR, GameSelPlane::BLOCK_START);
        tap(start);
        EXPECT_FALSE(up()->m_bMaxedTap);
        EXPECT_EQ(pending(), GST_SEL_PLANE);
        EXPECT_EQ(tint(UI_FORM_HANGAR, GameSelPlane::BLOCK_START), -1);
    }
    EXPECT_FALSE(std::filesystem::exists(Recorder::savePath()));  // buying alone saves nothing
}

// Levels outside 0 to 3 are clamped when they are used as an index, so -7 reads entry 0 and 1000
// reads entry 3. The armour level is still 1000 when the screen is painted.
TEST_F(GameSelPlaneTest, ADamagedLevelReadsAsATableIndex)
{
    level(GameSelPlane::TRACK_WING) = -7;
    level(GameSelPlane::TRACK_ARMOUR) = 1000;
    EXPECT_EQ(GameSelPlane::trackIndex(GameSelPlane::TRACK_WING), 0);
    EXPECT_EQ(GameSelPlane::trackIndex(GameSelPlane::TRACK_ARMOUR), 3);
    game->coins = 10000;
    buy(GameSelPlane::TRACK_WING);
    EXPECT_EQ(level(GameSelPlane::TRACK_WING), 0);
    m_screen->paint();  // draws within its tables
}

// Armour adds its level 1 value of 200 to both numbers: 100 becomes 300 and the maximum 120
// becomes 320. The other tracks must leave health alone, and the wing changes none of the fields
// compared here.
TEST_F(GameSelPlaneTest, UpgradesReachTheLiveCraftWhenOpenedFromTheBattle)
{
    struct Case {
        const char* name;
        int track;
        int hp, hpMax, weapon, shieldHits;
    } cases[] = {
        {"armour", GameSelPlane::TRACK_ARMOUR, 300, 320, 0, -1},
        {"weapon", GameSelPlane::TRACK_WEAPON, 100, 120, 1, -1},
        {"shield", GameSelPlane::TRACK_SHIELD, 100, 120, 0, 6},
        {"wing", GameSelPlane::TRACK_WING, 100, 120, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->weaponUpgradeLevel = game->shieldUpgradeLevel = game->wingUpgradeLevel = game->armourUpgradeLevel = 0;
        ASSERT_NE(craft(), nullptr);
        craft()->m_pro[HERO_PRO_HP] = 100;
        craft()->m_pro[HERO_PRO_HP_MAX] = 120;
        craft()->m_pro[HERO_PRO_WEAPON_LEVEL] = 0;
        game->shieldHits = -1;
        // The previous round ended with a purchase and a restart, so the speeds are set anew
        // before the screen takes them over.
        cam->setSpeedX(3);
        cam->setMapSpeedX(1);
        open(GST_RUN);
        game->coins = 10000;
        buy(c.track);
        tapBlock(UI_FORM_HANGAR, GameSelPlane::BLOCK_START);
        EXPECT_EQ(pending(), GST_RUN);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), 3);
        EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 1);
        EXPECT_EQ(craft()->m_pro[HERO_PRO_HP], c.hp);
        EXPECT_EQ(craft()->m_pro[HERO_PRO_HP_MAX], c.hpMax);
        EXPECT_EQ(craft()->m_pro[HERO_PRO_WEAPON_LEVEL], c.weapon);
        EXPECT_EQ(game->shieldHits, c.shieldHits);
        EXPECT_TRUE(std::filesystem::exists(Recorder::savePath()));
        // Applied once: a second start in the same frame adds nothing.
        tapBlock(UI_FORM_HANGAR, GameSelPlane::BLOCK_START);
        EXPECT_EQ(craft()->m_pro[HERO_PRO_HP], c.hp);
        EXPECT_EQ(pending(), GST_RUN);
    }
}

TEST_F(GameSelPlaneTest, ArmourBoughtAtFullHealthIsCappedAtTheNewMaximum)
{
    craft()->m_pro[HERO_PRO_HP] = 120;
    craft()->m_pro[HERO_PRO_HP_MAX] = 120;
    game->armourUpgradeLevel = 1;
    open(GST_RUN);
    game->coins = 30000;
    buy(GameSelPlane::TRACK_ARMOUR);
    // Called directly, the purchase is applied without a tap on Start. The maximum grows by 400,
    // the level 2 value, from 120 to 520, while health grows by 200 to 320.
    up()->upgradePlaneData();
    EXPECT_EQ(craft()->m_pro[HERO_PRO_HP_MAX], 520);
    EXPECT_EQ(craft()->m_pro[HERO_PRO_HP], 320);
}

TEST_F(GameSelPlaneTest, NoCraftNoCrash)
{
    open(GST_RUN);
    // The craft goes after the screen has opened, so both the purchase and Start have to cope with
    // a null hero. The level is still kept and the battle is still requested.
    game->objMgr->releaseHero();
    game->coins = 10000;
    buy(GameSelPlane::TRACK_ARMOUR);
    tapBlock(UI_FORM_HANGAR, GameSelPlane::BLOCK_START);
    EXPECT_EQ(pending(), GST_RUN);
    EXPECT_EQ(game->armourUpgradeLevel, 1);
}

// Start leads to the level selection, or in an endless run straight to loading with level 36. Back
// returns to the state the screen was opened from. Both write the save.
TEST_F(GameSelPlaneTest, WhereStartAndBackGo)
{
    struct Case {
        const char* name;
        GST_FLAG from;
        bool endless;
        int start, back;
    } cases[] = {
        {"from the pause", GST_PAUSE, false, GST_SEL_LEVEL, GST_PAUSE},
        {"endless run", GST_MAIN_MENU, true, GST_LOAD, GST_MAIN_MENU},
        {"from the level selection", GST_SEL_LEVEL, false, GST_SEL_LEVEL, GST_SEL_LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->foreverMode = c.endless;
        game->setCurLevelId(0);
        open(c.from);
        // Removing the file first proves that the next tap is the one that writes it.
        std::filesystem::remove(Recorder::savePath());
        tapBlock(UI_FORM_HANGAR, GameSelPlane::BLOCK_START);
        EXPECT_EQ(pending(), c.start);
        EXPECT_EQ(game->getCurLevelId(), c.endless ? 36 : 0);
        EXPECT_TRUE(std::filesystem::exists(Recorder::savePath()));
        // Speeds stay held on the way forward, outside the battle.
        EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);

        // Start left the speed at zero, so without this line the reopened screen would have
        // nothing but zero to restore.
        cam->setSpeedX(3);
        open(c.from);
        std::filesystem::remove(Recorder::savePath());
        tapBlock(UI_FORM_HANGAR, GameSelPlane::BLOCK_BACK);
        EXPECT_EQ(pending(), c.back);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), 3);
        EXPECT_TRUE(std::filesystem::exists(Recorder::savePath()));
    }
}

TEST_F(GameSelPlaneTest, BackEndsTheReleaseEvenOnATrackButton)
{
    // Release on the back button: nothing else of that release runs.
    game->coins = 10000;
    tapBlock(UI_FORM_HANGAR, GameSelPlane::BLOCK_BACK);
    // The coins would pay for a first upgrade, so an unchanged amount shows that no track was
    // bought.
    EXPECT_EQ(game->coins, 10000);
    EXPECT_EQ(pending(), GST_PAUSE);
}

TEST_F(GameSelPlaneTest, TheSaveHoldsWhatWasBoughtAfterTheBackKey)
{
    struct Case {
        const char* name;
        GST_FLAG from;
        // Back also applies purchases to the craft, but only when the screen was opened from the
        // battle: 100 + 200 = 300 there, against an unchanged 100 from the pause.
        int hp;
    } cases[] = {{"from the pause", GST_PAUSE, 100}, {"from the battle", GST_RUN, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->weaponUpgradeLevel = game->shieldUpgradeLevel = game->wingUpgradeLevel = game->armourUpgradeLevel = 0;
        craft()->m_pro[HERO_PRO_HP] = 100;
        craft()->m_pro[HERO_PRO_HP_MAX] = 120;
        cam->setSpeedX(3);
        open(c.from);
        std::filesystem::remove(Recorder::savePath());
        // Two first upgrades cost 20000 together, which leaves the 32345 looked for in the save.
        game->coins = 52345;
        buy(GameSelPlane::TRACK_ARMOUR);
        buy(GameSelPlane::TRACK_WEAPON);
        m_screen->backKeyPressed();
        EXPECT_EQ(pending(), c.from);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), 3);
        EXPECT_EQ(craft()->m_pro[HERO_PRO_HP], c.hp);
        const std::vector<uint8_t> bytes = savedBytes();
        // The size is asserted first because the reads below go to fixed offsets, where the
        // numbers are stored high byte first.
        ASSERT_EQ(bytes.size(), 425u);
        EXPECT_EQ(testsupport::be32(bytes, 36), 1);      // armour
        EXPECT_EQ(testsupport::be32(bytes, 40), 0);      // wing
        EXPECT_EQ(testsupport::be32(bytes, 44), 0);      // shield
        EXPECT_EQ(testsupport::be32(bytes, 48), 32345);  // coins
        EXPECT_EQ(testsupport::be32(bytes, 68), 1);      // weapon
    }
}
