#include <gtest/gtest.h>

#include <string>

#include "CST_ScriptDlg.h"
#include "DArray.h"
#include "ScriptScreenFixture.h"
#include "engine/Backend.h"
#include "engine/Label.h"

using namespace TARN;

namespace {

std::string wide(int chars)
{
    std::string s;
    for (int i = 0; i < chars; ++i) s += "啊";
    return s;
}

}  // namespace

class CST_ScriptDlgTest : public ScriptScreenTest {
public:
    // Builds the dialogue for text `index` as the talk command leaves it.
    void openTalk(int index, int side = 0, int speaker = -1)
    {
        script()->m_textIndex = int16_t(index);
        script()->m_talkSide = int16_t(side);
        script()->m_speaker = int16_t(speaker);
        becomeCurrent(GST_SCRIPT);
        game->SetState(GST_SCRIPT_DLG);
        enter<CST_ScriptDlg>(GST_SCRIPT_DLG);
        game->preStateFlag = GST_SCRIPT;
    }
};

TEST_F(CST_ScriptDlgTest, PageTimingAndCuts)
{
    struct Case {
        const char* name;
        int index;                   // talk text
        std::vector<int> turns;      // frames that turn the page
        int back;                    // frame that asks for the sequence screen
        std::vector<int> pageBytes;  // byte length of each page shown
    } cases[] = {
        {"one character", 0, {}, 92, {2}},
        {"fifty-nine characters", 6, {}, 92, {118}},
        // The last-page test asks whether (page + 1) x 60 exceeds the count: 60 does not.
        {"sixty characters: a second, empty page", 1, {92}, 184, {120, 0}},
        {"sixty-one characters", 2, {92}, 184, {120, 2}},
        {"exactly 120 characters: a third, empty page", 3, {92, 184}, 276, {120, 120, 0}},
        {"empty text", 4, {}, 92, {0}},
        {"missing text", 9, {}, 92, {0}},
        // Single-byte texts count one character a byte; the cut never passes the text's end.
        {"ASCII text of 70 letters", 5, {92}, 184, {70, 0}},
    };
    installScripts({{}}, {{{}, wide(1)},
                          {{}, wide(60)},
                          {{}, wide(61)},
                          {{}, wide(120)},
                          {{}, ""},
                          {{}, std::string(70, 'a')},
                          {{}, wide(59)}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTalk(c.index);
        std::vector<int> turns, bytes;
        int back = -1;
        int page = -1;
        for (int frame = 1; frame <= 400 && back < 0; ++frame) {
            m_screen->logic();
            if (script()->m_pageIdx != page) {
                page = script()->m_pageIdx;
                if (frame > 1) turns.push_back(frame);
                bytes.push_back(int(std::strlen(script()->m_pageText)));
                EXPECT_LT(bytes.back(), DArray::getLenght(script()->m_pageText));  // terminated inside
            }
            if (pending() == GST_SCRIPT) back = frame;
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(bytes, c.pageBytes);
        EXPECT_EQ(script()->m_pageChars, 60);
    }
}

TEST_F(CST_ScriptDlgTest, TouchesOnlyMoveTheAimPoint)
{
    installScripts({{}}, {{{}, wide(3)}});
    openTalk(0);
    eng::Touch t;
    t.x = 700;
    t.y = 120;
    EXPECT_TRUE(m_screen->touchBegan(&t));
    EXPECT_FLOAT_EQ(game->aimPoint.x, 700);
    EXPECT_FLOAT_EQ(game->aimPoint.y, 120);
    t.x = 710;
    t.y = 130;
    m_screen->touchMoved(&t);
    EXPECT_FLOAT_EQ(game->prevTouchPoint.x, 700);
    EXPECT_FLOAT_EQ(game->aimPoint.y, 130);
    m_screen->touchEnded(&t);
    EXPECT_EQ(script()->m_pageIdx, 0);
    EXPECT_EQ(pending(), GST_SCRIPT_DLG);
}

TEST_F(CST_ScriptDlgTest, TheWorldMovesOnlyWhileTheCraftFliesIn)
{
    installScripts({{}}, {{{}, wide(3)}});
    cam->setSpeedX(2);
    for (bool runs : {false, true}) {
        SCOPED_TRACE(runs);
        game->scriptDlgWorldRuns = runs;
        openTalk(0);
        const float left = cam->getCameraLeft();
        for (int i = 0; i < 10; ++i) m_screen->logic();
        EXPECT_FLOAT_EQ(cam->getCameraLeft(), left + (runs ? 20 : 0));
    }
}

TEST_F(CST_ScriptDlgTest, PaintsThePageInEveryLayout)
{
    installScripts({{}}, {{{}, wide(8)}});
    struct Case {
        const char* name;
        int side, speaker;
        int firstTextFrame;
    } cases[] = {
        {"first side", 0, -1, 1},
        {"second side", 1, 3, 1},
        // The special layout writes once its box has unfolded; the shared player keeps its last
        // frame, so a later talk of a run writes at once.
        {"speaker 12", 0, 12, -2},
        {"speaker 12 again", 0, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTalk(0, c.side, c.speaker);
        int first = -1;
        for (int frame = 1; frame <= 12; ++frame) {
            backend().clearRecorded();
            backend().beginFrame(false);
            m_screen->logic();
            m_screen->paint();
            backend().endFrame();
            for (const eng::DrawCall& d : backend().recorded())
                if (d.kind == eng::DrawCall::Label && d.text == wide(8) && first < 0) first = frame;
        }
        if (c.firstTextFrame > 0)
            EXPECT_EQ(first, c.firstTextFrame);
        else
            EXPECT_GT(first, 2);
    }
}

// The talk's pages are shaped when the screen is built: no later frame shapes a text, neither a
// page turn nor the special speaker's box that writes once it has unfolded.
TEST_F(CST_ScriptDlgTest, PageTurnsShapeNoText)
{
    installScripts({{}}, {{{}, wide(150)}});
    for (int speaker : {-1, 12}) {
        SCOPED_TRACE(speaker);
        eng::Label::clearTextCache();
        openTalk(0, 0, speaker);
        unsigned long long afterFirst = 0;
        int pages = 0;
        for (int frame = 1; frame <= 300 && pending() != GST_SCRIPT; ++frame) {
            backend().beginFrame(false);
            m_screen->logic();
            m_screen->paint();
            backend().endFrame();
            if (frame == 1) afterFirst = eng::Label::shapedCount();
            pages = script()->m_pageIdx + 1;
        }
        EXPECT_EQ(pages, 3);
        EXPECT_EQ(eng::Label::shapedCount(), afterFirst);
    }
}
