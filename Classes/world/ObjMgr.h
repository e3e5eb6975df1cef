// The container of every battle object of the loaded level: builds them from the level's
// records, orders them, and decides each frame which objects are activated, run and drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace TARN {

class XOBJ;

enum OBJ_LEVELS {
    OBJ_LEVEL_TOP = 0,
    OBJ_LEVEL_ACTOR = 1,
    OBJ_LEVEL_SCENERY = 2,
};

class ObjMgr {
public:
    ObjMgr();
    ~ObjMgr();
    ObjMgr(const ObjMgr&) = delete;
    ObjMgr& operator=(const ObjMgr&) = delete;

    void initActor();
    void initHeroByDat(short* record);
    void sortActor();
    static bool _sortByY(const std::pair<int32_t, XOBJ*>& a, const std::pair<int32_t, XOBJ*>& b);
    void swap_s(int a, int b);

    void updateContainer();
    void Logic();
    void Paint(int level);
    void updateObjList();

    int getObjCount() const { return int(m_objList.size()); }
    XOBJ* getObjectByListID(unsigned index) const;
    XOBJ* getObject(int actorId) const;
    int getPaintObjCount() const { return int(m_paintList.size()); }
    int getPaintObjID(unsigned paintIndex) const;
    void add2ObjList(short actorId, XOBJ* obj);
    void add2LogicList(int index);
    void add2PaintList(int index, int level);
    void releaseContainer();
    // Deletes a hero that is not listed (a listed one goes with the container) and forgets it.
    void releaseHero();
    static bool _sortByLayerID(XOBJ* a, XOBJ* b);

    // Called with every object just before it is deleted, so that holders can forget it.
    using RemovalListener = std::function<void(XOBJ*)>;
    int addRemovalListener(RemovalListener listener);
    void removeRemovalListener(int id);

    XOBJ* m_hero = nullptr;
    int32_t m_fixedCount = 0;
    int32_t m_pendingStart = 0;
    int32_t m_heroIndex = 0;  // -1 while no hero is listed
    std::vector<std::pair<int32_t, XOBJ*>> m_objList;
    std::vector<int32_t> m_logicList;
    std::vector<int32_t> m_paintList;
    std::vector<int32_t> m_paintLevel;

private:
    // Erases entry i and deletes its object, keeping the window indices right.
    void eraseEntry(size_t i);
    void destroy(XOBJ* obj);
    bool heroListed() const;

    struct PaintEntry {
        int layer;  // record [4]
        int order;  // paint-list position
        XOBJ* obj;
    };
    std::vector<PaintEntry> m_paintOrder;  // Paint's working list, kept for its room

    std::vector<std::pair<int, RemovalListener>> m_listeners;
    int m_nextListener = 1;
};

}  // namespace TARN
