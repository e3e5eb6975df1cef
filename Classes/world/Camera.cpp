/*
 * Keeps the edges of the view window in world units. setPosition centres it vertically using the
 * half height from setSize, so a size must be set first.
 */
#include "Camera.h"

namespace TARN {

Camera::Camera() { setSize(960.0f, 540.0f); }

void Camera::setSize(float w, float h)
{
    m_cameraW = w;
    m_cameraH = h;
    m_cameraW_w = w / 2;
    m_cameraH_h = h / 2;
}

void Camera::setPosition(float x, float y)
{
    (void)x;
    m_cameraLeft = 0;
    m_cameraRight = m_cameraW;
    // With the default height of 540, y = 270 gives top 0 and bottom 540.
    m_cameraTop = y - m_cameraH_h;
    m_cameraBottom = y + m_cameraH_h;
}

void Camera::update()
{
    m_cameraLeft += m_speedX;
    m_cameraRight += m_speedX;
}

}  // namespace TARN
