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

}  // namespace

ST_HELP::ST_HELP(GST_FLAG flag) : GameState(flag), m_formScope({FORM})
{
    m_bgSprite = eng::Sprite::create(Tools::guiPic("about", ".gifjpic"));
    if (m_bgSprite) m_bgSprite->setPosition(480, 270);
}

ST_HELP::~ST_HELP()
{
    m_bgSprite.reset();
}

void ST_HELP::paint()
{
    if (m_bgSprite) m_bgSprite->visit();
    if (ui()) ui()->drawFrame(FORM);
}

bool ST_HELP::touchBegan(eng::Touch* touch)
{
    if (ui() && touch && ui()->isPointerInBlock(touch->x, touch->y, FORM, BACK)) ui()->changePlayer(FORM, BACK, true);
    return true;
}

void ST_HELP::touchMoved(eng::Touch* touch)
{
    if (!ui() || !touch) return;
    const bool in = ui()->isPointerInBlock(touch->x, touch->y, FORM, BACK);
    if (in) playButtonClick();
    ui()->changePlayer(FORM, BACK, in);
}

void ST_HELP::touchEnded(eng::Touch* touch)
{
    if (!ui() || !touch || !ui()->isPointerInBlock(touch->x, touch->y, FORM, BACK)) return;
    playButtonClick();
    backKeyPressed();
}

void ST_HELP::backKeyPressed()
{
    CGame* g = CGame::getInstance();
    g->SetState(g->getPreStateFlag());
}

}  // namespace TARN
