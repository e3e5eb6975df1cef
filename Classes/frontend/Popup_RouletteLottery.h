// The lottery wheel's shared instance, shown over the main menu, the level selection and the craft
// shop. It is never added to the scene: the host calls its update, draw and touch handlers first,
// and each returns non-zero while it has taken the call. A spin takes one ticket; the wheel of
// ten weighted sectors eases to a stop and the sector's reward is paid and saved in that frame.
#pragma once

#include <cstdint>

#include "G_FormScope.h"
#include "engine/Node.h"

namespace TARN {

class G_Image;

class Popup_RouletteLottery : public eng::Node {
public:
    static const int32_t ROULETTE_WEIGHT_DATA[10];
    static constexpr int kSectorAngle = 36;
    static constexpr int kFullTurns = 1800;  // five whole turns
    static constexpr int kMaxSpeed = 35;
    static constexpr int kSpeedStep = 3;
    static constexpr int kBrakeAngle = 300;  // degrees before the target where the wheel brakes
    enum Block {
        BLOCK_PANEL = 1,
        BLOCK_PANEL_TOP = 2,
        BLOCK_HIGHLIGHT = 3,
        BLOCK_TICKETS = 4,
        BLOCK_WHEEL = 5,
        BLOCK_POINTER = 6,
        BLOCK_SPIN = 7,
        BLOCK_CLOSE = 8,
        BLOCK_NO_TICKET = 9,
        BLOCK_NO_TICKET_HINT = 10,
    };

    static Popup_RouletteLottery* getShared();
    // Tests start each case from a fresh instance; the game never destroys it.
    static void destroyShared();

    ~Popup_RouletteLottery() override;

    void setPopup(bool open);
    bool isPopup() const { return m_bPopup; }

    int updatePopup();
    int drawPopup();
    int doTouchBegan(eng::Touch* touch);
    int doTouchMoved(eng::Touch* touch);
    int doTouchEnded(eng::Touch* touch);

    void doLottery();
    void updateTurn();
    void getReward();
    void draw() override;

    // The start of a spin with the draw r of 0-99 given.
    void startSpin(int r);
    // The sector a draw r of 0-99 picks by the weights.
    static int sectorOfDraw(int r);

    int curLottery() const { return curLotteryId; }
    int turnAngle() const { return m_turnAngle; }
    int turnTarget() const { return m_turnTarget; }
    int turnSpeed() const { return m_turnSpeed; }
    bool isTurning() const { return m_bTurning; }
    bool isRewardGiven() const { return m_bRewardGiven; }

private:
    Popup_RouletteLottery();
    void openForm();

    static Popup_RouletteLottery* m_pShared;

    int32_t curLotteryId = 0;
    int32_t m_turnAngle = 0;
    int32_t m_turnTarget = 0;
    int32_t m_turnSpeed = 0;
    bool m_bTurning = false;
    bool m_bRewardGiven = true;
    G_Image* m_pTurntable = nullptr;
    bool m_bPopup = false;

    G_FormScope m_formScope;  // its form, opened with the popup
};

}  // namespace TARN
