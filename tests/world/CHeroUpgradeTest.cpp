/*
 * Checks what the hero gains from each kind of goods, by calling DoUpgradeLogic directly instead
 * of letting goods fall and be collected. One table covers the change to the record for each kind,
 * and the later tests follow effects that depend on time or on earlier pick-ups. Rush and shield
 * both wait for an animation that may still be playing, so tests that load the hero's art first
 * step it to its end. Sounds are read from the shared audio engine, and the last test covers
 * values that end the program.
 */
#include <cmath>
#include <functional>
#include <string>

#include "HeroFixture.h"
#include "SoundPlayer.h"
#include "engine/Audio.h"

using namespace TARN;

class CHeroUpgradeTest : public HeroWorldTest {};

// Each row prepares the world in before and reads it in check; a row without preparation has an
// empty function there. DoUpgradeLogic returns true for every row, including the kinds without an
// effect.
TEST_F(CHeroUpgradeTest, EveryGoodsKindTakesItsEffect)
{
    struct Case {
        const char* what;
        LevUpType kind;
        int value;
        std::function<void(CHero*)> before;
        std::function<void(CHero*)> check;
    };
    const Case cases[] = {
        {"weapon up to 3 shows the banner", LEVUP_WEAPON, 0, [](CHero* h) { h->m_pro[HERO_PRO_WEAPON_LEVEL] = 2; },
         [this](CHero* h) {
             EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 3);
             EXPECT_TRUE(h->m_bUpgradeBanner);
             // Level 3 is the highest gun row of a craft. Reaching it shows the upgrade banner but
             // does not start a rush.
             EXPECT_EQ(CTransmitter::getInstance()->m_emitRow, 3);
             EXPECT_EQ(g->rushFrames, 0);
         }},
        {"weapon beyond 3 rushes", LEVUP_WEAPON, 0, [](CHero* h) { h->m_pro[HERO_PRO_WEAPON_LEVEL] = 3; },
         [this](CHero* h) {
             EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 4);
             EXPECT_FALSE(h->m_bUpgradeBanner);
             EXPECT_TRUE(h->m_bRushBanner);
             // A rush keeps the camera's speed in the record and stops the camera. It starts at
             // once here, as this test does not call loadHeroArt; with art loaded, wings that are
             // still playing hold it back.
             EXPECT_EQ(g->rushFrames, 800);
             EXPECT_EQ(g->savedCameraSpeedX, 2);
             EXPECT_EQ(cam->getSpeedX(), 0);
         }},
        {"rush", LEVUP_RUSH, 0, [this](CHero*) { g->wingUpgradeLevel = 2; },
         [this](CHero* h) {
             EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 4);
             EXPECT_EQ(CTransmitter::getInstance()->m_emitRow, 3);
             // A rush lasts 800 frames plus 80 for each wing upgrade: 800 + 2 * 80 = 960. The
             // weapon level goes straight to 4, while the gun stays at its top row 3.
             EXPECT_EQ(g->rushFrames, 960);
         }},
        {"item bonus", LEVUP_ITEM_BONUS, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->itemStockBonus[0], 1); }},
        {"shield", LEVUP_SHIELD, 0, [this](CHero*) { g->shieldUpgradeLevel = 2; },
         [this](CHero* h) {
             EXPECT_EQ(g->shieldPickups, 1);
             EXPECT_EQ(g->shieldHits, 8);
             EXPECT_TRUE(h->m_bShieldUpPending);
         }},
        {"life only below 0", LEVUP_LIFE, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->lifeCount, 0); }},
        {"life from -1", LEVUP_LIFE, 0, [this](CHero*) { g->lifeCount = -1; },
         [this](CHero*) { EXPECT_EQ(g->lifeCount, 0); }},
        {"energy", LEVUP_ENERGY, 0, [this](CHero*) { g->energy = 10; },
         [this](CHero*) {
             EXPECT_EQ(g->energy, 11);
             EXPECT_EQ(g->rushCount, 0);
             EXPECT_EQ(g->rushFrames, 0);
         }},
        {"energy full rushes", LEVUP_ENERGY, 0, [this](CHero*) { g->energy = 80; },
         [this](CHero*) {
             // The record's limit is 81, so the step from 80 fills it and starts a rush. The
             // amount stays at 81 and is not emptied by the pick-up.
             EXPECT_EQ(g->energy, 81);
             EXPECT_EQ(g->rushCount, 1);
             EXPECT_EQ(g->rushFrames, 800);
         }},
        {"coin 2", LEVUP_COIN_2, 0, nullptr,
         [this](CHero*) {
             EXPECT_EQ(g->coins, 2);
             EXPECT_EQ(g->levelCoins, 2);
         }},
        {"coin 5", LEVUP_COIN_5, 0, nullptr,
         [this](CHero*) {
             EXPECT_EQ(g->coins, 5);
             EXPECT_EQ(g->levelCoins, 5);
         }},
        {"crystal", LEVUP_COIN_1, 0, nullptr,
         [this](CHero*) {
             EXPECT_EQ(g->coins, 1);
             EXPECT_EQ(g->levelCoins, 1);
         }},
        {"coin shower", LEVUP_COIN_SHOWER, 0, nullptr,
         [](CHero*) { EXPECT_EQ(Singleton<CDropList>::getInstance()->getCount(), 8); }},
        {"item 0", LEVUP_ITEM_0, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->itemStock[0], 1); }},
        {"item 1", LEVUP_ITEM_1, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->itemStock[1], 1); }},
        {"item 2", LEVUP_ITEM_2, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->itemStock[2], 1); }},
        {"item 3", LEVUP_ITEM_3, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->itemStock[3], 1); }},
        {"lottery after the tutorial", LEVUP_LOTTERY, 0, [this](CHero*) { g->teachingStep = 26; },
         [this](CHero*) {
             EXPECT_EQ(g->lotteryOpens, 1);
             EXPECT_TRUE(Popup_Lottery::getShared()->isPopup());
             EXPECT_TRUE(Popup_Lottery::getShared()->countReelTurning());
         }},
        {"lottery during the tutorial", LEVUP_LOTTERY, 0, [this](CHero*) { g->teachingStep = 25; },
         [this](CHero*) {
             // Step 26 is the first at which the lottery may open; at 25 the goods are taken
             // without being counted as an opening.
             EXPECT_EQ(g->lotteryOpens, 0);
             EXPECT_FALSE(Popup_Lottery::getShared()->isPopup());
         }},
        {"ticket", LEVUP_TICKET, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->lotteryTickets, 1); }},
        {"gate points 5", LEVUP_GATE_POINTS, 5, [this](CHero*) { g->anim44Gate = 30; },
         [this](CHero*) { EXPECT_EQ(g->anim44Gate, 40); }},
        {"gate points 0", LEVUP_GATE_POINTS, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->anim44Gate, 1); }},
        {"gate points 3", LEVUP_GATE_POINTS, 3, nullptr, [this](CHero*) { EXPECT_EQ(g->anim44Gate, 7); }},
        {"gate points out of range", LEVUP_GATE_POINTS, 9, nullptr, [this](CHero*) { EXPECT_EQ(g->anim44Gate, 10); }},
        {"unused 17", LEVUP_UNUSED_17, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->coins, 0); }},
        {"unused 18", LEVUP_UNUSED_18, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->coins, 0); }},
        {"sound", LEVUP_SOUND, 0, nullptr, [this](CHero*) { EXPECT_EQ(g->coins, 0); }},
        {"wingman switched on", LEVUP_WINGMAN, 0, nullptr,
         [this](CHero* h) {
             // The first wingman goods only switch the wingman on at level 0. Those taken while it
             // is on raise the level, and the level of the buff follows.
             EXPECT_TRUE(g->wingmanOn);
             EXPECT_EQ(Wingman::getInstance()->m_wingLevel, 0);
             EXPECT_EQ(h->m_buff[1].kind, LEVUP_WINGMAN);
             EXPECT_EQ(h->m_buff[1].level, 0);
         }},
        {"wingman levels up", LEVUP_WINGMAN, 0, [this](CHero*) { g->wingmanOn = true; },
         [](CHero* h) {
             EXPECT_EQ(Wingman::getInstance()->m_wingLevel, 1);
             EXPECT_EQ(h->m_buff[1].level, 1);
         }},
        {"missile", LEVUP_MISSILE, 0, nullptr,
         [this](CHero* h) {
             EXPECT_TRUE(g->heroFireReady);
             EXPECT_EQ(h->m_pro[HERO_PRO_MISSILE_LEVEL], 1);
             EXPECT_EQ(h->m_buff[1].kind, LEVUP_MISSILE);
             EXPECT_EQ(h->m_buff[1].level, 1);
         }},
        {"missile again", LEVUP_MISSILE, 0, [](CHero* h) { h->m_pro[HERO_PRO_MISSILE_LEVEL] = 1; },
         [this](CHero* h) {
             EXPECT_EQ(h->m_pro[HERO_PRO_MISSILE_LEVEL], 1);
             EXPECT_EQ(g->heroScore, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is reset before the hero is made, since the hero's set-up reads it. Drop list
        // and popup are shared objects and would otherwise carry goods or an open lottery into the
        // next row.
        resetRecord();
        Singleton<CDropList>::getInstance()->clearAll();
        Popup_Lottery::getShared()->setPopup(false);
        cam->setSpeedX(2);
        CHero* h = flyingHero();
        Wingman::getInstance()->Wingman_Creat_Single(h);
        // Runs after the hero exists, so a row can change the hero as well as the record.
        if (c.before) c.before(h);
        EXPECT_TRUE(h->DoUpgradeLogic(c.kind, c.value));
        c.check(h);
    }
}

// Goes through all kinds from weapon to missile, so a kind that should be silent is checked too.
// The engine's counter runs on, which is why differences are compared and not totals.
TEST_F(CHeroUpgradeTest, PickUpSoundsByKind)
{
    g->effectsOn = true;
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    for (int kind = LEVUP_WEAPON; kind <= LEVUP_MISSILE; ++kind) {
        SCOPED_TRACE(kind);
        int sound = 0;
        switch (kind) {
            case LEVUP_WEAPON:
            case LEVUP_ITEM_BONUS:
            case LEVUP_SHIELD:
            case LEVUP_SOUND:
            case LEVUP_WINGMAN:
            case LEVUP_MISSILE:
                sound = SND_ITEM;
                break;
            case LEVUP_ENERGY:
            case LEVUP_COIN_2:
            case LEVUP_COIN_5:
            case LEVUP_COIN_1:
                sound = SND_CRYSTAL_1;
                break;
            default:
                break;
        }
        CHero* h = flyingHero();
        int played = audio.effectsPlayed();
        h->DoUpgradeLogic(LevUpType(kind), 0);
        EXPECT_EQ(audio.effectsPlayed() - played, sound ? 1 : 0);
        if (sound) {
            EXPECT_EQ(audio.lastEffect(), std::string("music/") + SoundPlayer::getInstance()->getSoundNameByID(sound));
        }
    }
    g->effectsOn = false;
    int played = audio.effectsPlayed();
    flyingHero()->DoUpgradeLogic(LEVUP_COIN_1, 0);
    EXPECT_EQ(audio.effectsPlayed(), played);
}

// With art loaded, a new craft has its wings playing from the start. A rush taken during that time
// shows its banner but starts neither the frame count nor the camera stop, and it is not made up
// for later: it takes a second pick-up.
TEST_F(CHeroUpgradeTest, ANewCraftsWingsPlayOutBeforeItsFirstRush)
{
    loadHeroArt();
    cam->setSpeedX(2);
    CHero* h = flyingHero();
    ASSERT_NE(h->m_wingPlayer, nullptr);
    ASSERT_FALSE(h->m_wingPlayer->isActionOver());
    h->DoUpgradeLogic(LEVUP_RUSH, 0);
    EXPECT_TRUE(h->m_bRushBanner);
    EXPECT_EQ(g->rushFrames, 0);  // the wings of the craft's first paint still play
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 2);
    // The limit of 200 ends the loop if the animation does not finish; the rush below then fails
    // to start and the test reports it.
    for (int i = 0; i < 200 && !h->m_wingPlayer->isActionOver(); ++i) h->upgradeWing();
    h->DoUpgradeLogic(LEVUP_RUSH, 0);
    EXPECT_EQ(g->rushFrames, 800);
    EXPECT_EQ(g->savedCameraSpeedX, 2);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
}

TEST_F(CHeroUpgradeTest, CoinShowerLaunchesEightCrystalsUpward)
{
    CHero* h = flyingHero(400, 300);
    h->DoUpgradeLogic(LEVUP_COIN_SHOWER, 0);
    CDropList* drops = Singleton<CDropList>::getInstance();
    ASSERT_EQ(drops->getCount(), 8);
    // The fan is even on both sides and leaves out 90, straight up. The list keeps the order of
    // creation, so the index i matches angle and crystal.
    const float angles[] = {30, 45, 60, 75, 105, 120, 135, 150};
    int i = 0;
    for (CDropGoods* d : drops->m_dropList) {
        SCOPED_TRACE(angles[i]);
        EXPECT_EQ(d->m_goodsID, LEVUP_COIN_1);
        EXPECT_EQ(d->m_dropType, DROP_TYPE_BOX);
        EXPECT_FLOAT_EQ(d->m_x, 400);
        EXPECT_FLOAT_EQ(d->m_y, 300);
        // An angle of 30 is stored as 330, which gives a speed of 14 * cos 330 = 12.1 to the right
        // and 14 * sin 330 = -7, that is upward.
        EXPECT_FLOAT_EQ(d->m_angle, 360 - angles[i]);
        double rad = double(360 - angles[i]) * 3.14159265358979323846 / 180;
        EXPECT_FLOAT_EQ(d->m_launchVx, float(14 * std::cos(rad)));
        EXPECT_FLOAT_EQ(d->m_launchVy, float(14 * std::sin(rad)));
        EXPECT_LT(d->m_launchVy, 0);  // y grows downward: every crystal leaves upward
        EXPECT_FLOAT_EQ(d->m_launchAy, 2);
        EXPECT_EQ(d->m_target, DROP_TARGET_TOP_CENTRE);
        ++i;
    }
}

// The first shower opens the lottery instead of dropping crystals and blocks it at the same time.
// Blocked showers drop their crystals as usual, and the third one lifts the block without opening
// the lottery itself.
TEST_F(CHeroUpgradeTest, CoinShowerTurnsIntoTheLotteryWhileSwitchThreeIsOn)
{
    g->sdkSwitches[3] = 1;
    g->teachingStep = 28;
    CHero* h = flyingHero();
    CDropList* drops = Singleton<CDropList>::getInstance();
    h->DoUpgradeLogic(LEVUP_COIN_SHOWER, 0);
    EXPECT_TRUE(Popup_Lottery::getShared()->isPopup());
    EXPECT_TRUE(g->lotteryBlocked);
    EXPECT_EQ(g->lotteryOpens, 1);
    EXPECT_EQ(drops->getCount(), 0);
    // While blocked the showers count; the third one unblocks the lottery.
    for (int i = 1; i <= 3; ++i) {
        h->DoUpgradeLogic(LEVUP_COIN_SHOWER, 0);
        EXPECT_EQ(g->lotteryPickups, i);
        // Nothing steps the drop list here, so earlier crystals remain and the count grows by 8
        // for each shower.
        EXPECT_EQ(drops->getCount(), 8 * i);
    }
    EXPECT_FALSE(g->lotteryBlocked);
    EXPECT_EQ(g->lotteryOpens, 1);
}

TEST_F(CHeroUpgradeTest, ARushWaitsForTheWingsOfTheLastOne)
{
    loadHeroArt();
    cam->setSpeedX(2);
    CHero* h = flyingHero();
    ASSERT_NE(h->m_wingPlayer, nullptr);
    // A new craft's wings play once from its first paint: let them end.
    for (int i = 0; i < 200 && !h->m_wingPlayer->isActionOver(); ++i) h->upgradeWing();
    h->m_pro[HERO_PRO_WEAPON_LEVEL] = 2;
    h->DoUpgradeLogic(LEVUP_WEAPON, 0);
    EXPECT_EQ(g->rushFrames, 0);
    EXPECT_TRUE(h->m_bUpgradeBanner);
    h->DoUpgradeLogic(LEVUP_WEAPON, 0);
    EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 4);
    EXPECT_EQ(g->rushFrames, 800);
    // A value other than 800 shows whether the next pick-up starts the rush anew; the banner is
    // cleared for the same reason.
    g->rushFrames = 500;
    h->m_bRushBanner = false;
    h->DoUpgradeLogic(LEVUP_WEAPON, 0);  // the wings still play: only the banner again
    EXPECT_EQ(h->m_pro[HERO_PRO_WEAPON_LEVEL], 4);
    EXPECT_TRUE(h->m_bRushBanner);
    EXPECT_EQ(g->rushFrames, 500);
}

TEST_F(CHeroUpgradeTest, ASecondShieldWhileTheRaisePlaysOnlyCounts)
{
    loadHeroArt();
    CHero* h = flyingHero();
    ASSERT_NE(h->m_shieldUpPlayer, nullptr);
    // A new craft also has its shield raise playing. It is played out, and its marks are cleared
    // below, so that what follows comes from the pick-ups alone.
    for (int i = 0; i < 200 && !h->m_shieldUpPlayer->isActionOver(); ++i) h->upgradeShield();
    h->m_bShieldUpPending = false;
    h->m_shieldTime = 0;
    h->DoUpgradeLogic(LEVUP_SHIELD, 0);
    EXPECT_EQ(g->shieldHits, 5);
    // Lowered from 5 so that a refill by the second shield would show. That shield counts as a
    // pick-up but adds no hits while the raise is playing.
    g->shieldHits = 1;
    h->DoUpgradeLogic(LEVUP_SHIELD, 0);
    EXPECT_EQ(g->shieldPickups, 2);
    EXPECT_EQ(g->shieldHits, 1);
    // The ring opens when the raise has played out.
    for (int i = 0; i < 200 && h->m_bShieldUpPending; ++i) h->upgradeShield();
    EXPECT_EQ(h->m_shieldTime, 300);
}

// The deadly calls happen in child processes, so the hero and the score here stay untouched by
// them. The argument of addScore picks an amount and is not added itself: 3 and 9 together give
// 100.
TEST_F(CHeroUpgradeTest, UnknownKindsAndScoresEndTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CHero* h = flyingHero();
    EXPECT_DEATH(h->DoUpgradeLogic(LevUpType(22), 0),
                 "Hero:1809: bool TARN::CHero::DoUpgradeLogic\\(LevUpType, int\\): Assertion `false' failed");
    EXPECT_DEATH(h->addScore(6), "Hero:1840: void TARN::CHero::addScore\\(int\\): Assertion `false' failed");
    h->addScore(3);
    h->addScore(9);
    EXPECT_EQ(g->heroScore, 100);
}
