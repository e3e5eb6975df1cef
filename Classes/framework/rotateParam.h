// A draw rotation: pivot in the engine's y-up coordinates (design x, 540 - design y) and an
// angle in radians; a positive angle turns clockwise on the screen.
#pragma once

namespace TARN {

struct rotateParam {
    float pivotX = 0;
    float pivotY = 0;
    // Owners set the angle before use; 0 keeps an unset rotation harmless.
    float angle = 0;

    rotateParam() = default;
    rotateParam(float x, float y, float a) : pivotX(x), pivotY(y), angle(a) {}
};

}  // namespace TARN
