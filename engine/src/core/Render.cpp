/*
 * Turns draw calls in local coordinates into view pixels and hands them to the current backend.
 * The top of a stack of scale-and-offset transforms is applied at the moment of the call, so a
 * later push does not move what is already queued. Joined quad calls gather under one texture
 * until the texture changes, another kind of draw arrives or flushQuads runs; the other draws
 * flush first, which keeps things in the order they were asked for. When the backend does not look
 * at calls, no geometry is transformed and only its count goes up.
 */
#include "engine/Render.h"

#include <algorithm>
#include <vector>

#include "engine/Backend.h"
#include "engine/Log.h"

namespace eng {

namespace {
// No game batch comes near this; it bounds what a bad count can allocate.
const int kMaxAtlasCapacity = 1 << 20;

// Begins with one default transform, and popTransform leaves the last entry alone, so back() has
// something to return.
std::vector<Transform>& stack()
{
    static std::vector<Transform> s(1);
    return s;
}

Color4F g_drawColor;
Color4F g_clearColor{0, 0, 0, 1};

inline void apply(const Transform& t, float& x, float& y)
{
    x = x * t.sx + t.tx;
    y = y * t.sy + t.ty;
}

std::vector<Quad>& scratch()
{
    static std::vector<Quad> s;
    return s;
}

// The quads of joined calls not yet sent, already in view pixels. On a frame whose calls are
// only counted it holds the texture alone, so that the count is the one a drawn frame makes.
struct Joined {
    TexturePtr texture;
    std::vector<Quad> quads;
};

Joined& joined()
{
    static Joined j = [] {
        Joined made;
        made.quads.reserve(16384);  // a battle's trails together, as in SdlRaster's buffers
        return made;
    }();
    return j;
}

void transformInto(std::vector<Quad>& out, const Quad* quads, int n)
{
    const Transform& t = currentTransform();
    const size_t at = out.size();
    out.insert(out.end(), quads, quads + n);
    for (size_t i = at; i < out.size(); ++i) {
        Quad& q = out[i];
        apply(t, q.tl.x, q.tl.y);
        apply(t, q.bl.x, q.bl.y);
        apply(t, q.tr.x, q.tr.y);
        apply(t, q.br.x, q.br.y);
    }
}
}  // namespace

TextureAtlas::TextureAtlas(TexturePtr texture, int capacity) : m_texture(std::move(texture))
{
    m_quads.resize(size_t(std::clamp(capacity, 0, kMaxAtlasCapacity)));
}

void TextureAtlas::updateQuad(const Quad& quad, int index)
{
    if (index < 0 || index >= capacity()) return;
    m_quads[size_t(index)] = quad;
    // Drawing runs from quad 0 up to m_total, so writing index 5 while m_total is 2 makes six
    // quads drawn, those at 2 to 4 as they stand.
    m_total = std::max(m_total, index + 1);
}

bool TextureAtlas::resizeCapacity(int newCapacity)
{
    if (newCapacity <= 0) return false;
    if (newCapacity > kMaxAtlasCapacity) {
        log("texture atlas capacity %d refused (limit %d)", newCapacity, kMaxAtlasCapacity);
        return false;
    }
    // Quads in use are not cut off: asked for 4 while m_total is 10, the capacity becomes 10.
    m_quads.resize(size_t(std::max(newCapacity, m_total)));
    return true;
}

void TextureAtlas::drawQuads() { drawNumberOfQuads(m_total, 0); }

void TextureAtlas::drawNumberOfQuads(int n, int start)
{
    if (start < 0 || start >= m_total || n <= 0) return;
    // With 10 quads in use, start 8 and n 5 draw the last 2.
    n = std::min(n, m_total - start);
    drawTexturedQuads(m_texture, m_quads.data() + start, n);
}

void drawTexturedQuads(const TexturePtr& texture, const Quad* quads, int n)
{
    Backend* b = Backend::current();
    // Null quads pass on a frame that only counts, since nothing reads them there.
    if (!b || !texture || n <= 0 || (!quads && b->looksAtCalls())) return;
    flushQuads();
    if (!b->looksAtCalls()) {
        b->countCall();
        return;
    }
    // The same buffer serves each call, so its memory is reused from draw to draw.
    std::vector<Quad>& out = scratch();
    out.clear();
    transformInto(out, quads, n);
    b->drawQuads(*texture, out.data(), n);
}

void drawTexturedQuadsJoined(const TexturePtr& texture, const Quad* quads, int n)
{
    Backend* b = Backend::current();
    if (!b || !texture || n <= 0 || (!quads && b->looksAtCalls())) return;
    Joined& j = joined();
    // A different texture ends the pending batch, the same one extends it. On a counted frame only
    // this branch adds to the count, so three calls in a row with one texture count as one.
    if (j.texture != texture) {
        flushQuads();
        j.texture = texture;
        if (!b->looksAtCalls()) b->countCall();
    }
    if (b->looksAtCalls()) transformInto(j.quads, quads, n);
}

void flushQuads()
{
    Joined& j = joined();
    if (!j.texture) return;
    Backend* b = Backend::current();
    // Without a backend the pending quads are dropped. The held pointer has kept the texture alive
    // since the first joined call.
    if (b && !j.quads.empty()) b->drawQuads(*j.texture, j.quads.data(), int(j.quads.size()));
    j.quads.clear();
    j.texture.reset();
}

void setDrawColor(const Color4F& c) { g_drawColor = c; }

const Color4F& drawColor() { return g_drawColor; }

void drawSolidRect(float x0, float y0, float x1, float y1, const Color4F& c)
{
    Backend* b = Backend::current();
    if (!b) return;
    flushQuads();
    if (!b->looksAtCalls()) {
        b->countCall();
        return;
    }
    const Transform& t = currentTransform();
    apply(t, x0, y0);
    apply(t, x1, y1);
    // A negative scale swaps the corners: with sx -1 and no offset, x from 0 to 10 becomes 0 to
    // -10, and is passed on as -10 to 0.
    b->fillRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), c);
}

void drawRect(float x0, float y0, float x1, float y1)
{
    const float xy[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
    drawPoly(xy, 4, true);
}

void drawPoly(const float* xy, int pointCount, bool closed)
{
    Backend* b = Backend::current();
    if (!b || !xy || pointCount <= 0) return;
    flushQuads();
    if (!b->looksAtCalls()) {
        b->countCall();
        return;
    }
    const Transform& t = currentTransform();
    std::vector<float> pts(xy, xy + size_t(pointCount) * 2);
    for (int i = 0; i < pointCount; ++i) apply(t, pts[size_t(2 * i)], pts[size_t(2 * i + 1)]);
    b->outline(pts.data(), pointCount, closed, g_drawColor);
}

void setClearColor(const Color4F& c) { g_clearColor = c; }

const Color4F& clearColor() { return g_clearColor; }

void pushTransform(const Transform& t)
{
    // The new entry already includes those below it, so drawing needs only the top. With scale 2
    // and offset 10 below, pushing scale 3 and offset 5 gives scale 6 and offset 10 + 2 * 5 = 20;
    // x = 1 then lands on 26, the same as going through 8 first.
    const Transform cur = stack().back();
    Transform n;
    n.sx = cur.sx * t.sx;
    n.sy = cur.sy * t.sy;
    n.tx = cur.tx + cur.sx * t.tx;
    n.ty = cur.ty + cur.sy * t.ty;
    stack().push_back(n);
}

void popTransform()
{
    if (stack().size() > 1) stack().pop_back();
}

// The reference holds until the next push, pop or reset.
const Transform& currentTransform() { return stack().back(); }

void resetTransforms() { stack().assign(1, Transform()); }

}  // namespace eng
