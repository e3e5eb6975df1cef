// Damaged copies of the demo pack's own files, fed to the game's loaders: every file kind is cut
// short at many lengths and has counts, offsets and bytes overwritten, then is loaded and, where
// that is cheap, used (a level stepped and drawn, forms opened, animations played). Nothing may
// crash or stop at a hard assertion; the sanitizer build catches every read the loaders do not
// check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "AnimMgr.h"
#include "AnimPlayer.h"
#include "Animation.h"
#include "AnimationData.h"
#include "BattleScene.h"
#include "CScriptLogic.h"
#include "ContractionMLG.h"
#include "LogCapture.h"
#include "LoopFac.h"
#include "Map.h"
#include "Recorder.h"
#include "SceneData.h"
#include "ScriptData.h"
#include "UIData.h"
#include "WorldGame.h"
#include "builder/SaveFile.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Texture.h"

using namespace TARN;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

struct Variant {
    std::string what;
    Bytes bytes;
};

// The same damaged copies on every run: the generator's raw output only, no distributions.
class Damager {
public:
    explicit Damager(uint32_t seed) : m_gen(seed) {}

    std::vector<Variant> make(const Bytes& original, int count)
    {
        std::vector<Variant> out;
        const size_t n = original.size();
        // Short cuts first (the head's counts), then cuts spread over the whole file.
        for (size_t len : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(5), size_t(8), n / 2, n - 1})
            if (len < n && int(out.size()) < count / 4)
                out.push_back({"cut at " + std::to_string(len), cut(original, len)});
        while (int(out.size()) < count / 3 && n > 1) {
            size_t len = pick(n);
            out.push_back({"cut at " + std::to_string(len), cut(original, len)});
        }
        static const uint32_t k16[] = {0, 0xffff, 0x7fff, 0x8000, 0x0001};
        static const uint32_t k32[] = {0, 0xffffffffu, 0x7fffffffu, 0x80000000u, 0x00010000u};
        while (int(out.size()) < count && n > 0) {
            Bytes b = original;
            const size_t at = offset(n);
            std::string what;
            switch (m_gen() % 5) {
                case 0: {  // 16-bit field
                    uint32_t v = m_gen() % 4 == 0 ? m_gen() & 0xffff : k16[m_gen() % 5];
                    put(b, at, v, 2);
                    what = "16-bit " + std::to_string(v);
                    break;
                }
                case 1: {  // 32-bit field
                    uint32_t v = m_gen() % 4 == 0 ? m_gen() : k32[m_gen() % 5];
                    put(b, at, v, 4);
                    what = "32-bit " + std::to_string(v);
                    break;
                }
                case 2: {
                    b[at] = uint8_t(m_gen());
                    what = "byte " + std::to_string(b[at]);
                    break;
                }
                case 3: {
                    const int bit = int(m_gen() % 8);
                    b[at] = uint8_t(b[at] ^ (1u << bit));
                    what = "bit " + std::to_string(bit);
                    break;
                }
                default: {  // a run of random bytes
                    const size_t len = 1 + m_gen() % 16;
                    for (size_t i = at; i < n && i < at + len; ++i) b[i] = uint8_t(m_gen());
                    what = std::to_string(len) + " random bytes";
                    break;
                }
            }
            out.push_back({what + " at " + std::to_string(at), std::move(b)});
        }
        return out;
    }

private:
    static Bytes cut(const Bytes& b, size_t len) { return Bytes(b.begin(), b.begin() + long(len)); }
    size_t pick(size_t n) { return size_t(m_gen() % n); }
    // Counts and offsets sit mostly near the head: half the hits land in its first 64 bytes.
    size_t offset(size_t n) { return m_gen() % 2 ? pick(std::min<size_t>(n, 64)) : pick(n); }
    // Big-endian; values wider than the room left are cut at the end.
    static void put(Bytes& b, size_t at, uint32_t v, int width)
    {
        for (int i = 0; i < width && at + size_t(i) < b.size(); ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * (width - 1 - i)));
    }
    std::mt19937 m_gen;
};

// Copies per count given below; sized so that the sanitizer build runs the whole file in
// about 15 seconds.
const int kRounds = 2;

uint32_t seedOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

Bytes packFile(const std::string& name) { return testsupport::readAll(std::string(VORNHOLD_PACK_DIR) + "/" + name); }

// Where the conduct block of script 0's entry 0 starts in a script file (its count byte); 0 when
// the first script has no entries. The file: script count, then per script its entry count, the
// entries' condition blocks and their conduct blocks, each block a 32-bit length (less its head
// of 2 and 1 bytes) and its bytes.
size_t firstConductBlock(const Bytes& file)
{
    auto u16 = [&](size_t at) { return at + 2 <= file.size() ? size_t(file[at] << 8 | file[at + 1]) : 0; };
    auto u32 = [&](size_t at) {
        return at + 4 <= file.size()
                   ? size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 | size_t(file[at + 2]) << 8 | file[at + 3]
                   : 0;
    };
    if (u16(0) == 0) return 0;
    const size_t entries = u16(2);
    if (entries == 0) return 0;
    size_t at = 4;
    for (size_t e = 0; e < entries; ++e) at += 4 + u32(at) + 2;
    return at + 4;
}

}  // namespace

// The world fixture over a package root of links to the demo pack, one of which a test
// replaces with damaged bytes at a time.
class DamagedPackTest : public WorldGame {
protected:
    DamagedPackTest()
    {
        const fs::path pack(VORNHOLD_PACK_DIR);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(pack)) {
            if (!e.is_regular_file()) continue;
            const fs::path to = fs::path(m_root.path()) / fs::relative(e.path(), pack);
            fs::create_directories(to.parent_path());
            fs::create_symlink(e.path(), to);
        }
        m_packageRoot = m_root.path();
    }
    void SetUp() override
    {
        freshAnimMgr();
        WorldGame::SetUp();
    }
    void TearDown() override
    {
        WorldGame::TearDown();
        freshAnimMgr();
    }
    // The manager keeps the sizes of the first global table it saw.
    static void freshAnimMgr()
    {
        Singleton<AnimMgr>::destroyInstance();
        Animation::setAniMLGs(nullptr, 0);
    }

    void plant(const std::string& name, const Bytes& bytes)
    {
        fs::remove(m_root.file(name));
        ASSERT_TRUE(m_root.write(name, bytes));
    }
    void restore(const std::string& name)
    {
        fs::remove(m_root.file(name));
        fs::create_symlink(fs::path(VORNHOLD_PACK_DIR) / name, m_root.file(name));
    }

    // Each damaged copy of the pack file in place of the real one while check runs. The copies
    // run in a child process, so that a copy that ends the program (a crash, a hard assertion,
    // an endless loop) ends only the child and is reported; the next child goes on with the
    // copy after it.
    template <class F>
    void forEachDamaged(const std::string& name, int count, F check)
    {
        const Bytes original = packFile(name);
        ASSERT_FALSE(original.empty()) << name;
        const std::vector<Variant> variants = Damager(seedOf(name)).make(original, count * kRounds);
        size_t next = 0;
        while (next < variants.size()) {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(fds[0]);
                eng::setLogSink([](const std::string& line) {
                    if (line.find(": Assertion `") == std::string::npos) return;
                    std::fprintf(stderr, "%s\n", line.c_str());
                    _exit(3);
                });
                for (size_t i = next; i < variants.size(); ++i) {
                    const uint32_t at = uint32_t(i);
                    if (write(fds[1], &at, sizeof at) != sizeof at) _exit(5);
                    alarm(20);  // an endless loop ends the child with SIGALRM
                    plant(name, variants[i].bytes);
                    check(int(i));
                    restore(name);
                }
                _exit(0);
            }
            close(fds[1]);
            uint32_t at = uint32_t(next), got = 0;
            while (read(fds[0], &got, sizeof got) == sizeof got) at = got;
            close(fds[0]);
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;
            restore(name);
            ADD_FAILURE() << name << " #" << at << " (" << variants[at].what << ") ended the loader with "
                          << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                              : WIFEXITED(status) && WEXITSTATUS(status) == 3
                                  ? std::string("a hard assertion")
                                  : "exit status " + std::to_string(WEXITSTATUS(status)));
            next = size_t(at) + 1;
        }
    }

    // The level loaded through the scene manager, every script entry run, the level stepped as
    // the battle screen steps it (with the scripted-sequence screen's interpreter runs in
    // between) and drawn, then freed.
    void runLevel(int frames, int level = 0)
    {
        bool loading = true;
        for (int calls = 0; loading && calls < 20000; ++calls) game->sceneMgr->loadRes(level, loading);
        if (loading) {
            std::fprintf(stderr, "the level load never ended\n");
            std::abort();
        }
        ObjMgr* objs = game->objMgr;
        m_lastObjCount = objs->getObjCount();
        runEveryEntry(level);
        for (int f = 0; f < frames; ++f) {
            cam->update();
            if (Map* map = game->sceneMgr->getMap()) map->Logic();
            Singleton<GameEffect>::getInstance()->game_LogicEffects();
            objs->updateContainer();
            Singleton<CDropList>::getInstance()->Logic();
            Singleton<OrnamentList>::getInstance()->Logic();
            objs->Logic();
            Singleton<CParticleList>::getInstance()->Logic();
            runScripts();
            backend().beginFrame(false);
            BattleScene::paintScene(BattleScene::BATTLE_MARKS);
            backend().endFrame();
        }
        testsupport::clearSharedLists();
        game->sceneMgr->freeRes();
    }

    // Every entry of every object's script started by hand and run to its end (or for a few
    // dozen frames), whatever its conditions say, so that damaged conduct lists are all read.
    void runEveryEntry(int level)
    {
        ScriptData* d = game->sceneMgr->getScriptData();
        ObjMgr* objs = game->objMgr;
        if (!d) return;
        game->curLevelId = int16_t(level);
        for (int i = 0; i < objs->getObjCount(); ++i) {
            XOBJ* o = objs->getObjectByListID(unsigned(i));
            if (!o || !o->m_dat) continue;
            const int s = o->dat(COBJ_DAT_SCRIPT);
            for (int e = 0; e < d->getEntryCount(s); ++e) {
                o->m_scriptCur = uint8_t(e);
                CScriptLogic::_setScriptRun(o);
                for (int f = 0; f < 40 && CScriptLogic::isScriptRunning(); ++f) {
                    if (d->m_wait > 0)
                        --d->m_wait;
                    else if (CScriptLogic::executeScript())
                        break;
                }
                ++m_entriesRun;
                d->m_conductPos = 0;
                d->m_wait = 0;
                if (d->m_runObj) d->m_runObj->m_bScriptRun = 0;
                d->m_runObj = nullptr;
            }
        }
    }

    // What the scripted-sequence screen does in one frame, a few times over.
    void runScripts()
    {
        ScriptData* d = game->sceneMgr->getScriptData();
        for (int k = 0; d && k < 4 && CScriptLogic::isScriptRunning(); ++k) {
            if (d->m_wait > 0) {
                --d->m_wait;
                return;
            }
            if (!CScriptLogic::executeScript()) continue;
            if (d->m_runObj) {
                d->m_runObj->m_bScriptRun = 0;
                d->m_runObj = nullptr;
            }
        }
    }

    // Every action of a loaded animation played a few frames and drawn, and the manager's
    // questions about its boxes and frames asked for each entry.
    void playAnimation(int id)
    {
        AnimMgr* mgr = Singleton<AnimMgr>::getInstance();
        Animation* anim = mgr->getAnim(id);
        if (!anim) return;
        const AnimationData* d = anim->getAnimationData();
        LoopFac fac;
        for (int a = -1; a <= d->m_actionCount; ++a) {
            AnimPlayer* p = fac.CreatePlayer(anim, a, true);
            for (int k = 0; k < d->getActionLength(a) + 1; ++k) {
                int16_t box[4];
                mgr->saveColBox(id, a, k, box);
                mgr->saveAttBox(id, a, k, box);
                mgr->getCurFrameRect(id, a, k, 100, 100, k % 2 == 1);
                mgr->getFrameInfo(id, a, k);
                mgr->getAttackFrameHurtID(id, a, k);
                mgr->getActionVX(id, int16_t(a));
                mgr->getActionAY(id, int16_t(a));
            }
            if (!p) continue;
            backend().beginFrame(false);
            for (int f = 0; f < 6; ++f) {
                p->drawAction(480, 270, f % 2 == 1, nullptr);
                p->updateActionSquenceController();
            }
            mgr->drawCurAtlas();
            backend().endFrame();
            delete p;
        }
    }

    testsupport::TempDir m_root;
    testsupport::LogCapture m_quiet;
    int m_lastObjCount = 0;
    int m_entriesRun = 0;
};

// The undamaged links load as the pack itself does, so the copies below reach the same paths.
TEST_F(DamagedPackTest, TheLinkedPackLoads)
{
    runLevel(120);
    EXPECT_EQ(m_lastObjCount, 47);  // level 0 with its waves
    EXPECT_GT(m_entriesRun, 0);
    UIData ui;
    EXPECT_GT(ui.getFormCount(), 40);
    EXPECT_GT(ui.getUIAnimCount(), 0);
    EXPECT_NE(ui.getMlgs()[0], nullptr);
    Singleton<AnimMgr>::getInstance()->LoadByID(27);
    EXPECT_NE(Singleton<AnimMgr>::getInstance()->getAnim(27), nullptr);
    EXPECT_TRUE(eng::ParticleSystemQuad::create("gui_pic/LavaFlow1.plist"));
    EXPECT_TRUE(eng::Label::createBMFont("0123", "gui_pic/test.fnt"));
    EXPECT_EQ(m_quiet.lines(), std::vector<std::string>{});
}

// The global table sizes the animation manager and names the level's animation group and tile
// sets; a level is loaded over every fifth damaged copy.
TEST_F(DamagedPackTest, GlobalTable)
{
    forEachDamaged("GameRes/0.gameres", 60, [&](int i) {
        delete game->globalData;
        freshAnimMgr();
        game->globalData = new GlobalData();
        for (int c = -1; c <= game->globalData->m_classCount + 1; ++c) game->globalData->checkClassFlag(int16_t(c), 1);
        if (i % 5 == 0) runLevel(20);
    });
}

TEST_F(DamagedPackTest, ParticleTables)
{
    forEachDamaged("GameRes/1.gameres", 60, [&](int i) {
        delete game->particleData;
        game->particleData = new ParticleData();
        ParticleData* p = game->particleData;
        for (int r = -1; r <= p->getEmitterRowCount(); ++r) p->getEmitterRow(r);
        for (int r = -1; r <= p->getParticleRowCount(); ++r) p->getParticleRow(r);
        for (int r = -1; r <= p->getPathCount(); ++r) p->getPath(r);
        for (int r = -1; r <= p->getPathAtomCount(); ++r) p->getPathAtom(r);
        // The enemies shoot from these tables.
        if (i % 5 == 0) runLevel(60);
    });
}

TEST_F(DamagedPackTest, GameTables)
{
    forEachDamaged("GameRes/2.gameres", 60, [&](int i) {
        delete game->gameData;
        game->gameData = new GameData();
        GameData* g = game->gameData;
        for (int role = -1; role < 8; ++role)
            for (int c = -1; c <= GameData::ROLE_GROW_COLUMNS; ++c) g->getRoleGrow(role, c);
        for (int k = -1; k <= g->getGoodsCount() + 1; ++k) g->getGoodsAction(k);
        if (i % 5 == 0) runLevel(30);
    });
}

// The level's own files and the shared tile tables: each loader alone for every copy, the
// whole level (objects, scripts, map drawn) for some of them.
TEST_F(DamagedPackTest, LevelFiles)
{
    struct Kind {
        const char* file;
        int variants;
        int levelEvery;  // the whole level is run for every n-th copy
    };
    const Kind kinds[] = {
        {"GameRes/0.gamepoints", 60, 3}, {"GameRes/3.gameres", 24, 4},  {"GameRes/4.gameres", 24, 4},
        {"GameRes/0.gametxt1", 40, 2},   {"GameRes/0.gametxt2", 60, 1}, {"GameRes/0.gamemux", 40, 4},
        {"GameRes/mux.gamemuxi", 32, 4}, {"GameRes/gi.gamegi", 16, 4},  {"GameRes/0.gamempic", 32, 4},
    };
    for (const Kind& k : kinds) {
        forEachDamaged(k.file, k.variants, [&](int i) {
            {
                SceneData scene(0);
                for (int r = -1; r <= scene.m_objRecordCount; ++r) {
                    scene.getRecord(r);
                    scene.getRecordLength(r);
                }
                ScriptData scripts(0);
                for (int s = -1; s <= scripts.m_scriptCount; ++s)
                    for (int e = -1; e <= scripts.getEntryCount(s); ++e) {
                        scripts.getCondition(s, e);
                        scripts.getConductLen(s, e);
                    }
                for (int t = -1; t <= scripts.m_talkCount; ++t)
                    if (char* text = scripts.getTalkText(t)) ScriptData::str_CharNum_C(text);
                Map map(0);
                for (int r = -1; r <= map.getHeightByTitle(); r += 7)
                    for (int c = -1; c <= map.getWidthByTitle(); c += 5) map.getTileByte(c, r);
            }
            if (i % k.levelEvery == 0) runLevel(40);
        });
        if (HasFatalFailure()) return;
    }
}

// Every level's scripts: a table of damages the interpreter would stop on, each refused at the
// load in one line, then a seeded sweep of damaged copies of each level's file, each level run
// with every entry started.
TEST_F(DamagedPackTest, LevelScripts)
{
    // Bytes of the first entry of script 0 set to a value.
    struct Damage {
        const char* what;
        bool inConduct;  // else in its condition block
        size_t at;       // from the block's first byte
        uint8_t value;
    } damages[] = {
        {"trigger kind 6", false, 0, 6}, {"trigger kind 255", false, 0, 255}, {"condition count 255", false, 1, 255},
        {"opcode 28", true, 1, 28},      {"opcode 35", true, 1, 35},          {"opcode 255", true, 1, 255},
    };
    std::vector<int> levels;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(VORNHOLD_PACK_DIR) / "GameRes"))
        if (e.path().extension() == ".gametxt2") levels.push_back(std::stoi(e.path().stem().string()));
    std::sort(levels.begin(), levels.end());
    ASSERT_GT(levels.size(), 1u);
    for (int level : levels) {
        const std::string name = "GameRes/" + std::to_string(level) + ".gametxt2";
        const Bytes original = packFile(name);
        const size_t conduct = firstConductBlock(original);
        if (conduct == 0) continue;  // no entries
        const size_t condition = 8;  // after the script count, the entry count and a length
        for (const Damage& d : damages) {
            SCOPED_TRACE(name + ": " + d.what);
            Bytes b = original;
            const size_t at = (d.inConduct ? conduct : condition) + d.at;
            ASSERT_LT(at, b.size());
            b[at] = d.value;
            plant(name, b);
            m_quiet.clear();
            {
                ScriptData scripts(level);
                EXPECT_EQ(scripts.m_scriptCount, 0);
            }
            EXPECT_EQ(m_quiet.count(name), 1);
            EXPECT_EQ(m_quiet.count(name + " is damaged (script 0 entry 0: "), 1);
            restore(name);
        }
        forEachDamaged(name, 9, [&](int) { runLevel(10, level); });
        if (HasFatalFailure()) return;
    }
}

// Animation sets, their position files and their sheets, loaded by id and played.
TEST_F(DamagedPackTest, Animations)
{
    struct Kind {
        const char* file;
        int id;
        int variants;
    };
    const Kind kinds[] = {
        {"GameRes/1.gifac", 1, 60},   {"GameRes/1.xy", 1, 24},    {"GameRes/0.omd", 0, 30},
        {"GameRes/27.gifac", 27, 40}, {"GameRes/27.omd", 27, 30}, {"GameRes/42.gifac", 42, 30},
        {"GameRes/42.xy", 42, 16},
    };
    for (const Kind& k : kinds) {
        forEachDamaged(k.file, k.variants, [&](int) {
            Singleton<AnimMgr>::getInstance()->freeRes();
            Singleton<AnimMgr>::getInstance()->LoadByID(k.id);
            playAnimation(k.id);
            if (fs::path(k.file).extension() != ".omd") return;
            ContractionMLG sheet;
            if (!sheet.initWithFile(k.file)) return;
            backend().beginFrame(false);
            for (int m = -1; m <= sheet.moduleCount; ++m) {
                sheet.getModuleWidth(m);
                sheet.drawModule(m, 100, 100, 0, nullptr, -1);
            }
            sheet.drawAtlas();
            backend().endFrame();
        });
        if (HasFatalFailure()) return;
    }
}

// The UI tables, the UI animation set with its positions, and a UI sheet: every form opened,
// drawn, touched and closed.
TEST_F(DamagedPackTest, UiForms)
{
    const struct {
        const char* file;
        int variants;
    } kinds[] = {
        {"GameRes/5.gameres", 60}, {"GameRes/show.gameshowi", 60}, {"GameRes/show.xy", 20}, {"GameRes/0.umd", 30}};
    for (const auto& k : kinds) {
        forEachDamaged(k.file, k.variants, [&](int) {
            UIData* kept = game->uiData;
            UIData* ui = new UIData();
            game->uiData = ui;
            for (int f = -1; f <= ui->getFormCount(); ++f) {
                ui->openFrame(f);
                backend().beginFrame(false);
                ui->drawFrame(f);
                ui->draw();
                backend().endFrame();
                ui->touch(480, 270);
                for (int b = -1; b <= ui->getBlockCount(f); ++b) {
                    ui->isActionOver(f, b);
                    ui->changePlayer(f, b, true);
                }
                ui->closeFrame(f);
            }
            for (int a = -1; a <= ui->getUIAnimCount(); ++a) {
                backend().beginFrame(false);
                ui->drawAnim(a, 0, 480, 270);
                ui->drawAnimOnce(a, 1, 480, 270);
                backend().endFrame();
            }
            game->uiData = kept;
            delete ui;
        });
        if (HasFatalFailure()) return;
    }
}

// The saved progress, read back and saved again.
TEST_F(DamagedPackTest, SavedProgress)
{
    pack::SaveFile s;
    s.teachingStep = 28;
    s.coins = 12345;
    s.levels[0].open = true;
    s.levels[1] = {true, 1};
    s.planeOwned = {1, 1};
    const std::vector<uint8_t> built = pack::buildSaveFile(s);
    const Bytes original(built.begin(), built.end());
    const std::string save = Recorder::savePath();
    int i = 0;
    for (const Variant& v : Damager(seedOf("vornhold")).make(original, 120 * kRounds)) {
        SCOPED_TRACE("vornhold #" + std::to_string(i++) + ": " + v.what);
        fs::remove(save);
        std::ofstream(save, std::ios::binary)
            .write(reinterpret_cast<const char*>(v.bytes.data()), std::streamsize(v.bytes.size()));
        Recorder::readGameData();
        Recorder::saveGameData();
        Recorder::readGameData();
    }
}

// Pictures go to the decoder straight from the damaged bytes, so the texture cache plays no part.
TEST_F(DamagedPackTest, Pictures)
{
    for (const char* name : {"gui_pic/engine_palette.gifppic", "gui_pic/gold.gifppic", "gui_pic/logo.gifjpic",
                             "gui_pic/load.gifjpic", "GameRes/wingman.png"}) {
        const Bytes original = packFile(name);
        ASSERT_FALSE(original.empty()) << name;
        int i = 0;
        for (const Variant& v : Damager(seedOf(name)).make(original, 40 * kRounds)) {
            SCOPED_TRACE(std::string(name) + " #" + std::to_string(i++) + ": " + v.what);
            const eng::ImageData img = eng::decodeImage(v.bytes.data(), v.bytes.size());
            if (!img.empty()) {
                EXPECT_EQ(img.rgba.size(), size_t(img.width) * size_t(img.height) * 4);
            }
        }
    }
}

// The decoder's Huffman tables hold 256 codes; a DHT segment whose 16 counts add up to more
// once wrote past them.
TEST(DamagedPicture, HuffmanCountsPastTheTableAreRefused)
{
    Bytes jpeg = packFile("gui_pic/logo.gifjpic");
    size_t dht = 0;
    while (dht + 1 < jpeg.size() && !(jpeg[dht] == 0xff && jpeg[dht + 1] == 0xc4)) ++dht;
    ASSERT_LT(dht + 21, jpeg.size());
    ASSERT_FALSE(eng::decodeImage(jpeg.data(), jpeg.size()).empty());
    jpeg[dht + 5 + 15] = 0xff;  // 255 codes of length 16 on top of the table's own
    jpeg[dht + 5 + 14] = 0xff;
    testsupport::LogCapture log;
    EXPECT_TRUE(eng::decodeImage(jpeg.data(), jpeg.size()).empty());
    EXPECT_TRUE(log.contains("bad Huffman table"));
}

TEST_F(DamagedPackTest, ParticleSystem)
{
    forEachDamaged("gui_pic/LavaFlow1.plist", 60, [&](int) {
        std::shared_ptr<eng::ParticleSystemQuad> p = eng::ParticleSystemQuad::create("gui_pic/LavaFlow1.plist");
        if (!p) return;
        backend().beginFrame(false);
        for (int f = 0; f < 20; ++f) {
            p->update(0.025f);
            p->draw();
        }
        backend().endFrame();
    });
}

TEST_F(DamagedPackTest, BitmapFont)
{
    forEachDamaged("gui_pic/test.fnt", 60, [&](int) {
        std::shared_ptr<eng::Label> l = eng::Label::createBMFont("Score 0123456789 !?", "gui_pic/test.fnt", 200);
        if (!l) return;
        backend().beginFrame(false);
        l->draw();
        backend().endFrame();
    });
}
