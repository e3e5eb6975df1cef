// Small drawing helpers the picture steps share: colour mixing, painting over a canvas by an
// opacity, the front end's starry night sky and its panels.
#pragma once

#include <cstdint>

#include "builder/Picture.h"

namespace pack {

// a + (b - a) * num / den on each byte of two 0xRRGGBBAA colours, in integers.
uint32_t mixColour(uint32_t a, uint32_t b, int num, int den);
// The same at t (0 gives a, 1 gives b), each byte rounded to nearest.
uint32_t mixColour(uint32_t a, uint32_t b, float t);

// An opaque colour, one int a channel.
struct Rgb {
    int r, g, b;
};

// Paints the colour over the pixel at the opacity (0-255, more counts as 255); the pixel becomes
// opaque. Outside the canvas nothing is painted.
void blendOpaque(Canvas& c, int x, int y, Rgb col, int alpha);
void fillOpaque(Canvas& c, int x, int y, int w, int h, Rgb col, int alpha);

// The night sky of the full-screen pictures, the one generator of every picture step: a gradient
// from top to bottom (opaque), stars with the brightest given four faint neighbours.
struct SkyLook {
    uint32_t top = 0x0b1430ffu, bottom = 0x1c2c5cffu;
    int stars = -1;     // how many; -1 gives one for every 2600 pixels
    int starRows = -1;  // the rows from the top that hold them; -1 gives every row
};
// The seed picks the stars.
void starrySky(Canvas& c, uint32_t seed, const SkyLook& look = SkyLook());

// Paints the colour over the rectangle by the colour's alpha byte; a pixel keeps the larger of
// its own alpha and the colour's. Over a pixel that is not opaque the colour is laid as glass
// over glass, so that a see-through panel keeps its own colour.
void blendRect(Canvas& c, int x, int y, int w, int h, uint32_t colour);
// A filled box with a border bw pixels wide, both colours set as they are.
void box(Canvas& c, int x, int y, int w, int h, uint32_t fill, uint32_t border, int bw);

// A panel of the front end: by default #1a2a50 at alpha 0xe0 with a 2-pixel #6aa0d8 border.
void panel(Canvas& c, int x, int y, int w, int h, uint32_t fill = 0x1a2a50e0u, uint32_t border = 0x6aa0d8ffu);

}  // namespace pack
