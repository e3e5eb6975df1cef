/*
 * Stops the camera while the pause menu is up and puts its two speeds back when play goes on.
 * Touches go either to the pause buttons or, while m_soundPanelOpen is set, to the sound panel
 * alone. A released pause button is handed to doPressLogic(), which opens the panel or requests
 * the next state. The music and effects switches change the game's own flags at once, so they
 * outlast this screen.
 */
#include "ST_PAUSE.h"

#include "BattleScene.h"
#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "CScriptLogic.h"
#include "Camera.h"
#include "G_ButtonGroup.h"
#include "Recorder.h"
#include "ST_SMS.h"
#include "SceneMgr.h"
#include "SoundPanel.h"
#include "SoundPlayer.h"
#include "UIData.h"

namespace TARN {

namespace {

const int kForms[] = {UI_FORM_PAUSE, UI_FORM_BATTLE_HUD, UI_FORM_SOUND, UI_FORM_BATTLE_BUTTONS};

enum { SOUND_CLOSE = 4, SOUND_MUSIC = 5, SOUND_EFFECTS = 6 };
enum { PAUSE_RESUME = 2, PAUSE_UPGRADE = 3, PAUSE_SOUND = 4, PAUSE_QUIT = 5 };

Camera* camera() { return Singleton<Camera>::getInstance(); }

G_ButtonGroup pauseButtons()
{
    return G_ButtonGroup(UI_FORM_PAUSE, {PAUSE_RESUME, PAUSE_UPGRADE, PAUSE_SOUND, PAUSE_QUIT});
}

G_ButtonGroup closeButton() { return G_ButtonGroup(UI_FORM_SOUND, {SOUND_CLOSE}); }

// The two switches show their other look while pressed; the release sets the look of the setting.
G_ButtonGroup soundSwitches()
{
    return G_ButtonGroup(UI_FORM_SOUND, {SOUND_MUSIC, SOUND_EFFECTS}, G_ButtonGroup::CLICK_NONE,
                         G_ButtonGroup::LOOK_ALTERNATE);
}

}  // namespace

ST_PAUSE::ST_PAUSE(GST_FLAG flag) : GameState(flag), m_formScope(kForms)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    Camera* cam = camera();
    // Each speed must be read before it is zeroed, as the members hold the only copy this screen
    // has to restore from.
    m_savedSpeedX = cam->getSpeedX();
    cam->setSpeedX(0);
    m_savedMapSpeedX = cam->getMapSpeedX();
    cam->setMapSpeedX(0);
    // The flag passed is true for the switched-off look, hence the negation: music on gives false.
    ui->changePlayer(UI_FORM_SOUND, SOUND_MUSIC, !g->musicOn);
    ui->changePlayer(UI_FORM_SOUND, SOUND_EFFECTS, !g->effectsOn);
    if (!g->effectsOn) ui->changePlayer(UI_FORM_BATTLE_HUD, 7, true);
    // The music screen's sound switch shares the panel; it has no use here.
    ui->setChangeColor(UI_FORM_SOUND, 9, 0x00ffffff);
    m_soundPanelOpen = false;
}

ST_PAUSE::~ST_PAUSE() = default;

GST_FLAG ST_PAUSE::resumeState() { return CScriptLogic::isScriptRunning() ? GST_SCRIPT : GST_RUN; }

// The destructor does not call this, so a way out that continues play has to do so itself, as
// resume, upgrade and the back key do.
void ST_PAUSE::restoreSpeeds() const
{
    camera()->setSpeedX(m_savedSpeedX);
    camera()->setMapSpeedX(m_savedMapSpeedX);
}

void ST_PAUSE::paint()
{
    BattleScene::paintScene(BattleScene::WINGMAN | BattleScene::FLOAT_TIPS | BattleScene::BATTLE_MARKS);
    BattleScene::paintHud();
    UIData* ui = game()->uiData;
    for (int b = 0; b <= 5; ++b) ui->drawBlockAnim(UI_FORM_PAUSE, b);
    // Drawn last so that the panel lies over the menu, which stays visible around it.
    if (m_soundPanelOpen) {
        ui->drawFrame(UI_FORM_SOUND);
        SoundPanel::paintVolumes();
    }
}

bool ST_PAUSE::touchBegan(eng::Touch* touch)
{
    if (!touch) return false;
    const float x = touch->x, y = touch->y;
    // The switches are tried first and the close button only if neither was hit. The pause buttons
    // underneath are not tested while the panel is open.
    if (m_soundPanelOpen) return soundSwitches().press(x, y) >= 0 || closeButton().press(x, y) >= 0;
    return pauseButtons().press(x, y) >= 0;
}

void ST_PAUSE::touchMoved(eng::Touch* touch)
{
    if (!touch) return;
    if (m_soundPanelOpen)
        closeButton().retint(touch->x, touch->y);
    else
        pauseButtons().retint(touch->x, touch->y);
}

void ST_PAUSE::touchEnded(eng::Touch* touch)
{
    CGame* g = game();
    UIData* ui = g->uiData;
    if (!touch) return;
    const float x = touch->x, y = touch->y;
    if (m_soundPanelOpen) {
        if (ui->isPointerInBlock(x, y, UI_FORM_SOUND, SOUND_MUSIC)) {
            g->musicOn = !g->musicOn;
            if (!g->musicOn) {
                SoundPlayer::getInstance()->stopBkMusic(false);
                ui->changePlayer(UI_FORM_SOUND, SOUND_MUSIC, true);
            } else {
                // Starts the track remembered in bgMusicId, since switching off stopped the music.
                g->Play_Sound_BG(g->bgMusicId);
                ui->changePlayer(UI_FORM_SOUND, SOUND_MUSIC, false);
            }
        }
        if (ui->isPointerInBlock(x, y, UI_FORM_SOUND, SOUND_EFFECTS)) {
            g->effectsOn = !g->effectsOn;
            playButtonClick();
            ui->changePlayer(UI_FORM_SOUND, SOUND_EFFECTS, !g->effectsOn);
        }
        if (closeButton().release(x, y) >= 0) m_soundPanelOpen = false;
        // Without this return, a release on the panel would also be tested against the pause
        // buttons below it, and closing the panel could trigger one of them.
        return;
    }
    const int button = pauseButtons().release(x, y);
    if (button >= 0) doPressLogic(button);
}

// Carries out one pause button, given by its block number; other numbers do nothing. The result is
// true in every case.
bool ST_PAUSE::doPressLogic(int button)
{
    CGame* g = game();
    switch (button) {
        case PAUSE_RESUME:
            restoreSpeeds();
            playButtonClick();
            g->SetState(resumeState());
            break;
        case PAUSE_UPGRADE:
            restoreSpeeds();
            playButtonClick();
            g->SetState(GST_SEL_PLANE);
            g->bombRequest = false;
            break;
        case PAUSE_SOUND:
            m_soundPanelOpen = true;
            break;
        case PAUSE_QUIT:
            playButtonClick();
            // Particles, drops and scene resources are released here because quitting abandons the
            // battle, while resume and upgrade leave them in place. The scene manager may be null.
            Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ALL);
            Singleton<CDropList>::getInstance()->clearAll();
            if (g->sceneMgr) g->sceneMgr->freeRes();
            g->SetState(GST_MAIN_MENU);
            g->bombRequest = false;
            // The score is filed before the save, so that the saved data includes it.
            gameScoreSort();
            Recorder::saveGameData();
            break;
        default:
            break;
    }
    return true;
}

// Works as the resume button without the click sound, and leaves the screen even while the sound
// panel is open.
void ST_PAUSE::backKeyPressed()
{
    restoreSpeeds();
    game()->SetState(resumeState());
}

}  // namespace TARN
