/*
 * Shows the achievements as a scrolling list, marks newly met ones as waiting and pays a reward
 * when its status cell is tapped. An entry of achievementState goes from 0 to 1 when the condition
 * is met and to 2 when the reward is taken, and it picks the status look. Scrolling moves the node
 * rectangles themselves, which painting and hit tests both read. While dragging is set the finger
 * moves the list; otherwise updateAchiList lets it coast and springs it back to the window.
 */
#include "ST_Achievement.h"

#include <algorithm>

#include "CGame.h"
#include "G_ButtonGroup.h"
#include "Recorder.h"
#include "SaveItems.h"
#include "Tools.h"
#include "UIData.h"

namespace TARN {

// The index is also the case number in conditionMet, the row in the list and the place in the name
// picture, so all four must change together.
const int32_t ST_Achievement::ACHIEVEMENT_REWARD_DATA[ACHIEVEMENT_COUNT] = {
    100, 100, 200, 500, 100, 4000, 8000, 2000, 2000, 1000, 2000, 2000, 200, 5000, 8000,
};

namespace {

constexpr int kForm = UI_FORM_ACHIEVEMENT;
// The furthest the list springs back in one update: 50 beyond the edge takes three, of 20, 20 and
// 10.
constexpr int kSpringStep = 20;
constexpr int kMaxSpeed = 30;

UIData* ui() { return game()->uiData; }

// Zeroed first, so a block that getBlock does not fill has no size and drawBgPart skips it.
void blockRect(int block, int* r)
{
    r[0] = r[1] = r[2] = r[3] = 0;
    ui()->getBlock(kForm, block, r);
}

// Shows its alternate look while pressed.
G_ButtonGroup backButton()
{
    return G_ButtonGroup(kForm, {ST_Achievement::BLOCK_BACK}, G_ButtonGroup::CLICK_ON_PRESS,
                         G_ButtonGroup::LOOK_ALTERNATE);
}
}  // namespace

ST_Achievement::ST_Achievement(GST_FLAG flag) : GameState(flag), m_formScope({kForm})
{
    initAchievementData();
    initAchiList();
    nameImage = std::make_unique<Image>(Tools::guiPic("wenzi", ".gifppic").c_str());
}

ST_Achievement::~ST_Achievement()
{
    relsAchiList();
    nameImage.reset();
}

// The limits are written as "more than", so case 0 needs 100 and case 1 needs 50. Conditions may
// overlap: planeUpgradeLevel[2] at 2 meets both 9 and 10. The level tests want exactly 2, but an
// achievement once met stays so through its state.
bool ST_Achievement::conditionMet(const CGame& g, int i)
{
    switch (i) {
        case 0:
            return g.killsType30 > 99;
        case 1:
            return g.killsType35 > 49;
        case 2:
            return g.rushCount > 9;
        case 3:
            return g.item0Uses > 9;
        case 4:
            return g.signInCount > 0;
        case 5:
        case 6:
            return false;  // never achieved
        case 7:
            return g.planeOwned[0] == 1;
        case 8:
            return g.planeOwned[1] == 1;
        case 9:
            return g.planeUpgradeLevel[0] == 2 || g.planeUpgradeLevel[1] == 2 || g.planeUpgradeLevel[2] == 2;
        case 10:
            return g.planeUpgradeLevel[2] == 2;
        case 11:
            return g.planeUpgradeLevel[1] == 2;
        case 12:
            return g.item0Uses > 0;
        case 13:
            return g.levelCleared[5] > 0;
        case 14:
            return g.levelCleared[15] > 0;
        default:
            return false;
    }
}

void ST_Achievement::initAchievementData()
{
    CGame* g = game();
    // Only newly met ones move up; a waiting or taken reward is never lowered. The next save
    // takes the new states along.
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i)
        if (g->achievementState[i] <= 0 && conditionMet(*g, i)) g->achievementState[i] = 1;
}

void ST_Achievement::initAchiList()
{
    bgImage = std::make_unique<Image>(Tools::guiPic("ahv", ".gifjpic").c_str());
    int pitch[4];
    blockRect(BLOCK_ROW_PITCH, pitch);
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        cellLists[c] = std::make_unique<G_GroupList>();
        int r[4];
        blockRect(BLOCK_CELL0 + c, r);
        // Every column gets a node for each achievement, so node i means the same one in all of
        // them. Only the height of the pitch block counts: with a cell top of 100 and a pitch of
        // 60 the rows start at 100, 160, 220.
        for (int row = 0; row < ACHIEVEMENT_COUNT; ++row) {
            cellLists[c]->addNode(r, nullptr);
            r[1] += pitch[3];
        }
    }
    touchedNode = nullptr;
    dragging = false;
    scrollSpeed = 0;
}

void ST_Achievement::relsAchiList()
{
    for (auto& list : cellLists) {
        if (list) list->delAllNode();
        list.reset();
    }
    // The pointer refers to a node of the lists just deleted, so it must not outlive them.
    touchedNode = nullptr;
    bgImage.reset();
}

// All columns move by the same amount; otherwise a row's cells would drift apart and a status tap
// could hit a different row from the one painted.
void ST_Achievement::moveAchiList(int dy)
{
    for (auto& list : cellLists)
        if (list) list->moveNodePos(0, dy);
}

// Pays without changing the state, so the caller must set it to 2 afterwards; a second call in
// state 1 would pay again.
void ST_Achievement::setAchievementReward(int i)
{
    if (i < 0 || i >= ACHIEVEMENT_COUNT) return;
    CGame* g = game();
    if (g->achievementState[i] == 1) addToRecord(g->coins, ACHIEVEMENT_REWARD_DATA[i]);
}

bool ST_Achievement::inWindow(float x, float y) const
{
    UIData* u = ui();
    return u->isPointerInBlock(x, y, kForm, BLOCK_WINDOW);
}

void ST_Achievement::drawBgPart(int block)
{
    if (!bgImage) return;
    int r[4];
    blockRect(block, r);
    if (r[2] <= 0 || r[3] <= 0) return;
    bgImage->setPosition(float(r[0]), float(r[1]), float(r[2]), float(r[3]), float(r[0]), float(r[1]), 0, nullptr, 9);
    bgImage->drawPicture();
}

void ST_Achievement::paint()
{
    if (bgImage) {
        bgImage->setPosition(0, 0, 0, 0);
        bgImage->drawPicture();
    }
    paintAchiList();
    // Rows are painted whole even when they stick out of the window. These two pieces of the
    // background, put back at their own place, cover the overhang and so must follow the list.
    drawBgPart(BLOCK_MASK_TOP);
    drawBgPart(BLOCK_MASK_BOTTOM);
    // The back button goes over the masks; without it its pressed look would never show.
    ui()->drawBlockAnim(kForm, BLOCK_BACK);
}

void ST_Achievement::paintAchiList()
{
    CGame* g = game();
    UIData* u = g->uiData;
    for (auto& list : cellLists)
        if (!list) return;
    int w[4];
    blockRect(BLOCK_WINDOW, w);
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        GB_Node* n[COLUMN_COUNT];
        for (int c = 0; c < COLUMN_COUNT; ++c) n[c] = cellLists[c]->getNodeAt(i);
        if (!n[0] || !n[1] || !n[2] || !n[3] || !n[4]) return;
        const int* c0 = n[0]->getboxRect();
        // With a window from 100 to 400, a row at 400 ends the loop, and a row of height 60 at 40
        // is skipped because it ends exactly at 100.
        if (c0[1] >= w[1] + w[3]) break;  // this row and the ones after it lie below the window
        if (c0[1] + c0[3] <= w[1]) continue;
        u->drawAnimToBlock(kForm, n[0] == touchedNode ? BLOCK_TOUCHED_ROW : BLOCK_CELL0, c0);
        u->drawAnimToBlock(kForm, BLOCK_COIN_LOOK, n[2]->getboxRect());
        u->drawImageNum(g->imgRankingNum, ACHIEVEMENT_REWARD_DATA[i], n[3]->getboxRect(), 9);
        const int state = g->achievementState[i];
        const int look = state == 0 ? BLOCK_STATUS_NONE : state == 1 ? BLOCK_STATUS_WAITING : BLOCK_STATUS_TAKEN;
        u->drawAnimToBlock(kForm, look, n[4]->getboxRect());
        if (nameImage) {
            const int* c1 = n[1]->getboxRect();
            // The names are stacked in one picture, so name i begins kNameH * i down.
            nameImage->setPosition(float(c1[0]), float(c1[1]), kNameW, kNameH, 0, float(kNameH * i), 0, nullptr, 0);
            nameImage->drawPicture();
        }
    }
}

void ST_Achievement::updateAchiList()
{
    // The finger has the list while dragging is set; springing now would pull against it.
    if (dragging || !cellLists[0]) return;
    GB_Node* first = cellLists[0]->getHeadNode();
    GB_Node* last = cellLists[0]->getLastNode();
    if (!first || !last) return;
    int w[4];
    blockRect(BLOCK_WINDOW, w);
    const int top = first->getboxRect()[1];
    const int bottom = last->getboxRect()[1] + last->getboxRect()[3];
    if (top > w[1]) {
        moveAchiList(-std::min(top - w[1], kSpringStep));
        // The speed is dropped, or the list would coast on again once the spring has brought it
        // back.
        scrollSpeed = 0;
    } else if (bottom < w[1] + w[3]) {
        // Never push the top below the window's top: a list shorter than the window would
        // otherwise bounce between the two springs for ever.
        const int down = std::min({w[1] + w[3] - bottom, kSpringStep, w[1] - top});
        if (down > 0) moveAchiList(down);
        scrollSpeed = 0;
    } else if (scrollSpeed != 0) {
        // Slows by one before moving, so a speed of 30 moves 29, 28 and so on down to 1, 435 in
        // all unless an edge comes first.
        scrollSpeed += scrollSpeed > 0 ? -1 : 1;
        moveAchiList(scrollSpeed);
    }
}

bool ST_Achievement::touchBegan(eng::Touch* touch)
{
    if (!touch) return true;
    const float x = touch->x, y = touch->y;
    if (inWindow(x, y)) {
        // Only column 0 is searched, because paintAchiList compares touchedNode with that column's
        // nodes.
        touchedNode = cellLists[0] ? cellLists[0]->getPointInNode(int(x), int(y)) : nullptr;
        dragging = true;
        return true;
    }
    touchedNode = nullptr;
    backButton().press(x, y);
    return true;
}

void ST_Achievement::touchMoved(eng::Touch* touch)
{
    if (!touch) return;
    // Cleared first and set again only inside the window, so a finger that slides out releases the
    // list to updateAchiList.
    dragging = false;
    const float x = touch->x, y = touch->y;
    if (inWindow(x, y)) {
        scrollSpeed = int32_t(y - touch->prevY);
        moveAchiList(scrollSpeed);
        dragging = true;
        // Clamped after the move: a step of 50 shifts the rows by the full 50 but leaves a
        // coasting speed of 30.
        scrollSpeed = std::clamp(scrollSpeed, -kMaxSpeed, kMaxSpeed);
        return;
    }
    backButton().retintClicking(x, y);
}

void ST_Achievement::touchEnded(eng::Touch* touch)
{
    CGame* g = game();
    UIData* u = g->uiData;
    if (!touch) return;
    dragging = false;
    const float x = touch->x, y = touch->y;
    // A press of the back button that ends elsewhere (in the window) leaves no pressed look.
    backButton().restore();
    if (inWindow(x, y)) {
        // Only the status column takes the reward; a release elsewhere in the window does nothing
        // more.
        const int i = cellLists[4] ? cellLists[4]->getPointInNodeId(int(x), int(y)) : -1;
        if (i >= 0 && i < ACHIEVEMENT_COUNT && g->achievementState[i] == 1) {
            // The order counts: payment needs state 1, so it precedes the change to 2, and the
            // save comes last to take coins and state together.
            setAchievementReward(i);
            g->achievementState[i] = 2;
            Recorder::saveGameData();
        }
        return;
    }
    if (u->isPointerInBlock(x, y, kForm, BLOCK_BACK)) g->SetState(g->getPreStateFlag());
}

void ST_Achievement::backKeyPressed() { game()->SetState(game()->getPreStateFlag()); }

}  // namespace TARN
