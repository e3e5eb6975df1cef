// Boss-level selection: the page snap, swipes measured from their own touch, the meteors that
// keep moving across visits, selection and Go, and the introduction panel.
#include <vector>

#include "AnimPlayer.h"
#include "BossFrontFixture.h"
#include "ST_SelBossLevel.h"
#include "engine/Backend.h"
#include "engine/Label.h"

using TARN::ST_SelBossLevel;

namespace {

constexpr int kForm = TARN::UI_FORM_LEVEL_SELECT;

class SelBossLevelTest : public BossFrontTest {
protected:
    void SetUp() override
    {
        BossFrontTest::SetUp();
        for (bool& o : game->levelOpen) o = false;
        game->levelOpen[0] = true;
        ST_SelBossLevel::resetMeteors();
    }
    ST_SelBossLevel* open() { return enter<ST_SelBossLevel>(TARN::GST_SEL_BOSS_LEVEL); }
    // Frames until the glide stops (at most 200) and the offsets on the way.
    static int glide(ST_SelBossLevel* s, std::vector<int>* offsets = nullptr)
    {
        int frames = 0;
        while (s->m_bSnapping && frames < 200) {
            s->logic();
            ++frames;
            if (offsets) offsets->push_back(s->m_scrollX);
        }
        return frames;
    }
    float bandY() const
    {
        return float(rect(kForm, ST_SelBossLevel::BLOCK_SWIPE_BAND, 1) +
                     rect(kForm, ST_SelBossLevel::BLOCK_SWIPE_BAND, 3) / 2);
    }
    int tint(int block) const { return game->uiData->getPlayer(kForm, block)->m_transparency; }
};

}  // namespace

TEST_F(SelBossLevelTest, SwipeLeftGlidesToTheNextPageTwentyAFrame)
{
    ST_SelBossLevel* s = open();
    drag(s, 800, bandY(), -100, 0);
    EXPECT_EQ(s->m_scrollX, -100);
    EXPECT_EQ(s->m_pageDir, -1);
    ASSERT_TRUE(s->m_bSnapping);
    std::vector<int> offsets;
    EXPECT_EQ(glide(s, &offsets), 22);
    EXPECT_EQ(offsets.front(), -120);
    EXPECT_EQ(s->m_scrollX, -540);
    EXPECT_EQ(s->m_pageDir, 0);
}

TEST_F(SelBossLevelTest, SwipesDuringAGlideTurnIt)
{
    ST_SelBossLevel* s = open();
    drag(s, 800, bandY(), -100, 0);
    for (int f = 0; f < 5; ++f) s->logic();
    // A second swipe left keeps the direction; one to the right then turns the glide back to 0.
    drag(s, 800, bandY(), -30, 0);
    EXPECT_LT(s->m_pageDir, 0);
    drag(s, 500, bandY(), 30, 0);
    drag(s, 500, bandY(), 30, 0);
    EXPECT_EQ(s->m_pageDir, 0);
    glide(s);
    EXPECT_EQ(s->m_scrollX, 0);
}

TEST_F(SelBossLevelTest, OffsetsOutsideThePagesStayAndEndTheGlide)
{
    ST_SelBossLevel* s = open();
    s->m_scrollX = -1700;
    s->m_pageDir = -1;
    s->m_bSnapping = true;
    s->logic();
    EXPECT_EQ(s->m_scrollX, -1700);
    EXPECT_FALSE(s->m_bSnapping);
    // Held at the map's end, and snapped once a swipe right brings it back into the pages.
    s->m_scrollX = -3000;
    s->logic();
    EXPECT_EQ(s->m_scrollX, -2880);
    drag(s, 300, bandY(), 400, 0);  // to -2480: still no page there
    glide(s);
    EXPECT_EQ(s->m_scrollX, -2480);
    s->m_scrollX = -1300;
    drag(s, 300, bandY(), 100, 0);
    glide(s);
    EXPECT_EQ(s->m_scrollX, -1080);
}

TEST_F(SelBossLevelTest, SwipeAfterAnEarlyStopMeasuresFromItsOwnTouch)
{
    ST_SelBossLevel* s = open();
    // A swipe left leaves its origin far to the right.
    drag(s, 900, bandY(), -100, 0);
    glide(s);
    ASSERT_EQ(s->m_scrollX, -540);
    // The next touch goes down on the introduction button (which stops the handling early) and
    // drags up into the band and to the right.
    eng::Touch t = at(kForm, ST_SelBossLevel::BLOCK_INTRO);
    t.prevX = t.x;
    t.prevY = t.y;
    s->touchBegan(&t);
    t.prevY = t.y;
    t.y = bandY();
    s->touchMoved(&t);
    for (int k = 0; k < 8; ++k) {
        t.prevX = t.x;
        t.x += 10;
        s->touchMoved(&t);
    }
    s->touchEnded(&t);
    // A swipe to the right: back to the first page (measured from the old origin it would have
    // gone on to -540).
    EXPECT_EQ(s->m_pageDir, 1);
    glide(s);
    EXPECT_EQ(s->m_scrollX, 0);
    EXPECT_FALSE(s->m_bIntroOpen);
    EXPECT_FALSE(game->uiData->getBlockPlayer(kForm, ST_SelBossLevel::BLOCK_INTRO)->alternate);
}

TEST_F(SelBossLevelTest, MeteorsKeepMovingAcrossVisits)
{
    struct Pos {
        int x, y;
    };
    ST_SelBossLevel* s = open();
    for (int f = 0; f < 10; ++f) s->drawMeteorInLevel();
    EXPECT_EQ(ST_SelBossLevel::s_meteors[0].x, 50);
    EXPECT_EQ(ST_SelBossLevel::s_meteors[0].y, 150);
    EXPECT_EQ(ST_SelBossLevel::s_meteors[6].x, 280);
    EXPECT_EQ(ST_SelBossLevel::s_meteors[6].y, 80);
    s = enter<ST_SelBossLevel>(TARN::GST_SEL_BOSS_LEVEL);
    for (int f = 0; f < 100; ++f) s->drawMeteorInLevel();
    // 110 frames in all: meteor 1 restarted at frame 109, meteors 2 and 8 at 42 and 84.
    const Pos expected[8] = {{5, 105}, {338, 538}, {114, 414}, {336, 736},
                             {0, 500}, {330, 580}, {392, 192}, {338, 1048}};
    for (int m = 0; m < 8; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(ST_SelBossLevel::s_meteors[m].x, expected[m].x);
        EXPECT_EQ(ST_SelBossLevel::s_meteors[m].y, expected[m].y);
    }
}

TEST_F(SelBossLevelTest, LockedBossIsSelectedAndGoOpensTheHangarForItsLevel)
{
    ST_SelBossLevel* s = open();
    s->paint();
    EXPECT_EQ(tint(ST_SelBossLevel::BLOCK_BOSS0), -1);
    EXPECT_EQ(tint(ST_SelBossLevel::BLOCK_BOSS0 + 1), int(0xff444444u));
    s->m_scrollX = -540;
    int r[4];
    s->bossRect(5, r);
    eng::Touch t =
        touchAt(float(r[0] + r[2] / 2), float(r[1] + r[3] / 2), float(r[0] + r[2] / 2), float(r[1] + r[3] / 2));
    s->touchBegan(&t);
    s->touchEnded(&t);
    EXPECT_EQ(s->m_selectedLevel, 5);
    s->paint();
    EXPECT_EQ(tint(ST_SelBossLevel::BLOCK_BOSS0 + 5), int(0xff444444u));
    EXPECT_EQ(tint(ST_SelBossLevel::BLOCK_BOSS0), int(0xff999999u));
    tap(s, kForm, ST_SelBossLevel::BLOCK_GO);
    EXPECT_EQ(game->getCurLevelId(), 17);
    EXPECT_EQ(pending(), TARN::GST_BOSS_SHOP);
}

TEST_F(SelBossLevelTest, GoReleasedElsewhereStartsNothingAndLosesItsPressLook)
{
    ST_SelBossLevel* s = open();
    eng::Touch t = at(kForm, ST_SelBossLevel::BLOCK_GO);
    s->touchBegan(&t);
    ASSERT_TRUE(game->uiData->getBlockPlayer(kForm, ST_SelBossLevel::BLOCK_GO)->alternate);
    eng::Touch away = at(kForm, ST_SelBossLevel::BLOCK_DESCRIPTION);
    s->touchEnded(&away);
    EXPECT_FALSE(game->uiData->getBlockPlayer(kForm, ST_SelBossLevel::BLOCK_GO)->alternate);
    EXPECT_FALSE(s->m_bGoPressed);
    EXPECT_EQ(pending(), TARN::GST_SEL_BOSS_LEVEL);
}

TEST_F(SelBossLevelTest, IntroductionPanelTakesEveryTouchUntilClosed)
{
    ST_SelBossLevel* s = open();
    tap(s, kForm, ST_SelBossLevel::BLOCK_INTRO);
    ASSERT_TRUE(s->m_bIntroOpen);
    eng::Touch tab = at(kForm, ST_SelBossLevel::BLOCK_INTRO_PANEL + 2);
    s->touchBegan(&tab);
    EXPECT_EQ(tint(ST_SelBossLevel::BLOCK_INTRO_PANEL + 2), int(0xff888888u));
    s->touchEnded(&tab);
    EXPECT_EQ(tint(ST_SelBossLevel::BLOCK_INTRO_PANEL + 2), -1);
    tap(s, kForm, ST_SelBossLevel::BLOCK_GO);
    EXPECT_EQ(pending(), TARN::GST_SEL_BOSS_LEVEL);
    tap(s, kForm, ST_SelBossLevel::BLOCK_INTRO_CLOSE);
    EXPECT_FALSE(s->m_bIntroOpen);
    tap(s, kForm, ST_SelBossLevel::BLOCK_MAIN_MENU);
    EXPECT_EQ(pending(), TARN::GST_MAIN_MENU);
}

// Every boss's description and title are shaped when the screen is built: choosing another boss
// shapes nothing.
TEST_F(SelBossLevelTest, ChoosingABossShapesNoText)
{
    eng::Label::clearTextCache();
    ST_SelBossLevel* s = open();
    backend().beginFrame(false);
    s->paint();
    backend().endFrame();
    const unsigned long long afterFirst = eng::Label::shapedCount();
    for (int boss : {1, 2, 3}) {
        int r[4];
        s->bossRect(boss, r);
        eng::Touch t =
            touchAt(float(r[0] + r[2] / 2), float(r[1] + r[3] / 2), float(r[0] + r[2] / 2), float(r[1] + r[3] / 2));
        s->touchBegan(&t);
        s->touchEnded(&t);
        ASSERT_EQ(s->m_selectedLevel, boss);
        backend().beginFrame(false);
        s->paint();
        backend().endFrame();
    }
    EXPECT_EQ(eng::Label::shapedCount(), afterFirst);
}
