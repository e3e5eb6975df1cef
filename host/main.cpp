// vornhold: the desktop stand-in for the phone's platform layer. It parses options, picks a
// backend, starts the library the way the phone does, and feeds it frames and input.
#include <jni.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DataDir.h"
#include "DrawDump.h"
#include "FakeJni.h"
#include "HostEntry.h"
#include "InputScript.h"
#include "KeyFingers.h"
#include "Options.h"
#include "SaveNotice.h"
#include "TouchTracker.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Exit.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Pacing.h"
#include "engine/Platform.h"

extern "C" {
// Declared by hand because main calls them directly, as the phone's Java side would. C linkage
// carries no parameter types, so the linker cannot notice a mismatch: keep these in step with
// jni/NativeEntry.cpp.
void Java_com_wrenmoor_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint w, jint h);
void Java_com_wrenmoor_teoka_sdk_SdkManager_setSwitches(JNIEnv* env, jclass cls, jstring text);
}

namespace {

// 40 frames make one second of game time. The window mode uses the same value, but only as the
// delta of its first frame, before anything has been measured.
const int64_t kFrameMicros = 25000;  // headless frames: exactly 1/40 s

bool isDir(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only for the error message about a missing level. Looks through the package root, so that must
// be set first; ids 24 to 35 drop out because levelExists() refuses them.
std::string packLevels()
{
    std::string list;
    for (int level = 0; level <= 36; ++level)
        if (TARN::HostEntry::levelExists(level)) list += (list.empty() ? "" : ", ") + std::to_string(level);
    return list.empty() ? "none" : list;
}

void toBackground()
{
    if (eng::Application* app = eng::Application::shared()) app->enterBackground();
}

void toForeground()
{
    if (eng::Application* app = eng::Application::shared()) app->enterForeground();
}

// Buffered data may fail to reach the disk only when the file is closed, so the result of fclose
// counts as well. An empty dump still succeeds and leaves an empty file.
bool writeRecordDump(const std::string& path)
{
    const std::string dump = TARN::HostEntry::recordDump();
    FILE* f = std::fopen(path.c_str(), "w");
    bool ok = f && std::fwrite(dump.data(), 1, dump.size(), f) == dump.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) eng::logFailure("cannot write the record dump \"%s\"", path.c_str());
    return ok;
}

}  // namespace

// Exit status: 2 for a bad option or input script, 1 when the data, the level or the backend is
// missing or a requested file was not written, 0 otherwise. The setup steps depend on each other:
// save folder, log, data pack, clock, backend and only then the game.
int main(int argc, char** argv)
{
    host::HostOptions opt;
    std::string error;
    switch (host::parseOptions(argc, argv, opt, error)) {
        case host::ParseResult::Help:
            std::fputs(host::helpText().c_str(), stdout);
            return 0;
        case host::ParseResult::Error:
            std::fprintf(stderr, "vornhold: %s\n", error.c_str());
            return 2;
        case host::ParseResult::Run:
            break;
    }

    // Read before anything is started, so a bad script ends the run without touching the save
    // folder.
    std::vector<host::InputEvent> script;
    if (!opt.inputFile.empty() && !host::loadInputScript(opt.inputFile, script, error)) {
        std::fprintf(stderr, "vornhold: %s\n", error.c_str());
        return 2;
    }

    // The game's log goes to its file in the save folder; the terminal keeps failures only.
    eng::setLogToTerminal(opt.verbose);
    // A relative --save-dir is taken from the working folder.
    if (!opt.saveDir.empty()) eng::Files::shared().setWritablePath(opt.saveDir);
    // Asked for after setWritablePath(), so it is the folder really in use. The log's name is
    // appended with no separator, which counts on the path ending in a slash.
    const std::string saveDir = eng::Files::shared().writablePath();
    const std::string logFile = saveDir + "vornhold.log";
    // A save folder that is not a folder is the game's to tell (once); it holds no log either.
    const bool saveDirUsable = eng::Files::shared().isFolder(saveDir);
    if (saveDirUsable) eng::setLogFile(logFile);

    std::string data = opt.dataDir;
    if (data.empty()) {
        std::string looked;
        // Fills looked with the places tried, for the message below.
        data = host::findDataDir(host::dataCandidates(host::executableDir(), VORNHOLD_INSTALLED_PACK), looked);
        if (data.empty()) {
            eng::logFailure("no game data found (looked in %s); pass --data DIR", looked.c_str());
            return 1;
        }
    } else if (!isDir(data)) {
        eng::logFailure("data folder \"%s\" not found", data.c_str());
        return 1;
    }
    // Must come before levelExists(), which looks for the level's file through Files.
    eng::Files::shared().setPackageRoot(data);
    if (opt.level >= 0 && !TARN::HostEntry::levelExists(opt.level)) {
        eng::logFailure("the data pack \"%s\" has no level %d (its levels: %s)", data.c_str(), opt.level,
                        packLevels().c_str());
        return 1;
    }
    // Where the progress is kept is the one thing a player needs to hear of a run that goes well.
    const std::string where = "progress is saved in " + saveDir + " (the game's log: " + logFile + ")";
    // With --verbose the log line already reaches the terminal, so the direct print is for the
    // quiet case only.
    if (saveDirUsable) {
        eng::log("%s", where.c_str());
        if (!opt.verbose) std::fprintf(stderr, "vornhold: %s\n", where.c_str());
    }
    // Installed before the game starts, so that a save failing during start-up is reported too.
    host::tellPlayerAboutFailedSaves(!opt.headless);
    eng::HostPlatform::shared().musicEnabled = !opt.mute;
    if (const char* seal = std::getenv("VORNHOLD_RECORD_SEAL")) eng::HostPlatform::shared().recordSeal = seal;

    // Chosen before the library starts, so the game reads the same clock from its first call on.
    // The fixed clock moves only when the loop advances it, which keeps headless time independent
    // of the machine's speed.
    if (opt.headless)
        eng::Clock::useFixedClock(opt.seed);
    else
        eng::Clock::useWallClock();

    eng::BackendOptions bo;
    bo.mode = opt.headless ? eng::BackendMode::Headless : eng::BackendMode::Window;
    bo.width = opt.width;
    bo.height = opt.height;
    std::unique_ptr<eng::Backend> backend = eng::Backend::create(bo);
    if (!backend) return 1;  // logged

    eng::Director& director = eng::Director::shared();
    // The first frame has no predecessor to measure, so it gets 25 ms in either mode.
    director.setDeltaTime(float(kFrameMicros) / 1e6f);

    // The phone's order: the library-load hook, the switches, then the renderer's first init.
    JNI_OnLoad(nullptr, nullptr);
    // This entry returns early on a null environment or string, hence the fake ones; the other two
    // are content with null pointers.
    if (!opt.switches.empty())
        Java_com_wrenmoor_teoka_sdk_SdkManager_setSwitches(host::fakeEnv(), nullptr,
                                                           host::fakeString(opt.switches.c_str()));
    Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, opt.width, opt.height);
    // Requests come after nativeInit has started the game: startScreen() does nothing while there
    // is no CGame instance.
    if (opt.level >= 0) TARN::HostEntry::startLevel(opt.level);
    if (opt.screen > 0) TARN::HostEntry::startScreen(opt.screen);

    bool lastShot = false;
    // Which frame will be the last is not known in advance (the window may close or the game may
    // end), so one such screenshot makes every drawn frame keep its pixels.
    for (const auto& s : opt.screenshots) lastShot = lastShot || s.frame < 0;
    int status = 0;
    size_t next = 0;
    host::TouchTracker touches;
    host::KeyFingers keys(touches);
    // The baseline for --trace: screens built during start-up are not reported, only those built
    // from the first frame on.
    unsigned screens = eng::HostPlatform::shared().screensBuilt;
    eng::FramePacer pacer;

    // Frames count from 1, so --frames 3 runs frames 1, 2 and 3.
    long frame = 0, lastDrawn = 0;
    while (opt.frames < 0 || frame < opt.frames) {
        ++frame;
        eng::Backend::Events ev = backend->poll();
        if (ev.quit) {
            // A quit polled for frame 8 leaves frame at 7, the number the end-of-run checks and
            // messages need.
            --frame;  // this one never ran
            break;
        }
        for (const auto& t : ev.touches) touches.deliver(t.first, t.second.x, t.second.y, t.second.id);
        // Presses go before releases, so a key tapped between two polls goes down and then up.
        for (eng::Backend::Key k : ev.keysDown) keys.keyDown(k);
        for (eng::Backend::Key k : ev.keysUp) keys.keyUp(k);
        if (ev.back) director.dispatchBackKey();
        if (ev.background) toBackground();
        if (ev.foreground) toForeground();
        // next carries on from frame to frame, so each event is delivered once, in the script's
        // order. The comparison is <=, so an event marked frame 0 still arrives in frame 1. The
        // walk stops at the first event of a later frame.
        for (; next < script.size() && script[next].frame <= frame; ++next) {
            const host::InputEvent& e = script[next];
            switch (e.kind) {
                case host::InputEvent::Down:
                    touches.deliver(0, e.x, e.y, e.id);
                    break;
                case host::InputEvent::Move:
                    touches.deliver(1, e.x, e.y, e.id);
                    break;
                case host::InputEvent::Up:
                    touches.deliver(2, e.x, e.y, e.id);
                    break;
                case host::InputEvent::Back:
                    director.dispatchBackKey();
                    break;
                case host::InputEvent::Background:
                    toBackground();
                    break;
                case host::InputEvent::Foreground:
                    toForeground();
                    break;
            }
        }

        bool shotNow = lastShot;
        for (const auto& s : opt.screenshots) shotNow = shotNow || s.frame == frame;
        bool dumpNow = false;
        for (const auto& d : opt.drawDumps) dumpNow = dumpNow || d.frame == frame;
        // Read after the input, so an event that sends the game to the background already counts
        // for this frame. The value is kept because the dump and screenshot checks below must
        // judge by what was really drawn.
        const bool drawn = director.isAnimating();
        if (drawn) {
            // Cleared first, so a dump holds this frame's calls alone; recording is on only for a
            // frame that a dump asks for.
            backend->clearRecorded();
            backend->setRecording(dumpNow);
            // A window draws every frame anyway; the flag only says to keep its pixels.
            backend->beginFrame(shotNow);
            director.drawScene();
            backend->endFrame();
            backend->setRecording(false);
            lastDrawn = frame;
        }
        // A file that cannot be written sets the exit status but does not stop the run, so the
        // remaining files still get their turn.
        for (const auto& d : opt.drawDumps) {
            if (d.frame != frame) continue;
            if (!drawn) {
                eng::logFailure(
                    "draw calls \"%s\" not written: frame %d was not drawn (the game was in the background)",
                    d.path.c_str(), d.frame);
                status = 1;
            } else if (!host::writeDrawCalls(backend->recorded(), opt.height, d.path)) {
                eng::logFailure("cannot write the draw calls \"%s\"", d.path.c_str());
                status = 1;
            }
        }
        // A screenshot of the last frame has a negative number, which never matches here; it waits
        // until the loop is over.
        for (const auto& s : opt.screenshots) {
            if (s.frame != frame) continue;
            if (!drawn) {
                eng::logFailure(
                    "screenshot \"%s\" not written: frame %d was not drawn (the game was in the background)",
                    s.path.c_str(), s.frame);
                status = 1;
            } else if (!backend->screenshot(s.path)) {
                status = 1;
            }
        }

        // The record is game state, not a picture, so it is written even for a frame that was not
        // drawn.
        for (const auto& d : opt.recordDumps)
            if (d.frame == frame && !writeRecordDump(d.path)) status = 1;

        // Compares the count of screens built, not the screen number, so entering the same screen
        // again is reported too. Two screens built within one frame give one line. The flush lets
        // a program reading the pipe see the line at once.
        if (opt.trace && eng::HostPlatform::shared().screensBuilt != screens) {
            screens = eng::HostPlatform::shared().screensBuilt;
            std::printf("frame %ld screen %d\n", frame, eng::HostPlatform::shared().currentScreen);
            std::fflush(stdout);
        }
        // Checked after the files are written, so the frame in which the game ends still gets its
        // screenshots and dumps.
        if (director.isEnded()) break;

        if (opt.headless) {
            // Advanced after the frame: the loop's first frame runs before any advance, and its
            // frame 41 comes 40 × 25 ms, one second, later.
            eng::Clock::advanceMicros(kFrameMicros);
            director.setDeltaTime(float(kFrameMicros) / 1e6f);
        } else {
            // Pace to the director's interval and measure what the frame really took.
            double interval = director.animationInterval() > 0 ? director.animationInterval() : 1.0 / 60;
            // What this frame took becomes the delta of the next one.
            director.setDeltaTime(float(pacer.pace(interval)));
        }
    }
    for (const auto& s : opt.screenshots) {
        if (s.frame >= 0) continue;
        // With the last frame undrawn, the pixels still held would belong to an earlier frame, so
        // the file is refused instead of showing the wrong moment.
        if (lastDrawn != frame) {
            eng::logFailure(
                "screenshot \"%s\" not written: the last frame (%ld) was not drawn"
                " (the game was in the background)",
                s.path.c_str(), frame);
            status = 1;
        } else if (!backend->screenshot(s.path)) {
            status = 1;
        }
    }
    // The run may stop before a requested frame: with --frames 100, a screenshot of frame 120 is
    // reported here and fails the run.
    for (const auto& s : opt.screenshots)
        if (s.frame > frame) {
            eng::logFailure("no frame %d for the screenshot \"%s\" (ran %ld frames)", s.frame, s.path.c_str(), frame);
            status = 1;
        }
    for (const auto& d : opt.drawDumps)
        if (d.frame > frame) {
            eng::logFailure("no frame %d for the draw calls \"%s\" (ran %ld frames)", d.frame, d.path.c_str(), frame);
            status = 1;
        }
    // A negative frame means the record as the last frame left it, drawn or not.
    for (const auto& d : opt.recordDumps) {
        if (d.frame > frame) {
            eng::logFailure("no frame %d for the record dump \"%s\" (ran %ld frames)", d.frame, d.path.c_str(), frame);
            status = 1;
        } else if (d.frame < 0 && !writeRecordDump(d.path)) {
            status = 1;
        }
    }

    // The game's singletons are never destroyed (the phone never unloads the library) and stay
    // reachable; the engine closes its fonts, caches, audio and SDL once the renderer is gone.
    backend.reset();
    eng::closeEngine();
    return status;
}
