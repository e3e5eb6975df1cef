/*
 * Draws the help picture with its form on top and returns to the previous state, through
 * backKeyPressed for both the button and the key.
 */
#include "ST_HELP.h"

#include <cstdio>

#include "CGame.h"
#include "G_ButtonGroup.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

namespace {

constexpr int FORM = UI_FORM_INFO;
constexpr int BACK = 3;

UIData* ui() { return CGame::getInstance()->uiData; }

// Shows its alternate look while pressed.
G_ButtonGroup backButton()
{
    // Built anew for each call, so nothing about an earlier touch is kept in the group between
    // events.
    return G_ButtonGroup(FORM, {BACK}, G_ButtonGroup::CLICK_NONE, G_ButtonGroup::LOOK_ALTERNATE);
}
}  // namespace

ST_HELP::ST_HELP(GST_FLAG flag) : GameState(flag), m_formScope({FORM})
{
    m_bgSprite = eng::Sprite::create(Tools::guiPic("about", ".gifjpic"));
    if (m_bgSprite) m_bgSprite->setPosition(480, 270);
}

ST_HELP::~ST_HELP() { m_bgSprite.reset(); }

void ST_HELP::paint()
{
    if (m_bgSprite) m_bgSprite->visit();
    ui()->drawFrame(FORM);
}

bool ST_HELP::touchBegan(eng::Touch* touch)
{
    if (touch) backButton().press(touch->x, touch->y);
    return true;
}

void ST_HELP::touchMoved(eng::Touch* touch)
{
    if (!touch) return;
    backButton().retintClicking(touch->x, touch->y);
}

void ST_HELP::touchEnded(eng::Touch* touch)
{
    // A negative hit means the finger is not on the button. Only the place of release counts:
    // sliding off before letting go cancels, and sliding on from elsewhere triggers it.
    if (!touch || backButton().hit(touch->x, touch->y) < 0) return;
    playButtonClick();
    backKeyPressed();
}

void ST_HELP::backKeyPressed()
{
    CGame* g = CGame::getInstance();
    g->SetState(g->getPreStateFlag());
}

}  // namespace TARN
