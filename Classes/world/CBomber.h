// A diving bomber (class 34): flies a straight line from its dive angle and speed with a vertical
// acceleration solved on its first step so that it meets the ground line at the craft, crashes
// there, rams the craft, and loses a fixed 8 hit points to every hit.
#pragma once

#include <cstdint>

#include "XOBJ.h"

namespace TARN {

class CBomber : public XOBJ {
public:
    CBomber();
    ~CBomber() override;

    void initialize() override;
    void paint() override;
    void logic() override;
    void addHp(int delta) override;
    void setState(int state) override;

    float closeBomberToHero();
    void setLimitPositionBomberDisappear();
    void initPath();
    void initProperty();
    void checkAction();
    void update_moveAngle(float tx, float ty);
    void bomber_hurtTransparent();
    void bomber_setTransparent();
    void creatMissileType(int type);
    void creatBomberMissile(int type, bool lockCraft);
    void creatMissile(int type, bool lockCraft);
    void paintShadow() {}

    // The dive set-up of the first step; without a finite time to the craft the bomber keeps
    // its straight line.
    void initDive();

    int16_t m_hurtBlink = 0;
};

}  // namespace TARN
