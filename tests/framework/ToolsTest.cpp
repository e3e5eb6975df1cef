// The quad builder, the geometry tests and the number helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "Tools.h"
#include "engine/Clock.h"
#include "engine/Texture.h"

using TARN::Tools;

namespace {

// Builds an opaque white texture, four bytes of 255 per pixel. The sizes are widened to size_t
// before they are multiplied, so the product is not formed in int.
eng::TexturePtr texture(int w, int h)
{
    eng::ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    return eng::makeTexture(img);
}

struct UV {
    float u, v;
};

}  // namespace

// Fixes the two conventions the other quad tests build on. Screen y is measured down from 540, so
// y 20 becomes 520 and the bottom edge is 520 - 16 = 504. Texture coordinates sit half a texel
// inside the source rectangle.
TEST(ToolsSetModule, WorkedExampleCornersAndTexels)
{
    const eng::TexturePtr tex = texture(128, 64);
    const eng::Quad q = Tools::setModule(10, 20, 32, 16, 64, 0, tex.get(), 0, nullptr);
    EXPECT_FLOAT_EQ(q.tl.x, 10);
    EXPECT_FLOAT_EQ(q.tl.y, 520);
    EXPECT_FLOAT_EQ(q.tr.x, 42);
    EXPECT_FLOAT_EQ(q.tr.y, 520);
    EXPECT_FLOAT_EQ(q.bl.x, 10);
    EXPECT_FLOAT_EQ(q.bl.y, 504);
    EXPECT_FLOAT_EQ(q.br.x, 42);
    EXPECT_FLOAT_EQ(q.br.y, 504);
    // With 64 as source x and 128 as texture width, the left edge is (64 + 0.5) / 128 = 129/256.
    // The right edge is (64 + 32 - 0.5) / 128 = 191/256.
    EXPECT_FLOAT_EQ(q.tl.u, 129.0f / 256);
    EXPECT_FLOAT_EQ(q.br.u, 191.0f / 256);
    EXPECT_FLOAT_EQ(q.tl.v, 1.0f / 128);
    EXPECT_FLOAT_EQ(q.br.v, 31.0f / 128);
    // A null colour pointer gives opaque white on all four corners.
    for (const eng::V3F_C4B_T2F* c : {&q.tl, &q.tr, &q.bl, &q.br}) {
        EXPECT_EQ(c->color.r, 255);
        EXPECT_EQ(c->color.g, 255);
        EXPECT_EQ(c->color.b, 255);
        EXPECT_EQ(c->color.a, 255);
        EXPECT_EQ(c->z, 0);
    }
}

// Each row names a transform, the size of the box on screen and the texture corner expected at
// each screen corner. Transforms 1, 3, 6 and 7 turn the picture on its side, so the 32 by 16
// source fills a 16 by 32 box. The values 9 and -1 lie outside 0 to 7 and act like 0.
TEST(ToolsSetModule, EightTransformsBoxesAndTextureCorners)
{
    const eng::TexturePtr tex = texture(128, 64);
    const float L = 129.0f / 256, R = 191.0f / 256, T = 1.0f / 128, B = 31.0f / 128;
    struct Case {
        int transform;
        float boxW, boxH;
        UV tl, tr, bl, br;
    } cases[] = {
        {0, 32, 16, {L, T}, {R, T}, {L, B}, {R, B}}, {1, 16, 32, {R, T}, {R, B}, {L, T}, {L, B}},
        {2, 32, 16, {R, B}, {L, B}, {R, T}, {L, T}}, {3, 16, 32, {L, B}, {L, T}, {R, B}, {R, T}},
        {4, 32, 16, {R, T}, {L, T}, {R, B}, {L, B}}, {5, 32, 16, {L, B}, {R, B}, {L, T}, {R, T}},
        {6, 16, 32, {R, B}, {R, T}, {L, B}, {L, T}}, {7, 16, 32, {L, T}, {L, B}, {R, T}, {R, B}},
        {9, 32, 16, {L, T}, {R, T}, {L, B}, {R, B}}, {-1, 32, 16, {L, T}, {R, T}, {L, B}, {R, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        const eng::Quad q = Tools::setModule(10, 20, 32, 16, 64, 0, tex.get(), c.transform, nullptr);
        EXPECT_FLOAT_EQ(q.tr.x - q.tl.x, c.boxW);
        EXPECT_FLOAT_EQ(q.tl.y - q.bl.y, c.boxH);
        // The top left corner stays put whatever the transform; a turned box grows right and down
        // from it.
        EXPECT_FLOAT_EQ(q.tl.x, 10);
        EXPECT_FLOAT_EQ(q.tl.y, 520);
        const std::pair<const eng::V3F_C4B_T2F*, UV> corners[] = {
            {&q.tl, c.tl}, {&q.tr, c.tr}, {&q.bl, c.bl}, {&q.br, c.br}};
        for (const auto& [corner, uv] : corners) {
            EXPECT_FLOAT_EQ(corner->u, uv.u);
            EXPECT_FLOAT_EQ(corner->v, uv.v);
        }
    }
}

// The scale applies to the position as well as the size. In x, 10 * 2 = 20 and the width 8 * 2 =
// 16 ends at 36. In y, 20 * 0.5 = 10 gives 540 - 10 = 530, and the height 4 * 0.5 = 2 ends at 528.
TEST(ToolsSetModule, ScaledFormScalesAboutTheOriginAndTakesTheColour)
{
    const eng::TexturePtr tex = texture(64, 64);
    const TARN::__color c{10, 20, 30, 40};
    const eng::Quad q = Tools::setModule(10, 20, 8, 4, 0, 0, tex.get(), 0, &c, 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(q.tl.x, 20);
    EXPECT_FLOAT_EQ(q.tr.x, 36);
    EXPECT_FLOAT_EQ(q.tl.y, 530);
    EXPECT_FLOAT_EQ(q.bl.y, 528);
    EXPECT_EQ(q.br.color.r, 10);
    EXPECT_EQ(q.br.color.g, 20);
    EXPECT_EQ(q.br.color.b, 30);
    EXPECT_EQ(q.br.color.a, 40);
}

// The bytes of the integer are read from high to low as alpha, red, blue, green. So 0x80112233 has
// blue 0x22 and green 0x33, and a low byte of 0xff alone shows as green.
TEST(ToolsSetModule, TintIntegerKeepsBlueAndGreenSwapped)
{
    const TARN::__color green = Tools::tintToColor(int(0xff0000ffu));
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.b, 0);
    EXPECT_EQ(green.a, 255);
    const TARN::__color mix = Tools::tintToColor(int(0x80112233u));
    EXPECT_EQ(mix.r, 0x11);
    EXPECT_EQ(mix.b, 0x22);
    EXPECT_EQ(mix.g, 0x33);
    EXPECT_EQ(mix.a, 0x80);
    // All bits set gives 255 in each channel, so -1 works as "no tint".
    const TARN::__color white = Tools::tintToColor(-1);
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4 * 255);
}

TEST(ToolsGeometry, PointsInRectangles)
{
    // The six-number form takes the two corners in either order and counts the edges as inside.
    EXPECT_TRUE(Tools::isPointInRect(5, 5, 10, 10, 0, 0));
    EXPECT_TRUE(Tools::isPointInRect(10, 0, 0, 0, 10, 10));
    EXPECT_FALSE(Tools::isPointInRect(11, 0, 0, 0, 10, 10));
    const int16_t r[4] = {0, 0, 10, 10};
    // The array form holds left, top, right, bottom and leaves the right edge out: x = 10 is
    // outside while x = 0 is inside.
    EXPECT_FALSE(Tools::isPointInRect(10, 5, r));
    EXPECT_TRUE(Tools::isPointInRect(0, 9, r));
    // The array form does not sort its corners, so a rectangle with left greater than right
    // contains nothing here.
    const int16_t turned[4] = {10, 0, 0, 10};
    EXPECT_FALSE(Tools::isPointInRect(5, 5, turned));
    EXPECT_FALSE(Tools::isPointInRect(5, 5, nullptr));
}

TEST(ToolsGeometry, RectangleOverlapAndContainment)
{
    const int16_t a[4] = {0, 0, 10, 10}, b[4] = {10, 10, 20, 20}, c[4] = {11, 0, 20, 10};
    // Sharing the single corner point (10, 10) already counts as an overlap; a gap of one unit, 10
    // against 11, does not.
    EXPECT_TRUE(Tools::isRectIntersect(a, b));
    EXPECT_FALSE(Tools::isRectIntersect(a, c));
    EXPECT_FALSE(Tools::isRectIntersect(a, nullptr));

    // The arguments are x, y, width and height of the outer rectangle, then of the inner one.
    // Equal rectangles count as contained, while 1 + 10 = 11 passes the outer edge at 10.
    EXPECT_TRUE(Tools::contains(0, 0, 10, 10, 0, 0, 10, 10));
    EXPECT_FALSE(Tools::contains(0, 0, 10, 10, 1, 1, 10, 1));
    EXPECT_FALSE(Tools::contains(0, 0, 10, 10, 2, 2, 0, 3));                    // empty
    EXPECT_FALSE(Tools::contains(0, 0, -1, 10, 0, 0, 1, 1));                    // negative size
    EXPECT_FALSE(Tools::contains(5, 5, 10, 10, 4, 6, 2, 2));                    // starts left of it
    EXPECT_TRUE(Tools::contains(10, 0, INT32_MAX, 10, 2000000000, 0, 100, 5));  // far edge past 32 bits
    EXPECT_FALSE(Tools::contains(0, 0, 10, 10, 5, 5, INT32_MAX, 1));            // sum past 32 bits
    const int outer[4] = {0, 0, 100, 100}, inner[4] = {10, 10, 20, 20};
    EXPECT_TRUE(Tools::isContain(outer, inner));
    EXPECT_FALSE(Tools::isContain(inner, outer));

    int16_t t[4] = {1, 2, 3, 4};
    // The shift is done in place on both corners, and the same pointer comes back so that calls
    // can be nested.
    EXPECT_EQ(Tools::translate(t, 10, -2), t);
    EXPECT_EQ(t[0], 11);
    EXPECT_EQ(t[1], 0);
    EXPECT_EQ(t[2], 13);
    EXPECT_EQ(t[3], 2);
    // Left equals right and top equals bottom, so the rectangle has no area.
    const int16_t e[4] = {3, 4, 3, 4};
    EXPECT_TRUE(Tools::isEmpty(e));
    EXPECT_FALSE(Tools::isEmpty(t));
}

TEST(ToolsGeometry, SegmentsAndTheirCrossings)
{
    // The sign follows the cross product: direction (10, 0) and offset (5, 5) give 10 * 5 - 0 * 5
    // = 50, hence 1. The third point is past the end of the segment but still on its line, hence
    // 0.
    EXPECT_EQ(Tools::isPointAtLeftRight(0, 0, 10, 0, 5, 5), 1);
    EXPECT_EQ(Tools::isPointAtLeftRight(0, 0, 10, 0, 5, -5), -1);
    EXPECT_EQ(Tools::isPointAtLeftRight(0, 0, 10, 0, 20, 0), 0);

    EXPECT_TRUE(Tools::isTwoLineIntersect(0, 0, 10, 10, 0, 10, 10, 0));
    EXPECT_FALSE(Tools::isTwoLineIntersect(0, 0, 10, 0, 0, 5, 10, 5));
    EXPECT_TRUE(Tools::isTwoLineIntersect(0, 0, 10, 0, 10, 0, 20, 0));   // collinear, touching
    EXPECT_FALSE(Tools::isTwoLineIntersect(0, 0, 10, 0, 11, 0, 20, 0));  // collinear, apart

    // The point is returned on the heap and belongs to the caller, so a unique_ptr takes each
    // result and reset frees the previous one.
    std::unique_ptr<XPoint<int>> p(Tools::getPoint_TwoLineIntersect(0, 0, 10, 10, 0, 10, 10, 0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 5);
    EXPECT_EQ(p->y, 5);
    // Collinear segments that touch at (10, 0) do intersect by the test above, yet no point is
    // given for them. A caller must check for null even after a positive answer.
    EXPECT_EQ(Tools::getPoint_TwoLineIntersect(0, 0, 10, 0, 10, 0, 20, 0), nullptr);  // parallel
    // A vertical segment has no finite slope. Here x is 5, and the other segment rises 4 over 10,
    // so y = 5 * 4 / 10 = 2.
    p.reset(Tools::getPoint_TwoLineIntersect(5, -10, 5, 10, 0, 0, 10, 4));            // A vertical
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 5);
    EXPECT_EQ(p->y, 2);
    // Extreme coordinates stay defined.
    p.reset(Tools::getPoint_TwoLineIntersect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX,
                                             INT32_MAX, INT32_MIN));
    ASSERT_TRUE(p);

    EXPECT_TRUE(Tools::isLineColWidthRect(-5, 5, 5, 5, 0, 0, 10, 10));
    EXPECT_TRUE(Tools::isLineColWidthRect(-5, 5, 15, 5, 0, 0, 10, 10));
    EXPECT_FALSE(Tools::isLineColWidthRect(-5, 20, 15, 20, 0, 0, 10, 10));
    // A start inside the rectangle is itself the answer; otherwise the crossing nearest the start
    // is returned, and null when there is none.
    p.reset(Tools::getPoint_LineColWidthRect(2, 2, 50, 50, 0, 0, 10, 10));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 2);
    EXPECT_EQ(p->y, 2);
    p.reset(Tools::getPoint_LineColWidthRect(20, 5, -20, 5, 0, 0, 10, 10));  // right edge first
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 10);
    EXPECT_EQ(p->y, 5);
    p.reset(Tools::getPoint_LineColWidthRect(5, 20, 5, -20, 0, 0, 10, 10));  // bottom edge first
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 5);
    EXPECT_EQ(p->y, 10);
    EXPECT_EQ(Tools::getPoint_LineColWidthRect(20, 20, 30, 30, 0, 0, 10, 10), nullptr);
}

TEST(ToolsGeometry, DistancesAnglesAndRoots)
{
    // The two-argument form is an approximation, 6 for a 3-4-5 triangle, while the four-argument
    // form gives the exact 5. Signs do not matter.
    EXPECT_EQ(Tools::getDistance(3, 4), 6);
    EXPECT_EQ(Tools::getDistance(-3, -4), 6);
    EXPECT_EQ(Tools::getDistance(0, 0, 3, 4), 5);
    // INT32_MIN has no positive counterpart in 32 bits, so the result must not come out negative.
    EXPECT_GT(Tools::getDistance(INT32_MIN, INT32_MIN), 0);

    const float pi = 3.1415927f;
    // Angles run anticlockwise from the right, from 0 up to 2 pi, on a screen whose y grows
    // downwards: (0, -10) points up and gives pi / 2. Two equal points give 0.
    struct {
        float x2, y2, angle;
    } angles[] = {{0, -10, pi / 2}, {-10, 0, pi}, {10, 10, 7 * pi / 4},  {0, 10, 3 * pi / 2},
                  {10, 0, 0},       {0, 0, 0},    {-10, -10, 3 * pi / 4}};
    for (const auto& a : angles) EXPECT_NEAR(Tools::getAngle_Hor_R(0, 0, a.x2, a.y2), a.angle, 1e-5);

    float r1 = 0, r2 = 0;
    // The larger root comes first: x * x - 3x + 2 gives (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1.
    EXPECT_TRUE(Tools::getEquationRoot(1, -3, 2, &r1, &r2));
    EXPECT_FLOAT_EQ(r1, 2);
    EXPECT_FLOAT_EQ(r2, 1);
    EXPECT_TRUE(Tools::getEquationRoot(1, -2, 1, &r1, &r2));
    EXPECT_FLOAT_EQ(r1, 1);
    // A double root fills the first output, and the second is set to -1. That value can also be a
    // genuine root, so it is no proof of a single one.
    EXPECT_FLOAT_EQ(r2, -1);
    // With a zero first coefficient the equation is linear: 2x - 4 = 0 gives 2. Without an x term,
    // without a real root or with a null output the call returns false.
    EXPECT_TRUE(Tools::getEquationRoot(0, 2, -4, &r1, &r2));
    EXPECT_FLOAT_EQ(r1, 2);
    EXPECT_FALSE(Tools::getEquationRoot(0, 0, 1, &r1, &r2));
    EXPECT_FALSE(Tools::getEquationRoot(1, 0, 1, &r1, &r2));
    EXPECT_FALSE(Tools::getEquationRoot(1, 0, -1, nullptr, &r2));
}

TEST(ToolsNumbers, ComparesClampsAndPowers)
{
    // Operator 0 acts as greater-than and 4 as less-than. Operators 1, 2 and 3 hold for equal
    // values; 5, 6 and -1 do not.
    struct {
        int a, op, b;
        bool result;
    } cmp[] = {{4, 0, 3, true}, {3, 0, 3, false}, {3, 1, 3, true},  {3, 2, 3, true},  {3, 3, 3, true},
               {2, 4, 3, true}, {3, 4, 3, false}, {3, 5, 3, false}, {3, 6, 3, false}, {3, -1, 3, false}};
    for (const auto& c : cmp) EXPECT_EQ(Tools::Int_Compare(c.a, c.op, c.b), c.result) << c.op;

    // The second argument is a number of squarings, not a power: 3 squared twice is 9, then 81.
    // Zero or a negative count returns the base unchanged.
    EXPECT_EQ(Tools::exponent(3, 2), 81);
    EXPECT_EQ(Tools::exponent(3, 0), 3);
    EXPECT_EQ(Tools::exponent(7, -4), 7);
    EXPECT_EQ(Tools::exponent(2, 5), 0);           // 2^32 wraps to 0
    // Repeated squaring of an odd number modulo 2^32 reaches 1 and stays there, which lets the
    // loop end early.
    EXPECT_EQ(Tools::exponent(3, 1000000000), 1);  // settles, no long loop

    // With the bounds the wrong way round, the lower one wins: 5 is below 10, so 10 is returned.
    EXPECT_EQ(Tools::adjustData(5, 10, 0), 10);
    EXPECT_EQ(Tools::adjustData(-1, 0, 10), 0);
    EXPECT_EQ(Tools::adjustData(11, 0, 10), 10);
    EXPECT_EQ(Tools::adjustData(7, 0, 10), 7);

    const int arr[3] = {4, 5, 6};
    EXPECT_TRUE(Tools::isInArray(arr, 3, 6));
    EXPECT_FALSE(Tools::isInArray(arr, 2, 6));

    EXPECT_EQ(Tools::getNumDigit(0), 1);
    // The minus sign is not counted. LONG_MIN cannot be negated in a long, and its 19 digits
    // assume a 64-bit long.
    EXPECT_EQ(Tools::getNumDigit(-45), 2);
    EXPECT_EQ(Tools::getNumDigit(1000), 4);
    EXPECT_EQ(Tools::getNumDigit(LONG_MIN), 19);
}

// The same seed is used twice: once to learn the first raw value, then to check which calls
// consume it.
TEST(ToolsNumbers, RandomValuesFollowTheGenerator)
{
    eng::srand48(7);
    const long first = eng::lrand48();
    eng::srand48(7);
    // A range with at most one possible value returns without drawing, so the sequence of later
    // random values is not shifted.
    EXPECT_EQ(Tools::getRandom(1u), 0);
    EXPECT_EQ(Tools::getRandom(0u), 0);
    EXPECT_EQ(Tools::getRandom(7, 7), 7);
    EXPECT_EQ(Tools::getRandom(100u), int(first % 100));  // nothing was drawn before
    for (int i = 0; i < 200; ++i) {
        // The lower bound can be returned, the upper one cannot.
        const int v = Tools::getRandom(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // The span here is 4294967295, which does not fit in an int.
    const int wide = Tools::getRandom(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

// The arguments are the array, its length, the offset and the number of bytes. Two bytes are
// sign-extended, so FF FE gives -2, but a single byte stays unsigned, so FE gives 254.
TEST(ToolsNumbers, ReadFromByteArrayIsBigEndian)
{
    const unsigned char b[4] = {0xFF, 0xFE, 0x01, 0x02};
    EXPECT_EQ(Tools::readFromByteArray(b, 2, 0, 2), -2);
    EXPECT_EQ(Tools::readFromByteArray(b, 2, 1, 1), 254);
    EXPECT_EQ(Tools::readFromByteArray(b, 4, 0, 4), int(0xFFFE0102u));
}

// EXPECT_DEATH runs each call in a child process and matches its error output as a pattern, so the
// assertion texts are part of what is checked. A null array is reported with the same message as a
// bad offset.
TEST(ToolsNumbersDeathTest, ReadFromByteArrayStopsOnBadRanges)
{
    const unsigned char b[4] = {1, 2, 3, 4};
    EXPECT_DEATH(Tools::readFromByteArray(nullptr, 4, 0, 1), "Classes/Tools:400: .*offset < arr_len");
    EXPECT_DEATH(Tools::readFromByteArray(b, 4, 4, 1), "offset < arr_len");
    EXPECT_DEATH(Tools::readFromByteArray(b, 4, 2, 4), "offset < arr_len");  // runs past the end
    // Three bytes fit in the array, so the range check passes and the unsupported count stops at
    // the other assertion.
    EXPECT_DEATH(Tools::readFromByteArray(b, 4, 0, 3), "Classes/Tools:416: .*false");
}

TEST(ToolsStrings, FormatsAndFileNames)
{
    EXPECT_EQ(Tools::makeStr("%s%d", "GameRes/", 12), "GameRes/12");
    const std::string longText(5000, 'x');
    // The text is cut at 2047 characters, which with the terminator makes 2048.
    EXPECT_EQ(Tools::makeStr("%s", longText.c_str()).size(), 2047u);
    // Twelve bytes hold eleven characters and the terminator: "GameRes/" takes eight and "0.g" the
    // other three.
    char name[12];
    Tools::makeFileName(name, "GameRes/", "0.gameres");
    EXPECT_STREQ(name, "GameRes/0.g");  // cut to the buffer
    char big[128];
    Tools::makeFileName(big, "GameRes/", "0.gameres");
    EXPECT_STREQ(big, "GameRes/0.gameres");
}
