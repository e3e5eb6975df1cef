// The battle screens' part of the demo pack, from data/battle/battle.json: the loading
// screen's background and the skill-refill dialog, drawn as panels and captioned boxes.
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;

bool fail(const std::string& what) { return pack::stepFail("battle", what); }

// Paints the background, then the boxes in their listed order, so a later box covers an earlier
// one; a bad box ends the picture before anything of it is written.
bool writePicture(const pack::PackContext& ctx, const json& p)
{
    const std::string name = p.value("name", "");
    const int w = p.value("width", 0), h = p.value("height", 0);
    // Checked before the canvas is made, so its size stays within 1 to 4096 each way.
    if (name.empty() || w <= 0 || h <= 0 || w > 4096 || h > 4096) return fail("bad picture " + name);
    pack::Canvas c(w, h, pack::jsonColour(p, "border", 0x000000ffu));
    if (p.contains("gradient") && p["gradient"].is_array() && p["gradient"].size() == 2) {
        // The colours are hexadecimal RRGGBBAA; text that is not hexadecimal reads as 0.
        const uint32_t top = std::strtoul(p["gradient"][0].get<std::string>().c_str(), nullptr, 16);
        const uint32_t bottom = std::strtoul(p["gradient"][1].get<std::string>().c_str(), nullptr, 16);
        // Dividing by h - 1 lets the last row reach the bottom colour: with h 540, row 539 is
        // 539/539 of the way. A single row takes 1, so the divisor is not 0. The rows span the
        // full width and cover the border.
        for (int y = 0; y < h; ++y) c.fillRect(0, y, w, 1, pack::mixColour(top, bottom, y, h > 1 ? h - 1 : 1));
    } else {
        c.fillRect(2, 2, w - 4, h - 4, pack::jsonColour(p, "colour", 0x202020ffu));
    }
    for (const json& b : p.value("boxes", json::array())) {
        const json r = b.value("rect", json::array());
        if (!r.is_array() || r.size() != 4) return fail(name + ": box without a rect");
        const int x = r[0].get<int>(), y = r[1].get<int>(), bw = r[2].get<int>(), bh = r[3].get<int>();
        const uint32_t fill = pack::jsonColour(b, "colour", 0xffffffffu);
        // The low byte is the alpha: a colour such as ffffff00 leaves the box unpainted and shows
        // its caption alone.
        if (fill & 0xff) c.fillRect(x, y, bw, bh, fill);
        const std::string caption = b.value("caption", "");
        if (!caption.empty())
            pack::drawCaptionCentred(c, caption, x, y, bw, bh, b.value("scale", 2),
                                     pack::jsonColour(b, "captionColour", 0xffffffffu));
        if (fill & 0xff) c.carriedBy(x, y, bw, bh);
    }
    return pack::writeGuiPicture(ctx, "battle", name, c);
}

bool run(const pack::PackContext& ctx)
{
    const std::string src = ctx.sourceDir + "/battle/battle.json";
    json j;
    if (!pack::readJsonObject("battle", src, j)) return false;
    bool ok = true;
    for (const json& p : j.value("pictures", json::array())) ok = writePicture(ctx, p) && ok;
    return ok;
}

}  // namespace

bool pack::battleStep(const PackContext& ctx) { return run(ctx); }
