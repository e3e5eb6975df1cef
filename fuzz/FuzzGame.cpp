/*
 * Runs the game without a window or sound, on a temporary package root where single files can be
 * swapped for a fuzzer's bytes. startGame() must come first: plant() and restore() build their
 * paths from g_root, and frame() and runLevel() draw through g_backend. Both live as long as the
 * process, so game state carries over between inputs. frame() goes through the director, while
 * runLevel() calls the level's parts directly.
 */
#include "FuzzGame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <jni.h>
#include <unistd.h>

#include "BattleScene.h"
#include "CDropList.h"
#include "CGame.h"
#include "CParticleList.h"
#include "Camera.h"
#include "GameEffect.h"
#include "Map.h"
#include "ObjMgr.h"
#include "OrnamentList.h"
#include "SceneMgr.h"
#include "Singleton.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"

extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL Java_com_wrenmoor_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint w, jint h);
}

namespace fs = std::filesystem;

namespace fuzz {

namespace {
std::unique_ptr<eng::Backend> g_backend;
std::string g_root;

void linkPack(const fs::path& pack, const fs::path& root)
{
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(pack)) {
        if (!e.is_regular_file()) continue;
        const fs::path to = root / fs::relative(e.path(), pack);
        // The link stores its target as given, so the pack directory must be an absolute path; a
        // relative one would be looked up from the link's own folder.
        fs::create_directories(to.parent_path());
        fs::create_symlink(e.path(), to);
    }
}
}  // namespace

void startGame()
{
    if (g_backend) return;
    char dir[] = "/tmp/vornhold-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    g_root = std::string(dir) + "/pack";
    linkPack(VORNHOLD_PACK_DIR, g_root);
    // The loaders' complaints about damaged bytes are expected: keep the output to the fuzzer's.
    if (!std::getenv("FUZZ_LOG")) eng::setLogSink([](const std::string&) {});
    // The paths and the fixed clock are set before the game starts, so its first file reads
    // already go through the linked root.
    eng::Files::shared().setPackageRoot(g_root);
    eng::Files::shared().setWritablePath(std::string(dir) + "/save/");
    eng::Clock::useFixedClock(1577836800);
    eng::BackendOptions o;
    o.mode = eng::BackendMode::Headless;
    o.audio = false;
    g_backend = eng::Backend::create(o);
    if (!g_backend) std::abort();
    eng::Director::shared().setDeltaTime(0.025f);
    JNI_OnLoad(nullptr, nullptr);
    Java_com_wrenmoor_engine_EngineRenderer_nativeInit(nullptr, nullptr, 960, 540);
}

void plant(const std::string& name, const uint8_t* data, size_t size)
{
    const fs::path p = fs::path(g_root) / name;
    std::error_code ec;
    // The link has to go first: opening it for writing would follow it and overwrite the demo
    // pack's own file. A name that does not exist yet is no error.
    fs::remove(p, ec);
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void restore(const std::string& name)
{
    const fs::path p = fs::path(g_root) / name;
    std::error_code ec;
    fs::remove(p, ec);
    // Suits only names the pack holds; for others the link is made but points at nothing.
    fs::create_symlink(fs::path(VORNHOLD_PACK_DIR) / name, p, ec);
}

std::string writable(const std::string& name) { return eng::Files::shared().writablePath() + name; }

void frame()
{
    g_backend->beginFrame(false);
    eng::Director::shared().drawScene();
    g_backend->endFrame();
    // 25000 microseconds matches the 0.025 second delta set in startGame(), so the clock and the
    // director's time step agree.
    eng::Clock::advanceMicros(25000);
}

void runLevel(int frames)
{
    using namespace TARN;
    CGame* game = CGame::getInstance();
    bool loading = true;
    // Each call does one step of the load, and loading turns false when it is done. The cap turns
    // a load that never ends into an abort, which the fuzzer reports.
    for (int calls = 0; loading && calls < 20000; ++calls) game->sceneMgr->loadRes(0, loading);
    if (loading) {
        std::fprintf(stderr, "the level load never ended\n");
        std::abort();
    }
    Camera* cam = Singleton<Camera>::getInstance();
    for (int f = 0; f < frames; ++f) {
        cam->update();
        if (Map* map = game->sceneMgr->getMap()) map->Logic();
        Singleton<GameEffect>::getInstance()->game_LogicEffects();
        game->objMgr->updateContainer();
        Singleton<CDropList>::getInstance()->Logic();
        Singleton<OrnamentList>::getInstance()->Logic();
        game->objMgr->Logic();
        Singleton<CParticleList>::getInstance()->Logic();
        g_backend->beginFrame(false);
        BattleScene::paintScene(BattleScene::BATTLE_MARKS);
        g_backend->endFrame();
    }
    // These lists are singletons that outlive the level, so they are emptied before its resources
    // are freed.
    Singleton<CParticleList>::getInstance()->clearList(PARTICLE_OWNER_ALL);
    Singleton<CDropList>::getInstance()->clearAll();
    game->sceneMgr->freeRes();
}

}  // namespace fuzz
