// The players' backend: a window with an accelerated SDL renderer.
#include <SDL.h>

#include "engine/Log.h"
#include "sdl/SdlRaster.h"

namespace eng {

namespace {

// Goes by the keycode, so letters and digits follow the user's keyboard layout rather than fixed
// key positions.
Backend::Key keyOf(SDL_Keycode sym)
{
    switch (sym) {
        case SDLK_LEFT:
            return Backend::Key::Left;
        case SDLK_RIGHT:
            return Backend::Key::Right;
        case SDLK_a:
            return Backend::Key::A;
        case SDLK_d:
            return Backend::Key::D;
        case SDLK_1:
            return Backend::Key::Num1;
        case SDLK_2:
            return Backend::Key::Num2;
        case SDLK_3:
            return Backend::Key::Num3;
        case SDLK_4:
            return Backend::Key::Num4;
        case SDLK_SPACE:
            return Backend::Key::Space;
        default:
            return Backend::Key::Other;
    }
}

class WindowBackend : public SdlRasterBackend {
public:
    ~WindowBackend() override
    {
        // Taken down in reverse order of creation, since textures belong to the renderer and the
        // renderer to the window. The null checks let this run after an open() that stopped
        // halfway.
        releaseTextures();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Kept apart from the constructor so that failure can be returned. After false the object is
    // fit only to be destroyed.
    bool open(int w, int h)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logFailure("cannot start video: %s", SDL_GetError());
            return false;
        }
        m_window =
            SDL_CreateWindow("Vornhold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
        if (!m_window) {
            logFailure("cannot open a %dx%d window: %s", w, h, SDL_GetError());
            return false;
        }
        // With vsync, SDL_RenderPresent in endFrame() waits for the display. The fallback renderer
        // is not asked for it, so frame pacing cannot rely on that wait.
        SDL_Renderer* r = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(m_window, -1, 0);  // any renderer rather than none
        if (!r) {
            logFailure("cannot start a renderer: %s", SDL_GetError());
            return false;
        }
        // The view keeps its size and shape in a resized or fullscreen window (letterboxed), and
        // SDL maps the mouse through the same scaling, so touches stay in view pixels.
        SDL_RenderSetLogicalSize(r, w, h);
        SDL_SetWindowMinimumSize(m_window, w / 4, h / 4);
        attach(r, w, h);
        return true;
    }

    // A window always draws; the flag asks to keep this frame's pixels for a screenshot.
    void beginFrame(bool keepPixels) override
    {
        m_rasterizing = true;
        m_keep = keepPixels;
        m_calls = 0;
    }

    void endFrame() override
    {
        flushQuads();
        // Has to come before the present, because SDL leaves the back buffer's contents undefined
        // afterwards.
        if (m_keep) capture();
        SDL_RenderPresent(m_renderer);
    }

    Events poll() override
    {
        Events ev;
        SDL_Event e;
        // Empties the queue, so one result can hold several keys and touches in order of arrival,
        // while the flags merge repeated events.
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    ev.quit = true;
                    break;
                case SDL_KEYDOWN:
                    // Auto-repeat is dropped, so a held key is reported down once.
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_F11) {
                        toggleFullscreen();
                        break;
                    }
                    // Escape and the Android back key set the back flag and also go into keysDown,
                    // where keyOf() makes them Other.
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) ev.back = true;
                    ev.keysDown.push_back(keyOf(e.key.keysym.sym));
                    break;
                case SDL_KEYUP:
                    ev.keysUp.push_back(keyOf(e.key.keysym.sym));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        m_down = true;
                        touch(ev, 0, float(e.button.x), float(e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    // Moves count only while the left button is held, so a move always follows a
                    // touch down and hovering reports nothing.
                    if (m_down) touch(ev, 1, float(e.motion.x), float(e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && m_down) {
                        m_down = false;
                        touch(ev, 2, float(e.button.x), float(e.button.y));
                    }
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            // Minimising often loses the focus too, and m_background turns the
                            // pair into one report. A loss also cancels an earlier foreground from
                            // the same poll: lost, gained, lost gives background alone, while
                            // lost, gained gives both flags.
                            if (!m_background) ev.background = true, ev.foreground = false;
                            m_background = true;
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            if (m_background) ev.foreground = true;
                            m_background = false;
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
        }
        return ev;
    }

    bool showWarning(const std::string& title, const std::string& text) override
    {
        // SDL returns 0 on success, and only after the user has dismissed the box.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), m_window) == 0) return true;
        logFailure("no message box: %s", SDL_GetError());
        return false;
    }

private:
    void toggleFullscreen()
    {
        // The window is asked for its state, so no flag here can fall out of step with it. Desktop
        // fullscreen keeps the display mode, and the logical size set in open() scales the view to
        // fit.
        const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            logFailure("cannot switch fullscreen: %s", SDL_GetError());
    }

    // The mouse is touch id 0; the previous location is where the last event left it.
    void touch(Events& ev, int phase, float x, float y)
    {
        Touch t;
        t.id = 0;
        t.x = x;
        t.y = y;
        // A press has no earlier location, so previous equals current and the movement is zero.
        // After a press at x 100, a drag to 110 reports prevX 100.
        t.prevX = phase == 0 ? x : m_lastX;
        t.prevY = phase == 0 ? y : m_lastY;
        m_lastX = x;
        m_lastY = y;
        ev.touches.emplace_back(phase, t);
    }

    SDL_Window* m_window = nullptr;
    bool m_keep = false, m_down = false, m_background = false;
    float m_lastX = 0, m_lastY = 0;
};
}  // namespace

std::unique_ptr<Backend> createWindowBackend(const BackendOptions& opts)
{
    auto b = std::make_unique<WindowBackend>();
    // When open() fails, the half-built backend is destroyed on this return and the caller gets
    // null.
    if (!b->open(opts.width, opts.height)) return nullptr;
    return b;
}

}  // namespace eng
