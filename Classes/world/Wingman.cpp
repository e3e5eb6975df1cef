/*
 * Runs the one craft that flies with a followed object, fires emitter rows on a countdown per row
 * entry and draws itself turned to the aim angle. Wingman_Creat brings it into play, and
 * Wingman_Reset takes it out while the instance stays. Each frame's logic takes the position first
 * and then fires; paint draws from the stored position. The row in use is held in m_emitRow, where
 * -1 means it must be worked out again.
 */
#include "Wingman.h"

#include <algorithm>

#include "AnimPlayer.h"
#include "CGame.h"
#include "CHero.h"
#include "CTransmitter.h"
#include "Camera.h"
#include "DArray.h"
#include "LoopFac.h"
#include "ObjMgr.h"

namespace TARN {

Wingman* Wingman::curWingman = nullptr;

namespace {

const int kFirstRow = 16;

XOBJ* heroObject()
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    return mgr ? mgr->m_hero : nullptr;
}

// Without a hero this is false, so logic and paint carry on.
bool heroDying()
{
    XOBJ* hero = heroObject();
    return hero && hero->m_state == HERO_STATE_DYING;
}

// A point saturated to the 16 bits the wingman keeps: damaged level data can put the craft
// anywhere, and a float outside the range has no int16_t value.
int16_t toPos(float v)
{
    // NaN is the one value unequal to itself. It would pass through clamp unchanged, and
    // converting it to int16_t is undefined.
    if (!(v == v)) return 0;
    return int16_t(std::clamp(v, -32768.0f, 32767.0f));
}

}  // namespace

Wingman::Wingman() { m_wingRotate = rotateParam(0, 0, 0); }

Wingman::~Wingman()
{
    DArray::freeArray(m_countdown);
    m_countdown = nullptr;
    if (curWingman == this) curWingman = nullptr;
}

Wingman* Wingman::getInstance()
{
    if (!curWingman) curWingman = new Wingman();
    return curWingman;
}

// The destructor nulls curWingman, so a later getInstance makes a new craft.
void Wingman::destroyInstance() { delete curWingman; }

// Looked up from the handle at each use instead of keeping a pointer, as the followed object can
// be deleted meanwhile; handle 0 means none.
XOBJ* Wingman::getFollow() const { return m_follow ? XOBJ::fromHandle(m_follow) : nullptr; }

int Wingman::getCountdownCount() const { return DArray::getLenght(m_countdown); }

// Each weapon kind takes three rows, one per level, starting at row 16: kind 1 at level 2 gives 2
// + 3 + 16 = 21. A row already held in m_emitRow wins over this.
int Wingman::currentRow() const
{
    if (m_emitRow >= 0) return m_emitRow;
    return m_wingLevel + 3 * CGame::getInstance()->wingmanWeaponKind + kFirstRow;
}

void Wingman::resizeCountdown(int row)
{
    DArray::freeArray(m_countdown);
    m_countdown = DArray::array_new<int16_t>(CTransmitter::emitterEntryCount(row));
}

void Wingman::Wingman_Creat_Single(XOBJ* obj) { Wingman_Creat(obj); }

void Wingman::Wingman_Creat(XOBJ* obj)
{
    m_wingAnimId = ANI_WINGMAN;
    m_wingActionId = 0;
    m_emitRow = -1;
    m_wingLevel = 0;
    m_bActive = 1;
    m_follow = obj ? obj->getHandle() : 0;
    // Reads m_follow, so it must come after the handle is set. With no object the old position
    // stays.
    Wingman_Update_Pos();
    delete m_player;
    LoopFac fac;
    // Drawn on its own between two batched passes, so its quads go out at once.
    m_player = fac.CreatePlayer(m_wingAnimId, 0, true);
    m_action = 0;
    resizeCountdown(kFirstRow);
    m_bFire = 0;
    m_wingRotate = rotateParam(0, 0, 90);
}

void Wingman::Wingman_Reset()
{
    delete m_player;
    m_player = nullptr;
    m_bActive = 0;
    m_bFire = 0;
    m_follow = 0;
    m_emitRow = -1;
}

// The row given here only sizes the countdown list; the row that fires still comes from
// currentRow.
void Wingman::Wingman_ReCreate(int row, XOBJ* obj)
{
    m_follow = obj ? obj->getHandle() : 0;
    resizeCountdown(row);
    m_bFire = 0;
}

void Wingman::Wingman_Set_ActionID(int action)
{
    m_wingActionId = int16_t(action);
    m_emitRow = -1;
    if (m_player) m_player->resetAction(action);
}

// Works from level 0 or 1; once at 2 the level stays until Wingman_Creat sets it back to 0. A
// request of 5 is cut to 2.
void Wingman::Wingman_setLevel(int level)
{
    if (m_wingLevel != 0 && m_wingLevel != 1) return;
    m_wingLevel = int16_t(std::clamp(level, 0, 2));
    m_emitRow = -1;
}

// The first call just switches the wingman on and returns false. Starting at level 0, the next two
// calls return true for levels 1 and 2, and further ones return false.
bool Wingman::Wingman_LevelUp_Single()
{
    CGame* game = CGame::getInstance();
    if (!game->wingmanOn) {
        game->wingmanOn = true;
        return false;
    }
    if (m_wingLevel >= 2) return false;
    ++m_wingLevel;
    m_emitRow = -1;
    return true;
}

// Emits the row's first entry at once, without looking at or changing the countdowns.
void Wingman::fireOnce(short row)
{
    int particle = CTransmitter::emitterParticle(row, 0);
    if (particle >= 0) CTransmitter::emitParticleRow(getFollow(), particle, EMIT_SRC_WINGMAN);
}

void Wingman::Wingman_CreatLaser(XOBJ*, short row) { fireOnce(row); }

void Wingman::Wingman_CreatParticle(XOBJ*, short row) { fireOnce(row); }

void Wingman::Wingman_Update_Pos()
{
    XOBJ* f = getFollow();
    if (f) Wingman_set_Pos(f->m_x, f->m_y);
}

void Wingman::Wingman_Set_Pos(XOBJ* obj)
{
    if (obj) Wingman_set_Pos(obj->m_x, obj->m_y);
}

void Wingman::Wingman_set_Pos(float x, float y)
{
    m_posX = toPos(x);
    m_posY = toPos(y);
}

void Wingman::logic()
{
    if (!heroDying()) Wingman_Logic();
}

void Wingman::paint()
{
    if (!heroDying()) Wingman_Paint();
}

void Wingman::Wingman_Logic()
{
    if (!m_bActive) return;
    Wingman_Update_Pos();
    if (m_player) m_player->updateActionSquenceController();
    if (!m_bFire) return;
    XOBJ* hero = heroObject();
    // Position and animation have already moved on, but the countdowns stand still in these two
    // states.
    if (hero && (hero->m_state == HERO_STATE_ENTER_LEFT || hero->m_state == HERO_STATE_LEVEL_CLEAR)) return;
    int n = getCountdownCount();
    for (int i = 0; i < n; ++i) {
        if (m_countdown[i] > 0) {
            // An interval of 5 gives a shot every sixth call: five calls count down to 0, and the
            // next one fires.
            --m_countdown[i];
            continue;
        }
        // The row is fixed at the first shot, so a change of weapon kind shows once something sets
        // m_emitRow back to -1, as a level or action change does.
        if (m_emitRow < 0) m_emitRow = int16_t(currentRow());
        // The list may have been sized by a longer row: entries the fired row lacks stay idle.
        if (i >= CTransmitter::emitterEntryCount(m_emitRow)) continue;
        int particle = CTransmitter::emitterParticle(m_emitRow, i);
        if (particle >= 0) CTransmitter::emitParticleRow(getFollow(), particle, EMIT_SRC_WINGMAN);
        // Reloaded even when the entry has no particle, so such an entry waits out its interval
        // like the others.
        m_countdown[i] = int16_t(CTransmitter::emitterInterval(m_emitRow, i));
    }
}

void Wingman::Wingman_Paint()
{
    if (!m_bActive) return;
    XOBJ* f = getFollow();
    // In this state the position is taken again at paint time, so the craft is drawn where the
    // object is now and not where the last logic call left it.
    if (f && f->m_state == HERO_STATE_SPECIAL) Wingman_Set_Pos(f);
    Camera* cam = Singleton<Camera>::getInstance();
    float x = float(m_posX) - cam->getCameraLeft() - 80;
    float y = float(m_posY) - cam->getCameraTop() - 45;
    m_wingRotate.pivotX = float(int(x));
    // The pivot's vertical axis runs opposite to y: with m_posY 300 and the camera top at 0, y is
    // 255 and the pivot 285. The pivot is cut to whole numbers, while the frame is drawn at the
    // unrounded x and y.
    m_wingRotate.pivotY = float(540 - int(y));
    m_wingRotate.angle = CGame::getInstance()->aimRotate.angle;
    if (m_player) m_player->drawFrame(x, y, false, &m_wingRotate);
}

}  // namespace TARN
