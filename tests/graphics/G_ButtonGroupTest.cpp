#include <gtest/gtest.h>

#include <vector>

#include "AnimPlayer.h"
#include "CGame.h"
#include "G_ButtonGroup.h"
#include "G_DragRule.h"
#include "G_FormScope.h"
#include "UiFixture.h"

using pack::uiBlock;
using TARN::G_ButtonGroup;
using TARN::G_DragRule;
using TARN::G_FormScope;

namespace {

// Form 0: four 10 x 10 buttons in a row at x 360, 380, 400, 420 (y 110); block 5 overlaps block 4
// and has an alternate look.
class ButtonGroupTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        putUiAnims(uiAnims());
        pack::UiForms f;
        f.forms.push_back({uiBlock(0, 0, 0, 0), uiBlock(0, 0, 10, 10, 0, 0), uiBlock(20, 0, 10, 10, 0, 0),
                           uiBlock(40, 0, 10, 10, 0, 0), uiBlock(60, 0, 10, 10, 0, 0),
                           uiBlock(65, 0, 10, 10, 0, 0, 0, 1)});
        putForms(f);
        TARN::CGame::getInstance()->uiData = &load();
        m_ui->openFrame(0);
    }
    void TearDown() override
    {
        TARN::CGame::getInstance()->uiData = nullptr;
        UiFixture::TearDown();
    }
    std::vector<int> tints() const
    {
        std::vector<int> out;
        for (int b = 1; b <= 5; ++b) out.push_back(m_ui->getPlayer(0, b)->m_transparency);
        return out;
    }
};

constexpr int P = TARN::kButtonPressedTint;

TEST_F(ButtonGroupTest, PressMovesAndReleaseActOnTheButtonUnderThePoint)
{
    G_ButtonGroup g(0, {1, 2, 3, 4, 5});
    EXPECT_EQ(g.press(385, 115), 2);
    EXPECT_EQ(tints(), (std::vector<int>{-1, P, -1, -1, -1}));
    // A move re-tints the whole group: every button under the point, the others restored.
    g.retint(427, 115);
    EXPECT_EQ(tints(), (std::vector<int>{-1, -1, -1, P, P}));
    // The release acts on the first button under the point, wherever the touch began.
    EXPECT_EQ(g.release(427, 115), 4);
    EXPECT_EQ(tints(), (std::vector<int>(5, -1)));
    EXPECT_EQ(g.press(300, 300), -1);
    EXPECT_EQ(g.release(300, 300), -1);
    // Group order decides between overlapping buttons.
    EXPECT_EQ(G_ButtonGroup(0, {5, 4}).hit(427, 115), 5);
}

TEST(DragRuleTest, ADragIsAMoveOfMoreThanTwoUnitsSinceTheTouchBegan)
{
    struct Case {
        float before;  // summed moves of earlier touches
        std::vector<float> moves;
        bool dragged;
    } cases[] = {
        {0, {1.0f, 1.0f}, false}, {0, {1.0f, 1.5f}, true},
        {0, {3.0f, -3.0f}, true},  // once a drag, always a drag for this touch
        {0, {-2.0f}, false},      {10, {-2.5f}, true},
        {10, {2.0f}, false},
    };
    for (const Case& c : cases) {
        G_DragRule d;
        d.moved(c.before);
        d.began();
        for (float m : c.moves) d.moved(m);
        EXPECT_EQ(d.dragged(), c.dragged) << "after " << c.before << ", " << c.moves.size() << " moves";
        // A new touch starts without the mark.
        d.began();
        EXPECT_FALSE(d.dragged());
    }
}

// A group of the alternate look swaps the block's animation while pressed and leaves its tint.
TEST_F(ButtonGroupTest, AlternateLookGroupSwapsTheLookInsteadOfTinting)
{
    G_ButtonGroup g(0, {5}, G_ButtonGroup::CLICK_NONE, G_ButtonGroup::LOOK_ALTERNATE);
    auto alternate = [&] { return m_ui->getBlockPlayer(0, 5)->alternate; };
    EXPECT_EQ(g.press(432, 115), 5);
    EXPECT_TRUE(alternate());
    EXPECT_EQ(tints(), (std::vector<int>(5, -1)));
    g.retint(300, 300);
    EXPECT_FALSE(alternate());
    g.retint(432, 115);
    EXPECT_TRUE(alternate());
    EXPECT_EQ(g.release(300, 300), -1);
    EXPECT_FALSE(alternate());
    g.show(5, true);
    EXPECT_TRUE(alternate());
}

// A scope's forms are open while it lives and closed after it, also those it was told to open later
// and never did (a popup closes what the battle opened for it); a game without forms is no fault.
TEST_F(ButtonGroupTest, FormScopeOpensItsFormsAndClosesThemWhenItGoes)
{
    m_ui->closeFrame(0);
    {
        G_FormScope scope({0});
        EXPECT_NE(m_ui->getPlayer(0, 1), nullptr);
    }
    EXPECT_EQ(m_ui->getPlayer(0, 1), nullptr);
    {
        G_FormScope later({0}, G_FormScope::OPEN_LATER);
        EXPECT_EQ(m_ui->getPlayer(0, 1), nullptr);
        later.openAll();
        EXPECT_NE(m_ui->getPlayer(0, 1), nullptr);
    }
    EXPECT_EQ(m_ui->getPlayer(0, 1), nullptr);
    m_ui->openFrame(0);
    {
        G_FormScope later({0}, G_FormScope::OPEN_LATER);
    }
    EXPECT_EQ(m_ui->getPlayer(0, 1), nullptr);
    TARN::CGame::getInstance()->uiData = nullptr;
    {
        G_FormScope scope({0});
    }
}

}  // namespace
