/*
 * Owns the loaded level's objects and decides which of them run and are drawn. initActor fills
 * m_objList from the level records, and sortActor arranges it as fixed objects, then the hero,
 * then the rest by falling record Y. In each frame updateContainer must come before Logic and
 * Paint, because it rebuilds the logic and paint lists that those two walk. The lists hold
 * positions in m_objList, not pointers, so erasing or reordering entries makes them stale.
 * Deletion goes through destroy, which lets other holders drop their pointers first.
 */
#include "ObjMgr.h"

#include <algorithm>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "CGame.h"
#include "CHero.h"
#include "CScriptLogic.h"
#include "Camera.h"
#include "GlobalData.h"
#include "LoopFac.h"
#include "ObjFac.h"
#include "OrnamentList.h"
#include "SceneData.h"
#include "SceneMgr.h"
#include "ScriptData.h"
#include "Tools.h"
#include "Wingman.h"
#include "XOBJ.h"
#include "engine/Log.h"

namespace TARN {

namespace {

// Class id (AI type) of a record's class, -1 for a class index the global table lacks.
int classIdOf(const GlobalData* g, int classIndex)
{
    if (!g || classIndex < 0 || classIndex >= int(g->m_classAiType.size())) return -1;
    return g->m_classAiType[size_t(classIndex)];
}

// A class index outside the table counts as having no flag, so callers may pass a record's raw
// value.
bool classFlag(GlobalData* g, int classIndex, uint8_t mask)
{
    if (!g || classIndex < 0 || classIndex >= int(g->m_classFlag.size())) return false;
    return g->checkClassFlag(int16_t(classIndex), mask);
}

SceneData* sceneData()
{
    CGame* game = CGame::getInstance();
    return game->sceneMgr ? game->sceneMgr->getSceneData() : nullptr;
}

}  // namespace

ObjMgr::ObjMgr() = default;

// The container goes first: destroying a listed hero also clears m_hero, so releaseHero deletes
// only a hero that was never listed and none is deleted twice.
ObjMgr::~ObjMgr()
{
    releaseContainer();
    releaseHero();
}

void ObjMgr::releaseHero()
{
    if (m_hero && !heroListed()) destroy(m_hero);
    m_hero = nullptr;
}

bool ObjMgr::heroListed() const
{
    if (!m_hero) return false;
    for (const auto& e : m_objList)
        if (e.second == m_hero) return true;
    return false;
}

int ObjMgr::addRemovalListener(RemovalListener listener)
{
    int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void ObjMgr::removeRemovalListener(int id)
{
    // An id that is not registered matches nothing and changes nothing.
    m_listeners.erase(
        std::remove_if(m_listeners.begin(), m_listeners.end(), [id](const auto& l) { return l.first == id; }),
        m_listeners.end());
}

void ObjMgr::destroy(XOBJ* obj)
{
    if (!obj) return;
    // Walks a copy, so a listener may add or remove listeners while it is being called. One
    // removed during this round still gets its call for this object.
    for (const auto& l : std::vector<std::pair<int, RemovalListener>>(m_listeners)) l.second(obj);
    CGame* game = CGame::hasInstance() ? CGame::getInstance() : nullptr;
    // The script data may still point at this object as the one it is running, and that pointer
    // would dangle after the delete.
    if (game && game->sceneMgr)
        if (ScriptData* script = game->sceneMgr->getScriptData())
            if (script->m_runObj == obj) script->m_runObj = nullptr;
    if (obj == m_hero) m_hero = nullptr;
    delete obj;
}

void ObjMgr::initActor()
{
    SceneData* scene = sceneData();
    if (!scene) return;
    scene->m_enemyKilled = 0;
    scene->m_enemyTotal = 0;
    CGame* game = CGame::getInstance();
    Camera* cam = Singleton<Camera>::getInstance();
    for (int i = 0; i < scene->m_objRecordCount; ++i) {
        int16_t* rec = scene->getRecord(i);
        if (!rec) continue;
        int c = rec[COBJ_DAT_CLASS];
        int t = classIdOf(game->globalData, c);
        // A record whose class has flag 2 sets up the camera and the obstacle list and makes no
        // object. In forever mode the scroll speed comes from the record, otherwise it is 2.
        if (classFlag(game->globalData, c, 2)) {
            cam->setSpeedX(game->foreverMode ? float(rec[COBJ_DAT_ACTIVE]) : 2.0f);
            cam->setMapSpeedX(float(rec[COBJ_DAT_LINK]));
            Singleton<OrnamentList>::getInstance()->init(0);
            cam->setPosition(480, 270);
            // Only a hero that already exists is placed here; one created by a later record takes
            // its position from that record.
            if (m_hero) {
                m_hero->m_x = cam->getCameraLeft();
                m_hero->m_y = cam->getCameraBottom() - 105;
                Wingman::getInstance()->Wingman_Set_Pos(m_hero);
                // A pending position overrides the default place at the camera's edge. It is used
                // once, then both halves go back to -1, and it is ignored while either half is -1.
                // The wingman has been placed before this, from the default position.
                if (game->pendingHeroX != -1 && game->pendingHeroY != -1) {
                    m_hero->m_x = game->pendingHeroX;
                    m_hero->m_y = game->pendingHeroY;
                    game->pendingHeroX = -1;
                    game->pendingHeroY = -1;
                }
            }
            continue;
        }
        if (!(rec[COBJ_DAT_FLAG] & COBJ_FLAG_CREATE)) continue;
        if (t < 0) {
            eng::log("[ObjMgr] record %d names class %d, which the class table lacks", i, c);
            continue;
        }
        if (t != CLASS_ID_HERO) {
            // Role 5 keeps the first four classes out of the enemy total, while bosses and their
            // wingmen count whatever their role. The total rises before the object is made.
            if (((t == CLASS_ID_ENEMY || t == CLASS_ID_ENEMY_B || t == CLASS_ID_BOMBER || t == CLASS_ID_ENEMY_WARN) &&
                 rec[COBJ_DAT_ROLE] != 5) ||
                t == CLASS_ID_BOSS || t == CLASS_ID_BOSS_WINGMAN)
                scene->m_enemyTotal = int16_t(scene->m_enemyTotal + 1);
            XOBJ* obj = ObjFac::createByDat(rec, t);
            // A class the factory does not know makes no entry at all.
            if (!obj) {
                eng::log("[ObjMgr] record %d: class id %d makes no object", i, t);
                continue;
            }
            Tools::writeMyLog("obj = 0x%x, aiid = %d, actorId = %d\r\n", unsigned(uintptr_t(obj)), t,
                              rec[COBJ_DAT_ACTORID]);
            add2ObjList(rec[COBJ_DAT_ACTORID], obj);
        } else {
            // Must be read before initHeroByDat, which reuses an existing hero. Without it, a hero
            // already in the list would get a second entry and be deleted twice on release.
            bool listed = heroListed();
            initHeroByDat(rec);
            if (m_hero && !listed) add2ObjList(rec[COBJ_DAT_ACTORID], m_hero);
        }
    }
}

// Creates the hero on the first call and refits the same object on later ones, so pointers to the
// hero stay valid. The chosen craft is written into the level record itself, and the players below
// are built from that changed record.
void ObjMgr::initHeroByDat(short* record)
{
    if (!record) return;
    CGame* game = CGame::getInstance();
    // The craft chosen in the shop or the hangar is the one that flies: the level's record only
    // names a craft while none is chosen.
    if (game->curPlaneId >= ANI_HERO_START && game->curPlaneId <= ANI_HERO_END)
        record[COBJ_DAT_ANIID] = game->curPlaneId;
    else
        game->curPlaneId = record[COBJ_DAT_ANIID];
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    // The craft's animation is loaded on demand, before any player is built from it.
    if (record[COBJ_DAT_ANIID] >= 0 && record[COBJ_DAT_ANIID] < anims->getAnimCount() &&
        !anims->getAnim(record[COBJ_DAT_ANIID]))
        anims->LoadByID(record[COBJ_DAT_ANIID]);
    if (!m_hero) {
        m_hero = ObjFac::createByDat(record, CLASS_ID_HERO);
        if (!m_hero) return;
        Tools::writeMyLog("obj = 0x%x, aiid = %d, actorId = %d\r\n", unsigned(uintptr_t(m_hero)), CLASS_ID_HERO,
                          record[COBJ_DAT_ACTORID]);
        static_cast<CHero*>(m_hero)->initProperty();
    } else {
        m_hero->m_dat = record;
        m_hero->m_shieldTime = 0;
        m_hero->m_invincibleTime = 0;
        m_hero->m_shieldScendsTime = 0;
        delete m_hero->m_player;
        // Cleared because a new player is made only when both ids are zero or more; otherwise the
        // hero would keep a deleted pointer.
        m_hero->m_player = nullptr;
        if (record[COBJ_DAT_ANIID] >= 0 && record[COBJ_DAT_ACTION] >= 0) {
            LoopFac fac;
            m_hero->m_player = fac.CreatePlayer(record[COBJ_DAT_ANIID], record[COBJ_DAT_ACTION], true);
        }
        // The effect players restart too: both shield rings on action 3, the invincibility
        // aura on the craft's shield action.
        CHero* hero = static_cast<CHero*>(m_hero);
        LoopFac fac;
        struct {
            AnimPlayer** player;
            int action;
        } effects[] = {{&hero->m_shieldRing, 3}, {&hero->m_shieldRing2, 3}, {&hero->m_auraPlayer, hero->m_auraAction}};
        for (const auto& e : effects) {
            // Only effects that were already running are rebuilt. A null player stays null.
            if (!*e.player) continue;
            delete *e.player;
            *e.player = fac.CreatePlayer(ANI_HERO_FX, e.action, true);
        }
    }
    Wingman* wing = Wingman::getInstance();
    // The wingman's level is saved around its re-creation and put back afterwards, so calling this
    // again does not lose it.
    int level = wing->m_wingLevel;
    wing->Wingman_Creat_Single(m_hero);
    wing->Wingman_Update_Pos();
    wing->Wingman_Set_ActionID(game->wingmanActionId);
    // A hero without the alive flag flies without its wingman until updateContainer brings the
    // hero back and sets m_bActive again.
    if (!m_hero->cobj_checkFlag(COBJ_FLAG_ALIVE)) wing->m_bActive = 0;
    wing->m_wingLevel = int16_t(level);
    m_hero->setState(6);
    m_hero->m_timer = 0;
    if (SceneData* scene = sceneData()) {
        scene->m_bNoDamage = 0;
        scene->m_bSceneEnd = 0;
    }
}

// Equal or out-of-range positions are ignored, so callers need no checks of their own.
void ObjMgr::swap_s(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= getObjCount() || b >= getObjCount()) return;
    std::swap(m_objList[size_t(a)], m_objList[size_t(b)]);
}

// Larger record Y comes first and null objects come last: 900 stands before 300. It compares the Y
// stored in the record, not the object's current m_y, so movement does not affect the order.
bool ObjMgr::_sortByY(const std::pair<int32_t, XOBJ*>& a, const std::pair<int32_t, XOBJ*>& b)
{
    if (!a.second) return false;
    return !b.second || a.second->dat(COBJ_DAT_Y) > b.second->dat(COBJ_DAT_Y);
}

// Sets the three indices that updateContainer depends on. With ten entries, two of them fixed, and
// a hero, the fixed ones take 0 and 1, the hero takes 2, and sorting starts at 3.
void ObjMgr::sortActor()
{
    std::vector<int> fixed;
    for (int i = 0; i < getObjCount(); ++i)
        if (m_objList[size_t(i)].second && m_objList[size_t(i)].second->cobj_checkFlag(COBJ_FLAG_FIXED))
            fixed.push_back(i);
    m_fixedCount = int(fixed.size());
    // Swapping in collection order keeps the fixed objects' relative order: each swap moves an
    // unfixed entry behind every later collected index.
    for (int k = 0; k < m_fixedCount; ++k) {
        int from = fixed[size_t(k)];
        swap_s(k, from);
        for (int j = k + 1; j < m_fixedCount; ++j)
            if (fixed[size_t(j)] == k) fixed[size_t(j)] = from;
    }
    m_heroIndex = -1;
    // The search starts behind the fixed block, so a hero flagged as fixed leaves m_heroIndex at
    // -1 and is handled as a fixed object.
    for (int i = m_fixedCount; i < getObjCount(); ++i) {
        XOBJ* o = m_objList[size_t(i)].second;
        if (o && o->m_aiid == CLASS_ID_HERO) {
            swap_s(i, m_fixedCount);
            m_heroIndex = m_fixedCount;
            break;
        }
    }
    m_pendingStart = m_fixedCount + (m_heroIndex >= 0 ? 1 : 0);
    if (m_pendingStart < getObjCount()) std::stable_sort(m_objList.begin() + m_pendingStart, m_objList.end(), _sortByY);
}

// Removing an entry shifts all later ones down by one, so each index behind it must follow.
// Erasing entry 1 with 3 fixed, the hero at 3 and pending start 4 leaves 2, 2 and 3. The entry
// leaves the list before its object is destroyed, so a listener that searches the list no longer
// finds it.
void ObjMgr::eraseEntry(size_t i)
{
    XOBJ* obj = m_objList[i].second;
    m_objList.erase(m_objList.begin() + long(i));
    int idx = int(i);
    if (idx < m_fixedCount) --m_fixedCount;
    if (idx == m_heroIndex)
        m_heroIndex = -1;
    else if (idx < m_heroIndex)
        --m_heroIndex;
    if (idx < m_pendingStart) --m_pendingStart;
    destroy(obj);
}

void ObjMgr::updateObjList()
{
    for (size_t i = 0; i < m_objList.size();) {
        XOBJ* o = m_objList[i].second;
        if (o && o->m_bRemove) {
            // m_timer counts the passes since removal was asked for. Starting from 0, the first
            // pass only raises it to 1 and the second deletes the object, which gives other code
            // one more frame with it. A timer that is already nonzero means deletion on the first
            // pass.
            int passes = o->m_timer++;
            if (passes != 0) {
                eraseEntry(i);
                // The next entry has moved into position i, so i must not advance.
                continue;
            }
        }
        ++i;
    }
}

void ObjMgr::updateContainer()
{
    m_logicList.clear();
    m_paintList.clear();
    m_paintLevel.clear();
    // Must run before anything is listed: it erases entries, which would shift positions already
    // stored in the logic and paint lists.
    updateObjList();
    Camera* cam = Singleton<Camera>::getInstance();
    int count = getObjCount();

    // Fixed objects need no activation: unless dead, they run every frame wherever the camera is,
    // and the camera test decides only whether they are painted.
    for (int i = 0; i < m_fixedCount && i < count; ++i) {
        XOBJ* o = m_objList[size_t(i)].second;
        if (!o) continue;
        o->cobj_setBox(COBJ_BOX_NONE);
        if (o->cobj_checkFlag(COBJ_FLAG_DEAD)) continue;
        add2LogicList(i);
        if (!o->cobj_bInCameraActive(0)) continue;
        switch (o->m_aiid) {
            case CLASS_ID_HERO:
            case CLASS_ID_ENEMY:
            case CLASS_ID_ENEMY_B:
            case CLASS_ID_BOMBER:
            case CLASS_ID_ENEMY_WARN:
            case CLASS_ID_TRIGGER:
            case CLASS_ID_BOSS:
            case CLASS_ID_BOSS_WINGMAN:
            case CLASS_ID_MISSILE:
                add2PaintList(i, OBJ_LEVEL_ACTOR);
                break;
            case CLASS_ID_DECORATE:
            case CLASS_ID_SCENERY:
                add2PaintList(i, OBJ_LEVEL_SCENERY);
                break;
            default:
                break;
        }
    }

    if (m_heroIndex >= 0 && m_heroIndex < count) {
        XOBJ* hero = m_objList[size_t(m_heroIndex)].second;
        if (hero && hero->m_aiid == CLASS_ID_HERO && hero->cobj_checkFlag(COBJ_FLAG_ENABLE)) {
            // An enabled hero that is not alive is brought back here, 480 right of the camera's
            // left edge and 900 below its top. The alive flag must be set before the calls below,
            // since add2PaintList refuses objects without it.
            if (!hero->cobj_checkFlag(COBJ_FLAG_ALIVE)) {
                hero->cobj_setFlag(COBJ_FLAG_ALIVE);
                hero->m_x = cam->getCameraLeft() + 480;
                hero->m_y = cam->getCameraTop() + 960 - 60;
                Wingman::getInstance()->m_bActive = 1;
            }
            hero->cobj_setBox(COBJ_BOX_NONE);
            add2LogicList(m_heroIndex);
            add2PaintList(m_heroIndex, OBJ_LEVEL_ACTOR);
        }
    }

    // Everything behind the hero, from the first entry not yet passed by the camera. Objects
    // appended by add2ObjList land at the end and so fall in this range too.
    for (int i = std::max(m_pendingStart, 0); i < count; ++i) {
        XOBJ* o = m_objList[size_t(i)].second;
        if (!o || i == m_heroIndex) continue;
        o->cobj_setBox(COBJ_BOX_NONE);
        if (o->cobj_checkFlag(COBJ_FLAG_DEAD)) continue;
        // A margin of -1 means the object is not painted, as with the area and camera classes,
        // which only run. Otherwise it is the allowance given to the camera's visibility test.
        int margin = -1, level = OBJ_LEVEL_ACTOR;
        bool byRule = false, byRect = false, always = false;
        switch (o->m_aiid) {
            case CLASS_ID_ENEMY:
            case CLASS_ID_ENEMY_WARN:
                byRule = true;
                margin = 50;
                break;
            case CLASS_ID_ENEMY_B:
                byRule = true;
                margin = 60;
                break;
            case CLASS_ID_BOMBER:
                byRule = true;
                margin = 0;
                break;
            case CLASS_ID_BOSS:
            case CLASS_ID_BOSS_WINGMAN:
                byRule = true;
                margin = 120;
                break;
            case CLASS_ID_DECORATE:
            case CLASS_ID_SCENERY:
                byRule = true;
                // Half the difference of two record values: 200 and 60 give 70. The result can be
                // negative, and the paint test further down therefore names these two classes
                // explicitly.
                margin = (o->dat(3) - o->dat(COBJ_DAT_ACTORID)) / 2;
                level = OBJ_LEVEL_SCENERY;
                break;
            case CLASS_ID_TRIGGER:
                byRect = true;
                margin = 50;
                break;
            case CLASS_ID_AREA:
            case CLASS_ID_AREA_B:
            case CLASS_ID_AREA_C:
            case CLASS_ID_CAMERA_CTRL:
                byRect = true;
                break;
            case CLASS_ID_MISSILE:
                always = true;
                margin = 50;
                break;
            default:
                continue;
        }
        // Objects with an activation rule stay out of both lists until cobj_tryActive accepts
        // them. It is asked again each frame until the active flag is set.
        if (byRule && !o->cobj_checkFlag(COBJ_FLAG_ACTIVE) && !o->cobj_tryActive(o)) continue;
        // These classes become active on entering the camera, and nothing here clears the flag
        // when they leave it, so they go on running.
        if (byRect && !o->cobj_checkFlag(COBJ_FLAG_ACTIVE) && o->cobj_bInCameraActive(0))
            o->cobj_setFlag(COBJ_FLAG_ACTIVE);
        if (margin >= 0 || o->m_aiid == CLASS_ID_DECORATE || o->m_aiid == CLASS_ID_SCENERY) {
            if ((always || o->cobj_checkFlag(COBJ_FLAG_ACTIVE)) && o->cobj_bInCameraShow(margin))
                add2PaintList(i, level);
        }
        if (always || o->cobj_checkFlag(COBJ_FLAG_ACTIVE)) add2LogicList(i);
    }

    int start = std::max(m_pendingStart, 0);
    int reached = start;
    // Moves the window start over leading entries more than 200 below the camera's bottom edge.
    // With the edge at 1000, an object at 1250 is passed and one at 1200 is kept. The scan stops
    // at the first entry that fails, which suits the falling Y order. Passed entries stay owned by
    // the list but are not visited by later frames, even if they move back up. Running this after
    // the loop gives them their turn in the current frame.
    while (reached < count) {
        XOBJ* o = m_objList[size_t(reached)].second;
        if (!o || reached == m_heroIndex || o->m_y <= cam->getCameraBottom() + 200) break;
        ++reached;
    }
    if (reached > m_pendingStart) m_pendingStart = reached;
}

void ObjMgr::Logic()
{
    for (size_t k = 0; k < m_logicList.size(); ++k) {
        int idx = m_logicList[k];
        // An object's logic may alter m_objList, so each position is checked again right before
        // use.
        if (idx < 0 || idx >= getObjCount()) continue;
        XOBJ* o = m_objList[size_t(idx)].second;
        if (!o) continue;
        // A script's start condition is tested only while that object's script is not already
        // running and its record names one.
        if (o->m_bScriptRun != 1 && o->dat(COBJ_DAT_SCRIPT) >= 0 && o->m_dat) CScriptLogic::checkScriptCondition(o);
        o->logic();
        // A linked object dies with its leader: once the object with that actor id is dying, this
        // one is set to dying too, after its own logic. The object is still used here, so its
        // logic() must not delete it; removal is left to updateObjList.
        if (o->m_linkId > 0 && o->m_aiid != CLASS_ID_HERO) {
            XOBJ* leader = getObject(o->m_linkId);
            if (leader && leader->m_state == XOBJ_STATE_DYING) o->setState(XOBJ_STATE_DYING);
        }
    }
}

// Null objects sort before real ones, and two nulls count as equal, which keeps the ordering valid
// for a sort.
bool ObjMgr::_sortByLayerID(XOBJ* a, XOBJ* b)
{
    if (!a) return b != nullptr;
    return b && a->dat(COBJ_DAT_LAYER) < b->dat(COBJ_DAT_LAYER);
}

void ObjMgr::Paint(int level)
{
    // Ordered by layer and, within a layer, by paint-list order (as a stable sort by layer
    // would), in a list kept from call to call so that a frame's painting allocates nothing.
    std::vector<PaintEntry>& objs = m_paintOrder;
    objs.clear();
    for (size_t k = 0; k < m_paintList.size(); ++k) {
        // The two paint lists run in parallel: entry k of m_paintLevel is the level of entry k of
        // m_paintList.
        if (m_paintLevel[k] != level) continue;
        int idx = m_paintList[k];
        if (idx < 0 || idx >= getObjCount()) continue;
        if (XOBJ* o = m_objList[size_t(idx)].second) objs.push_back({o->dat(COBJ_DAT_LAYER), int(k), o});
    }
    std::sort(objs.begin(), objs.end(), [](const PaintEntry& a, const PaintEntry& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    AnimMgr* anims = Singleton<AnimMgr>::getInstance();
    int layer = objs.empty() ? -1 : objs.front().layer;
    anims->removeCurAtlas();
    for (const PaintEntry& e : objs) {
        XOBJ* o = e.obj;
        // Sprites are gathered in the current atlases and drawn whenever the layer changes, so a
        // higher layer lands on top of a lower one. Layers 1, 1, 2 give one draw before the third
        // object and one after the loop. The hero never starts a new batch, so it is drawn with
        // the one in progress.
        if (o != m_hero && o->dat(COBJ_DAT_LAYER) != layer) {
            layer = o->dat(COBJ_DAT_LAYER);
            anims->drawCurAtlas();
            anims->removeCurAtlas();
        }
        o->paint();
    }
    anims->drawCurAtlas();
}

XOBJ* ObjMgr::getObjectByListID(unsigned index) const
{
    return index < m_objList.size() ? m_objList[index].second : nullptr;
}

// A linear search that returns the first match. When actor ids repeat, the result depends on the
// list's current order, which sortActor can change.
XOBJ* ObjMgr::getObject(int actorId) const
{
    for (const auto& e : m_objList)
        if (e.first == actorId) return e.second;
    return nullptr;
}

int ObjMgr::getPaintObjID(unsigned paintIndex) const
{
    ENG_HARD_ASSERT(paintIndex < m_paintList.size() && "listID < getPaintObjCount()");
    return m_paintList[paintIndex];
}

// Takes ownership of the object. It is appended without sorting, so existing positions stay valid.
void ObjMgr::add2ObjList(short actorId, XOBJ* obj)
{
    if (!obj) return;
    m_objList.emplace_back(int32_t(actorId), obj);
}

void ObjMgr::add2LogicList(int index)
{
    ENG_HARD_ASSERT(index >= 0 && index < getObjCount() && "id < getObjCount()");
    m_logicList.push_back(index);
}

void ObjMgr::add2PaintList(int index, int level)
{
    ENG_HARD_ASSERT(index >= 0 && index < getObjCount() && "id < getObjCount()");
    XOBJ* o = m_objList[size_t(index)].second;
    // Objects that are not alive are silently left out. Both lists grow together below, or their
    // entries would no longer match.
    if (!o || !o->cobj_checkFlag(COBJ_FLAG_ALIVE)) return;
    m_paintList.push_back(index);
    m_paintLevel.push_back(level);
}

void ObjMgr::releaseContainer()
{
    // Swapping with an empty vector also gives back the memory, which clear() would keep.
    std::vector<int32_t>().swap(m_logicList);
    std::vector<int32_t>().swap(m_paintList);
    std::vector<int32_t>().swap(m_paintLevel);
    while (!m_objList.empty()) {
        XOBJ* o = m_objList.back().second;
        // Taken off the list before it is destroyed, so listeners do not find a dying object
        // through the container.
        m_objList.pop_back();
        destroy(o);
    }
    m_fixedCount = 0;
    m_pendingStart = 0;
    m_heroIndex = 0;
}

}  // namespace TARN
