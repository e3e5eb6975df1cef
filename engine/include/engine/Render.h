// Immediate drawing: quad batches ("texture atlases"), primitives and the clear colour.
// Coordinates are design units with y up (0..960 x 0..540 before the current node scale); the
// renderer maps them through the current transform to view pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Texture.h"

namespace eng {

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

struct V3F_C4B_T2F {
    float x = 0, y = 0, z = 0;
    Color4B color;
    float u = 0, v = 0;  // v = 0 at the picture's top row
};

// Corner order: top-left, bottom-left, top-right, bottom-right.
struct Quad {
    V3F_C4B_T2F tl, bl, tr, br;
};

// A batch of quads on one texture, drawn in one draw call.
class TextureAtlas {
public:
    TextureAtlas(TexturePtr texture, int capacity);
    const TexturePtr& texture() const { return m_texture; }
    int capacity() const { return int(m_quads.size()); }
    int totalQuads() const { return m_total; }
    // Writes quad i (0 <= i < capacity); the count of quads grows to i + 1. Out of range is ignored.
    void updateQuad(const Quad& quad, int index);
    // Grows (never below the current count); false when newCapacity is not positive.
    bool resizeCapacity(int newCapacity);
    void removeAllQuads() { m_total = 0; }
    // Draws quads [0, totalQuads) in one call.
    void drawQuads();
    void drawNumberOfQuads(int n, int start = 0);
    const std::vector<Quad>& quads() const { return m_quads; }

private:
    TexturePtr m_texture;
    std::vector<Quad> m_quads;
    int m_total = 0;
};

// Primitives in the current transform.
void setDrawColor(const Color4F& c);
void drawSolidRect(float x0, float y0, float x1, float y1, const Color4F& c);
void drawRect(float x0, float y0, float x1, float y1);  // outline, current draw colour
void drawPoly(const float* xy, int pointCount, bool closed);
void setClearColor(const Color4F& c);
const Color4F& clearColor();
const Color4F& drawColor();

// Draws n quads of one texture in one call, through the current transform. On a frame whose
// calls are only counted (Backend::looksAtCalls false) the quads are not read and may be null.
void drawTexturedQuads(const TexturePtr& texture, const Quad* quads, int n);
// The same, except that calls following one another with one texture join into one draw call:
// the joined quads go out before anything else is drawn, or at the frame's end (flushQuads), so
// the order of what is drawn stays as it was.
void drawTexturedQuadsJoined(const TexturePtr& texture, const Quad* quads, int n);
// Sends what drawTexturedQuadsJoined still holds; every other drawing call does it first.
void flushQuads();

// The current transform: design point -> view pixel. The director pushes each node's scale.
struct Transform {
    float sx = 1, sy = 1, tx = 0, ty = 0;
};
void pushTransform(const Transform& t);  // composes with the current one
void popTransform();
const Transform& currentTransform();
void resetTransforms();  // back to the identity; the director does it at each frame start

}  // namespace eng
