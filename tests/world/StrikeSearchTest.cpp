// The craft bullets' strike search answered from an index of the paint list: it must leave the
// objects as the walk over the paint list did (the objects walked past hold their collision
// box, the rest are untouched) and see at once what a hit changes for the next bullet.
#include <gtest/gtest.h>

#include <functional>

#include "ProjectileFixture.h"

namespace projtest {
namespace {

// A target that runs something of the test's when struck.
class Reacting : public Target {
public:
    void addHp(int delta) override
    {
        Target::addHp(delta);
        if (onHit) onHit();
    }
    std::function<void()> onHit;
};

class StrikeSearchTest : public ProjectileWorld {
protected:
    void SetUp() override
    {
        ProjectileWorld::SetUp();
        setRows({{Rec{.speed = 0, .flag = PARTICLE_FLAG_KEEP}}});
        Target* gun = makeHero(100, 500);
        delete gun->m_player;
        gun->m_player = nullptr;
    }
    Particle* fireAt(float x, float y)
    {
        list->creat(mgr->m_hero, 0, EMIT_SRC_WINGMAN);
        Particle* p = list->m_heroList.back();
        p->m_x = x;
        p->m_y = y;
        p->updateColBox();
        return p;
    }
    Reacting* addReacting(float x, float y) { return listObject(new Reacting(), CLASS_ID_ENEMY, x, y, BODY_LARGE); }
};

TEST_F(StrikeSearchTest, ObjectsWalkedPastHoldTheirCollisionBoxAndTheRestAreUntouched)
{
    Target* before = addObject(CLASS_ID_ENEMY, 200, 300);
    Target* scenery = addObject(CLASS_ID_SCENERY, 300, 300);
    Target* struck = addObject(CLASS_ID_ENEMY, 400, 300);
    Target* after = addObject(CLASS_ID_ENEMY, 500, 300);
    fireAt(400, 300);
    step();
    EXPECT_EQ(struck->taken, 10);
    EXPECT_EQ(before->m_boxKind, COBJ_BOX_COLLIDE);
    EXPECT_EQ(struck->m_boxKind, COBJ_BOX_COLLIDE);
    EXPECT_EQ(scenery->m_boxKind, COBJ_BOX_NONE);  // never a target
    EXPECT_EQ(after->m_boxKind, COBJ_BOX_NONE);

    // An object with another box kind keeps it and its box until a bullet walks past it.
    list->clearList(PARTICLE_OWNER_ALL);
    newFrame();
    after->cobj_setBox(COBJ_BOX_RECT);
    const std::vector<int16_t> rect(after->m_box, after->m_box + 4);
    fireAt(200, 300);
    list->Logic();
    EXPECT_EQ(before->taken, 10);
    EXPECT_EQ(after->m_boxKind, COBJ_BOX_RECT);
    EXPECT_EQ(std::vector<int16_t>(after->m_box, after->m_box + 4), rect);

    // A bullet that strikes nothing walks past every target.
    list->clearList(PARTICLE_OWNER_ALL);
    fireAt(700, 100);
    step();
    for (Target* t : {before, struck, after}) EXPECT_EQ(t->m_boxKind, COBJ_BOX_COLLIDE);
    EXPECT_EQ(scenery->m_boxKind, COBJ_BOX_NONE);
}

TEST_F(StrikeSearchTest, TheNextBulletSeesWhatAHitChanged)
{
    // Two bullets on the first object struck; what its hit does decides whom the second strikes.
    struct Case {
        const char* what;
        bool otherFirst;  // the other object comes first in paint order
        float otherX;
        std::function<void(Reacting* hit, Target* other)> react;
        int hitTakes, otherTakes;
    };
    const Case cases[] = {
        {"changes nothing", false, 400, [](Reacting*, Target*) {}, 20, 0},
        {"moves another onto the bullet", true, 700,
         [](Reacting*, Target* o) {
             o->m_x = 400;
             o->cobj_setBox(COBJ_BOX_NONE);
         },
         10, 10},
        {"dies", false, 400, [](Reacting* h, Target*) { h->m_state = XOBJ_STATE_DYING; }, 10, 10},
        {"leaves the paint list", false, 400,
         [this](Reacting*, Target*) { mgr->m_paintList.erase(mgr->m_paintList.begin()); }, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->clearList(PARTICLE_OWNER_ALL);
        for (auto& e : mgr->m_objList) delete e.second;
        mgr->m_objList.clear();
        mgr->m_paintList.clear();
        mgr->m_paintLevel.clear();
        Target* other = c.otherFirst ? addObject(CLASS_ID_ENEMY, c.otherX, 300) : nullptr;
        Reacting* hit = addReacting(400, 300);
        if (!other) other = addObject(CLASS_ID_ENEMY, c.otherX, 300);
        bool reacted = false;
        hit->onHit = [&c, &reacted, hit, other] {
            if (!reacted) c.react(hit, other);
            reacted = true;
        };
        fireAt(400, 300);
        fireAt(400, 300);
        step();
        EXPECT_EQ(hit->taken, c.hitTakes);
        EXPECT_EQ(other->taken, c.otherTakes);
    }
}

}  // namespace
}  // namespace projtest
