// The battle's touch controls: the move buttons and the aim pad (two fingers at once), the
// four items, the skill and second-skill buttons, the skill-refill dialog, and the pause and
// upgrade buttons, all on the blocks of the battle-buttons form. The in-battle popups and the
// tutorial get every touch first.
#pragma once

#include "engine/Node.h"

namespace TARN {

class BattleTouch {
public:
    // Screen units (960 x 540, y down), x, y, w, h.
    static const int AimPad[4];
    static const int RefillClose[4];
    static const int RefillConfirm[4];
    static constexpr int kRefillPrice = 5000;
    static constexpr int kItemCooldown = 25;
    static constexpr float kMoveSpeed = 8;

    static void touchesOperationBegan(eng::TouchSet* touches);
    static void touchesOperationMoved(eng::TouchSet* touches);
    static void touchesOperationEnded(eng::TouchSet* touches);

    // Flips the skill fire and shows the skill button pressed.
    static void switchSkill();

    // The buttons a desktop host holds or taps for its keys.
    enum HostButton {
        HOST_MOVE_LEFT = 0,
        HOST_MOVE_RIGHT,
        HOST_ITEM_0,
        HOST_ITEM_1,
        HOST_ITEM_2,
        HOST_ITEM_3,
        HOST_SKILL,
    };
    // The centre of a button in view pixels (y down), for a touch there; false when the battle
    // is not the current screen or the layout lacks the button.
    static bool getHostButtonPoint(int button, float& viewX, float& viewY);
};

}  // namespace TARN
