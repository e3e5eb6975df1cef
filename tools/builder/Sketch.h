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

// The night sky of the full-screen pictures: #0b1430 at the top to #1c2c5c at the bottom, a star
// for every 2600 pixels, the brightest with four faint neighbours. The seed picks the stars.
void starrySky(Canvas& c, uint32_t seed);

// Paints the colour over the rectangle by the colour's alpha byte; a pixel keeps the larger of
// its own alpha and the colour's.
void blendRect(Canvas& c, int x, int y, int w, int h, uint32_t colour);
// A filled box with a border bw pixels wide, both colours set as they are.
void box(Canvas& c, int x, int y, int w, int h, uint32_t fill, uint32_t border, int bw);

// A panel of the front end: #1a2a50 at alpha 0xe0 with a 2-pixel #6aa0d8 border.
void panel(Canvas& c, int x, int y, int w, int h);

}  // namespace pack
