// The real frame loop driven by the fuzzer's bytes: every three bytes are one event (a touch
// down, move or up at a point of the view, the back key, going to the background and back, or
// a run of frames). The game carries on from one input to the next, as a long play session.
#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"
#include "engine/Director.h"

namespace {
void touch(int phase, int x, int y)
{
    static float lastX = 0, lastY = 0;
    eng::Touch t;
    t.x = float(x);
    t.y = float(y);
    t.prevX = phase == 0 ? t.x : lastX;
    t.prevY = phase == 0 ? t.y : lastY;
    lastX = t.x;
    lastY = t.y;
    eng::TouchSet set{t};
    eng::Director::shared().dispatchTouches(phase, set);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startGame();
    static bool down = false;
    int frames = 0;
    for (size_t i = 0; i + 2 < size && frames < 4000; i += 3) {
        const int x = data[i + 1] * 960 / 256, y = data[i + 2] * 540 / 256;
        switch (data[i] % 8) {
            case 0:
            case 1:
                touch(down ? 1 : 0, x, y);
                down = true;
                break;
            case 2:
                if (down) touch(2, x, y);
                down = false;
                break;
            case 3:
                eng::Director::shared().dispatchBackKey();
                break;
            case 4:
                if (eng::Application* app = eng::Application::shared()) {
                    app->enterBackground();
                    app->enterForeground();
                }
                break;
            default:
                for (int f = 0; f < 1 + data[i + 1] % 64; ++f, ++frames) fuzz::frame();
                break;
        }
    }
    return 0;
}
