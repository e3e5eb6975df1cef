// The projectile lists: collisions, cancelling, piercing, area attacks, lasers, obstacles,
// clearing and the target queries, and the lists' safety while they are stepped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CMissile.h"
#include "ProjectileFixture.h"
#include "engine/Backend.h"

namespace projtest {
namespace {

// Drives the projectile lists with placed shots and checks what a pass does to shots, objects and
// obstacles. A test loads its shot table with setRows, puts objects and shots in the world, then
// runs step() or calls a single list method and reads taken, m_state and the list counts. The
// helpers fire through list->creat, so a shot gets its side and its host in the regular way and
// only its position is replaced afterwards. A shot's m_state is 0 while it flies and 1 once it is
// dying. Cases that share a loop clear the lists between them, since shots outlive a case.
class CParticleListTest : public ProjectileWorld {
protected:
    // A craft away from the action that fires the hero-side shots.
    Target* gun()
    {
        // The craft is made on first use and kept. A test that wants it elsewhere must set m_gun
        // before its first fireAt, or makeHero is called a second time for (100, 500).
        if (!m_gun) {
            m_gun = makeHero(100, 500);
            delete m_gun->m_player;
            // The pointer is cleared along with the delete, because the craft lives on after this
            // and must not keep a dangling player.
            m_gun->m_player = nullptr;
        }
        return m_gun;
    }
    // Fires row r from the craft, placed at (x, y).
    Particle* fireAt(int row, float x, float y)
    {
        // creat appends, so back() is the new shot. This finds the whole volley only because each
        // standard row holds a single record.
        list->creat(gun(), int16_t(row), EMIT_SRC_WINGMAN);
        Particle* p = list->m_heroList.back();
        p->m_x = x;
        p->m_y = y;
        // The collision box has to follow the new position, since tests may call a collision
        // method before any step has run.
        p->updateColBox();
        return p;
    }
    // Places an enemy shot as fireAt does a hero one. The host matters beyond firing: its state
    // can later decide whether the shot may be cancelled, so it must outlive the shot.
    Particle* enemyShotAt(XOBJ* host, int row, float x, float y)
    {
        list->creat(host, int16_t(row), EMIT_SRC_KEYFRAME);
        Particle* p = list->m_enemyList.back();
        p->m_x = x;
        p->m_y = y;
        p->updateColBox();
        return p;
    }
    // Null at the start of each test, because gtest builds a new fixture object for every one.
    Target* m_gun = nullptr;
};

// The values are indices into the vector from standardRows and are passed to creat as row numbers,
// so a new row goes before ROWS, which sizes the vector. ClearingBoss fires row 0 by number, which
// is R_BULLET.
enum Rows { R_BULLET, R_CANCEL_BULLET, R_PIERCE, R_AREA, R_LASER, R_ENEMY, R_ENEMY_CANCEL, R_BOMB, ROWS };

// Speed 0 keeps a placed shot where it was put, so a test can step it several times against the
// same target. Rows that name no damage strike for 10 in these tests.
std::vector<std::vector<Rec>> standardRows()
{
    std::vector<std::vector<Rec>> rows(ROWS);
    rows[R_BULLET] = {Rec{.speed = 0, .flag = PARTICLE_FLAG_KEEP}};
    rows[R_CANCEL_BULLET] = {Rec{.speed = 0, .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_CANCEL}};
    rows[R_PIERCE] = {Rec{.speed = 0, .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE}};
    rows[R_AREA] = {Rec{.action = BODY_LARGE,
                        .damage = 5,
                        .speed = 0,
                        .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE | PARTICLE_FLAG_AREA}};
    // Carries the same flags as R_AREA, so it is motion 7 that sets the laser apart: it takes one
    // target per frame instead of all it touches.
    rows[R_LASER] = {Rec{.motion = 7,
                         .damage = 7,
                         .speed = 0,
                         .dieAction = SHOT_TIP,
                         .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE | PARTICLE_FLAG_AREA}};
    rows[R_ENEMY] = {Rec{.action = SHOT_ENEMY, .speed = 0, .dieAction = SHOT_ENEMY_DIE, .flag = PARTICLE_FLAG_KEEP}};
    rows[R_ENEMY_CANCEL] = {Rec{.action = SHOT_ENEMY,
                                .speed = 0,
                                .dieAction = SHOT_ENEMY_DIE,
                                .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_CANCEL}};
    // Has the flags of R_PIERCE and differs from it only in its motion, which is what the
    // clearLaserParticleDie test relies on.
    rows[R_BOMB] = {Rec{.motion = 10, .speed = 0, .flag = PARTICLE_FLAG_KEEP | PARTICLE_FLAG_PIERCE}};
    return rows;
}

// One flag on either shot is enough: the enemy shot may be marked as cancellable, or the bullet as
// cancelling. Only a pair with neither flag passes through.
TEST_F(CParticleListTest, CancellingNeedsTheRightSideToCarryTheFlag)
{
    setRows(standardRows());
    Target* shooter = bareHost(CLASS_ID_ENEMY, 900, 100);
    const struct {
        const char* name;
        int heroRow, enemyRow;
        bool cancelled;
    } cases[] = {
        {"plain bullet, cancellable enemy shot", R_BULLET, R_ENEMY_CANCEL, true},
        {"plain bullet, plain enemy shot", R_BULLET, R_ENEMY, false},
        {"cancelling bullet, plain enemy shot", R_CANCEL_BULLET, R_ENEMY, true},
        {"piercing bullet cancels but flies on", R_PIERCE, R_ENEMY_CANCEL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->clearList(PARTICLE_OWNER_ALL);
        Particle* e = enemyShotAt(shooter, c.enemyRow, 400, 300);
        Particle* h = fireAt(c.heroRow, 400, 300);
        // The second method runs only when the first has cancelled nothing, so the pair is tried
        // against both kinds of cancelling without being handled twice.
        EXPECT_EQ(list->counteractParticle(h) || list->counteractSkillParticle(h), c.cancelled);
        EXPECT_EQ(e->m_state, c.cancelled ? 1 : 0);
        const bool heroDies = c.cancelled && c.heroRow != R_PIERCE;
        EXPECT_EQ(h->m_state, heroDies ? 1 : 0);
    }
}

// Cancelling puts the bullet in state 1 before the objects are checked, and that must not make the
// same pass skip its strike. The enemy shot and its host share one spot to bring both about in a
// single step.
TEST_F(CParticleListTest, CancelledBulletStillStrikesInTheSameFrame)
{
    setRows(standardRows());
    Target* enemyObj = addObject(CLASS_ID_ENEMY, 400, 300);
    Particle* e = enemyShotAt(enemyObj, R_ENEMY_CANCEL, 400, 300);
    Particle* h = fireAt(R_BULLET, 400, 300);
    step();
    EXPECT_EQ(e->m_state, 1);
    EXPECT_EQ(h->m_state, 1);
    EXPECT_EQ(enemyObj->taken, 10);
}

TEST_F(CParticleListTest, PiercingStrikesNearObjectsAndStopsAtAFarOne)
{
    setRows(standardRows());
    // A and B lie within 50 units of the bullet; the wide body C, 50 away, still overlaps it.
    const struct {
        const char* name;
        const char* order;
        int a, b, c;
    } cases[] = {
        {"near ones first: all three", "ABC", 10, 10, 10},
        {"far one between: it ends the step", "ACB", 10, 0, 10},
    };
    // Distance decides whether a piercing bullet goes on. With order ACB, A at distance 0 is
    // struck and passed, C at 50 is struck but ends the search, and B at 20 is never reached. The
    // bullet itself stays in state 0.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        list->clearList(PARTICLE_OWNER_ALL);
        mgr->releaseContainer();
        Target* t[3] = {};
        // Objects are met in the order they are added, while the slots in t stay tied to the
        // letters, so the expected damage reads the same for both orders.
        for (const char* o = k.order; *o; ++o) {
            if (*o == 'A') t[0] = addObject(CLASS_ID_ENEMY, 500, 300);
            if (*o == 'B') t[1] = addObject(CLASS_ID_ENEMY, 520, 300);
            if (*o == 'C') t[2] = addObject(CLASS_ID_ENEMY, 550, 300, BODY_WIDE);
        }
        Particle* p = fireAt(R_PIERCE, 500, 300);
        step();
        EXPECT_EQ(t[0]->taken, k.a);
        EXPECT_EQ(t[1]->taken, k.b);
        EXPECT_EQ(t[2]->taken, k.c);
        EXPECT_EQ(p->m_state, 0);
    }
    // A plain bullet stops at the first object it strikes.
    list->clearList(PARTICLE_OWNER_ALL);
    mgr->releaseContainer();
    Target* first = addObject(CLASS_ID_ENEMY, 500, 300);
    Target* second = addObject(CLASS_ID_ENEMY, 505, 300);
    fireAt(R_BULLET, 500, 300);
    step();
    EXPECT_EQ(first->taken, 10);
    EXPECT_EQ(second->taken, 0);
}

TEST_F(CParticleListTest, WhoCanBeStruck)
{
    setRows(standardRows());
    Target* craft = makeHero(400, 300);
    Target* deco = addObject(CLASS_ID_DECORATE, 400, 300);
    Target* scenery = addObject(CLASS_ID_SCENERY, 400, 300);
    Target* missile = addObject(CLASS_ID_MISSILE, 400, 300);
    Target* dying = addObject(CLASS_ID_ENEMY, 400, 300);
    dying->m_state = XOBJ_STATE_DYING;
    // Added last on purpose of the check: a plain bullet stops at the first object it strikes, so
    // it reaches the trigger only if the ones before it were passed over.
    Target* trigger = addObject(CLASS_ID_TRIGGER, 400, 300);
    // Makes fireAt use this craft instead of creating another one.
    m_gun = craft;
    Particle* h = fireAt(R_BULLET, 400, 300);
    step();
    EXPECT_EQ(craft->taken + deco->taken + scenery->taken + missile->taken + dying->taken, 0);
    EXPECT_EQ(trigger->taken, 10);  // any other class in the paint list can be
    EXPECT_EQ(h->m_state, 1);

    // Enemy shots strike the craft only, and not while its second shield runs or it is dying.
    list->clearList(PARTICLE_OWNER_ALL);
    Particle* e = enemyShotAt(trigger, R_ENEMY, 400, 300);
    craft->m_shieldScendsTime = 3;
    step();
    EXPECT_EQ(craft->taken, 0);
    // A blocked shot is not used up, so the same one serves for the shield, the dying craft and
    // finally the real hit.
    EXPECT_EQ(e->m_state, 0);
    craft->m_shieldScendsTime = 0;
    craft->m_state = XOBJ_STATE_DYING;
    step();
    EXPECT_EQ(craft->taken, 0);
    craft->m_state = 0;
    step();
    EXPECT_EQ(craft->taken, 10);
    EXPECT_EQ(e->m_state, 1);
    EXPECT_EQ(trigger->taken, 10);
}

TEST_F(CParticleListTest, AreaAttackStrikesAllAndCancelsButNotADyingBossesShots)
{
    setRows(standardRows());
    Target* a = addObject(CLASS_ID_ENEMY, 400, 300);
    Target* b = addObject(CLASS_ID_BOSS_WINGMAN, 420, 310);
    Target* dyingOne = addObject(CLASS_ID_ENEMY_B, 380, 290);
    dyingOne->m_state = XOBJ_STATE_DYING;
    Target* boss = addObject(CLASS_ID_BOSS, 900, 100);
    Particle* fromA = enemyShotAt(a, R_ENEMY, 400, 300);
    Particle* fromBoss = enemyShotAt(boss, R_ENEMY, 400, 300);
    // Set after the shot was fired: the host's state is read when the shots meet, not when the
    // shot is made.
    boss->m_state = XOBJ_STATE_DYING;
    Particle* area = fireAt(R_AREA, 400, 300);
    step();
    EXPECT_EQ(a->taken, 5);
    EXPECT_EQ(b->taken, 5);
    EXPECT_EQ(dyingOne->taken, 5);  // dying objects are struck too
    // Neither row carries PARTICLE_FLAG_CANCEL, so it is the area attack itself that cancels here.
    EXPECT_EQ(fromA->m_state, 1);
    EXPECT_EQ(fromBoss->m_state, 0);
    EXPECT_EQ(area->m_state, 0);
    step();
    EXPECT_EQ(a->taken, 10);  // once per frame for as long as it touches
}

TEST_F(CParticleListTest, LaserTakesTheNearestCrossedObjectAndItsDistance)
{
    setRows(standardRows());
    makeHero(480, 400);
    m_gun = static_cast<Target*>(mgr->m_hero);
    Target* farOne = addObject(CLASS_ID_ENEMY, 480, 100);
    Target* nearOne = addObject(CLASS_ID_ENEMY, 480, 250);
    Target* aside = addObject(CLASS_ID_ENEMY, 700, 300);
    Target* below = addObject(CLASS_ID_ENEMY, 480, 450);
    list->creat(m_gun, R_LASER, EMIT_SRC_HERO_GUN);
    Particle* laser = hero(0);
    ASSERT_NE(laser, nullptr);
    step();
    // The length is the distance from the craft to the object struck: 400 - 250 = 150.
    EXPECT_FLOAT_EQ(laser->m_length, 150);
    // Integer division drops the remainder, so damage of 7 takes 2 points a frame.
    EXPECT_EQ(nearOne->taken, 2);  // 7 / 3
    EXPECT_EQ(farOne->taken + aside->taken + below->taken, 0);
    EXPECT_EQ(laser->m_state, 0);

    // Unlike an area attack, the laser passes over a dying object. The beam now reaches the far
    // one, 400 - 100 = 300.
    nearOne->m_state = XOBJ_STATE_DYING;
    step();
    EXPECT_FLOAT_EQ(laser->m_length, 300);
    EXPECT_EQ(farOne->taken, 2);

    // Turned right toward the one aside.
    game->aimRotate.angle = float(std::atan2(220.0, 100.0));
    // The angle is measured from straight up: the object lies 220 to the right and 100 above the
    // craft, about 66 degrees.
    step();
    EXPECT_EQ(aside->taken, 2);
    // Crossing nothing: the full length.
    game->aimRotate.angle = 3.0f;
    step();
    EXPECT_FLOAT_EQ(laser->m_length, 1800);
}

TEST_F(CParticleListTest, LaserSearchesObstaclesKindByKind)
{
    setRows(standardRows());
    makeHero(480, 400);
    m_gun = static_cast<Target*>(mgr->m_hero);
    orn->init(ORN_TYPE_NONE);  // lasers search obstacles in any mode
    orn->Create(ORN_KIND_PLAIN);
    orn->Create(ORN_KIND_GREEN);
    COrnament* plain = orn->get(ORN_KIND_PLAIN, 0);
    COrnament* green = orn->get(ORN_KIND_GREEN, 0);
    ASSERT_TRUE(plain && green);
    auto place = [](COrnament* o, float x, float y) {
        o->m_x = x;
        o->m_y = y;
        o->updateColBox();
    };
    place(plain, 480, 300);  // nearer, but plain is searched last
    place(green, 480, 150);
    list->creat(m_gun, R_LASER, EMIT_SRC_HERO_GUN);
    step();
    // An obstacle loses 3 points a frame, not the 2 an object loses to the same beam.
    EXPECT_EQ(green->m_hp, 27);
    EXPECT_EQ(plain->m_hp, 30);
    // Measured to the green obstacle, 400 - 150 = 250, although the plain one stands only 100
    // away.
    EXPECT_FLOAT_EQ(hero(0)->m_length, 250);
    // An obstacle goes down after 11 frames: its points must fall below 0.
    for (int i = 1; i < 10; ++i) step();
    // Ten frames at 3 points bring 30 down to exactly 0, which still counts as standing. The
    // eleventh takes it below 0 and starts its death.
    EXPECT_EQ(green->m_hp, 0);
    EXPECT_EQ(green->getTrapState(), 0);
    step();
    EXPECT_EQ(green->getTrapState(), 1);
    // A dying obstacle is skipped: the plain one is next.
    step();
    EXPECT_EQ(plain->m_hp, 27);
    EXPECT_FLOAT_EQ(hero(0)->m_length, 100);
}

TEST_F(CParticleListTest, BulletsShootObstaclesDownOnlyInTrapMode)
{
    setRows(standardRows());
    orn->init(ORN_TYPE_NONE);
    orn->Create(ORN_KIND_BLUE);
    COrnament* blue = orn->get(ORN_KIND_BLUE, 0);
    blue->m_x = 400;
    blue->m_y = 300;
    blue->updateColBox();
    Particle* passing = fireAt(R_BULLET, 400, 300);
    step();
    EXPECT_EQ(passing->m_state, 0);
    EXPECT_EQ(blue->getTrapState(), 0);

    // Only the mode changes, so the obstacle and the bullet that just passed through it meet again
    // in the next step. One hit is enough here, whatever points are left.
    orn->m_mode = ORN_TYPE_TRAP;
    step();
    EXPECT_EQ(passing->m_state, 1);
    EXPECT_EQ(blue->getTrapState(), 1);
    EXPECT_EQ(blue->m_action, 19);  // the first blue is variant 9: flies with 18, dies with 19
    EXPECT_EQ(game->comboKills, 1);
    EXPECT_EQ(game->comboTimer, 60);

    // A bullet that strikes a dying obstacle is used up without effect on it.
    Particle* second = fireAt(R_BULLET, 400, 300);
    step();
    EXPECT_EQ(second->m_state, 1);
    EXPECT_EQ(game->comboKills, 1);
}

TEST_F(CParticleListTest, ClearLaserParticleDieKeepsBombsAndDyingShots)
{
    setRows(standardRows());
    Particle* laser = fireAt(R_LASER, 400, 300);
    Particle* pierce = fireAt(R_PIERCE, 400, 300);
    Particle* bomb = fireAt(R_BOMB, 400, 300);
    Particle* plain = fireAt(R_BULLET, 400, 300);
    Particle* dyingPierce = fireAt(R_PIERCE, 400, 300);
    // The flag alone would have this shot removed, but a shot in state 1 is left to finish its
    // death.
    dyingPierce->m_state = 1;
    (void)laser;
    (void)pierce;
    list->clearLaserParticleDie();
    ASSERT_EQ(list->getHeroCount(), 3);
    EXPECT_EQ(hero(0), bomb);
    EXPECT_EQ(hero(1), plain);
    EXPECT_EQ(hero(2), dyingPierce);
}

TEST_F(CParticleListTest, ClearListBySide)
{
    setRows(standardRows());
    Target* shooter = bareHost(CLASS_ID_ENEMY, 900, 100);
    // Refills both sides, so every case starts from one shot each, whatever the previous one
    // cleared.
    auto fill = [&] {
        list->clearList(PARTICLE_OWNER_ALL);
        fireAt(R_BULLET, 400, 300);
        enemyShotAt(shooter, R_ENEMY, 400, 300);
    };
    // Owner 0 clears the hero side, 1 the enemy side and 2 both. Values outside that range clear
    // nothing.
    const struct {
        int owner, hero, enemy;
    } cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, 0}, {3, 1, 1}, {-1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        fill();
        list->clearList(c.owner);
        EXPECT_EQ(list->getHeroCount(), c.hero);
        EXPECT_EQ(list->getEnemyCount(), c.enemy);
    }
}

TEST_F(CParticleListTest, NearestEnemyAndBomberDistance)
{
    setRows(standardRows());
    Particle* p = fireAt(R_BULLET, 400, 300);
    // With no candidate the result is null, so callers have to check it.
    EXPECT_EQ(list->closeToHero(p), nullptr);
    addObject(CLASS_ID_DECORATE, 400, 300);
    Target* dying = addObject(CLASS_ID_ENEMY, 500, 300);
    dying->m_state = XOBJ_STATE_DYING;  // not excluded
    EXPECT_EQ(list->closeToHero(p), dying);
    Target* same = addObject(CLASS_ID_BOMBER, 300, 300);  // equal distance: the later one
    EXPECT_EQ(list->closeToHero(p), same);
    Target* nearer = addObject(CLASS_ID_BOSS_WINGMAN, 400, 320);
    EXPECT_EQ(list->closeToHero(p), nearer);

    Target* bomber = bareHost(CLASS_ID_BOMBER, 700, 100);
    Particle* e = enemyShotAt(bomber, R_ENEMY, 0, 0);
    // Only the horizontal gap counts, 700 - 100 = 600. The straight distance would be about 721,
    // and the shot's own place at (0, 0) plays no part.
    EXPECT_FLOAT_EQ(list->closeBomberToHero(e), 600);  // the craft (the gun) stands at x 100
}

// A boss whose death empties the enemy list in the middle of the hero list's collisions.
class ClearingBoss : public Target {
public:
    // The hit is recorded first, then the lists are changed while the caller is still walking
    // them. The new shot comes after the clear, so it survives it.
    void addHp(int delta) override
    {
        Target::addHp(delta);
        CParticleList::getInstance()->clearList(clearWhat);
        if (refire) CParticleList::getInstance()->creat(this, 0, EMIT_SRC_KEYFRAME);
    }
    int clearWhat = PARTICLE_OWNER_ENEMY;
    bool refire = false;
};

TEST_F(CParticleListTest, ListsTolerateClearAndAppendWhileStepped)
{
    setRows(standardRows());
    auto* boss = new ClearingBoss();
    boss->m_aiid = CLASS_ID_BOSS;
    boss->m_x = 400;
    boss->m_y = 300;
    boss->cobj_setFlag(COBJ_FLAG_ALIVE);
    LoopFac fac;
    boss->m_player = fac.CreatePlayer(ANIM_SHOTS, BODY_LARGE, false);
    mgr->m_objList.push_back({99, boss});
    // The paint list holds indices into m_objList, and m_paintLevel runs parallel to it, so both
    // get an entry right after the object is appended.
    mgr->m_paintList.push_back(int32_t(mgr->m_objList.size() - 1));
    mgr->m_paintLevel.push_back(OBJ_LEVEL_ACTOR);

    // These stand far from the bullets at (400, 300), so only the boss's clear can remove them,
    // not cancelling.
    for (int i = 0; i < 5; ++i) enemyShotAt(boss, R_ENEMY, 100 + 10 * i, 100);
    fireAt(R_PIERCE, 400, 300);
    fireAt(R_PIERCE, 400, 300);
    step();
    // Both piercing bullets strike for 10, which shows that clearing the enemy list does not cut
    // the hero pass short.
    EXPECT_EQ(boss->taken, 20);
    EXPECT_EQ(list->getEnemyCount(), 0);
    EXPECT_EQ(list->getHeroCount(), 2);
    EXPECT_EQ(list->m_enemyList.size(), 0u);  // compacted once the pass is over

    // Both lists cleared by the first hit, then a new volley appended in the same pass.
    boss->clearWhat = PARTICLE_OWNER_ALL;
    boss->refire = true;
    step();
    // Only one more hit lands: it clears the hero list too, so the second bullet is gone before
    // its turn.
    EXPECT_EQ(boss->taken, 30);
    EXPECT_EQ(list->getHeroCount(), 0);
    EXPECT_EQ(list->getEnemyCount(), 1);  // the boss's new shot (a plain bullet row fired by it)
    for (Particle* p : list->m_enemyList) EXPECT_NE(p, nullptr);
    // Further passes over the rebuilt list must run as well.
    step(3);
}

// Brightest channel sum in a square of the last rasterized frame.
int brightest(eng::Backend& b, int cx, int cy, int r)
{
    // Taking the maximum means one lit pixel passes a bright check, while a dark check needs the
    // whole square to be dark.
    int best = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const eng::Color4B c = b.pixel(x, y);
            best = std::max(best, int(c.r) + int(c.g) + int(c.b));
        }
    return best;
}

TEST_F(CParticleListTest, HeadlessScreenshotShowsALaserAndAMissileTrail)
{
    setRows(standardRows());
    makeHero(480, 400);
    m_gun = static_cast<Target*>(mgr->m_hero);
    list->creat(m_gun, R_LASER, EMIT_SRC_HERO_GUN);
    step();  // nothing crossed: the beam runs to the top of the view
    ASSERT_FLOAT_EQ(hero(0)->m_length, 1800);

    // No player is created for this missile here, so the light looked for around it later is its
    // trail.
    auto* missile = new CMissile();
    missile->m_aiid = CLASS_ID_MISSILE;
    mgr->m_objList.push_back({2, missile});
    missile->initialize();
    missile->setState(MISSILE_HOMING_2);
    missile->setFrendly(true);
    missile->m_x = 200;
    missile->m_y = 300;
    missile->createTrail();
    ASSERT_TRUE(missile->hasTrail());

    // Each frame starts from black, so the pixels show the last one only. Several are painted
    // because the trail steps with paint and needs a few calls before it has particles to show.
    for (int i = 0; i < 6; ++i) {
        backend().beginFrame(true);
        backend().clear(eng::Color4F{0, 0, 0, 1});
        list->PaintHeroBullet();
        missile->paint();
        backend().endFrame();
    }
    const std::string shot = temp().path() + "laser_trail.png";
    ASSERT_TRUE(backend().screenshot(shot));
    EXPECT_GT(brightest(backend(), 480, 300, 2), 300);   // the beam above the gun
    EXPECT_GT(brightest(backend(), 480, 60, 2), 300);    // still there near the top
    EXPECT_LT(brightest(backend(), 400, 300, 4), 60);    // nothing beside it
    EXPECT_GT(brightest(backend(), 200, 300, 12), 150);  // the trail at the missile
    EXPECT_LT(brightest(backend(), 700, 150, 12), 60);
}

}  // namespace
}  // namespace projtest
