// Drawing shared by the window and headless backends: one SDL renderer, upright quads as
// texture copies and the others through SDL_RenderGeometry with per-vertex colour, and the
// checks and recording of the null renderer.
#pragma once

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/Backend.h"

namespace eng {

class SdlRasterBackend : public Backend {
public:
    SdlRasterBackend();
    ~SdlRasterBackend() override;

    void drawQuads(const Texture& tex, const Quad* quads, int n) override;
    void fillRect(float x0, float y0, float x1, float y1, const Color4F& c) override;
    void outline(const float* xy, int n, bool closed, const Color4F& c) override;
    void clear(const Color4F& c) override;
    bool screenshot(const std::string& path) override;
    Color4B pixel(int x, int y) const override;

    void dropTexture(uint32_t id);
    static void dropTextureEverywhere(uint32_t id);

protected:
    // Set by the subclass once its renderer exists.
    void attach(SDL_Renderer* r, int w, int h);
    void releaseTextures();
    // Copies what the renderer shows into m_pixels (RGBA, top row first).
    bool capture();

    SDL_Renderer* m_renderer = nullptr;
    bool m_hasFrame = false;
    std::vector<uint8_t> m_pixels;

private:
    SDL_Texture* gpuTexture(const Texture& tex);
    void copyQuad(SDL_Texture* t, const Texture& tex, const Quad& q);
    void drawTriangles(SDL_Texture* t, const Quad* quads, int n);
    bool checkFinite(const float* v, size_t n);

    std::unordered_map<uint32_t, SDL_Texture*> m_textures;
    std::vector<SDL_Vertex> m_verts;
    std::vector<int> m_indices;
    bool m_warnedBad = false;
};

// Writes RGBA pixels as a PNG. False, with a log line, on failure.
bool writePng(const std::string& path, int w, int h, const uint8_t* rgba);

}  // namespace eng
