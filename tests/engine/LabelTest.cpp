// TTF labels with the bundled CJK font, bitmap-font labels and their failures.
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "builder/Png.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace {

using testsupport::LogCapture;

// Starts the engine on a small package with two bitmap fonts made on the spot, one usable and one
// without a page. The tests make labels from these or from the bundled font and judge them by
// their size, their lit pixels and the recorded calls.
class LabelTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        // The package folder and its fonts are in place before the base SetUp runs at the end.
        m_packageRoot = temp().path() + "pack";
        // A 16 x 8 font page: glyph "A" is the left 8 x 8 cell (white), "B" the right one.
        std::vector<uint8_t> px(16 * 8 * 4, 255);
        temp().write("pack/fonts/tiny.png", pack::pngRgba(16, 8, px));
        // The kerning line pulls B two pixels back when it follows A. Character 67, "C", is broken
        // on purpose: its x lies far outside the 16-pixel page and its width is negative, yet its
        // advance of 9 still counts in the label's width.
        temp().write("pack/fonts/tiny.fnt",
                     std::string("info face=\"tiny\" size=8\n"
                                 "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                                 "page id=0 file=\"tiny.png\"\n"
                                 "chars count=2\n"
                                 "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"
                                 "char id=66 x=8 y=0 width=8 height=8 xoffset=1 yoffset=1 xadvance=9 page=0\n"
                                 "char id=67 x=99999999 y=0 width=-5 height=8 xoffset=0 yoffset=0 xadvance=9\n"
                                 "kerning first=65 second=66 amount=-2\n"));
        temp().write("pack/fonts/nopage.fnt", std::string("info face=\"x\"\nchar id=65 x=0\n"));
        HeadlessEngine::SetUp();
    }

    // Draws the label at (x, y) in one rasterized frame; counts lit pixels in the box.
    int litPixels(const std::shared_ptr<eng::Label>& label, int x0, int y0, int x1, int y1)
    {
        // A new scene for each call replaces the one before, so a test can measure several labels
        // in turn without an earlier one adding pixels.
        auto scene = std::make_shared<eng::Scene>();
        scene->addChild(label);
        eng::Director::shared().runWithScene(scene);
        frame(true);
        int lit = 0;
        // The box leaves out x1 and y1, and its rows count from the top while label positions
        // count from the bottom: on the 540-high screen, y = 100 is row 440. Only red is looked
        // at, so a label needs a strong red part, as red or white has.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (backend().pixel(x, y).r > 128) ++lit;
        return lit;
    }
};

TEST_F(LabelTest, ChineseTextLeavesGlyphPixels)
{
    // Every font name is the bundled CJK font.
    auto label = eng::Label::createTTF("\xe4\xb8\xad\xe6\x96\x87\xe6\xb5\x8b\xe8\xaf\x95", "Thonburi", 32);  // 中文测试
    ASSERT_TRUE(label);
    EXPECT_GT(label->contentWidth(), 100);  // four full-width glyphs
    EXPECT_GT(label->contentHeight(), 20);
    label->setPosition(480, 270);  // centre anchored
    label->setColor({255, 0, 0, 255});
    int lit = litPixels(label, 380, 240, 580, 300);
    EXPECT_GT(lit, 200);
    EXPECT_EQ(backend().pixel(480, 10).r, 0) << "nothing outside the label";
    bool sawLabel = false;
    // The label leaves a record of its own with its text, so a test can find what was written
    // without reading pixels.
    for (const auto& d : backend().recorded())
        sawLabel = sawLabel || (d.kind == eng::DrawCall::Label && d.text == label->text());
    EXPECT_TRUE(sawLabel);
}

TEST_F(LabelTest, EmptyTextIsAnEmptyLabel)
{
    auto label = eng::Label::createTTF("", "Arial", 20);
    // An empty text is no failure: the caller gets a real label of width 0, not null.
    ASSERT_TRUE(label);
    EXPECT_EQ(label->contentWidth(), 0);
    label->visit();  // draws nothing, no crash
}

TEST_F(LabelTest, MissingFontsGiveOneLogLineAndNull)
{
    // The labels are made inside functions, so that each is created after its LogCapture has
    // started and its one line is caught.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<eng::Label>()> make;
    } cases[] = {
        {"font file in the package", [] { return eng::Label::createTTF("x", "fonts/nosuch.ttf", 20); }},
        {"bitmap font file", [] { return eng::Label::createBMFont("x", "fonts/nosuch.fnt"); }},
        {"bitmap font without page", [] { return eng::Label::createBMFont("x", "fonts/nopage.fnt"); }},
        {"bad size", [] { return eng::Label::createTTF("x", "Thonburi", -3); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
    // The default font file is shared by all labels, so it is put back at the end; otherwise later
    // tests would find no font. Only EXPECT checks stand in between, so a failed one does not skip
    // that.
    std::string saved = eng::Label::defaultFontFile();
    eng::Label::setDefaultFontFile(temp().file("gone.ttc"));
    {
        LogCapture log;
        EXPECT_EQ(eng::Label::createTTF("x", "Thonburi", 20), nullptr);
        EXPECT_EQ(log.count("gone.ttc"), 1);
    }
    eng::Label::setDefaultFontFile(saved);
}

TEST_F(LabelTest, BitmapFontPlacesGlyphsWithKerning)
{
    auto label = eng::Label::createBMFont("AB?C", "fonts/tiny.fnt");
    ASSERT_TRUE(label);
    // A at 0, B at 9 - 2 (kerning) + its offset 1; unknown "?" and the bad "C" draw nothing.
    EXPECT_FLOAT_EQ(label->contentHeight(), 10);
    EXPECT_FLOAT_EQ(label->contentWidth(), 25);  // 9 + 9 - 2 + the bad C's advance 9
    // Anchored at its lower left corner, the label starts on a whole pixel. Centred, its width of
    // 25 would put the glyphs half a pixel off and the exact count below would not hold.
    label->setAnchorPoint(0, 0);
    label->setPosition(100, 100);
    label->setColor({255, 255, 255, 255});
    int lit = litPixels(label, 90, 420, 140, 445);
    // A covers x 100 to 107 and B starts at 100 + 9 - 2 + 1 = 108, so the two 8 x 8 cells touch
    // without overlapping and give 128 pixels.
    EXPECT_EQ(lit, 8 * 8 * 2);

    // Two glyphs advance 18, and a third would reach 27, past the width of 20. So the text breaks
    // after two, and two lines of height 10 make 20.
    auto wrapped = eng::Label::createBMFont("AAAA", "fonts/tiny.fnt", 20);
    ASSERT_TRUE(wrapped);
    EXPECT_FLOAT_EQ(wrapped->contentHeight(), 20) << "two lines at width 20";
}

TEST_F(LabelTest, TheNullTextShaperKeepsTextsWithoutPictures)
{
    const std::string text = "\xe7\xa9\xba null";  // 空 null
    // Made first so that the picture of this text is already known when the backend without text
    // takes over.
    auto shapedWithFont = eng::Label::createTTF(text, "Thonburi", 24);
    ASSERT_TRUE(shapedWithFont);
    ASSERT_GT(shapedWithFont->contentWidth(), 0);

    // Swaps the backend in the middle of a test, letting the old one go before the new one is
    // made. Inside, text is the switch for shaping and hides the string of the same name outside.
    auto backendWith = [&](bool text) {
        m_backend.reset();
        eng::BackendOptions o;
        o.mode = eng::BackendMode::Headless;
        o.text = text;
        o.record = true;
        m_backend = eng::Backend::create(o);
        ASSERT_TRUE(m_backend);
    };
    backendWith(false);
    const unsigned long long shaped = eng::Label::shapedCount();
    auto label = eng::Label::createTTF(text, "Thonburi", 24);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(label->contentWidth(), 0) << "the font's picture of the text must not come from the cache";
    // With a font backend the same call gives null and a log line, as in
    // MissingFontsGiveOneLogLineAndNull.
    EXPECT_TRUE(eng::Label::createTTF("x", "fonts/nosuch.ttf", 20)) << "no font file is opened";
    label->setPosition(480, 270);
    label->setColor({255, 255, 255, 255});
    // The box is the whole screen, so no glyph can turn up elsewhere.
    EXPECT_EQ(litPixels(label, 0, 0, 960, 540), 0);
    EXPECT_EQ(eng::Label::shapedCount(), shaped);

    // Back on the font, the text has its picture again.
    backendWith(true);
    auto again = eng::Label::createTTF(text, "Thonburi", 24);
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->contentWidth(), shapedWithFont->contentWidth());
    again->setPosition(480, 270);
    again->setColor({255, 255, 255, 255});
    EXPECT_GT(litPixels(again, 380, 240, 580, 300), 50);
}

}  // namespace
