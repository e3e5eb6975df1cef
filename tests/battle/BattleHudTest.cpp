/*
 * Checks the battle's head-up display in two ways. The BattleHudBars cases call its arithmetic
 * directly, with no engine or level. The BattleHudTest cases load level 0, set fields of the
 * global record, paint, and then read back the recorded draw calls and the fields that painting
 * changed. Painting also steps the animations, so the number and order of paints in a case are
 * part of what it tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BattleFixture.h"
#include "BattleHud.h"
#include "ST_RUN.h"
#include "builder/Png.h"
#include "engine/Node.h"
#include "engine/Texture.h"

using namespace TARN;

TEST(BattleHudBars, WidthsClampAndNeverDivideByZero)
{
    struct Case {
        int w, value, max, bar, hp;
    };
    // The two widths round differently: 200 × 40 / 81 is 98.8, which gives 98 for barWidth and 99
    // for hpBarWidth, so a craft with few hit points left still shows a sliver. Negative values
    // and a maximum of zero or less give an empty bar.
    const Case cases[] = {
        {200, 81, 81, 200, 200},  {200, 0, 81, 0, 0},  {200, 40, 81, 98, 99},    {200, -5, 81, 0, 0},
        {200, 500, 81, 200, 200}, {200, 1, 120, 1, 2}, {200, 60, 120, 100, 100}, {200, 5, 0, 0, 0},
        {200, 5, -3, 0, 0},       {0, 5, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " " << c.value << "/" << c.max);
        EXPECT_EQ(BattleHud::barWidth(c.w, c.value, c.max), c.bar);
        EXPECT_EQ(BattleHud::hpBarWidth(c.w, c.value, c.max), c.hp);
    }
    // A charge of 60 fills the clip: 24 × 30 / 60 = 12, and 200 counts as 60.
    EXPECT_EQ(BattleHud::clipFilled(24, 60), 24);
    EXPECT_EQ(BattleHud::clipFilled(24, 30), 12);
    EXPECT_EQ(BattleHud::clipFilled(24, 0), 0);
    EXPECT_EQ(BattleHud::clipFilled(24, 200), 24);
}

TEST(BattleHudBars, CrosshairMapsTheClampedAimPoint)
{
    struct Case {
        float ax, ay, x, y;
    };
    // The aim is clamped to x 728 to 953 and y 286 to 523, then stretched 4 times across and 2
    // times down from (32, 32). For (810, 400): 32 + 82 × 4 = 360 and 32 + 114 × 2 = 260.
    const Case cases[] = {
        {0, 0, 32, 32}, {953, 523, 932, 506}, {2000, 2000, 932, 506}, {810, 400, 360, 260}, {728, 286, 32, 32}};
    for (const Case& c : cases) {
        float x = 0, y = 0;
        BattleHud::crosshairPoint(c.ax, c.ay, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.ax;
        EXPECT_FLOAT_EQ(y, c.y) << c.ay;
    }
}

TEST(BattleHudBars, ProgressNeverPassesTheEndAndSurvivesAnEndAtTheStart)
{
    // The track starts at position 960: (1960 - 960) / (2960 - 960) × 280 = 140.
    EXPECT_FLOAT_EQ(BattleHud::progressOffset(960, 2960, 280), 0);
    EXPECT_FLOAT_EQ(BattleHud::progressOffset(1960, 2960, 280), 140);
    EXPECT_FLOAT_EQ(BattleHud::progressOffset(5000, 2960, 280), 280);
    // No boss has set the end: the marker runs back past the track's start.
    EXPECT_LT(BattleHud::progressOffset(1060, 0, 280), 0);
    // Start and end coincide, so there is no distance to divide by; the marker is expected at the
    // track's end.
    EXPECT_FLOAT_EQ(BattleHud::progressOffset(1060, 960, 280), 280);
}

class BattleHudTest : public BattleRunFixture {
protected:
    void SetUp() override
    {
        BattleRunFixture::SetUp();
        // While the craft is still flying in, the turret is held at angle 0, which would hide what
        // these cases look for.
        hero()->m_state = HERO_STATE_NORMAL;
    }

    // One call is one step of the display's animations. Clearing first means quadOf() sees this
    // paint alone, and also ends the life of any quad pointer taken from an earlier one.
    void paint(bool frozen)
    {
        backend().clearRecorded();
        backend().beginFrame(false);
        BattleHud::paintNewGame(frozen);
        backend().endFrame();
    }

    // The first quad drawn with a picture's texture, null when it was not drawn.
    const eng::Quad* quadOf(const G_Image* img)
    {
        const uint32_t id = img->m_atlas->texture()->id();
        for (const eng::DrawCall& d : backend().recorded())
            if (d.kind == eng::DrawCall::Quads && d.textureId == id && !d.quads.empty()) return &d.quads[0];
        return nullptr;
    }
};

TEST_F(BattleHudTest, HitPointBarAndClipAreCutFromTheirPictures)
{
    hero()->m_pro[HERO_PRO_HP_MAX] = 120;
    hero()->m_pro[HERO_PRO_HP] = 60;
    g->skillCharge[0] = 30;
    paint(false);
    const int W = g->imgRedGroove->getImgW();
    const eng::Quad* red = quadOf(g->imgRedGroove);
    ASSERT_NE(red, nullptr);
    int r[4] = {0, 0, 0, 0};
    g->uiData->getBlock(UI_FORM_BATTLE_HUD, 33, r);
    EXPECT_FLOAT_EQ(red->tl.x, float(r[0]));
    // The lost share is what gets subtracted, so an odd width rounds up: 101 pixels at 60 of 120
    // leave 101 - 50 = 51.
    EXPECT_FLOAT_EQ(red->tr.x - red->tl.x, float(W - W * 60 / 120));
    // Blocks count y downwards and quads upwards in a view 540 high, so a block at y 20 has its
    // top edge at 520.
    EXPECT_FLOAT_EQ(red->tl.y, 540.0f - float(r[1]));

    const int H = g->imgClip->getImgH();
    const eng::Quad* clip = quadOf(g->imgClip);
    ASSERT_NE(clip, nullptr);
    g->uiData->getBlock(UI_FORM_BATTLE_BUTTONS, 37, r);
    EXPECT_FLOAT_EQ(clip->bl.y, 540.0f - float(r[1] + H));  // filled from the bottom
    EXPECT_FLOAT_EQ(clip->tl.y - clip->bl.y, float(H * 30 / 60));

    // No energy, no bar.
    EXPECT_EQ(quadOf(g->imgBlueGroove), nullptr);
}

TEST_F(BattleHudTest, ComboNumberPopsUpAndBack)
{
    g->comboTimer = 30;
    g->comboKills = 4;
    g->comboShown = 3;
    g->comboScale = 1;
    // Each paint adds 0.2 while growing. The fifth passes 2 and turns the scale round, and five
    // more bring it back to 1 with the old number still shown.
    const float grow[] = {1.2f, 1.4f, 1.6f, 1.8f};
    for (float s : grow) {
        paint(false);
        EXPECT_NEAR(g->comboScale, s, 1e-5f);
    }
    paint(false);
    EXPECT_GT(g->comboScale, 2.0f);
    EXPECT_TRUE(g->comboScaleShrinking);
    for (int i = 0; i < 5; ++i) paint(false);
    EXPECT_NEAR(g->comboScale, 1.0f, 1e-5f);
    EXPECT_EQ(g->comboShown, 3);
    paint(false);  // the 11th falls below 1 and snaps back
    EXPECT_FLOAT_EQ(g->comboScale, 1.0f);
    EXPECT_FALSE(g->comboScaleShrinking);
    EXPECT_EQ(g->comboShown, 4);
}

TEST_F(BattleHudTest, BattleTurnsTheTurretAndCrosshairTheBattleSceneDoesNot)
{
    XOBJ* h = hero();
    g->aimPoint = {0, 0};
    g->aimRotate = rotateParam(1, 2, 3);
    // Close to a full turn, so a single unfrozen paint must wrap it to 0.
    BattleHud::crosshairAngle = 357;
    g->warningFrames = 2;
    paint(true);
    EXPECT_FLOAT_EQ(g->aimRotate.angle, 3);
    EXPECT_FLOAT_EQ(g->aimRotate.pivotX, 1);
    EXPECT_EQ(BattleHud::crosshairAngle, 357);
    EXPECT_EQ(g->warningFrames, 1);  // the blink counts down on every screen

    paint(false);
    EXPECT_EQ(BattleHud::crosshairAngle, 0);
    EXPECT_EQ(g->warningFrames, 0);
    // Aim (0, 0): far up and to the left of the craft.
    EXPECT_LT(g->aimRotate.angle, 0);
    // Between straight up and level on the left: more than minus a quarter turn, less than 0.
    EXPECT_GT(g->aimRotate.angle, -1.5707964f);
    EXPECT_FALSE(g->heroFacing);
    EXPECT_FLOAT_EQ(h->m_rotate.angle, g->aimRotate.angle);
    EXPECT_FLOAT_EQ(g->aimRotate.pivotX, h->m_x - cam->getCameraLeft());
    EXPECT_FLOAT_EQ(g->aimRotate.pivotY, 540 - (h->m_y - cam->getCameraTop()));

    // The aim lesson keeps the turret where it was.
    g->teachingStep = 7;
    g->aimRotate.angle = 0.25f;
    paint(false);
    EXPECT_FLOAT_EQ(g->aimRotate.angle, 0.25f);
    // Out of the lesson again, so the next check depends on the craft's state alone.
    g->teachingStep = 28;

    h->m_state = HERO_STATE_ENTER_LEFT;
    paint(false);
    EXPECT_FLOAT_EQ(g->aimRotate.angle, 0);
}

TEST_F(BattleHudTest, RefillPictureOnlyInTheBattleItself)
{
    // A picture of its own: the case never hangs on the pack's art or on the start-up.
    ASSERT_TRUE(temp().write("nlp.gifppic", pack::pngRgba(2, 2, std::vector<uint8_t>(16, 0xc0))));
    // Two by two pixels of four bytes each: 16 bytes.
    g->sprNlp = eng::Sprite::create(temp().file("nlp.gifppic"));
    ASSERT_NE(g->sprNlp, nullptr);
    const uint32_t id = g->sprNlp->texture()->id();
    auto drawn = [&] {
        int n = 0;
        for (const eng::DrawCall& d : backend().recorded())
            if (d.kind == eng::DrawCall::Quads && d.textureId == id) ++n;
        return n;
    };
    struct Case {
        bool dialog, frozen;
        int drawn;
    };
    // The picture needs both a pending dialog and an unfrozen battle; each of the other cases
    // lacks one of them.
    const Case cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        g->dialogPending = c.dialog;
        paint(c.frozen);
        EXPECT_EQ(drawn(), c.drawn) << "dialog " << c.dialog << " frozen " << c.frozen;
    }
    g->dialogPending = false;
    // Released here, while the engine that holds its texture is still running.
    g->sprNlp.reset();
}
