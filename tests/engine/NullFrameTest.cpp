// Frames that nobody looks at (not rasterized, not recorded, not checked) only count their
// draw calls; a test that asks for the check gets the same answers as on a recorded frame.
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Render.h"

namespace {

class Drawing : public eng::Node {
public:
    eng::TexturePtr tex;
    void draw() override
    {
        eng::Quad good;
        good.tl = {0, 10, 0, {}, 0, 0};
        good.bl = {0, 0, 0, {}, 0, 1};
        good.tr = {10, 10, 0, {}, 1, 0};
        good.br = {10, 0, 0, {}, 1, 1};
        eng::Quad bad = good;
        bad.tr.x = NAN;
        eng::drawTexturedQuads(tex, &good, 1);
        eng::drawTexturedQuads(tex, &bad, 1);
        eng::drawSolidRect(0, 0, 5, 5, {1, 0, 0, 1});
        const float line[] = {0, 0, 20, 20};
        eng::drawPoly(line, 2, false);
        if (auto label = eng::Label::createTTF("null", "Thonburi", 20)) label->draw();
    }
};

class NullFrameTest : public testsupport::HeadlessEngine {
protected:
    NullFrameTest() { m_record = false; }
    void SetUp() override
    {
        HeadlessEngine::SetUp();
        eng::ImageData img;
        img.width = img.height = 1;
        img.rgba.assign(4, 255);
        auto node = std::make_shared<Drawing>();
        node->tex = eng::makeTexture(std::move(img));
        auto scene = std::make_shared<eng::Scene>();
        scene->addChild(node);
        eng::Director::shared().runWithScene(scene);
    }
};

TEST_F(NullFrameTest, CallsAreCountedAndCheckedOnlyWhereSomeoneLooks)
{
    const struct {
        const char* what;
        bool rasterize, record, check;
        unsigned calls;  // the bad quad is dropped wherever calls are looked at
        int warnings;
    } cases[] = {
        {"nobody looks", false, false, false, 5, 0},
        {"checked", false, false, true, 4, 1},
        {"recorded", false, true, false, 4, 1},
        {"rasterized", true, false, false, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh backend, so that the one warning of each is seen.
        m_backend.reset();
        eng::BackendOptions o;
        o.audio = false;
        o.record = c.record;
        m_backend = eng::Backend::create(o);
        ASSERT_TRUE(m_backend);
        backend().setChecking(c.check);
        testsupport::LogCapture log;
        frame(c.rasterize);
        EXPECT_EQ(backend().drawCallsThisFrame(), c.calls);
        EXPECT_EQ(log.count("out of range"), c.warnings);
        if (c.record) {
            ASSERT_EQ(backend().recorded().size(), 6u) << "clear, quad, rectangle, line, label and its quad";
            EXPECT_EQ(backend().recorded()[4].kind, eng::DrawCall::Label);
        }
    }
}

}  // namespace
