// The lottery wheel's shared instance, shown over the main menu, the level selection and the craft
// shop. It is never added to the scene: the host calls its update, draw and touch handlers first,
// and each returns non-zero while it has taken the call.
#pragma once

#include "engine/Node.h"

namespace TARN {

class Popup_RouletteLottery : public eng::Node {
public:
    static Popup_RouletteLottery* getShared();

    void setPopup(bool open) { m_bPopup = open; }
    bool isPopup() const { return m_bPopup; }

    int updatePopup();
    int drawPopup();
    int doTouchBegan(eng::Touch* touch);
    int doTouchMoved(eng::Touch* touch);
    int doTouchEnded(eng::Touch* touch);

private:
    Popup_RouletteLottery() = default;
    static Popup_RouletteLottery* m_pShared;
    bool m_bPopup = false;
};

}  // namespace TARN
