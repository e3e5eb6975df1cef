// The flying obstacles of a rush: five kinds of 20 slots each, spawned on timers while the rush
// lasts, stepped, painted and hit by projectiles.
#pragma once

#include <cstdint>
#include <vector>

#include "Singleton.h"

namespace TARN {

class COrnament;

enum OrnType {
    ORN_TYPE_NONE = -1,
    ORN_TYPE_TRAP = 0,
};

enum OrnKind {
    ORN_KIND_PLAIN = 0,
    ORN_KIND_GREEN = 1,
    ORN_KIND_HELICOPTER = 2,
    ORN_KIND_YELLOW = 3,
    ORN_KIND_BLUE = 4,
    ORN_KIND_COUNT = 5,
};

enum { ORN_SLOTS = 20 };

class OrnamentList : public Singleton<OrnamentList> {
public:
    OrnamentList();
    ~OrnamentList();
    OrnamentList(const OrnamentList&) = delete;
    OrnamentList& operator=(const OrnamentList&) = delete;

    void init(int mode);
    bool isTrap() const { return m_mode == ORN_TYPE_TRAP; }
    int getAnimationID() const { return 27; }

    void Logic();
    void Paint();
    void destoryAll();
    void Create(int kind);

    int getEmptyPos() const { return emptySlot(ORN_KIND_PLAIN); }
    int getEmptyGreenPos() const { return emptySlot(ORN_KIND_GREEN); }
    int getEmptyHelicopterPos() const { return emptySlot(ORN_KIND_HELICOPTER); }
    int getEmptyYellowPos() const { return emptySlot(ORN_KIND_YELLOW); }
    int getEmptyBluePos() const { return emptySlot(ORN_KIND_BLUE); }

    // Slot of a kind; null when empty or out of range.
    COrnament* get(int kind, int slot) const;
    int count() const;

    COrnament* m_kinds[ORN_KIND_COUNT][ORN_SLOTS];
    int32_t m_mode = ORN_TYPE_NONE;
    int32_t m_spawnCounters[ORN_KIND_COUNT] = {0, 0, 0, 0, 0};

private:
    int emptySlot(int kind) const;
    void removeAt(int kind, int slot);

    bool m_busy = false;
    std::vector<COrnament*> m_doomed;
};

}  // namespace TARN
