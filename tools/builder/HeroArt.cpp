/*
 * Turns JSON descriptions of animation sets into encoded game files. parseArtSets fills ArtSet
 * values, buildArt packs their blocks as modules into a one-row texture and makes frames that
 * refer to those modules by index, and artFiles encodes the result. buildArt reports bad input
 * only by returning an empty BuiltArt, which artFiles then refuses, while parseArtSets explains a
 * failure in its error string.
 */
#include "HeroArt.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "ByteWriter.h"
#include "Picture.h"
#include "Png.h"

namespace pack {

namespace {

// Part offsets are kept in 9 bits in the animation record.
bool fitsPart(int32_t v) { return v >= -256 && v <= 255; }

}  // namespace

BuiltArt buildArt(const ArtSet& art)
{
    BuiltArt out;
    // One module per distinct block look and one per looked layout, laid out left to right with
    // a pixel between.
    std::map<std::tuple<int, int, uint32_t>, int> moduleOf;
    std::map<int, int> lookModule;       // by layout
    std::map<int, ArtBlock> lookExtent;  // the layout's blocks' bounding box
    std::vector<uint32_t> colours;
    int x = 0, h = 1;
    // Keeps colours parallel to the sheet's modules and returns the new module's index. Widths 10
    // and 6 are placed at x 0 and 11 and leave x at 18, which becomes the texture width, last gap
    // included.
    auto addModule = [&](int16_t w, int16_t mh, uint32_t colour) {
        out.sheet.modules.push_back({w, mh, int16_t(x), 0});
        colours.push_back(colour);
        x += w + 1;
        h = std::max(h, int(mh));
        return int(out.sheet.modules.size()) - 1;
    };
    for (size_t l = 0; l < art.layouts.size(); ++l) {
        const auto& layout = art.layouts[l];
        for (const ArtBlock& b : layout)
            if (b.w <= 0 || b.h <= 0 || !fitsPart(b.x) || !fitsPart(b.y)) return BuiltArt();
        // An empty layout gets no module even with a look; it falls through to the block loop,
        // which adds nothing, and its frames end up without parts.
        if (art.looks.count(int(l)) && !layout.empty()) {
            int32_t left = layout[0].x, top = layout[0].y, right = left, bottom = top;
            for (const ArtBlock& b : layout) {
                left = std::min(left, b.x);
                top = std::min(top, b.y);
                right = std::max(right, b.x + b.w);
                bottom = std::max(bottom, b.y + b.h);
            }
            // Also keeps both extents within the int16_t casts below.
            if (right - left > 1024 || bottom - top > 1024) return BuiltArt();
            lookExtent[int(l)] = {int16_t(right - left), int16_t(bottom - top), left, top, 0};
            // Colour 0 has zero alpha, so moduleTexture leaves this area transparent for the
            // shapes painted later.
            lookModule[int(l)] = addModule(int16_t(right - left), int16_t(bottom - top), 0);
            continue;
        }
        for (const ArtBlock& b : layout) {
            auto key = std::make_tuple(int(b.w), int(b.h), b.colour);
            // The colour is part of the key, so equal sizes in two colours need two modules, while
            // an identical block in another layout reuses the first.
            if (!moduleOf.count(key)) moduleOf[key] = addModule(b.w, b.h, b.colour);
        }
    }
    out.sheet.texture = art.texture;
    out.textureW = std::max(1, x);
    out.textureH = h;
    Canvas canvas(out.textureW, out.textureH, 0);
    // Replaces the whole pixel buffer, so it must run before the shapes are painted.
    canvas.rgba = moduleTexture(out.textureW, out.textureH, out.sheet.modules, colours);
    for (const auto& [layout, module] : lookModule) {
        const SheetModule& m = out.sheet.modules[size_t(module)];
        const ArtBlock& e = lookExtent[layout];
        // The extent's corner is negated to bring anchor coordinates into the module: a left edge
        // of -8 gives an offset of 8.
        paintShapes(canvas, m.x, m.y, m.w, m.h, float(-e.x), float(-e.y), art.looks.at(layout).shapes);
    }
    out.rgba = canvas.rgba;

    AnimationSet& s = out.set;
    s.sheetIds = {int16_t(art.sheetId)};
    // One reference per module in sheet order, so both lists share an index. The sheet id fills
    // the high 16 bits: sheet 3, module 2 gives 0x00030002.
    for (size_t m = 0; m < out.sheet.modules.size(); ++m)
        s.moduleRefs.push_back(uint32_t(art.sheetId) << 16 | uint32_t(m));
    s.colBoxes = {art.colBox};
    s.attBoxes = {art.attBox};
    // Actions with equal velocities share one motion. A parsed set has at most 255 actions, so its
    // motion indices fit the uint8_t cast below.
    std::map<std::pair<int, int>, int> motionOf;
    for (const ArtAction& a : art.actions) {
        if (a.layout < 0 || a.layout >= int(art.layouts.size())) return BuiltArt();
        AnimAction action;
        auto mk = std::make_pair(int(a.vx), int(a.vy));
        if (!motionOf.count(mk)) {
            motionOf[mk] = int(s.motions.size());
            s.motions.push_back({a.vx, a.vy, 0, 0, 0});
        }
        action.motion = uint8_t(motionOf[mk]);
        const auto looked = lookModule.find(a.layout);
        int n = std::max(1, a.frames);
        for (int f = 0; f < n; ++f) {
            AnimFrame frame;
            // The first frame is unmoved; a bob of 2 over five frames gives 0, -2, 2, -2, 2.
            int dy = f == 0 ? 0 : ((f % 2) ? -a.bob : a.bob);
            if (looked != lookModule.end()) {
                const ArtBlock& e = lookExtent[a.layout];
                int32_t py = e.y + dy;
                // A bob that would leave the part range is dropped for this frame. The unmoved e.y
                // fits, being the smallest of block offsets already checked.
                if (!fitsPart(py) || !fitsPart(e.x)) py = e.y;
                frame.parts.push_back({0, looked->second, e.x, py});
            } else {
                for (const ArtBlock& b : art.layouts[size_t(a.layout)]) {
                    int32_t py = b.y + dy;
                    // Decided block by block: with a bob of 1, a block at y 255 stays put on a
                    // frame that moves down while the others still move.
                    if (!fitsPart(py)) py = b.y;
                    frame.parts.push_back({0, moduleOf[std::make_tuple(int(b.w), int(b.h), b.colour)], b.x, py});
                }
            }
            // The entry takes the index its frame is about to get, so it must be added before the
            // frame is pushed.
            action.entries.push_back({int(s.frames.size()), std::max(1, a.delay), uint16_t(f == 0 ? a.key : 0)});
            s.frames.push_back(frame);
        }
        s.actions.push_back(action);
    }
    return out;
}

namespace {

using nlohmann::json;

// A missing or non-integer element reads as 0, so short rows are padded and an empty array gives
// an all-zero box.
int num(const json& row, size_t i)
{
    return row.is_array() && i < row.size() && row[i].is_number_integer() ? row[i].get<int>() : 0;
}

AnimBox box(const json& j) { return {int16_t(num(j, 0)), int16_t(num(j, 1)), int16_t(num(j, 2)), int16_t(num(j, 3))}; }

// Anything but an object gives the ArtAction defaults. A member that cannot convert to a number
// makes value() throw, which parseArtSets catches.
ArtAction action(const json& j)
{
    ArtAction a;
    if (!j.is_object()) return a;
    a.frames = j.value("frames", 1);
    a.delay = j.value("delay", 2);
    a.layout = j.value("layout", 0);
    a.bob = j.value("bob", 1);
    a.vx = int8_t(j.value("vx", 0));
    a.vy = int8_t(j.value("vy", 0));
    a.key = uint16_t(j.value("key", 0));
    return a;
}

}  // namespace

bool parseArtSets(const std::string& text, std::vector<ArtSet>& out, std::string& error)
{
    // Parsing without exceptions turns bad text into a discarded value, which the overload below
    // rejects; the last argument allows comments in the JSON.
    return parseArtSets(json::parse(text, nullptr, false, true), out, error);
}

bool parseArtSets(const json& j, std::vector<ArtSet>& out, std::string& error)
{
    if (j.is_discarded() || !j.is_object() || !j.contains("sets") || !j["sets"].is_array()) {
        error = "not an object with a list of sets";
        return false;
    }
    // Read once, before the sets, because the looks of all of them draw on the same library.
    ShapeLibrary library;
    if (!shapeLibraryFromJson(j.value("shapes", json()), library, error)) return false;
    try {
        for (const json& s : j["sets"]) {
            ArtSet set;
            set.id = s.value("id", -1);
            set.sheetId = s.value("sheet", -1);
            set.texture = s.value("texture", "");
            set.colBox = box(s.value("colBox", json::array()));
            set.attBox = box(s.value("attBox", json::array()));
            for (const json& l : s.value("layouts", json::array())) {
                std::vector<ArtBlock> blocks;
                for (const json& b : l) {
                    ArtBlock block;
                    block.w = int16_t(num(b, 0));
                    block.h = int16_t(num(b, 1));
                    block.x = num(b, 2);
                    block.y = num(b, 3);
                    // Without a string in fifth place the block keeps its opaque white default;
                    // "ff8000ff" is read as 0xff8000ff.
                    if (b.is_array() && b.size() > 4 && b[4].is_string())
                        block.colour = uint32_t(std::strtoul(b[4].get<std::string>().c_str(), nullptr, 16));
                    blocks.push_back(block);
                }
                set.layouts.push_back(blocks);
            }
            // A named copy, because items() only refers to the object and would outlive a
            // temporary in the loop header.
            const json looks = s.value("looks", json::object());
            for (const auto& [key, look] : looks.items()) {
                const int layout = std::atoi(key.c_str());
                // Comparing the text again rejects keys such as "01" or "2x", which atoi would
                // read as 1 and 2.
                if (layout < 0 || size_t(layout) >= set.layouts.size() || key != std::to_string(layout)) {
                    error = "set " + std::to_string(set.id) + ": look for a layout \"" + key + "\" it lacks";
                    return false;
                }
                if (!lookFromJson(look, library, set.looks[layout], error)) {
                    error = "set " + std::to_string(set.id) + ", look " + key + ": " + error;
                    return false;
                }
            }
            int count = s.value("actionCount", 0);
            // The defaults of -1, an empty texture and a count of 0 make missing members fail
            // here.
            if (set.id < 0 || set.sheetId < 0 || set.texture.empty() || count <= 0 || count > 255) {
                error = "set " + std::to_string(set.id) + ": id, sheet, texture or action count missing";
                return false;
            }
            const ArtAction def = action(s.value("default", json::object()));
            const json listed = s.value("actions", json::object());
            // Gives each index an action: a count of 3 with only "1" listed yields default,
            // listed, default. A listed action fills its gaps from the built-in values in
            // action(), not from the set's "default".
            for (int i = 0; i < count; ++i) {
                const std::string key = std::to_string(i);
                set.actions.push_back(listed.contains(key) ? action(listed[key]) : def);
            }
            // Sets are appended as they are completed, so a failure in a later one leaves the
            // earlier ones in out.
            out.push_back(set);
        }
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool artFiles(const BuiltArt& art, int id, int sheetId, std::vector<NamedFile>& out)
{
    // Catches the empty result of a rejected build; out is replaced only once the PNG has been
    // encoded.
    if (art.set.actions.empty() || art.sheet.texture.empty()) return false;
    std::vector<uint8_t> png = pngRgba(art.textureW, art.textureH, art.rgba);
    if (png.empty()) return false;
    out = {{std::to_string(id) + ".gifac", encodeAnimation(art.set)},
           {std::to_string(id) + ".xy", encodePositions(art.set)},
           {std::to_string(sheetId) + ".omd", encodeSheet(art.sheet)},
           {art.sheet.texture + ".png", png}};
    return true;
}

}  // namespace pack
