// The battle's 960 x 540 view window in world units (y down).
#pragma once

#include "Singleton.h"

namespace TARN {

class Camera {
public:
    Camera();

    virtual float getSpeedX() { return m_speedX; }
    virtual void setSpeedX(float speed) { m_speedX = speed; }
    virtual float getMapSpeedX() { return m_mapSpeedX; }
    virtual void setMapSpeedX(float speed) { m_mapSpeedX = speed; }

    float getCameraLeft() const { return m_cameraLeft; }
    float getCameraTop() const { return m_cameraTop; }
    float getCameraRight() const { return m_cameraRight; }
    float getCameraBottom() const { return m_cameraBottom; }
    float getCameraW() const { return m_cameraW; }
    float getCameraH() const { return m_cameraH; }
    float getCameraW_w() const { return m_cameraW_w; }
    float getCameraH_h() const { return m_cameraH_h; }

    void setSize(float w, float h);
    // A battle always starts at the left end of the world, so x is not used.
    void setPosition(float x, float y);
    void update();

    void addCameraLeft(int d) { m_cameraLeft += float(d); }
    void addCameraTop(int d) { m_cameraTop += float(d); }
    void addCameraRight(int d) { m_cameraRight += float(d); }
    void addCameraBottom(int d) { m_cameraBottom += float(d); }

private:
    float m_speedX = 0;
    float m_mapSpeedX = 0;
    float m_cameraLeft = 0, m_cameraTop = 0, m_cameraRight = 0, m_cameraBottom = 0;
    float m_cameraW = 0, m_cameraH = 0;
    float m_cameraW_w = 0, m_cameraH_h = 0;
};

}  // namespace TARN
