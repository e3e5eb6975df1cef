// TTF labels share the rendered picture of a text: a label made again frame after frame is
// shaped once, each label keeps its own colour and place, and the cache is bounded.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace {

class LabelCacheTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        eng::Label::clearTextCache();
    }
    void TearDown() override
    {
        eng::Label::clearTextCache();
        HeadlessEngine::TearDown();
    }
    // Texts shaped while fn ran.
    template <class Fn>
    unsigned long long shapedBy(Fn fn)
    {
        const unsigned long long before = eng::Label::shapedCount();
        fn();
        return eng::Label::shapedCount() - before;
    }
};

TEST_F(LabelCacheTest, TheSameTextIsShapedOnceWhateverItsColourAndPlace)
{
    const std::string text = "\xe5\x89\x8d\xe6\x96\xb9 ahead";  // 前方 ahead
    EXPECT_EQ(shapedBy([&] {
                  for (int i = 0; i < 50; ++i) ASSERT_TRUE(eng::Label::createTTF(text, "Thonburi", 24));
              }),
              1u);
    struct Case {
        const char* what;
        std::string text;
        const char* font;
        float size;
        unsigned long long shaped;
    } cases[] = {
        {"another font name is the same bundled font", text, "Arial", 24, 0},
        {"a size that rounds to the same pixels", text, "Thonburi", 24.2f, 0},
        {"another size", text, "Thonburi", 30, 1},
        {"another text", text + "!", "Thonburi", 24, 1},
        {"an empty text has nothing to shape", "", "Thonburi", 24, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shapedBy([&] { ASSERT_TRUE(eng::Label::createTTF(c.text, c.font, c.size)); }), c.shaped) << c.what;

    // Two labels of one text, red on the left and green on the right, drawn in one frame.
    auto red = eng::Label::createTTF(text, "Thonburi", 40);
    auto green = eng::Label::createTTF(text, "Thonburi", 40);
    ASSERT_TRUE(red && green);
    EXPECT_FLOAT_EQ(red->contentWidth(), green->contentWidth());
    red->setColor({255, 0, 0, 255});
    green->setColor({0, 255, 0, 255});
    red->setPosition(240, 270);
    green->setPosition(720, 270);
    auto scene = std::make_shared<eng::Scene>();
    scene->addChild(red);
    scene->addChild(green);
    eng::Director::shared().runWithScene(scene);
    frame(true);
    int redLit = 0, greenLit = 0, wrong = 0;
    for (int y = 230; y < 310; ++y)
        for (int x = 0; x < 960; ++x) {
            const eng::Color4B p = backend().pixel(x, y);
            if (x < 480) {
                redLit += p.r > 128;
                wrong += p.g > 128;
            } else {
                greenLit += p.g > 128;
                wrong += p.r > 128;
            }
        }
    EXPECT_GT(redLit, 100);
    EXPECT_GT(greenLit, 100);
    EXPECT_EQ(wrong, 0);
}

TEST_F(LabelCacheTest, LabelsDrawnEveryFrameAreShapedInTheFirstOnly)
{
    auto scene = std::make_shared<eng::Scene>();
    eng::Director::shared().runWithScene(scene);
    const unsigned long long shaped = shapedBy([&] {
        for (int f = 0; f < 40; ++f) {
            // A screen's paint: labels made, drawn and dropped within the frame.
            auto a = eng::Label::createTTF("Score 120", "Thonburi", 20);
            auto b = eng::Label::createTTF("Lives 3", "Thonburi", 20);
            ASSERT_TRUE(a && b);
            a->draw();
            b->draw();
            frame(false);
        }
    });
    EXPECT_EQ(shaped, 2u);
}

TEST_F(LabelCacheTest, OldTextsMakeRoomForNewOnes)
{
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(eng::Label::createTTF("line " + std::to_string(i), "Thonburi", 16));
    EXPECT_EQ(shapedBy([] { eng::Label::createTTF("line 299", "Thonburi", 16); }), 0u) << "the newest stays";
    EXPECT_EQ(shapedBy([] { eng::Label::createTTF("line 0", "Thonburi", 16); }), 1u) << "the oldest went";
    // A label keeps its picture after the cache has let it go.
    auto kept = eng::Label::createTTF("kept", "Thonburi", 16);
    ASSERT_TRUE(kept);
    eng::Label::clearTextCache();
    kept->setPosition(480, 270);
    kept->setColor({255, 255, 255, 255});
    auto scene = std::make_shared<eng::Scene>();
    scene->addChild(kept);
    eng::Director::shared().runWithScene(scene);
    frame(true);
    int lit = 0;
    for (int y = 255; y < 285; ++y)
        for (int x = 440; x < 520; ++x) lit += backend().pixel(x, y).r > 128;
    EXPECT_GT(lit, 20);
}

}  // namespace
