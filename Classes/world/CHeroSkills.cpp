// The craft: skill weapons, pick-ups, their banners and the buffs.
#include "CHero.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CDropGoods.h"
#include "CDropList.h"
#include "CGame.h"
#include "CHeroParts.h"
#include "CMissile.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "HeroPopups.h"
#include "SaveItems.h"
#include "SoundPlayer.h"
#include "Wingman.h"
#include "engine/Log.h"

namespace TARN {

using namespace heroparts;

namespace {

// Applies pick-ups and skills to the craft and plays the effects that go with them. DoUpgradeLogic
// is the entry for goods: it changes properties or CGame counters and starts effects through the
// setters, while the matching draw methods carry them on with each call. Skill weapons spend a
// charge from CGame, then arm the shared Wingman or its laser. A rush shows a banner and a wing
// effect and sets a frame count during which addHp changes no hit points.
const float kGateSteps[6] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};

}  // namespace

namespace {

// Spends one charge of a skill slot; false when the slot is empty (the step ends).
bool spendSkill(int slot)
{
    CGame* g = game();
    // Each craft has two adjacent slots: plane 6 with slot 1 gives 2 * 1 + 1 = 3. Plane ids
    // outside 5 to 7 use the first pair.
    int i = 2 * craftIndexOf(g->curPlaneId) + slot;
    // An empty slot fails even when freeSkills is on, since that flag only stops the deduction.
    if (g->skillCharge[i] <= 0) return false;
    if (!g->freeSkills) --g->skillCharge[i];
    return true;
}

int skillCharge(int slot)
{
    CGame* g = game();
    return g->skillCharge[2 * craftIndexOf(g->curPlaneId) + slot];
}

// The caller sets wingmanWeaponKind first, because the wingman's action is taken from it: kind 2
// gives action 6. The same number is kept in CGame as wingmanActionId.
void rearm(XOBJ* craft, int row, int particleEmitter)
{
    CGame* g = game();
    Wingman* w = Wingman::getInstance();
    w->Wingman_ReCreate(row, craft);
    w->Wingman_set_OpenParticle(false);
    w->Wingman_CreatParticle(craft, short(particleEmitter));
    w->Wingman_Set_ActionID(3 * g->wingmanWeaponKind);
    g->wingmanActionId = int16_t(3 * g->wingmanWeaponKind);
}

void laser(XOBJ* craft, int row)
{
    Wingman* w = Wingman::getInstance();
    w->Wingman_set_OpenParticle(false);
    w->Wingman_CreatLaser(craft, short(row));
}

}  // namespace

// Each call spends one charge for the active skill of the current craft, so calling it more often
// drains the slots faster. The slot depends on secondSkillOn; a slot found empty ends the call
// before a weapon is armed.
void CHero::switchingParticle()
{
    CGame* g = game();
    switch (g->curPlaneId) {
        case 5:
            if (!g->secondSkillOn) {
                CTransmitter::clearLasers();
                if (!spendSkill(0)) return;
                g->wingmanWeaponKind = 0;
                rearm(this, 16, 16);
            } else {
                // The latch marks a laser that is already running. Later calls then spend charges
                // without clearing or making it again, so the beam lasts over several calls.
                if (!g->skillSwitchLatch) CTransmitter::clearLasers();
                if (!spendSkill(1)) return;
                // With one charge left, spendSkill brings the slot to 0 and succeeds, so the beam
                // is taken down here and the latch lowered for the next start.
                if (skillCharge(1) <= 0) {
                    CTransmitter::clearLasers();
                    g->skillSwitchLatch = false;
                    return;
                }
                if (!g->skillSwitchLatch) {
                    laser(this, 17);
                    g->skillSwitchLatch = true;
                }
            }
            break;
        case 6:
            CTransmitter::clearLasers();
            if (!g->secondSkillOn) {
                if (!spendSkill(0)) return;
                laser(this, 17);
            } else {
                if (!spendSkill(1)) return;
                g->wingmanWeaponKind = 1;
                rearm(this, 19, 19);
            }
            break;
        case 7:
            CTransmitter::clearLasers();
            if (!spendSkill(g->secondSkillOn ? 1 : 0)) return;
            g->wingmanWeaponKind = 2;
            if (g->secondSkillOn)
                rearm(this, 20, 20);
            else
                rearm(this, 21, 21);
            break;
        default:
            break;
    }
}

// Being static, it looks the craft up through heroObject, which can return null. Unlike
// switchingParticle it keeps no latch: a laser skill clears the old beams and makes a new one on
// each call that finds a charge.
void CHero::fireBulletParticle()
{
    CGame* g = game();
    CHero* craft = heroObject();
    switch (g->curPlaneId) {
        case 5:
            if (g->secondSkillOn) {
                CTransmitter::clearLasers();
                if (!spendSkill(1)) return;
                laser(craft, 17);
            } else {
                if (!spendSkill(0)) return;
                g->wingmanWeaponKind = 0;
                rearm(craft, 16, 16);
            }
            break;
        case 6:
            if (!g->secondSkillOn) {
                CTransmitter::clearLasers();
                if (!spendSkill(0)) return;
                laser(craft, 17);
            } else {
                if (!spendSkill(1)) return;
                g->wingmanWeaponKind = 1;
                rearm(craft, 5, 5);
            }
            break;
        case 7:
            if (!spendSkill(g->secondSkillOn ? 1 : 0)) return;
            g->wingmanWeaponKind = 2;
            if (g->secondSkillOn)
                rearm(craft, 21, 21);
            else
                rearm(craft, 20, 20);
            break;
        default:
            break;
    }
}

void CHero::setLevelParticle()
{
    CGame* g = game();
    CHero* craft = heroObject();
    Wingman* w = Wingman::getInstance();
    CTransmitter* gun = CTransmitter::getInstance();
    // Level counted from 0, with 0 and 1 both giving 0. It shifts rows and actions below: laser
    // level 3 gives L = 2, thus row 18 for plane 5 and row 21 for plane 6.
    int L = g->wingmanLaserLevel >= 1 ? g->wingmanLaserLevel - 1 : 0;
    switch (g->curPlaneId) {
        case 5:
            w->Wingman_set_OpenParticle(true);
            if (g->weaponUpgradeLevel > 2) g->heroFireReady = true;
            g->wingmanWeaponKind = 0;
            w->Wingman_ReCreate(16 + L, craft);
            w->Wingman_set_OpenParticle(true);
            w->Wingman_Set_ActionID(L);
            g->wingmanActionId = 0;
            break;
        case 6:
            g->curPlaneId = 6;
            gun->Transmitter_SetOpenParticle(true);
            if (g->weaponUpgradeLevel > 2) gun->Transmitter_CreateLaser(26, craft);
            g->wingmanWeaponKind = 1;
            if (g->wingmanLaserLevel > 0) w->Wingman_CreatLaser(craft, 13);
            w->Wingman_ReCreate(19 + L, craft);
            w->Wingman_set_OpenParticle(true);
            w->Wingman_Set_ActionID(3 + L);
            g->wingmanActionId = 3;
            break;
        case 7:
            g->curPlaneId = 7;
            CTransmitter::clearLasers();
            gun->Transmitter_SetOpenParticle(false);
            gun->Transmitter_CreateLaser(g->weaponUpgradeLevel + 8, craft);
            w->Wingman_set_OpenParticle(false);
            g->wingmanWeaponKind = 2;
            if (g->wingmanLaserLevel > 0) {
                w->Wingman_CreatLaser(craft, short(w->m_wingLevel + 22));
                w->Wingman_Set_ActionID(6 + L);
            }
            g->wingmanActionId = 6;
            g->heroFireReady = true;
            if (craft) craft->m_pro[HERO_PRO_MISSILE_LEVEL] = 0;
            break;
        default:
            break;
    }
}

void CHero::startRush()
{
    setdrawCrazyData();
    setShowWingData();
}

// Handles one pick-up. value is read for gate points alone; the other kinds ignore it.
bool CHero::DoUpgradeLogic(LevUpType kind, int value)
{
    CGame* g = game();
    switch (kind) {
        case LEVUP_WEAPON:
            playSound(SND_ITEM);
            // Levels up to 3 show the upgrade banner. The step from 3 to 4 skips it and starts a
            // rush, and a pick-up at level 4 starts a rush without rebuilding the gun.
            if (m_pro[HERO_PRO_WEAPON_LEVEL] <= 3) {
                ++m_pro[HERO_PRO_WEAPON_LEVEL];
                if (m_pro[HERO_PRO_WEAPON_LEVEL] <= 3) setdrawUpgradeData();
                updateBullet();
            }
            if (m_pro[HERO_PRO_WEAPON_LEVEL] > 3) startRush();
            break;
        case LEVUP_RUSH:
            m_pro[HERO_PRO_WEAPON_LEVEL] = 3;
            ++m_pro[HERO_PRO_WEAPON_LEVEL];
            updateBullet();
            startRush();
            break;
        case LEVUP_ITEM_BONUS:
            playSound(SND_ITEM);
            addToRecord(g->itemStockBonus[0], 1);
            break;
        case LEVUP_SHIELD:
            playSound(SND_ITEM);
            addToRecord(g->shieldPickups, 1);
            setShowShieldData();
            break;
        case LEVUP_LIFE:
            // Only a negative life count is raised, as the game has it.
            if (g->lifeCount < 0) ++g->lifeCount;
            break;
        case LEVUP_ENERGY:
            addToRecord(g->energy, 1);
            if (g->energy >= g->energyMax) {
                addToRecord(g->rushCount, 1);
                startRush();
            }
            playSound(SND_CRYSTAL_1);
            break;
        case LEVUP_COIN_2:
        case LEVUP_COIN_5:
        case LEVUP_COIN_1: {
            int n = kind == LEVUP_COIN_2 ? 2 : kind == LEVUP_COIN_5 ? 5 : 1;
            addToRecord(g->coins, n);
            addToRecord(g->levelCoins, n);
            playSound(SND_CRYSTAL_1);
            break;
        }
        case LEVUP_COIN_SHOWER: {
            bool lotteryOn = g->sdkSwitches[3] == 1 && g->teachingStep > 25;
            // With the lottery on, the first unblocked shower opens it and raises the block.
            // Blocked showers drop coins and are counted, and the block falls when the count is
            // exactly 3.
            if (lotteryOn && !g->lotteryBlocked) {
                g->lotteryBlocked = true;
                addToRecord(g->lotteryOpens, 1);
                if (HeroPopups* popups = HeroPopups::get()) popups->openLottery();
                break;
            }
            if (lotteryOn) {
                addToRecord(g->lotteryPickups, 1);
                if (g->lotteryPickups == 3) g->lotteryBlocked = false;
            }
            static const float kAngles[8] = {30, 45, 60, 75, 105, 120, 135, 150};
            for (float a : kAngles)
                Singleton<CDropList>::getInstance()->create(m_x, m_y, LEVUP_COIN_1, -1, 0, a, DROP_TYPE_BOX, 14);
            break;
        }
        case LEVUP_ITEM_0:
        case LEVUP_ITEM_1:
        case LEVUP_ITEM_2:
        case LEVUP_ITEM_3:
            addToRecord(g->itemStock[kind - LEVUP_ITEM_0], 1);
            break;
        case LEVUP_LOTTERY:
            if (g->teachingStep > 25) {
                addToRecord(g->lotteryOpens, 1);
                if (HeroPopups* popups = HeroPopups::get()) popups->openLottery();
            }
            break;
        case LEVUP_TICKET:
            addToRecord(g->lotteryTickets, 1);
            break;
        case LEVUP_GATE_POINTS: {
            float step = kGateSteps[std::clamp(value, 0, 5)];
            // A value of 2 picks 0.5, which adds 5: a gate of 20 becomes 25. addToRecord takes an
            // amount to add, so the new total is turned back into a difference.
            const float gate = float(g->anim44Gate) + step * 10.0f;
            addToRecord(g->anim44Gate, int64_t(gate) - g->anim44Gate);
            break;
        }
        case LEVUP_UNUSED_17:
        case LEVUP_UNUSED_18:
            break;
        case LEVUP_SOUND:
            playSound(SND_ITEM);
            break;
        case LEVUP_WINGMAN: {
            playSound(SND_ITEM);
            // The slot must exist before setAddBuffLev, which writes only to slots that already
            // hold the kind.
            setAddBuff(LEVUP_WINGMAN);
            Wingman* w = Wingman::getInstance();
            if (!w->Wingman_LevelUp_Single()) addScore(9);
            setAddBuffLev(LEVUP_WINGMAN, w->m_wingLevel);
            break;
        }
        case LEVUP_MISSILE:
            playSound(SND_ITEM);
            setAddBuff(LEVUP_MISSILE);
            g->heroFireReady = true;
            if (m_pro[HERO_PRO_MISSILE_LEVEL] <= 0) {
                ++m_pro[HERO_PRO_MISSILE_LEVEL];
                setAddBuffLev(LEVUP_MISSILE, m_pro[HERO_PRO_MISSILE_LEVEL]);
            } else {
                m_pro[HERO_PRO_MISSILE_LEVEL] = 1;
                addScore(9);
            }
            break;
        default:
            eng::hardAssert("false", "Hero", "bool TARN::CHero::DoUpgradeLogic(LevUpType, int)", 1809);
    }
    return true;
}

// Without a player the flag still goes up, and the next drawBanner call lowers it, because a
// missing player counts as played out.
void CHero::setdrawUpgradeData()
{
    replay(m_upgradeBanner, 21);
    m_bUpgradeBanner = true;
}

void CHero::drawUpgradeAnimation() { drawBanner(m_upgradeBanner, m_bUpgradeBanner, 315); }

void CHero::setdrawCrazyData()
{
    replay(m_rushBanner, 20);
    m_bRushBanner = true;
}

void CHero::drawCrazyAnimation() { drawBanner(m_rushBanner, m_bRushBanner, 225); }

void CHero::setShowWingData()
{
    // While the effect still plays, a second rush is refused. Otherwise the camera speed saved
    // below would be overwritten with the 0 set at the end.
    if (!playedOut(m_wingPlayer)) return;
    CGame* g = game();
    Camera* cam = camera();
    replay(m_wingPlayer, m_wingAction);
    // Wing level 3 gives 800 + 240 = 1040 frames; 64-bit arithmetic keeps a large level from
    // overflowing before the clamp.
    g->rushFrames = int32_t(std::clamp<int64_t>(800 + 80 * int64_t(g->wingUpgradeLevel), 0, INT32_MAX));
    g->savedCameraSpeedX = int32_t(cam->getSpeedX());
    cam->setSpeedX(0);
}

void CHero::upgradeWing()
{
    if (playedOut(m_wingPlayer)) return;
    Camera* cam = camera();
    m_wingPlayer->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
}

void CHero::setShowShieldData()
{
    if (!playedOut(m_shieldUpPlayer)) return;
    CGame* g = game();
    // The charges count from this moment, while the timed shield waits for the animation:
    // upgradeShield opens it once, when the player has finished.
    g->shieldHits = shieldHitsForLevel(g->shieldUpgradeLevel);
    replay(m_shieldUpPlayer, 5);
    m_bShieldUpPending = true;
}

void CHero::upgradeShield()
{
    if (!playedOut(m_shieldUpPlayer)) {
        Camera* cam = camera();
        m_shieldUpPlayer->drawAction(m_x - cam->getCameraLeft(), m_y - cam->getCameraTop(), false, nullptr);
    } else if (m_bShieldUpPending) {
        openShield(300);
        m_bShieldUpPending = false;
    }
}

void CHero::setDrawSkillAnimationData()
{
    if (!playedOut(m_skillPlayer)) return;
    replay(m_skillPlayer, 1);
    m_skillScale = 0;
}

void CHero::drawSkillAnimation()
{
    if (playedOut(m_skillPlayer)) return;
    Camera* cam = camera();
    int sx = int(m_x - cam->getCameraLeft()), sy = int(m_y - cam->getCameraTop());
    // Size and rotation grow from the same counter: after five draws it is 0.6, so the sixth uses
    // scale 1.6 and rotation 3.
    m_skillPlayer->setAnimScale(m_skillScale + 1, m_skillScale + 1);
    rotateParam rot(float(sx), float(540 - sy), m_skillScale * 5);
    m_skillPlayer->drawAction(float(sx), float(sy), false, &rot);
    m_skillScale += 0.12f;
}

// Keeps body and overlay in step: the overlay's actions lie 3 above the body's, so n = 2 starts 2
// and 5.
void CHero::setdrawUpgradeAni(int n)
{
    if (m_player) m_player->resetAction(n);
    if (m_overlay) m_overlay->resetAction(n + 3);
}

// n is an offset from the present animation id, not an id: from 5, n = 2 leads to 7. The id also
// becomes curPlaneId, so later gun rows and skill slots follow the new look. The new player starts
// in the present action.
void CHero::upgradeAni(int n)
{
    int id = dat(COBJ_DAT_ANIID) + n;
    if (m_dat) m_dat[COBJ_DAT_ANIID] = int16_t(id);
    if (!(id >= ANI_HERO_START && id <= ANI_HERO_END))
        eng::hardAssert("m_dat[COBJ_DAT_ANIID] >= ANI_HERO_START && m_dat[COBJ_DAT_ANIID] <= ANI_HERO_END", "Hero",
                        "void TARN::CHero::upgradeAni(int)", 1441);
    game()->curPlaneId = int16_t(id);
    AnimMgr::getInstance()->LoadByID(id);
    delete m_player;
    m_player = makePlayer(id, m_action, true);
}

bool CHero::upgradeSkill(int i)
{
    if (i < 0 || i >= 5 || m_skillLevels[i] > 2) return false;
    ++m_skillLevels[i];
    return true;
}

void CHero::initBufferData()
{
    for (XOBJBuff& b : m_buff) b = XOBJBuff();
}

// Takes the first of slots 1 to 3 that is free or already holds this kind, so slot 0 is left
// untouched. When other kinds fill the three slots, nothing is recorded.
void CHero::setAddBuff(LevUpType kind)
{
    for (int i = 1; i < 4; ++i) {
        if (m_buff[i].kind <= 0 || m_buff[i].kind == kind) {
            m_buff[i].kind = kind;
            return;
        }
    }
}

void CHero::setAddBuffLev(LevUpType kind, int level)
{
    for (XOBJBuff& b : m_buff)
        if (b.kind == kind) b.level = level;
}

void CHero::setCleanBuffLev(LevUpType kind, int level)
{
    for (int i = 0; i < 4; ++i) {
        if (m_buff[i].kind != kind) continue;
        m_buff[i].level = level;
        // Shield levels start at 0, so the shield buff goes away only below 0, while other kinds
        // go at 0.
        bool remove = kind == LEVUP_SHIELD ? level < 0 : level <= 0;
        if (!remove) continue;
        // The slot that moves up into i is not looked at again, as the game has it.
        for (int j = i; j < 3; ++j) m_buff[j] = m_buff[j + 1];
        m_buff[3] = XOBJBuff();
    }
}

// Derives the shield level from the buff value through the step table. With the default steps a
// value of 12 lies between 10 and 15 and gives level 2; above 20 the old level stays.
void CHero::setShieldBuffLev()
{
    int v = m_pro[HERO_PRO_SHIELD_BUFF];
    if (v <= 0) {
        m_pro[HERO_PRO_SHIELD_BUFF] = 0;
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = -1;
    } else if (v <= m_shieldBuffSteps[1]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 0;
    } else if (v <= m_shieldBuffSteps[2]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 1;
    } else if (v <= m_shieldBuffSteps[3]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 2;
    } else if (v <= m_shieldBuffSteps[4]) {
        m_pro[HERO_PRO_SHIELD_BUFF_LEVEL] = 3;
    }
    setCleanBuffLev(LEVUP_SHIELD, m_pro[HERO_PRO_SHIELD_BUFF_LEVEL]);
}

int CHero::getBuffType(int kind)
{
    switch (kind) {
        case 1:
            return 40;
        case 3:
            return 43;
        case 20:
            return 41;
        case 21:
            return 42;
        default:
            return 39;
    }
}

// kind is a score class, not a goods id. Class 9, passed by DoUpgradeLogic when a wingman or
// missile pick-up brings no further level, adds nothing.
void CHero::addScore(int kind)
{
    CGame* g = game();
    switch (kind) {
        case 3:
            addToRecord(g->heroScore, 100);
            break;
        case 4:
            addToRecord(g->heroScore, 500);
            break;
        case 5:
            addToRecord(g->heroScore, 1000);
            break;
        case 7:
            addToRecord(g->heroScore, 10);
            break;
        case 8:
            addToRecord(g->heroScore, 50);
            break;
        case 9:
            break;
        default:
            eng::hardAssert("false", "Hero", "void TARN::CHero::addScore(int)", 1840);
    }
}

}  // namespace TARN
