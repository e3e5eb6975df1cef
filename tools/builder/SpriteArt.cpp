/*
 * Reads sprite shapes from JSON and paints them, smoothed at the edges, into a rectangle of a
 * Canvas. shapeLibraryFromJson fills the named shapes that lookFromJson looks up, copies and
 * transforms, so the library has to be read first; paintLook and paintShapes hand the shapes one
 * by one to paintOne. Points are floats relative to an origin, and their meaning depends on the
 * kind: pairs for a polygon, centre and radii for an oval or glow. The painting relies on
 * shapeFromJson having checked point counts and radii.
 */
#include "builder/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "builder/Sketch.h"

namespace pack {

namespace {

using nlohmann::json;

constexpr int kSamples = 4;  // per axis and pixel

float channel(uint32_t c, int shift) { return float((c >> shift) & 0xff); }

uint32_t mix(uint32_t a, uint32_t b, float t) { return mixColour(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Source colour c at coverage k painted over the canvas pixel (straight alpha).
void blend(Canvas& canvas, int x, int y, uint32_t c, float k)
{
    // k scales the colour's own alpha. Past the return sa is above zero, hence oa too, so the
    // division below holds. The position is not checked here; paintOne cuts it to the canvas.
    const float sa = channel(c, 0) / 255.0f * std::clamp(k, 0.0f, 1.0f);
    if (sa <= 0) return;
    const uint32_t d = canvas.pixel(x, y);
    const float da = channel(d, 0) / 255.0f;
    const float oa = sa + da * (1 - sa);
    uint32_t out = uint32_t(std::lround(oa * 255)) & 0xff;
    for (int shift = 24; shift >= 8; shift -= 8) {
        const float v = (channel(c, shift) * sa + channel(d, shift) * da * (1 - sa)) / oa;
        out |= (uint32_t(std::lround(v)) & 0xff) << shift;
    }
    canvas.setPixel(x, y, out);
}

// Counts the edges that a line to the right of the point crosses, and an odd count is inside, so a
// polygon that covers an area twice leaves a hole there. An edge is only divided by its height
// once its ends are known to lie on different sides of y.
bool insidePolygon(const std::vector<float>& p, float x, float y)
{
    bool in = false;
    const size_t n = p.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

bool inside(const SpriteShape& s, float x, float y)
{
    if (s.kind == SpriteShape::Oval) {
        const float dx = (x - s.points[0]) / s.points[2], dy = (y - s.points[1]) / s.points[3];
        return dx * dx + dy * dy <= 1;
    }
    return insidePolygon(s.points, x, y);
}

struct Bounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

Bounds boundsOf(const SpriteShape& s)
{
    if (s.kind != SpriteShape::Polygon) {
        // A glow has only three values, so its radius serves both axes; points[3] is read for an
        // oval alone.
        const float rx = s.points[2], ry = s.kind == SpriteShape::Glow ? s.points[2] : s.points[3];
        return {s.points[0] - rx, s.points[1] - ry, s.points[0] + rx, s.points[1] + ry};
    }
    Bounds b{s.points[0], s.points[1], s.points[0], s.points[1]};
    for (size_t i = 0; i + 1 < s.points.size(); i += 2) {
        b.left = std::min(b.left, s.points[i]);
        b.right = std::max(b.right, s.points[i]);
        b.top = std::min(b.top, s.points[i + 1]);
        b.bottom = std::max(b.bottom, s.points[i + 1]);
    }
    return b;
}

uint32_t shade(const SpriteShape& s, const Bounds& b, float x, float y)
{
    if (!s.gradient) return s.fill;
    const float w = std::max(1e-3f, b.right - b.left), h = std::max(1e-3f, b.bottom - b.top);
    float t = (y - b.top) / h;
    if (s.dir == 'h') t = (x - b.left) / w;
    if (s.dir == 'r') {
        // Radial: 0 in the middle, 1 at the middle of each side of the bounds. Corners come out
        // near 1.41, which mix cuts to 1, the full end colour.
        const float dx = (x - (b.left + b.right) / 2) / (w / 2), dy = (y - (b.top + b.bottom) / 2) / (h / 2);
        t = std::sqrt(dx * dx + dy * dy);
    }
    return mix(s.fill, s.fillTo, t);
}

// ox and oy are the shape's origin on the canvas. The coverage of all pixels is worked out first
// and the colours second, because the line test looks at neighbours on four sides.
void paintOne(Canvas& c, int rx, int ry, int rw, int rh, float ox, float oy, const SpriteShape& s)
{
    const Bounds b = boundsOf(s);
    // Pixels the shape may touch, cut to the rectangle and the canvas.
    const int x0 = std::max({rx, 0, int(std::floor(ox + b.left)) - 1});
    const int y0 = std::max({ry, 0, int(std::floor(oy + b.top)) - 1});
    const int x1 = std::min({rx + rw, c.width, int(std::ceil(ox + b.right)) + 1});
    const int y1 = std::min({ry + rh, c.height, int(std::ceil(oy + b.bottom)) + 1});
    if (x0 >= x1 || y0 >= y1) return;
    if (s.kind == SpriteShape::Glow) {
        const float r = std::max(0.5f, s.points[2]);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) {
                const float dx = float(px) + 0.5f - ox - s.points[0], dy = float(py) + 0.5f - oy - s.points[1];
                const float d = std::sqrt(dx * dx + dy * dy) / r;
                // The glow fades with the square of what is left of the radius: half way out its
                // strength is 0.25. It takes no line.
                if (d < 1) blend(c, px, py, shade(s, b, px - ox, py - oy), (1 - d) * (1 - d));
            }
        return;
    }
    const int w = x1 - x0, h = y1 - y0;
    std::vector<float> cover(size_t(w) * size_t(h), 0);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(s, float(px) + (float(sx) + 0.5f) / kSamples - ox,
                                   float(py) + (float(sy) + 0.5f) / kSamples - oy);
            cover[size_t(py - y0) * size_t(w) + size_t(px - x0)] = float(hits) / (kSamples * kSamples);
        }
    auto at = [&](int px, int py) {
        // Pixels beyond the cut area count as empty, so a shape that the rectangle cuts off gets
        // its line along the cut as well.
        if (px < x0 || py < y0 || px >= x1 || py >= y1) return 0.0f;
        return cover[size_t(py - y0) * size_t(w) + size_t(px - x0)];
    };
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const float k = at(px, py);
            if (k <= 0) continue;
            const float cx = float(px) + 0.5f - ox, cy = float(py) + 0.5f - oy;
            bool edge = false;
            // An edge pixel is at least half covered and has a less than half covered one within
            // s.width steps left, right, up or down, so the line grows inwards. A line of 0 means
            // none.
            for (int d = 1; s.line && k >= 0.5f && !edge && d <= s.width; ++d)
                edge = std::min({at(px - d, py), at(px + d, py), at(px, py - d), at(px, py + d)}) < 0.5f;
            // The line itself goes on at full coverage; the thin rim outside it, below half
            // coverage, takes the line colour too, so no fill shows around the line.
            if (edge)
                blend(c, px, py, s.line, 1);
            else if (s.line && k < 0.5f)
                blend(c, px, py, s.line, k);
            else
                blend(c, px, py, shade(s, b, cx, cy), k);
        }
}

bool colour(const json& j, const char* key, uint32_t& out, std::string& error)
{
    // A missing key is no error and leaves out as it was, so the caller's default stands.
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = std::string("\"") + key + "\" is not a colour string";
        return false;
    }
    const std::string s = j[key].get<std::string>();
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str(), &end, 16);
    // Exactly eight characters must be used up: "ff8800" is refused, as its alpha is missing.
    if (s.size() != 8 || !end || *end) {
        error = "bad colour \"" + s + "\"";
        return false;
    }
    out = uint32_t(v);
    return true;
}

// Flattens nested lists, so [[0, 0], [8, 0]] and [0, 0, 8, 0] read the same. On false, out may
// hold the numbers read so far.
bool numbers(const json& j, std::vector<float>& out)
{
    if (!j.is_array()) return false;
    for (const json& v : j) {
        if (v.is_array()) {
            if (!numbers(v, out)) return false;
        } else if (v.is_number()) {
            out.push_back(v.get<float>());
        } else {
            return false;
        }
    }
    return true;
}

bool shapeFromJson(const json& j, SpriteShape& s, std::string& error)
{
    if (!j.is_object()) {
        error = "a shape is not an object";
        return false;
    }
    std::vector<float> p;
    if (j.contains("poly")) {
        s.kind = SpriteShape::Polygon;
        if (!numbers(j["poly"], p) || p.size() < 6 || p.size() % 2) {
            error = "a polygon needs three or more [x, y] points";
            return false;
        }
    } else if (j.contains("rect")) {
        s.kind = SpriteShape::Polygon;
        std::vector<float> r;
        if (!numbers(j["rect"], r) || r.size() != 4 || r[2] <= 0 || r[3] <= 0) {
            error = "a rectangle needs [x, y, w, h] with a positive size";
            return false;
        }
        // The four corners in turn make the rectangle a polygon from here on: [2, 3, 10, 5]
        // becomes (2, 3), (12, 3), (12, 8), (2, 8).
        p = {r[0], r[1], r[0] + r[2], r[1], r[0] + r[2], r[1] + r[3], r[0], r[1] + r[3]};
    } else if (j.contains("oval")) {
        s.kind = SpriteShape::Oval;
        if (!numbers(j["oval"], p) || p.size() != 4 || p[2] <= 0 || p[3] <= 0) {
            error = "an oval needs [cx, cy, rx, ry] with positive radii";
            return false;
        }
    } else if (j.contains("glow")) {
        s.kind = SpriteShape::Glow;
        if (!numbers(j["glow"], p) || p.size() != 3 || p[2] <= 0) {
            error = "a glow needs [cx, cy, r] with a positive radius";
            return false;
        }
    } else {
        error = "a shape needs \"poly\", \"rect\", \"oval\" or \"glow\"";
        return false;
    }
    for (float v : p)
        if (!std::isfinite(v) || std::fabs(v) > 4096) {
            error = "a shape point is out of range";
            return false;
        }
    s.points = p;
    const std::string dir = j.value("dir", std::string("v"));
    if (dir != "v" && dir != "h" && dir != "r") {
        error = "\"dir\" is not v, h or r";
        return false;
    }
    s.dir = dir[0];
    s.mirror = j.value("mirror", false);
    s.width = std::clamp(j.value("width", 1), 1, 16);
    s.gradient = j.contains("to");
    return colour(j, "fill", s.fill, error) && colour(j, "to", s.fillTo, error) && colour(j, "line", s.line, error);
}

bool shapeListFromJson(const json& j, std::vector<SpriteShape>& out, std::string& error)
{
    if (!j.is_array()) {
        error = "a look is not a list of shapes";
        return false;
    }
    for (const json& e : j) {
        SpriteShape s;
        if (!shapeFromJson(e, s, error)) return false;
        out.push_back(s);
    }
    return true;
}

uint32_t tinted(uint32_t c, uint32_t tint)
{
    // Zero stays zero, because a line of 0 means no line and a tint would make it nonzero.
    if (!c) return c;
    // The tint's alpha is its strength: 0x80 moves each channel about half way (128 / 255). The
    // alpha of c is put back afterwards.
    const uint32_t mixed = mix(c, tint | 0xff, channel(tint, 0) / 255.0f);
    return (mixed & 0xffffff00u) | (c & 0xff);
}

}  // namespace

void paintShapes(Canvas& c, int x, int y, int w, int h, float originX, float originY,
                 const std::vector<SpriteShape>& shapes)
{
    const float ox = float(x) + originX, oy = float(y) + originY;
    for (const SpriteShape& s : shapes) {
        paintOne(c, x, y, w, h, ox, oy, s);
        if (!s.mirror) continue;
        SpriteShape m = s;
        // Odd places are y values, so the copy is turned top to bottom about the origin. For an
        // oval or glow only the centre moves; points[3] is a radius and must stay positive.
        for (size_t i = 1; i < m.points.size(); i += 2)
            if (m.kind == SpriteShape::Polygon || i == 1) m.points[i] = -m.points[i];
        paintOne(c, x, y, w, h, ox, oy, m);
    }
}

void paintLook(Canvas& c, int x, int y, int w, int h, const SpriteLook& look)
{
    // Without an origin of its own the look is centred on the rectangle; a width of 15 gives 7.5.
    const float ox = look.hasOrigin ? float(look.originX) : float(w) / 2;
    const float oy = look.hasOrigin ? float(look.originY) : float(h) / 2;
    paintShapes(c, x, y, w, h, ox, oy, look.shapes);
}

bool shapeLibraryFromJson(const json& j, ShapeLibrary& out, std::string& error)
{
    if (j.is_null()) return true;
    if (!j.is_object()) {
        error = "\"shapes\" is not an object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::vector<SpriteShape> shapes;
        if (!shapeListFromJson(it.value(), shapes, error)) {
            error = "shapes \"" + it.key() + "\": " + error;
            return false;
        }
        out[it.key()] = shapes;
    }
    return true;
}

bool lookFromJson(const json& j, const ShapeLibrary& library, SpriteLook& out, std::string& error)
{
    out = SpriteLook();
    // A plain list is taken as it stands: tint, scale, shift, flip and origin are read only with
    // "use".
    if (j.is_array()) return shapeListFromJson(j, out.shapes, error);
    if (!j.is_object() || !j.contains("use") || !(j["use"].is_string() || j["use"].is_array())) {
        error = "a look is neither a list of shapes nor a use of named shapes";
        return false;
    }
    // One name, or several whose shapes are painted in turn.
    const json names = j["use"].is_string() ? json::array({j["use"]}) : j["use"];
    for (const json& n : names) {
        const std::string name = n.is_string() ? n.get<std::string>() : std::string();
        const auto found = library.find(name);
        if (found == library.end()) {
            error = "no shapes named \"" + name + "\"";
            return false;
        }
        out.shapes.insert(out.shapes.end(), found->second.begin(), found->second.end());
    }
    uint32_t tint = 0;
    if (!colour(j, "tint", tint, error)) return false;
    const bool flip = j.value("flip", false);
    const float scale = j.value("scale", 1.0f);
    // Written as a negated range so that NaN fails too.
    if (!(scale > 0 && scale <= 256)) {
        error = "\"scale\" is not in (0, 256]";
        return false;
    }
    std::vector<float> shift;
    if (j.contains("shift") && (!numbers(j["shift"], shift) || shift.size() != 2)) {
        error = "\"shift\" is not [x, y]";
        return false;
    }
    // Works on copies, so the library keeps its shapes. The order counts: with scale 2, an x shift
    // of 3 and flip, an x of 10 goes to 20, 23, then -23. The line width is not scaled.
    for (SpriteShape& s : out.shapes) {
        for (float& v : s.points) v *= scale;
        for (size_t i = 0; !shift.empty() && i < 2 * (s.kind == SpriteShape::Polygon ? s.points.size() / 2 : 1); ++i)
            s.points[i] += shift[i % 2];
        if (tint) {
            s.fill = tinted(s.fill, tint);
            s.fillTo = tinted(s.fillTo, tint);
            s.line = tinted(s.line, tint);
        }
        if (flip)
            for (size_t i = 0; i < s.points.size(); i += 2)
                if (s.kind == SpriteShape::Polygon || i == 0) s.points[i] = -s.points[i];
    }
    if (j.contains("origin")) {
        std::vector<float> o;
        if (!numbers(j["origin"], o) || o.size() != 2) {
            error = "\"origin\" is not [x, y]";
            return false;
        }
        out.hasOrigin = true;
        // Drops the fraction, 7.9 giving 7. The origin is not scaled, shifted or flipped with the
        // shapes.
        out.originX = int(o[0]);
        out.originY = int(o[1]);
    }
    return true;
}

}  // namespace pack
