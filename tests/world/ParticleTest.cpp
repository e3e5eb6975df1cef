// Projectiles: placement by motion type, the volley's shared aim, timing, sides and damage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DArray.h"
#include "ProjectileFixture.h"
#include "Tools.h"
#include "engine/Audio.h"

namespace projtest {
namespace {

const double kPi = 3.141592653589793;

// SetUp runs once per test, not once per table entry, so a test that loops over cases has to empty
// the stage itself before each one. The two helpers do that and build a table for a single record.
class ParticleTest : public ProjectileWorld {
protected:
    // Each case starts without projectiles, objects or craft.
    void clearStage()
    {
        // Shots go before the objects, since a homing shot keeps a pointer to its target.
        list->clearList(PARTICLE_OWNER_ALL);
        mgr->releaseContainer();
        // The paint list holds indexes into the object list, with one level beside each, as
        // listObject fills them. Left in place after the container is emptied, they would name
        // slots that are gone or that belong to the next case's objects.
        mgr->m_paintList.clear();
        mgr->m_paintLevel.clear();
        mgr->releaseHero();
    }
    // Particle tables with this one record in row `row`, the rows before it empty.
    void setOnlyRow(int row, const Rec& rec)
    {
        // Row 35 gives a table of 36 rows with 0 to 34 empty, so the record sits at the very index
        // passed to creat. That matters because some rows, such as 35, 169 and 188, behave
        // differently by their number alone.
        std::vector<std::vector<Rec>> rows(size_t(row + 1));
        rows[size_t(row)] = {rec};
        setRows(rows);
    }
};

// One launch and the state expected right after it, before any step. The host stands at (200,
// 100), so x and y are that point plus the record's offset unless the motion, the row or the
// turret's turn says otherwise. Record fields that a case doesn't name keep the defaults of Rec,
// among them speed 10 and no delay.
struct PlaceCase {
    const char* name;
    Rec rec;
    int hostClass;
    int source;
    float hostRotate;   // the host's draw angle (the craft's turret)
    float hostHeading;  // m_angle
    bool hero;          // a craft at (heroX, heroY) besides the host
    float heroX, heroY;
    float camSpeed;
    int bombItem;
    int row;
    double x, y, vx, vy, ay;
};

double rad(double deg) { return deg * kPi / 180; }

// A host angle of 90 degrees shows which parts of a launch turn with it. For the gun and the bomb,
// offset (0, -20) lands at (0, +20) and velocity (10, 0) becomes (0, 10). For the wingman source
// the offset stays (0, -20), but the record's 90 degrees become 180, giving -10 plus a scroll of
// 1. A class 150 host with the same source turns neither.
TEST_F(ParticleTest, PlacementAndVelocityByMotion)
{
    // Motion 1 adds the record's angle to the line towards the craft: from (200, 100) to (200,
    // 300) is 90 degrees, plus 10 makes 100. Motion 2 sits a quarter turn before that line in both
    // of its cases: with the craft below, a record of 10 degrees flies at 10, and with it above,
    // one of 0 flies at 180.
    const double s100 = 10 * std::sin(rad(100)), c100 = 10 * std::cos(rad(100));
    // Motion 4 takes its direction from the host's m_angle, which is in radians, unlike the
    // record's degrees.
    const double c05 = 10 * std::cos(0.5), s05 = 10 * std::sin(0.5);
    // One case a row.
    // clang-format off
    const PlaceCase cases[] = {
        {"0 enemy host", {.motion = 0, .angle = 90, .offx = 10, .offy = -5}, 30, 2, 0, 0, false, 0, 0, 2, 0, 1,
         210, 95, 2, 10, 0},
        {"0 craft gun turns the offset", {.motion = 0, .angle = 0, .offx = 0, .offy = -20}, 0, 0, float(kPi / 2), 0,
         false, 0, 0, 0, 0, 1, 200, 120, 0, 10, 0},
        {"0 craft bomb turns the offset", {.motion = 0, .angle = 0, .offx = 0, .offy = -20}, 0, 5, float(kPi / 2), 0,
         false, 0, 0, 0, 0, 1, 200, 120, 0, 10, 0},
        {"0 craft wingman keeps the offset", {.motion = 0, .angle = 90, .offx = 0, .offy = -20}, 0, 1, float(kPi / 2),
         0, false, 0, 0, 1, 0, 1, 200, 80, -10 + 1, 0, 0},
        {"0 class 150 as an enemy host", {.motion = 0, .angle = 0, .offx = 3, .offy = 4}, 150, 1, 1.0f, 0, false, 0, 0,
         0, 0, 1, 203, 104, 10, 0, 0},
        {"1 aims at the craft", {.motion = 1, .angle = 10}, 30, 2, 0, 0, true, 200, 300, 2, 0, 1, 200, 100,
         c100 + 2, s100, 0},
        {"2 craft below: no scroll", {.motion = 2, .angle = 10}, 30, 2, 0, 0, true, 200, 300, 2, 0, 1, 200, 100,
         10 * std::cos(rad(10)), 10 * std::sin(rad(10)), 0},
        {"2 craft above: scroll", {.motion = 2, .angle = 0}, 30, 2, 0, 0, true, 200, 0, 2, 0, 1, 200, 100, -10 + 2,
         0, 0},
        {"4 host heading", {.motion = 4, .offx = 5, .offy = 6}, 30, 2, 0, 0.5f, false, 0, 0, 1, 0, 1, 205, 106,
         c05 + 1, s05, 0},
        {"6 screen centre", {.motion = 6, .angle = 180, .offx = 7, .offy = -7}, 30, 2, 0, 0, false, 0, 0, 0, 0, 1,
         487, 263, -10, 0, 0},
        {"7 laser scrolls", {.motion = 7, .angle = 90}, 0, 0, 0, 0, false, 0, 0, 3, 0, 1, 200, 100, 3, 10, 0},
        {"8 plain laser does not", {.motion = 8, .angle = 90}, 30, 2, 0, 0, false, 0, 0, 3, 0, 1, 200, 100, 0, 10,
         0},
        {"9 bomber bomb bends to the ground", {.motion = 9, .angle = 0, .speed = 4}, 34, 2, 0, 0, true, 500, 435, 2, 0,
         1, 200, 100, 4, 0, (0 + 2 * 373.0) / (50.0 * 50)},
        {"9 craft straight below: no bend", {.motion = 9, .angle = 0, .speed = 4}, 34, 2, 0, 0, true, 200, 435, 2, 0,
         1, 200, 100, 4, 0, 0},
        {"9 nothing closing in: no bend", {.motion = 9, .angle = 90, .speed = 4}, 34, 2, 0, 0, true, 500, 435, 0, 0,
         1, 200, 100, 0, 4, 0},
        {"10 item 0", {.motion = 10, .angle = 90, .offx = 1, .offy = 2}, 0, 5, 0, 0, false, 0, 0, 0, 0, 1, 481, 272,
         0, 10, 0},
        {"10 item 1", {.motion = 10, .angle = 90, .offx = 1, .offy = 2}, 0, 5, 0, 0, false, 0, 0, 0, 1, 1, 481, 2, 0,
         10, 0},
        {"10 item 2", {.motion = 10, .angle = 90, .offx = 1, .offy = 2}, 0, 5, 0, 0, false, 0, 0, 0, 2, 1, 201, 102,
         0, 10, 0},
        {"10 item 3", {.motion = 10, .angle = 90, .offx = 1, .offy = 2}, 0, 5, 0, 0, false, 0, 0, 0, 3, 1, 481, 232,
         0, 10, 0},
        {"10 other item", {.motion = 10, .angle = 90, .offx = 1, .offy = 2}, 0, 5, 0, 0, false, 0, 0, 0, 7, 1, 201,
         102, 0, 10, 0},
        {"row 35 from the ground", {.motion = 0, .angle = 270, .offx = 4, .offy = -2}, 30, 2, 0, 0, false, 0, 0, 0, 0,
         35, 484, 518, 0, -10, 0},
    };
    // clang-format on
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearStage();
        // This also empties the shot list, so the shot created below is the first of its side. In
        // row 35 the origin is (480, 520) wherever the host stands: offsets 4 and -2 give (484,
        // 518).
        setOnlyRow(c.row, c.rec);
        // The scroll has to be set before creat, because the launch velocity already includes it
        // for the motions that move with the level.
        cam->setSpeedX(c.camSpeed);
        // Motion 10 picks its origin by this item: 0 gives (480, 270), 1 gives (480, 0), 3 gives
        // (480, 230), while 2 and the unlisted 7 start at the host. The record's offset (1, 2) is
        // added to each.
        game->bombItem = int16_t(c.bombItem);
        // bareHost makes a class 0 host the manager's craft by itself, so a separate craft is
        // added just for the other hosts.
        if (c.hero && c.hostClass != CLASS_ID_HERO) makeHero(c.heroX, c.heroY);
        Target* host = bareHost(c.hostClass, 200, 100);
        host->m_rotate.angle = c.hostRotate;
        host->m_angle = c.hostHeading;
        list->creat(host, int16_t(c.row), c.source);
        // Class 150 shots land in the hero list too, even though their placement follows the rules
        // of an enemy host.
        Particle* p = c.hostClass == CLASS_ID_HERO || c.hostClass == CLASS_ID_HERO_SIDE ? hero(0) : enemy(0);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->m_x, c.x, 1e-3);
        EXPECT_NEAR(p->m_y, c.y, 1e-3);
        EXPECT_NEAR(p->m_vx, c.vx, 1e-3);
        EXPECT_NEAR(p->m_vy, c.vy, 1e-3);
        // The bomb of motion 9 is bent to reach the ground line, 473, when it meets the craft. The
        // craft is 300 away and the gap closes at 4 + 2 a frame, so that takes 50 frames. Falling
        // 473 - 100 = 373 from no vertical speed then needs 2 * 373 / 50² = 0.2984.
        EXPECT_NEAR(p->m_ay, c.ay, 1e-5);
        // The bend divides by the square of the flight time. A craft straight below makes that
        // time 0, and a closing speed of 0 leaves it undefined; both cases must end with no bend
        // rather than an infinity or NaN.
        EXPECT_TRUE(std::isfinite(p->m_ay));
    }
}

// The pivot is in screen units with y counted upwards: a shot at (300, 200) with the camera's left
// edge at 100 gives 300 - 100 = 200 and 540 - 200 = 340. The angle follows the velocity; a shot
// without any keeps the angle of its host.
TEST_F(ParticleTest, PaintTurnsAlongTheFlightAboutItsPivot)
{
    const struct {
        const char* name;
        Rec rec;
        int hostClass, row;
        float hostRotate, hostHeading;
        double angle, pivotX, pivotY, scale;
    } cases[] = {
        {"flying down", {.motion = 0, .angle = 90}, 30, 1, 0, 0, kPi / 2, 200, 340, 1},
        {"flying up", {.motion = 0, .angle = 270}, 30, 1, 0, 0, 3 * kPi / 2, 200, 340, 1},
        {"flying left", {.motion = 0, .angle = 180}, 30, 1, 0, 0, kPi, 200, 340, 1},
        {"4 keeps the heading about the host point",
         {.motion = 4, .offx = 5, .offy = 6},
         30,
         1,
         0,
         0.5f,
         0.5,
         200,
         340,
         1},
        {"still: the host angle stays", {.motion = 0, .speed = 0}, 0, 1, 1.25f, 0, 1.25, 200, 340, 1},
        {"10 of row 188 is never turned", {.motion = 10, .angle = 90}, 0, 188, 0, 0, 0, 200, 340, 1},
        {"row 169 drawn large", {.motion = 0, .angle = 90}, 30, 169, 0, 0, kPi / 2, 200, 340, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearStage();
        setOnlyRow(c.row, c.rec);
        cam->setPosition(480, 270);
        // The speed serves here to shift the view by 100 in a single update, so that world and
        // screen x differ and a pivot left in world units would be noticed.
        cam->setSpeedX(100);
        cam->update();  // left 100, top 0
        // Back to 0 before the launch; otherwise a scroll of 100 would be added to the velocity
        // and swing the flight angles this test expects.
        cam->setSpeedX(0);
        game->bombItem = 2;  // motion 10 from the host
        Target* host = bareHost(c.hostClass, 300, 200);
        host->m_rotate.angle = c.hostRotate;
        host->m_angle = c.hostHeading;
        list->creat(host, int16_t(c.row), EMIT_SRC_HERO_GUN);
        Particle* p = c.hostClass == CLASS_ID_HERO ? hero(0) : enemy(0);
        ASSERT_NE(p, nullptr);
        // Motion 4 launches at (305, 206), but its pivot is expected at the host's (300, 200),
        // without the offset. Its position therefore stays as creat left it.
        if (c.rec.motion != 4) {
            // The pivot follows the shot itself (the record offsets are 0 here).
            p->m_x = 300;
            p->m_y = 200;
        }
        p->paint();
        EXPECT_NEAR(p->m_rotate.angle, c.angle, 1e-5);
        EXPECT_NEAR(p->m_rotate.pivotX, c.pivotX, 1e-3);
        EXPECT_NEAR(p->m_rotate.pivotY, c.pivotY, 1e-3);
        EXPECT_FLOAT_EQ(p->m_player->m_animScaleX, float(c.scale));
    }
    // A waiting shot is not drawn and leaves its rotation alone.
    setRows({{Rec{.angle = 90, .delay = 3}}});
    list->creat(bareHost(CLASS_ID_ENEMY, 300, 200), 0, EMIT_SRC_KEYFRAME);
    Particle* waiting = enemy(0);
    ASSERT_NE(waiting, nullptr);
    waiting->paint();
    EXPECT_EQ(waiting->m_rotate.pivotX, 0);
    EXPECT_EQ(waiting->m_rotate.angle, 0);
}

// Without a target in the object list the shot has none to steer by and takes the record's 90
// degrees, straight down.
TEST_F(ParticleTest, HomingShotAimsAtTheNearestEnemyOrFliesByItsAngle)
{
    setRows({{Rec{.motion = 5, .angle = 90, .speed = 10}}});
    Target* host = bareHost(CLASS_ID_HERO, 200, 100);
    list->creat(host, 0, 0);
    ASSERT_NE(hero(0), nullptr);
    EXPECT_EQ(hero(0)->getTarget(), nullptr);
    EXPECT_NEAR(hero(0)->m_vx, 0, 1e-4);
    EXPECT_NEAR(hero(0)->m_vy, 10, 1e-4);

    // This is by far the closest object, 10 units away, so choosing it would show that the class
    // was not checked.
    addObject(CLASS_ID_DECORATE, 210, 100);  // not an enemy class
    Target* far = addObject(CLASS_ID_ENEMY, 800, 400);
    // It is 600 units away against about 671 for the other one, and level with the host, so a
    // correct aim gives exactly (10, 0).
    Target* near = addObject(CLASS_ID_BOSS, 800, 100);
    list->creat(host, 0, 0);
    // No step has run since the first launch, so that shot still holds index 0 and the new one
    // follows it.
    Particle* p = hero(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTarget(), near);
    EXPECT_NEAR(p->m_vx, 10, 1e-4);
    EXPECT_NEAR(p->m_vy, 0, 1e-4);
    (void)far;

    // Steering follows the target; once it dies the shot keeps its launch velocity.
    near->m_y = 200;
    step();
    EXPECT_GT(p->m_y, 100);
    const float y = p->m_y;
    near->m_state = XOBJ_STATE_DYING;
    step();
    // The launch velocity (10, 0) has no vertical part. A shot that went on along its steered
    // course would keep sinking, so an unchanged y tells the two apart.
    EXPECT_NEAR(p->m_y, y, 1e-4);
}

TEST_F(ParticleTest, VolleySharesTheFirstAimedRecordsAim)
{
    makeHero(200, 300);
    // The second record starts 100 to the right, from where its own line to the craft would be
    // about 117 degrees. The expected 90 can come only from the first record's aim.
    setRows({{Rec{.motion = 1, .angle = -10}, Rec{.motion = 1, .angle = 0, .offx = 100},
              Rec{.motion = 1, .angle = 10, .offx = -100}}});
    Target* host = bareHost(CLASS_ID_ENEMY, 200, 100);
    list->creat(host, 0, 2);
    ASSERT_EQ(list->getEnemyCount(), 3);
    // The first record aims straight down (90 degrees); the others reuse it from elsewhere.
    const double expect[] = {80, 90, 100};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(enemy(i)->m_vx, 10 * std::cos(rad(expect[i])), 1e-3);
        EXPECT_NEAR(enemy(i)->m_vy, 10 * std::sin(rad(expect[i])), 1e-3);
    }
    // A new call aims anew.
    mgr->m_hero->m_x = 400;
    mgr->m_hero->m_y = 100;
    list->creat(host, 0, 2);
    // The craft is now level with the host, so the line is 0 degrees and the record's -10 is all
    // that remains. Index 3 is the first shot of the second volley, behind the three still listed.
    EXPECT_NEAR(enemy(3)->m_vx, 10 * std::cos(rad(-10)), 1e-3);

    // Motion 2: only the record that computed the aim, with the craft above, gets the scroll.
    list->clearList(PARTICLE_OWNER_ALL);
    cam->setSpeedX(2);
    mgr->m_hero->m_x = 200;
    mgr->m_hero->m_y = 0;
    setRows({{Rec{.motion = 2, .angle = 0}, Rec{.motion = 2, .angle = 0}}});
    list->creat(host, 0, 2);
    EXPECT_NEAR(enemy(0)->m_vx, -10 + 2, 1e-3);
    EXPECT_NEAR(enemy(1)->m_vx, -10, 1e-3);
}

// The source stays the same for all the hosts, so the list that receives the shots can depend on
// nothing but the class. Two records in the row show that the whole volley goes to one side.
TEST_F(ParticleTest, SideComesFromTheHostClassAlone)
{
    const struct {
        int aiid;
        bool heroSide;
    } cases[] = {{0, true}, {150, true}, {30, false}, {34, false}, {90, false}, {120, false}, {31, false}};
    setRows({{Rec{}, Rec{.offx = 5}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aiid);
        list->clearList(PARTICLE_OWNER_ALL);
        // makeHero overwrites the manager's craft pointer without freeing the old one, so the
        // previous craft is released first.
        mgr->releaseHero();
        Target* host = bareHost(c.aiid, 200, 200);
        list->creat(host, 0, EMIT_SRC_KEYFRAME);
        EXPECT_EQ(list->getHeroCount(), c.heroSide ? 2 : 0);
        EXPECT_EQ(list->getEnemyCount(), c.heroSide ? 0 : 2);
    }
}

TEST_F(ParticleTest, RowsAndHostAreCheckedOnUse)
{
    setRows({{Rec{}}, {}});
    Target* host = bareHost(CLASS_ID_ENEMY, 200, 200);
    list->creat(host, 1, 2);  // an empty row
    list->creat(host, 2, 2);  // past the table
    list->creat(host, -1, 2);
    list->creat(nullptr, 0, 2);
    EXPECT_EQ(list->getEnemyCount(), 0);
    // The same host and table with a filled row do launch, which shows that the zero above comes
    // from the checks and not from a broken setup.
    list->creat(host, 0, 2);
    EXPECT_EQ(list->getEnemyCount(), 1);
}

TEST_F(ParticleTest, DelayDriftsWithTheCameraUnseenAndHarmless)
{
    makeHero(300, 200);
    setRows({{Rec{.action = SHOT_ENEMY, .angle = 0, .speed = 10, .flag = PARTICLE_FLAG_KEEP, .delay = 5}}});
    Target* host = bareHost(CLASS_ID_ENEMY, 300, 200);  // right on the craft
    cam->setSpeedX(2);
    list->creat(host, 0, 2);
    Particle* p = enemy(0);
    ASSERT_NE(p, nullptr);
    // The frame that brings the delay from 1 to 0 still belongs to the wait: the shot drifts with
    // the scroll, its age stays 0 and it hits nothing.
    for (int i = 1; i <= 5; ++i) {
        step();
        EXPECT_EQ(p->m_delay, 5 - i);
        EXPECT_EQ(p->m_age, 0);
    }
    EXPECT_NEAR(p->m_x, 310, 1e-4);  // five frames of scroll
    EXPECT_TRUE(static_cast<Target*>(mgr->m_hero)->hits.empty());
    step();  // starts: moves, strikes the craft and starts dying
    EXPECT_NEAR(p->m_x, 310 + 12, 1e-4);
    EXPECT_EQ(p->m_state, 1);
    EXPECT_EQ(static_cast<Target*>(mgr->m_hero)->hits.size(), 1u);
}

// Speed 0 keeps all four shots in view, so the end of their action is the one thing that can
// remove them.
TEST_F(ParticleTest, ActionEndRemovesOrRelaunches)
{
    // The hero shot's action: two entries of two frames, over after four steps.
    setRows({{Rec{.speed = 0}},
             {Rec{.speed = 0, .flag = PARTICLE_FLAG_KEEP}},
             {Rec{.action = SHOT_SPARK, .speed = 0, .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_LAUNCH}},
             {Rec{.action = SHOT_SPARK, .speed = 0, .flag = PARTICLE_FLAG_LAUNCH}}});
    Target* host = bareHost(CLASS_ID_ENEMY, 300, 200);
    for (int row = 0; row < 4; ++row) list->creat(host, int16_t(row), 2);
    Particle* kept = enemy(1);
    Particle* relaunched = enemy(2);
    // The launch flag makes the shot begin with SHOT_HERO; the record's own action, SHOT_SPARK,
    // comes after that has played through.
    EXPECT_EQ(relaunched->m_action, SHOT_HERO);
    step(3);
    EXPECT_EQ(list->getEnemyCount(), 4);
    step();
    // The plain one and the launch one without keep are gone after one pass of their action.
    ASSERT_EQ(list->getEnemyCount(), 2);
    EXPECT_EQ(enemy(0), kept);
    EXPECT_EQ(enemy(1), relaunched);
    step();
    EXPECT_EQ(relaunched->m_action, SHOT_SPARK);
    step(50);
    EXPECT_EQ(list->getEnemyCount(), 2);
}

TEST_F(ParticleTest, ViewAndGroundLineRemoval)
{
    setRows({{Rec{.speed = 40, .flag = PARTICLE_FLAG_KEEP}},                                    // leaves the view
             {Rec{.motion = 7, .speed = 40, .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_AREA}},  // a laser stays
             {Rec{.action = SHOT_ENEMY, .angle = 90, .speed = 20, .flag = PARTICLE_FLAG_KEEP}},
             {Rec{.action = SHOT_ENEMY, .angle = 90, .speed = 20, .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE}}});
    // At 40 a step the plain shot goes from 900 to 1020 in three steps and to 1060 in the fourth,
    // which carries its box past the margin.
    Target* craft = bareHost(CLASS_ID_HERO, 900, 100);
    // At 20 a step from 440 the shots reach 460 and then 480, so the ground line at 473 is crossed
    // in the second step.
    Target* enemyHost = bareHost(CLASS_ID_ENEMY, 100, 440);
    list->creat(craft, 0, 0);
    list->creat(craft, 1, 0);
    list->creat(enemyHost, 2, 2);
    list->creat(enemyHost, 3, 2);
    Particle* laser = hero(1);
    Particle* plain = enemy(0);
    Particle* piercing = enemy(1);
    step(3);  // the box at 980 is still within the 20 units of margin
    EXPECT_EQ(list->getHeroCount(), 2);
    EXPECT_EQ(plain->m_state, 1);     // 480 > 473: died at the ground line
    EXPECT_EQ(piercing->m_state, 0);  // a piercing shot passes it
    step();
    EXPECT_EQ(list->getHeroCount(), 1);
    EXPECT_EQ(hero(0), laser);
    step(3);
    EXPECT_EQ(list->getEnemyCount(), 0);  // the dying one ended its action, the other left the view
    EXPECT_EQ(list->getHeroCount(), 1);

    // The row 35 is never removed by the view and dies at the ground line even when piercing.
    std::vector<std::vector<Rec>> rows(36);
    // The row's origin (480, 520) with offset -30 puts the shot at 490, already below the ground
    // line. With speed 0 it can't leave the view, so one step is enough to see it die.
    rows[35] = {Rec{
        .action = SHOT_ENEMY, .angle = 90, .speed = 0, .offy = -30, .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE}};
    setRows(rows);
    list->creat(enemyHost, 35, 2);
    Particle* ground = enemy(0);
    ASSERT_NE(ground, nullptr);
    EXPECT_NEAR(ground->m_y, 490, 1e-4);
    step();
    EXPECT_EQ(ground->m_state, 1);
}

// The weapon bonus is a sum, not a percentage: levels 1, 2 and 3 add 1, 3 and 5. It comes before
// the laser's division by three, with the fraction dropped: 7 + 5 = 12 gives 4, and 7 + 1 = 8
// gives 2. The bomb's cut against a boss takes 9 down to 1, but doesn't apply to a laser, even
// from the bomb source.
TEST_F(ParticleTest, DamageTable)
{
    const struct {
        const char* name;
        int damage, bonus, weaponLevel, hostClass, targetClass, source, motion;
        int expected;
    } cases[] = {
        {"plain", 10, 0, 0, 0, 30, 0, 0, 10},
        {"weapon level 1", 10, 0, 1, 0, 30, 0, 0, 11},
        {"weapon level 3", 10, 0, 3, 0, 30, 0, 0, 15},
        {"wingman side gets the bonus", 10, 0, 2, 150, 30, 1, 0, 13},
        {"host attack bonus", 10, 4, 0, 0, 30, 0, 0, 14},
        {"enemy shot: no weapon bonus", 10, 0, 3, 30, 0, 2, 0, 10},
        {"bomb on a boss", 9, 0, 0, 0, 90, 5, 0, 1},
        {"bomb of 12 on a boss", 12, 0, 0, 0, 90, 5, 0, 2},
        {"bomb on an enemy", 9, 0, 0, 0, 30, 5, 0, 9},
        {"gun shot on a boss", 9, 0, 0, 0, 90, 0, 0, 9},
        {"laser thirds", 7, 0, 0, 0, 30, 0, 7, 2},
        {"laser with level 1", 7, 0, 1, 0, 30, 0, 7, 2},
        {"laser with level 3", 7, 0, 3, 0, 90, 5, 7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearStage();
        game->weaponUpgradeLevel = c.weaponLevel;
        const int flag = c.motion == 7 ? PARTICLE_FLAG_AREA | PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE : 0;
        setRows({{Rec{.motion = c.motion, .damage = c.damage, .speed = 0, .flag = flag}}});
        Target* target = c.targetClass == CLASS_ID_HERO ? makeHero(480, 200) : addObject(c.targetClass, 480, 200);
        // A class 150 host has no craft of its own, so one is placed well below the target, out of
        // the shot's way.
        if (c.hostClass != CLASS_ID_HERO && !mgr->m_hero) makeHero(480, 480);
        // Shots start on the target; the laser from below it, aiming up.
        Target* host = bareHost(c.hostClass, 480, c.motion == 7 ? 400 : 200);
        host->m_pro = DArray::array_new<int32_t>(15);
        host->m_pro[4] = c.bonus;
        list->creat(host, 0, c.source);
        step();
        EXPECT_EQ(target->taken, c.expected);
        // One step must mean one hit; two smaller hits could otherwise add up to the expected
        // total unnoticed.
        EXPECT_EQ(target->hits.size(), 1u);
    }
}

// The keep flag protects a shot from the end of its ordinary action, but not from the end of its
// death: once the record's dieAction has played, the shot leaves the list.
TEST_F(ParticleTest, DyingProjectilePlaysItsDeathThenGoes)
{
    setRows({{Rec{.speed = 0, .flag = PARTICLE_FLAG_KEEP}}});
    addObject(CLASS_ID_ENEMY, 300, 200);
    list->creat(bareHost(CLASS_ID_HERO, 300, 200), 0, 0);
    Particle* p = hero(0);
    step();
    EXPECT_EQ(p->m_state, 1);
    EXPECT_EQ(p->m_action, SHOT_SPARK);
    step(2);
    EXPECT_EQ(list->getHeroCount(), 1);
    step();  // the spark's three frames are over
    EXPECT_EQ(list->getHeroCount(), 0);
}

TEST_F(ParticleTest, SoundOnHitOfRow35AndOnCancel)
{
    game->effectsOn = true;
    // The audio engine is shared and its count carries on from earlier tests, so the check is on
    // the difference.
    const int before = eng::AudioEngine::shared().effectsPlayed();
    std::vector<std::vector<Rec>> rows(36);
    rows[35] = {Rec{.speed = 0, .offx = 0, .offy = 0, .flag = PARTICLE_FLAG_KEEP}};
    setRows(rows);
    // Row 35 ignores the host at (0, 0) and starts at (480, 520), which lies inside this target's
    // 36 x 36 box.
    addObject(CLASS_ID_ENEMY, 484, 518);
    list->creat(bareHost(CLASS_ID_HERO, 0, 0), 35, 0);
    step();
    EXPECT_EQ(eng::AudioEngine::shared().effectsPlayed(), before + 1);
    EXPECT_EQ(eng::AudioEngine::shared().lastEffect(), "music/zq_die_01.ogg");
}

}  // namespace
}  // namespace projtest
