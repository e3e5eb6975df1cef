/*
 * Moves a tip by -6 in y per update and counts frames up to 40, when isOver turns true.
 */
#include "G_FloatTip.h"

namespace TARN {

G_FloatTip::G_FloatTip(int x, int y, int kind, int value)
    : m_tipFrame(0), m_tipLife(40), m_tipKind(kind), m_tipValue(value)
{
    setPosition(float(x), float(y));
    setVelocity(0.0f, -6.0f);
    setAcceleration(0.0f, 0.0f);
    // With no acceleration y never stops: -6 * -6 is positive.
    setHasObstruct(true);
}

void G_FloatTip::update()
{
    if (m_tipFrame < m_tipLife) ++m_tipFrame;
    G_Motion::update();
}

}  // namespace TARN
