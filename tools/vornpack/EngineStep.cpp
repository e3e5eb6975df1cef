// Engine placeholders for the pack: music and effect tones and a few test pictures, from
// data/engine/engine.json.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "builder/Ogg.h"
#include "builder/Png.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

// Reads a hexadecimal string; a value of another type, such as the null of a missing key, gives
// the default.
uint32_t hexColour(const nlohmann::json& v, uint32_t def)
{
    if (!v.is_string()) return def;
    return uint32_t(std::strtoul(v.get<std::string>().c_str(), nullptr, 16));
}

// Makes one test picture, either paletted from a list of colours or RGBA from a named pattern, and
// writes it to the path in "file".
bool writePicture(const pack::PackContext& ctx, const nlohmann::json& p)
{
    const std::string file = p.value("file", "");
    const int w = p.value("width", 0), h = p.value("height", 0);
    std::vector<uint8_t> png;
    if (p.value("paletted", false)) {
        std::vector<uint8_t> pal;
        for (const auto& c : p.value("palette", nlohmann::json::array())) {
            // Palette colours are RRGGBB without alpha: ff8000 is stored as 255, 128, 0.
            uint32_t rgb = hexColour(c, 0);
            pal.push_back(uint8_t(rgb >> 16));
            pal.push_back(uint8_t(rgb >> 8));
            pal.push_back(uint8_t(rgb));
        }
        // Quarters are numbered 0 and 1 above, 2 and 3 below, modulo the number of colours: with
        // three colours the bottom right is 3 % 3 = 0, the first again. An empty palette leaves
        // each index 0, as the modulo would divide by zero.
        size_t colours = pal.size() / 3;
        // Negative sizes count as 0 here, since cast to size_t they would ask for a huge buffer.
        std::vector<uint8_t> idx(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
        // Quarters of the picture, one colour each.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                idx[size_t(y * w + x)] = colours ? uint8_t(((y * 2 / h) * 2 + (x * 2 / w)) % colours) : 0;
        png = pack::pngPaletted(w, h, idx, pal);
    } else {
        // value(), not operator[]: a missing key of a const object must read as the default.
        png = pack::pngRgba(
            w, h,
            pack::testPattern(w, h, p.value("pattern", "solid"), hexColour(p.value("a", nlohmann::json()), 0xffffffff),
                              hexColour(p.value("b", nlohmann::json()), 0x000000ff)));
    }
    if (file.empty() || png.empty()) return pack::stepFail("engine", "bad picture entry " + p.dump());
    return ctx.write("engine", file, png);
}

bool run(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/engine/engine.json";
    nlohmann::json j;
    if (!pack::readJsonObject("engine", src, j)) return false;
    bool ok = true;
    for (const auto& s : j.value("sounds", nlohmann::json::array())) {
        pack::Tone t;
        for (const auto& n : s.value("notes", nlohmann::json::array())) t.notes.push_back(n.get<float>());
        t.noteSeconds = s.value("noteSeconds", 0.25f);
        t.serial = s.value("serial", 1);
        const std::string file = s.value("file", "");
        // A sound needs a file and at least one note; a bad entry fails the step, but the later
        // ones are still written.
        if (file.empty() || t.notes.empty()) {
            ok = pack::stepFail("engine", "bad sound entry " + s.dump());
            continue;
        }
        ok = ctx.write("engine", file, pack::encodeToneOgg(t)) && ok;
    }
    for (const auto& p : j.value("pictures", nlohmann::json::array())) ok = writePicture(ctx, p) && ok;
    return ok;
}

}  // namespace

bool pack::engineStep(const PackContext& ctx) { return run(ctx); }
