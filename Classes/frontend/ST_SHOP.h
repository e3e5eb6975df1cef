// Screen: the craft shop. Three tabs show the three crafts with two scrolling weapon previews
// each; the craft shown is the one the next battles fly, and it can be upgraded twice for coins.
#pragma once

#include <cstdint>
#include <memory>

#include "G_FormScope.h"
#include "GameState.h"

namespace TARN {

class Image;

class ST_SHOP : public GameState {
public:
    explicit ST_SHOP(GST_FLAG flag);
    ~ST_SHOP() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void paint() override;
    void logic() override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    // The two previews in their windows, and the backdrop painted again around the windows.
    void paintSpecialWeapons();

    // Coins of a craft upgrade, indexed by (craft - 5) * 2 + the level it starts from.
    static const int32_t PLANE_UPGRADE_PRICE[6];
    // The craft of a tab (7, 5, 6).
    static int tabPlane(int tab);
    // The weapon picture (1 to 6) of a tab's window 0 or 1, 0 outside them.
    static int tabPicture(int tab, int window);
    // The top of a tab's preview in its window 0 or 1 (y, h of the window).
    static int pictureTop(int tab, int window, int y, int h);
    // The price of the current craft's next level; -1 when there is none.
    static int32_t nextLevelPrice();

    std::unique_ptr<Image> m_pMaskImage;
    std::unique_ptr<Image> m_pWeaponImages[6];
    int32_t m_shopTab = 1;

private:
    void showTab(int tab);
    void upgradePlane();
    Image* weaponImage(int n) const;  // weapon picture n (1 to 6), null when it did not load

    G_FormScope m_formScope;  // the forms open while the screen lives
};

}  // namespace TARN
