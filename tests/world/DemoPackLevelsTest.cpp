// Every level of the demo pack, checked as a whole: each object gets the player its record
// names, and no stop of the camera strands what the level still waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AnimPlayer.h"
#include "CScriptLogic.h"
#include "LogCapture.h"
#include "Map.h"
#include "SceneData.h"
#include "ScriptData.h"
#include "WorldGame.h"

using namespace TARN;

namespace {

const std::vector<int> kLevels = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 36};

// ---- The script entries of a level, as the interpreter reads them

struct Compare {
    int index, op, value;
};

struct Entry {
    int kind = -1;               // trigger kind
    std::vector<Compare> tests;  // condition 2 comparisons
    std::set<int> writes;        // system values set, other than the level's own 2-5
    bool stopsScroll = false;    // system value 3 set to 0
    bool endsLevel = false;      // system value 2 or 4, a state command or a move to a level
};

class Bytes {
public:
    Bytes(const char* p, int n) : m_p(reinterpret_cast<const unsigned char*>(p)), m_n(p ? n : 0) {}
    bool ok() const { return m_ok; }
    int read(int width)
    {
        if (width <= 0) return 0;
        if (m_at + width > m_n) {
            m_ok = false;
            return 0;
        }
        int v = width == 1 ? m_p[m_at] : int16_t(m_p[m_at] << 8 | m_p[m_at + 1]);
        m_at += width;
        return v;
    }

private:
    const unsigned char* m_p;
    int m_n, m_at = 0;
    bool m_ok = true;
};

bool readEntry(const ScriptData& d, int script, int i, Entry& e)
{
    Bytes c(d.getCondition(script, i), d.getConditionLen(script, i));
    e.kind = c.read(1);
    for (int n = c.read(1); n > 0 && c.ok(); --n) {
        const int id = c.read(1);
        if (id < 0 || id >= SCR_CON_LENGTH_1) return false;
        if (id == 2) {
            const int index = c.read(2), op = c.read(1), value = c.read(2);
            e.tests.push_back({index, op, value});
        } else {
            for (int p = 0; p < SCR_CON_LENGTH_2; ++p) c.read(CScriptLogic::conditionWidth(id, p));
        }
    }
    Bytes k(d.getConduct(script, i), d.getConductLen(script, i));
    for (int n = k.read(1); n > 0 && k.ok(); --n) {
        const int op = k.read(1);
        if (op < 0 || op >= SCR_SCT_LENGTH_1) return false;
        int v[SCR_SCT_LENGTH_2] = {};
        for (int p = 0; p < SCR_SCT_LENGTH_2; ++p) v[p] = k.read(CScriptLogic::conductWidth(op, p));
        if (op == 14 || op == 2) e.endsLevel = true;
        if (op != 16) continue;
        if (v[0] == 3 && v[1] == 1 && v[2] == 0) e.stopsScroll = true;
        if (v[0] == 2 || v[0] == 4) e.endsLevel = true;
        if (v[0] < 2 || v[0] > 5) e.writes.insert(v[0]);
    }
    return c.ok() && k.ok();
}

// ---- Where the camera can stop and what is within reach there

constexpr int kView = 960;         // view width
constexpr int kCraftMargin = 50;   // the craft is kept this far inside the view's sides
constexpr int kActiveMargin = 50;  // enemies, bosses and escorts activate this far outside the view

struct Obj {
    int cls = -1, actor = 0, flag = 0, x = 0, y = 0, rule = 0, script = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<Entry> entries;
};

bool isZone(int cls) { return cls == CLASS_ID_TRIGGER || cls == CLASS_ID_AREA || cls == CLASS_ID_AREA_B; }

// The craft is near a zone inside its rectangle, near anything else within 48 of its position.
void nearRect(const Obj& o, int& l, int& r)
{
    l = isZone(o.cls) ? std::min(o.left, o.right) : o.x - 47;
    r = isZone(o.cls) ? std::max(o.left, o.right) : o.x + 47;
}

class LevelModel {
public:
    int laneY = 0;  // the craft's height, from its record
    std::vector<Obj> objs;
    std::vector<std::string> problems;

    // The camera lefts between which an entry of o that stops the scroll can fire.
    bool stopRange(const Obj& o, const Entry& e, int& from, int& to) const
    {
        int l, r;
        nearRect(o, l, r);
        if (e.kind == 0) {  // the craft anywhere in the view
            from = l - (kView - kCraftMargin);
            to = l - kCraftMargin;
        } else if (e.kind == 4 && isZone(o.cls)) {  // once its rectangle is in the view
            from = to = std::min(o.left, o.right) - kView;
        } else if (e.kind == 4 && XOBJ::isCombatClass(o.cls) && (o.flag & COBJ_FLAG_FIXED)) {
            from = to = 0;
        } else if (e.kind == 4 && XOBJ::isCombatClass(o.cls) && o.rule == 0) {  // once it is activated
            from = to = std::min(o.left, o.right) - kView - kActiveMargin;
        } else {
            return false;
        }
        from = std::max(from, 0);
        to = std::max(to, from);
        return true;
    }

    // Can o still take part with the camera standing at left?
    std::string unreachable(const Obj& o, int left, bool waitsForTheStop) const
    {
        const int right = left + kView;
        if (XOBJ::isCombatClass(o.cls)) {
            if (o.flag & COBJ_FLAG_FIXED) return "";
            switch (o.rule) {
                case 0:
                    if (std::max(o.left, o.right) + kActiveMargin < left) return "";  // passed on the way
                    return std::min(o.left, o.right) <= right + kActiveMargin ? "" : "is never activated";
                case 1:
                    return o.y > 270 ? "" : "is never activated";
                case 3:
                    return o.y >= 135 ? "" : "is never activated";
                case 4:
                    return o.y >= 405 ? "" : "is never activated";
                default:
                    return "is never activated";
            }
        }
        if (!isZone(o.cls) || o.entries.empty()) return "";
        int l, r;
        nearRect(o, l, r);
        if (l > right) return "never comes into view";
        for (const Entry& e : o.entries) {
            if (e.kind != 0) continue;
            const bool lane = laneY >= std::min(o.top, o.bottom) && laneY <= std::max(o.top, o.bottom);
            if (!lane) return "lies off the craft's lane";
            if (l > right - kCraftMargin) return "lies beyond the craft's reach";
            if (waitsForTheStop && r < left + kCraftMargin) return "lies behind the craft's reach";
        }
        return "";
    }

    void check()
    {
        for (const Obj& z : objs)
            for (const Entry& s : z.entries) {
                if (!s.stopsScroll || s.endsLevel) continue;  // a stop that ends the level waits for nothing
                std::ostringstream who;
                who << "the stop of actor " << z.actor;
                int from = 0, to = 0;
                if (!stopRange(z, s, from, to)) {
                    problems.push_back(who.str() + ": cannot tell where its trigger (kind " + std::to_string(s.kind) +
                                       ") stops the camera");
                    continue;
                }
                for (const Obj& o : objs) {
                    if (&o == &z) continue;
                    bool waits = false;
                    for (const Entry& e : o.entries)
                        for (const Compare& c : e.tests) waits = waits || s.writes.count(c.index) > 0;
                    for (int left : {from, to}) {
                        const std::string why = unreachable(o, left, waits);
                        if (!why.empty())
                            problems.push_back(who.str() + " with the view's left at " + std::to_string(left) +
                                               ": actor " + std::to_string(o.actor) + " " + why);
                    }
                }
            }
    }
};

LevelModel modelOf(int level, const GlobalData& table)
{
    LevelModel m;
    SceneData scene(level);
    ScriptData scripts(level);
    for (int i = 0; i < scene.m_objRecordCount; ++i) {
        const int16_t* r = scene.getRecord(i);
        if (!r || r[COBJ_DAT_CLASS] < 0 || r[COBJ_DAT_CLASS] >= int(table.m_classAiType.size())) continue;
        Obj o;
        o.cls = table.m_classAiType[size_t(r[COBJ_DAT_CLASS])];
        o.actor = r[COBJ_DAT_ACTORID];
        o.flag = r[COBJ_DAT_FLAG];
        o.x = r[COBJ_DAT_X];
        o.y = r[COBJ_DAT_Y];
        o.rule = r[COBJ_DAT_ACTIVE];
        o.script = r[COBJ_DAT_SCRIPT];
        o.left = r[COBJ_DAT_RECT];
        o.top = r[COBJ_DAT_RECT + 1];
        o.right = r[COBJ_DAT_RECT + 2];
        o.bottom = r[COBJ_DAT_RECT + 3];
        if (!(o.flag & COBJ_FLAG_CREATE)) continue;
        if (o.cls == CLASS_ID_HERO) m.laneY = o.y;
        for (int e = 0; o.script >= 0 && e < scripts.getEntryCount(o.script); ++e) {
            Entry entry;
            if (!readEntry(scripts, o.script, e, entry))
                m.problems.push_back("actor " + std::to_string(o.actor) + ": script entry " + std::to_string(e) +
                                     " cannot be read");
            o.entries.push_back(entry);
        }
        m.objs.push_back(o);
    }
    return m;
}

class DemoPackLevelsTest : public WorldGame {};

}  // namespace

// Levels 9-23 stopped the camera once the craft flew into a zone 800 pixels before the boss,
// and a craft that flew right early stopped it before the boss could ever be activated.
TEST_F(DemoPackLevelsTest, NoStopOfTheCameraStrandsWhatTheLevelWaitsFor)
{
    ASSERT_TRUE(game->globalData->isLoaded());
    for (int level : kLevels) {
        LevelModel m = modelOf(level, *game->globalData);
        EXPECT_FALSE(m.objs.empty()) << "level " << level;
        m.check();
        for (const std::string& p : m.problems) ADD_FAILURE() << "level " << level << ": " << p;
    }
}

// Levels 3-7 had no animation group: their enemies had no players, boxes or shots and never
// finished dying. A refused player is logged (once per level); no level of the pack may log one.
TEST_F(DemoPackLevelsTest, EveryObjectGetsThePlayerItsRecordNames)
{
    for (int level : kLevels) {
        SCOPED_TRACE("level " + std::to_string(level));
        testsupport::LogCapture log;
        game->setCurLevelId(level);
        bool loading = true;
        while (loading) game->sceneMgr->loadRes(level, loading);
        ObjMgr* objs = game->objMgr;
        for (int i = 0; i < objs->getObjCount(); ++i) {
            XOBJ* o = objs->getObjectByListID(unsigned(i));
            if (!o || !o->m_dat || o->m_aiid == CLASS_ID_HERO) continue;
            if (o->dat(COBJ_DAT_ANIID) < 0 || o->dat(COBJ_DAT_ACTION) < 0) continue;
            EXPECT_NE(o->m_player, nullptr)
                << "actor " << o->dat(COBJ_DAT_ACTORID) << ", animation " << o->dat(COBJ_DAT_ANIID);
        }
        // A few seconds of the world: enemies fire, die and drop their goods.
        Map* map = game->sceneMgr->getMap();
        for (int frame = 0; frame < 400; ++frame) {
            cam->update();
            if (map) map->Logic();
            objs->updateContainer();
            Singleton<CDropList>::getInstance()->Logic();
            objs->Logic();
            Singleton<CParticleList>::getInstance()->Logic();
        }
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find("[AnimPlayerFac]"), std::string::npos) << line;
        testsupport::clearSharedLists();
        game->sceneMgr->freeRes();
    }
}
