// Screen: the upgrade screen. Coins buy levels of four tracks (weapon, shield, wing, armour); the
// start button goes on to the level selection, the endless run or back to the battle it came from.
#pragma once

#include <cstdint>
#include <memory>

#include "G_ButtonGroup.h"
#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class CGame;

class GameSelPlane : public GameState {
public:
    enum { TRACK_WEAPON, TRACK_SHIELD, TRACK_WING, TRACK_ARMOUR, TRACK_COUNT };
    enum {
        MAX_LEVEL = 3,
        // form 0
        BLOCK_COINS = 4,
        BLOCK_TAB_A = 5,
        BLOCK_TAB_B = 6,
        BLOCK_FIRST_ROW = 16,
        BLOCK_FIRST_BUTTON = 20,
        BLOCK_MAXED = 44,
        BLOCK_LEVEL_MARK = 46,
        BLOCK_FIRST_CRAFT = 47,
        // form 1
        BLOCK_START = 14,
        BLOCK_BACK = 15,
    };

    struct Track {
        int button, row, firstMark, valueBlock, costBlock;
        int32_t CGame::*level;
    };
    static const Track TRACKS[TRACK_COUNT];
    // Coin price of the step from level L to L + 1, and the number shown at level L.
    static const int32_t COST[TRACK_COUNT][4];
    // The value shown for each level.
    static const int32_t VALUE_WEAPON_SHIELD[4];
    static const int32_t VALUE_WING[4];
    static const int32_t VALUE_ARMOUR[4];

    explicit GameSelPlane(GST_FLAG flag);
    ~GameSelPlane() override;

    void logic() override {}
    void paint() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // One paid step of the track of button block 20 to 23; other blocks do nothing.
    void upDataGamePlane(int block);
    void showPlaneUI();
    // Applies the upgrades bought since the screen opened to the live craft, once.
    void upgradePlaneData();

    // A track's level as a table index (0 to 3), whatever a damaged save left in the field.
    static int trackIndex(int track);
    static int32_t valueOf(int track, int level);

    float m_savedSpeedX = 0;
    float m_savedMapSpeedX = 0;
    int32_t m_weaponLevelAtEntry = 0;
    int32_t m_armourLevelAtEntry = 0;
    int32_t m_shieldLevelAtEntry = 0;
    bool m_bMaxedTap = false;
    std::shared_ptr<eng::Sprite> m_bgSprite;  // null when the picture is missing
    // The screen it was opened from, kept so that a request made here does not change the answer.
    GST_FLAG m_fromState = GST_NONE;

private:
    void restoreSpeeds() const;
    // The back button and the back key: speeds back, upgrades onto the craft when opened from the
    // battle, save, previous screen.
    void goBack();

    G_ButtonGroup m_trackButtons{0, {20, 21, 22, 23}, G_ButtonGroup::CLICK_NONE};
    G_ButtonGroup m_leaveButtons{1, {BLOCK_START, BLOCK_BACK}, G_ButtonGroup::CLICK_NONE};

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
