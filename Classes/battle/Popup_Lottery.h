// The in-battle lottery popup's shared instance. It is never added to the scene: the screen
// that hosts it calls its update, draw and touch handlers, which return non-zero while open.
#pragma once

#include "engine/Node.h"

namespace TARN {

class Popup_Lottery : public eng::Node {
public:
    static Popup_Lottery* getShared();

    void setPopup(bool open);
    bool isPopup() const { return m_bOpen; }
    void setdoLottery();
    bool isDoLottery() const { return m_bDoLottery; }

    int updatePopup();
    int drawPopup();
    int touchBegan(float x, float y);
    int touchMoved(float x, float y);
    int touchEnded(float x, float y);

private:
    Popup_Lottery() = default;
    bool m_bOpen = false;
    bool m_bDoLottery = false;
};

}  // namespace TARN
