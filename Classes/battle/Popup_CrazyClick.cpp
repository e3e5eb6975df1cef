#include "Popup_CrazyClick.h"

namespace TARN {

Popup_CrazyClick* Popup_CrazyClick::getShared() {
    // Held for the whole run; never part of the scene.
    static Popup_CrazyClick* shared = new Popup_CrazyClick();
    return shared;
}

void Popup_CrazyClick::setPopup(bool open) { m_bOpen = open; }

// The tapping game itself is not built yet, and nothing could ever close it: an open popup
// closes in its first step, so the level end that opened it goes on.
int Popup_CrazyClick::updatePopup() {
    if (!m_bOpen) return 0;
    m_bOpen = false;
    return 1;
}
int Popup_CrazyClick::drawPopup() { return m_bOpen ? 1 : 0; }
int Popup_CrazyClick::touchBegan(float, float) { return m_bOpen ? 1 : 0; }
int Popup_CrazyClick::touchMoved(float, float) { return m_bOpen ? 1 : 0; }
int Popup_CrazyClick::touchEnded(float, float) { return m_bOpen ? 1 : 0; }

}  // namespace TARN
