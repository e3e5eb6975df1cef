/*
 * Runs the game headless for a benchmark: the constructor sets up the clock, folders and backend
 * before the game's own start-up calls, and each step hands over the script's due input, draws one
 * scene and moves the fixed clock on. Only the drawing is timed, and game time advances equally
 * however long it took. The backend may be null after construction, so ok() has to hold before
 * stepping.
 */
#include "GameRun.h"

#include <jni.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>

#include "ST_LOAD.h"
#include "builder/SaveFile.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Platform.h"

extern "C" {
void Java_com_wrenmoor_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint w, jint h);
}

namespace bench {

namespace {
// Game time per step, 25 ms: 40 steps make one second.
const int64_t kFrameMicros = 25000;
}

double microsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Sorts its own copy; an even count gives the upper middle value, so {1, 2, 3, 4} yields 3.
double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<uint8_t> playerSave()
{
    pack::SaveFile s;
    s.teachingStep = 28;
    s.itemStock[0] = 3;
    s.levels[0].open = true;
    s.planeOwned = {1, 1};
    for (int32_t& u : s.secondSkillUnlocked) u = 1;
    return pack::buildSaveFile(s);
}

GameRun::GameRun(const RunOptions& o) : m_wantScript(o.script)
{
    eng::Clock::useFixedClock(1577836800);  // the host's default seed
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char dir[] = "/tmp/vornhold-bench-XXXXXX";
    eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
    if (mkdtemp(dir)) {
        m_saveDir = std::string(dir) + "/";
        eng::Files::shared().setWritablePath(m_saveDir);
        if (!o.save.empty())
            if (FILE* f = std::fopen((m_saveDir + "vornhold").c_str(), "wb")) {
                std::fwrite(o.save.data(), 1, o.save.size(), f);
                std::fclose(f);
            }
    }
    std::string error;
    // The error text is dropped: a failed load shows as an empty m_script, which ok() rejects when
    // a script was wanted.
    if (!o.script.empty()) host::loadInputScript(o.script, m_script, error);
    eng::BackendOptions bo;
    bo.mode = eng::BackendMode::Headless;
    backend = eng::Backend::create(bo);
    eng::Director::shared().setDeltaTime(float(kFrameMicros) / 1e6f);
    JNI_OnLoad(nullptr, nullptr);
    Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, 960, 540);
    if (o.level >= 0) TARN::ST_LOAD::requestLevel(o.level);
}

void GameRun::watchTexts(bool on)
{
    m_watchTexts = on;
    backend->setRecording(on);
}

FrameInfo GameRun::step(bool rasterize)
{
    ++m_frame;
    // Needs events in frame order, since a later one waits behind m_next. The first step is frame
    // 1, so events for frames 0 and 1 both go out there, before the timer starts.
    for (; m_next < m_script.size() && m_script[m_next].frame <= m_frame; ++m_next) deliver(m_script[m_next]);
    const unsigned built = eng::HostPlatform::shared().screensBuilt;
    // Leaves just this frame's calls to search; a label drawn in frames 5 and 6 marks only 5.
    if (m_watchTexts) backend->clearRecorded();
    FrameInfo f;
    const Clock::time_point t0 = Clock::now();
    backend->beginFrame(rasterize);
    eng::Director::shared().drawScene();
    backend->endFrame();
    f.micros = microsSince(t0);
    f.screen = eng::HostPlatform::shared().currentScreen;
    f.screenBuilt = eng::HostPlatform::shared().screensBuilt != built;
    if (m_watchTexts)
        for (const eng::DrawCall& c : backend->recorded())
            if (c.kind == eng::DrawCall::Label && m_texts.emplace(c.text, m_frame).second) f.newText = true;
    eng::Clock::advanceMicros(kFrameMicros);
    eng::Director::shared().setDeltaTime(float(kFrameMicros) / 1e6f);
    return f;
}

// The host's touch delivery: view pixels, the previous location is the touch's last one.
void GameRun::deliver(const host::InputEvent& e)
{
    int phase = 0;
    switch (e.kind) {
        case host::InputEvent::Down:
            phase = 0;
            break;
        case host::InputEvent::Move:
            phase = 1;
            break;
        case host::InputEvent::Up:
            phase = 2;
            break;
        case host::InputEvent::Back:
            eng::Director::shared().dispatchBackKey();
            return;
        default:
            return;  // the benchmark scripts neither leave nor return
    }
    eng::Touch t;
    t.id = e.id;
    t.x = e.x;
    t.y = e.y;
    auto it = m_last.find(e.id);
    // A press, or an id without a known location, starts with no movement. Down at x 100, then
    // Move to 110, gives prevX 100.
    t.prevX = phase == 0 || it == m_last.end() ? e.x : it->second.first;
    t.prevY = phase == 0 || it == m_last.end() ? e.y : it->second.second;
    // Forgetting a lifted touch keeps a reused id from inheriting its old location.
    if (phase == 2)
        m_last.erase(e.id);
    else
        m_last[e.id] = {e.x, e.y};
    eng::TouchSet set{t};
    eng::Director::shared().dispatchTouches(phase, set);
}

}  // namespace bench
