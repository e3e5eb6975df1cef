// Headless frames: quads through SDL_RenderGeometry, checked at pixels of the software surface,
// the null renderer's record, the root layer's scale and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "HeadlessEngine.h"
#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Texture.h"

namespace {

using testsupport::HeadlessEngine;

// A node whose draw() runs a test's drawing code.
class DrawNode : public eng::Node {
public:
    std::function<void()> fn;
    void draw() override
    {
        if (fn) fn();
    }
};

eng::TexturePtr texture(int w, int h, std::function<eng::Color4B(int, int)> px)
{
    eng::ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Color4B c = px(x, y);
            uint8_t* p = &img.rgba[size_t((y * w + x) * 4)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return eng::makeTexture(std::move(img));
}

eng::Quad quad(float l, float b, float r, float t, eng::Color4B c)
{
    eng::Quad q;
    q.tl = {l, t, 0, c, 0, 0};
    q.bl = {l, b, 0, c, 0, 1};
    q.tr = {r, t, 0, c, 1, 0};
    q.br = {r, b, 0, c, 1, 1};
    return q;
}

// Turns the quad's corners about (cx, cy) by a radians, counter-clockwise in y-up space.
void rotate(eng::Quad& q, float cx, float cy, float a)
{
    for (eng::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        float dx = v->x - cx, dy = v->y - cy;
        v->x = cx + dx * std::cos(a) - dy * std::sin(a);
        v->y = cy + dx * std::sin(a) + dy * std::cos(a);
    }
}

class RenderTest : public HeadlessEngine {
protected:
    // Runs one frame whose scene is a root layer (scaled sx, sy) holding a DrawNode.
    void drawFrame(std::function<void()> fn, bool rasterize = true, float sx = 1, float sy = 1)
    {
        auto scene = std::make_shared<eng::Scene>();
        auto layer = std::make_shared<eng::Layer>();
        layer->setScaleX(sx);
        layer->setScaleY(sy);
        auto node = std::make_shared<DrawNode>();
        node->fn = std::move(fn);
        layer->addChild(node);
        scene->addChild(layer);
        eng::Director::shared().runWithScene(scene);
        frame(rasterize);
    }

    // Design point with y up -> pixel of the view (origin top-left) at scale 1.
    eng::Color4B at(float x, float y) { return backend().pixel(int(x), m_viewH - 1 - int(y)); }
};

void expectNear(const eng::Color4B& c, int r, int g, int b, int tol = 6)
{
    EXPECT_NEAR(c.r, r, tol);
    EXPECT_NEAR(c.g, g, tol);
    EXPECT_NEAR(c.b, b, tol);
}

TEST_F(RenderTest, TintedRotatedQuadsLandOnTheRightPixels)
{
    auto white = texture(4, 4, [](int, int) { return eng::Color4B{255, 255, 255, 255}; });
    // Top half red, bottom half blue: v = 0 must be the picture's top.
    auto bands = texture(16, 16, [](int, int y) {
        return y < 8 ? eng::Color4B{255, 0, 0, 255} : eng::Color4B{0, 0, 255, 255};
    });
    eng::setClearColor({0, 0, 0, 1});
    drawFrame([&] {
        eng::TextureAtlas atlas(white, 4);
        atlas.updateQuad(quad(100, 100, 200, 200, {255, 0, 0, 255}), 0);  // red tint
        eng::Quad diamond = quad(450, 250, 550, 350, {0, 255, 0, 255});
        rotate(diamond, 500, 300, float(M_PI / 4));
        atlas.updateQuad(diamond, 1);
        eng::Quad ramp = quad(300, 400, 400, 500, {255, 0, 0, 255});
        ramp.tr.color = ramp.br.color = {0, 0, 255, 255};  // per-vertex colour
        atlas.updateQuad(ramp, 2);
        atlas.updateQuad(quad(600, 100, 700, 200, {255, 255, 255, 128}), 3);  // half alpha
        atlas.drawQuads();
        eng::TextureAtlas banded(bands, 1);
        banded.updateQuad(quad(750, 300, 850, 400, {255, 255, 255, 255}), 0);
        banded.drawQuads();
    });
    EXPECT_EQ(backend().drawCallsThisFrame(), 2u) << "one call per atlas";

    expectNear(at(150, 150), 255, 0, 0);
    expectNear(at(99, 150), 0, 0, 0);
    // The square turned 45 degrees: its centre and its tips are in, its old corners are out.
    expectNear(at(500, 300), 0, 255, 0);
    expectNear(at(500, 365), 0, 255, 0);
    expectNear(at(435, 300), 0, 255, 0);
    expectNear(at(455, 345), 0, 0, 0);
    expectNear(at(545, 255), 0, 0, 0);
    // Red on the left fading to blue on the right.
    eng::Color4B left = at(305, 450), right = at(395, 450);
    EXPECT_GT(left.r, 230);
    EXPECT_LT(left.b, 25);
    EXPECT_GT(right.b, 230);
    EXPECT_LT(right.r, 25);
    expectNear(at(650, 150), 128, 128, 128, 8);
    expectNear(at(800, 390), 255, 0, 0, 10);
    expectNear(at(800, 310), 0, 0, 255, 10);
}

// A picture partly off the view lands where its corners say, drawn at the picture's size and
// through a root-layer scale as the game draws on a larger view: every pixel shows the texel its
// place maps to. Each texel carries its own coordinates in its colour.
// The same on the window sizes the game meets: the design space stretched to the view.
class RenderViewTest : public RenderTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    RenderViewTest()
    {
        m_viewW = GetParam().first;
        m_viewH = GetParam().second;
    }
};

TEST_P(RenderViewTest, PicturesPartlyOffTheViewKeepTheirPlace)
{
    struct Case {
        const char* name;
        int texW, texH;
        float l, b, r, t;  // design units, y up
        float scale;       // of the root layer
        bool mirrored = false, upsideDown = false;
    };
    const Case cases[] = {
        {"off the left edge", 600, 200, -250, 100, 350, 300, 1},
        {"off the right edge", 600, 200, 700, 100, 1300, 300, 1},
        {"off the top edge", 200, 400, 300, 300, 500, 700, 1},
        {"off the bottom edge", 200, 400, 300, -250, 500, 150, 1},
        {"stretched twice, off the left edge", 400, 100, -300, 200, 500, 400, 1},
        {"scaled, off the left edge", 600, 200, -250, 100, 350, 300, 1.25f},
        {"scaled, off the right edge", 600, 200, 500, 100, 1100, 300, 1.25f},
        {"scaled, off the top edge", 200, 400, 300, 200, 500, 600, 1.25f},
        {"scaled, off the bottom edge", 200, 400, 300, -250, 500, 150, 1.25f},
        {"scaled, wider than the view, off both sides", 1920, 540, -70, 0, 1850, 540, 1.3333f},
        {"mirrored, off the left edge", 600, 200, -250, 100, 350, 300, 1.25f, true},
        {"upside down, off the top edge", 200, 400, 300, 200, 500, 600, 1.25f, false, true},
    };
    const float view = float(m_viewW) / 960;
    auto colourOf = [](int x, int y) {
        return eng::Color4B{uint8_t(x & 255), uint8_t((x >> 8) * 32 + (y >> 8) * 8), uint8_t(y & 255), 255};
    };
    eng::setClearColor({0, 0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pic = texture(c.texW, c.texH, colourOf);
        drawFrame(
            [&] {
                eng::TextureAtlas a(pic, 1);
                eng::Quad q = quad(c.l, c.b, c.r, c.t, {255, 255, 255, 255});
                if (c.mirrored) std::swap(q.tl.u, q.tr.u), std::swap(q.bl.u, q.br.u);
                if (c.upsideDown) std::swap(q.tl.v, q.bl.v), std::swap(q.tr.v, q.br.v);
                a.updateQuad(q, 0);
                a.drawQuads();
            },
            true, c.scale * view, c.scale * view);
        // The picture in view pixels, and its visible part (columns left to right, rows top down).
        const float k = c.scale * view;
        const float L = c.l * k, R = c.r * k, B = c.b * k, T = c.t * k;
        const int x0 = std::max(0, int(std::ceil(L))), x1 = std::min(m_viewW, int(R));
        const int y0 = std::max(0, m_viewH - int(T)), y1 = std::min(m_viewH, m_viewH - int(std::ceil(B)));
        ASSERT_GT(x1 - x0, 10);
        ASSERT_GT(y1 - y0, 10);
        int wrong = 0;
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                const int col = x0 + 2 + (x1 - x0 - 5) * i / 8, row = y0 + 2 + (y1 - y0 - 5) * j / 8;
                int tx = int(std::floor((col + 0.5f - L) / (R - L) * c.texW));
                int ty = int(std::floor((T - (m_viewH - row - 0.5f)) / (T - B) * c.texH));
                if (c.mirrored) tx = c.texW - 1 - tx;
                if (c.upsideDown) ty = c.texH - 1 - ty;
                const eng::Color4B got = backend().pixel(col, row);
                const int gotX = (got.g / 32) * 256 + got.r, gotY = ((got.g % 32) / 8) * 256 + got.b;
                if (std::abs(gotX - tx) > 1 || std::abs(gotY - ty) > 1) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << "pixel (" << col << ", " << row << ") shows texel (" << gotX << ", " << gotY
                                      << "), expected (" << tx << ", " << ty << ")";
                }
            }
        EXPECT_EQ(wrong, 0);
        // Nothing beside the picture.
        if (x1 < m_viewW) expectNear(backend().pixel(x1 + 2, (y0 + y1) / 2), 0, 0, 0, 0);
        if (x0 > 0) expectNear(backend().pixel(x0 - 3, (y0 + y1) / 2), 0, 0, 0, 0);
        if (y0 > 0) expectNear(backend().pixel((x0 + x1) / 2, y0 - 3), 0, 0, 0, 0);
        if (y1 < m_viewH) expectNear(backend().pixel((x0 + x1) / 2, y1 + 2), 0, 0, 0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, RenderViewTest,
                         ::testing::Values(std::make_pair(960, 540), std::make_pair(1280, 720),
                                           std::make_pair(1920, 1080)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                             return std::to_string(i.param.first) + "x" + std::to_string(i.param.second);
                         });

TEST_F(RenderTest, PrimitivesAndClearColour)
{
    eng::setClearColor({0, 0, 1, 1});
    drawFrame([] {
        eng::drawSolidRect(10, 10, 110, 60, {1, 1, 0, 1});
        eng::setDrawColor({1, 1, 1, 1});
        eng::drawRect(200, 200, 300, 300);
        const float open[] = {400, 400, 500, 400, 500, 450};
        eng::drawPoly(open, 3, false);
    });
    expectNear(at(60, 35), 255, 255, 0);
    expectNear(at(5, 5), 0, 0, 255);
    expectNear(at(250, 250), 0, 0, 255);  // outline only
    // Each outline edge passes one pixel either side of the exact line depending on rounding.
    eng::Color4B edge = at(250, 200), edge2 = at(250, 199);
    EXPECT_TRUE(edge.r > 200 || edge2.r > 200);
}

TEST_F(RenderTest, NullFramesRecordButDoNotRasterize)
{
    auto white = texture(1, 1, [](int, int) { return eng::Color4B{}; });
    eng::setClearColor({0, 0, 0, 1});
    drawFrame([] {}, true);  // a black rasterized frame
    backend().clearRecorded();
    drawFrame(
        [&] {
            eng::TextureAtlas a(white, 1);
            a.updateQuad(quad(0, 0, 960, 540, {}), 0);
            a.drawQuads();
            eng::drawSolidRect(0, 0, 10, 10, {1, 0, 0, 1});
        },
        false);
    expectNear(at(480, 270), 0, 0, 0);  // the surface keeps the last rasterized frame
    const auto& rec = backend().recorded();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].kind, eng::DrawCall::Clear);
    EXPECT_EQ(rec[1].kind, eng::DrawCall::Quads);
    EXPECT_EQ(rec[1].textureId, white->id());
    ASSERT_EQ(rec[1].quads.size(), 1u);
    EXPECT_EQ(rec[2].kind, eng::DrawCall::SolidRect);
    EXPECT_EQ(backend().drawCallsThisFrame(), 2u);
}

TEST_F(RenderTest, RootLayerScaleStretchesDesignSpaceToTheView)
{
    auto white = texture(1, 1, [](int, int) { return eng::Color4B{}; });
    backend().clearRecorded();
    // A 1920 x 1080 view would scale by 2; the transform is what the record shows.
    drawFrame(
        [&] {
            eng::TextureAtlas a(white, 1);
            a.updateQuad(quad(10, 20, 30, 40, {}), 0);
            a.drawQuads();
        },
        false, 2.0f, 0.5f);
    ASSERT_EQ(backend().recorded().size(), 2u);
    const eng::Quad& q = backend().recorded()[1].quads.at(0);
    EXPECT_FLOAT_EQ(q.bl.x, 20);
    EXPECT_FLOAT_EQ(q.bl.y, 10);
    EXPECT_FLOAT_EQ(q.tr.x, 60);
    EXPECT_FLOAT_EQ(q.tr.y, 20);
}

TEST_F(RenderTest, BadCoordinatesAreDroppedNotDrawn)
{
    auto white = texture(1, 1, [](int, int) { return eng::Color4B{}; });
    backend().clearRecorded();
    drawFrame([&] {
        eng::TextureAtlas a(white, 1);
        eng::Quad q = quad(0, 0, 10, 10, {});
        q.tr.x = NAN;
        a.updateQuad(q, 0);
        a.drawQuads();
    });
    EXPECT_EQ(backend().drawCallsThisFrame(), 0u);
}

TEST_F(RenderTest, ScreenshotIsADecodablePngOfTheViewSize)
{
    eng::setClearColor({0, 1, 0, 1});
    drawFrame([] { eng::drawSolidRect(0, 0, 10, 10, {1, 0, 0, 1}); });
    std::string path = temp().file("shot.png");
    ASSERT_TRUE(backend().screenshot(path));
    auto bytes = testsupport::readAll(path);
    eng::ImageData img = eng::decodeImage(bytes.data(), bytes.size(), eng::ImageFormat::Png);
    ASSERT_EQ(img.width, 960);
    ASSERT_EQ(img.height, 540);
    const uint8_t* topLeft = &img.rgba[0];
    EXPECT_EQ(topLeft[1], 255);  // green clear colour
    const uint8_t* bottomLeft = &img.rgba[size_t(539 * 960) * 4];
    EXPECT_EQ(bottomLeft[0], 255);  // the red square at the design origin, bottom left
    EXPECT_EQ(bottomLeft[1], 0);
}

TEST_F(RenderTest, AtlasGrowsAndClampsIndices)
{
    eng::TextureAtlas a(nullptr, 2);
    a.updateQuad(quad(0, 0, 1, 1, {}), 5);  // beyond capacity: ignored
    EXPECT_EQ(a.totalQuads(), 0);
    a.updateQuad(quad(0, 0, 1, 1, {}), 1);
    EXPECT_EQ(a.totalQuads(), 2);
    EXPECT_TRUE(a.resizeCapacity(256));
    EXPECT_EQ(a.capacity(), 256);
    EXPECT_TRUE(a.resizeCapacity(1));
    EXPECT_EQ(a.capacity(), 2) << "never below the count";
    EXPECT_FALSE(a.resizeCapacity(0));
    a.removeAllQuads();
    EXPECT_EQ(a.totalQuads(), 0);
    a.drawNumberOfQuads(10, -3);  // no texture and bad range: nothing, no crash
}

}  // namespace
