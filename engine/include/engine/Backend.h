// Backends, for the host and tests only: game code never includes this header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"

namespace eng {

enum class BackendMode { Window, Headless };

// One recorded draw call.
struct DrawCall {
    enum Kind { Quads, SolidRect, RectOutline, Poly, Label, Clear };
    DrawCall(Kind k = Quads) : kind(k) {}
    Kind kind;
    uint32_t textureId = 0;                // Quads
    std::weak_ptr<const Texture> texture;  // Quads: the texture while it lives
    std::vector<Quad> quads;               // Quads, in view pixels after the transform (y up)
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // rectangles, view pixels, y up
    Color4F color;
    std::vector<float> points;  // Poly
    bool closed = false;
    std::string text;  // Label (UTF-8)
};

struct BackendOptions {
    BackendMode mode = BackendMode::Headless;
    int width = 960, height = 540;
    // A window plays sound on the audio device if one is there (false: null audio); headless
    // runs always have null audio.
    bool audio = true;
    // Labels are shaped with the font (SDL_ttf), headless too, as screenshots show their text;
    // false gives the null text shaper (labels without pictures) to runs that never rasterize.
    bool text = true;
    bool record = false;  // keep every draw call of every frame
};

// The services a backend picks, for tests that want another. Sound on the audio device
// (SDL_mixer, on the driver SDL_AUDIODRIVER names) or null audio; labels shaped with the font
// or by the null text shaper. A change ends the audio output or closes the fonts and empties
// the labels' cache; asking for what is in use changes nothing.
void useAudioDevice(bool device);
void useFontShaper(bool withFont);

class Backend {
public:
    // Opens the renderer (SDL video for a window, SDL's software renderer headless) and picks
    // the audio and text services. Null, with a log line, on failure.
    static std::unique_ptr<Backend> create(const BackendOptions& opts);
    static Backend* current();
    virtual ~Backend();

    // Headless frames are drawn by the null renderer unless rasterize(true) was asked for that
    // frame; a window always rasterizes.
    virtual void beginFrame(bool rasterize) = 0;
    virtual void endFrame() = 0;  // presents (window) or keeps the surface (headless)
    // Writes the last rasterized frame as a PNG of the view size.
    virtual bool screenshot(const std::string& path) = 0;
    // Pixel of the last rasterized frame, (0, 0) top-left; RGBA.
    virtual Color4B pixel(int x, int y) const = 0;

    // The keys a host acts on; the window maps its own key codes to these, any other key to Other.
    enum class Key { Other, Left, Right, A, D, Num1, Num2, Num3, Num4, Space };

    // Window events: fills touches and flags; headless returns nothing.
    struct Events {
        bool quit = false, back = false, background = false, foreground = false;
        std::vector<std::pair<int, Touch>> touches;  // phase, touch
        std::vector<Key> keysDown, keysUp;
    };
    virtual Events poll() = 0;

    // A warning the player closes before the game goes on (modal); false when none was shown,
    // as headless, where there is nobody to show it to.
    virtual bool showWarning(const std::string& title, const std::string& text) { return false; }

    const std::vector<DrawCall>& recorded() const { return m_recorded; }
    void clearRecorded() { m_recorded.clear(); }
    void setRecording(bool on) { m_record = on; }
    bool recording() const { return m_record; }

    // Called by the drawing functions.
    virtual void drawQuads(const Texture& tex, const Quad* quads, int n) = 0;
    virtual void fillRect(float x0, float y0, float x1, float y1, const Color4F& c) = 0;
    virtual void outline(const float* xy, int n, bool closed, const Color4F& c) = 0;
    virtual void clear(const Color4F& c) = 0;
    void recordLabel(const std::string& text)
    {
        if (m_record) {
            DrawCall d{DrawCall::Label};
            d.text = text;
            m_recorded.push_back(d);
        }
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    // Draw calls of this frame. Calls with a coordinate out of range are dropped and not
    // counted, except on a frame that is neither rasterized, recorded nor checked, where no
    // call is looked at.
    unsigned drawCallsThisFrame() const { return m_calls; }

    // Checks the calls of frames that are neither rasterized nor recorded too (for tests).
    void setChecking(bool on) { m_check = on; }
    // Whether this frame's calls are looked at; when not, the drawing functions only count them.
    bool looksAtCalls() const { return m_rasterizing || m_record || m_check; }
    void countCall() { ++m_calls; }

protected:
    std::vector<DrawCall> m_recorded;
    bool m_record = false;
    bool m_check = false;
    bool m_rasterizing = false;
    int m_w = 0, m_h = 0;
    unsigned m_calls = 0;
};

}  // namespace eng
