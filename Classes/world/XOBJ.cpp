/*
 * Gives battle objects their shared behaviour: lookup by handle, activation, path walking, key
 * frames, hit boxes and death. XBoss::logic shows one order of calls: animation, key frame, then
 * either the end of the dying action or the path. An object holds a single box at a time, with
 * m_boxKind telling which, so the box helpers overwrite each other's result. Activation and death
 * leave their outcome in the flag word, which later calls test before acting again.
 */
#include "XOBJ.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CGame.h"
#include "CParticleList.h"
#include "Camera.h"
#include "DArray.h"
#include "GameData.h"
#include "ObjMgr.h"
#include "ParticleData.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "Tools.h"
#include "engine/Log.h"

namespace TARN {

namespace {

std::unordered_map<uint32_t, XOBJ*>& liveObjects()
{
    // Built on first use, so an object constructed during static initialization still finds the
    // map ready.
    static std::unordered_map<uint32_t, XOBJ*> objects;
    return objects;
}
uint32_t g_nextHandle = 1;

// Box values are 16-bit; a box far out of range is pinned to the edge instead of wrapping.
int16_t clamp16(double v)
{
    if (v > 32767.0) return 32767;
    if (v < -32768.0) return -32768;
    return int16_t(v);
}

SceneData* currentSceneData()
{
    CGame* game = CGame::getInstance();
    return game->sceneMgr ? game->sceneMgr->getSceneData() : nullptr;
}

void emitParticles(XOBJ* host, int row)
{
    Singleton<CParticleList>::getInstance()->creat(host, short(row), EMIT_SRC_KEYFRAME);
}

}  // namespace

XOBJ::XOBJ()
{
    m_box = DArray::array_new<int16_t>(4);
    m_rotate = rotateParam(0, 0, 0);
    m_handle = g_nextHandle++;
    // Zero is skipped on wrap-around, so a holder whose handle is still 0 finds no object.
    if (g_nextHandle == 0) g_nextHandle = 1;
    liveObjects()[m_handle] = this;
}

XOBJ::~XOBJ()
{
    liveObjects().erase(m_handle);
    delete m_player;
    m_player = nullptr;
    // The level record belongs to the scene data, so the pointer is dropped and not freed.
    m_dat = nullptr;
    DArray::freeArray(m_box);
    DArray::freeArray(m_pro);
    DArray::freeArray(m_path);
    DArray::freeArray(m_counters);
}

XOBJ* XOBJ::fromHandle(uint32_t handle)
{
    auto it = liveObjects().find(handle);
    return it == liveObjects().end() ? nullptr : it->second;
}

bool XOBJ::isCombatClass(int aiid)
{
    switch (aiid) {
        case CLASS_ID_ENEMY:
        case CLASS_ID_ENEMY_B:
        case CLASS_ID_BOMBER:
        case CLASS_ID_ENEMY_WARN:
        case CLASS_ID_BOSS:
        case CLASS_ID_BOSS_WINGMAN:
            return true;
        default:
            return false;
    }
}

// The box is computed only when the kind changes: asking again for the same kind returns the
// earlier values even if the object has moved since. Asking for COBJ_BOX_NONE leaves the four
// values alone and only forces the next request to compute, which walkPath relies on when it sets
// the action.
void XOBJ::cobj_setBox(short kind)
{
    if (kind == m_boxKind) return;
    CGame* game = CGame::getInstance();
    float sx = game->drawScaleX, sy = game->drawScaleY;
    if (kind == COBJ_BOX_RECT) {
        m_box[0] = clamp16(dat(COBJ_DAT_RECT) * sx);
        m_box[1] = clamp16(dat(COBJ_DAT_RECT + 1) * sy);
        m_box[2] = clamp16(dat(COBJ_DAT_RECT + 2) * sx);
        m_box[3] = clamp16(dat(COBJ_DAT_RECT + 3) * sy);
    } else if (kind == COBJ_BOX_ATTACK || kind == COBJ_BOX_COLLIDE) {
        // Without a player the offsets stay 0 and the box shrinks to the object's position, which
        // the collision and centre code treat as empty. With one, offsets -10 and 10 at scale 1.5
        // and m_x 100 give the edges 85 and 115.
        short rel[4] = {0, 0, 0, 0};
        if (m_player) {
            AnimMgr* anims = Singleton<AnimMgr>::getInstance();
            int index = m_player->getSquenceIdx() & 0xff;
            if (kind == COBJ_BOX_ATTACK)
                anims->saveAttBox(m_player->getAnimID(), m_player->getActionID(), index, rel);
            else
                anims->saveColBox(m_player->getAnimID(), m_player->getActionID(), index, rel);
        }
        m_box[0] = clamp16(double(rel[0]) * sx + m_x);
        m_box[1] = clamp16(double(rel[1]) * sy + m_y);
        m_box[2] = clamp16(double(rel[2]) * sx + m_x);
        m_box[3] = clamp16(double(rel[3]) * sy + m_y);
    }
    m_boxKind = kind;
}

void XOBJ::cobj_getBox(short kind, short* out)
{
    cobj_setBox(kind);
    for (int i = 0; i < 4; ++i) out[i] = m_box[i];
}

XPoint<float>* XOBJ::cobj_getBoxCenter(int kind)
{
    cobj_setBox(short(kind));
    // Tested before the point is allocated, so the null return leaves nothing to delete.
    if (m_box[0] == m_box[2] || m_box[1] == m_box[3]) return nullptr;
    auto* p = new XPoint<float>((float(m_box[0]) + float(m_box[2])) / 2, (float(m_box[1]) + float(m_box[3])) / 2);
    if (m_rotate.angle == 0) return p;
    CGame* game = CGame::getInstance();
    Camera* cam = Singleton<Camera>::getInstance();
    double L = cam->getCameraLeft(), T = cam->getCameraTop();
    double px = m_rotate.pivotX / game->drawScaleX, py = m_rotate.pivotY / game->drawScaleY;
    double dx = p->x - L - px, dy = p->y - T + py - 540;
    double a = dx * std::cos(double(m_rotate.angle)) + dy * std::sin(double(m_rotate.angle));
    double b = dy * std::cos(double(m_rotate.angle)) - dx * std::sin(double(m_rotate.angle));
    p->x = float(px - a + L);
    p->y = float(b + 540 - py + T);
    return p;
}

// Asking for the current action changes nothing, so callers may repeat the request every step
// without resetting the player.
void XOBJ::cobj_setAction(int action)
{
    if (action == m_action) return;
    m_action = action;
    if (m_player) m_player->resetAction(action);
}

// Without a player this stays false, so code that waits for the end of an action waits on.
bool XOBJ::cobj_bActionOver() const { return m_player && m_player->isActionOver(); }

void XOBJ::cobj_updateAnimation()
{
    if (m_player) m_player->updateActionSquenceController();
}

// Edges that just touch count as inside. With the camera's left at 0 and a margin of 50, a right
// edge of -50 passes and -51 does not.
bool XOBJ::inCamera(float left, float top, float right, float bottom, int margin) const
{
    Camera* cam = Singleton<Camera>::getInstance();
    float m = float(margin);
    return left <= cam->getCameraRight() + m && right + m >= cam->getCameraLeft() &&
           top <= cam->getCameraBottom() + m && bottom + m >= cam->getCameraTop();
}

bool XOBJ::cobj_bInCameraShow(int margin)
{
    cobj_setBox(COBJ_BOX_COLLIDE);
    return inCamera(m_box[0], m_box[1], m_box[2], m_box[3], margin);
}

// Uses the level record's rectangle, which needs no player and does not follow the object as it
// moves.
bool XOBJ::cobj_bInCameraActive(int margin)
{
    return inCamera(dat(COBJ_DAT_RECT), dat(COBJ_DAT_RECT + 1), dat(COBJ_DAT_RECT + 2), dat(COBJ_DAT_RECT + 3), margin);
}

bool XOBJ::cobj_bInCameraFrame(int margin)
{
    if (!m_player) return false;
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    // The rectangle holds the far corner in its size fields.
    FRect r = anims->getCurFrameRect(dat(COBJ_DAT_ANIID), m_action, m_player->getSquenceIdx(), int(m_x), int(m_y),
                                     cobj_checkFlag(COBJ_FLAG_MIRROR));
    return inCamera(r.x, r.y, r.width, r.height, margin);
}

bool XOBJ::cobj_tryActive(XOBJ* obj)
{
    if (!obj) return false;
    bool pass = false;
    if (obj->cobj_checkFlag(COBJ_FLAG_FIXED)) {
        pass = true;
    } else {
        Camera* cam = Singleton<Camera>::getInstance();
        float top = cam->getCameraTop(), h = cam->getCameraH();
        // With the camera top at 1000 and a height of 540, rule 1 needs y above 1270, rule 3 at
        // least 1135 and rule 4 at least 1405. Rule 2 waits until the record's right edge lies
        // left of the camera.
        switch (obj->m_activeRule) {
            case 0:
                pass = obj->m_aiid == CLASS_ID_DECORATE ? obj->cobj_bInCameraShow(50) : obj->cobj_bInCameraActive(50);
                break;
            case 1:
                pass = obj->m_y > top + h / 2;
                break;
            case 2:
                pass = obj->dat(COBJ_DAT_RECT + 2) < cam->getCameraLeft();
                break;
            case 3:
                pass = obj->m_y >= top + h / 4;
                break;
            case 4:
                pass = obj->m_y >= top + h * 3 / 4;
                break;
            default:
                pass = false;
                break;
        }
    }
    if (!pass) return false;
    cobj_active(obj);
    // True means the rule passed, also when the object was active already.
    return true;
}

// Activates the linked leader first, then the object itself. If A links to B and B back to A, the
// call for B meets A's m_bActivating and returns, B becomes active, then A does; without that mark
// the recursion would not end.
void XOBJ::cobj_active(XOBJ* obj)
{
    if (!obj || obj->cobj_checkFlag(COBJ_FLAG_ACTIVE) || obj->m_bActivating) return;
    obj->m_bActivating = true;
    CGame* game = CGame::getInstance();
    if (obj->m_linkId > 0 && game->objMgr) {
        // A leader already being activated further down the chain is a loop: stop there.
        XOBJ* leader = game->objMgr->getObject(obj->m_linkId);
        Tools::writeMyLog("linkObject : obj = 0x%x, actorId = %d\r\n", unsigned(uintptr_t(leader)), obj->m_linkId);
        Tools::writeMyLog("this = 0x%x, aiid = %d, actorId = %d \r\n", unsigned(uintptr_t(obj)), obj->m_aiid,
                          obj->dat(COBJ_DAT_ACTORID));
        if (leader && leader != obj) cobj_active(leader);
    }
    if (obj->m_aiid == CLASS_ID_ENEMY_WARN) game->warningFrames = 60;
    obj->cobj_setFlag(COBJ_FLAG_ACTIVE);
    if (obj->m_aiid == CLASS_ID_BOSS && (obj->m_roleId == 5 || obj->m_roleId == 6) &&
        obj->cobj_checkFlag(COBJ_FLAG_ALIVE) && obj->m_state != XOBJ_STATE_DYING && game->teachingStep == 26)
        game->teachingStep = 27;
    obj->m_bActivating = false;
}

namespace {

// One step along a path; move says whether the step moves the object.
bool walkPath(XOBJ* o, int* state, bool setAction, bool move)
{
    // No path counts as not finished, so a caller waiting for the end does not switch phase.
    if (!state || state[0] < 0) return false;
    ParticleData* data = CGame::getInstance()->particleData;
    int16_t** path = data ? data->getPath(state[0]) : nullptr;
    int segments = DArray::getLenght(path);
    while (state[1] >= 0 && state[1] < segments) {
        const int16_t* seg = path[state[1]];
        int8_t* atom = data->getPathAtom(seg[0]);
        int pairs = DArray::getLenght(atom) / 2;
        while (state[3] < seg[1]) {
            if (setAction) {
                o->cobj_setBox(COBJ_BOX_NONE);
                o->cobj_setAction(seg[2]);
            }
            if (state[2] >= 0 && state[2] < pairs) {
                o->m_prevX = o->m_x;
                o->m_prevY = o->m_y;
                if (move) {
                    float dx = atom[2 * state[2]], dy = atom[2 * state[2] + 1];
                    o->m_x += dx;
                    o->m_y += dy;
                    // Sums the path's own movement only, apart from other changes to m_x such as
                    // the camera drift in XBoss.
                    o->m_pathX += dx;
                    o->m_pathY += dy;
                }
                ++state[2];
                return false;
            }
            ++state[3];
            // Repeats start at pair 1. An atom of 3 pairs repeated twice from step 0 runs 0, 1, 2,
            // 1, 2, five calls in all.
            state[2] = 1;
        }
        state[3] = 0;
        ++state[1];
    }
    // Back at the first segment, so a caller that keeps the same path walks it again.
    state[1] = 0;
    return true;
}

}  // namespace

bool XOBJ::cobj_logicPath(int* state, bool setAction) { return walkPath(this, state, setAction, true); }

bool XOBJ::cobj_logicWingmanPath(int* state, bool setAction) { return walkPath(this, state, setAction, false); }

void XOBJ::cobj_doKeyFrame()
{
    if (!m_player) return;
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    int word =
        uint16_t(anims->getFrameInfo(m_player->getAnimID(), m_player->getActionID(), m_player->getSquenceIdx() & 0xff));
    // An animation frame can last several steps; its command runs only while the delay index is 0.
    if (word == 0 || m_player->getDelayIdx() != 0) return;
    CGame* game = CGame::getInstance();
    // While this cooldown runs, key frames are held back except for a dying object.
    if (game->itemCooldown[0] > 0 && m_state != XOBJ_STATE_DYING) return;
    int t = (word >> 12) & 0xf;
    int n = word & 0xff;
    // Commands 11 to 15 fire row n and then also act as 1 to 5. The word 0xF014 fires row 20 and
    // then, as command 5, clears the scene's m_bNoDamage.
    if (t > 10) {
        emitParticles(this, n);
        t -= 10;
    }
    switch (t) {
        case 0:
        case 1: {
            ParticleData* data = game->particleData;
            int16_t** row = data ? data->getEmitterRow(n) : nullptr;
            // Here n is not the row fired: the first value of the first entry in row n names it.
            if (DArray::getLenght(row) > 0 && row[0]) emitParticles(this, row[0][0]);
            break;
        }
        case 5:
            if (SceneData* scene = currentSceneData()) scene->m_bNoDamage = 0;
            break;
        case 9:
            if (DArray::getLenght(m_pro) > 3) emitParticles(this, m_pro[3]);
            break;
        case 6:
        case 7:
        case 8:
            // A data error in the animation set: reported, and the key frame does nothing.
            eng::log("[XOBJ] key frame 0x%04x of animation %d: unknown command %d", word, m_player->getAnimID(), t);
            break;
        default:
            break;
    }
}

// An object with a script needs two calls: the first sets COBJ_FLAG_DYING and stops, the second
// finds the flag and finishes. Without a script one call does both.
void XOBJ::cobj_die()
{
    cobj_clearFlag(COBJ_FLAG_ALIVE);
    bool combat = isCombatClass(m_aiid);
    if (combat) {
        m_timer = 0;
        if (CGame::getInstance()->foreverMode) m_bRemove = 1;
    }
    // dat gives 0 without a record, which would pass for script 0, hence the separate test of
    // m_dat.
    if (dat(COBJ_DAT_SCRIPT) >= 0 && m_dat && !cobj_checkFlag(COBJ_FLAG_DYING)) {
        cobj_setFlag(COBJ_FLAG_DYING);
        return;
    }
    // Placed after the early return, so a postponed death adds to the kill count once, on the
    // finishing call.
    if (combat) {
        if (SceneData* scene = currentSceneData()) scene->m_enemyKilled = int16_t(scene->m_enemyKilled + 1);
    }
    cobj_clearFlag(COBJ_FLAG_DYING | COBJ_FLAG_ENABLE);
    cobj_setFlag(COBJ_FLAG_DEAD);
}

bool XOBJ::cobj_isNearHero(XOBJ* obj)
{
    CGame* game = CGame::getInstance();
    XOBJ* hero = game->objMgr ? game->objMgr->m_hero : nullptr;
    if (!obj || !hero) return false;
    if (obj->m_aiid == CLASS_ID_AREA || obj->m_aiid == CLASS_ID_AREA_B || obj->m_aiid == CLASS_ID_TRIGGER) {
        int x = int(hero->m_x), y = int(hero->m_y);
        int x1 = obj->dat(COBJ_DAT_RECT), y1 = obj->dat(COBJ_DAT_RECT + 1);
        int x2 = obj->dat(COBJ_DAT_RECT + 2), y2 = obj->dat(COBJ_DAT_RECT + 3);
        // The minimum and maximum let the record give its corners in either order.
        return x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) && y <= std::max(y1, y2);
    }
    // The distance is the sum of both axes: 30 and 17 are near, 24 and 24 are not.
    return std::fabs(hero->m_x - obj->m_x) + std::fabs(hero->m_y - obj->m_y) < 48;
}

int XOBJ::cobj_GetPro(short row, int column, int level)
{
    GameData* data = CGame::getInstance()->gameData;
    const int16_t* g = data ? data->getRoleGrow(row, column) : nullptr;
    if (!g) return 0;
    // 32-bit arithmetic that wraps as the game's does, without signed overflow.
    uint32_t L = uint32_t(level);
    // A cubic in the level, in hundredths. With the coefficients 1, 2, 300, 1000 and level 10 the
    // sum is 5200 and the result 52.
    uint32_t v = L * (L * (L * uint32_t(int32_t(g[0])) + uint32_t(int32_t(g[1]))) + uint32_t(int32_t(g[2]))) +
                 uint32_t(int32_t(g[3]));
    // Made signed again before the division, so a negative sum stays negative; the fraction is cut
    // off towards zero.
    return int32_t(v) / 100;
}

bool XOBJ::cobj_bCollide(XOBJ* a, XOBJ* b)
{
    if (!a || !b) return false;
    a->cobj_setBox(COBJ_BOX_COLLIDE);
    b->cobj_setBox(COBJ_BOX_COLLIDE);
    const int16_t* p = a->m_box;
    const int16_t* q = b->m_box;
    // An empty box hits nothing, even when it lies inside the other one.
    if (p[0] == p[2] || p[1] == p[3] || q[0] == q[2] || q[1] == q[3]) return false;
    // Shared edges count as a hit: a box ending at 100 meets one starting at 100.
    return q[2] >= p[0] && p[2] >= q[0] && q[3] >= p[1] && p[3] >= q[1];
}

}  // namespace TARN
