/*
 * Runs the game one frame at a time: draw() first carries out a waiting screen change, then lets
 * the current screen do its logic and paint. SetState only records the wanted screen in
 * pendingStateFlag, so a running screen can ask for its successor without being deleted in the
 * middle of its own code. Touches and the back key go to curState; GST_RUN gets whole touch sets
 * in frame coordinates, other screens one touch scaled to the design size. Platform switches
 * arrive through storeSwitches and wait in s_pendingSwitches until a CGame is built.
 */
#include "CGame.h"

#include <atomic>
#include <sstream>

#include "CGameStateFac.h"
#include "GameState.h"
#include "SoundPlayer.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Render.h"
#include "engine/Texture.h"

namespace TARN {

namespace {

constexpr int kSwitchCount = 11;

// Written by the platform layer's thread, possibly before CGame exists; CGame takes them over
// when it is built.
std::atomic<int32_t> s_pendingSwitches[kSwitchCount];

}  // namespace

std::function<void(GST_FLAG)> CGame::onStateBuilt;

CGame::CGame()
{
    setKeypadEnabled(true);
    setTouchEnabled(true);
    for (int i = 0; i < kSwitchCount; ++i) sdkSwitches[i] = s_pendingSwitches[i].load();
}

CGame::~CGame()
{
    // The screen's destructor may still use the UI layout service, so it goes first.
    delete curState;
    curState = nullptr;
    releaseOwned();
    delete[] scriptVars;
    scriptVars = nullptr;
    delete[] touchIds;
    touchIds = nullptr;
    SoundPlayer::getInstance()->stopAllEffSound();
}

void CGame::setCurLevelId(int16_t id)
{
    // Setting the same id again must not touch preLevelId: going 5, 6, 6 leaves it at 5, where a
    // plain copy would make it 6.
    if (id == curLevelId) return;
    preLevelId = curLevelId;
    curLevelId = id;
}

void CGame::draw() { drawFrame(); }

void CGame::drawFrame()
{
    _tryToChangeState();
    if (curState) {
        curState->logic();
        curState->paint();
    }
}

void CGame::SetState(GST_FLAG flag)
{
    // With no screen there is nothing to return to, so preStateFlag stays as it is. A SetState
    // made while a screen is being built also comes this way, and the next frame picks it up.
    if (!curState) {
        pendingStateFlag = flag;
        return;
    }
    const GST_FLAG cur = curState->getStateFlag();
    if (flag == cur || flag == pendingStateFlag) return;
    preStateFlag = cur;
    pendingStateFlag = flag;
}

GameState* CGame::buildState(GST_FLAG flag)
{
    GameState* state = CGameStateFac::CreateState(flag);
    eng::HostPlatform& host = eng::HostPlatform::shared();
    host.currentScreen = flag;
    ++host.screensBuilt;
    if (onStateBuilt) onStateBuilt(flag);
    return state;
}

void CGame::_tryToChangeState()
{
    if (pendingStateFlag == GST_NONE) return;
    const GST_FLAG want = GST_FLAG(pendingStateFlag);
    if (!curState) {
        curState = buildState(want);
        return;
    }
    if (want == curState->getStateFlag()) return;
    // The old screen goes before the new one is built, so the two do not exist together. Unused
    // textures are dropped only after the build, so that pictures both screens need can stay
    // loaded.
    delete curState;
    curState = nullptr;
    curState = buildState(want);
    eng::TextureCache::shared().removeUnusedTextures();
}

GST_FLAG CGame::getCurStateFlag() const { return curState ? curState->getStateFlag() : GST_NONE; }

namespace {

enum class TouchPhase { Began, Moved, Ended };

// The battle's move and aim fingers live in the record while other screens are up; one lifted
// there is no longer held when the battle comes back.
void forgetLiftedFingers(CGame& game, const eng::TouchSet& touches)
{
    if (!game.touchIds || game.getCurStateFlag() == GST_RUN) return;
    for (const eng::Touch& t : touches)
        for (int k = 0; k < 2; ++k)
            if (game.touchIds[k] == t.id) game.touchIds[k] = -1;
}

void routeTouches(CGame& game, eng::TouchSet* touches, TouchPhase phase)
{
    GameState* state = game.curState;
    if (!state || !touches) return;
    if (phase == TouchPhase::Ended) forgetLiftedFingers(game, *touches);
    if (state->getStateFlag() == GST_RUN) {
        switch (phase) {
            case TouchPhase::Began:
                state->touchesBegan(touches);
                break;
            case TouchPhase::Moved:
                state->touchesMoved(touches);
                break;
            case TouchPhase::Ended:
                state->touchesEnded(touches);
                break;
        }
        return;
    }
    if (touches->empty()) return;
    const eng::Director& director = eng::Director::shared();
    // On a 1920 x 1080 frame both factors are 2, so a touch at (960, 540) reaches the screen as
    // (480, 270).
    const float sx = director.frameWidth() / 960.0f;
    const float sy = director.frameHeight() / 540.0f;
    // Without a view there is no sensible conversion; such a touch cannot come from a screen.
    if (sx <= 0 || sy <= 0) return;
    const eng::Touch& first = touches->front();
    eng::Touch design;
    design.id = first.id;
    design.x = first.x / sx;
    design.y = first.y / sy;
    design.prevX = first.prevX / sx;
    design.prevY = first.prevY / sy;
    switch (phase) {
        case TouchPhase::Began:
            state->touchBegan(&design);
            break;
        case TouchPhase::Moved:
            state->touchMoved(&design);
            break;
        case TouchPhase::Ended:
            state->touchEnded(&design);
            break;
    }
}

}  // namespace

void CGame::touchesBegan(eng::TouchSet* touches)
{
    // One-shot: the flag is cleared at the first touch, and the music resumes even when there is
    // no screen to receive that touch.
    if (resumeMusicOnTouch) {
        resumeMusicOnTouch = false;
        eng::AudioEngine::shared().resumeBackgroundMusic();
    }
    routeTouches(*this, touches, TouchPhase::Began);
}

void CGame::touchesMoved(eng::TouchSet* touches) { routeTouches(*this, touches, TouchPhase::Moved); }

void CGame::touchesEnded(eng::TouchSet* touches) { routeTouches(*this, touches, TouchPhase::Ended); }

void CGame::touchesCancelled(eng::TouchSet* touches)
{
    // Not passed on to the screens.
    if (touches) forgetLiftedFingers(*this, *touches);
}

void CGame::backKeyPressed()
{
    if (curState) curState->backKeyPressed();
}

void CGame::Play_Sound_BG(int type)
{
    if (!musicOn) return;
    SoundPlayer* player = SoundPlayer::getInstance();
    // Types 1 to 12 become tracks 3 to 14, and 14 to 17 become 45 to 48. Type 13 is an effect, yet
    // it is silenced with the music by the test above.
    if (type >= 1 && type <= 12) {
        player->playBkMusic(type + 2);
    } else if (type == 13) {
        player->playEffSound(SND_WARNING);
    } else if (type >= 14 && type <= 17) {
        player->playBkMusic(type + 31);
    } else {
        player->playBkMusic(SND_WARNING);
    }
}

namespace {
const float kWhileLineStep[7] = {16, 20, 24, 30, 36, 24, 26};
const int kWhileLineY[7] = {270, 320, 190, 100, 130, 370, 460};
const int kWhileLineW[7] = {240, 320, 300, 390, 390, 240, 240};

// A rectangle given by its top-left corner on the 960 x 540 design screen (y down).
void fillDesignRect(int x, int y, int w, int h, const eng::Color4F& c)
{
    // The renderer's y runs upwards, so the edges swap: y 100 with height 2 fills from 438 to 440.
    eng::drawSolidRect(float(x), float(540 - y - h), float(x + w), float(540 - y), c);
}
}  // namespace

void CGame::logicWhileLine()
{
    for (int i = 0; i < 7; ++i) whileLineX[i] -= kWhileLineStep[i];
}

void CGame::paintWhileLine()
{
    fillDesignRect(0, 0, 960, 540, eng::Color4F{0, 0, 0, 180 / 255.0f});
    const eng::Color4F white{1, 1, 1, 1};
    for (int i = 0; i < 7; ++i) {
        const int x = int(whileLineX[i]);
        fillDesignRect(x, kWhileLineY[i], kWhileLineW[i], 2, white);
        // Wrapping happens here, not in logicWhileLine, and only once the line has wholly left:
        // the first one, 240 wide, starts over at 960 when x reaches -240.
        if (whileLineX[i] + kWhileLineW[i] <= 0) whileLineX[i] = 960;
    }
}

void CGame::ClearString()
{
    ClearCGString();
    if (textLabel) removeChild(textLabel);
    textLabel = nullptr;
}

// Removes every block line DrawStringInBlock added (tags 0 .. cgStringCount - 1).
void CGame::ClearCGString()
{
    // textLabel does not keep its label alive, so its tag is read, and the pointer dropped, before
    // the child is removed.
    for (int i = 0; i < cgStringCount; ++i) {
        if (textLabel && textLabel->tag() == i) textLabel = nullptr;
        removeChildByTag(i);
    }
    cgStringCount = 0;
}

void CGame::storeSwitches(const char* text)
{
    if (!text) return;
    eng::log("switches = %s", text);
    CGame* game = hasInstance() ? getInstance() : nullptr;
    for (int i = 0; i < kSwitchCount && text[i] != '\0'; ++i) {
        const int32_t v = int32_t(static_cast<unsigned char>(text[i])) - '0';
        // Both places are written: the atomics feed a CGame built later, the record serves the one
        // that exists now. Text "102" sets switches 0 to 2 to 1, 0 and 2; characters past the
        // eleventh are ignored.
        s_pendingSwitches[i].store(v);
        if (game) game->sdkSwitches[i] = v;
    }
}

}  // namespace TARN
