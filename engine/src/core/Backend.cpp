/*
 * Creates the window or headless backend, makes it the current one and sets audio and text shaping
 * to match its options. The latest successful create() wins; a refused size or a failed creation
 * leaves the current backend and the audio as they were. g_current does not own the backend: the
 * caller does.
 */
#include "engine/Backend.h"

#include "engine/Audio.h"
#include "engine/Log.h"

namespace eng {

std::unique_ptr<Backend> createHeadlessBackend(const BackendOptions& opts);
std::unique_ptr<Backend> createWindowBackend(const BackendOptions& opts);

namespace {
Backend* g_current = nullptr;
}

std::unique_ptr<Backend> Backend::create(const BackendOptions& opts)
{
    if (opts.width <= 0 || opts.height <= 0 || opts.width > 16384 || opts.height > 16384) {
        logFailure("view size %dx%d refused", opts.width, opts.height);
        return nullptr;
    }
    std::unique_ptr<Backend> b =
        opts.mode == BackendMode::Window ? createWindowBackend(opts) : createHeadlessBackend(opts);
    if (!b) return nullptr;
    b->m_record = opts.record;
    g_current = b.get();
    // Headless runs have null audio: no audio thread runs beside them (a forked test, say).
    useAudioDevice(opts.mode == BackendMode::Window && opts.audio);
    useFontShaper(opts.text);
    if (opts.audio) AudioEngine::shared().open();
    return b;
}

Backend* Backend::current() { return g_current; }

Backend::~Backend()
{
    // An older backend destroyed after a newer one was created must not clear the newer one's
    // pointer.
    if (g_current == this) g_current = nullptr;
}

}  // namespace eng
