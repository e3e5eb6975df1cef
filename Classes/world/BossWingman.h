// A boss escort (class 91): rides on its boss (the object of its link) at the offset it had at
// set-up, attacks through its key frames only while the boss fights and does not pause, takes a
// quarter of every hit with hits capped at 80, drops nothing and pays a kill reward.
#pragma once

#include <cstdint>

#include "XOBJ.h"

namespace TARN {

class BossWingman : public XOBJ {
public:
    BossWingman();
    ~BossWingman() override;

    void initialize() override;
    void paint() override;
    void logic() override;
    void addHp(int delta) override;
    void setState(int state) override;

    void switchPathIdx(int slot);
    void initPath();
    void initProperty();
    void checkAction();
    void hurtTransparent();
    void setTransparent();
    void update_moveAngle(float tx, float ty);
    void paintShadow() {}

    // The escort's boss: the linked object when it is a boss, else null.
    XOBJ* getBoss() const;

    static constexpr int kRewardCount = 6;
    static const int32_t kKillReward[kRewardCount];

    int16_t m_hurtBlink = 0;
    float m_offsetX = 0;
    float m_offsetY = 0;

private:
    // Whether the offset was taken from a boss; an escort without one is never placed.
    bool m_bHasOffset = false;
};

}  // namespace TARN
