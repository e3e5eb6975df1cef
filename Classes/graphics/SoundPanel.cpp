/*
 * Turns the game's two volumes into knob offsets along their tracks and paints both sliders,
 * measuring the length on the effects track for both.
 */
#include "SoundPanel.h"

#include <algorithm>

#include "CGame.h"
#include "Tools.h"
#include "UIData.h"

namespace TARN {
namespace SoundPanel {

void trackRect(int* r)
{
    // getBlock leaves its output untouched for a missing block, so the zeros must be set first.
    r[0] = r[1] = r[2] = r[3] = 0;
    CGame::getInstance()->uiData->getBlock(UI_FORM_SOUND, EFFECTS_TRACK, r);
}

void paintSlider(int trackBlock, float knob)
{
    UIData* ui = CGame::getInstance()->uiData;
    int r[4] = {0, 0, 0, 0};
    ui->getBlock(UI_FORM_SOUND, trackBlock, r);
    const __color rest = {85, 82, 91, 255};
    const int k = int(knob);
    if (r[2] - k > 0) Tools::fillRect(r[0] + k, r[1], r[2] - k, r[3], &rest);
    // Twice the offset wide, so its centre falls on the knob: track x 100 and offset 40 give 100
    // to 180, centre 140.
    const int knobRect[4] = {r[0], r[1], int(2 * knob), r[3]};
    ui->drawAnimToBlock(UI_FORM_SOUND, KNOB, knobRect);
}

void paintVolumes()
{
    int r[4];
    trackRect(r);
    const float len = float(std::max(r[2], 0));
    CGame* g = CGame::getInstance();
    paintSlider(EFFECTS_TRACK, len * std::clamp(g->effectsVolume, 0.0f, 1.0f));
    paintSlider(MUSIC_TRACK, len * std::clamp(g->musicVolume, 0.0f, 1.0f));
}

}  // namespace SoundPanel
}  // namespace TARN
