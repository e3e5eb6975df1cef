// Screen: the title picture; any tap goes on to the upgrade screen, the back key leaves the game.
#pragma once

#include <memory>

#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_FristMainMenu : public GameState {
public:
    explicit ST_FristMainMenu(GST_FLAG flag);
    ~ST_FristMainMenu() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override {}
    void touchEnded(eng::Touch* touch) override;
    void logic() override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    std::shared_ptr<eng::Sprite> coverSprite;  // null when the picture is missing

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
