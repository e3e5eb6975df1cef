// Screen: the full-screen help picture with a back button.
#pragma once

#include <memory>

#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_HELP : public GameState {
public:
    explicit ST_HELP(GST_FLAG flag);
    ~ST_HELP() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override {}
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    std::shared_ptr<eng::Sprite> m_bgSprite;  // null when the picture is missing

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
