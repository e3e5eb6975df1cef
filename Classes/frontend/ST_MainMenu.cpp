#include "ST_MainMenu.h"

#include "CGame.h"
#include "ST_SMS.h"
#include "SoundPlayer.h"

namespace TARN {

ST_MainMenu::ST_MainMenu(GST_FLAG flag) : GameState(flag)
{
    CGame* game = CGame::getInstance();
    if (ST_SMS::sms_GetMusicEnabled() == 0) {
        game->effectsOn = false;
        game->musicOn = false;
    }
    if (game->musicOn) SoundPlayer::getInstance()->playBkMusic(SND_BKG_01);
}

ST_MainMenu::~ST_MainMenu() = default;

void ST_MainMenu::logic() {}

}  // namespace TARN
