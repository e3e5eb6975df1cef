// The battle's answer to the craft's popup requests, installed when the library loads.
#include "HeroPopups.h"
#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"

namespace TARN {

namespace {

class BattleHeroPopups final : public HeroPopups {
public:
    void openLottery() override
    {
        Popup_Lottery* lottery = Popup_Lottery::getShared();
        lottery->setPopup(true);
        lottery->setdoLottery();
    }

    void openCrazyClick() override { Popup_CrazyClick::getShared()->setPopup(true); }
};

BattleHeroPopups s_battlePopups;
[[maybe_unused]] const bool s_installed = (HeroPopups::install(&s_battlePopups), true);

}  // namespace

}  // namespace TARN
