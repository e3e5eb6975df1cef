// An enemy craft (classes 30, 33 and 35): path slots with repeats or tracking of the craft, a
// start delay, missiles, contact damage, leaving the view, and drops, crystals, energy and a
// kill reward on death. The bombers, bosses and escorts share its hurt tint, reward and sound
// rules through the static helpers below.
#pragma once

#include <cstdint>

#include "XOBJ.h"

namespace TARN {

enum {
    ANI_GATED_ENEMY = 44,
    SDK_SWITCH_CONTENT = 3,
    ENEMY_HURT_TINT = int32_t(0xffaaaaaa),
    ENEMY_HURT_FRAMES = 3,
};

class CEnemy : public XOBJ {
public:
    CEnemy();
    ~CEnemy() override;

    void initialize() override;
    void paint() override;
    void logic() override;
    void addHp(int delta) override;
    void setState(int state) override;

    void initPath();
    void initProperty();
    void checkAction();
    void update_moveAngle(float tx, float ty);
    void enemy_hurtTransparent();
    void enemy_setTransparent();
    void creatMissileType(int type);
    void creatEenmyMissile(int type, bool lockCraft);
    void creatMissile(int type, bool lockCraft);
    void paintShadow() {}

    int16_t m_hurtBlink = 0;

    // ---- Shared with bombers, bosses and escorts ----
    static constexpr int kRewardCount = 14;
    static const int32_t kKillReward[kRewardCount];

    // A uniform draw in [0, 1) from the game's generator.
    static double uniform();
    // Element rowWidth * difficulty + r of a reward table, r = floor(choices * u); the index is
    // clamped to the table, so any difficulty pays something from it.
    static int drawReward(const int32_t* table, int length, int rowWidth, int choices);
    // Adds to both score and levelScore.
    static void payReward(int reward);
    // Only while sound effects are on.
    static void playDieSound();
    // The object manager's craft, null outside a battle.
    static XOBJ* hero();
    static bool heroShieldScendsUp();
    // Kills the object self links to as an enemy kill does: hit points 0 and its setState(1).
    // The craft, the object itself and objects without properties are left alone.
    static void killLinked(XOBJ* self);
    // Counts down a hurt tint, restoring the colour when it runs out.
    static void hurtCountdown(XOBJ* obj, int16_t& blink);
    // Starts a hurt tint unless one is running.
    static void hurtStart(XOBJ* obj, int16_t& blink);
    // hp + delta, held to the 32-bit range instead of overflowing.
    static int32_t sumHp(int32_t hp, long long delta);
    // Puts the player on an action unless it already plays it.
    static void playAction(XOBJ* obj, int action);
    // The item of record [27] with the chance of record [28]; ids above maxId become
    // replacement. No draw is made without an item.
    static void dropItem(XOBJ* obj, int maxId, int replacement);
    // Coin crystals (about half the time) and always one energy crystal.
    static void dropCrystalsAndEnergy(XOBJ* obj);
    // Fresh zeroed m_pro (15) and m_path (5).
    static void newProAndPath(XOBJ* obj);
    // The set-up every boss shares: level, active rule, link and role from the boss fields of
    // its record, the action its player shows, the death sound armed, then newProAndPath.
    static void initBossRecord(XOBJ* obj);
    // Hit points and maximum from role property 1 at m_level + 50 * difficulty, attack
    // (m_pro[4]) from property 4 at m_level.
    static void initRoleProperty(XOBJ* obj, short row);
    // The path walker on slot 0 (record [21]) from step 1, with COBJ_FLAG_PATH set.
    static void startPath(XOBJ* obj);
    // The walker on a slot's path from its first segment.
    static void setPathSlot(XOBJ* obj, int slot, int pathId, int step);
    // The craft when obj's class has the contact flag and their boxes touch, else null.
    static XOBJ* touchedHero(XOBJ* obj);
    // The end of the death action: the reward (once) and cobj_die.
    static void rewardAndDie(XOBJ* obj, const int32_t* table, int length, int rowWidth, int choices);
    // The death sound, once per object (m_bDieSound).
    static void dieSoundOnce(XOBJ* obj);
    // Moves obj to state; false when it is in it already.
    static bool enterState(XOBJ* obj, int state);
    // A hit taking a quarter of a negative delta (arithmetic shift), dying at 0; healing is capped.
    static void takeQuarterHit(XOBJ* obj, int delta);
    // The missile countdown: true when a missile is due. Never while dying.
    static bool missileDue(XOBJ* obj);
    // Missiles of types 1 and 2 at obj's position.
    static void launchMissiles(XOBJ* obj, int type, bool lockCraft);
    // Turns obj along its last move toward (tx, ty); half a turn more unless activation rule 2.
    static void turnAlongMove(XOBJ* obj, float tx, float ty);
    // Draws obj faced by record [15] with aim (0 own move, 1 the craft, else unturned); m_angle
    // becomes the facing + pi/2, and the dying are drawn unturned.
    static void paintFaced(XOBJ* obj, void (*aim)(XOBJ* obj, float tx, float ty));
    // The death action has ended on an object marked dying or dead.
    static bool deathShown(XOBJ* obj);
    // The current frame at obj's screen position, unmirrored and unturned.
    static void paintPlain(XOBJ* obj);

private:
    void trackHero();
    // True when the path sequence has ended and the enemy with it.
    bool pathMotion();
    // True when the enemy left the view or the path sequence, or was gated.
    bool leaves();
};

}  // namespace TARN
