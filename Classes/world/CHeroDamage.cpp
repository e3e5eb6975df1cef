// The craft: damage, shields, death and revival.
#include "CHero.h"

#include <algorithm>
#include <cstdint>

#include "CDropGoods.h"
#include "CDropList.h"
#include "CGame.h"
#include "CHeroParts.h"
#include "CParticleList.h"
#include "CTransmitter.h"
#include "Camera.h"

namespace TARN {

using namespace heroparts;

namespace {

// Changes the craft's hit points and keeps the state around them: the hurt tint, the shield and
// invincibility timers, revival and the weapon drops. A hit passes the rush, tutorial and state
// checks first, then spends a shared shield charge from CGame before it touches hit points; at
// zero, setState starts the dying state.
const int kHurtTint = int(0xFFFF6666u);

}  // namespace

void CHero::addHp(int d)
{
    CGame* g = game();
    if (g->rushFrames > 0) return;
    if (g->getCurLevelId() == 0) {
        if (g->teachingStep == 13) {
            g->teachingStep = 14;
            Camera* cam = camera();
            g->savedCameraSpeedX = int32_t(cam->getSpeedX());
            g->savedMapSpeedX = int32_t(cam->getMapSpeedX());
            cam->setSpeedX(0);
            cam->setMapSpeedX(0);
        }
        if (g->tutorialRun) return;
    }
    if (m_shieldScendsTime > 0 || m_state == HERO_STATE_DYING || m_state == HERO_STATE_ENTER_LEFT ||
        m_state == HERO_STATE_LEVEL_CLEAR)
        return;
    // One call costs at most 5 hit points, so a delta of -30 counts as -5; gains pass unchanged.
    d = std::max(d, -5);
    // Runs before the sign is looked at, so a gain or a hit absorbed below starts the tint as
    // well.
    hero_setTransparent();
    if (d >= 0) {
        m_pro[HERO_PRO_HP] = int32_t(std::min<int64_t>(int64_t(m_pro[HERO_PRO_HP]) + d, m_pro[HERO_PRO_HP_MAX]));
        return;
    }
    if (noDamage()) return;
    // A charge absorbs the whole hit, whatever its size.
    if (g->shieldHits > 0) {
        --g->shieldHits;
        return;
    }
    g->shieldHits = 0;
    m_pro[HERO_PRO_HP] += d;
    if (m_pro[HERO_PRO_HP] <= 0) {
        m_pro[HERO_PRO_HP] = 0;
        setState(HERO_STATE_DYING);
    }
}

void CHero::hero_setTransparent()
{
    // A running flash is not restarted. From 3, the third call of hero_hurtTransparent restores
    // the colour.
    if (m_hurtFlash != 0) return;
    if (m_player) m_player->setTransparency(kHurtTint);
    if (m_overlay) m_overlay->setTransparency(kHurtTint);
    m_hurtFlash = 3;
}

void CHero::hero_hurtTransparent()
{
    if (m_hurtFlash <= 0) return;
    if (m_hurtFlash == 1) {
        if (m_player) m_player->setTransparency(-1);
        if (m_overlay) m_overlay->setTransparency(-1);
    }
    --m_hurtFlash;
}

void CHero::openShield(int frames)
{
    // Only lengthens: with 100 frames left, a request for 60 changes nothing.
    if (m_shieldTime < frames) m_shieldTime = frames;
}

void CHero::setShieldMax() { m_shieldTime = m_pro[HERO_PRO_SHIELD_BUFF] > 0 ? 100 : 0; }

void CHero::openInvincible(int frames)
{
    if (m_invincibleTime < frames) m_invincibleTime = frames;
}

void CHero::openShieldScends(int frames)
{
    if (m_shieldScendsTime < frames) m_shieldScendsTime = frames;
}

void CHero::DoReLiveLogic()
{
    m_pro[HERO_PRO_HP] = m_pro[HERO_PRO_HP_MAX];
    CTransmitter::clearParticles(PARTICLE_OWNER_ALL);
    openShield(100);
    setState(HERO_STATE_ENTER_UP);
}

void CHero::dieToDrop()
{
    if (m_pro[HERO_PRO_WEAPON_LEVEL] < 0) return;
    CGame* g = game();
    Camera* cam = camera();
    CTransmitter::clearLasers();
    // Set before upgradeBullet, which reads this level for the gun row: level 2 with index 0 gives
    // row 2.
    m_pro[HERO_PRO_WEAPON_LEVEL] = g->weaponUpgradeLevel;
    g->planeChoice = 0;
    upgradeBullet(0);
    for (int i = 0; i < 2; ++i) {
        float x = float(cam->getCameraLeft() + 120 + uniform() * 720);
        float y = float(cam->getCameraTop() + 180 + uniform() * 180);
        Singleton<CDropList>::getInstance()->create(x, y, LEVUP_WEAPON, -1, 0, 0, DROP_TYPE_ENEMY, 0);
    }
}

}  // namespace TARN
