// The player's craft (class 0): fly-in, flight, damage through shields, death, the level end,
// its gun row, missile volleys, skills, pick-ups with their effects, and the tutorial hooks.
#pragma once

#include <cstdint>

#include "XOBJ.h"

namespace TARN {

class AnimPlayer;

enum {
    ANI_DROP_GOODS = 1,
    ANI_HERO_FX = 2,
    ANI_WINGMAN = 4,
    ANI_HERO_START = 5,
    ANI_HERO_END = 7,
};

enum HERO_STATE {
    HERO_STATE_NORMAL = 0,
    HERO_STATE_DYING = 1,
    HERO_STATE_SPECIAL = 2,
    HERO_STATE_ENTER_UP = 3,
    HERO_STATE_POSE_A = 4,
    HERO_STATE_POSE_B = 5,
    HERO_STATE_ENTER_LEFT = 6,
    HERO_STATE_LEVEL_CLEAR = 7,
    HERO_STATE_COUNT = 8,
};

// Goods ids; drops carry 0-16 only.
enum LevUpType {
    LEVUP_WEAPON = 0,
    LEVUP_RUSH = 1,
    LEVUP_ITEM_BONUS = 2,
    LEVUP_SHIELD = 3,
    LEVUP_LIFE = 4,
    LEVUP_ENERGY = 5,
    LEVUP_COIN_2 = 6,
    LEVUP_COIN_5 = 7,
    LEVUP_COIN_SHOWER = 8,
    LEVUP_COIN_1 = 9,
    LEVUP_ITEM_0 = 10,
    LEVUP_ITEM_1 = 11,
    LEVUP_ITEM_2 = 12,
    LEVUP_ITEM_3 = 13,
    LEVUP_LOTTERY = 14,
    LEVUP_TICKET = 15,
    LEVUP_GATE_POINTS = 16,
    LEVUP_UNUSED_17 = 17,
    LEVUP_UNUSED_18 = 18,
    LEVUP_SOUND = 19,
    LEVUP_WINGMAN = 20,
    LEVUP_MISSILE = 21,
};

// Properties m_pro of the craft.
enum HERO_PRO {
    HERO_PRO_HP = 0,
    HERO_PRO_HP_MAX = 1,
    HERO_PRO_GUN_ROW = 2,
    HERO_PRO_KEY_PARTICLE = 3,
    HERO_PRO_ATTACK = 4,
    HERO_PRO_SPECIAL_COUNT = 5,
    HERO_PRO_WEAPON_LEVEL = 6,
    HERO_PRO_SHIELD_BUFF = 7,
    HERO_PRO_MISSILE_LEVEL = 9,
    HERO_PRO_SHIELD_BUFF_LEVEL = 10,
    HERO_PRO_12 = 12,
    HERO_PRO_COUNT = 15,
};

class CHero : public XOBJ {
public:
    CHero();
    ~CHero() override;

    void initialize() override;
    void paint() override;
    void logic() override;
    void addHp(int delta) override;
    void setState(int state) override;

    // Gives the craft the properties of the current craft and its upgrades.
    void initProperty();

    // ---- Upgrade rules ----
    // The shield charges a shield upgrade level gives (5 below level 1).
    static int shieldHitsForLevel(int level);
    // The hit points an armour upgrade level allows: 120 + 200 per level.
    static int32_t maxHpForArmour(int level);
    // Brings the upgrades bought above the levels given onto the craft in flight: the weapon level,
    // the new armour maximum with 200 points of repair, a fresh shield and its charges.
    void applyUpgrades(int weaponFrom, int armourFrom, int shieldFrom);

    // ---- Movement ----
    void updatePosition();
    void updatePosition(float dx, float dy);
    void updateRotateParam(float aimX, float aimY);
    void updateHeroPositionAngle(float tx, float ty);
    float update_moveAngle(float tx, float ty);
    bool isAutoMove() const;
    void clearAutoMove();
    bool autoMove();

    // ---- Hurt flash, shields, invincibility ----
    void hero_setTransparent();
    void hero_hurtTransparent();
    bool isOpenShield() const { return m_shieldTime > 0; }
    void openShield(int frames);
    void setShieldMax();
    void paintShield();
    bool isOpenInvincible() const { return m_invincibleTime > 0; }
    void openInvincible(int frames);
    void paintInvincible();
    bool isOpenShieldScends() const { return m_shieldScendsTime > 0; }
    void openShieldScends(int frames);
    void logicShield() {}
    void paintShieldScends() {}
    void changeShieldAni() {}
    void upgradeBomb() {}
    void drawRedRect() {}
    static bool isSpcScene() { return false; }
    void setShowShieldID();

    // Revival: weapon level from the shop, gun row, wingman level.
    void setLoadLevelData();

    // ---- Weapons, missiles and skills ----
    void updateBullet();
    void upgradeBullet(int index);
    // Launches a whole volley of count missiles or none; false when nothing was launched.
    bool creatMissile(int count);
    void switchingParticle();
    static void setLevelParticle();
    static void fireBulletParticle();
    void drawWarningEnemyAppear();

    // ---- Pick-ups and upgrade effects ----
    bool DoUpgradeLogic(LevUpType kind, int value);
    void setdrawUpgradeData();
    void drawUpgradeAnimation();
    void setdrawCrazyData();
    void drawCrazyAnimation();
    void setShowWingData();
    void upgradeWing();
    void setShowShieldData();
    void upgradeShield();
    void setDrawSkillAnimationData();
    void drawSkillAnimation();
    void setdrawUpgradeAni(int n);
    void upgradeAni(int n);
    bool upgradeSkill(int i);
    void initBufferData();
    void setAddBuff(LevUpType kind);
    void setAddBuffLev(LevUpType kind, int level);
    void setCleanBuffLev(LevUpType kind, int level);
    void setShieldBuffLev();
    static int getBuffType(int kind);
    void addScore(int kind);
    void DoReLiveLogic();
    void dieToDrop();

    // ---- Tutorial and hangar preview ----
    void teachingLogic();
    static void Hero_CG_Init();
    static void Hero_CG_upDate(int index);

    // Frames already waited in the level-cleared state; 0 on every entry into it.
    int32_t getLevelClearWait() const { return m_levelClearWait; }

    // The action setState starts for a state; -1 outside the table.
    static int stateAction(int state);

    AnimPlayer* m_shieldRing = nullptr;
    AnimPlayer* m_shieldRing2 = nullptr;
    AnimPlayer* m_auraPlayer = nullptr;
    AnimPlayer* m_wingPlayer = nullptr;
    AnimPlayer* m_shieldUpPlayer = nullptr;
    AnimPlayer* m_skillPlayer = nullptr;
    AnimPlayer* m_rushBanner = nullptr;
    AnimPlayer* m_upgradeBanner = nullptr;
    AnimPlayer* m_overlay = nullptr;
    AnimPlayer* m_warningPlayer = nullptr;
    int16_t m_skillLevels[5] = {};
    int16_t m_shieldBuffSteps[5] = {0, 5, 10, 15, 20};
    int32_t m_missileInterval = 0;
    int16_t m_hurtFlash = 0;
    bool m_bShieldUpPending = false;
    int16_t m_wingAction = 7;
    int16_t m_auraAction = 10;
    float m_skillScale = 0;
    bool m_bRushBanner = false;
    bool m_bUpgradeBanner = false;

private:
    // Steps 1-5 of the frame, shared with the tutorial's frame.
    void commonLogic();
    void skillSwitch();
    void levelClearLogic();
    void restartBodyAndOverlay(int action);
    void startRush();
    void logicPose(uint8_t hold, int first, int second, int closing);
    // The margins and the two forbidden bottom corners; a move into a corner is undone, the
    // scroll part of it is kept.
    void clampToView();

    int32_t m_levelClearWait = 0;
    // The hangar preview's own zeroed record (null for a craft made from level data).
    int16_t* m_ownedDat = nullptr;
};

}  // namespace TARN
