// Screen: the main menu, with the daily sign-in panel and the daily gift panel. Both panels are
// states of the global record, so they show again whenever the menu is built.
#pragma once

#include <cstdint>
#include <memory>

#include "G_FormScope.h"
#include "GameState.h"

namespace eng {
class Sprite;
}

namespace TARN {

class ST_MainMenu : public GameState {
public:
    explicit ST_MainMenu(GST_FLAG flag);
    ~ST_MainMenu() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // Performs the action of the form-18 button pressIndex + 2.
    void doPressLogic();

    // Coins of a sign-in claim, by streak day - 1.
    static const int32_t SIGN_IN_REWARD_DATA[5];
    // Where the gift panel's claim button and the more-games icon answer (x, y, w, h).
    static const int kGiftClaimRect[4];
    static const int kMoreIconRect[4];
    // What the daily gift gives: coins, bombs (item 0) and ice (item 1).
    static const int32_t kDailyGift[3];

    std::shared_ptr<eng::Sprite> coverSprite;  // null when the picture is missing
    std::shared_ptr<eng::Sprite> moreSprite;
    int32_t pressIndex = 1;

private:
    void touchSignIn(float x, float y);
    void claimSignIn();
    void takeDailyGift();
    void paintSignIn();

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
