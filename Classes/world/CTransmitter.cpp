/*
 * Fires the player's gun, lasers and bombs by turning emitter rows from ParticleData into entries
 * of the CParticleList. Each logic step first handles a pending emitterRefresh, then runs the
 * gun's countdowns if m_bFire is set, then serves a pending bomb request. The requests arrive as
 * flags on CGame and are cleared here once served. Transmitter_Create must have attached a row and
 * an owner before the gun can shoot, and shots pass through emitParticleRow, which drops them when
 * there is no host.
 */
#include "CTransmitter.h"

#include <algorithm>

#include "CGame.h"
#include "CHero.h"
#include "CParticleList.h"
#include "DArray.h"
#include "ObjMgr.h"
#include "ParticleData.h"

namespace TARN {

CTransmitter* CTransmitter::curTransmitter = nullptr;
std::function<void(XOBJ*, int, int)> CTransmitter::s_shotObserver;
std::function<void(int)> CTransmitter::s_clearObserver;

namespace {

// Indexed by bomb item, so item 1 fires emitter row 12 and item 2 fires row 142.
const int kBombRows[4] = {140, 12, 142, 141};

// Common lookup behind emitterParticle and emitterInterval: word 0 of an entry is its particle
// row, word 1 its reload interval. Null covers missing data, a missing row and an entry index out
// of range.
int16_t* emitterEntry(int row, int entry)
{
    ParticleData* data = CGame::getInstance()->particleData;
    if (!data) return nullptr;
    int16_t** entries = data->getEmitterRow(row);
    if (!entries || entry < 0 || entry >= DArray::getLenght(entries)) return nullptr;
    int16_t* e = entries[entry];
    // An entry too short for its particle row and interval is no entry.
    if (!e || DArray::getLenght(e) < 2) return nullptr;
    return e;
}

CHero* heroObject()
{
    ObjMgr* mgr = CGame::getInstance()->objMgr;
    // The class id is tested before the cast below, since m_hero is held as a more general object.
    if (!mgr || !mgr->m_hero || mgr->m_hero->m_aiid != CLASS_ID_HERO) return nullptr;
    return static_cast<CHero*>(mgr->m_hero);
}

}  // namespace

CTransmitter::CTransmitter() = default;

CTransmitter::~CTransmitter()
{
    DArray::freeArray(m_countdown);
    m_countdown = nullptr;
    // Without this, getInstance would go on handing out the deleted object.
    if (curTransmitter == this) curTransmitter = nullptr;
}

CTransmitter* CTransmitter::getInstance()
{
    if (!curTransmitter) curTransmitter = new CTransmitter();
    return curTransmitter;
}

void CTransmitter::destroyInstance() { delete curTransmitter; }

void CTransmitter::create(int row, XOBJ* owner) { getInstance()->Transmitter_Create(row, owner); }

void CTransmitter::Transmitter_Create(int row, XOBJ* owner)
{
    m_emitRow = row;
    // A handle is kept instead of a pointer, so getOwner can notice that the owner has been
    // removed.
    m_owner = owner ? owner->getHandle() : 0;
    m_fireState = 0;
    DArray::freeArray(m_countdown);
    // One countdown per entry of this row; changing m_emitRow without coming through here would
    // leave the array sized for the old row.
    m_countdown = DArray::array_new<int16_t>(emitterEntryCount(row));
}

void CTransmitter::Transmitter_Reset()
{
    m_owner = 0;
    m_fireState = 0;
    m_sinceFire = 0;
}

XOBJ* CTransmitter::getOwner() const { return m_owner ? XOBJ::fromHandle(m_owner) : nullptr; }

int CTransmitter::getCountdownCount() const { return DArray::getLenght(m_countdown); }

void CTransmitter::Transmitter_CreateLaser(int row, XOBJ* owner)
{
    int particle = emitterParticle(row, 0);
    if (particle >= 0) emitParticleRow(owner, particle, EMIT_SRC_HERO_GUN);
}

void CTransmitter::logic()
{
    CGame* game = CGame::getInstance();
    if (game->emitterRefresh) {
        // Runs before the gun, so shots of this frame already see the new weapon levels.
        updateBulletType();
        game->emitterRefresh = false;
    }
    if (m_bFire) Transmitter_Logic();
    Transmitter_CreateBombParticle();
}

// State 0 counts down and fires; state 1 rests. Countdowns stand still during the rest: a lone
// entry with interval 4 that fires in frame 0 rests in frames 1 and 2, counts 4 to 0 in frames 3
// to 6 and fires again in frame 7. Any state other than 0 or 1, set through SetState, fires
// nothing.
void CTransmitter::Transmitter_Logic()
{
    if (m_fireState == 0) {
        // The countdowns were sized for the row at create; a shorter row never gets read past.
        int n = std::min(getCountdownCount(), emitterEntryCount(m_emitRow));
        for (int i = n - 1; i >= 0; --i) {
            if (m_countdown[i] > 0) {
                --m_countdown[i];
                continue;
            }
            // With no owner or no particle row nothing is emitted, yet the countdown reloads and
            // the rest begins all the same.
            emitParticleRow(getOwner(), emitterParticle(m_emitRow, i), EMIT_SRC_HERO_GUN);
            m_countdown[i] = int16_t(emitterInterval(m_emitRow, i));
            // The loop goes on after a shot, so several entries that are due fire in the same
            // frame.
            m_fireState = 1;
            m_sinceFire = 0;
        }
    } else if (m_fireState == 1) {
        // The first rest frame sees 0 and stays in state 1; the second sees 1 and returns to state
        // 0.
        int before = m_sinceFire++;
        if (before > 0) m_fireState = 0;
    }
}

int CTransmitter::bombRow(int item)
{
    if (item < 0 || item > 3) return -1;
    return kBombRows[item];
}

void CTransmitter::Transmitter_CreateBombParticle()
{
    CGame* game = CGame::getInstance();
    if (!game->bombRequest) return;
    // The bomb is counted and its request cleared even when the item is unknown or the owner is
    // gone.
    ++game->bombsUsed;
    int particle = emitterParticle(bombRow(game->bombItem), 0);
    if (particle >= 0) emitParticleRow(getOwner(), particle, EMIT_SRC_BOMB);
    game->bombRequest = false;
}

void CTransmitter::updateBulletType()
{
    CGame* game = CGame::getInstance();
    CHero* hero = heroObject();
    // Piercing shots go first, because cases 6 and 7 create a laser anew and the old one would
    // otherwise remain beside it.
    clearLasers();
    if (hero && hero->m_pro) hero->m_pro[HERO_PRO_WEAPON_LEVEL] = 3;
    switch (game->curPlaneId) {
        case 5:
            if (hero) hero->upgradeBullet(0);
            game->heroFireReady = true;
            if (hero && hero->m_pro) hero->m_pro[HERO_PRO_MISSILE_LEVEL] = 0;
            break;
        case 6:
            if (hero) hero->upgradeBullet(1);
            Transmitter_CreateLaser(26, hero);
            break;
        case 7:
            Transmitter_CreateLaser(3 + 8, hero);
            if (hero && hero->m_pro) hero->m_pro[HERO_PRO_MISSILE_LEVEL] = 1;
            break;
        default:
            break;
    }
}

void CTransmitter::emitParticleRow(XOBJ* host, int particleRow, int source)
{
    if (!host || particleRow < 0) return;
    // The observer is told before the list creates the shot, and hears nothing of shots dropped
    // above.
    if (s_shotObserver) s_shotObserver(host, particleRow, source);
    Singleton<CParticleList>::getInstance()->creat(host, int16_t(particleRow), source);
}

int CTransmitter::emitterParticle(int emitterRow, int entry)
{
    int16_t* e = emitterEntry(emitterRow, entry);
    return e ? e[0] : -1;
}

int CTransmitter::emitterInterval(int emitterRow, int entry)
{
    int16_t* e = emitterEntry(emitterRow, entry);
    return e ? e[1] : 0;
}

int CTransmitter::emitterEntryCount(int emitterRow)
{
    ParticleData* data = CGame::getInstance()->particleData;
    if (!data) return 0;
    return DArray::getLenght(data->getEmitterRow(emitterRow));
}

void CTransmitter::clearParticles(int side)
{
    if (s_clearObserver) s_clearObserver(side);
    Singleton<CParticleList>::getInstance()->clearList(side);
}

void CTransmitter::clearLasers()
{
    if (s_clearObserver) s_clearObserver(CLEAR_LASERS);
    Singleton<CParticleList>::getInstance()->clearLaserParticleDie();
}

}  // namespace TARN
