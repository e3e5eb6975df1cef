// A boss (class 90): an entry path, a fighting path, a pause in its attacks after losing a
// quarter of its hit points, and a last path. It takes a quarter of every hit, shows a number
// tip per hit, and on death clears the enemy projectiles, scatters three crystal rings and pays
// a large kill reward.
#pragma once

#include <cstdint>

#include "XOBJ.h"

namespace TARN {

class CBoss : public XOBJ {
public:
    CBoss();
    ~CBoss() override;

    void initialize() override;
    void paint() override;
    void logic() override;
    void addHp(int delta) override;
    void setState(int state) override;

    void switchPathIdx(int slot);
    void initPath();
    void initProperty();
    void checkAction();
    void boss_hurtTransparent();
    void boss_setTransparent();
    void paintShadow() {}

    // The three rings of goods-9 crystals at the boss's position.
    void dropCrystalRings();

    static constexpr int kRewardCount = 6;
    static const int32_t kKillReward[kRewardCount];

    int16_t m_hurtBlink = 0;
};

}  // namespace TARN
