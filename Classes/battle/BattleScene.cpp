/*
 * Draws the battle world back to front, each layer covering those before it, so moving a call
 * changes what hides what. The positions come from the shared camera, the content from the
 * managers and lists that CGame and the singletons hold. The caller's extras bits switch the
 * optional layers on, and paintHud is a separate call that belongs after paintScene.
 */
#include "BattleScene.h"

#include "BattleHud.h"
#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "Camera.h"
#include "G_FloatTipMgr.h"
#include "GameEffect.h"
#include "Map.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "SceneMgr.h"
#include "Tools.h"
#include "UIData.h"
#include "Wingman.h"

namespace TARN {

void BattleScene::paintScene(unsigned extras)
{
    CGame* g = CGame::getInstance();
    Camera* cam = Singleton<Camera>::getInstance();
    // Without a scene manager or a map the background is skipped and the other layers are still
    // drawn.
    if (Map* map = g->sceneMgr ? g->sceneMgr->getMap() : nullptr) {
        const int left = int(cam->getCameraLeft());
        const int top = int(cam->getCameraTop());
        map->Draw(left, top);
    }
    const bool marks = extras & BATTLE_MARKS;
    if (marks && g->rushFrames > 0) g->paintWhileLine();
    // Only the low byte of overlayAlpha counts, so a value of 256 would give alpha 0.
    if (extras & RUSH_OVERLAY) {
        // Its own colour: the shared one keeps the alpha other screens gave it.
        const __color fill = {0, 0, 0, uint8_t(g->overlayAlpha & 0xff)};
        Tools::fillRect(0, 0, 960, 540, &fill);
    }
    Singleton<OrnamentList>::getInstance()->Paint();
    ObjMgr* objs = g->objMgr;
    if (objs) objs->Paint(OBJ_LEVEL_SCENERY);
    if (objs) objs->Paint(OBJ_LEVEL_ACTOR);
    CParticleList* shots = Singleton<CParticleList>::getInstance();
    shots->PaintHeroBullet();
    if (extras & WINGMAN) Wingman::getInstance()->paint();
    if (objs) objs->Paint(OBJ_LEVEL_TOP);
    if (extras & FLOAT_TIPS) G_FloatTipMgr::getShared()->draw();
    if (marks) {
        // Used without a null test, so the UI data must exist before BATTLE_MARKS is asked for.
        UIData* ui = g->uiData;
        ui->drawBlockAnim(UI_FORM_BATTLE_HUD, 3);
        ui->drawBlockAnim(UI_FORM_BATTLE_HUD, 4);
        ui->drawBlockAnim(UI_FORM_BATTLE_HUD, 6);
    }
    Singleton<CDropList>::getInstance()->Paint();
    shots->PaintEnemyBullet();
    GameEffect* fx = Singleton<GameEffect>::getInstance();
    fx->game_DrawScreenEffect();
    fx->game_PaintEffects();
}

void BattleScene::paintHud()
{
    BattleHud::paintNewGame(true);
    BattleHud::paintBossUI();
}

}  // namespace TARN
