/*
 * Spawns, steps and paints the obstacles, and owns them through fixed slots per kind. Logic counts
 * each kind's timer, fills free slots, then steps every obstacle and removes those whose logic()
 * returns false. Removals during stepping are parked in m_doomed and deleted after the loop, so an
 * obstacle is not freed while its own code runs.
 */
#include "OrnamentList.h"

#include "AnimMgr.h"
#include "CGame.h"
#include "COrnament.h"

namespace TARN {

namespace {

// Spawn periods: a counter above its limit spawns and restarts.
const int kSpawnLimit[ORN_KIND_COUNT] = {6, 8, 12, 4, 4};
const int kSpawnOrder[ORN_KIND_COUNT] = {ORN_KIND_YELLOW, ORN_KIND_BLUE, ORN_KIND_HELICOPTER, ORN_KIND_GREEN,
                                         ORN_KIND_PLAIN};
const int kStepOrder[ORN_KIND_COUNT] = {ORN_KIND_PLAIN, ORN_KIND_GREEN, ORN_KIND_HELICOPTER, ORN_KIND_BLUE,
                                        ORN_KIND_YELLOW};
// Within one slot number, later kinds are painted after earlier ones, so plain obstacles come
// last.
const int kPaintOrder[ORN_KIND_COUNT] = {ORN_KIND_YELLOW, ORN_KIND_BLUE, ORN_KIND_HELICOPTER, ORN_KIND_GREEN,
                                         ORN_KIND_PLAIN};

}  // namespace

OrnamentList::OrnamentList()
{
    for (auto& kind : m_kinds)
        for (COrnament*& slot : kind) slot = nullptr;
}

OrnamentList::~OrnamentList()
{
    destoryAll();
    for (COrnament* o : m_doomed) delete o;
    m_doomed.clear();
}

// Only the mode changes. Obstacles and spawn counters left from before are kept.
void OrnamentList::init(int mode)
{
    m_mode = mode;
    if (mode == ORN_TYPE_TRAP) Singleton<AnimMgr>::getInstance()->LoadByID(getAnimationID());
}

COrnament* OrnamentList::get(int kind, int slot) const
{
    if (kind < 0 || kind >= ORN_KIND_COUNT || slot < 0 || slot >= ORN_SLOTS) return nullptr;
    return m_kinds[kind][slot];
}

int OrnamentList::count() const
{
    int n = 0;
    for (const auto& kind : m_kinds)
        for (COrnament* o : kind)
            if (o) ++n;
    return n;
}

int OrnamentList::emptySlot(int kind) const
{
    if (kind < 0 || kind >= ORN_KIND_COUNT) return -1;
    for (int i = 0; i < ORN_SLOTS; ++i)
        if (!m_kinds[kind][i]) return i;
    return -1;
}

// The position is not checked here: callers must pass valid indices and a filled slot.
void OrnamentList::removeAt(int kind, int slot)
{
    COrnament* o = m_kinds[kind][slot];
    m_kinds[kind][slot] = nullptr;
    // An obstacle whose own step led here is deleted once the step is over.
    if (m_busy)
        m_doomed.push_back(o);
    else
        delete o;
}

void OrnamentList::Create(int kind)
{
    const int slot = emptySlot(kind);
    // With all 20 slots taken the spawn is dropped, and as the counter has already restarted, the
    // kind waits a whole period again.
    if (slot < 0) return;
    COrnament* o = new COrnament(getAnimationID(), kind);
    o->m_slot = slot;
    m_kinds[kind][slot] = o;
}

void OrnamentList::Logic()
{
    if (m_mode == ORN_TYPE_NONE) return;
    // At 60 or below nothing new spawns, but obstacles already flying are still stepped.
    if (CGame::getInstance()->rushFrames > 60) {
        for (int kind : kSpawnOrder) {
            // The counter has to pass the limit, so a limit of 6 spawns on every eighth call:
            // seven calls raise it from 0 to 7, and the next one spawns.
            if (m_spawnCounters[kind] <= kSpawnLimit[kind]) {
                ++m_spawnCounters[kind];
            } else {
                m_spawnCounters[kind] = 0;
                Create(kind);
            }
        }
    }
    m_busy = true;
    for (int slot = 0; slot < ORN_SLOTS; ++slot) {
        for (int kind : kStepOrder) {
            COrnament* o = m_kinds[kind][slot];
            // The slot is compared again because the step may have removed the obstacle itself.
            // Removing it twice would put it in m_doomed twice and delete it twice.
            if (o && !o->logic() && m_kinds[kind][slot] == o) removeAt(kind, slot);
        }
    }
    m_busy = false;
    for (COrnament* o : m_doomed) delete o;
    m_doomed.clear();
}

void OrnamentList::Paint()
{
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    anims->removeCurAtlas();
    for (int slot = 0; slot < ORN_SLOTS; ++slot)
        for (int kind : kPaintOrder)
            if (COrnament* o = m_kinds[kind][slot]) o->paint();
    anims->drawCurAtlas();
}

void OrnamentList::destoryAll()
{
    for (int kind = 0; kind < ORN_KIND_COUNT; ++kind)
        for (int slot = 0; slot < ORN_SLOTS; ++slot)
            if (m_kinds[kind][slot]) removeAt(kind, slot);
}

}  // namespace TARN
