// The root layer: frame loop, screen machine, input routing, and the global game record that
// every subsystem reads and writes directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "GST_FLAG.h"
#include "Singleton.h"
#include "engine/Node.h"
#include "rotateParam.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace TARN {

class GameState;
class GlobalData;
class GameData;
class ParticleData;
class UIData;
class SceneMgr;
class ObjMgr;
class Image;
class G_Image;

// A record member of count entries: the type itself for 1, else an array.
template <class T, int N>
using RecordMember = std::conditional_t<N == 1, T, T[N]>;

struct GamePoint {
    float x = 0;
    float y = 0;
};

class CGame : public eng::Layer, public Singleton<CGame> {
public:
    CGame();
    ~CGame() override;

    virtual GST_FLAG getPreStateFlag() const { return GST_FLAG(preStateFlag); }
    virtual int16_t getCurLevelId() const { return curLevelId; }
    virtual void setCurLevelId(int16_t id);
    virtual int16_t getPreLevelId() const { return preLevelId; }

    void Init_Game();
    // The record's battle counters as a level load starts them: times, energy, score, kills,
    // coins, the aim point and the script values. The loading screen and the test fixtures use it.
    void resetLevelCounters();

    // The engine's per-frame draw callback.
    void draw() override;
    void drawFrame();

    void SetState(GST_FLAG flag);
    void _tryToChangeState();
    // GST_NONE while there is no screen (before the first frame and while one is being built).
    GST_FLAG getCurStateFlag() const;
    GameState* getCurState() const { return curState; }

    void touchesBegan(eng::TouchSet* touches) override;
    void touchesMoved(eng::TouchSet* touches) override;
    void touchesEnded(eng::TouchSet* touches) override;
    void touchesCancelled(eng::TouchSet* touches) override;
    void backKeyPressed() override;
    void menuKeyPressed() override {}

    void Play_Sound_BG(int type);
    void logicWhileLine();
    void paintWhileLine();

    // Text labels on the layer; the text is GB2312.
    void DrawString(const char* text, int x, int y, const uint8_t* colour, int fontSize, const char* fontName);
    void DrawStringInBlock(const char* text, const int* block, const uint8_t* colour, int fontSize,
                           const char* fontName);
    void ClearString();
    void ClearCGString();

    // Stores the platform switches from a text of digits: character i gives switch i as its code
    // minus '0'; a shorter text leaves the later switches as they are. Safe on any thread and
    // before CGame exists: only integers are written.
    static void storeSwitches(const char* text);

    // Every field of the record as "name value..." lines, arrays in index order.
    std::string dumpRecord() const;

    // Called each time the factory has built a screen (the host's --trace).
    static std::function<void(GST_FLAG)> onStateBuilt;

    // ---- The global game record ----
#define RECORD_FIELD(type, name, count) RecordMember<type, count> name{};
#define RECORD_OWNED(type, name, count) type* name{};
#include "CGameFields.h"
#undef RECORD_FIELD
#undef RECORD_OWNED

private:
    void setStartValues();  // Init_Game's start values, before the saved progress is read
    void releaseOwned();    // the objects and pictures Init_Game made
    GameState* buildState(GST_FLAG flag);
};

// The one game every screen and object belongs to.
inline CGame* game() { return CGame::getInstance(); }

}  // namespace TARN
