/*
 * Turns JSON sources into the values and models the pack steps encode, and sends the encoded
 * results to PackContext::write. Files come in through readJsonObject, lookups then pick
 * rectangles, number tables or colours out of the parsed object, and the converters build whole
 * animations and module sheets. Failures that are checked for go through stepFail, which prints
 * and gives back false for the caller to return. A value of an unexpected type can instead make
 * nlohmann::json throw, and runPack catches that per step.
 */
#include "vornpack/JsonSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "builder/Picture.h"
#include "builder/Png.h"
#include "builder/SpriteArt.h"

namespace pack {

using nlohmann::json;

bool stepFail(const char* step, const std::string& what)
{
    std::fprintf(stderr, "vornpack %s: %s\n", step, what.c_str());
    return false;
}

std::vector<std::string> jsonFilesIn(const std::string& dir)
{
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code overloads report a missing or unreadable folder without throwing, which
    // leaves the list empty.
    if (std::filesystem::is_directory(dir, ec))
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory iteration has no specified order; sorting keeps the order in which sources are
    // handled the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

bool readJsonObject(const char* step, const std::string& path, json& out)
{
    std::ifstream in(path);
    if (!in) return stepFail(step, path + " missing");
    try {
        // The arguments after the stream are: no callback, throw on bad syntax, skip comments. The
        // throw is what the catch below turns into a reported failure.
        out = json::parse(in, nullptr, true, true);
    } catch (const json::parse_error& e) {
        return stepFail(step, path + " is not valid JSON: " + e.what());
    }
    if (!out.is_object()) return stepFail(step, path + " is not a JSON object");
    return true;
}

bool readOptionalJsonObject(const char* step, const std::string& path, json& out)
{
    std::error_code ec;
    // Only absence is forgiven: a file that is there still has to parse as an object.
    if (!std::filesystem::exists(path, ec)) {
        out = json::object();
        return true;
    }
    return readJsonObject(step, path, out);
}

namespace {

bool wholeNumber(const json& v)
{
    // Fractions are refused by type, not by value: 3.0 is stored as a float and fails here
    // although it is whole.
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

// Appends the whole numbers of v, rows of a table in order; false on anything else.
bool flatNumbers(const json& v, std::vector<int>& out, int depth)
{
    if (wholeNumber(v)) {
        out.push_back(v.get<int>());
        return true;
    }
    // Two levels of array are allowed. In [[1, 2], [3, 4]] the table is depth 0 and its rows depth
    // 1; an array inside a row would be depth 2 and fails. A bare number passes above, which is
    // how a one-number entry is read.
    if (!v.is_array() || depth > 1) return false;
    for (const json& x : v)
        if (!flatNumbers(x, out, depth + 1)) return false;
    return true;
}

}  // namespace

bool formBlockRect(const char* step, const std::string& path, const json& screen, int form, int block, int r[4])
{
    const std::string which = path + ": block " + std::to_string(block) + " of form " + std::to_string(form);
    for (const json& f : screen.value("forms", json::array())) {
        // A missing id reads as -1 and so matches no form numbered from 0. If a matching form
        // lacks the block, the search goes on to later forms with the same id.
        if (!f.is_object() || f.value("id", -1) != form) continue;
        for (const json& b : f.value("blocks", json::array())) {
            if (!b.is_object() || b.value("block", -1) != block) continue;
            const json rect = b.value("rect", json());
            if (!rect.is_array() || rect.size() != 4 || !std::all_of(rect.begin(), rect.end(), wholeNumber))
                return stepFail(step, which + " has no rectangle of four whole numbers");
            // Copied only after all four elements have passed, so r is untouched on failure.
            for (size_t k = 0; k < 4; ++k) r[k] = rect[k].get<int>();
            return true;
        }
    }
    return stepFail(step, which + " missing");
}

bool readFormBlockRect(const PackContext& ctx, const char* step, const char* file, int form, int block, int r[4])
{
    const std::string path = ctx.sourceDir + "/ui/screens/" + file;
    json screen;
    return readJsonObject(step, path, screen) && formBlockRect(step, path, screen, form, block, r);
}

bool readArtLayout(const PackContext& ctx, const char* step, ArtLayout& out)
{
    out.path = ctx.sourceDir + "/ui/layout.json";
    return readJsonObject(step, out.path, out.entries);
}

bool layoutNumbers(const char* step, const ArtLayout& layout, const char* key, size_t count, int* out)
{
    const std::string which = layout.path + ": entry \"" + key + "\"";
    if (!layout.entries.contains(key)) return stepFail(step, which + " missing");
    std::vector<int> numbers;
    // Collecting into a local vector lets the total be compared with count before anything reaches
    // out, which must have room for count ints.
    if (!flatNumbers(layout.entries[key], numbers, 0) || numbers.size() != count)
        return stepFail(step, which + (count == 1 ? " is not a whole number"
                                                  : " is not " + std::to_string(count) + " whole numbers"));
    std::copy(numbers.begin(), numbers.end(), out);
    return true;
}

int jsonAt(const json& row, size_t i)
{
    return row.is_array() && i < row.size() && row[i].is_number() ? row[i].get<int>() : 0;
}

uint32_t jsonColour(const json& j, const char* key, uint32_t def)
{
    if (!j.contains(key) || !j[key].is_string()) return def;
    // strtoul takes hex digits with or without a 0x prefix and yields 0 for text that starts with
    // neither.
    return uint32_t(std::strtoul(j[key].get<std::string>().c_str(), nullptr, 16));
}

AnimationSet animationFromJson(const json& a)
{
    auto at = jsonAt;
    AnimationSet set;
    // Unlike the rows read through at(), which fall back to 0, a sheet id that is not a number
    // throws here.
    for (const json& id : a.value("sheets", json::array())) set.sheetIds.push_back(int16_t(id.get<int>()));
    // The first number goes into the upper 16 bits, the second into the lower: [2, 5] becomes
    // 0x00020005. The mask keeps a negative second number from overwriting the upper half.
    for (const json& r : a.value("moduleRefs", json::array()))
        set.moduleRefs.push_back(uint32_t(at(r, 0)) << 16 | (uint32_t(at(r, 1)) & 0xffff));
    for (const json& f : a.value("frames", json::array())) {
        AnimFrame frame;
        frame.colBox = uint8_t(f.value("colBox", 0));
        frame.attBox = uint8_t(f.value("attBox", 0));
        for (const json& p : f.value("parts", json::array()))
            frame.parts.push_back({at(p, 0), at(p, 1), at(p, 2), at(p, 3)});
        set.frames.push_back(frame);
    }
    for (const json& act : a.value("actions", json::array())) {
        AnimAction action;
        action.motion = uint8_t(act.value("motion", 0));
        for (const json& e : act.value("entries", json::array()))
            action.entries.push_back({at(e, 0), at(e, 1), uint16_t(at(e, 2))});
        set.actions.push_back(action);
    }
    auto boxes = [&](const char* key, std::vector<AnimBox>& out) {
        for (const json& b : a.value(key, json::array()))
            out.push_back({int16_t(at(b, 0)), int16_t(at(b, 1)), int16_t(at(b, 2)), int16_t(at(b, 3))});
    };
    boxes("colBoxes", set.colBoxes);
    boxes("attBoxes", set.attBoxes);
    // Four numbers come from the source; the fifth member is set to 0 whatever the row holds.
    for (const json& m : a.value("motions", json::array()))
        set.motions.push_back({int8_t(at(m, 0)), int8_t(at(m, 1)), int8_t(at(m, 2)), int8_t(at(m, 3)), 0});
    return set;
}

bool writeAnimationFiles(const PackContext& ctx, const char* step, int id, const AnimationSet& set)
{
    if (id < 0) return stepFail(step, "animation without id");
    const std::string base = "GameRes/" + std::to_string(id);
    // Both files are encoded from the same set; if the first cannot be written, the second is not
    // attempted.
    return ctx.write(step, base + ".gifac", encodeAnimation(set)) &&
           ctx.write(step, base + ".xy", encodePositions(set));
}

bool sheetFromJson(const char* step, const json& s, ModuleSheet& sheet, int& id, std::vector<uint8_t>& png)
{
    // Starts from an empty sheet, so a caller can reuse one object in a loop without modules
    // piling up.
    sheet = ModuleSheet();
    sheet.texture = s.value("texture", "");
    for (const json& m : s.value("modules", json::array()))
        sheet.modules.push_back(
            {int16_t(jsonAt(m, 0)), int16_t(jsonAt(m, 1)), int16_t(jsonAt(m, 2)), int16_t(jsonAt(m, 3))});
    std::vector<uint32_t> colours;
    for (const json& c : s.value("colours", json::array()))
        colours.push_back(uint32_t(std::strtoul(c.get<std::string>().c_str(), nullptr, 16)));
    // The defaults are chosen to fail the checks below, so a missing id, width or height is
    // reported like a bad one.
    id = s.value("id", -1);
    const int w = s.value("width", 0), h = s.value("height", 0);
    if (id < 0 || sheet.texture.empty()) return stepFail(step, "sheet without id or texture");
    // Tested before the canvas is made, so a wrong number in the source cannot ask for a huge
    // buffer.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
        return stepFail(step, "sheet " + std::to_string(id) + ": bad texture size");
    Canvas canvas(w, h, 0);
    canvas.rgba = moduleTexture(w, h, sheet.modules, colours);
    // Modules with a look are painted with it over their flat colour (give them "00000000").
    ShapeLibrary library;
    std::string error;
    // The shapes are read before the looks because lookFromJson is given the finished library.
    if (!shapeLibraryFromJson(s.value("shapes", json()), library, error))
        return stepFail(step, "sheet " + std::to_string(id) + ": " + error);
    const json looks = s.value("looks", json::object());
    for (const auto& [key, look] : looks.items()) {
        const int m = std::atoi(key.c_str());
        SpriteLook sprite;
        // atoi gives 0 for text without a number and ignores trailing characters, so the index is
        // turned back into text and compared. "07" gives 7, then "7", and is refused; with four
        // modules "0" to "3" pass.
        if (m < 0 || size_t(m) >= sheet.modules.size() || key != std::to_string(m))
            return stepFail(step, "sheet " + std::to_string(id) + ": look for a module \"" + key + "\" it lacks");
        if (!lookFromJson(look, library, sprite, error))
            return stepFail(step, "sheet " + std::to_string(id) + ", look " + key + ": " + error);
        const SheetModule& r = sheet.modules[size_t(m)];
        paintLook(canvas, r.x, r.y, r.w, r.h, sprite);
    }
    // png is filled last; on an earlier failure sheet and id may already have been changed.
    png = pngRgba(w, h, canvas.rgba);
    if (png.empty()) return stepFail(step, "sheet " + std::to_string(id) + ": bad texture size");
    return true;
}

bool writeSheetFiles(const PackContext& ctx, const char* step, int id, const ModuleSheet& sheet,
                     const std::vector<uint8_t>& png)
{
    // The texture is named by the sheet, not by its id, so two sheets with one texture name
    // collide in PackContext::write.
    return ctx.write(step, "GameRes/" + std::to_string(id) + ".omd", encodeSheet(sheet)) &&
           ctx.write(step, "GameRes/" + sheet.texture + ".png", png);
}

}  // namespace pack
