// A busy seeded battle of projectiles: bullets, cancelling and piercing shots, area attacks,
// bombs, a laser and homing shots of the craft against enemies that die, a boss, obstacles and
// enemy shots of every kind, for 160 frames. Every hit (whom, how much, in which order), every
// death and removal of a shot and every obstacle's state is logged and compared line by line
// with the committed log in data/collision_order.txt, so that a faster collision search must
// give exactly the same battle.
//
// After an intended change of the rules, write the log again with
//   VORNHOLD_WRITE_COLLISION_LOG=1 build/tests/world_tests --gtest_filter='CollisionOrder*'
// and review its diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectileFixture.h"

namespace projtest {
namespace {

// Joined from adjacent string literals, so the build must define VORNHOLD_SOURCE_DIR as a quoted
// string.
const char* const kLogFile = VORNHOLD_SOURCE_DIR "/tests/world/data/collision_order.txt";

// Points at the running test's log from SetUp to TearDown and is null otherwise; addHp then
// records nothing.
std::vector<std::string>* g_log = nullptr;
int g_frame = 0;

// An object that logs each hit and dies when its hit points run out.
class Mortal : public XOBJ {
public:
    Mortal(std::string name, int hp) : m_name(std::move(name)), m_hp(hp) {}
    // Damage comes as a negative delta. An object dies below zero, not at zero: with 25 hit
    // points, five hits of -5 leave it alive at 0 and the sixth kills it. Hits on a dying object
    // are still logged but no longer counted, so "killed" appears once for each death.
    void addHp(int delta) override
    {
        std::ostringstream s;
        s << "f" << g_frame << " hit " << m_name << " " << delta;
        if (m_state != XOBJ_STATE_DYING) {
            m_hp += delta;
            if (m_hp < 0) {
                m_state = XOBJ_STATE_DYING;
                s << " killed";
            }
        }
        if (g_log) g_log->push_back(s.str());
    }
    std::string m_name;
    int m_hp;
};

// The values index the table built by rows() and are also the row numbers passed to creat, so both
// sides must use these names. ROWS stays last because it sizes the table.
enum Rows {
    R_BULLET,
    R_CANCEL,
    R_PIERCE,
    R_AREA,
    R_BOMB,
    R_LASER,
    R_HOMING,
    R_ENEMY,
    R_ENEMY_CANCEL,
    R_ENEMY_PIERCE,
    R_ENEMY_WIDE,
    R_ENEMY_FAN,
    ROWS
};

std::vector<std::vector<Rec>> rows()
{
    std::vector<std::vector<Rec>> r(ROWS);
    const int keep = PARTICLE_FLAG_KEEP;
    r[R_BULLET] = {Rec{.damage = 6, .speed = 9, .flag = keep}};
    r[R_CANCEL] = {Rec{.damage = 4, .angle = -8, .speed = 8, .flag = keep | PARTICLE_FLAG_CANCEL},
                   Rec{.damage = 4, .angle = 8, .speed = 8, .flag = keep | PARTICLE_FLAG_CANCEL}};
    r[R_PIERCE] = {Rec{.damage = 3, .speed = 7, .flag = keep | PARTICLE_FLAG_PIERCE}};
    r[R_AREA] = {
        Rec{.action = BODY_LARGE, .damage = 2, .speed = 3, .flag = keep | PARTICLE_FLAG_PIERCE | PARTICLE_FLAG_AREA}};
    r[R_BOMB] = {
        Rec{.motion = 10, .action = BODY_SMALL, .damage = 12, .angle = 0, .speed = 5, .offx = 40, .flag = keep}};
    r[R_LASER] = {Rec{.motion = 7,
                      .damage = 7,
                      .speed = 0,
                      .dieAction = SHOT_TIP,
                      .flag = keep | PARTICLE_FLAG_PIERCE | PARTICLE_FLAG_AREA}};
    r[R_HOMING] = {Rec{.motion = 5, .damage = 5, .speed = 6, .flag = keep}};
    r[R_ENEMY] = {
        Rec{.action = SHOT_ENEMY, .damage = 3, .angle = 180, .speed = 5, .dieAction = SHOT_ENEMY_DIE, .flag = keep}};
    r[R_ENEMY_CANCEL] = {Rec{.action = SHOT_ENEMY,
                             .damage = 3,
                             .angle = 170,
                             .speed = 4,
                             .dieAction = SHOT_ENEMY_DIE,
                             .flag = keep | PARTICLE_FLAG_CANCEL}};
    r[R_ENEMY_PIERCE] = {Rec{.action = SHOT_ENEMY,
                             .damage = 2,
                             .angle = 190,
                             .speed = 6,
                             .dieAction = SHOT_ENEMY_DIE,
                             .flag = keep | PARTICLE_FLAG_PIERCE | PARTICLE_FLAG_CANCEL}};
    r[R_ENEMY_WIDE] = {Rec{.action = BODY_WIDE,
                           .damage = 1,
                           .angle = 180,
                           .speed = 3,
                           .dieAction = SHOT_ENEMY_DIE,
                           .flag = keep | PARTICLE_FLAG_CANCEL}};
    r[R_ENEMY_FAN] = {Rec{.motion = 1,
                          .action = SHOT_ENEMY,
                          .damage = 2,
                          .angle = -20,
                          .speed = 5,
                          .dieAction = SHOT_ENEMY_DIE,
                          .flag = keep | PARTICLE_FLAG_CANCEL},
                      Rec{.motion = 1,
                          .action = SHOT_ENEMY,
                          .damage = 2,
                          .angle = 0,
                          .speed = 5,
                          .dieAction = SHOT_ENEMY_DIE,
                          .flag = keep},
                      Rec{.motion = 1,
                          .action = SHOT_ENEMY,
                          .damage = 2,
                          .angle = 20,
                          .speed = 5,
                          .dieAction = SHOT_ENEMY_DIE,
                          .flag = keep | PARTICLE_FLAG_CANCEL}};
    return r;
}

class CollisionOrder : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        // The log belongs to the fixture, so the global pointer is good only while this test
        // object lives.
        g_log = &log;
        g_frame = 0;
    }
    void TearDown() override
    {
        // Cleared before the base class takes the world down, so that nothing called from there
        // can add a line.
        g_log = nullptr;
        ProjectileWorld::TearDown();
    }

    Mortal* add(const std::string& name, int aiid, float x, float y, int hp, int body)
    {
        return listObject(new Mortal(name, hp), aiid, x, y, body);
    }

    // Shots get a serial number when fired; their deaths and removals are logged by it.
    void track(const char* side, std::vector<Particle*>& from, size_t before)
    {
        // Counts on new shots being appended: those from index before onwards are the ones just
        // fired. Empty entries get no serial.
        for (size_t i = before; i < from.size(); ++i) {
            if (!from[i]) continue;
            // Both sides share one counter, so a number is never used twice: two shots of the
            // craft and then one of an enemy become H1, H2 and E3.
            ++serial;
            shots[serial] = {from[i], std::string(side) + std::to_string(serial), from[i]->m_state};
        }
    }

    // In the order the shots were fired.
    void logShots()
    {
        // A removed shot may already be deleted, so its pointer is only looked up among the live
        // ones and is followed only when found there.
        std::set<Particle*> live(list->m_heroList.begin(), list->m_heroList.end());
        live.insert(list->m_enemyList.begin(), list->m_enemyList.end());
        for (auto it = shots.begin(); it != shots.end();) {
            Particle* p = it->second.p;
            std::ostringstream s;
            s << "f" << g_frame << " ";
            if (!live.count(p)) {
                s << "gone " << it->second.name;
                log.push_back(s.str());
                // Erasing gives the next entry, so the increment at the loop's end must be
                // skipped.
                it = shots.erase(it);
                continue;
            }
            // Any change of state is logged as "dies", and the new state is stored so that the
            // same change is not logged again next frame.
            if (p->m_state != it->second.state) {
                it->second.state = p->m_state;
                s << "dies " << it->second.name << " at " << int(p->m_x) << "," << int(p->m_y);
                log.push_back(s.str());
            }
            ++it;
        }
    }

    // Writes a line for each obstacle present in every frame, changed or not, by kind and then
    // slot. The action must stay the last thing on the line, because the test reads its final
    // digit.
    void logObstacles()
    {
        for (int kind = 0; kind < ORN_KIND_COUNT; ++kind)
            for (int slot = 0; slot < ORN_SLOTS; ++slot) {
                COrnament* o = orn->get(kind, slot);
                if (!o) continue;
                std::ostringstream s;
                s << "f" << g_frame << " obstacle " << kind << "/" << slot << " hp " << o->m_hp << " action "
                  << o->m_action;
                log.push_back(s.str());
            }
    }

    // Each frame moves the objects, fires the new shots, gives them serials, runs the projectile
    // list and then logs. The order of these steps is part of the expected result: moving one
    // changes positions or random draws, and with them the log.
    void run()
    {
        setRows(rows());
        game->rushFrames = 100000;
        game->aimRotate = rotateParam(0, 0, 1.2f);
        orn->init(ORN_TYPE_TRAP);
        // More hit points than 160 frames of enemy shots can take, so the craft lives and fires to
        // the end.
        Mortal* craft = new Mortal("craft", 1 << 30);
        craft->m_aiid = CLASS_ID_HERO;
        craft->m_x = 120;
        craft->m_dat = heroRecord;
        craft->cobj_setFlag(COBJ_FLAG_ALIVE | COBJ_FLAG_ENABLE);
        craft->m_player = LoopFac().CreatePlayer(ANIM_SHOTS, BODY_LARGE, true);
        mgr->m_hero = craft;
        std::vector<Mortal*> foes;
        for (int i = 0; i < 24; ++i) {
            // Number 5 is the boss, numbers 3, 10 and 17 are bombers and the others plain enemies.
            const int aiid = i == 5 ? CLASS_ID_BOSS : (i % 7 == 3 ? CLASS_ID_BOMBER : CLASS_ID_ENEMY);
            const int body = i % 3 == 0 ? BODY_LARGE : (i % 3 == 1 ? BODY_SMALL : BODY_WIDE);
            // A grid of six columns and four rows. Number 10, for example, stands at x 380 + 4 *
            // 90 = 740 and y 70 + 1 * 110 = 180, with 25 + 10 = 35 hit points.
            foes.push_back(add("T" + std::to_string(i), aiid, float(380 + (i % 6) * 90), float(70 + (i / 6) * 110),
                               aiid == CLASS_ID_BOSS ? 400 : 25 + i, body));
        }
        // Kept out of foes, so it neither drifts nor fires; a hit on it would show in the log
        // under its own name.
        add("deco", CLASS_ID_DECORATE, 500, 300, 10, BODY_LARGE);
        // The fixed seed makes the battle repeatable. A draw added, dropped or moved after this
        // line shifts all later ones and changes the log.
        eng::srand48(2024);
        auto rnd = [](int n) { return int(eng::lrand48() % n); };
        for (g_frame = 1; g_frame <= 160; ++g_frame) {
            // The enemies drift; the craft weaves.
            for (size_t i = 0; i < foes.size(); ++i)
                if (foes[i]->m_state != XOBJ_STATE_DYING) foes[i]->m_x += (g_frame / 20 + i) % 2 ? -1.5f : 1.5f;
            // A triangle wave of 40 frames between 300 and 380: frame 10 gives 340, frame 20 gives
            // 380, frame 30 gives 340 and frame 40 is back at 300.
            craft->m_y = float(300 + (g_frame % 40 < 20 ? g_frame % 40 : 40 - g_frame % 40) * 4);
            // Set in frames 1-9, 50-59, 100-109 and 150-159, so the battle runs through both
            // settings.
            craft->m_shieldScendsTime = g_frame % 50 < 10 ? 1 : 0;
            orn->Logic();
            newFrame();
            if (g_frame == 90) {
                // Deleted at once: logged before new shots can take their place in memory.
                list->clearLaserParticleDie();
                // Shots logged as gone here leave the map, so the call at the end of the frame
                // does not report them again.
                logShots();
            }

            const size_t h0 = list->m_heroList.size(), e0 = list->m_enemyList.size();
            for (int k = 0; k < 4; ++k) {
                // A bullet fills three of the six places, so it is drawn about half the time.
                static const int kHeroRows[] = {R_BULLET, R_BULLET, R_CANCEL, R_PIERCE, R_BULLET, R_HOMING};
                const int row = kHeroRows[rnd(6)];
                list->creat(craft, int16_t(row), row == R_HOMING ? EMIT_SRC_WINGMAN : EMIT_SRC_HERO_GUN);
                // Only the last entry is moved; if the call added more than one shot, the earlier
                // ones stay where creat put them.
                Particle* p = list->m_heroList.back();
                p->m_y = float(40 + rnd(460));
                p->m_x = float(100 + rnd(300));
            }
            if (g_frame % 15 == 0) list->creat(craft, R_AREA, EMIT_SRC_HERO_GUN);
            // Frames 7, 47, 87 and 127.
            if (g_frame % 40 == 7) {
                game->bombItem = 2;
                list->creat(craft, R_BOMB, EMIT_SRC_BOMB);
            }
            if (g_frame == 30) list->creat(craft, R_LASER, EMIT_SRC_HERO_GUN);
            for (int k = 0; k < 7; ++k) {
                static const int kEnemyRows[] = {R_ENEMY,      R_ENEMY_CANCEL, R_ENEMY_PIERCE,
                                                 R_ENEMY_WIDE, R_ENEMY_FAN,    R_ENEMY_CANCEL};
                // Drawn from all 24 foes, dying ones included, so the range of the draw does not
                // depend on who is still alive.
                Mortal* host = foes[size_t(rnd(int(foes.size())))];
                const size_t before = list->m_enemyList.size();
                list->creat(host, int16_t(kEnemyRows[rnd(6)]), EMIT_SRC_KEYFRAME);
                // Each shot the call added is scattered separately, 0 to 249 to the left and
                // between 30 up and 29 down, which takes two draws per shot.
                for (size_t i = before; i < list->m_enemyList.size(); ++i) {
                    list->m_enemyList[i]->m_x -= float(rnd(250));
                    list->m_enemyList[i]->m_y += float(rnd(60) - 30);
                }
            }
            // Fired this frame; a fresh shot's box is set at its first step.
            track("H", list->m_heroList, h0);
            track("E", list->m_enemyList, e0);
            // Serials are given before this step, so a shot that dies in its first step is already
            // known. Hits are logged from inside the step and thus stand before the deaths and
            // obstacles of the same frame.
            list->Logic();
            logShots();
            logObstacles();
        }
    }

    // Does not own the shot: p may point to freed memory once the lists have dropped it.
    struct Shot {
        Particle* p;
        std::string name;
        int16_t state;
    };
    std::vector<std::string> log;
    std::map<int, Shot> shots;  // by serial
    int serial = 0;
};

TEST_F(CollisionOrder, BusyBattleGivesTheCommittedHitsDeathsAndKills)
{
    run();
    // The scene must be busy enough to mean something.
    int hits = 0, kills = 0, deaths = 0, downed = 0;
    for (const std::string& l : log) {
        hits += l.find(" hit ") != std::string::npos;
        kills += l.find(" killed") != std::string::npos;
        deaths += l.find(" dies ") != std::string::npos;
        // The line ends with the action number, whose last digit tells odd from even; an odd
        // action counts as downed.
        downed += l.find(" obstacle ") != std::string::npos && (l.back() - '0') % 2 == 1;
    }
    EXPECT_GT(hits, 250);
    EXPECT_GT(kills, 5);
    EXPECT_GT(deaths, 500);
    EXPECT_GT(downed, 0);

    // Being set is enough, whatever the value. The skip leaves the test here, so a fresh log is
    // not compared with itself.
    if (std::getenv("VORNHOLD_WRITE_COLLISION_LOG")) {
        std::ofstream out(kLogFile);
        for (const std::string& l : log) out << l << "\n";
        GTEST_SKIP() << "wrote " << kLogFile;
    }
    std::ifstream in(kLogFile);
    ASSERT_TRUE(in) << "no committed log " << kLogFile;
    std::vector<std::string> want;
    for (std::string l; std::getline(in, l);) want.push_back(l);
    // Stops at the first difference, since later lines mostly follow from it.
    for (size_t i = 0; i < want.size() && i < log.size(); ++i)
        ASSERT_EQ(log[i], want[i]) << "first difference at line " << i + 1;
    // Catches a log that matches but ends early or runs on.
    EXPECT_EQ(log.size(), want.size());
}

}  // namespace
}  // namespace projtest
