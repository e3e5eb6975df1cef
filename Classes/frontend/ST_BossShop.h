// Screen: the craft hangar. A carousel of the three crafts, scaled and shaded by their distance
// from the centre and snapping to three points, over a live preview in which the display craft,
// its gun and its wingman fire; a side panel; start, the upgrade screen and the way back to the
// boss-level selection.
#pragma once

#include <cstdint>
#include <memory>

#include "AnimPlayer.h"
#include "G_ButtonGroup.h"
#include "G_DragRule.h"
#include "G_FormScope.h"
#include "GameState.h"
#include "Image.h"

namespace TARN {

class ST_BossShop : public GameState {
public:
    static constexpr int RING_WIDTH = 960;
    static constexpr int CRAFT_SPACING = 320;
    static constexpr int CAROUSEL_Y = 310;
    static constexpr int SNAP_STEP = 10;
    static constexpr int CRAFT_ACTION = 40;

    // Blocks of form 1.
    enum {
        BLOCK_UPGRADE = 10,
        BLOCK_BACK = 11,
        BLOCK_START = 12,
        BLOCK_LINE_RANGE = 13,
        BLOCK_COINS = 14,
        BLOCK_PREVIEW = 15,
        BLOCK_OVER_PREVIEW = 16,
        BLOCK_CAROUSEL = 17,
        BLOCK_PANEL = 19,
        BLOCK_PANEL_OPEN = 20,
        BLOCK_SCAN_LINE = 21,
        BLOCK_PANEL_BUTTON0 = 22,  // 22-25 change their tint only
        BLOCK_PANEL_CLOSE = 26,
    };

    // One row of the preview table: what the gun and the wingman are set to for a choice.
    struct PlaneType {
        int craft;
        bool gunFiring;
        int gunEmitter;  // -1: left as it is
        int gunShot;
        int weaponKind;
        int wingmanLevel;
        int wingmanEmitter;  // -1: left as it is
        bool wingmanFiring;
        int wingmanAction;
        int wingmanShot;  // -1: none
        int wingmanActionId;
        int heroAction;
    };
    static const PlaneType PLANE_TYPES[3];

    // Carousel x at which a choice is reached, and the choice there (-1: none).
    static int choiceAt(int carouselX);
    // Shade 0-255 and scale of a carousel craft drawn at x.
    static int craftShade(int x);
    static float craftScale(int x);

    static int32_t lineOffset;

    explicit ST_BossShop(GST_FLAG flag);
    ~ST_BossShop() override;

    void logic() override;
    void paint() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    void paintLine();
    void drawPlanePosition();
    void updatePlanePosition();
    void updatePlaneType();
    // Craft k's (0-2 for crafts 5-7) x on the ring.
    int craftX(int k) const;

    std::unique_ptr<AnimPlayer> m_heroPlayer;
    std::unique_ptr<AnimPlayer> m_carouselPlayers[3];
    int32_t m_carouselX = 480;
    bool m_bSnapping = false;
    std::unique_ptr<Image> m_pBgImage;
    int32_t m_carouselChoice = 0;
    int32_t m_appliedChoice = 0;
    bool m_bPanelOpen = false;
    G_DragRule m_drag;  // the carousel band's summed moves and their value when the touch began
    bool m_bCarouselTouch = false;

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
