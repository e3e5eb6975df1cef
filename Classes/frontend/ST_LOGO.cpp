/*
 * Puts the logo into CGame's children, counts logic calls and asks for the main menu after the
 * last.
 */
#include "ST_LOGO.h"

#include "CGame.h"
#include "Tools.h"
#include "engine/Node.h"
#include "engine/Render.h"

namespace TARN {

ST_LOGO::ST_LOGO(GST_FLAG flag) : GameState(flag)
{
    frameCount = 0;
    eng::setClearColor(eng::Color4F{0, 0, 0, 0});
    logoSprite = eng::Sprite::create(Tools::guiPic("logo", ".gifjpic"));
    if (logoSprite) {
        logoSprite->setPosition(480, 270);
        CGame::getInstance()->addChild(logoSprite);
    }
}

ST_LOGO::~ST_LOGO()
{
    // CGame holds the sprite as a child, so without this the logo would stay attached after the
    // screen is gone.
    if (logoSprite) CGame::getInstance()->removeChild(logoSprite.get());
}

void ST_LOGO::logic()
{
    ++frameCount;
    if (frameCount > 120) CGame::getInstance()->SetState(GST_MAIN_MENU);
}

}  // namespace TARN
