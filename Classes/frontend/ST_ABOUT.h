// Screen: the game's title, version and developer over a background picture; any tap goes back.
#pragma once

#include <memory>

#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_ABOUT : public GameState {
public:
    explicit ST_ABOUT(GST_FLAG flag);
    ~ST_ABOUT() override;
    bool touchBegan(eng::Touch* touch) override { return true; }
    void touchMoved(eng::Touch* touch) override {}
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // GB2312, the developer's name last.
    static const char ABOUT_TEXT[];

    std::shared_ptr<eng::Sprite> m_bgSprite;  // null when the picture is missing

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
