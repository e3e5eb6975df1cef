// Pictures and digit fonts: anchors, one-shot draw state, digit positions and number texts.
#include <gtest/gtest.h>

#include <memory>

#include "AnimFixture.h"
#include "G_Image.h"
#include "G_ImageNum.h"
#include "Image.h"
#include "LogCapture.h"
#include "builder/DigitFont.h"

using namespace TARN;

namespace {

class PictureTest : public AnimFixture {
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        // The digit fonts are static, so a font loaded by one test would otherwise still be there
        // for the next.
        G_ImageNum::releaseImageNum();
    }
    void TearDown() override
    {
        G_ImageNum::releaseImageNum();
        AnimFixture::TearDown();
    }

    void putPicture(const std::string& name, int w, int h)
    {
        put("gui_pic/" + name, pack::encodePng(pack::Canvas(w, h, 0xffffffffu)));
    }

    // Top-left corner (design coordinates) of every quad drawn since the last clear.
    std::vector<std::pair<float, float>> corners() const
    {
        std::vector<std::pair<float, float>> out;
        // Quads come in draw order, so tests can compare positions digit by digit. The recorded y
        // grows upwards on a 540-high screen and is turned over here.
        for (const eng::DrawCall& d : quadCalls())
            for (const eng::Quad& q : d.quads) out.push_back({q.tl.x, 540 - q.tl.y});
        return out;
    }
};

using Points = std::vector<std::pair<float, float>>;

}  // namespace

TEST_F(PictureTest, AnchorsMoveByTruncatedHalvesAndTurnedExtents)
{
    putPicture("p.gifppic", 101, 51);
    std::unique_ptr<G_Image> img(G_Image::create("p.gifppic"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getImgW(), 101);
    struct {
        // Bits 2 and 4 move the picture left by half or all of its width, 16 and 32 do the same
        // upwards. Halves are cut to integers: 101 / 2 = 50 and 51 / 2 = 25. Transforms 1 and 3
        // swap the sides, so a 40 x 10 part is 10 wide for anchor 4 and 40 high for anchor 32.
        int anchor, transform, w, h;
        float dx, dy;
    } cases[] = {
        {2 | 16, 0, 101, 51, -50, -25}, {4 | 32, 0, 101, 51, -101, -51},
        {1 | 8, 0, 101, 51, 0, 0},      {4, 3, 40, 10, -10, 0},      // turned: as wide as the source is tall
        {32, 1, 40, 10, 0, -40},        {2 | 4, 0, 40, 10, -20, 0},  // 2 wins over 4
    };
    for (const auto& c : cases) {
        backend().clearRecorded();
        img->draw(300, 200, 0, 0, c.w, c.h, c.anchor, c.transform);
        EXPECT_EQ(corners(), (Points{{300 + c.dx, 200 + c.dy}})) << c.anchor << " " << c.transform;
    }
    EXPECT_EQ(quadCalls().size(), 1u);  // one draw call per picture draw
}

TEST_F(PictureTest, ScaleTintAndRotationLastOneDraw)
{
    putPicture("p.gifppic", 20, 10);
    std::unique_ptr<G_Image> img(G_Image::create("p.gifppic"));
    img->setScale(2, 2);
    img->setTransColor(int(0xff0000ffu));
    img->setRotateAngle(90);
    backend().clearRecorded();
    // Only the first of two equal draws may use the settings; the second must find them reset.
    img->draw(100, 100, 9, 0);
    img->draw(100, 100, 9, 0);
    const std::vector<eng::DrawCall> calls = quadCalls();
    ASSERT_EQ(calls.size(), 2u);
    const eng::Quad& turned = calls[0].quads[0];
    // Clockwise about the draw point: the top edge now runs down the screen, 40 long.
    EXPECT_NEAR(turned.tl.x, 100, 1e-3);
    // The draw point at y 100 is 540 - 100 = 440 when counted upwards; the edge of 20 * 2 = 40
    // ends at 400.
    EXPECT_NEAR(turned.tl.y, 440, 1e-3);
    EXPECT_NEAR(turned.tr.x, 100, 1e-3);
    EXPECT_NEAR(turned.tr.y, 400, 1e-3);
    EXPECT_EQ(turned.tl.color.g, 255);
    EXPECT_EQ(turned.tl.color.r, 0);
    const eng::Quad& plain = calls[1].quads[0];
    EXPECT_FLOAT_EQ(plain.tr.x, 120);
    EXPECT_FLOAT_EQ(plain.tr.y, 440);
    EXPECT_EQ(plain.tl.color.r, 255);

    // An explicit pivot in design coordinates.
    img->setRotateAngle(true, 100, 110, 180);
    backend().clearRecorded();
    img->draw(100, 100, 9, 0);
    const eng::Quad flipped = quadCalls()[0].quads[0];
    // Half a turn about (100, 110) takes the corner (100, 100) to (100, 120).
    EXPECT_NEAR(flipped.tl.x, 100, 1e-3);
    EXPECT_NEAR(flipped.tl.y, 540 - 120, 1e-3);
}

TEST_F(PictureTest, MissingPicturesDrawNothing)
{
    testsupport::LogCapture log;
    EXPECT_EQ(G_Image::create("none.gifppic"), nullptr);
    // create() reports a missing picture by null, while the constructor leaves an object of size 0
    // that must still accept draw calls.
    G_Image empty("none.gifppic");
    EXPECT_TRUE(log.contains("load image failed"));
    // The place in the message is matched as literal text, so rewording the log line breaks this
    // check.
    EXPECT_TRUE(log.contains("jni/../../Classes/Classes/G_Image function:G_Image line:44"));
    EXPECT_EQ(empty.getImgW(), 0);
    Image nothing("gui_pic/none.gifppic");
    EXPECT_EQ(nothing.getImgW(), 0);
    backend().clearRecorded();
    empty.draw(0, 0, 0, 0);
    nothing.setPosition(0, 0, 0, 0);
    nothing.drawPicture();
    G_Image::drawImageNum(&empty, 12, 0, 0, 1.0f, 0);
    EXPECT_TRUE(quadCalls().empty());
}

TEST_F(PictureTest, ImageAnchorsPlaceTheTopLeftCorner)
{
    putPicture("p.gifppic", 30, 30);
    Image img("gui_pic/p.gifppic");
    ASSERT_TRUE(img.isLoaded());
    struct {
        // For a 30 x 30 picture 0x40 | 4 moves the corner by half the width and a third of the
        // height, to 85 and 90, where 4 | 32 moves it by the full 30 both ways.
        int anchor;
        float x, y;
    } cases[] = {{0x40 | 4, 85, 90}, {2 | 16, 85, 85}, {4 | 32, 70, 70}, {0, 100, 100}, {1 | 8, 100, 100}};
    for (const auto& c : cases) {
        backend().clearRecorded();
        img.setPosition(100, 100, 30, 30, 0, 0, 0, nullptr, c.anchor);
        img.drawPicture();
        img.drawPicture();  // drawn again without preparing
        EXPECT_EQ(corners(), (Points{{c.x, c.y}, {c.x, c.y}})) << c.anchor;
    }
    backend().clearRecorded();
    // Leaving out the anchor is not the same as passing 0: the default centres the picture, while
    // 0 puts its corner at the point.
    img.setPosition(100, 100, 30, 30, 0, 0, 0, nullptr);
    img.drawPicture();
    EXPECT_EQ(corners(), (Points{{85, 85}}));
}

TEST_F(PictureTest, DigitStripsPlaceEachDigit)
{
    putPicture("strip.gifppic", 200, 20);
    std::unique_ptr<G_Image> img(G_Image::create("strip.gifppic"));
    backend().clearRecorded();
    // The strip has ten cells of 20 pixels. With a scale the number begins one scaled cell left of
    // x, at 100 - 20 = 80.
    G_Image::drawImageNum(img.get(), 12345, 100, 50, 1.0f, 9);
    EXPECT_EQ(corners(), (Points{{80, 50}, {100, 50}, {120, 50}, {140, 50}, {160, 50}}));
    const eng::Quad five = quadCalls()[4].quads[0];
    // Cell 5 starts at pixel 100 of 200 and sampling begins half a pixel inside: 100.5 / 200,
    // written as 201 / 400.
    EXPECT_FLOAT_EQ(five.tl.u, (2 * 100 + 1) / 400.0f);  // cell 5 of the strip

    backend().clearRecorded();
    // With -1 in place of the scale the first digit stands at x itself.
    G_Image::drawImageNum(img.get(), 12345, 100, 50, -1, 9);
    EXPECT_EQ(corners(), (Points{{100, 50}, {120, 50}, {140, 50}, {160, 50}, {180, 50}}));
    backend().clearRecorded();
    G_Image::drawImageNum(img.get(), 0, 100, 50, -1, 9);
    EXPECT_EQ(corners().size(), 1u);

    backend().clearRecorded();
    G_Image::drawImageNum(img.get(), 7, 100, 50, 2.0f, 9);
    EXPECT_EQ(corners(), (Points{{60, 50}}));  // one scaled cell to the left

    putPicture("ui.gifppic", 120, 12);
    Image ui("gui_pic/ui.gifppic");
    backend().clearRecorded();
    // A cell is 10 wide: 1 stands at 100, the star at 110 takes 20, 2 follows at 130, and the x
    // draws nothing but uses up 10, so 3 stands at 150.
    Image::drawImageNum_UI(&ui, "1*2x3", 100, 50, 9);
    EXPECT_EQ(corners(), (Points{{100, 50}, {110, 50}, {130, 50}, {150, 50}}));
    EXPECT_FLOAT_EQ(quadCalls()[1].quads[0].tr.x - quadCalls()[1].quads[0].tl.x, 20);

    Image ten("gui_pic/strip.gifppic");
    backend().clearRecorded();
    Image::drawImageNum(&ten, 907, 10, 10, 9);
    EXPECT_EQ(corners(), (Points{{10, 10}, {30, 10}, {50, 10}}));

    backend().clearRecorded();
    Image::drawHpMp(&ten, 5, 6, 50, 4);
    EXPECT_EQ(corners(), (Points{{5, 6}}));
    EXPECT_FLOAT_EQ(quadCalls()[0].quads[0].tr.x, 55);
}

TEST_F(PictureTest, DigitFontsPlaceGlyphsByAnchorAndScale)
{
    // Charset of 17 glyphs, 12 pixels each, 20 tall.
    put("gui_pic/num5.gifppic", pack::encodePng(pack::digitStrip("0123456789+-*/:.%", 12, 20, 0xffffffffu)));
    put("gui_pic/num6.gifppic", pack::encodePng(pack::digitStrip("0123456789+-*/:.%", 12, 20, 0xffffffffu)));
    G_ImageNum::initImageNum();
    G_ImageNum* f = G_ImageNum::getFont(0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getCharW(), 12);
    EXPECT_EQ(f->getCharH(), 20);
    EXPECT_EQ(f->getCharAt('%'), 16);
    EXPECT_EQ(f->getCharAt('a'), -1);

    // Glyphs are drawn vertically centred (anchor 17): the top lies half a scaled height up.
    backend().clearRecorded();
    // A glyph is 12 * 1.5 = 18 wide and 30 high, the text 54 wide: it starts at 100 - 27 = 73 with
    // its top at 50 - 15 = 35.
    G_ImageNum::drawImageNum(0, "1+2", 100, 50, 2, 1.5f);
    EXPECT_EQ(corners(), (Points{{73, 35}, {91, 35}, {109, 35}}));

    backend().clearRecorded();
    G_ImageNum::drawImageNum(1, "1a2", 100, 50, 1, 1.0f);
    EXPECT_EQ(corners(), (Points{{100, 40}, {124, 40}}));  // the letter leaves a gap

    backend().clearRecorded();
    // Anchor 32 lifts the glyph by its full 20, 8 keeps its top at y, and 4 moves it left by 12
    // and leaves it vertically centred.
    G_ImageNum::drawImageNum(0, "5", 100, 50, 32, 1.0f);
    G_ImageNum::drawImageNum(0, "5", 100, 50, 8, 1.0f);
    G_ImageNum::drawImageNum(0, "5", 100, 50, 4, 1.0f);
    EXPECT_EQ(corners(), (Points{{100, 30}, {100, 50}, {88, 40}}));

    backend().clearRecorded();
    // Font numbers 2 and -1 are out of range and must be ignored by the text form and the integer
    // form alike.
    G_ImageNum::drawImageNum(2, "5", 100, 50, 1, 1.0f);
    G_ImageNum::drawImageNum(-1, 5, 100, 50, 1, 1.0f);
    EXPECT_TRUE(quadCalls().empty());

    backend().clearRecorded();
    G_ImageNum::drawImageNum(0, -42, 0, 50, 1, 1.0f);
    EXPECT_EQ(corners().size(), 3u);
}

TEST(DigitFontText, FloatFormRoundsToHundredths)
{
    struct {
        // Rounding matters because 0.53f is stored slightly below 0.53 and would be cut to 0.52.
        // The sign has to survive a whole part of 0, as in -0.25. Huge values are capped, so the
        // longest text here has 19 characters and fits the buffer.
        float value;
        const char* text;
    } cases[] = {{2.5f, "2.50"},  {4.07f, "4.07"},    {1.0f, "1.00"},
                 {0.53f, "0.53"}, {-1.5f, "-1.50"},   {-0.25f, "-0.25"},
                 {0.0f, "0.00"},  {19.999f, "20.00"}, {1e30f, "1000000000000000.00"}};
    for (const auto& c : cases) {
        char text[32];
        G_ImageNum::formatHundredths(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}
