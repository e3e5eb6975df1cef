// A point moved frame by frame by a velocity that an acceleration changes; with the obstruct
// rule an axis stops for good once its velocity changes sign or reaches zero.
#pragma once

namespace TARN {

class G_Motion {
public:
    G_Motion();
    virtual ~G_Motion();

    virtual void setPosition(float x, float y);
    virtual void setVelocity(float vx, float vy);
    virtual void setAcceleration(float ax, float ay);
    virtual void setHasObstruct(bool obstruct);
    virtual void update();

    float getX() const { return m_locX; }
    float getY() const { return m_locY; }
    float getVelX() const { return m_velX; }
    float getVelY() const { return m_velY; }
    bool isStopX() const { return m_bStopX; }
    bool isStopY() const { return m_bStopY; }

protected:
    float m_locX, m_locY;
    float m_velX, m_velY;
    float m_accelX, m_accelY;
    bool m_bObstruct;
    bool m_bStopX, m_bStopY;
};

}  // namespace TARN
