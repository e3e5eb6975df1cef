/*
 * Turns the text of a ".fnt" font into a FontDesc, line by line. fields() splits a line into its
 * tag and a map of values, num() reads bounded integers from that map, and parseFnt() uses the tag
 * to choose what they fill. Lines with other tags are skipped, and entries are added to what the
 * FontDesc already holds.
 */
#include "core/BitmapFont.h"

#include <cstdlib>

namespace eng {

namespace {
// key=value pairs of one ".fnt" line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line, std::string& tag)
{
    std::map<std::string, std::string> out;
    size_t i = 0, n = line.size();
    auto skip = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skip();
    size_t t0 = i;
    while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
    tag = line.substr(t0, i - t0);
    while (i < n) {
        skip();
        size_t k0 = i;
        while (i < n && line[i] != '=' && line[i] != ' ') ++i;
        std::string key = line.substr(k0, i - k0);
        // A word without '=' is dropped: in "info bold size=32" only size is stored.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t v0 = ++i;
            while (i < n && line[i] != '"') ++i;
            value = line.substr(v0, i - v0);
            // Steps over the closing quote; a value that lacks one runs to the end of the line.
            // Quotes let a value hold blanks, as in file="my font.png".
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
    // end stays at the start when there are no digits. A number too long for a long is capped by
    // strtol() and then fails the range test. Text after the digits is ignored: "12px" reads as
    // 12.
    if (end == it->second.c_str() || v < lo || v > hi) return 0;
    return int(v);
}

}  // namespace

bool parseFnt(const std::vector<uint8_t>& bytes, FontDesc& d)
{
    std::string text(bytes.begin(), bytes.end());
    size_t pos = 0;
    bool sawCommon = false;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        // The last line may lack a newline; pos then passes the end and the loop stops.
        if (eol == std::string::npos) eol = text.size();
        std::string tag;
        auto f = fields(text.substr(pos, eol - pos), tag);
        pos = eol + 1;
        if (tag == "common") {
            d.lineHeight = num(f, "lineHeight", 0, 4096);
            sawCommon = true;
        } else if (tag == "page") {
            // A page line without an id counts as page 0, and the first one that names a file
            // wins.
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
            // The pair is ordered: "AV" and "VA" are separate entries.
            d.kerning[{uint32_t(num(f, "first", 0, 0x10ffff)), uint32_t(num(f, "second", 0, 0x10ffff))}] =
                num(f, "amount", -4096, 4096);
        }
    }
    return sawCommon && !d.page.empty();
}

}  // namespace eng
