#include "Popup_Lottery.h"

namespace TARN {

Popup_Lottery* Popup_Lottery::getShared() {
    // Held for the whole run; never part of the scene.
    static Popup_Lottery* shared = new Popup_Lottery();
    return shared;
}

void Popup_Lottery::setPopup(bool open) {
    m_bOpen = open;
    if (!open) m_bDoLottery = false;
}

void Popup_Lottery::setdoLottery() {
    if (m_bOpen) m_bDoLottery = true;
}

int Popup_Lottery::updatePopup() { return m_bOpen ? 1 : 0; }
int Popup_Lottery::drawPopup() { return m_bOpen ? 1 : 0; }
int Popup_Lottery::touchBegan(float, float) { return m_bOpen ? 1 : 0; }
int Popup_Lottery::touchMoved(float, float) { return m_bOpen ? 1 : 0; }
int Popup_Lottery::touchEnded(float, float) { return m_bOpen ? 1 : 0; }

}  // namespace TARN
