/*
 * Shows three full-screen sprites and a back picture, and asks for the main menu when a touch is
 * released over the back area. The sprites are drawn from logic() and the back picture from
 * paint(), and a picture that failed to load is skipped.
 */
#include "ST_OVER.h"

#include <cstdio>

#include "CGame.h"
#include "Image.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

namespace {

// The tap area is this block of the form, not the bounds of m_backImage, so moving the picture
// does not move it.
constexpr int BACK_AREA = 4;

// The position is the middle of the 960 by 540 screen.
std::shared_ptr<eng::Sprite> centredSprite(const char* name, const char* ext)
{
    std::shared_ptr<eng::Sprite> s = eng::Sprite::create(Tools::guiPic(name, ext));
    if (s) s->setPosition(480, 270);
    return s;
}

}  // namespace

ST_OVER::ST_OVER(GST_FLAG flag) : GameState(flag)
{
    m_bgSprite = centredSprite("didi7", ".gifjpic");
    m_gameOverSprite = centredSprite("gameover", ".gifppic");
    m_backImage = std::make_unique<Image>(Tools::guiPic("fanhui", ".gifppic").c_str());
    if (m_backImage->isLoaded()) {
        const float w = m_backImage->getImgW(), h = m_backImage->getImgH();
        // Right and bottom edges on the screen's, whatever the picture's size.
        m_backImage->setPosition(960 - w / 2, 540 - h / 2, w, h, 0, 0, 0, nullptr);
    } else {
        // Dropping an unloaded image lets paint() test the pointer alone.
        m_backImage.reset();
    }
    m_disSprite = centredSprite("dis", ".gifppic");
}

ST_OVER::~ST_OVER()
{
    m_bgSprite.reset();
    m_gameOverSprite.reset();
    m_backImage.reset();
    m_disSprite.reset();
}

void ST_OVER::logic()
{
    // The order is the drawing order, back to front.
    for (const auto* s : {&m_bgSprite, &m_disSprite, &m_gameOverSprite})
        if (*s) (*s)->visit();
}

void ST_OVER::paint()
{
    if (m_backImage) m_backImage->drawPicture();
}

void ST_OVER::touchEnded(eng::Touch* touch)
{
    UIData* ui = CGame::getInstance()->uiData;
    if (!touch) return;
    if (ui->isPointerInBlock(touch->x, touch->y, UI_FORM_GAME_OVER, BACK_AREA))
        CGame::getInstance()->SetState(GST_MAIN_MENU);
}

}  // namespace TARN
