// The grid of enemy shots answers as the walk over the whole list does: the first overlapping
// shot in list order, and every overlapping shot, for boxes of every shape and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ParticleGrid.h"
#include "ProjectileFixture.h"
#include "Tools.h"

namespace projtest {
namespace {

class ParticleGridTest : public ProjectileWorld {};

TEST_F(ParticleGridTest, AnswersAsTheWalkOverTheListDoes)
{
    setRows({{Rec{.action = SHOT_ENEMY, .speed = 0, .flag = PARTICLE_FLAG_KEEP}}});
    Target* host = bareHost(CLASS_ID_ENEMY, 500, 300);
    eng::srand48(99);
    auto rnd = [](int lo, int hi) { return lo + int(eng::lrand48() % (hi - lo + 1)); };
    // Boxes of one battle, a few far away, tiny, huge, inverted or at the 16-bit edges.
    auto randomBox = [&](int16_t* b, int i) {
        const int kind = i % 10;
        int x = rnd(-100, 1100), y = rnd(-100, 700), w = rnd(0, 40), h = rnd(0, 40);
        if (kind == 1) x += rnd(5000, 20000);  // far along the level
        if (kind == 2) w = rnd(300, 3000);     // a beam
        if (kind == 3) w = h = 0;              // a point
        if (kind == 4) std::swap(x, w);        // inverted in x
        if (kind == 5) {
            x = -32768;
            w = 65535;
        }  // the whole width
        b[0] = int16_t(std::clamp(x, -32768, 32767));
        b[1] = int16_t(std::clamp(y, -32768, 32767));
        b[2] = int16_t(std::clamp(x + w, -32768, 32767));
        b[3] = int16_t(std::clamp(y + h, -32768, 32767));
        if (kind == 6) std::swap(b[1], b[3]);  // inverted in y
    };
    std::vector<Particle*>& shots = list->m_enemyList;
    for (int i = 0; i < 400; ++i) {
        list->creat(host, 0, EMIT_SRC_KEYFRAME);
        randomBox(shots.back()->m_colBox, i);
        if (i % 13 == 0) shots.back()->m_state = 1;  // dying shots are left out
    }
    Particle* cleared = shots[17];
    shots[17] = nullptr;  // a slot cleared during a walk

    ParticleGrid grid;
    grid.build(shots, [](const Particle* p) { return p->m_state == 0; });
    for (int q = 0; q < 3000; ++q) {
        int16_t box[4];
        randomBox(box, q % 4 == 0 ? 2 : q % 2 == 0 ? 0 : 1);  // usable query boxes only
        ASSERT_TRUE(ParticleGrid::usable(box));
        std::set<size_t> want;
        for (size_t i = 0; i < shots.size(); ++i)
            if (shots[i] && shots[i]->m_state == 0 && Tools::isRectIntersect(shots[i]->m_colBox, box)) want.insert(i);
        auto match = [&](size_t i) {
            return shots[i] && shots[i]->m_state == 0 && Tools::isRectIntersect(shots[i]->m_colBox, box);
        };
        const size_t first = grid.first(box, shots.size(), match);
        ASSERT_EQ(first, want.empty() ? shots.size() : *want.begin()) << "query " << q;
        // A limit hides what lies at or past it.
        if (!want.empty()) {
            ASSERT_EQ(grid.first(box, *want.begin(), match), *want.begin());
        }
        std::set<size_t> seen;
        grid.each(box, [&](size_t i) {
            if (match(i)) seen.insert(i);
        });
        ASSERT_EQ(seen, want) << "query " << q;
    }
    shots[17] = cleared;  // the list frees it
}

TEST_F(ParticleGridTest, AnEmptyListAnswersNothing)
{
    ParticleGrid grid;
    grid.build(std::vector<Particle*>{}, [](const Particle*) { return true; });
    const int16_t box[4] = {0, 0, 10, 10};
    EXPECT_EQ(grid.first(box, 0, [](size_t) { return true; }), 0u);
    int calls = 0;
    grid.each(box, [&](size_t) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace projtest
