/*
 * Feeds touch sets to a battle screen and checks what each gesture leaves in the shared game
 * state. Touches are built in screen units, scaled to view pixels and passed to the screen's
 * began, moved and ended handlers, the path real touches take. The results are read from two
 * finger slots, touchIds[0] for steering and touchIds[1] for aiming, where -1 means free, and from
 * the aim point, the craft's velocity, item stocks and requested screens. A slot stays claimed
 * until its finger lifts, so cases that reuse a finger depend on the order of press and release.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AnimPlayer.h"
#include "BattleFixture.h"
#include "BattleTouch.h"
#include "ST_RUN.h"

using namespace TARN;

namespace {

// Block numbers on the battle button form. The four items are consecutive, so ITEM_0 + 2 is block
// 15.
enum { MOVE_LEFT = 46, MOVE_RIGHT = 47, ITEM_0 = 13, SKILL = 24, SECOND = 25, PULSE = 26, UPGRADE = 8, PAUSE = 10 };

}  // namespace

class BattleTouchTest : public BattleRunFixture {
protected:
    void SetUp() override
    {
        BattleRunFixture::SetUp();
        hero()->m_state = HERO_STATE_NORMAL;
    }

    // Takes screen units and multiplies by the touch scale, because the handlers expect view
    // pixels and divide again. The previous position equals the current one, so a move made with
    // this carries no delta of its own.
    eng::Touch at(int id, float x, float y) const
    {
        eng::Touch t;
        t.id = id;
        t.x = t.prevX = x * g->touchScaleX;
        t.y = t.prevY = y * g->touchScaleY;
        return t;
    }
    eng::Touch on(int id, int block) const
    {
        float x, y;
        centre(block, x, y);
        return at(id, x, y);
    }
    void began(std::initializer_list<eng::Touch> ts)
    {
        eng::TouchSet set(ts);
        run->touchesBegan(&set);
    }
    void moved(std::initializer_list<eng::Touch> ts)
    {
        eng::TouchSet set(ts);
        run->touchesMoved(&set);
    }
    void ended(std::initializer_list<eng::Touch> ts)
    {
        eng::TouchSet set(ts);
        run->touchesEnded(&set);
    }
    // Press and release use the same id, so the screen sees one finger.
    void tap(int block)
    {
        began({on(7, block)});
        ended({on(7, block)});
    }
};

TEST_F(BattleTouchTest, EveryButtonLiesOutsideTheAimPad)
{
    const int* pad = BattleTouch::AimPad;
    for (int block : {5, 8, 9, 10, 13, 14, 15, 16, 24, 25, 26, 46, 47}) {
        // Zeroed first, so a block that getBlock leaves unfilled fails the width check instead of
        // passing on stale numbers.
        int r[4] = {0, 0, 0, 0};
        g->uiData->getBlock(UI_FORM_BATTLE_BUTTONS, block, r);
        EXPECT_GT(r[2], 0) << block;
        // The comparisons are strict: a button that merely shares an edge with the pad counts as
        // overlapping, because the pad also takes touches lying exactly on its edge.
        const bool apart =
            r[0] + r[2] < pad[0] || r[0] > pad[0] + pad[2] || r[1] + r[3] < pad[1] || r[1] > pad[1] + pad[3];
        EXPECT_TRUE(apart) << block;
    }
}

TEST_F(BattleTouchTest, MoveFingerSteersUntilItLifts)
{
    began({on(1, MOVE_LEFT)});
    EXPECT_EQ(g->touchIds[0], 1);
    EXPECT_EQ(hero()->m_vx, -8);
    moved({on(1, MOVE_RIGHT)});
    EXPECT_EQ(hero()->m_vx, 8);
    moved({at(1, 480, 20)});  // off both buttons: keeps the last velocity
    EXPECT_EQ(hero()->m_vx, 8);
    // The lift happens away from both buttons, so the steering slot must be released by finger id
    // and not by position.
    ended({at(1, 480, 20)});
    EXPECT_EQ(g->touchIds[0], -1);
    EXPECT_EQ(hero()->m_vx, 0);
}

TEST_F(BattleTouchTest, TwoFingersMoveAndAimInTheSameSet)
{
    began({on(1, MOVE_RIGHT), at(2, 700, 300)});
    EXPECT_EQ(hero()->m_vx, 8);
    EXPECT_EQ(g->touchIds[1], 2);
    EXPECT_FLOAT_EQ(g->aimPoint.x, 700);
    ended({at(2, 700, 300)});
    EXPECT_EQ(g->touchIds[1], -1);
    EXPECT_EQ(hero()->m_vx, 8);  // lifting the aim finger leaves the craft moving
}

TEST_F(BattleTouchTest, AimPadEdgesTakeTheAimFinger)
{
    struct Case {
        float x, y;
        bool aims;
    };
    // The accepted corners are 346,87 and 958,475; one unit beyond any side is refused.
    const Case cases[] = {{346, 87, true},   {958, 475, true}, {345, 200, false},
                          {959, 200, false}, {600, 86, false}, {600, 476, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        g->touchIds[1] = -1;
        // No case uses 1,1, so a matching x afterwards proves that the press wrote the point.
        g->aimPoint = {1, 1};
        began({at(5, c.x, c.y)});
        EXPECT_EQ(g->touchIds[1] == 5, c.aims);
        EXPECT_EQ(g->aimPoint.x == c.x, c.aims);
        ended({at(5, c.x, c.y)});
    }
}

TEST_F(BattleTouchTest, AimFingerFollowsOnlyInsideTheAimArea)
{
    began({at(3, 700, 300)});
    struct Case {
        float x, y;
        bool follows;
    };
    // The area for following differs from the pad for pressing: 950,500 lies below the pad's last
    // row, 475, yet is followed, while x 424 could start an aim but is not followed. The finger is
    // never lifted between cases, so leaving the area pauses the aim without giving up the slot.
    const Case cases[] = {{425, 120, true}, {424, 300, false}, {700, 119, false},
                          {700, 539, true}, {700, 540, false}, {950, 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        g->aimPoint = {1, 1};
        moved({at(3, c.x, c.y)});
        EXPECT_EQ(g->aimPoint.x == c.x && g->aimPoint.y == c.y, c.follows);
    }
}

TEST_F(BattleTouchTest, ItemsSpendBonusFirstCoolDownAndWaitForThePendingBomb)
{
    struct Case {
        int item, bonus, stock, cooldown;
        bool pending;
        bool fires;
        int bonusAfter, stockAfter;
    };
    // With 2 bonus and 1 stock, a tap leaves 1 and 1; with no bonus, the stock drops from 1 to 0.
    // The last three rows each have one reason to refuse: nothing left, still cooling, or a bomb
    // already pending.
    const Case cases[] = {
        {0, 2, 1, 0, false, true, 1, 1},  {1, 0, 1, 0, false, true, 0, 0}, {2, 0, 0, 0, false, false, 0, 0},
        {3, 1, 1, 3, false, false, 1, 1}, {0, 1, 1, 0, true, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        g->itemStockBonus[c.item] = c.bonus;
        g->itemStock[c.item] = c.stock;
        // Set again for each row because item 0 appears twice: the 25 left by its first use would
        // otherwise block the last row instead of the pending bomb.
        g->itemCooldown[c.item] = c.cooldown;
        g->bombRequest = c.pending;
        // No firing row uses item 3, so this value shows whether the tap replaced it.
        g->bombItem = 3;
        g->item0Uses = 0;
        tap(ITEM_0 + c.item);
        EXPECT_EQ(g->itemStockBonus[c.item], c.bonusAfter);
        EXPECT_EQ(g->itemStock[c.item], c.stockAfter);
        EXPECT_EQ(g->bombRequest, c.fires || c.pending);
        if (c.fires) {
            EXPECT_EQ(g->itemCooldown[c.item], 25);
            EXPECT_EQ(g->bombItem, c.item);
            EXPECT_EQ(g->item0Uses, c.item == 0 ? 1 : 0);
        } else {
            EXPECT_EQ(g->itemCooldown[c.item], c.cooldown);
            EXPECT_EQ(g->item0Uses, 0);
        }
    }
}

TEST_F(BattleTouchTest, ASecondReleaseWhileCoolingDoesNothing)
{
    g->itemStockBonus[0] = 2;
    g->itemStock[0] = 1;
    tap(ITEM_0);
    g->bombRequest = false;  // the gun fired it
    // One bonus and one stock remain and no bomb is pending, so the cooldown from the first tap is
    // all that can refuse this one.
    tap(ITEM_0);
    EXPECT_EQ(g->itemStockBonus[0], 1);
    EXPECT_EQ(g->item0Uses, 1);
    EXPECT_FALSE(g->bombRequest);
}

TEST_F(BattleTouchTest, ButtonsAreDeadDuringTheTutorialButMovingAndAimingWork)
{
    for (int step : {-1, 22}) {
        SCOPED_TRACE(step);
        g->teachingStep = step;
        g->itemStock[0] = 2;
        tap(ITEM_0);
        tap(PAUSE);
        EXPECT_EQ(g->itemStock[0], 2);
        EXPECT_EQ(g->pendingStateFlag, GST_NONE);
        began({on(1, MOVE_RIGHT)});
        EXPECT_EQ(hero()->m_vx, 8);
        ended({on(1, MOVE_RIGHT)});
        began({at(2, 700, 300)});
        EXPECT_EQ(g->touchIds[1], 2);
        ended({at(2, 700, 300)});
    }
    g->teachingStep = -1;
    g->foreverMode = true;  // endless mode answers whatever the tutorial holds
    // Step -1 was just shown to block this button, so the drop from 2 to 1 is due to the mode
    // flag.
    g->itemStock[0] = 2;
    tap(ITEM_0);
    EXPECT_EQ(g->itemStock[0], 1);
    g->foreverMode = false;
}

TEST_F(BattleTouchTest, OpeningPagesTurnOnReleaseAndTheFifthStopsTheScroll)
{
    g->teachingStep = 0;
    cam->setSpeedX(2);
    cam->setMapSpeedX(1);
    for (int i = 0; i < 5; ++i) {
        began({on(1, MOVE_RIGHT)});
        EXPECT_EQ(g->touchIds[0], -1);  // began touches are ignored on the pages
        // The release is far from the press and on no button, yet it turns the page. Five of them
        // take the step from 0 to 5, and the fifth must save the speeds 2 and 1 before zeroing
        // them.
        ended({at(1, 600, 300)});
    }
    EXPECT_EQ(g->teachingStep, 5);
    EXPECT_EQ(g->savedCameraSpeedX, 2);
    EXPECT_EQ(g->savedMapSpeedX, 1);
    EXPECT_FLOAT_EQ(cam->getSpeedX(), 0);
    EXPECT_FLOAT_EQ(cam->getMapSpeedX(), 0);
}

TEST_F(BattleTouchTest, SkillSwitchesOnPressAndAnEmptySlotOpensTheRefillDialog)
{
    g->curPlaneId = 6;
    g->skillCharge[2] = g->skillCharge[3] = 0;
    g->skillCooldown = 7;
    // The press alone turns the skill on and clears the cooldown; the dialog is checked after the
    // release, with both charges empty.
    began({on(1, SKILL)});
    EXPECT_TRUE(g->skillOn);
    EXPECT_EQ(g->skillCooldown, 0);
    ended({on(1, SKILL)});
    EXPECT_TRUE(g->dialogPending);

    // While it is open, only the dialog answers.
    began({on(2, MOVE_LEFT)});
    EXPECT_EQ(g->touchIds[0], -1);
    // One coin short of the price: the release changes nothing and the dialog stays open. With
    // exactly 5000 the coins reach 0 and charges 2 and 3 become 60. The dialog acts on a release
    // without a matching press.
    g->coins = 4999;
    ended({at(3, 500, 400)});
    EXPECT_TRUE(g->dialogPending);
    EXPECT_EQ(g->coins, 4999);
    g->coins = 5000;
    ended({at(3, 500, 400)});
    EXPECT_FALSE(g->dialogPending);
    EXPECT_EQ(g->coins, 0);
    EXPECT_EQ(g->skillCharge[2], 60);
    EXPECT_EQ(g->skillCharge[3], 60);
    EXPECT_EQ(g->skillCharge[0], 0);

    g->dialogPending = true;
    ended({at(3, 676, 160)});  // the close box
    EXPECT_FALSE(g->dialogPending);
}

TEST_F(BattleTouchTest, SecondSkillToggleFlipsOnlyWhenUnlocked)
{
    g->skillSwitchLatch = true;
    tap(SECOND);
    EXPECT_TRUE(g->secondSkillOn);
    EXPECT_FALSE(g->skillSwitchLatch);
    // Once locked, an accepted tap would flip the flag back to false, so its staying true proves
    // the refusal.
    g->secondSkillUnlocked[0] = 0;
    tap(SECOND);
    EXPECT_TRUE(g->secondSkillOn);
}

TEST_F(BattleTouchTest, PauseAndUpgradeRequestTheirScreensThePulseButtonNone)
{
    tap(PULSE);
    EXPECT_EQ(g->pendingStateFlag, GST_NONE);
    EXPECT_EQ(g->uiData->getBlockPlayer(UI_FORM_BATTLE_BUTTONS, PULSE)->player->m_transparency, -1);
    tap(UPGRADE);
    EXPECT_EQ(g->pendingStateFlag, GST_SEL_PLANE);
    g->pendingStateFlag = GST_NONE;
    tap(PAUSE);
    EXPECT_EQ(g->pendingStateFlag, GST_PAUSE);
}

TEST_F(BattleTouchTest, PressTintsTheDrawnPauseButtonAndSlidingOffRestoresIt)
{
    began({on(4, PAUSE)});
    // Read from the HUD form, where the button is drawn, and looked up afresh on each call. The
    // tint is a signed int, so the untinted 0xffffffff reads as -1.
    auto tintOf = [&] { return g->uiData->getBlockPlayer(UI_FORM_BATTLE_HUD, PAUSE)->player->m_transparency; };
    EXPECT_EQ(tintOf(), int(0xff888888u));
    moved({at(4, 600, 20)});
    EXPECT_EQ(tintOf(), -1);
    ended({at(4, 600, 20)});
    EXPECT_EQ(g->pendingStateFlag, GST_NONE);
}

TEST_F(BattleTouchTest, PopupsTakeTheWholeSetFirst)
{
    Popup_Lottery::getShared()->setPopup(true);
    began({on(1, MOVE_RIGHT)});
    EXPECT_EQ(g->touchIds[0], -1);
    Popup_Lottery::getShared()->setPopup(false);
    Popup_CrazyClick::getShared()->setPopup(true);
    g->itemStock[0] = 1;
    tap(ITEM_0);
    EXPECT_EQ(g->itemStock[0], 1);
}

TEST_F(BattleTouchTest, HostButtonPointsAreTheButtonCentresOnlyInBattle)
{
    float x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_FALSE(BattleTouch::getHostButtonPoint(BattleTouch::HOST_SKILL, x, y));  // no battle screen yet
    // A borrowed pointer, which the test takes back at its end because the fixture's run still
    // owns the screen.
    g->curState = run.get();
    ASSERT_TRUE(BattleTouch::getHostButtonPoint(BattleTouch::HOST_SKILL, x, y));
    centre(SKILL, cx, cy);
    EXPECT_FLOAT_EQ(x, cx);
    EXPECT_FLOAT_EQ(y, cy);
    EXPECT_FALSE(BattleTouch::getHostButtonPoint(99, x, y));
    g->curState = nullptr;
}

// A 1920 x 1080 view: touches arrive in view pixels and are halved.
class BattleTouchScaledTest : public BattleTouchTest {
protected:
    // The size is set in the constructor because gtest runs that before SetUp, so the base set-up
    // already finds it.
    BattleTouchScaledTest()
    {
        m_viewW = 1920;
        m_viewH = 1080;
    }
};

TEST_F(BattleTouchScaledTest, TouchesAreConvertedToScreenUnits)
{
    // Built by hand in raw pixels, since at() would apply the very scale under test. Halving gives
    // 700,300, inside the pad; an unconverted x of 1400 would lie beyond its right edge at 958 and
    // claim no slot.
    eng::Touch t;
    t.id = 1;
    t.x = t.prevX = 1400;
    t.y = t.prevY = 600;
    eng::TouchSet set{t};
    run->touchesBegan(&set);
    EXPECT_EQ(g->touchIds[1], 1);
    EXPECT_FLOAT_EQ(g->aimPoint.x, 700);
    EXPECT_FLOAT_EQ(g->aimPoint.y, 300);
}
