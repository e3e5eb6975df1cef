// A fresh root layer and engine state per test: 960 x 540 view (unless a test picks another),
// the demo pack, an empty writable directory, captured log lines.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CGame.h"
#include "GameState.h"
#include "ST_SMS.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array and not a string literal, because mkdtemp replaces the X characters in
        // place with the name it creates.
        char tmpl[] = "/tmp/vornhold-framework-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        eng::Files::shared().setWritablePath(m_root + "/");
        eng::Files::shared().setPackageRoot(VORNHOLD_PACK_DIR);
        // The sink captures this fixture, so TearDown has to replace it before the object goes
        // away.
        eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
        useView(960, 540);
        // The game singleton may survive from an earlier test. Destroying it here means game()
        // does not hand that old object to this one.
        TARN::CGame::destroyInstance();
        TARN::CGame::storeSwitches("00000000000");
        resetPlatformAnswers();
    }

    void TearDown() override
    {
        // The hook is static and outlives the test; clearing it keeps a callback set by one test
        // from running during another.
        TARN::CGame::onStateBuilt = nullptr;
        eng::Director::shared().reset();
        TARN::CGame::destroyInstance();
        TARN::CGame::storeSwitches("00000000000");
        resetPlatformAnswers();
        eng::Clock::useWallClock();
        eng::setLogSink({});
        std::error_code ec;
        // The error_code overload reports a failed removal through ec without throwing, so cleanup
        // cannot fail the test.
        std::filesystem::remove_all(m_root, ec);
    }

    // What the desktop host and the platform calls remember between calls, whichever test ran
    // before (the JVM test leaves its device identifier behind).
    static void resetPlatformAnswers()
    {
        eng::HostPlatform::shared() = eng::HostPlatform{};
        TARN::ST_SMS::resetPhoneIMEI();
    }

    // Resets the director before setting the size, so a test that wants another view should call
    // this ahead of startGame, not after it.
    static void useView(int w, int h)
    {
        eng::Director::shared().reset();
        eng::Director::shared().setFrameSize(w, h);
    }

    TARN::CGame* game() { return TARN::CGame::getInstance(); }

    // Init_Game, then the first frame.
    TARN::CGame* startGame()
    {
        TARN::CGame* g = game();
        g->Init_Game();
        g->drawFrame();
        return g;
    }

    // Compares whole lines; a part of a line does not match.
    bool logged(const std::string& line) const
    {
        for (const std::string& l : m_log)
            if (l == line) return true;
        return false;
    }

    std::string m_root;
    std::vector<std::string> m_log;
};

// A screen that records what reaches it.
class RecordingScreen : public TARN::GameState {
public:
    explicit RecordingScreen(TARN::GST_FLAG flag) : GameState(flag) {}
    void logic() override { ++logics; }
    void paint() override { ++paints; }
    // Copies the touch, so the record does not depend on the pointer after the call. The phase
    // letters are b, m, e and c for began, moved, ended and cancelled.
    bool touchBegan(eng::Touch* t) override
    {
        single.push_back({'b', *t});
        return false;
    }
    void touchMoved(eng::Touch* t) override { single.push_back({'m', *t}); }
    void touchEnded(eng::Touch* t) override { single.push_back({'e', *t}); }
    void touchCancelled(eng::Touch* t) override { single.push_back({'c', *t}); }
    void touchesBegan(eng::TouchSet* s) override { sets.push_back({'b', *s}); }
    void touchesMoved(eng::TouchSet* s) override { sets.push_back({'m', *s}); }
    void touchesEnded(eng::TouchSet* s) override { sets.push_back({'e', *s}); }
    void touchesCancelled(eng::TouchSet* s) override { sets.push_back({'c', *s}); }
    void backKeyPressed() override { ++backKeys; }
    void menuKeyPressed() override { ++menuKeys; }

    struct Single {
        char phase;
        eng::Touch touch;
    };
    struct Set {
        char phase;
        eng::TouchSet touches;
    };
    // Each list keeps its own order of arrival, but the order between single touches and sets is
    // not recorded.
    std::vector<Single> single;
    std::vector<Set> sets;
    int logics = 0, paints = 0, backKeys = 0, menuKeys = 0;
};
