// Battle sprites drawn from a small shape language: polygons, rectangles and ovals filled flat
// or with a gradient, with an outline, and soft glows. Shapes are painted into a rectangle of
// a texture with 4 x 4 samples a pixel, so edges are smooth; nothing leaves the rectangle.
//
// Readable source: a look is a list of shapes, painted in order, each one of
//   {"poly": [[x, y], ...]}, {"rect": [x, y, w, h]}, {"oval": [cx, cy, rx, ry]}, {"glow": [cx, cy, r]}
// with "fill" (colour "RRGGBBAA"), "to" (the gradient's far colour), "dir" ("v" top to bottom,
// "h" left to right, "r" centre to edge), "line" (outline colour), "width" (the outline's) and
// "mirror" (true: also painted reflected about y = 0, for craft seen from above). A look may
// instead be {"use": "<name of shapes in the file's library>" (or a list of names),
// "tint": "RRGGBBAA", "scale": k, "flip": true, "shift": [x, y], "origin": [x, y]}: every
// colour mixed towards the tint by its alpha, the shapes scaled, moved by the shift and
// mirrored left to right.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "builder/Picture.h"

namespace pack {

struct SpriteShape {
    enum Kind { Polygon, Oval, Glow } kind = Polygon;
    std::vector<float> points;    // polygon: x, y pairs; oval: cx, cy, rx, ry; glow: cx, cy, r
    uint32_t fill = 0xffffffffu;  // 0xRRGGBBAA
    uint32_t fillTo = 0;          // the gradient's far colour
    bool gradient = false;
    char dir = 'v';
    uint32_t line = 0;  // 0: no outline
    int width = 1;      // the outline's, in pixels
    bool mirror = false;
};

struct SpriteLook {
    std::vector<SpriteShape> shapes;
    bool hasOrigin = false;  // false: shape point (0, 0) is the rectangle's centre
    int originX = 0, originY = 0;
};

using ShapeLibrary = std::map<std::string, std::vector<SpriteShape>>;

// Paints the shapes over the rectangle (x, y, w, h) of the canvas with shape point (0, 0) at
// canvas point (x + originX, y + originY).
void paintShapes(Canvas& c, int x, int y, int w, int h, float originX, float originY,
                 const std::vector<SpriteShape>& shapes);

// Paints a look into the rectangle, centred unless the look gives its origin.
void paintLook(Canvas& c, int x, int y, int w, int h, const SpriteLook& look);

// Reads a file's "shapes" object (name -> list of shapes); false with what is wrong in error.
bool shapeLibraryFromJson(const nlohmann::json& j, ShapeLibrary& out, std::string& error);
// Reads a look (a list of shapes or a use of the library).
bool lookFromJson(const nlohmann::json& j, const ShapeLibrary& library, SpriteLook& out, std::string& error);

}  // namespace pack
