/*
 * Finds which block of one form lies under a point and switches blocks between their pressed and
 * normal looks. Hit tests and look changes go through the UIData that CGame holds, fetched again
 * on each call; without one, hits give -1 and looks stay as they are. No pressed block is
 * remembered, so release can follow any sequence of presses and moves.
 */
#include "G_ButtonGroup.h"

#include <utility>

#include "CGame.h"
#include "SoundPlayer.h"
#include "UIData.h"

namespace TARN {

namespace {
UIData* ui() { return CGame::getInstance()->uiData; }
}  // namespace

void playButtonClick()
{
    if (CGame::getInstance()->effectsOn) SoundPlayer::getInstance()->playEffSound(SND_OK);
}

G_ButtonGroup::G_ButtonGroup(int form, std::initializer_list<int> blocks, Click click, int tint)
    : G_ButtonGroup(form, std::vector<int>(blocks), click, tint)
{
}

G_ButtonGroup::G_ButtonGroup(int form, std::vector<int> blocks, Click click, int tint)
    : m_form(form), m_blocks(std::move(blocks)), m_click(click), m_tint(tint)
{
}

G_ButtonGroup::G_ButtonGroup(int form, std::initializer_list<int> blocks, Click click, Look look)
    : G_ButtonGroup(form, std::vector<int>(blocks), click)
{
    // Assigned in the body because a delegating constructor can't also initialise members; m_tint
    // keeps its default, which this look doesn't use.
    m_look = look;
}

void G_ButtonGroup::show(int block, bool pressed) const
{
    UIData* u = ui();
    if (!u) return;
    if (m_look == LOOK_ALTERNATE)
        u->changePlayer(m_form, block, pressed);
    else
        u->setChangeColor(m_form, block, pressed ? m_tint : -1);
}

int G_ButtonGroup::hit(float x, float y) const
{
    const UIData* u = ui();
    if (!u) return -1;
    for (int b : m_blocks)
        if (u->isPointerInBlock(x, y, m_form, b)) return b;
    return -1;
}

int G_ButtonGroup::press(float x, float y)
{
    const int b = hit(x, y);
    if (b < 0) return -1;
    show(b, true);
    if (m_click == CLICK_ON_PRESS) playButtonClick();
    return b;
}

void G_ButtonGroup::retint(float x, float y)
{
    UIData* u = ui();
    if (!u) return;
    // Overlapping blocks can all light up here, while press shows just the first hit.
    for (int b : m_blocks) show(b, u->isPointerInBlock(x, y, m_form, b));
}

void G_ButtonGroup::retintClicking(float x, float y)
{
    UIData* u = ui();
    if (!u) return;
    for (int b : m_blocks) {
        const bool in = u->isPointerInBlock(x, y, m_form, b);
        if (in) playButtonClick();
        show(b, in);
    }
}

int G_ButtonGroup::release(float x, float y)
{
    // Unconditional, so a release outside the group still clears the pressed look.
    restore();
    const int b = hit(x, y);
    if (b >= 0 && m_click == CLICK_ON_RELEASE) playButtonClick();
    return b;
}

void G_ButtonGroup::restore()
{
    for (int b : m_blocks) show(b, false);
}

}  // namespace TARN
