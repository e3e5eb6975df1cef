// Owns the loaded level's scene data, script data and map, loads a level one step per call
// and frees it again.
#pragma once

namespace TARN {

class SceneData;
class ScriptData;
class Map;

class SceneMgr {
public:
    SceneMgr();
    ~SceneMgr();
    SceneMgr(const SceneMgr&) = delete;
    SceneMgr& operator=(const SceneMgr&) = delete;

    SceneData* getSceneData() const { return m_sceneData; }
    ScriptData* getScriptData() const { return m_scriptData; }
    Map* getMap() const { return m_map; }

    // One load step while loading is true; loading turns false after the last one. A load
    // that starts at step 0 first frees what an earlier level left.
    void loadRes(int level, bool& loading);
    void freeRes();

    // The step the next loadRes call performs (0 before a load and after it has finished).
    int getLoadStep() const { return m_loadStep; }
    // Forgets an unfinished load, so that the next loadRes starts at step 0.
    void resetLoad() { m_loadStep = 0; }

private:
    SceneData* m_sceneData = nullptr;
    ScriptData* m_scriptData = nullptr;
    Map* m_map = nullptr;
    int m_loadStep = 0;
    int m_loadLevel = -1;
};

}  // namespace TARN
