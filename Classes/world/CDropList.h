// The single list of dropped goods: creates, steps, draws and empties them.
#pragma once

#include <list>

#include "Singleton.h"

namespace TARN {

class CDropGoods;

class CDropList : public Singleton<CDropList> {
public:
    CDropList() = default;
    ~CDropList();
    CDropList(const CDropList&) = delete;
    CDropList& operator=(const CDropList&) = delete;

    // Ignores goods kinds outside 0-16; the fourth argument is not used.
    void create(float x, float y, int goodsID, int unused, int reachKind, float angle, int dropType, float speed);
    void Logic();
    void Paint();
    void clearAll();

    int getCount() const { return int(m_dropList.size()); }

    std::list<CDropGoods*> m_dropList;  // owned, never null
};

}  // namespace TARN
