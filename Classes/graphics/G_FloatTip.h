// A number that rises from a point for 40 frames: kind 0 coins (with the gold picture), kind 1
// a bare number; other kinds live and die but draw nothing.
#pragma once

#include "G_Motion.h"

namespace TARN {

class G_FloatTip : public G_Motion {
public:
    G_FloatTip(int x, int y, int kind, int value);

    void update() override;
    bool isOver() const { return m_tipFrame >= m_tipLife; }

    int getTipFrame() const { return m_tipFrame; }
    int getTipKind() const { return m_tipKind; }
    int getTipValue() const { return m_tipValue; }

private:
    int m_tipFrame;
    int m_tipLife;
    int m_tipKind;
    int m_tipValue;
};

}  // namespace TARN
