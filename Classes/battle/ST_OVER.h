// Screen: the game-over picture with a back button in the lower right corner, which leads to
// the main menu.
#pragma once

#include <memory>

#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class Image;

class ST_OVER : public GameState {
public:
    explicit ST_OVER(GST_FLAG flag);
    ~ST_OVER() override;
    bool touchBegan(eng::Touch* touch) override { return true; }
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override;

    // Null when its picture is missing.
    std::shared_ptr<eng::Sprite> m_bgSprite;
    std::shared_ptr<eng::Sprite> m_gameOverSprite;
    std::shared_ptr<eng::Sprite> m_disSprite;
    std::unique_ptr<Image> m_backImage;
};

}  // namespace TARN
