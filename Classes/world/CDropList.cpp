/*
 * Owns the dropped items: create allocates one, Logic deletes those whose own step returns false,
 * and clearAll, which the destructor also runs, deletes the rest.
 */
#include "CDropList.h"

#include "AnimMgr.h"
#include "CDropGoods.h"

namespace TARN {

CDropList::~CDropList() { clearAll(); }

void CDropList::create(float x, float y, int goodsID, int unused, int reachKind, float angle, int dropType, float speed)
{
    if (goodsID < 0 || goodsID > 16) return;
    m_dropList.push_back(new CDropGoods(x, y, goodsID, unused, reachKind, angle, dropType, speed));
}

void CDropList::Logic()
{
    for (auto it = m_dropList.begin(); it != m_dropList.end();) {
        CDropGoods* item = *it;
        if (item->logic()) {
            ++it;
        } else {
            // erase hands back the next position, so the walk continues correctly after a removal.
            it = m_dropList.erase(it);
            delete item;
        }
    }
}

void CDropList::Paint()
{
    AnimMgr* anim = AnimMgr::getInstance();
    anim->removeCurAtlas();
    for (CDropGoods* item : m_dropList) item->paint();
    anim->drawCurAtlas();
}

void CDropList::clearAll()
{
    for (CDropGoods* item : m_dropList) delete item;
    m_dropList.clear();
}

}  // namespace TARN
