/*
 * Drives the quiz screen with made-up touches and compares its tables, verdicts, reward flags and
 * exits with expected data written out here. The fixture enters the screen, overwrites the
 * question it picked and then presses blocks of the quiz form: 2, 3 and 4 stand for answers 0, 1
 * and 2, and 5 confirms. Outcomes are read from the screen's own fields and from the shared game
 * object, whose reward flags are cleared when the screen is entered. The table and hit point tests
 * call static members and need no screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "GbText.h"
#include "ST_Question.h"
#include "ScriptScreenFixture.h"
#include "XOBJ.h"
#include "engine/Backend.h"
#include "engine/Label.h"

using namespace TARN;

namespace {

using testsupport::utf8FromGb;

// slots holds the indexes of questionReward that a right answer must set to 1. {0, 6} means two
// flags; the empty list in the last row means that even a right answer sets none.
struct Row {
    const char* question;
    int answer;
    const char* reward;
    std::vector<int> slots;
};

const Row kRows[10] = {
    {"问答：游戏中我军的王牌战机叫什么？\nA：枭龙\nB：炎龙\nC：霸王龙", 1, "奖励：H弹x1", {0}},
    {"问答：游戏中的被袭击城市叫什么？\nA：阿丁斯坦城\nB：阿拉斯加\nC：君士坦丁堡", 0, "奖励：W弹x1", {1}},
    {"问答：跟踪弹最高等级时，可以发射多少个导弹？\nA：2个\nB：3个\nC：4个", 2, "奖励：H弹x1 防护罩x1", {0, 6}},
    {"问题：防护罩升到最高等级时，最多可以承受多少次伤害，防护罩才会消失。\nA：10次\nB：15次\nC：20次",
     2,
     "奖励：W弹x1 导弹x1",
     {1, 3}},
    {"问题：僚机最高能升到多少级？\nA：2级\nB：3级\nC：4级", 1, "奖励：激光x1", {2}},
    {"问题：装甲升到满级后，总共有多少格生命值？\nA：4格\nB：5格\nC：6格", 1, "奖励：炸弹x1", {3}},
    {"问题：本款游戏总共有多少个关卡？\nA：8关\nB：7关\nC：6关", 0, "奖励：僚机x1", {4}},
    {"问题：要想瞬间消灭杂兵，最有效的方法是？\nA：点击屏幕右下角的大招按钮\nB：暂停游戏\nC：摇晃手机",
     0,
     "奖励：导弹x1",
     {5}},
    {"问题：游戏中间的问答环节，能让你？\nA：得到意外奖励\nB：提高你的战绩\nC：吐血抓狂", 0, "奖励：防护罩x1", {6}},
    {"问题：要想获得更多的分数，你必须？\nA：向天许愿\nB：选择困难模式，反复游戏，获得分数\nC：向你的好机友索要",
     1,
     "奖励：100分",
     {}},
};

}  // namespace

TEST(ST_QuestionTables, QuestionsAnswersAndRewards)
{
    for (int q = 0; q < 10; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(utf8FromGb(ST_Question::QUESTION_DATA[q]), kRows[q].question);
        EXPECT_EQ(utf8FromGb(ST_Question::REWARD_DATA[q]), kRows[q].reward);
        EXPECT_EQ(ST_Question::ANSWER_DATA[q], kRows[q].answer);
    }
    EXPECT_EQ(utf8FromGb(ST_Question::NO_REWARD), "没有奖励哦");
}

class ST_QuestionTest : public ScriptScreenTest {
public:
    void SetUp() override
    {
        ScriptScreenTest::SetUp();
        game->effectsOn = false;
        open();
    }
    // The cast is unchecked, so this may be used only while the quiz is the current screen;
    // SetUp() opens it for that reason.
    ST_Question* quiz() const { return static_cast<ST_Question*>(m_screen); }
    void open(int question = 0)
    {
        enter<ST_Question>(GST_QUESTION);
        // Entering picks a question from 0 to 9, so the wanted one is written afterwards to make
        // the expected row known.
        quiz()->m_question = question;
    }
    void press(int block)
    {
        eng::Touch t = at(UI_FORM_QUIZ, block);
        m_screen->touchBegan(&t);
        m_screen->touchEnded(&t);
    }
    bool alternate(int block) const
    {
        const BlockPlayer* p = game->uiData->getBlockPlayer(UI_FORM_QUIZ, block);
        // A block without a player counts as not alternate, so a null pointer is not followed.
        return p && p->alternate;
    }
    // Pointers do not convert to int, so these braces select the iterator constructor and copy the
    // seven flags, not a list of two elements.
    std::vector<int> rewards() const { return {game->questionReward, game->questionReward + 7}; }
};

TEST_F(ST_QuestionTest, OpensWithNothingChosenAndTheRewardsCleared)
{
    // The flags are dirtied first; otherwise the check for seven zeros could pass without the
    // screen clearing anything.
    for (int32_t& r : game->questionReward) r = 1;
    enter<ST_Question>(GST_QUESTION);
    EXPECT_EQ(quiz()->m_chosen, -1);
    EXPECT_EQ(quiz()->m_verdict, -1);
    EXPECT_GE(quiz()->m_question, 0);
    EXPECT_LE(quiz()->m_question, 9);
    EXPECT_EQ(rewards(), std::vector<int>(7, 0));
}

// Every question answered right and wrong: the verdict and the reward flags.
TEST_F(ST_QuestionTest, VerdictAndRewardFlags)
{
    for (int q = 0; q < 10; ++q) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << "question " << q << (right ? " right" : " wrong"));
            open(q);
            // The wrong answer is the next one round the circle of three: if 2 is right, (2 + 1) %
            // 3 gives 0, which is block 2.
            const int answer = right ? kRows[q].answer : (kRows[q].answer + 1) % 3;
            press(2 + answer);
            EXPECT_EQ(quiz()->m_chosen, answer);
            // Choosing an answer keeps the quiz on screen; the verdict comes only with the confirm
            // button below.
            EXPECT_EQ(pending(), GST_QUESTION);
            press(5);
            EXPECT_EQ(quiz()->m_verdict, right ? 1 : 0);
            std::vector<int> want(7, 0);
            if (right)
                for (int s : kRows[q].slots) want[size_t(s)] = 1;
            EXPECT_EQ(rewards(), want);
            EXPECT_FALSE(alternate(5));
        }
    }
}

TEST_F(ST_QuestionTest, ConfirmWithoutAnAnswerJudgesNothing)
{
    eng::Touch t = at(UI_FORM_QUIZ, 5);
    m_screen->touchBegan(&t);
    EXPECT_TRUE(alternate(5));
    m_screen->touchEnded(&t);
    EXPECT_FALSE(alternate(5));
    EXPECT_EQ(quiz()->m_verdict, -1);
    EXPECT_EQ(pending(), GST_QUESTION);
}

TEST_F(ST_QuestionTest, AnswerBeganOnAEndedOnBChoosesB)
{
    eng::Touch a = at(UI_FORM_QUIZ, 2), b = at(UI_FORM_QUIZ, 3);
    m_screen->touchBegan(&a);
    m_screen->touchEnded(&b);
    // The release decides: block 3 gives answer 1. The block pressed first is not put back, so
    // both stay alternate.
    EXPECT_EQ(quiz()->m_chosen, 1);
    EXPECT_TRUE(alternate(2));
    EXPECT_TRUE(alternate(3));
}

// After the verdict any release goes on: the level-passed screen on level 7, else the result.
TEST_F(ST_QuestionTest, TheWayOnAfterTheVerdict)
{
    const struct {
        int level;
        GST_FLAG next;
    } cases[] = {{7, GST_PASS}, {3, GST_RESULT}, {6, GST_RESULT}, {8, GST_RESULT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        game->setCurLevelId(int16_t(c.level));
        open(4);
        eng::Touch away;
        away.x = 5;
        away.y = 530;
        m_screen->touchEnded(&away);
        EXPECT_EQ(pending(), GST_QUESTION) << "no verdict yet";
        // Block 2 is answer 0 while question 4 wants 1, so these rounds also show that a wrong
        // verdict leads on.
        press(2);
        press(5);
        ASSERT_NE(quiz()->m_verdict, -1);
        m_screen->touchBegan(&away);
        EXPECT_EQ(pending(), GST_QUESTION);
        m_screen->touchEnded(&away);
        EXPECT_EQ(pending(), c.next);
    }
}

TEST_F(ST_QuestionTest, BattleTimerAdvancesOncePerPaint)
{
    // The counter gains one per paint and stops at 4000: 3997 reaches it after three paints, 3999
    // after one and then stays. A nonzero timeReward or timeRewardSaved holds it still, as in the
    // two rows that stay at 10.
    const struct {
        int reward, saved, counter, after;
    } cases[] = {{0, 0, 0, 3},       {0, 0, 3997, 4000}, {0, 0, 3999, 4000},
                 {0, 0, 4000, 4000}, {1, 0, 10, 10},     {0, 2, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        game->timeReward = c.reward;
        game->timeRewardSaved = c.saved;
        game->battleTimeCounter = c.counter;
        for (int k = 0; k < 3; ++k) m_screen->paint();
        EXPECT_EQ(game->battleTimeCounter, c.after);
    }
    game->timeReward = game->timeRewardSaved = 0;
}

// Each cell stands for 60 hit points; the missing part is covered.
TEST(ST_QuestionHp, CellsCoverTheMissingHitPoints)
{
    const int c30[4] = {330, 69, 300, 16}, c31[4] = {632, 69, 120, 16};
    // The cell of c31 stands for hit points 61 to 120, that of c30 for 1 to 60, and covers grow
    // from the right edge. At 90, half of the upper cell's 120 units is hidden, from 632 + 120 -
    // 60 = 692. At 30 the upper cell is hidden whole and the lower one by 150, from 330 + 300 -
    // 150 = 480. Negative values count as 0.
    const struct {
        int hp;
        ST_Question::HpCover want;
    } cases[] = {
        {200, {0, 0, 0, 0}},        {120, {0, 0, 0, 0}},       {90, {0, 0, 632 + 60, 60}},  {60, {0, 0, 632, 120}},
        {30, {480, 150, 632, 120}}, {0, {330, 300, 632, 120}}, {-40, {330, 300, 632, 120}}, {119, {0, 0, 750, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        const ST_Question::HpCover got = ST_Question::hpCover(c.hp, c30, c31);
        EXPECT_EQ(got.w30, c.want.w30);
        EXPECT_EQ(got.w31, c.want.w31);
        // A cover of width 0 draws nothing, so its position is left open and not compared.
        if (c.want.w30) {
            EXPECT_EQ(got.x30, c.want.x30);
        }
        if (c.want.w31) {
            EXPECT_EQ(got.x31, c.want.x31);
        }
    }
}

// The question and both verdicts are shaped when the screen is built: the frames after the
// answer shape nothing.
TEST_F(ST_QuestionTest, TheVerdictShapesNoText)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        // Texts cached in the first round could otherwise hide a verdict that is shaped too late
        // in the second.
        eng::Label::clearTextCache();
        enter<ST_Question>(GST_QUESTION);
        auto frame = [this] {
            backend().beginFrame(false);
            m_screen->paint();
            backend().endFrame();
        };
        frame();
        const unsigned long long afterFirst = eng::Label::shapedCount();
        // The picked question is kept here, because its text was shaped on entry and a later
        // change of m_question would no longer match it.
        const int q = quiz()->m_question;
        press(2 + (right ? ST_Question::ANSWER_DATA[q] : (ST_Question::ANSWER_DATA[q] + 1) % 3));
        press(5);
        ASSERT_EQ(quiz()->m_verdict, right ? 1 : 0);
        for (int i = 0; i < 5; ++i) frame();
        EXPECT_EQ(eng::Label::shapedCount(), afterFirst);
    }
}
