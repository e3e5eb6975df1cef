/*
 * Gives each test an engine in a known state. SetUp clears the shared state, points the files at
 * the test's folders, creates the backend and then sizes the director; frame draws one scene and
 * moves the clock by hand. TearDown clears the shared state while the backend still exists, and
 * only then destroys it.
 */
#include "HeadlessEngine.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Render.h"
#include "engine/Settings.h"
#include "engine/Texture.h"

namespace testsupport {

void resetEngineState()
{
    eng::Director::shared().reset();
    eng::TextureCache::shared().removeAll();
    eng::resetTransforms();
    eng::setClearColor(eng::Color4F{0, 0, 0, 1});
    eng::setDrawColor(eng::Color4F{});
    eng::Clock::useFixedClock(1577836800);
    eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
}

void HeadlessEngine::SetUp()
{
    resetEngineState();
    // Must follow resetEngineState, which has just set the default root.
    eng::Files::shared().setPackageRoot(m_packageRoot);
    eng::Files::shared().setWritablePath(m_temp.path() + "save/");
    eng::UserSettings::shared().reload();
    eng::BackendOptions o;
    o.mode = eng::BackendMode::Headless;
    o.width = m_viewW;
    o.height = m_viewH;
    o.record = m_record;
    m_backend = eng::Backend::create(o);
    ASSERT_TRUE(m_backend) << "headless backend";
    eng::Director::shared().setFrameSize(m_viewW, m_viewH);
    eng::Director::shared().setAnimationInterval(0.025);
    eng::Director::shared().setDeltaTime(0.025f);
}

void HeadlessEngine::TearDown()
{
    resetEngineState();
    m_backend.reset();
}

void HeadlessEngine::frame(bool rasterize)
{
    m_backend->beginFrame(rasterize);
    eng::Director::shared().drawScene();
    m_backend->endFrame();
    // 25000 microseconds match the 0.025 s step given to the director in SetUp, so 40 frames make
    // one second on both.
    eng::Clock::advanceMicros(25000);
}

}  // namespace testsupport
