#include "Popup_RouletteLottery.h"

namespace TARN {

Popup_RouletteLottery* Popup_RouletteLottery::m_pShared = nullptr;

Popup_RouletteLottery* Popup_RouletteLottery::getShared()
{
    if (!m_pShared) m_pShared = new Popup_RouletteLottery();
    return m_pShared;
}

// Until the wheel is built, an opened popup closes at once and takes nothing.
int Popup_RouletteLottery::updatePopup()
{
    m_bPopup = false;
    return 0;
}

int Popup_RouletteLottery::drawPopup() { return 0; }
int Popup_RouletteLottery::doTouchBegan(eng::Touch*) { return 0; }
int Popup_RouletteLottery::doTouchMoved(eng::Touch*) { return 0; }
int Popup_RouletteLottery::doTouchEnded(eng::Touch*) { return 0; }

}  // namespace TARN
