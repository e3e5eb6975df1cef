/*
 * Builds a resting touch at a block's on-screen centre; current and previous positions are equal,
 * so nothing moved.
 */
#include "BlockTouch.h"

namespace testsupport {

eng::Touch blockCentre(const TARN::UIData& ui, int form, int block)
{
    int r[4] = {0, 0, 0, 0};
    ui.getBlock(form, block, r);
    eng::Touch t;
    t.x = t.prevX = float(r[0]) + float(r[2]) / 2;
    t.y = t.prevY = float(r[1]) + float(r[3]) / 2;
    return t;
}

}  // namespace testsupport
