/*
 * Stops the camera while the panel is open and hands its speed back on the way out. A lifted
 * finger is matched against the button group, and the button found goes to doPressLogic(), which
 * toggles sound in place or changes the screen.
 */
#include "ST_SYSTEM.h"

#include "CGame.h"
#include "Camera.h"
#include "G_ButtonGroup.h"
#include "SoundPlayer.h"
#include "UIData.h"

namespace TARN {

namespace {

constexpr int FORM = UI_FORM_SYSTEM;
enum { SOUND_SWITCH = 2, HELP = 3, ABOUT = 4, BACK = 5 };

Camera* camera() { return Singleton<Camera>::getInstance(); }

G_ButtonGroup systemButtons() { return G_ButtonGroup(FORM, {SOUND_SWITCH, HELP, ABOUT, BACK}); }

}  // namespace

ST_SYSTEM::ST_SYSTEM(GST_FLAG flag) : GameState(flag), m_formScope({FORM})
{
    UIData* ui = game()->uiData;
    // Must be read before the next line zeroes it, since the exit buttons restore from this copy.
    m_savedSpeed = camera()->getSpeedX();
    camera()->setSpeedX(0);
    if (!game()->effectsOn) ui->changePlayer(FORM, SOUND_SWITCH, true);
}

ST_SYSTEM::~ST_SYSTEM() = default;

void ST_SYSTEM::paint() { game()->uiData->drawFrame(FORM); }

void ST_SYSTEM::touchEnded(eng::Touch* touch)
{
    if (!touch) return;
    const int button = systemButtons().release(touch->x, touch->y);
    if (button >= 0) doPressLogic(button);
}

void ST_SYSTEM::doPressLogic(int block)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    SoundPlayer* sound = SoundPlayer::getInstance();
    switch (block) {
        case SOUND_SWITCH:
            playButtonClick();
            if (g->effectsOn) {
                g->effectsOn = false;
                sound->stopAllEffSound();
                sound->stopBkMusic(false);
                ui->changePlayer(FORM, SOUND_SWITCH, true);
            } else {
                ui->changePlayer(FORM, SOUND_SWITCH, false);
                // Raised before the music call, so that call already finds sound switched on.
                g->effectsOn = true;
                g->Play_Sound_BG(g->bgMusicId);
            }
            break;
        case HELP:
        case ABOUT:
        case BACK:
            // Restored for help and about too; otherwise a panel built afterwards would save 0 as
            // the speed.
            camera()->setSpeedX(m_savedSpeed);
            playButtonClick();
            g->SetState(block == HELP ? GST_HELP : block == ABOUT ? GST_ABOUT : GST_RUN);
            break;
        default:
            break;
    }
}

}  // namespace TARN
