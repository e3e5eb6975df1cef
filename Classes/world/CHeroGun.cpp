// The craft: its gun rows and missile volleys.
#include "CHero.h"

#include <algorithm>
#include <cstdint>

#include "CGame.h"
#include "CHeroParts.h"
#include "CMissile.h"
#include "CTransmitter.h"
#include "Wingman.h"
#include "engine/Log.h"

namespace TARN {

using namespace heroparts;
// Turns the weapon level into a row for CTransmitter and launches missile volleys.
// setLoadLevelData restores the level from the craft's upgrade first, because updateBullet reads
// it; updateBullet takes the craft from CGame, while upgradeBullet takes it as an index. Both
// store the row in the craft's properties before creating the emitter.
void CHero::setLoadLevelData()
{
    CGame* g = game();
    m_pro[HERO_PRO_WEAPON_LEVEL] = std::clamp(g->planeUpgradeLevel[craftIndexOf(g->curPlaneId)], 0, 4);
    setdrawUpgradeAni(m_pro[HERO_PRO_WEAPON_LEVEL]);
    updateBullet();
    int level = g->wingmanLaserLevel >= 1 ? g->wingmanLaserLevel - 1 : 0;
    Wingman::getInstance()->m_wingLevel = int16_t(std::min(level, 2));
}

void CHero::updateBullet()
{
    CGame* g = game();
    int c = craftIndexOf(g->curPlaneId);
    Wingman::getInstance()->Wingman_Set_ActionID(3 * c);
    // Each craft has four rows, so levels 3 and 4 share one: craft index 1 at level 4 gives 4 + 3
    // = 7.
    m_pro[HERO_PRO_GUN_ROW] = clampRow(4 * c + std::min(m_pro[HERO_PRO_WEAPON_LEVEL], 3));
    // In the special state the row is stored but no emitter is made.
    if (m_state != HERO_STATE_SPECIAL) CTransmitter::create(m_pro[HERO_PRO_GUN_ROW], this);
}

void CHero::upgradeBullet(int index)
{
    if (index < 0 || index > 2) eng::softAssert("upgradeBullet", "Hero", "upgradeBullet", 881);
    m_pro[HERO_PRO_GUN_ROW] = clampRow(4 * int64_t(index) + std::min(m_pro[HERO_PRO_WEAPON_LEVEL], 3));
    if (m_state != HERO_STATE_SPECIAL) CTransmitter::create(m_pro[HERO_PRO_GUN_ROW], this);
}

bool CHero::creatMissile(int count)
{
    struct Shot {
        int state;
        float vx, vy;
    };
    static const Shot kShots[6] = {
        {MISSILE_LAUNCH, -2, -3},     {MISSILE_LAUNCH, 2, -3}, {MISSILE_LAUNCH_LONG, -3, -2},
        {MISSILE_LAUNCH_LONG, 3, -2}, {MISSILE_LAUNCH, -2, 3}, {MISSILE_LAUNCH, 2, 3},
    };
    static const Shot kSingle[1] = {{MISSILE_LAUNCH, 0, -6}};
    const Shot* shots = nullptr;
    switch (count) {
        case 1:
            shots = kSingle;
            break;
        case 2:
        case 4:
        case 6:
            // Smaller volleys use the front of the table, so its entries must stay in mirrored
            // pairs: 2 takes the first pair, 4 adds the wider one.
            shots = kShots;
            break;
        default:
            return false;
    }
    CMissile* made[6] = {};
    for (int i = 0; i < count; ++i) {
        made[i] = CMissile::createMissile(m_x, m_y - 40, shots[i].state, true, false);
        if (!made[i]) {
            // No half volley: the missiles already made leave the battle unseen.
            for (int j = 0; j < i; ++j) {
                made[j]->cobj_clearFlag(COBJ_FLAG_ALIVE | COBJ_FLAG_ENABLE | COBJ_FLAG_ACTIVE);
                made[j]->cobj_setFlag(COBJ_FLAG_DEAD);
                made[j]->m_bRemove = 1;
            }
            return false;
        }
        made[i]->setMove_vxy(shots[i].vx, shots[i].vy);
    }
    return true;
}

}  // namespace TARN
