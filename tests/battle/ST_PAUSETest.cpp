/*
 * Drives the pause screen with made-up touches and the back key, then reads the requested state,
 * the camera and the shared game object. Entering the screen saves the two camera speeds and
 * zeroes them; resuming or going to the upgrade screen puts them back, while quitting leaves them
 * at 0. The sound panel opens over the menu and takes its touches. Quitting also frees the level,
 * files the score in the table and writes the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Recorder.h"
#include "ST_PAUSE.h"
#include "ST_SMS.h"
#include "ScriptScreenFixture.h"

using namespace TARN;

class ST_PAUSETest : public ScriptScreenTest {
public:
    // The speeds must be set before the screen is entered, because that is when it copies and
    // zeroes them.
    void SetUp() override
    {
        ScriptScreenTest::SetUp();
        cam->setSpeedX(3);
        cam->setMapSpeedX(1);
        enter<ST_PAUSE>(GST_PAUSE);
        game->preStateFlag = GST_RUN;
    }
    // The cast is unchecked, so call this only while the current screen is an ST_PAUSE.
    ST_PAUSE* pause() const { return static_cast<ST_PAUSE*>(m_screen); }

    void tap(int form, int block)
    {
        eng::Touch t = at(form, block);
        m_screen->touchBegan(&t);
        m_screen->touchEnded(&t);
    }
    // A block without a player also gives false, so only a true result proves that the block is
    // there.
    bool alternate(int form, int block) const
    {
        const BlockPlayer* p = game->uiData->getBlockPlayer(form, block);
        return p && p->alternate;
    }
};

TEST_F(ST_PAUSETest, HoldsTheCameraStill)
{
    EXPECT_FLOAT_EQ(pause()->m_savedSpeedX, 3);
    EXPECT_FLOAT_EQ(pause()->m_savedMapSpeedX, 1);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 0);
    EXPECT_FALSE(pause()->m_soundPanelOpen);
    EXPECT_FALSE(alternate(UI_FORM_SOUND, 5));
    EXPECT_FALSE(alternate(UI_FORM_SOUND, 6));
}

TEST_F(ST_PAUSETest, SwitchLooksFollowTheSettings)
{
    // These are set behind the panel's back, so the screen is entered again to choose its looks
    // from them.
    game->musicOn = false;
    game->effectsOn = false;
    enter<ST_PAUSE>(GST_PAUSE);
    EXPECT_TRUE(alternate(UI_FORM_SOUND, 5));
    EXPECT_TRUE(alternate(UI_FORM_SOUND, 6));
}

TEST_F(ST_PAUSETest, MenuButtons)
{
    struct Case {
        const char* name;
        int block;
        int screen;
        bool speedsBack;
    } cases[] = {
        {"resume", 2, GST_RUN, true},
        {"upgrade screen", 3, GST_SEL_PLANE, true},
        {"sound panel", 4, GST_PAUSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry in SetUp left the camera at 0; without new speeds the next entry would save 0
        // and there would be nothing to restore.
        cam->setSpeedX(3);
        cam->setMapSpeedX(1);
        enter<ST_PAUSE>(GST_PAUSE);
        game->bombRequest = true;
        // The release acts on the button under it wherever the touch began.
        eng::Touch away;
        away.x = 5;
        away.y = 5;
        EXPECT_FALSE(m_screen->touchBegan(&away));
        eng::Touch t = at(UI_FORM_PAUSE, c.block);
        m_screen->touchEnded(&t);
        EXPECT_EQ(pending(), c.screen);
        EXPECT_FLOAT_EQ(cam->getSpeedX(), c.speedsBack ? 3 : 0);
        EXPECT_FLOAT_EQ(cam->getMapSpeedX(), c.speedsBack ? 1 : 0);
        EXPECT_EQ(pause()->m_soundPanelOpen, c.block == 4);
        // Only the upgrade screen drops a waiting bomb request; resuming and the sound panel keep
        // it.
        EXPECT_EQ(game->bombRequest, c.block != 3);
        EXPECT_NE(game->sceneMgr->getSceneData(), nullptr);
    }
}

TEST_F(ST_PAUSETest, ResumeGoesBackToAnInterruptedSequence)
{
    pack::ScriptEntrySource talk;
    talk.condition = {4, 0};
    talk.conduct = {2, 10, 0, 0, 0, 0, 0, 1, 0, 0, 16, 0, 20, 1, 0, 1};
    installScripts({{talk}});
    ProbeObj* o = probe(CLASS_ID_ENEMY, 100, 0);
    becomeCurrent(GST_RUN);
    // This check starts the sequence, which is why resuming leads to GST_SCRIPT instead of
    // GST_RUN.
    CScriptLogic::checkScriptCondition(o);
    enter<ST_PAUSE>(GST_PAUSE);  // the shell paused the sequence screen
    EXPECT_EQ(ST_PAUSE::resumeState(), GST_SCRIPT);
    tap(UI_FORM_PAUSE, 2);
    EXPECT_EQ(pending(), GST_SCRIPT);

    // Entering again puts the pending state back to GST_PAUSE, so the back key cannot pass on the
    // tap's result.
    enter<ST_PAUSE>(GST_PAUSE);
    m_screen->backKeyPressed();
    EXPECT_EQ(pending(), GST_SCRIPT);
}

TEST_F(ST_PAUSETest, BackKeyResumesEvenFromTheSoundPanel)
{
    tap(UI_FORM_PAUSE, 4);
    ASSERT_TRUE(pause()->m_soundPanelOpen);
    // The key does not stop at closing the panel: it leaves the pause at once and restores the
    // speeds.
    m_screen->backKeyPressed();
    EXPECT_EQ(pending(), GST_RUN);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 3);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 1);
}

TEST_F(ST_PAUSETest, SoundPanelSwitches)
{
    tap(UI_FORM_PAUSE, 4);
    // The menu under the panel takes no touches.
    eng::Touch resume = at(UI_FORM_PAUSE, 2);
    EXPECT_FALSE(m_screen->touchBegan(&resume));
    m_screen->touchEnded(&resume);
    EXPECT_EQ(pending(), GST_PAUSE);

    // Each full tap flips the setting and the look together; the alternate look stands for off.
    tap(UI_FORM_SOUND, 5);
    EXPECT_FALSE(game->musicOn);
    EXPECT_TRUE(alternate(UI_FORM_SOUND, 5));
    tap(UI_FORM_SOUND, 5);
    EXPECT_TRUE(game->musicOn);
    EXPECT_FALSE(alternate(UI_FORM_SOUND, 5));

    tap(UI_FORM_SOUND, 6);
    EXPECT_FALSE(game->effectsOn);
    EXPECT_TRUE(alternate(UI_FORM_SOUND, 6));
    tap(UI_FORM_SOUND, 6);
    EXPECT_TRUE(game->effectsOn);
    EXPECT_FALSE(alternate(UI_FORM_SOUND, 6));

    // Pressed, then released elsewhere: the switch keeps its pressed look, the setting stays.
    eng::Touch music = at(UI_FORM_SOUND, 5);
    EXPECT_TRUE(m_screen->touchBegan(&music));
    eng::Touch away;
    away.x = 5;
    away.y = 5;
    m_screen->touchEnded(&away);
    EXPECT_TRUE(game->musicOn);
    EXPECT_TRUE(alternate(UI_FORM_SOUND, 5));

    tap(UI_FORM_SOUND, 4);
    EXPECT_FALSE(pause()->m_soundPanelOpen);
    EXPECT_EQ(pending(), GST_PAUSE);
}

TEST_F(ST_PAUSETest, QuitFreesTheLevelFilesTheScoreAndSaves)
{
    const std::string save = Recorder::savePath();
    // With the old save gone, the file found below must have been written by the quit.
    std::filesystem::remove(save);
    std::fill(game->highScores, game->highScores + 8, 0);
    game->score = 500;
    game->bombRequest = true;
    tap(UI_FORM_PAUSE, 5);
    EXPECT_EQ(pending(), GST_MAIN_MENU);
    EXPECT_EQ(game->sceneMgr->getSceneData(), nullptr);
    EXPECT_EQ(game->sceneMgr->getScriptData(), nullptr);
    EXPECT_EQ(game->objMgr->getObjCount(), 0);
    EXPECT_FALSE(game->bombRequest);
    // The table rises towards its end, so slot 7 holds the best score and the rank is the slot's
    // index.
    EXPECT_EQ(game->highScores[7], 500);
    EXPECT_EQ(game->scoreRank, 7);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);  // the next level load sets the speeds
    ASSERT_TRUE(std::filesystem::exists(save));
    // Wiping the table in memory makes the 500 read back come from the file.
    std::fill(game->highScores, game->highScores + 8, 0);
    Recorder::readGameData();
    EXPECT_EQ(game->highScores[7], 500);
}

TEST_F(ST_PAUSETest, ANewCampaignFilesItsOwnScore)
{
    std::fill(game->highScores, game->highScores + 8, 0);
    // A campaign owns one entry, replaced at each quit. 500 becomes 800 in slot 7; a new
    // campaign's 300 goes below it in slot 6; when that one reaches 900, its 300 disappears and it
    // moves above 800, giving 800, 900.
    struct Step {
        bool newRun;
        int score;
        std::vector<int32_t> table;
        int rank;
    } steps[] = {
        {false, 500, {0, 0, 0, 0, 0, 0, 0, 500}, 7},
        {false, 800, {0, 0, 0, 0, 0, 0, 0, 800}, 7},   // the same campaign grows its entry
        {true, 300, {0, 0, 0, 0, 0, 0, 300, 800}, 6},  // a new one does not overwrite it
        {false, 900, {0, 0, 0, 0, 0, 0, 800, 900}, 7},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        bool loading = true;
        // The quit of the step before freed the level, so it is loaded again; loadRes works in
        // parts and is called until it clears the flag.
        if (!game->sceneMgr->getSceneData())
            while (loading) game->sceneMgr->loadRes(0, loading);
        if (s.newRun) gameScoreNewRun();
        EXPECT_EQ(game->score, s.newRun ? 0 : game->score);
        game->score = s.score;
        enter<ST_PAUSE>(GST_PAUSE);
        tap(UI_FORM_PAUSE, 5);
        EXPECT_EQ(std::vector<int32_t>(game->highScores, game->highScores + 8), s.table);
        EXPECT_EQ(game->scoreRank, s.rank);
    }
}
