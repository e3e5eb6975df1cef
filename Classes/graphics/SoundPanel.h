// The sound panel's sliders (form 5), drawn by the sound screen and by the battle's pause panel.
#pragma once

namespace TARN {
namespace SoundPanel {

enum { KNOB = 10, MUSIC_TRACK = 14, EFFECTS_TRACK = 15 };

// The effects track's block (both tracks have its length); zeros without UI data.
void trackRect(int* r);
// One slider: the track block right of the knob covered, the knob block centred on the offset.
void paintSlider(int trackBlock, float knob);
// Both sliders with their knobs where the record's volumes are.
void paintVolumes();

}  // namespace SoundPanel
}  // namespace TARN
