// The director: frame loop, running scene, view size, frame time; and the application class.
#pragma once

#include <memory>

#include "engine/Node.h"

namespace eng {

class Director {
public:
    static Director& shared();

    // The view: its frame size in pixels, set once by the host (hasView() false before).
    bool hasView() const { return m_viewW > 0; }
    void setFrameSize(int w, int h);
    int frameWidth() const { return m_viewW; }
    int frameHeight() const { return m_viewH; }

    void setDisplayStats(bool on) { m_stats = on; }
    bool displayStats() const { return m_stats; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    void runWithScene(std::shared_ptr<Scene> scene);
    Scene* runningScene() const { return m_scene.get(); }

    // Asks the loop to end; the host leaves its loop after the current frame.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

    // Measured time of the last frame in seconds (exactly the interval in headless runs).
    float deltaTime() const { return m_delta; }
    void setDeltaTime(float dt) { m_delta = dt; }
    unsigned frameCount() const { return m_frames; }

    // One frame: clear, visit the running scene (no-op while stopped). Called by the host.
    void drawScene();

    // Input, called by the host: delivered to the running scene's touch- or keypad-enabled
    // layers (depth first, in child order).
    void dispatchTouches(int phase, TouchSet& touches);  // 0 began, 1 moved, 2 ended, 3 cancelled
    void dispatchBackKey();
    void dispatchMenuKey();

    void reset();  // for tests: forget scene, view and state

private:
    int m_viewW = 0, m_viewH = 0;
    bool m_stats = true, m_animating = true, m_ended = false;
    double m_interval = 1.0 / 60;
    float m_delta = 0;
    unsigned m_frames = 0;
    std::shared_ptr<Scene> m_scene;
};

// The engine application: the host calls run(), which calls launch(); the host forwards
// background and foreground.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    int run();  // calls launch(); 0 when it returned true
};

}  // namespace eng
