// The base of every battle object: class id, position, flag word, state, level record,
// animation player, properties, path state, hit boxes and script state, with the helpers the
// subclasses and the object manager share.
#pragma once

#include <cstdint>

#include "XPoint.h"
#include "rotateParam.h"

namespace TARN {

class AnimPlayer;

enum COBJ_FLAG {
    COBJ_FLAG_MIRROR = 0x1,
    COBJ_FLAG_CREATE = 0x2,
    COBJ_FLAG_FIXED = 0x4,
    COBJ_FLAG_ENABLE = 0x8,
    COBJ_FLAG_ALIVE = 0x10,
    COBJ_FLAG_SEEN = 0x20,
    COBJ_FLAG_PATH = 0x40,
    COBJ_FLAG_ACTIVE = 0x100,
    COBJ_FLAG_DEAD = 0x200,
    COBJ_FLAG_DYING = 0x400,
};

enum CLASS_ID {
    CLASS_ID_HERO = 0,
    CLASS_ID_ENEMY = 30,
    CLASS_ID_DECORATE = 31,
    CLASS_ID_SCENERY = 32,
    CLASS_ID_ENEMY_B = 33,
    CLASS_ID_BOMBER = 34,
    CLASS_ID_ENEMY_WARN = 35,
    CLASS_ID_TRIGGER = 60,
    CLASS_ID_BOSS = 90,
    CLASS_ID_BOSS_WINGMAN = 91,
    CLASS_ID_AREA = 100,
    CLASS_ID_AREA_B = 101,
    CLASS_ID_AREA_C = 102,
    CLASS_ID_CAMERA_CTRL = 104,
    CLASS_ID_MISSILE = 120,
    CLASS_ID_HERO_SIDE = 150,
};

enum XOBJ_STATE {
    XOBJ_STATE_LIVE = 0,
    XOBJ_STATE_DYING = 1,
};

enum COBJ_DAT {
    COBJ_DAT_CLASS = 0,
    COBJ_DAT_ACTORID = 1,
    COBJ_DAT_FLAG = 2,
    COBJ_DAT_LAYER = 4,
    COBJ_DAT_SCRIPT = 5,
    COBJ_DAT_ANIID = 6,
    COBJ_DAT_ACTION = 7,
    COBJ_DAT_X = 8,
    COBJ_DAT_Y = 9,
    COBJ_DAT_RECT = 10,
    COBJ_DAT_FACE = 15,
    COBJ_DAT_ACTIVE = 16,
    COBJ_DAT_LINK = 17,
    COBJ_DAT_MOTION = 18,
    COBJ_DAT_BOSS_LEVEL = 19,
    COBJ_DAT_BOSS_ROLE = 20,
    COBJ_DAT_PATH = 21,
    COBJ_DAT_LEVEL = 25,
    COBJ_DAT_ROLE = 26,
    COBJ_DAT_DROP = 27,
    COBJ_DAT_DROPRATE = 28,
    COBJ_DAT_DELAY = 29,
    COBJ_DAT_MISSILE = 31,
    COBJ_DAT_FIRE = 32,
};

// Box kinds of cobj_setBox.
enum COBJ_BOX {
    COBJ_BOX_NONE = 0,
    COBJ_BOX_RECT = 1,
    COBJ_BOX_ATTACK = 2,
    COBJ_BOX_COLLIDE = 3,
};

// Emission sources of the projectile list.
enum EmitSource {
    EMIT_SRC_HERO_GUN = 0,
    EMIT_SRC_WINGMAN = 1,
    EMIT_SRC_KEYFRAME = 2,
    EMIT_SRC_BOSS_PATH = 3,
    EMIT_SRC_BOMB = 5,
};

struct XOBJBuff {
    int32_t kind = 0;
    int32_t level = 0;
};

class XOBJ {
public:
    XOBJ();
    virtual ~XOBJ();
    XOBJ(const XOBJ&) = delete;
    XOBJ& operator=(const XOBJ&) = delete;

    virtual void initialize() {}
    virtual void paint() {}
    virtual void logic() {}
    virtual void addHp(int delta) {}
    virtual void setState(int state) {}

    void cobj_setFlag(short bits) { m_flag |= int32_t(bits); }
    void cobj_clearFlag(short bits) { m_flag &= ~int32_t(bits); }
    bool cobj_checkFlag(short bits) const { return (m_flag & int32_t(bits)) != 0; }

    void cobj_setBox(short kind);
    void cobj_getBox(short kind, short* out);
    // The centre of a box (new point, the caller deletes it), turned with m_rotate; null for
    // an empty box.
    XPoint<float>* cobj_getBoxCenter(int kind);

    void cobj_setAction(int action);
    bool cobj_bActionOver() const;
    void cobj_updateAnimation();

    bool cobj_bInCameraShow(int margin);
    bool cobj_bInCameraActive(int margin);
    bool cobj_bInCameraFrame(int margin);

    bool cobj_tryActive(XOBJ* obj);
    void cobj_active(XOBJ* obj);

    bool cobj_logicPath(int* state, bool setAction);
    bool cobj_logicWingmanPath(int* state, bool setAction);

    void cobj_doKeyFrame();
    void cobj_die();
    bool cobj_isNearHero(XOBJ* obj);
    int cobj_GetPro(short row, int column, int level);
    static bool cobj_bCollide(XOBJ* a, XOBJ* b);
    static bool isCombatClass(int aiid);

    // Record value i, 0 without a record.
    int16_t dat(int i) const { return m_dat ? m_dat[i] : 0; }

    // A handle stays valid for as long as the object lives and is never reused, so holders of
    // objects that may be removed keep the handle and look the object up each time.
    uint32_t getHandle() const { return m_handle; }
    static XOBJ* fromHandle(uint32_t handle);

    int32_t m_autoMoveX = 0, m_autoMoveY = 0;
    int32_t m_aiid = 0;
    int32_t m_action = 0;
    int32_t m_level = 0;
    float m_prevX = 0, m_prevY = 0;
    float m_x = 0, m_y = 0;
    float m_angle = 0;
    float m_vx = 0, m_vy = 0;
    float m_pathX = 0, m_pathY = 0;
    float m_ax = 0, m_ay = 0;
    float m_speed = 0;
    uint8_t m_bPoseA = 0, m_bPoseB = 0;
    int32_t m_flag = 0;
    int32_t m_age = 0;
    int32_t m_activeRule = 0;
    int32_t m_linkId = 0;
    int32_t m_timer = 0;
    int32_t m_delay = 0;
    int32_t m_prevState = 0, m_state = 0;
    int32_t m_boxKind = 0;
    int32_t m_missileType = 0;
    int32_t m_phaseDelay = 0;
    int32_t m_shieldTime = 0, m_invincibleTime = 0, m_shieldScendsTime = 0;
    int32_t m_fireCount = 0;
    int32_t* m_counters = nullptr;  // DArray, owned
    int32_t m_fireInterval = 0;
    int32_t m_roleId = 0;
    uint8_t m_bScriptRun = 0;
    int32_t m_scriptEntry = 0;
    int32_t m_scriptCur = 0;
    int32_t m_scriptPos = 0;
    int16_t* m_box = nullptr;        // DArray of 4, owned
    int16_t* m_dat = nullptr;        // the level record, owned by the scene data
    int32_t* m_pro = nullptr;        // DArray of 15, owned
    int32_t* m_path = nullptr;       // DArray of 5, owned
    AnimPlayer* m_player = nullptr;  // owned
    XOBJBuff m_buff[4];
    uint8_t m_bRemove = 0;
    uint8_t m_bFriendly = 0;
    uint8_t m_bLockHero = 0;
    rotateParam m_rotate;
    uint8_t m_bDeathPending = 0;
    uint8_t m_bDieSound = 0;
    uint8_t m_bFirstFrame = 0;
    uint8_t m_bKilled = 0;

private:
    bool inCamera(float left, float top, float right, float bottom, int margin) const;

    uint32_t m_handle = 0;
    // Set while a leader chain is being activated through this object.
    bool m_bActivating = false;
};

}  // namespace TARN
