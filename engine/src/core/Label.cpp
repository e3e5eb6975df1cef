#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {
// Far above any line of the game's text; it bounds the memory one label can take.
const long long kMaxLabelPixels = 16LL * 1024 * 1024;

unsigned long long g_shaped = 0;

// Rendered TTF texts, most recently used first. The picture is white and tinted when drawn, so
// one entry serves every colour; position and anchor belong to each label. A text drawn every
// frame is shaped once while it stays among the recent ones.
const size_t kMaxCachedTexts = 256;
const size_t kMaxCachedBytes = 32u * 1024 * 1024;

struct CachedText {
    std::string key;
    TexturePtr texture;  // null for an empty text
    float w = 0, h = 0;
    size_t bytes = 0;
};

struct TextCache {
    std::list<CachedText> order;
    std::unordered_map<std::string, std::list<CachedText>::iterator> index;
    size_t bytes = 0;

    const CachedText* find(const std::string& key)
    {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        order.splice(order.begin(), order, it->second);
        return &*it->second;
    }

    void add(CachedText entry)
    {
        bytes += entry.bytes;
        order.push_front(std::move(entry));
        index[order.front().key] = order.begin();
        // The newest entry stays even when it alone is over the budget.
        while (order.size() > 1 && (order.size() > kMaxCachedTexts || bytes > kMaxCachedBytes)) {
            bytes -= order.back().bytes;
            index.erase(order.back().key);
            order.pop_back();
        }
    }

    void clear()
    {
        index.clear();
        order.clear();
        bytes = 0;
    }
};

TextCache& textCache()
{
    static TextCache c;
    return c;
}

std::string cacheKey(const std::string& path, int pixelSize, const std::string& utf8)
{
    std::string key = path;
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key += utf8;
    return key;
}

std::string& fontFile()
{
    static std::string f = VORNHOLD_FONT;
    return f;
}

// Open fonts by (file, pixel size); they stay open until Label::closeFonts().
std::map<std::pair<std::string, int>, TTF_Font*>& fonts()
{
    static std::map<std::pair<std::string, int>, TTF_Font*> m;
    return m;
}

bool endsWithCi(const std::string& s, const char* suffix)
{
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower((unsigned char)s[s.size() - n + i]) != suffix[i]) return false;
    return true;
}

// A name that is a font file is looked up in the package; every other name ("Thonburi",
// "Arial", ...) is the bundled CJK font.
std::string fontPathFor(const std::string& name)
{
    if (endsWithCi(name, ".ttf") || endsWithCi(name, ".ttc") || endsWithCi(name, ".otf"))
        return Files::shared().fullPath(name);
    return fontFile();
}

TTF_Font* openFont(const std::string& path, int size)
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(path, size);
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        log("cannot open font \"%s\": %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts()[key] = f;
    return f;
}

// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD one byte at a time.
uint32_t nextCodepoint(const std::string& s, size_t& i)
{
    unsigned char c = (unsigned char)s[i++];
    if (c < 0x80) return c;
    int extra = c >= 0xf0 && c < 0xf8 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0 || c >= 0xf8) return 0xfffd;
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || ((unsigned char)s[i] & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | ((unsigned char)s[i++] & 0x3f);
    }
    return cp;
}

struct Glyph {
    int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0, adv = 0;
};

struct FontDesc {
    int lineHeight = 0;
    std::string page;
    std::map<uint32_t, Glyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;
};

// key=value pairs of one ".fnt" line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag)
{
    std::map<std::string, std::string> out;
    size_t i = 0, n = line.size();
    auto skip = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skip();
    size_t t0 = i;
    while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
    tag = line.substr(t0, i - t0);
    while (i < n) {
        skip();
        size_t k0 = i;
        while (i < n && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(k0, i - k0);
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t v0 = ++i;
            while (i < n && line[i] != '"') ++i;
            value = line.substr(v0, i - v0);
            if (i < n) ++i;
        } else {
            size_t v0 = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(v0, i - v0);
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// Numbers of a font description are kept to a sane range; a bad one reads as 0.
int num(const std::map<std::string, std::string>& f, const char* key, int lo, int hi)
{
    auto it = f.find(key);
    if (it == f.end()) return 0;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str() || v < lo || v > hi) return 0;
    return int(v);
}

bool parseFnt(const std::vector<uint8_t>& bytes, FontDesc& d)
{
    std::string text(bytes.begin(), bytes.end());
    size_t pos = 0;
    bool sawCommon = false;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string tag;
        auto f = fields(text.substr(pos, eol - pos), tag);
        pos = eol + 1;
        if (tag == "common") {
            d.lineHeight = num(f, "lineHeight", 0, 4096);
            sawCommon = true;
        } else if (tag == "page") {
            if (num(f, "id", 0, 255) == 0 && d.page.empty()) {
                auto it = f.find("file");
                if (it != f.end()) d.page = it->second;
            }
        } else if (tag == "char") {
            if (num(f, "page", 0, 255) != 0) continue;  // one page is all we draw
            Glyph g;
            g.x = num(f, "x", 0, 65535);
            g.y = num(f, "y", 0, 65535);
            g.w = num(f, "width", 0, 4096);
            g.h = num(f, "height", 0, 4096);
            g.xoff = num(f, "xoffset", -4096, 4096);
            g.yoff = num(f, "yoffset", -4096, 4096);
            g.adv = num(f, "xadvance", -4096, 4096);
            d.glyphs[uint32_t(num(f, "id", 0, 0x10ffff))] = g;
        } else if (tag == "kerning") {
            d.kerning[{uint32_t(num(f, "first", 0, 0x10ffff)), uint32_t(num(f, "second", 0, 0x10ffff))}] =
                num(f, "amount", -4096, 4096);
        }
    }
    return sawCommon && !d.page.empty();
}
}  // namespace

struct LabelBuilder {
    static std::shared_ptr<Label> ttf(const std::string& utf8, const std::string& fontName, float size)
    {
        if (!std::isfinite(size) || size < 1 || size > 512) {
            log("label font size %g refused", double(size));
            return nullptr;
        }
        const int pixels = int(std::lround(size));
        const std::string path = fontPathFor(fontName);
        auto label = std::make_shared<Label>();
        label->m_text = utf8;
        label->m_fontSize = size;
        const std::string key = cacheKey(path, pixels, utf8);
        if (const CachedText* hit = textCache().find(key)) {
            label->m_texture = hit->texture;
            label->m_w = hit->w;
            label->m_h = hit->h;
            return label;
        }
        TTF_Font* font = openFont(path, pixels);
        if (!font) return nullptr;
        if (utf8.empty()) return label;
        CachedText entry;
        if (!render(font, utf8, entry)) return nullptr;  // logged; tried again next time
        label->m_texture = entry.texture;
        label->m_w = entry.w;
        label->m_h = entry.h;
        entry.key = key;
        textCache().add(std::move(entry));
        return label;
    }

    // Shapes and rasterizes the text, white on transparent.
    static bool render(TTF_Font* font, const std::string& utf8, CachedText& out)
    {
        int tw = 0, th = 0;
        if (utf8.find('\n') == std::string::npos && TTF_SizeUTF8(font, utf8.c_str(), &tw, &th) == 0 &&
            (long long)tw * th > kMaxLabelPixels) {
            log("label \"%.40s...\" too large (%dx%d)", utf8.c_str(), tw, th);
            return false;
        }
        SDL_Color white{255, 255, 255, 255};
        ++g_shaped;
        SDL_Surface* s = utf8.find('\n') != std::string::npos
                             ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, 0)
                             : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
        if (!s) {
            log("cannot render label \"%s\": %s", utf8.c_str(), TTF_GetError());
            return false;
        }
        if ((long long)s->w * s->h > kMaxLabelPixels) {
            log("label \"%.40s...\" too large (%dx%d)", utf8.c_str(), s->w, s->h);
            SDL_FreeSurface(s);
            return false;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) {
            log("cannot convert label \"%s\": %s", utf8.c_str(), SDL_GetError());
            return false;
        }
        ImageData img;
        img.width = rgba->w;
        img.height = rgba->h;
        img.rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&img.rgba[size_t(y) * size_t(rgba->w) * 4],
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                        size_t(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        out.w = float(img.width);
        out.h = float(img.height);
        out.bytes = img.rgba.size();
        out.texture = makeTexture(std::move(img));
        return true;
    }

    static std::shared_ptr<Label> bmfont(const std::string& text, const std::string& fntFile, float width)
    {
        std::vector<uint8_t> bytes;
        if (!Files::shared().readFile(fntFile, bytes)) return nullptr;  // logged
        FontDesc d;
        if (!parseFnt(bytes, d)) {
            log("bitmap font \"%s\" has no common line or page", fntFile.c_str());
            return nullptr;
        }
        size_t slash = fntFile.rfind('/');
        std::string dir = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
        TexturePtr tex = TextureCache::shared().addImage(dir + d.page);
        if (!tex) return nullptr;  // logged by the loader

        auto label = std::make_shared<Label>();
        label->m_text = text;
        label->m_texture = tex;
        label->m_fontSize = float(d.lineHeight);
        const float tw = float(tex->pixelsWide()), th = float(tex->pixelsHigh());
        struct Placed { float l, t, r, b; Glyph g; };
        std::vector<Placed> placed;
        int penX = 0, line = 0, maxW = 0;
        uint32_t prev = 0;
        for (size_t i = 0; i < text.size();) {
            uint32_t cp = nextCodepoint(text, i);
            if (cp == '\n') {
                maxW = std::max(maxW, penX);
                penX = 0;
                ++line;
                prev = 0;
                continue;
            }
            auto it = d.glyphs.find(cp);
            if (it == d.glyphs.end()) continue;
            const Glyph& g = it->second;
            auto k = d.kerning.find({prev, cp});
            if (k != d.kerning.end()) penX += k->second;
            if (width > 0 && penX > 0 && float(penX + g.adv) > width) {
                maxW = std::max(maxW, penX);
                penX = 0;
                ++line;
            }
            float top = float(line * d.lineHeight + g.yoff);  // y down from the first line's top
            placed.push_back({float(penX + g.xoff), top, float(penX + g.xoff + g.w), top + float(g.h), g});
            penX += g.adv;
            prev = cp;
        }
        maxW = std::max(maxW, penX);
        label->m_w = float(maxW);
        label->m_h = float((line + 1) * d.lineHeight);
        for (const Placed& p : placed) {
            Quad q;
            float u0 = float(p.g.x) / tw, u1 = float(p.g.x + p.g.w) / tw;
            float v0 = float(p.g.y) / th, v1 = float(p.g.y + p.g.h) / th;
            float t = label->m_h - p.t, b = label->m_h - p.b;  // to y up
            q.tl = {p.l, t, 0, {}, u0, v0};
            q.bl = {p.l, b, 0, {}, u0, v1};
            q.tr = {p.r, t, 0, {}, u1, v0};
            q.br = {p.r, b, 0, {}, u1, v1};
            label->m_glyphs.push_back(q);
        }
        return label;
    }
};

Label::Label()
{
    m_ax = m_ay = 0.5f;
}

Label::~Label() = default;

void Label::setDefaultFontFile(const std::string& path)
{
    fontFile() = path;
}

const std::string& Label::defaultFontFile()
{
    return fontFile();
}

unsigned long long Label::shapedCount()
{
    return g_shaped;
}

void Label::clearTextCache()
{
    textCache().clear();
}

void Label::closeFonts()
{
    for (auto& kv : fonts()) TTF_CloseFont(kv.second);
    fonts().clear();
    if (TTF_WasInit()) TTF_Quit();
}

std::shared_ptr<Label> Label::createTTF(const std::string& utf8, const std::string& fontName, float fontSize)
{
    return LabelBuilder::ttf(utf8, fontName, fontSize);
}

std::shared_ptr<Label> Label::createBMFont(const std::string& text, const std::string& fntFile, float width)
{
    return LabelBuilder::bmfont(text, fntFile, width);
}

void Label::draw()
{
    if (!m_visiting) {
        visit();
        return;
    }
    if (!m_texture) return;
    Backend* b = Backend::current();
    if (!b) return;
    flushQuads();  // what was joined before the label goes out before it
    if (!b->looksAtCalls()) {
        b->countCall();  // the one call of its quads
        return;
    }
    b->recordLabel(m_text);
    const float dx = -m_ax * m_w, dy = -m_ay * m_h;
    std::vector<Quad> quads;
    if (m_glyphs.empty()) {
        Quad q;
        q.tl = {0, m_h, 0, {}, 0, 0};
        q.bl = {0, 0, 0, {}, 0, 1};
        q.tr = {m_w, m_h, 0, {}, 1, 0};
        q.br = {m_w, 0, 0, {}, 1, 1};
        quads.push_back(q);
    } else {
        quads = m_glyphs;
    }
    for (Quad& q : quads) {
        for (V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            v->x += dx;
            v->y += dy;
            v->color = m_color;
        }
    }
    drawTexturedQuads(m_texture, quads.data(), int(quads.size()));
}

}  // namespace eng
