// One headless, rasterized frame drawing 2,000 textured quads of one texture in one batch; and
// the step of as many smoke trails as endless mode keeps in the air (one a missile).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/Texture.h"

namespace {

const int kQuads = 2000;

class Batch : public eng::Node {
public:
    explicit Batch(eng::TexturePtr t) : m_atlas(std::move(t), kQuads)
    {
        for (int i = 0; i < kQuads; ++i) {
            // 32 x 32 modules scattered over the design screen, tinted, some turned.
            float x = float((i * 37) % 928), y = float((i * 53) % 508), a = float(i % 7) * 0.3f;
            eng::Color4B c{uint8_t(128 + i % 128), 255, uint8_t(255 - i % 128), 255};
            eng::Quad q;
            float cx = x + 16, cy = y + 16;
            auto corner = [&](float dx, float dy, float u, float v) {
                eng::V3F_C4B_T2F p;
                p.x = cx + dx * std::cos(a) - dy * std::sin(a);
                p.y = cy + dx * std::sin(a) + dy * std::cos(a);
                p.color = c;
                p.u = u;
                p.v = v;
                return p;
            };
            q.tl = corner(-16, 16, 0.0f, 0.0f);
            q.bl = corner(-16, -16, 0.0f, 0.5f);
            q.tr = corner(16, 16, 0.5f, 0.0f);
            q.br = corner(16, -16, 0.5f, 0.5f);
            m_atlas.updateQuad(q, i);
        }
    }
    void draw() override { m_atlas.drawQuads(); }

private:
    eng::TextureAtlas m_atlas;
};

void BM_HeadlessFrame2000Quads(benchmark::State& state)
{
    eng::BackendOptions o;
    o.mode = eng::BackendMode::Headless;
    o.audio = false;
    auto backend = eng::Backend::create(o);
    if (!backend) {
        state.SkipWithError("no headless backend");
        return;
    }
    eng::ImageData img;
    img.width = img.height = 64;
    img.rgba.assign(64 * 64 * 4, 200);
    auto scene = std::make_shared<eng::Scene>();
    scene->addChild(std::make_shared<Batch>(eng::makeTexture(std::move(img))));
    eng::Director::shared().runWithScene(scene);
    for (auto _ : state) {
        backend->beginFrame(true);
        eng::Director::shared().drawScene();
        backend->endFrame();
    }
    if (backend->drawCallsThisFrame() != 1) state.SkipWithError("the batch took more than one draw call");
    // Time per quad: the inverse rate of quads drawn.
    state.counters["per_quad"] =
        benchmark::Counter(double(kQuads), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    eng::Director::shared().reset();
}
BENCHMARK(BM_HeadlessFrame2000Quads)->Unit(benchmark::kMillisecond);

// 150 trails of the pack's missile smoke, each moved a little every frame as its missile flies,
// in their steady state (as many particles born as spent each frame).
void BM_TrailSteps(benchmark::State& state)
{
    eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
    auto model = eng::ParticleSystemQuad::create("gui_pic/LavaFlow1.plist");
    if (!model) {
        state.SkipWithError("the pack's trail is missing");
        return;
    }
    std::vector<std::shared_ptr<eng::ParticleSystemQuad>> trails;
    for (int i = 0; i < 150; ++i) trails.push_back(eng::ParticleSystemQuad::createLike(*model));
    long frame = 0;
    auto step = [&] {
        ++frame;
        for (size_t i = 0; i < trails.size(); ++i) {
            trails[i]->setSourcePosition(float((frame * 3 + long(i) * 17) % 960), float(i * 3 % 540));
            trails[i]->update(0.025f);
        }
    };
    for (int i = 0; i < 80; ++i) step();
    long particles = 0;
    for (auto _ : state) {
        step();
        state.PauseTiming();
        for (const auto& t : trails) particles += t->particleCount();
        state.ResumeTiming();
    }
    state.counters["particles"] = state.iterations() ? double(particles) / double(state.iterations()) : 0;
}
BENCHMARK(BM_TrailSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
