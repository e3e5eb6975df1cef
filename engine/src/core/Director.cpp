/*
 * Holds the running scene, draws it one frame at a time and hands touches and keys to its layers.
 * An event first collects the enabled layers of the whole tree and then calls them one by one, so
 * a layer switched on or off by a handler is affected from the next event on. An Application
 * registers itself as the shared one while it lives.
 */
#include "engine/Director.h"

#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/Render.h"

namespace eng {

namespace {
Application* g_app = nullptr;

// Every enabled layer of the tree, depth first in child order; held so that a handler may
// change the tree while later layers still get the event.
void collectLayers(const std::shared_ptr<Node>& n, bool touch, std::vector<std::shared_ptr<Node>>& out)
{
    if (auto* l = dynamic_cast<Layer*>(n.get())) {
        if (touch ? l->touchEnabled() : l->keypadEnabled()) out.push_back(n);
    }
    // A disabled layer does not shut off its children: the walk goes on below it.
    for (const auto& c : n->children()) collectLayers(c, touch, out);
}
}  // namespace

Director& Director::shared()
{
    static Director d;
    return d;
}

void Director::setFrameSize(int w, int h)
{
    if (hasView()) return;  // set once
    if (w <= 0 || h <= 0) {
        logFailure("view size %dx%d refused", w, h);
        return;
    }
    m_viewW = w;
    m_viewH = h;
}

// Gives up the director's hold on the old scene; a null scene is allowed, and drawScene() then
// just clears the view.
void Director::runWithScene(std::shared_ptr<Scene> scene) { m_scene = std::move(scene); }

void Director::drawScene()
{
    // While animation is off, the view is not cleared and the frame is not counted.
    if (!m_animating) return;
    resetTransforms();
    if (Backend* b = Backend::current()) b->clear(clearColor());
    ++m_frames;
    if (m_scene) {
        std::shared_ptr<Scene> keep = m_scene;  // the game may replace the scene mid-frame
        keep->visit();
    }
    flushQuads();
    resetTransforms();
}

void Director::dispatchTouches(int phase, TouchSet& touches)
{
    if (!m_scene || touches.empty()) return;
    std::vector<std::shared_ptr<Node>> layers;
    collectLayers(m_scene, true, layers);
    for (auto& n : layers) {
        // collectLayers() stores only nodes that are layers, so this cast cannot give null.
        auto* l = dynamic_cast<Layer*>(n.get());
        // The layers are all handed the caller's own set, not copies. A phase outside 0..3 calls
        // nothing.
        switch (phase) {
            case 0:
                l->touchesBegan(&touches);
                break;
            case 1:
                l->touchesMoved(&touches);
                break;
            case 2:
                l->touchesEnded(&touches);
                break;
            case 3:
                l->touchesCancelled(&touches);
                break;
            default:
                break;
        }
    }
}

void Director::dispatchBackKey()
{
    if (!m_scene) return;
    std::vector<std::shared_ptr<Node>> layers;
    // false picks the layers by keypadEnabled() instead of touchEnabled().
    collectLayers(m_scene, false, layers);
    for (auto& n : layers) dynamic_cast<Layer*>(n.get())->backKeyPressed();
}

void Director::dispatchMenuKey()
{
    if (!m_scene) return;
    std::vector<std::shared_ptr<Node>> layers;
    collectLayers(m_scene, false, layers);
    for (auto& n : layers) dynamic_cast<Layer*>(n.get())->menuKeyPressed();
}

void Director::reset()
{
    m_viewW = m_viewH = 0;
    m_stats = true;
    m_animating = true;
    m_ended = false;
    m_interval = 1.0 / 60;
    m_delta = 0;
    m_frames = 0;
    m_scene.reset();
    resetTransforms();
}

Application::Application() { g_app = this; }

Application::~Application()
{
    // A later Application may have taken the pointer over in its constructor; then it stays.
    if (g_app == this) g_app = nullptr;
}

Application* Application::shared() { return g_app; }

// Follows the convention of process exit codes: 0 when launch() succeeds, 1 when it does not.
int Application::run() { return launch() ? 0 : 1; }

}  // namespace eng
