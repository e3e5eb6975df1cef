// No window, no display: SDL's software renderer on a surface of the view size. Frames not
// asked to rasterize only go through the checks and the recorder.
#include <SDL.h>

#include <cstring>

#include "engine/Log.h"
#include "sdl/SdlRaster.h"

namespace eng {

namespace {
class HeadlessBackend : public SdlRasterBackend {
public:
    ~HeadlessBackend() override
    {
        // The order matters: destroying the renderer also frees its textures, so they must go
        // first, and the renderer draws into the surface, so the surface goes last. The base
        // destructor then finds no textures left.
        releaseTextures();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }

    bool open(int w, int h)
    {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!m_surface) {
            logFailure("cannot make a %dx%d frame surface: %s", w, h, SDL_GetError());
            return false;
        }
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(m_surface);
        if (!r) {
            logFailure("cannot start the software renderer: %s", SDL_GetError());
            // The surface is left to the destructor, which copes with a half-opened backend.
            return false;
        }
        attach(r, w, h);
        return true;
    }

    void beginFrame(bool rasterize) override
    {
        m_rasterizing = rasterize;
        m_calls = 0;
    }

    void endFrame() override
    {
        // Comes before the rasterize check because joined quads must still be checked, counted and
        // recorded on a frame that is not drawn.
        flushQuads();
        if (!m_rasterizing) return;
        // SDL may hold back queued drawing; this puts it on the surface before the pixels are
        // read.
        SDL_RenderFlush(m_renderer);
        SDL_LockSurface(m_surface);
        m_pixels.resize(size_t(m_w) * size_t(m_h) * 4);
        // Copied row by row, since the surface's pitch may be wider than the 4 * m_w bytes of a
        // packed row.
        for (int y = 0; y < m_h; ++y)
            std::memcpy(&m_pixels[size_t(y) * size_t(m_w) * 4],
                        static_cast<const uint8_t*>(m_surface->pixels) + size_t(y) * size_t(m_surface->pitch),
                        size_t(m_w) * 4);
        SDL_UnlockSurface(m_surface);
        // The pixels stay readable through later frames that are not rasterized.
        m_hasFrame = true;
        m_rasterizing = false;
    }

    Events poll() override { return Events(); }

private:
    SDL_Surface* m_surface = nullptr;
};
}  // namespace

std::unique_ptr<Backend> createHeadlessBackend(const BackendOptions& opts)
{
    auto b = std::make_unique<HeadlessBackend>();
    if (!b->open(opts.width, opts.height)) return nullptr;
    return b;
}

}  // namespace eng
