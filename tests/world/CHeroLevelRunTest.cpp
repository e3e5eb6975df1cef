#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AnimPlayer.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CHero.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Map.h"
#include "SceneData.h"
#include "Wingman.h"
#include "WorldGame.h"
#include "engine/Backend.h"
#include "engine/Clock.h"

using namespace TARN;

// The demo level with the craft armed as the loading screen arms it, stepped and drawn in the
// battle screen's order: it flies in, fires its gun and wingman and collects what is dropped.
class CHeroLevelRunTest : public WorldGame {
protected:
    struct Outcome {
        std::string record;
        float heroX = 0, heroY = 0;
        int heroState = -1;
        int heroShotsSeen = 0;
        int weaponLevel = 0;
    };

    Outcome play(int frames, const char* shot)
    {
        // As the loading screen does: nothing of an earlier level flies on into the next.
        Singleton<CDropList>::getInstance()->clearAll();
        Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ALL);
        eng::srand48(7);
        game->curPlaneId = 5;
        game->setCurLevelId(1);
        game->planeChoice = 0;
        game->wingmanOn = true;
        game->coins = game->levelCoins = game->energy = 0;
        game->energyMax = 81;
        game->rushFrames = 0;
        game->shieldHits = 0;
        game->heroFireReady = false;
        game->skillOn = false;
        game->skillCooldown = 0;
        game->crazyClickPending = 0;
        game->bombRequest = false;
        game->objectsCreated = 0;
        bool loading = true;
        while (loading) game->sceneMgr->loadRes(0, loading);
        ObjMgr* objs = game->objMgr;
        auto* hero = dynamic_cast<CHero*>(objs->m_hero);
        EXPECT_NE(hero, nullptr);
        if (!hero) return {};
        CHero::setLevelParticle();
        hero->updateBullet();
        CDropList* drops = Singleton<CDropList>::getInstance();
        CParticleList* shots = Singleton<CParticleList>::getInstance();
        Map* map = game->sceneMgr->getMap();
        Outcome out;
        for (int f = 0; f < frames; ++f) {
            if (f == 40) {
                drops->create(hero->m_x, hero->m_y, LEVUP_WEAPON, -1, 0, 0, DROP_TYPE_ENEMY_ITEM, 0);
                drops->create(hero->m_x + 200, hero->m_y - 150, LEVUP_COIN_2, -1, 0, 0, DROP_TYPE_ENEMY, 0);
                drops->create(hero->m_x + 250, hero->m_y - 100, LEVUP_COIN_1, -1, 0, 0, DROP_TYPE_ENEMY_COIN, 0);
            }
            if (game->skillCooldown > 0) --game->skillCooldown;
            cam->update();
            if (map) map->Logic();
            objs->updateContainer();
            drops->Logic();
            objs->Logic();
            shots->Logic();
            out.heroShotsSeen = std::max(out.heroShotsSeen, shots->getHeroCount());
            bool last = f == frames - 1;
            backend().clearRecorded();
            backend().beginFrame(last);
            if (map) map->Draw(int(cam->getCameraLeft()), int(cam->getCameraTop()));
            objs->Paint(OBJ_LEVEL_SCENERY);
            objs->Paint(OBJ_LEVEL_ACTOR);
            shots->PaintHeroBullet();
            Wingman::getInstance()->paint();
            objs->Paint(OBJ_LEVEL_TOP);
            drops->Paint();
            shots->PaintEnemyBullet();
            backend().endFrame();
        }
        if (shot) {
            EXPECT_TRUE(backend().screenshot(temp().file(shot)));
            if (const char* keep = std::getenv("VORNHOLD_KEEP_SHOTS"))
                backend().screenshot(std::string(keep) + "/" + shot);
        }
        out.record = game->dumpRecord();
        out.heroX = hero->m_x;
        out.heroY = hero->m_y;
        out.heroState = hero->m_state;
        out.weaponLevel = hero->m_pro[HERO_PRO_WEAPON_LEVEL];
        return out;
    }
};

TEST_F(CHeroLevelRunTest, CraftFliesInFiresAndCollects)
{
    Outcome o = play(160, "hero_level0.png");
    EXPECT_EQ(o.heroState, HERO_STATE_NORMAL);
    EXPECT_GE(o.heroX, cam->getCameraLeft() + 200);
    EXPECT_GT(o.heroShotsSeen, 0);
    EXPECT_EQ(o.weaponLevel, 1);  // the weapon dropped onto the craft
    EXPECT_EQ(game->coins, 3);    // a coin-2 crystal homed in, a coin-1 reached the top
    EXPECT_EQ(game->levelCoins, 3);
    EXPECT_EQ(Singleton<CDropList>::getInstance()->getCount(), 0);

    // The craft's light grey-blue hull (shaded from eef4fa to 7a8aa0) shows around its point;
    // nothing else near it is that light and that blue. An enemy may cover part of it.
    int sx = int(o.heroX - cam->getCameraLeft()), sy = int(o.heroY - cam->getCameraTop());
    int craftPixels = 0;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            eng::Color4B p = backend().pixel(sx + dx, sy + dy);
            if (p.r >= 0x90 && p.g >= 0x98 && p.b >= 0xa0 && p.b >= p.r && p.b - p.r < 0x30) ++craftPixels;
        }
    EXPECT_GT(craftPixels, 50);
}

TEST_F(CHeroLevelRunTest, TheSameRunGivesTheSameRecord)
{
    Outcome a = play(120, nullptr);
    Outcome b = play(120, nullptr);
    EXPECT_EQ(a.record, b.record);
    EXPECT_FLOAT_EQ(a.heroX, b.heroX);
    EXPECT_FLOAT_EQ(a.heroY, b.heroY);
}
