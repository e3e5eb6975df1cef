/*
 * Turns design-space positions, whose y grows downwards over 540 units, into textured quads and
 * filled rectangles, and adds integer geometry, number and string helpers. Nothing here keeps
 * state of its own between calls, so the helpers can be called in any order. The geometry is
 * layered: the side test feeds the segment crossing test, that test guards the crossing point, and
 * the line-against-rectangle methods run both against the four edges. Crossing products are taken
 * in 128 bits and the result is clamped back to int.
 */
#include "Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace TARN {

namespace {
const float kDesignH = 540.0f;
const char* const kSource = "jni/../../Classes/Classes/Tools";

// Geometry products of two 32-bit differences need more than 64 bits.
using wide = __int128;

// Converting a double outside the int range is undefined in C++, so both ends are tested before
// the cast. NaN, the one value unequal to itself, becomes 0; other values lose their fraction
// towards zero.
int clampToInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return int(v);
}

int clampToInt(wide v)
{
    if (v > wide(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v < wide(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(v);
}

void setCorner(eng::V3F_C4B_T2F& c, float x, float y, const eng::Color4B& col, float u, float v)
{
    c.x = x;
    c.y = y;
    c.z = 0;
    c.color = col;
    c.u = u;
    c.v = v;
}

// Scales bytes 0-255 to floats 0-1. The four floats are the caller's default and count only when c
// is null.
eng::Color4F toColor4F(const __color* c, float r, float g, float b, float a)
{
    if (!c) return eng::Color4F{r, g, b, a};
    return eng::Color4F{c->r / 255.0f, c->g / 255.0f, c->b / 255.0f, c->a / 255.0f};
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Quads and drawing

ScreenSize Tools::getScreenSize()
{
    // This is the frame size reported by the director, not the fixed 960 by 540 design space that
    // the drawing helpers assume.
    const eng::Director& d = eng::Director::shared();
    return ScreenSize{d.frameWidth(), d.frameHeight()};
}

eng::Quad Tools::setModule(float x, float y, float w, float h, float srcX, float srcY, const eng::Texture* texture,
                           int transform, const __color* colour, int unused)
{
    return setModule(x, y, w, h, srcX, srcY, texture, transform, colour, 1.0f, 1.0f, unused);
}

eng::Quad Tools::setModule(float x, float y, float w, float h, float srcX, float srcY, const eng::Texture* texture,
                           int transform, const __color* colour, float kx, float ky, int)
{
    // A missing texture still gives a finite quad.
    float W = texture ? float(texture->pixelsWide()) : 0.0f;
    float H = texture ? float(texture->pixelsHigh()) : 0.0f;
    // Both sizes are divisors below, so zero is replaced by 1.
    if (W <= 0) W = 1;
    if (H <= 0) H = 1;

    // Half-texel inset: L/R and T/B are the centres of the first and last texel.
    const float L = (2 * srcX + 1) / (2 * W);
    // Steps from the first texel centre to the last, w - 1 texels on. With W = 256, srcX = 0 and w
    // = 32, L is 1/512 and R is 63/512, the centre of texel 31. Sampling therefore stays off the
    // neighbouring pictures in a shared texture.
    const float R = L + (2 * w - 2) / (2 * W);
    const float T = (2 * srcY + 1) / (2 * H);
    const float B = T + (2 * h - 2) / (2 * H);

    // A turned picture swaps its box but not its texture rectangle: a 30 by 10 source covers 10 by
    // 30 on screen.
    const bool turned = isTurnedTransform(transform);
    const float bw = turned ? h : w;
    const float bh = turned ? w : h;
    const float left = x * kx, right = (x + bw) * kx;
    // Flips y, since the engine's y grows upwards. With ky = 1, y = 100 and a box 40 tall, top is
    // 440 and bottom is 400. The scale applies before the flip, so the design's upper edge stays
    // at 540.
    const float top = kDesignH - y * ky, bottom = kDesignH - (y + bh) * ky;

    eng::Color4B col;
    if (colour) col = eng::Color4B{colour->r, colour->g, colour->b, colour->a};

    // The texture's edges at the top-left, top-right, bottom-left and bottom-right corners, for
    // each transform: L or R for u, T or B for v.
    static const char* const kCorners[8][4] = {
        {"LT", "RT", "LB", "RB"}, {"RT", "RB", "LT", "LB"}, {"RB", "LB", "RT", "LT"}, {"LB", "LT", "RB", "RT"},
        {"RT", "LT", "RB", "LB"}, {"LB", "RB", "LT", "RT"}, {"RB", "RT", "LB", "LT"}, {"LT", "LB", "RT", "RB"},
    };
    // A transform outside 1 to 7 falls back to row 0, the unturned picture, so the table is never
    // read out of bounds.
    const char* const* corner = kCorners[transform >= 1 && transform <= 7 ? transform : 0];
    float uv[4][2];
    for (int c = 0; c < 4; ++c) {
        uv[c][0] = corner[c][0] == 'R' ? R : L;
        uv[c][1] = corner[c][1] == 'B' ? B : T;
    }

    eng::Quad q;
    setCorner(q.tl, left, top, col, uv[0][0], uv[0][1]);
    setCorner(q.tr, right, top, col, uv[1][0], uv[1][1]);
    setCorner(q.bl, left, bottom, col, uv[2][0], uv[2][1]);
    setCorner(q.br, right, bottom, col, uv[3][0], uv[3][1]);
    return q;
}

__color Tools::tintToColor(int tint)
{
    const uint32_t t = uint32_t(tint);
    // Green and blue lie swapped against the usual order.
    return __color{uint8_t(t >> 16), uint8_t(t), uint8_t(t >> 8), uint8_t(t >> 24)};
}

void Tools::fillRect(int x, int y, int w, int h, const __color* colour)
{
    // A null colour fills with opaque black.
    const eng::Color4F c = toColor4F(colour, 0, 0, 0, 1);
    eng::drawSolidRect(float(x), kDesignH - float(y), float(x) + float(w), kDesignH - float(y) - float(h), c);
}

void Tools::fillRect(const FRect& rect, const __color* colour)
{
    const eng::Color4F c = toColor4F(colour, 0, 0, 0, 1);
    eng::drawSolidRect(rect.getMinX(), kDesignH - rect.getMinY(), rect.getMaxX(), kDesignH - rect.getMaxY(), c);
}

// Covers the 960 by 540 screen except for a hole given as x, y, w, h. The side bands take the full
// height and the other two only the hole's width, so the bands do not overlap and a translucent
// colour is not laid on twice. For {100, 50, 200, 80} the right band starts at 300 and is 660
// wide, and the lower one starts at 130 and is 410 tall.
void Tools::drawRectTeaching(const int* rect, const __color* colour)
{
    if (!rect) return;
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    fillRect(0, 0, x, 540, colour);
    fillRect(x + w, 0, 960 - (x + w), 540, colour);
    fillRect(x, 0, w, y, colour);
    fillRect(x, y + h, w, 540 - (y + h), colour);
}

void Tools::drawRect(const int*)
{
    // The debug outline is switched off.
}

void Tools::drawRect(int x, int y, int w, int h, const __color* colour)
{
    eng::setDrawColor(toColor4F(colour, 0, 0, 0, 1));
    eng::drawRect(float(x), float(y), float(x) + float(w), float(y) - float(h));
}

void Tools::drawRect(const FRect& rect, const __color* colour)
{
    eng::setDrawColor(toColor4F(colour, 0, 0, 0, 1));
    eng::drawRect(rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMaxY());
}

// ---------------------------------------------------------------------------------------------
// Geometry

bool Tools::isPointInRect(int px, int py, int x1, int y1, int x2, int y2)
{
    // The corners may come in either order, and points on the edges count as inside.
    return px >= std::min(x1, x2) && px <= std::max(x1, x2) && py >= std::min(y1, y2) && py <= std::max(y1, y2);
}

bool Tools::isPointInRect(int px, int py, const int16_t* rect)
{
    if (!rect) return false;
    // Here rect is left, top, right, bottom, with right and bottom excluded, unlike the overload
    // above. A rectangle of zero width or height therefore holds no point.
    if (rect[2] < rect[0] || rect[3] < rect[1]) return false;
    return px >= rect[0] && px < rect[2] && py >= rect[1] && py < rect[3];
}

// Sign of the cross product of the vectors from the point to the line's two ends; 0 means the
// three points lie on one line. For the line (0,0)-(10,0) and the point (5,5) the product is 25 +
// 25 = 50, so the result is 1.
int Tools::isPointAtLeftRight(int x1, int y1, int x2, int y2, int px, int py)
{
    const wide v = wide(int64_t(x1) - px) * (int64_t(y2) - py) - wide(int64_t(y1) - py) * (int64_t(x2) - px);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool Tools::isTwoLineIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const int s1 = isPointAtLeftRight(x3, y3, x4, y4, x1, y1);
    const int s2 = isPointAtLeftRight(x3, y3, x4, y4, x2, y2);
    // The product is positive only when both ends lie strictly on the same side of the other line.
    // An end exactly on that line gives 0, so touching counts as crossing.
    if (s1 * s2 > 0) return false;
    const int s3 = isPointAtLeftRight(x1, y1, x2, y2, x3, y3);
    const int s4 = isPointAtLeftRight(x1, y1, x2, y2, x4, y4);
    if (s3 * s4 > 0) return false;
    if (s1 != 0 || s2 != 0) return true;
    return std::min(x1, x2) <= std::max(x3, x4) && std::min(x3, x4) <= std::max(x1, x2);
}

// Writes each line as y * dx = dy * x + constant, with r as the first line's constant and o as the
// second's, and solves for x. For (0,0)-(10,10) and (0,10)-(10,0), l is 100, m is -100, o is 100
// and r is 0, so x = 1000 / 200 = 5 and y = 5. The caller owns the returned point.
XPoint<int>* Tools::getPoint_TwoLineIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!isTwoLineIntersect(x1, y1, x2, y2, x3, y3, x4, y4)) return nullptr;
    const wide l = wide(int64_t(x4) - x3) * (int64_t(y2) - y1);
    const wide m = wide(int64_t(y4) - y3) * (int64_t(x2) - x1);
    // Equal products mean parallel lines, which would divide by zero below. Overlapping segments
    // on one line also end here, so null does not prove that the segments are apart.
    if (l == m) return nullptr;
    if (x1 == x2 && x3 == x4) return nullptr;
    const wide o = wide(y3) * x4 - wide(x3) * y4;
    const wide r = wide(y1) * x2 - wide(x1) * y2;
    // Integer division of the exact values; the result is brought back into int range.
    const wide xn = (wide(int64_t(x2) - x1) * o - r * (int64_t(x4) - x3)) / (l - m);
    const int x = clampToInt(xn);
    float y;
    // A vertical first line has no slope to evaluate, so y comes from the second, whose x span
    // cannot be zero once parallel lines are ruled out.
    if (x1 == x2)
        y = (float(int64_t(y4) - y3) * float(x) + float(o)) / float(int64_t(x4) - x3);
    else
        y = (float(int64_t(y2) - y1) * float(x) + float(r)) / float(int64_t(x2) - x1);
    return new XPoint<int>(x, clampToInt(double(y)));
}

bool Tools::isLineColWidthRect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom)
{
    // The end tests catch a segment lying wholly inside, which crosses none of the four edges.
    if (isPointInRect(x1, y1, left, top, right, bottom)) return true;
    if (isPointInRect(x2, y2, left, top, right, bottom)) return true;
    return isTwoLineIntersect(x1, y1, x2, y2, left, top, left, bottom) ||
           isTwoLineIntersect(x1, y1, x2, y2, left, bottom, right, bottom) ||
           isTwoLineIntersect(x1, y1, x2, y2, right, top, right, bottom) ||
           isTwoLineIntersect(x1, y1, x2, y2, left, top, right, top);
}

XPoint<int>* Tools::getPoint_LineColWidthRect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom)
{
    // A start inside the rectangle is itself the answer. Otherwise the vertical edges are tried
    // before the horizontal ones, and in each pair the edge facing the start comes first.
    if (isPointInRect(x1, y1, left, top, right, bottom)) return new XPoint<int>(x1, y1);
    const int firstX = x1 < x2 ? left : right;
    const int secondX = x1 < x2 ? right : left;
    for (int ex : {firstX, secondX})
        if (XPoint<int>* p = getPoint_TwoLineIntersect(x1, y1, x2, y2, ex, top, ex, bottom)) return p;
    const int firstY = y1 < y2 ? top : bottom;
    const int secondY = y1 < y2 ? bottom : top;
    for (int ey : {firstY, secondY})
        if (XPoint<int>* p = getPoint_TwoLineIntersect(x1, y1, x2, y2, left, ey, right, ey)) return p;
    return nullptr;
}

bool Tools::isRectIntersect(const int16_t* a, const int16_t* b)
{
    if (!a || !b) return false;
    return isRectIntersect(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
}

bool Tools::isRectIntersect(int aLeft, int aTop, int aRight, int aBottom, int bLeft, int bTop, int bRight, int bBottom)
{
    // Rectangles that only share an edge or a corner count as intersecting.
    return bRight >= aLeft && aRight >= bLeft && bBottom >= aTop && aBottom >= bTop;
}

bool Tools::isContain(const int* a, const int* b)
{
    if (!a || !b) return false;
    // Sizes of extreme corners do not fit 32 bits; they count as negative and fail.
    auto size = [](int lo, int hi) { return clampToInt(wide(hi) - lo); };
    // Turns left, top, right, bottom corners into origin and size; a is the outer rectangle and b
    // the inner one.
    return contains(a[0], a[1], size(a[0], a[2]), size(a[1], a[3]), b[0], b[1], size(b[0], b[2]), size(b[1], b[3]));
}

bool Tools::contains(int x, int y, int w, int h, int X, int Y, int W, int H)
{
    if (w < 0 || h < 0 || W < 0 || H < 0) return false;
    // An inner rectangle without area is never contained, whereas one that touches the outer edges
    // from inside is.
    if (W == 0 || H == 0) return false;
    if (X < x || Y < y) return false;
    // Far edges in 64 bits: a sum past 32 bits simply lies beyond every 32-bit bound.
    return int64_t(X) + W <= int64_t(x) + w && int64_t(Y) + H <= int64_t(y) + h;
}

bool Tools::isEmpty(const int16_t* rect) { return rect && rect[0] == rect[2] && rect[1] == rect[3]; }

// Moves the rectangle in place and returns the same pointer, so calls can be chained. Results are
// narrowed to 16 bits without clamping.
int16_t* Tools::translate(int16_t* rect, int dx, int dy)
{
    if (!rect) return rect;
    rect[0] = int16_t(rect[0] + dx);
    rect[2] = int16_t(rect[2] + dx);
    rect[1] = int16_t(rect[1] + dy);
    rect[3] = int16_t(rect[3] + dy);
    return rect;
}

int Tools::getDistance(int dx, int dy)
{
    const int64_t p = std::llabs(int64_t(dx));
    const int64_t q = std::llabs(int64_t(dy));
    const int64_t m = std::min(p, q);
    // Approximates the length without a square root as the longer side plus about 3/8 of the
    // shorter. For 300 and 400 that is 700 - 150 - 75 + 37 = 512, where the exact length is 500.
    return clampToInt(wide(p + q - (m >> 1) - (m >> 2) + (m >> 3)));
}

int Tools::getDistance(int x1, int y1, int x2, int y2)
{
    // The differences are taken in double, so distant points cannot overflow int; the root is then
    // cut to a whole number.
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    return clampToInt(std::sqrt(dx * dx + dy * dy));
}

// Angle in radians from the first point to the second, from 0 up to a full turn, 0 pointing right
// and growing towards smaller y. From (0,0) to (-10,-10), dy is 10 and dx is -10, so atan gives
// -0.785 and the half turn brings it to 2.356. Coinciding points give 0.
float Tools::getAngle_Hor_R(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y1 - y2;
    if (std::fabs(dx) < 1e-6f) {
        if (dy < -1e-6f) return 4.712389f;
        if (dy > 1e-6f) return 1.5707964f;
        return 0;
    }
    if (std::fabs(dy) < 1e-6f) return dx < -1e-6f ? 3.1415927f : 0.0f;
    double a = std::atan(double(dy) / double(dx));
    // atan only covers the right half-plane, so directions to the left need half a turn added.
    if (dx < 0) a += 3.141592653;
    while (a < 0) a += 6.283185306;
    while (a >= 6.283185306) a -= 6.283185306;
    return float(a);
}

bool Tools::getEquationRoot(float a, float b, float c, float* r1, float* r2)
{
    if (!r1 || !r2) return false;
    // Without a square term the equation is linear: its one root goes to r1, and r2 is filled with
    // -1. When false is returned, neither output has been written.
    if (std::fabs(a) < 1e-6f) {
        if (std::fabs(b) < 1e-6f) return false;
        *r1 = float(-double(c) / double(b));
        *r2 = -1;
        return true;
    }
    const float d = b * b - 4 * a * c;
    if (d < -1e-6f) return false;
    // Rounding can leave a discriminant just below zero, which passed the test above; the clamp
    // keeps the root from becoming NaN. For a = 1, b = -3, c = 2 the discriminant is 1 and the
    // roots are 2 and 1.
    const double sq = std::sqrt(std::max(0.0, double(d)));
    if (std::fabs(d) < 1e-6f) {
        *r1 = float((-double(b) + sq) / (2.0 * a));
        *r2 = -1;
    } else {
        *r1 = float((-double(b) + sq) / (2.0 * a));
        *r2 = float((-double(b) - sq) / (2.0 * a));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Numbers, strings and hooks

bool Tools::Int_Compare(int a, int op, int b)
{
    // The numbers are the calling convention for op, so they must not be reordered; an unknown op
    // compares as false.
    switch (op) {
        case 0:
            return a > b;
        case 1:
            return a >= b;
        case 2:
            return a == b;
        case 3:
            return a <= b;
        case 4:
            return a < b;
        case 5:
            return a != b;
        default:
            return false;
    }
}

int Tools::getRandom(unsigned int n)
{
    // Returning early for 0 also keeps the modulo below from dividing by zero. Results run from 0
    // to n - 1.
    if (n <= 1) return 0;
    return int(static_cast<unsigned long>(eng::lrand48()) % n);
}

int Tools::getRandom(int a, int b)
{
    // The upper bound is excluded: 5 and 8 give 5, 6 or 7. An empty or reversed range gives a.
    if (b <= a) return a;
    // b - a may not fit an int; the span always fits unsigned.
    return int(int64_t(a) + getRandom(unsigned(int64_t(b) - a)));
}

// Squares a n times, giving a to the power 2^n rather than a to the n: 3 with n = 2 gives 81.
// Unsigned arithmetic makes overflow wrap, and n of 0 or less returns a unchanged.
int Tools::exponent(int a, int n)
{
    uint32_t v = uint32_t(a);
    // Past 32 squarings every 32-bit value has settled (even ones at 0, odd ones at 1).
    n = std::min(n, 32);
    for (int i = 0; i < n; ++i) v *= v;
    return int32_t(v);
}

bool Tools::isInArray(const int* array, int count, int value)
{
    if (!array) return false;
    for (int i = 0; i < count; ++i)
        if (array[i] == value) return true;
    return false;
}

int Tools::adjustData(int v, int min, int max)
{
    // Testing max < min first makes min win when the bounds are reversed.
    if (max < min || v < min) return min;
    if (v > max) return max;
    return v;
}

int Tools::readFromByteArray(const unsigned char* data, int arr_len, int offset, int length)
{
    if (!(data && arr_len > 0 && length > 0 && offset >= 0 && offset < arr_len) || int64_t(offset) + length > arr_len)
        eng::hardAssert("data && arr_len > 0 && length > 0 && offset >= 0 && offset < arr_len", kSource,
                        "readFromByteArray", 400);
    uint32_t v = 0;
    // Big-endian: the first byte ends up highest.
    for (int i = 0; i < length && i < 4; ++i) v = (v << 8) | data[offset + i];
    switch (length) {
        case 1:
            return int(v & 0xff);
        case 2:
            // Two bytes are sign-extended while a single byte stays unsigned: FF FE reads as -2,
            // but FF alone as 255.
            return int16_t(v & 0xffff);
        case 4:
            return int32_t(v);
        default:
            eng::hardAssert("false", kSource, "readFromByteArray", 416);
    }
}

int Tools::getNumDigit(long n)
{
    // Negating in unsigned arithmetic also works for the lowest long, which has no positive
    // counterpart. The sign is not counted: -250 has 3 digits and 0 has 1.
    unsigned long m = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    int digits = 1;
    while (m >= 10) {
        m /= 10;
        ++digits;
    }
    return digits;
}

std::string Tools::makeStr(const char* format, ...)
{
    if (!format) return std::string();
    char buffer[2048];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative count is a formatting error. Longer output is not an error: it is cut to 2047
    // characters plus the terminator.
    if (n < 0) return std::string();
    return std::string(buffer);
}

std::string Tools::guiPic(const char* name, const char* ext)
{
    return std::string("gui_pic/") + (name ? name : "") + (ext ? ext : "");
}

void Tools::makeFileName(char* buffer, size_t size, const char* a, const char* b)
{
    if (!buffer || size == 0) return;
    // Null parts count as empty, and snprintf terminates the result even when it has to cut it.
    std::snprintf(buffer, size, "%s%s", a ? a : "", b ? b : "");
}

// Discards the report, yet callers still evaluate the arguments they pass.
void Tools::goto_Tarn_Error(const char*, ...) {}

void Tools::writeMyLog(const char*, ...) {}

}  // namespace TARN
