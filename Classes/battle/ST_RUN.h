// Screen: the battle. Steps the whole battle world one frame in a fixed order, revives the
// craft while spare lives remain and ends the battle without one, and draws the battle scene,
// the head-up display and the in-battle popups. Touches go to BattleTouch.
#pragma once

#include <cstdint>
#include <vector>

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class XOBJ;

class ST_RUN : public GameState {
public:
    explicit ST_RUN(GST_FLAG flag);
    ~ST_RUN() override;

    void touchesBegan(eng::TouchSet* touches) override;
    void touchesMoved(eng::TouchSet* touches) override;
    void touchesEnded(eng::TouchSet* touches) override;
    void paint() override;
    // True when the frame ran to its end, false when a step stopped it early.
    bool logicFrame();
    void logic() override { logicFrame(); }
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // Keeps the craft 50 units inside the view's sides.
    void logicTime();

    // The turret angle in radians from the craft (x1, y1) toward (x2, y2), world units; sets
    // heroFacing. Never points the turret downward.
    static float get_moveAngle(float x1, float y1, float x2, float y2);

    // The tutorial's hooks.
    static int TeachingOperationLogic();
    static void TeachingOperationIcon();
    static void TeachingOperationPaint();
    static int usedOperationTeachingBegan(float x, float y, eng::Touch* touch);
    static int usedOperationTeachingMove(float x, float y, eng::Touch* touch);
    static int usedOperationTeachingEnded(float x, float y);

    // Endless mode: the records the spawner copies, and one spawner tick.
    void initEnemy();
    void createEnemy(float unused);
    static void getObjXY(int animId, int16_t* record, XOBJ* obj);

    int32_t m_nextSpawnId = 500;
    std::vector<int32_t> foreverSpawnList;

private:
    void revive();
    void endBattle();

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
