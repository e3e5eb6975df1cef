#include "HostEntry.h"

#include "BattleTouch.h"
#include "CGame.h"
#include "ST_LOAD.h"
#include "engine/Files.h"

namespace TARN {

bool HostEntry::levelExists(int level)
{
    if (!((level >= 0 && level <= 23) || level == 36)) return false;
    return eng::Files::shared().exists("GameRes/" + std::to_string(level) + ".gamepoints");
}

bool HostEntry::startLevel(int level) { return ST_LOAD::requestLevel(level); }

void HostEntry::startScreen(int screen)
{
    if (!CGame::hasInstance()) return;
    // No screen exists yet, so the request leaves no previous screen: the back of a screen
    // started here goes to the main menu, where a player opens most of them.
    CGame* g = CGame::getInstance();
    g->SetState(GST_FLAG(screen));
    g->preStateFlag = GST_MAIN_MENU;
}

bool HostEntry::buttonPoint(Button button, float& viewX, float& viewY)
{
    static const int kTouchButtons[] = {
        BattleTouch::HOST_MOVE_LEFT, BattleTouch::HOST_MOVE_RIGHT, BattleTouch::HOST_ITEM_0, BattleTouch::HOST_ITEM_1,
        BattleTouch::HOST_ITEM_2,    BattleTouch::HOST_ITEM_3,     BattleTouch::HOST_SKILL};
    if (int(button) < 0 || int(button) >= int(sizeof kTouchButtons / sizeof kTouchButtons[0])) return false;
    return BattleTouch::getHostButtonPoint(kTouchButtons[button], viewX, viewY);
}

std::string HostEntry::recordDump()
{
    return CGame::hasInstance() ? CGame::getInstance()->dumpRecord() : std::string();
}

}  // namespace TARN
