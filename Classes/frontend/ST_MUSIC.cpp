/*
 * Runs the sound settings panel over the main menu's picture. Each knob is kept as a distance from
 * the track's left end; touches change it, and applyEffects or applyMusic clamps it, turns it into
 * a volume from 0 to 1 and passes that to both the game and the sound player. The switch toggles
 * sound and saves the record, and a release outside the panel leaves the screen.
 */
#include "ST_MUSIC.h"

#include <algorithm>
#include <cstdio>

#include "CGame.h"
#include "Recorder.h"
#include "SoundPanel.h"
#include "SoundPlayer.h"
#include "Tools.h"
#include "UIData.h"
#include "engine/Node.h"

namespace TARN {

namespace {

constexpr int SOUND = UI_FORM_SOUND;
enum {
    PANEL_FIRST = 1,
    PAUSE_CLOSE = 4,
    PAUSE_MUSIC = 5,
    PAUSE_EFFECTS = 6,
    SWITCH = 9,
    MUSIC_AREA = 11,
    EFFECTS_AREA = 12,
    PANEL_LAST = 12,
};
// Drawn over a block to hide it: no colour, alpha 0.
constexpr int kHidden = 0x00ffffff;

using SoundPanel::EFFECTS_TRACK;
using SoundPanel::MUSIC_TRACK;
using SoundPanel::paintSlider;
using SoundPanel::trackRect;

}  // namespace

// The main menu's form is opened as well because paint() draws it behind the panel.
ST_MUSIC::ST_MUSIC(GST_FLAG flag) : GameState(flag), m_formScope({SOUND, UI_FORM_MAIN_MENU})
{
    CGame* g = game();
    UIData* ui = g->uiData;
    int r[4];
    trackRect(r);
    // Never negative, since std::clamp in justMaxMin needs its upper bound to be at least 0.
    m_sliderLen = float(std::max(r[2], 0));
    m_effectsKnob = m_sliderLen * g->effectsVolume;
    m_musicKnob = m_sliderLen * g->musicVolume;
    justMaxMin();
    m_dragEffects = m_dragMusic = false;
    m_coverSprite = eng::Sprite::create(Tools::guiPic("cover", ".gifjpic"));
    if (m_coverSprite) m_coverSprite->setPosition(480, 270);
    ui->changePlayer(SOUND, SWITCH, g->effectsOn);
    // The pause screen's close button and switches share the panel; they do nothing here.
    for (int b : {PAUSE_CLOSE, PAUSE_MUSIC, PAUSE_EFFECTS}) ui->setChangeColor(SOUND, b, kHidden);
}

ST_MUSIC::~ST_MUSIC() { m_coverSprite.reset(); }

float ST_MUSIC::knobVolume(float knob, float length)
{
    // Guards the division: with a track of no length the volume is 0. On a track of 200, a knob at
    // 50 gives 0.25.
    if (!(length > 0)) return 0;
    if (knob <= 0) return 0;
    if (knob >= length) return 1;
    return knob / length;
}

void ST_MUSIC::justMaxMin()
{
    m_effectsKnob = std::clamp(m_effectsKnob, 0.0f, m_sliderLen);
    m_musicKnob = std::clamp(m_musicKnob, 0.0f, m_sliderLen);
}

void ST_MUSIC::applyEffects()
{
    // Clamped first, because the callers store raw finger positions that may lie beyond either end
    // of the track.
    justMaxMin();
    game()->effectsVolume = knobVolume(m_effectsKnob, m_sliderLen);
    SoundPlayer::getInstance()->setEffSoundVolume(game()->effectsVolume);
}

void ST_MUSIC::applyMusic()
{
    justMaxMin();
    game()->musicVolume = knobVolume(m_musicKnob, m_sliderLen);
    SoundPlayer::getInstance()->setBkmusicVolume(game()->musicVolume);
}

void ST_MUSIC::paint()
{
    if (m_coverSprite) m_coverSprite->visit();
    UIData* ui = game()->uiData;
    ui->drawFrame(UI_FORM_MAIN_MENU);
    ui->drawFrame(SOUND);
    paintSlider(EFFECTS_TRACK, m_effectsKnob);
    paintSlider(MUSIC_TRACK, m_musicKnob);
}

bool ST_MUSIC::touchBegan(eng::Touch* touch)
{
    UIData* ui = game()->uiData;
    if (!touch) return true;
    int r[4];
    trackRect(r);
    if (ui->isPointerInBlock(touch->x, touch->y, SOUND, EFFECTS_AREA)) {
        // The knob jumps to the finger at once, and the flag set below lets later moves carry it
        // on even when the finger leaves the touch area.
        m_effectsKnob = touch->x - float(r[0]);
        applyEffects();
        m_dragEffects = true;
    } else if (ui->isPointerInBlock(touch->x, touch->y, SOUND, MUSIC_AREA)) {
        m_musicKnob = touch->x - float(r[0]);
        applyMusic();
        m_dragMusic = true;
    }
    return true;
}

void ST_MUSIC::touchMoved(eng::Touch* touch)
{
    if (!touch) return;
    int r[4];
    trackRect(r);
    const float left = float(r[0]), right = float(r[0] + r[2]);
    const float x = touch->x;
    // Over the track the knob follows the finger's movement. Past either end it is set to that end
    // outright, so a fast swipe that skips the last stretch still reaches 0 or full volume. The
    // finger's height is not checked.
    if (x >= left && x <= right) {
        const float dx = x - touch->prevX;
        if (m_dragEffects) {
            m_effectsKnob += dx;
            applyEffects();
        }
        if (m_dragMusic) {
            m_musicKnob += dx;
            applyMusic();
        }
    } else {
        const float end = x < left ? 0 : m_sliderLen;
        if (m_dragEffects) {
            m_effectsKnob = end;
            applyEffects();
        }
        if (m_dragMusic) {
            m_musicKnob = end;
            applyMusic();
        }
    }
}

void ST_MUSIC::touchEnded(eng::Touch* touch)
{
    // Cleared before the null test, so a drag ends even when no touch is passed.
    m_dragEffects = m_dragMusic = false;
    CGame* g = game();
    UIData* ui = g->uiData;
    if (!touch) return;
    const float x = touch->x, y = touch->y;
    if (ui->isPointerInBlock(x, y, SOUND, SWITCH)) {
        SoundPlayer* sound = SoundPlayer::getInstance();
        if (!g->effectsOn) {
            g->effectsOn = true;
            sound->playBkMusic(SND_BKG_01);
            ui->changePlayer(SOUND, SWITCH, true);
        } else {
            g->effectsOn = false;
            sound->stopAllEffSound();
            sound->stopBkMusic(false);
            ui->changePlayer(SOUND, SWITCH, false);
        }
        Recorder::saveGameData();
        return;
    }
    // Blocks 1 to 12 make up the panel, and a release on one of them keeps the screen open.
    for (int b = PANEL_FIRST; b <= PANEL_LAST; ++b)
        if (ui->isPointerInBlock(x, y, SOUND, b)) return;
    g->SetState(leaveState());
}

GST_FLAG ST_MUSIC::leaveState()
{
    const GST_FLAG prev = CGame::getInstance()->getPreStateFlag();
    // The two script states are not returned to directly: GST_RUN is requested in their place, and
    // other states come back unchanged.
    return prev == GST_SCRIPT || prev == GST_SCRIPT_DLG ? GST_RUN : prev;
}

void ST_MUSIC::backKeyPressed() { game()->SetState(leaveState()); }

}  // namespace TARN
