/*
 * Makes text labels and draws them as textured quads. A TTF label is one picture of the whole
 * text, taken from a cache or shaped on a miss, while a bitmap-font label is a list of glyph quads
 * cut from a shared page. LabelBuilder fills in the texture, size and glyphs once, and draw()
 * applies anchor and colour each time, so those can change without a rebuild. The text cache, the
 * current shaper and the default font file are shared by all labels, which is why swapping the
 * shaper also empties the cache.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "core/BitmapFont.h"
#include "core/TextShaper.h"
#include "engine/Backend.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {
// Counts pictures made on a cache miss. Cache hits leave it alone, and clearing the cache does not
// reset it.
unsigned long long g_shaped = 0;

// Rendered TTF texts, most recently used first. The picture is white and tinted when drawn, so
// one entry serves every colour; position and anchor belong to each label. A text drawn every
// frame is shaped once while it stays among the recent ones.
const size_t kMaxCachedTexts = 256;
// At four bytes a pixel, 256 pictures of 256 x 128 reach exactly this size, so with larger
// pictures the byte limit evicts before the count does.
const size_t kMaxCachedBytes = 32u * 1024 * 1024;

struct CachedText {
    // The index key again, so that evicting from the end of the list can find the matching index
    // entry.
    std::string key;
    TexturePtr texture;  // null for an empty text
    float w = 0, h = 0;
    // Size of the RGBA data, noted before the picture is handed to the texture.
    size_t bytes = 0;
};

// The list holds the entries in order of use, the index points into it, and bytes is the sum over
// the list. Every change has to keep the three in step.
struct TextCache {
    std::list<CachedText> order;
    std::unordered_map<std::string, std::list<CachedText>::iterator> index;
    size_t bytes = 0;

    // A hit becomes the most recent entry. The returned pointer is good until the next add() or
    // clear(), which may destroy the entry.
    const CachedText* find(const std::string& key)
    {
        auto it = index.find(key);
        if (it == index.end()) return nullptr;
        // Splicing relinks the node without copying it, so the iterators stored in the index stay
        // valid.
        order.splice(order.begin(), order, it->second);
        return &*it->second;
    }

    // The key must not be in the cache yet; ttf() adds only after find() has missed.
    void add(CachedText entry)
    {
        bytes += entry.bytes;
        order.push_front(std::move(entry));
        // The key is read from the list because the entry's own string has just been moved away.
        index[order.front().key] = order.begin();
        // The newest entry stays even when it alone is over the budget.
        while (order.size() > 1 && (order.size() > kMaxCachedTexts || bytes > kMaxCachedBytes)) {
            // Size and key are read from the last entry before pop_back() destroys it.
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

// Built on first use, so it is ready even for a call made while other statics are still being set
// up.
TextCache& textCache()
{
    static TextCache c;
    return c;
}

// The zero bytes keep the parts apart: without them path "f1" at size 2 and path "f" at size 12
// would both start with "f12" and could share a picture.
std::string cacheKey(const std::string& path, int pixelSize, const std::string& utf8)
{
    std::string key = path;
    key += '\0';
    key += std::to_string(pixelSize);
    key += '\0';
    key += utf8;
    return key;
}

// Starts as the font set at build time. A change affects labels made afterwards; existing ones
// keep their picture.
std::string& fontFile()
{
    static std::string f = VORNHOLD_FONT;
    return f;
}

// The font shaper until a backend asks for another.
struct Shaper {
    std::unique_ptr<TextShaper> shaper = makeTtfShaper();
    bool withFont = true;
};

Shaper& shaper()
{
    static Shaper s;
    return s;
}

// The suffix must be given in lower case, since only the characters of s are lowered.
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

// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD one byte at a time.
uint32_t nextCodepoint(const std::string& s, size_t& i)
{
    // The index moves on by at least one byte per call, so a loop over any input ends. The caller
    // must make sure that i is inside the string.
    unsigned char c = (unsigned char)s[i++];
    if (c < 0x80) return c;
    // Number of continuation bytes by lead byte: 0xc3 gives 1, 0xe2 gives 2, 0xf0 gives 3. A stray
    // continuation byte such as 0x82 gives -1.
    int extra = c >= 0xf0 && c < 0xf8 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0 || c >= 0xf8) return 0xfffd;
    // Keeps the payload bits of the lead byte: five, four or three of them for one, two or three
    // further bytes. For e2 82 ac this gives 2, then 0x82, then 0x20ac.
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed; the next call reads it as a new
        // start.
        if (i >= s.size() || ((unsigned char)s[i] & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | ((unsigned char)s[i++] & 0x3f);
    }
    return cp;
}

}  // namespace

struct LabelBuilder {
    static std::shared_ptr<Label> ttf(const std::string& utf8, const std::string& fontName, float size)
    {
        // The finite test comes first in meaning too: a NaN would pass both range comparisons.
        if (!std::isfinite(size) || size < 1 || size > 512) {
            log("label font size %g refused", double(size));
            return nullptr;
        }
        // Sizes are rounded before the lookup, so 12.4 and 12 share one picture while m_fontSize
        // keeps the value asked for.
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
        TextShaper& text = *shaper().shaper;
        // Opened before the test for empty text, so a font that cannot be opened gives null even
        // for an empty label. An empty label has no texture and is not cached.
        if (!text.openFont(path, pixels)) return nullptr;
        if (utf8.empty()) return label;
        CachedText entry;
        if (!render(text, path, pixels, utf8, entry)) return nullptr;  // logged; tried again next time
        label->m_texture = entry.texture;
        label->m_w = entry.w;
        label->m_h = entry.h;
        entry.key = key;
        textCache().add(std::move(entry));
        return label;
    }

    // Shapes and rasterizes the text, white on transparent.
    static bool render(TextShaper& text, const std::string& path, int pixels, const std::string& utf8, CachedText& out)
    {
        ImageData img;
        if (!text.shape(path, pixels, utf8, img)) return false;
        if (!img.empty()) ++g_shaped;  // the null text shaper makes no pictures
        out.w = float(img.width);
        out.h = float(img.height);
        // Must be read before the picture is moved into the texture on the next line.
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
        // The page name is relative to the font file: "ui/a.fnt" with page "a.png" loads
        // "ui/a.png".
        std::string dir = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
        TexturePtr tex = TextureCache::shared().addImage(dir + d.page);
        if (!tex) return nullptr;  // logged by the loader

        auto label = std::make_shared<Label>();
        label->m_text = text;
        label->m_texture = tex;
        label->m_fontSize = float(d.lineHeight);
        const float tw = float(tex->pixelsWide()), th = float(tex->pixelsHigh());
        struct Placed {
            float l, t, r, b;
            Glyph g;
        };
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
            // A character the font lacks takes no room and leaves prev alone, so kerning is looked
            // up between the glyphs on either side of it.
            if (it == d.glyphs.end()) continue;
            const Glyph& g = it->second;
            auto k = d.kerning.find({prev, cp});
            if (k != d.kerning.end()) penX += k->second;
            // Wraps between glyphs, not words: at width 100, a pen at 95 and an advance of 10
            // start a new line. The test for penX > 0 lets a glyph wider than the limit stand
            // alone instead of leaving an empty line before it.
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
        // Line counts from 0, so two lines of height 20 give 40. A glyph whose top lies 23 below
        // the first line's top then ends up at y = 17 below.
        label->m_h = float((line + 1) * d.lineHeight);
        for (const Placed& p : placed) {
            Quad q;
            // Texture coordinates are fractions of the page in pixels, with v running down from
            // the top as in the font file.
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

Label::Label() { m_ax = m_ay = 0.5f; }

Label::~Label() = default;

void Label::setDefaultFontFile(const std::string& path) { fontFile() = path; }

const std::string& Label::defaultFontFile() { return fontFile(); }

unsigned long long Label::shapedCount() { return g_shaped; }

void Label::clearTextCache() { textCache().clear(); }

void Label::closeFonts() { shaper().shaper->closeFonts(); }

// Does nothing when the wanted kind is already in use, so repeated calls keep the cache. Labels
// made earlier keep the pictures they have.
void useFontShaper(bool withFont)
{
    Shaper& s = shaper();
    if (s.withFont == withFont) return;
    // Pictures of the other shaper must not be served from the cache.
    s.shaper->closeFonts();
    textCache().clear();
    s.shaper = withFont ? makeTtfShaper() : makeNullTextShaper();
    s.withFont = withFont;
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
    // A direct call goes through visit(), which sets the transform and calls draw() again with
    // m_visiting set.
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
    // Moves the anchor point to the node's origin: a width of 100 with anchor 0.5 shifts the quads
    // by -50.
    const float dx = -m_ax * m_w, dy = -m_ay * m_h;
    std::vector<Quad> quads;
    // No glyph quads means a TTF label, drawn as one quad over the whole texture.
    if (m_glyphs.empty()) {
        Quad q;
        q.tl = {0, m_h, 0, {}, 0, 0};
        q.bl = {0, 0, 0, {}, 0, 1};
        q.tr = {m_w, m_h, 0, {}, 1, 0};
        q.br = {m_w, 0, 0, {}, 1, 1};
        quads.push_back(q);
    } else {
        // A copy, so the shift and colour below do not pile up in m_glyphs from frame to frame.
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
