// Base of every screen. CGame calls it directly; it is never registered with the engine.
#pragma once

#include "GST_FLAG.h"
#include "engine/Node.h"

namespace TARN {

class GameState : public eng::TouchDelegate, public eng::KeypadDelegate {
public:
    explicit GameState(GST_FLAG flag) : m_stateFlag(flag) {}
    ~GameState() override = default;

    // Single touches arrive in design units; touch sets unchanged (only ST_RUN takes those).
    bool touchBegan(eng::Touch* touch) override { return true; }
    void touchMoved(eng::Touch* touch) override {}
    void touchEnded(eng::Touch* touch) override {}
    void touchCancelled(eng::Touch* touch) override {}
    void touchesBegan(eng::TouchSet* touches) override {}
    void touchesMoved(eng::TouchSet* touches) override {}
    void touchesEnded(eng::TouchSet* touches) override {}
    void touchesCancelled(eng::TouchSet* touches) override {}

    virtual void paint() {}
    virtual void logic() = 0;

    void backKeyPressed() override {}
    void menuKeyPressed() override {}

    GST_FLAG getStateFlag() const { return m_stateFlag; }

private:
    const GST_FLAG m_stateFlag;
};

}  // namespace TARN
