// Screen: boss-level selection. Twelve boss buttons on a map swiped page by page, a portrait, a
// description and a chapter title of the selected boss, meteors over the background and an
// introduction panel; Go opens the craft hangar for level 12 + the selected boss.
#pragma once

#include <cstdint>
#include <memory>

#include "G_ButtonGroup.h"
#include "G_DragRule.h"
#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_SelBossLevel : public GameState {
public:
    static constexpr int BOSS_COUNT = 12;
    static constexpr int TEXT_ROW = 512;
    static constexpr int METEOR_COUNT = 8;
    static constexpr int SCROLL_MIN = -2880;
    static constexpr int SNAP_STEP = 20;

    // Blocks of form 12.
    enum {
        BLOCK_UPGRADE = 11,
        BLOCK_MAIN_MENU = 12,
        BLOCK_BOSS0 = 13,      // boss i: 13 + i
        BLOCK_PORTRAIT0 = 25,  // boss i: 25 + i
        BLOCK_COINS = 37,
        BLOCK_SWIPE_BAND = 38,
        BLOCK_PANEL = 39,
        BLOCK_PORTRAIT_PLACE = 40,
        BLOCK_DESCRIPTION = 41,
        BLOCK_GO = 42,
        BLOCK_INTRO = 43,
        BLOCK_SELECTION = 44,
        BLOCK_METEOR = 45,
        BLOCK_INTRO_PANEL = 46,  // 46-51; 47-50 buttons without an action
        BLOCK_INTRO_CLOSE = 51,
    };

    // GB2312 text tables, one zero-terminated row of 512 bytes per boss.
    static const char BOSS_DESCRIPTIONS[BOSS_COUNT][TEXT_ROW];
    static const char BOSS_TITLES[BOSS_COUNT][TEXT_ROW];

    struct Meteor {
        int x, y;
    };
    // Where the meteors are; they keep moving from one visit to the next.
    static Meteor s_meteors[METEOR_COUNT];
    // Puts them back where they are when the process starts (tests).
    static void resetMeteors();

    explicit ST_SelBossLevel(GST_FLAG flag);
    ~ST_SelBossLevel() override;

    void logic() override;
    void paint() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    void updateMapPosition();
    static void moveMeteors();
    void drawMeteorInLevel();
    bool touchGoBegan(int x, int y);
    void touchGoEnded(int x, int y);
    void tintBossButtons();
    // Boss i's button rectangle moved by the map's offset.
    void bossRect(int i, int* r) const;

    std::shared_ptr<eng::Sprite> m_bgSprite;
    int32_t m_selectedLevel = 0;
    G_DragRule m_drag;  // the sum of the band's moves and its value when the touch began
    bool m_bGoPressed = false;
    int32_t m_scrollX = 0;
    bool m_bSnapping = false;
    bool m_bIntroOpen = false;
    int32_t m_pageDir = 0;
    float m_touchBeganX = 0;

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
