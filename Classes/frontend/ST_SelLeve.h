// Screen: level selection. The 24 campaign levels on a strip dragged sideways; an open level
// starts its loading screen. Also the shop, upgrade-screen and roulette buttons.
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

class ST_SelLeve : public GameState {
public:
    enum {
        LEVEL_COUNT = 24,
        BLOCK_PANEL = 1,
        BLOCK_FIRST_LEVEL = 2,  // block of level i is i + 2
        BLOCK_SHOP = 26,
        BLOCK_UPGRADE = 28,
        BLOCK_OPEN_MARK = 31,
        BLOCK_NEXT_MARK = 32,
        BLOCK_ROULETTE = 34,
        SCROLL_MIN = -960,
    };

    explicit ST_SelLeve(GST_FLAG flag);
    ~ST_SelLeve() override;

    void logic() override;
    void paint() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // Starts the level when it is the one last touched.
    void touchGoEndedLoad(int level);

    // The level's button rectangle moved by the strip.
    void levelRect(int level, int* rect) const;
    // The level whose moved button holds the point (coordinates truncated), -1 for none.
    bool levelHolds(int level, float x, float y) const;

    std::shared_ptr<eng::Sprite> m_bgSprite;  // null when the picture is missing
    int32_t m_selectedLevel = 0;
    int32_t m_firstUnclearedLevel = 0;
    G_DragRule m_drag;  // the summed moves, their value at touch-began and the dragged mark
    int32_t m_scrollX = 0;

private:
    // 29, 30 and 35 take the press tint and do nothing else.
    G_ButtonGroup m_buttons{12,
                            {BLOCK_SHOP, BLOCK_UPGRADE, 29, 30, BLOCK_OPEN_MARK, BLOCK_NEXT_MARK, BLOCK_ROULETTE, 35},
                            G_ButtonGroup::CLICK_ON_PRESS};

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
