// One dropped goods item: plain goods fall to the ground line and lie there; crystals scatter
// for a few frames, then home to the craft or to a point at the top of the view.
#pragma once

#include <cstdint>

namespace TARN {

class AnimPlayer;

enum DropType {
    DROP_TYPE_ENEMY = 0,
    DROP_TYPE_PARTICLE = 1,
    DROP_TYPE_BOSS = 2,
    DROP_TYPE_HERO = 3,
    DROP_TYPE_ENEMY_ITEM = 4,
    DROP_TYPE_BOX = 5,
    DROP_TYPE_ENEMY_COIN = 6,
    DROP_TYPE_ENEMY_ENERGY = 7,
};

enum DropTarget {
    DROP_TARGET_HERO = 0,
    DROP_TARGET_TOP_CENTRE = 1,
    DROP_TARGET_TOP_RIGHT = 2,
};

enum DropState {
    DROP_STATE_ACTIVE = 0,
    DROP_STATE_PICKED = 1,
};

class CDropGoods {
public:
    CDropGoods(float x, float y, int goodsID, int unused, int reachKind, float angle, int dropType, float speed);
    ~CDropGoods();
    CDropGoods(const CDropGoods&) = delete;
    CDropGoods& operator=(const CDropGoods&) = delete;

    // One frame; false when the item is to be deleted.
    bool logic();
    void paint();

    void updateColRect();
    bool bInCameraShow(int margin) const;
    bool isInCamera() const { return bInCameraShow(0); }
    bool pathLogic();
    void crystalLogic();
    void absorptionGoodsLogic();
    void crystalEnemyLogic();
    void crystalParticleLogic();
    void crystalBossLogic();
    void crystalHeroLogic();
    void crystalBoxLogic();
    void crystalGoldLogic() {}
    void initSpeed();
    void initCrystalSpeed();
    void pathLogic2();
    static int getGoodsID(int dealerRow);

    bool isCrystal() const;
    // The current target point in world units.
    void targetPoint(float& x, float& y) const;

    // Sub-kind of a goods-16 item for a draw r of 0-99.
    static int gateSubKind(int r);
    // Counter of a crystal of a drop type (0 outside the types).
    static int crystalLife(int dropType);

    float m_x = 0, m_y = 0;
    float m_launchVx = 0, m_launchVy = 0;
    float m_launchAx = 0, m_launchAy = 0;
    int32_t m_life = 0;
    int16_t m_animId = 1;
    int16_t m_actionId = 0;
    float m_vx = 0, m_vy = 0;
    uint8_t m_bAttracted = 0;
    int16_t m_pickState = DROP_STATE_ACTIVE;
    int16_t m_goodsID = 0;
    int32_t m_reachKind = 0;
    int16_t* m_colRect = nullptr;    // 4 values, owned
    AnimPlayer* m_player = nullptr;  // owned
    float m_angle = 0;
    int32_t m_dropType = 0;
    float m_speed = 0;
    int32_t m_target = DROP_TARGET_HERO;
    int32_t m_subKind = 0;

private:
    void bounce();
    void angledLogic();
    // The player's current action, or the stored one without a player.
    int currentAction() const;
};

}  // namespace TARN
