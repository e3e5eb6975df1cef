// Label pictures with SDL2_ttf: one open font per file and pixel size, blended white text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>

#include "core/TextShaper.h"
#include "engine/Log.h"

namespace eng {

namespace {
// Far above any line of the game's text; it bounds the memory one label can take.
const long long kMaxLabelPixels = 16LL * 1024 * 1024;

// Both entry points go through font(), which starts SDL_ttf when first needed and keeps what it
// opens. A font loaded early by openFont() is therefore found ready by a later shape() with the
// same path and size.
class TtfShaper : public TextShaper {
public:
    bool openFont(const std::string& path, int pixels) override { return font(path, pixels) != nullptr; }

    bool shape(const std::string& path, int pixels, const std::string& utf8, ImageData& out) override
    {
        TTF_Font* f = font(path, pixels);
        if (!f) return false;
        int tw = 0, th = 0;
        // Measuring first turns down an oversized line before its surface is allocated: 70000 by
        // 300 is 21,000,000 pixels, over the limit of 16,777,216. TTF_SizeUTF8 measures a single
        // line, so text with line breaks waits for the check on the finished surface.
        if (utf8.find('\n') == std::string::npos && TTF_SizeUTF8(f, utf8.c_str(), &tw, &th) == 0 &&
            (long long)tw * th > kMaxLabelPixels) {
            log("label \"%.40s...\" too large (%dx%d)", utf8.c_str(), tw, th);
            return false;
        }
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = utf8.find('\n') != std::string::npos
                             ? TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, 0)
                             : TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
        if (!s) {
            log("cannot render label \"%s\": %s", utf8.c_str(), TTF_GetError());
            return false;
        }
        if ((long long)s->w * s->h > kMaxLabelPixels) {
            log("label \"%.40s...\" too large (%dx%d)", utf8.c_str(), s->w, s->h);
            SDL_FreeSurface(s);
            return false;
        }
        // RGBA32 means the bytes lie in memory as R, G, B, A on little and big endian machines
        // alike, the order that out.rgba takes.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) {
            log("cannot convert label \"%s\": %s", utf8.c_str(), SDL_GetError());
            return false;
        }
        out.width = rgba->w;
        out.height = rgba->h;
        out.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
        SDL_LockSurface(rgba);
        // Copied row by row because surface rows may be padded: pitch can exceed width * 4, while
        // out.rgba has no gaps.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.rgba[size_t(y) * size_t(rgba->w) * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                        size_t(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return true;
    }

    void closeFonts() override
    {
        // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last. A later
        // font() call starts the library again.
        for (auto& kv : m_fonts) TTF_CloseFont(kv.second);
        m_fonts.clear();
        if (TTF_WasInit()) TTF_Quit();
    }

private:
    TTF_Font* font(const std::string& path, int size)
    {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logFailure("cannot start the font renderer: %s", TTF_GetError());
            return nullptr;
        }
        // The size is part of the key, so one file at 20 and at 32 pixels is two fonts. A failed
        // open is not stored, so the next request tries again.
        auto key = std::make_pair(path, size);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), size);
        if (!f) {
            logFailure("cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
            return nullptr;
        }
        m_fonts[key] = f;
        return f;
    }

    // Open fonts by (file, pixel size); they stay open until closeFonts().
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
};
}  // namespace

std::unique_ptr<TextShaper> makeTtfShaper() { return std::make_unique<TtfShaper>(); }

}  // namespace eng
