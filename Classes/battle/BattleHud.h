// The battle's head-up display: buttons, aim marks and crosshair, the energy, hit-point and
// skill-charge bars, coins and item counts, the warning blink, the kill combo, the level
// progress and the boss bar. The screens shown over a frozen battle draw the frozen variant,
// which leaves the turret, the crosshair's turn and the refill dialog alone.
#pragma once

#include <cstdint>

namespace TARN {

class BattleHud {
public:
    static void paintNewGame(bool frozen);
    static void paintBossUI();
    static void paintHeroHp(int) {}

    // Width of a bar of picture width w showing value out of max; the value is clamped into
    // [0, max] and a max of 0 or less shows nothing.
    static int barWidth(int w, int value, int max);
    // The hit-point form: w - w * (max - hp) / max, hp clamped the same way.
    static int hpBarWidth(int w, int hp, int max);
    // Rows of a clip of height h filled by a charge out of 60.
    static int clipFilled(int h, int charge);
    // Where the crosshair is drawn for an aim point, screen units.
    static void crosshairPoint(float aimX, float aimY, float& x, float& y);
    // The progress marker's offset along a track of the given span; never above span.
    static float progressOffset(float cameraRight, float levelEndX, int span);
    // One frame of the kill-combo pop; returns the scale to draw the number with.
    static float comboPop();

    static int32_t crosshairAngle;  // degrees, never reset
};

}  // namespace TARN
