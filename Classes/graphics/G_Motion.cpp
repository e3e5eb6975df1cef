/*
 * Advances a position by velocity and velocity by acceleration once per update, with x and y
 * handled independently. With obstruct set, an axis halts for good once its velocity would reach
 * zero or reverse.
 */
#include "G_Motion.h"

namespace TARN {

namespace {
void stepAxis(float& loc, float& vel, float accel, bool obstruct, bool& stopped)
{
    if (stopped) return;
    loc += vel;
    float next = vel + accel;
    // Velocity 2 with acceleration -2 stops after this move; an axis starting at velocity 0 stops
    // at once, whatever its acceleration.
    if (obstruct && next * vel <= 0.0f) {
        vel = 0.0f;
        stopped = true;
    } else {
        vel = next;
    }
}
}  // namespace

G_Motion::G_Motion()
    : m_locX(0),
      m_locY(0),
      m_velX(0),
      m_velY(0),
      m_accelX(0),
      m_accelY(0),
      m_bObstruct(false),
      m_bStopX(false),
      m_bStopY(false)
{
}

G_Motion::~G_Motion() = default;

void G_Motion::setPosition(float x, float y)
{
    m_locX = x;
    m_locY = y;
}

void G_Motion::setVelocity(float vx, float vy)
{
    m_velX = vx;
    m_velY = vy;
}

void G_Motion::setAcceleration(float ax, float ay)
{
    m_accelX = ax;
    m_accelY = ay;
}

void G_Motion::setHasObstruct(bool obstruct)
{
    m_bObstruct = obstruct;
    // Lets halted axes move again.
    m_bStopX = false;
    m_bStopY = false;
}

void G_Motion::update()
{
    stepAxis(m_locX, m_velX, m_accelX, m_bObstruct, m_bStopX);
    stepAxis(m_locY, m_velY, m_accelY, m_bObstruct, m_bStopY);
}

}  // namespace TARN
