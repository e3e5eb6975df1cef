/*
 * Shows the title picture, starts the title music if it is on, and moves to GST_SEL_PLANE when a
 * touch ends.
 */
#include "ST_FristMainMenu.h"

#include "AnimMgr.h"
#include "CGame.h"
#include "G_ButtonGroup.h"
#include "ST_SMS.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

ST_FristMainMenu::ST_FristMainMenu(GST_FLAG flag) : GameState(flag), m_formScope({UI_FORM_TITLE})
{
    CGame* g = CGame::getInstance();
    coverSprite = eng::Sprite::create(Tools::guiPic("coverbg", ".gifjpic"));
    if (coverSprite) coverSprite->setPosition(480, 270);
    // Has to come before the music test below: a 0 here switches both sounds off, while another
    // value leaves the player's own settings alone.
    if (ST_SMS::sms_GetMusicEnabled() == 0) {
        g->effectsOn = false;
        g->musicOn = false;
    }
    if (g->musicOn) SoundPlayer::getInstance()->playBkMusic(SND_BKG_01);
}

ST_FristMainMenu::~ST_FristMainMenu()
{
    // Drops the loaded animation sets, so later screens must load the ones they need.
    Singleton<AnimMgr>::getInstance()->freeRes();
    coverSprite.reset();
}

void ST_FristMainMenu::logic()
{
    // The picture is drawn from logic(), as this class has no paint() of its own.
    if (coverSprite) coverSprite->visit();
}

bool ST_FristMainMenu::touchBegan(eng::Touch* touch)
{
    playButtonClick();
    return true;
}

void ST_FristMainMenu::touchEnded(eng::Touch* touch) { CGame::getInstance()->SetState(GST_SEL_PLANE); }

void ST_FristMainMenu::backKeyPressed() { ST_SMS::sms_exitGame(); }

}  // namespace TARN
