/*
 * Puts one of ten questions to the player, with m_chosen and m_verdict both -1 until an answer is
 * picked and judged. A press on an answer block records the choice and a release on the confirm
 * block compares it with ANSWER_DATA. A right answer raises flags in the game's questionReward;
 * the constructor and a wrong answer clear them. Once a verdict stands, the next release requests
 * GST_PASS on level 7 and GST_RESULT on other levels. Painting goes from the frozen battle through
 * this screen's own head-up display to the question and last the verdict.
 */
#include "ST_Question.h"

#include <algorithm>

#include "BattleScene.h"
#include "CGame.h"
#include "CHero.h"
#include "G_ButtonGroup.h"
#include "G_String.h"
#include "Image.h"
#include "ObjMgr.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"
#include "XOBJ.h"
#include "engine/Clock.h"

namespace TARN {

// The row number is the question number, shared with REWARD_DATA, ANSWER_DATA and kRewardSlotsOf,
// so rows must be added or moved in all four together. A literal is broken off before a digit or a
// letter from A to F that follows a hex escape, because the escape would otherwise swallow it:
// \xba followed by 2 would be read as \xba2. Each row holds at most 511 bytes and its closing
// zero.
const char ST_Question::QUESTION_DATA[10][512] = {
    // 0: 问答：游戏中我军的王牌战机叫什么？ / A：枭龙 / B：炎龙 / C：霸王龙
    "\xce\xca\xb4\xf0\xa3\xba\xd3\xce\xcf\xb7\xd6\xd0\xce\xd2\xbe\xfc\xb5\xc4\xcd\xf5\xc5"
    "\xc6\xd5\xbd\xbb\xfa\xbd\xd0\xca\xb2\xc3\xb4\xa3\xbf\nA\xa3\xba\xe8\xc9\xc1\xfa\n"
    "B\xa3\xba\xd1\xd7\xc1\xfa\nC\xa3\xba\xb0\xd4\xcd\xf5\xc1\xfa",
    // 1: 问答：游戏中的被袭击城市叫什么？ / A：阿丁斯坦城 / B：阿拉斯加 / C：君士坦丁堡
    "\xce\xca\xb4\xf0\xa3\xba\xd3\xce\xcf\xb7\xd6\xd0\xb5\xc4\xb1\xbb\xcf\xae\xbb\xf7\xb3"
    "\xc7\xca\xd0\xbd\xd0\xca\xb2\xc3\xb4\xa3\xbf\nA\xa3\xba\xb0\xa2\xb6\xa1\xcb\xb9\xcc"
    "\xb9\xb3\xc7\nB\xa3\xba\xb0\xa2\xc0\xad\xcb\xb9\xbc\xd3\nC\xa3\xba\xbe\xfd\xca\xbf"
    "\xcc\xb9\xb6\xa1\xb1\xa4",
    // 2: 问答：跟踪弹最高等级时，可以发射多少个导弹？ / A：2个 / B：3个 / C：4个
    "\xce\xca\xb4\xf0\xa3\xba\xb8\xfa\xd7\xd9\xb5\xaf\xd7\xee\xb8\xdf\xb5\xc8\xbc\xb6\xca"
    "\xb1\xa3\xac\xbf\xc9\xd2\xd4\xb7\xa2\xc9\xe4\xb6\xe0\xc9\xd9\xb8\xf6\xb5\xbc\xb5\xaf"
    "\xa3\xbf\nA\xa3\xba"
    "2\xb8\xf6\nB\xa3\xba"
    "3\xb8\xf6\nC\xa3\xba"
    "4\xb8\xf6",
    // 3: 问题：防护罩升到最高等级时，最多可以承受多少次伤害，防护罩才会消失。 / A：10次 / B：15次 / C：20次
    "\xce\xca\xcc\xe2\xa3\xba\xb7\xc0\xbb\xa4\xd5\xd6\xc9\xfd\xb5\xbd\xd7\xee\xb8\xdf\xb5"
    "\xc8\xbc\xb6\xca\xb1\xa3\xac\xd7\xee\xb6\xe0\xbf\xc9\xd2\xd4\xb3\xd0\xca\xdc\xb6\xe0"
    "\xc9\xd9\xb4\xce\xc9\xcb\xba\xa6\xa3\xac\xb7\xc0\xbb\xa4\xd5\xd6\xb2\xc5\xbb\xe1\xcf"
    "\xfb\xca\xa7\xa1\xa3\nA\xa3\xba"
    "10\xb4\xce\nB\xa3\xba"
    "15\xb4\xce\nC\xa3\xba"
    "20\xb4\xce",
    // 4: 问题：僚机最高能升到多少级？ / A：2级 / B：3级 / C：4级
    "\xce\xca\xcc\xe2\xa3\xba\xc1\xc5\xbb\xfa\xd7\xee\xb8\xdf\xc4\xdc\xc9\xfd\xb5\xbd\xb6"
    "\xe0\xc9\xd9\xbc\xb6\xa3\xbf\nA\xa3\xba"
    "2\xbc\xb6\nB\xa3\xba"
    "3\xbc\xb6\nC\xa3\xba"
    "4\xbc\xb6",
    // 5: 问题：装甲升到满级后，总共有多少格生命值？ / A：4格 / B：5格 / C：6格
    "\xce\xca\xcc\xe2\xa3\xba\xd7\xb0\xbc\xd7\xc9\xfd\xb5\xbd\xc2\xfa\xbc\xb6\xba\xf3\xa3"
    "\xac\xd7\xdc\xb9\xb2\xd3\xd0\xb6\xe0\xc9\xd9\xb8\xf1\xc9\xfa\xc3\xfc\xd6\xb5\xa3\xbf"
    "\nA\xa3\xba"
    "4\xb8\xf1\nB\xa3\xba"
    "5\xb8\xf1\nC\xa3\xba"
    "6\xb8\xf1",
    // 6: 问题：本款游戏总共有多少个关卡？ / A：8关 / B：7关 / C：6关
    "\xce\xca\xcc\xe2\xa3\xba\xb1\xbe\xbf\xee\xd3\xce\xcf\xb7\xd7\xdc\xb9\xb2\xd3\xd0\xb6"
    "\xe0\xc9\xd9\xb8\xf6\xb9\xd8\xbf\xa8\xa3\xbf\nA\xa3\xba"
    "8\xb9\xd8\nB\xa3\xba"
    "7\xb9\xd8\nC\xa3\xba"
    "6\xb9\xd8",
    // 7: 问题：要想瞬间消灭杂兵，最有效的方法是？ / A：点击屏幕右下角的大招按钮 / B：暂停游戏 / C：摇晃手机
    "\xce\xca\xcc\xe2\xa3\xba\xd2\xaa\xcf\xeb\xcb\xb2\xbc\xe4\xcf\xfb\xc3\xf0\xd4\xd3\xb1"
    "\xf8\xa3\xac\xd7\xee\xd3\xd0\xd0\xa7\xb5\xc4\xb7\xbd\xb7\xa8\xca\xc7\xa3\xbf\nA\xa3"
    "\xba\xb5\xe3\xbb\xf7\xc6\xc1\xc4\xbb\xd3\xd2\xcf\xc2\xbd\xc7\xb5\xc4\xb4\xf3\xd5\xd0"
    "\xb0\xb4\xc5\xa5\nB\xa3\xba\xd4\xdd\xcd\xa3\xd3\xce\xcf\xb7\nC\xa3\xba\xd2\xa1\xbb"
    "\xce\xca\xd6\xbb\xfa",
    // 8: 问题：游戏中间的问答环节，能让你？ / A：得到意外奖励 / B：提高你的战绩 / C：吐血抓狂
    "\xce\xca\xcc\xe2\xa3\xba\xd3\xce\xcf\xb7\xd6\xd0\xbc\xe4\xb5\xc4\xce\xca\xb4\xf0\xbb"
    "\xb7\xbd\xda\xa3\xac\xc4\xdc\xc8\xc3\xc4\xe3\xa3\xbf\nA\xa3\xba\xb5\xc3\xb5\xbd\xd2"
    "\xe2\xcd\xe2\xbd\xb1\xc0\xf8\nB\xa3\xba\xcc\xe1\xb8\xdf\xc4\xe3\xb5\xc4\xd5\xbd\xbc"
    "\xa8\nC\xa3\xba\xcd\xc2\xd1\xaa\xd7\xa5\xbf\xf1",
    // 9: 问题：要想获得更多的分数，你必须？ / A：向天许愿 / B：选择困难模式，反复游戏，获得分数 / C：向你的好机友索要
    "\xce\xca\xcc\xe2\xa3\xba\xd2\xaa\xcf\xeb\xbb\xf1\xb5\xc3\xb8\xfc\xb6\xe0\xb5\xc4\xb7"
    "\xd6\xca\xfd\xa3\xac\xc4\xe3\xb1\xd8\xd0\xeb\xa3\xbf\nA\xa3\xba\xcf\xf2\xcc\xec\xd0"
    "\xed\xd4\xb8\nB\xa3\xba\xd1\xa1\xd4\xf1\xc0\xa7\xc4\xd1\xc4\xa3\xca\xbd\xa3\xac\xb7"
    "\xb4\xb8\xb4\xd3\xce\xcf\xb7\xa3\xac\xbb\xf1\xb5\xc3\xb7\xd6\xca\xfd\nC\xa3\xba\xcf"
    "\xf2\xc4\xe3\xb5\xc4\xba\xc3\xbb\xfa\xd3\xd1\xcb\xf7\xd2\xaa",
};

// Shown only after a right answer. The text grants nothing by itself; the flags come from
// kRewardSlotsOf, so the two tables have to be changed together.
const char ST_Question::REWARD_DATA[10][512] = {
    // 0: 奖励：H弹x1
    "\xbd\xb1\xc0\xf8\xa3\xbaH\xb5\xafx1",
    // 1: 奖励：W弹x1
    "\xbd\xb1\xc0\xf8\xa3\xbaW\xb5\xafx1",
    // 2: 奖励：H弹x1 防护罩x1
    "\xbd\xb1\xc0\xf8\xa3\xbaH\xb5\xafx1 \xb7\xc0\xbb\xa4\xd5\xd6x1",
    // 3: 奖励：W弹x1 导弹x1
    "\xbd\xb1\xc0\xf8\xa3\xbaW\xb5\xafx1 \xb5\xbc\xb5\xafx1",
    // 4: 奖励：激光x1
    "\xbd\xb1\xc0\xf8\xa3\xba\xbc\xa4\xb9\xe2x1",
    // 5: 奖励：炸弹x1
    "\xbd\xb1\xc0\xf8\xa3\xba\xd5\xa8\xb5\xafx1",
    // 6: 奖励：僚机x1
    "\xbd\xb1\xc0\xf8\xa3\xba\xc1\xc5\xbb\xfax1",
    // 7: 奖励：导弹x1
    "\xbd\xb1\xc0\xf8\xa3\xba\xb5\xbc\xb5\xafx1",
    // 8: 奖励：防护罩x1
    "\xbd\xb1\xc0\xf8\xa3\xba\xb7\xc0\xbb\xa4\xd5\xd6x1",
    // 9: 奖励：100分
    "\xbd\xb1\xc0\xf8\xa3\xba\x31\x30\x30\xb7\xd6",
};

// Counted from 0 for A, the same scale as m_chosen: question 2 holds 2, so C is right.
const int32_t ST_Question::ANSWER_DATA[10] = {1, 0, 2, 2, 1, 1, 0, 0, 0, 1};
// "没有奖励哦"
const char ST_Question::NO_REWARD[] = "\xc3\xbb\xd3\xd0\xbd\xb1\xc0\xf8\xc5\xb6";

namespace {

constexpr int QUIZ = UI_FORM_QUIZ;
constexpr int VERDICT = UI_FORM_QUIZ_RESULT;
constexpr int HUD = UI_FORM_BATTLE_HUD;
// Block numbers on the quiz form. The three answers must stay consecutive, because the touch code
// loops from ANSWER_A to ANSWER_C and subtracts ANSWER_A to get a choice of 0 to 2.
enum { ANSWER_A = 2, ANSWER_C = 4, CONFIRM = 5, QUESTION_TEXT = 6 };
enum { RIGHT_PANEL = 1, WRONG_PANEL = 2 };
// Valid flag numbers are 0 to 6; rewardLogic() ignores others, the -1 fillers included.
constexpr int kRewardSlots = 7;
// Two cells of 60 make 120 the highest value the display can show.
constexpr int kHpPerCell = 60;
// Level marks per buff slot: four each.
constexpr int kMaxBuffLevel = 4;

// The reward flags a right answer sets, by question; -1 ends a row.
const int kRewardSlotsOf[10][3] = {
    {0, -1, -1}, {1, -1, -1}, {0, 6, -1},  {1, 3, -1},  {2, -1, -1},
    {3, -1, -1}, {4, -1, -1}, {5, -1, -1}, {6, -1, -1}, {-1, -1, -1},
};

// Shows its other look while pressed.
G_ButtonGroup confirmButton()
{
    return G_ButtonGroup(QUIZ, {CONFIRM}, G_ButtonGroup::CLICK_ON_PRESS, G_ButtonGroup::LOOK_ALTERNATE);
}

void clearRewards()
{
    for (int32_t& r : game()->questionReward) r = 0;
}

// Null when there is no object manager or no hero, so callers have to check the result.
XOBJ* craft()
{
    ObjMgr* objs = game()->objMgr;
    return objs ? objs->m_hero : nullptr;
}

}  // namespace

ST_Question::ST_Question(GST_FLAG flag) : GameState(flag), m_formScope({QUIZ, VERDICT, HUD})
{
    CGame* g = game();
    m_chosen = -1;
    m_verdict = -1;
    // Scales the draw to 0-99: 1073741824 gives 0.5, then 50, and so question 0. A draw near the
    // top may round up to 2147483648 as a float and give 100, which the remainder also turns into
    // question 0, so the index stays within the tables.
    const int r = int(float(eng::lrand48()) / 2147483648.0f * 100.0f);
    m_question = r % 10;
    // Flags left by an earlier quiz must not count for this one, even if no answer is confirmed.
    clearRewards();
    // The question and both verdicts are shaped with the screen: an answer then writes a text
    // ready made.
    if (UIData* ui = g->uiData) {
        const G_String::ShapeOnly shape;
        for (int verdict : {-1, 1, 0}) writeText(ui, verdict);
    }
    // The music is interrupted only to make room for the win sound; with effects off it is left
    // alone.
    if (g->effectsOn) {
        SoundPlayer::getInstance()->stopBkMusic(true);
        SoundPlayer::getInstance()->playEffSound(SND_WIN);
    }
}

ST_Question::~ST_Question() = default;

void ST_Question::paint()
{
    // The battle as it was left: no speed lines, wingman, number tips or head-up display.
    BattleScene::paintScene(0);
    paintBuff();
    UIData* ui = game()->uiData;
    ui->drawFrame(QUIZ);
    writeText(ui, -1);
    // The question is written in either case, and the verdict panel comes after it so that it lies
    // on top.
    if (m_verdict == 1 || m_verdict == 0) {
        ui->drawBlockAnimDrop(VERDICT, m_verdict == 1 ? RIGHT_PANEL : WRONG_PANEL, 30);
        writeText(ui, m_verdict);
    }
}

// Any verdict other than 1 or 0 selects the question. The constructor calls this for all three
// texts and paint() for those on show, so both use the same font setting, rectangles and last
// argument.
void ST_Question::writeText(UIData* ui, int verdict) const
{
    G_String::setStrFC(24, -1);
    int rect[4] = {0, 0, 0, 0};
    if (verdict == 1) {
        ui->getBlock(VERDICT, RIGHT_PANEL, rect);
        G_String::drawStrInRect_GB(REWARD_DATA[m_question], rect, 34);
    } else if (verdict == 0) {
        ui->getBlock(VERDICT, WRONG_PANEL, rect);
        G_String::drawStrInRect_GB(NO_REWARD, rect, 34);
    } else {
        ui->getBlock(QUIZ, QUESTION_TEXT, rect);
        G_String::drawStrInRect_GB(QUESTION_DATA[m_question], rect, 9);
    }
}

// Draws nothing for the craft when there is none, but the score and the time part still appear. It
// also advances battleTimeCounter, so it is meant to run once a frame.
void ST_Question::paintBuff()
{
    CGame* g = game();
    UIData* ui = g->uiData;
    for (int b : {2, 8, 9}) ui->drawBlockAnim(HUD, b);
    XOBJ* hero = craft();
    if (hero) {
        const XOBJBuff& first = hero->m_buff[0];
        // Slot 0 is drawn whatever its kind, with one of two pictures, while slots 1 to 3 are
        // skipped when their kind is 0 or less.
        ui->drawAnimToDest(HUD, first.kind == 0 ? 39 : 40, HUD, 35);
        const int marks = std::clamp(first.level, 0, kMaxBuffLevel);
        for (int k = 0; k < marks; ++k) ui->drawBlockAnim(HUD, 14 + k);
        for (int s = 1; s <= 3; ++s) {
            const XOBJBuff& slot = hero->m_buff[s];
            if (slot.kind <= 0) continue;
            ui->drawBlockAnim(HUD, 10 + s);
            ui->drawAnimToDest(HUD, CHero::getBuffType(slot.kind), HUD, 35 + s);
            const int n = std::clamp(slot.level, 0, kMaxBuffLevel);
            // Slot s owns the four blocks from 14 + 4 * s: slot 1 has 18 to 21 and slot 3 has 26
            // to 29. The clamp to four keeps a higher level from running into the next slot's
            // marks, or from slot 3 into the hit-point cells at 30 and 31.
            for (int k = 0; k < n; ++k) ui->drawBlockAnim(HUD, 14 + 4 * s + k);
        }
        // A craft without properties counts as having 0 hit points, which covers both cells.
        paintHeroHp(hero->m_pro ? hero->m_pro[0] : 0);
    }
    ui->drawBlockAnim(HUD, 3);
    if (g->imgShuziss) ui->drawImageNum(g->imgShuziss, g->score, HUD, 4, 9);
    if (g->timeReward == 0 && g->timeRewardSaved == 0) {
        // Steps through eight pictures, 50 to 57, each for 500 painted frames: a count of 1250
        // gives 52. At 4000 the picture disappears and the counter stops.
        if (g->battleTimeCounter <= 3999) {
            ui->drawAnimToDest(HUD, 50 + std::max(g->battleTimeCounter, 0) / 500, HUD, 49);
            ++g->battleTimeCounter;
        }
    } else {
        ui->drawBlockAnim(HUD, 49);
    }
    if (g->imgNum1) ui->drawImageNum(g->imgNum1, long(g->timeReward) + g->timeRewardSaved, HUD, 58, 9);
}

// Works out what is lost, not what is left. Only elements 0 and 2 of each rectangle, x and width,
// are read.
ST_Question::HpCover ST_Question::hpCover(int hp, const int* cell30, const int* cell31)
{
    HpCover c{0, 0, 0, 0};
    // Hit points beyond the two cells or below empty draw as full or empty cells.
    hp = std::clamp(hp, 0, 2 * kHpPerCell);
    // The cell numbered full is the partly filled one. With hp 90, full is 1 and rest is 30, so a
    // block 31 cell at x 100 and 40 wide is covered from 120 for 20, and block 30 stays clear.
    // With hp 120, full is 2 and neither cell is covered.
    const int full = hp / kHpPerCell, rest = hp % kHpPerCell;
    const int* cells[2] = {cell30, cell31};
    int* xs[2] = {&c.x30, &c.x31};
    int* ws[2] = {&c.w30, &c.w31};
    if (full <= 1) {
        const int* r = cells[full];
        *xs[full] = r[0] + (r[2] * rest) / kHpPerCell;
        *ws[full] = ((kHpPerCell - rest) * r[2]) / kHpPerCell;
    }
    // Cells after the partly filled one are empty and covered whole: hp 30 covers the right half
    // of block 30 and all of block 31.
    for (int k = full + 1; k <= 1; ++k) {
        *xs[k] = cells[k][0];
        *ws[k] = cells[k][2];
    }
    return c;
}

// Paints black over the lost part of what is already on screen, so it has to come after the
// display's background.
void ST_Question::paintHeroHp(int hp)
{
    UIData* ui = game()->uiData;
    int r30[4] = {0, 0, 0, 0}, r31[4] = {0, 0, 0, 0};
    ui->getBlock(HUD, 30, r30);
    ui->getBlock(HUD, 31, r31);
    const HpCover c = hpCover(hp, r30, r31);
    const __color black = {0, 0, 0, 255};
    if (c.w30 > 0) Tools::fillRect(c.x30, r30[1], c.w30, r30[3], &black);
    if (c.w31 > 0) Tools::fillRect(c.x31, r31[1], c.w31, r31[3], &black);
}

// Question 2 has the row 0, 6, -1 and so raises flags 0 and 6. Flags are only set here, never
// cleared.
void ST_Question::rewardLogic() const
{
    if (m_question < 0 || m_question > 9) return;
    for (int slot : kRewardSlotsOf[m_question])
        if (slot >= 0 && slot < kRewardSlots) game()->questionReward[slot] = 1;
}

bool ST_Question::touchBegan(eng::Touch* touch)
{
    UIData* ui = game()->uiData;
    if (!touch) return true;
    // The choice counts from the press, and a later press on another answer replaces it. The whole
    // answer range is passed along with the chosen block, so that the three looks change together.
    for (int b = ANSWER_A; b <= ANSWER_C; ++b) {
        if (!ui->isPointerInBlock(touch->x, touch->y, QUIZ, b)) continue;
        playButtonClick();
        m_chosen = b - ANSWER_A;
        ui->setchangePlayer(QUIZ, ANSWER_A, ANSWER_C, b, true);
        return true;
    }
    // The confirm button reacts to a press only until there is a verdict.
    if (m_verdict == -1) confirmButton().press(touch->x, touch->y);
    return true;
}

void ST_Question::touchEnded(eng::Touch* touch)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    if (!touch) return;
    // Tested before the judging below, so the release that produces the verdict does not also
    // leave the screen; that takes another one.
    if (m_verdict != -1) g->SetState(g->getCurLevelId() == 7 ? GST_PASS : GST_RESULT);
    for (int b = ANSWER_A; b <= ANSWER_C; ++b) {
        if (!ui->isPointerInBlock(touch->x, touch->y, QUIZ, b)) continue;
        m_chosen = b - ANSWER_A;
        ui->changePlayer(QUIZ, b, true);
    }
    const G_ButtonGroup confirm = confirmButton();
    if (confirm.hit(touch->x, touch->y) < 0) return;
    // Undoes the look set by the press, also when no answer has been chosen yet.
    confirm.show(CONFIRM, false);
    // Confirming without a choice leaves the verdict at -1 and the quiz open.
    if (m_chosen == -1) return;
    if (m_chosen == ANSWER_DATA[m_question]) {
        m_verdict = 1;
        rewardLogic();
    } else {
        m_verdict = 0;
        clearRewards();
    }
}

}  // namespace TARN
