// Screen: start logo. Shows its picture for 121 frames, then requests the main menu.
#pragma once

#include <cstdint>
#include <memory>

#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_LOGO : public GameState {
public:
    explicit ST_LOGO(GST_FLAG flag);
    ~ST_LOGO() override;
    void logic() override;

    int32_t getFrameCount() const { return frameCount; }

private:
    // Attached to CGame, which draws it after its own frame; null when the picture is missing.
    std::shared_ptr<eng::Sprite> logoSprite;
    int32_t frameCount = 0;
};

}  // namespace TARN
