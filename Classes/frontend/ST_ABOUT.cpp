/*
 * Shows a fixed text over a picture and returns to the previous state on a release or the back
 * key. The background is drawn in logic, the button and text in paint, so logic has to come first
 * in a frame or the picture would cover them.
 */
#include "ST_ABOUT.h"

#include <cstdio>

#include "CGame.h"
#include "G_String.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

// 关于信息：/ 游戏名称：霜川远翼 / 版本号：V1.0 / 开发商信息：, then the developer, in English as
// the demo's own texts are.
const char ST_ABOUT::ABOUT_TEXT[] =
    "\xb9\xd8\xd3\xda\xd0\xc5\xcf\xa2\xa3\xba\n\n\xd3\xce\xcf\xb7\xc3\xfb\xb3\xc6\xa3\xba"
    "\xcb\xaa\xb4\xa8\xd4\xb6\xd2\xed\n\xb0\xe6\xb1\xbe\xba\xc5\xa3\xbaV1.0\n\xbf\xaa\xb7"
    "\xa2\xc9\xcc\xd0\xc5\xcf\xa2\xa3\xba"
    "Vornhold Studio";

namespace {

constexpr int FORM = UI_FORM_INFO;
enum { TEXT = 2, BACK = 3 };

}  // namespace

ST_ABOUT::ST_ABOUT(GST_FLAG flag) : GameState(flag), m_formScope({FORM})
{
    m_bgSprite = eng::Sprite::create(Tools::guiPic("shopbg", ".gifppic"));
    if (m_bgSprite) m_bgSprite->setPosition(480, 270);
}

ST_ABOUT::~ST_ABOUT() { m_bgSprite.reset(); }

void ST_ABOUT::logic()
{
    if (m_bgSprite) m_bgSprite->visit();
}

void ST_ABOUT::paint()
{
    UIData* ui = CGame::getInstance()->uiData;
    ui->drawBlockAnim(FORM, BACK);
    G_String::setStrFC(24, -1);
    // Zeroed so that the rectangle is defined even if getBlock writes nothing.
    int rect[4] = {0, 0, 0, 0};
    ui->getBlock(FORM, TEXT, rect);
    G_String::drawStrInRect_GB(ABOUT_TEXT, rect, 10);
}

// The touch is not read, so a release anywhere goes back, and so does a null one.
void ST_ABOUT::touchEnded(eng::Touch* touch)
{
    CGame* g = CGame::getInstance();
    g->SetState(g->getPreStateFlag());
}

void ST_ABOUT::backKeyPressed()
{
    CGame* g = CGame::getInstance();
    g->SetState(g->getPreStateFlag());
}

}  // namespace TARN
