// What a desktop host asks of the game beyond the phone's native entry points: where to start,
// which levels the data pack holds, where the battle's buttons are, and the record at the end.
// Call them after the renderer's first init has started the game.
#pragma once

#include <string>

namespace TARN {

class HostEntry {
public:
    // A level id of the game (0 to 23, 36) whose object records the pack holds; the other
    // level files may be missing.
    static bool levelExists(int level);
    // The loading screen of the level comes first; false for an id the game has no level for.
    static bool startLevel(int level);
    // The screen of that number (1 to 24) comes first, with the main menu as its previous screen.
    static void startScreen(int screen);

    // The battle's buttons a host holds or taps for its keys.
    enum Button { MOVE_LEFT, MOVE_RIGHT, ITEM_0, ITEM_1, ITEM_2, ITEM_3, SKILL };
    // The button's centre in view pixels (y down); false when the battle is not the current
    // screen or its layout lacks the button.
    static bool buttonPoint(Button button, float& viewX, float& viewY);

    // The global record, one field a line.
    static std::string recordDump();
};

}  // namespace TARN
