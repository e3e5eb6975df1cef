/*
 * Turns a JSON description of UI sheets and animations into pictures and animation sets, and packs
 * finished sets into two byte streams. uiAnimsFromJson reads and checks the description;
 * uiSheetCanvas then paints a sheet, uiSheetTables reduces it to its rectangles, and
 * uiAnimationSet builds the frames that refer to it. Modules are known by their index in the
 * sheet, so that order must stay the same throughout. The two encoders likewise need their
 * animations in one common order.
 */
#include "builder/ShowAnim.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/ByteWriter.h"
#include "builder/Picture.h"
#include "builder/Png.h"

namespace pack {

std::vector<uint8_t> encodeShowSet(const std::vector<AnimationSet>& anims, int sheetCount)
{
    std::vector<std::vector<uint8_t>> records;
    for (const AnimationSet& a : anims) records.push_back(encodeAnimation(a));
    ByteWriter w(true);
    w.i16(int(anims.size()));
    w.i16(sheetCount);
    // Offsets of each record and of the end, from the first record (the game skips them).
    uint32_t at = 0;
    // Writes one offset more than there are records, so a record's size is the difference of two
    // neighbours: records of 10 and 6 bytes give 0, 10, 16.
    for (const auto& r : records) {
        w.u32(at);
        at += uint32_t(r.size());
    }
    w.u32(at);
    for (const auto& r : records) w.bytes(r);
    return w.data();
}

// Joins the blocks with no count or separator, so a block's place follows only from the order of
// the animations and the lengths before it.
std::vector<uint8_t> encodeShowPositions(const std::vector<AnimationSet>& anims)
{
    std::vector<uint8_t> out;
    for (const AnimationSet& a : anims) {
        std::vector<uint8_t> p = encodePositions(a);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

ModuleSheet uiSheetTables(const UiSheet& sheet)
{
    ModuleSheet m;
    m.ownTables = true;
    m.texture = sheet.texture;
    for (const UiSheetModule& mod : sheet.modules) m.modules.push_back(mod.rect);
    return m;
}

namespace {

// Moves red, green and blue by percent of the way and keeps c's alpha. The product comes before
// the division, which drops the fraction: 0x40 towards 0xff at 35 is 64 + 191 * 35 / 100 = 130.
// Percent must lie in 0 to 100.
uint32_t towards(uint32_t c, uint32_t to, int percent)
{
    uint32_t out = c & 0xff;
    for (int shift = 24; shift >= 8; shift -= 8) {
        const int a = int((c >> shift) & 0xff), b = int((to >> shift) & 0xff);
        out |= uint32_t(a + (b - a) * percent / 100) << shift;
    }
    return out;
}

// "bevel": a button lit from the top left (two light rows and columns, two dark ones at the
// bottom right); "panel": a two-pixel light-blue frame. Both keep the module's alpha.
void drawModuleStyle(Canvas& c, const UiSheetModule& m)
{
    const SheetModule& r = m.rect;
    if (m.style.empty() || r.w < 6 || r.h < 6) return;
    // Starts one pixel in on each side, so the outermost ring from moduleTexture stays as it is.
    // The distances below therefore begin at 1, and <= 2 gives lines two pixels thick.
    for (int y = r.y + 1; y < r.y + r.h - 1; ++y)
        for (int x = r.x + 1; x < r.x + r.w - 1; ++x) {
            const int fromLeft = x - r.x, fromTop = y - r.y;
            const int fromRight = r.x + r.w - 1 - x, fromBottom = r.y + r.h - 1 - y;
            uint32_t px = c.pixel(x, y);
            if (m.style == "panel") {
                if (std::min({fromLeft, fromTop, fromRight, fromBottom}) <= 2) px = (0x6aa0d800u) | (m.colour & 0xff);
            } else if (m.style == "bevel") {
                // The light sides are tested first, so they win in the top right and bottom left
                // corners, where a light and a dark line cross.
                if (fromTop <= 2 || fromLeft <= 2)
                    px = towards(px, 0xffffffffu, 35);
                else if (fromBottom <= 2 || fromRight <= 2)
                    px = towards(px, 0x000000ffu, 40);
                else if (fromTop < r.h / 2)
                    px = towards(px, 0xffffffffu, 10);
            }
            c.setPixel(x, y, px);
        }
}

}  // namespace

// Paints all fills, then all styles, then the captions, so that no style tints the text.
Canvas uiSheetCanvas(const UiSheet& sheet)
{
    std::vector<SheetModule> rects;
    std::vector<uint32_t> colours;
    for (const UiSheetModule& m : sheet.modules) {
        rects.push_back(m.rect);
        colours.push_back(m.colour);
    }
    Canvas c;
    c.width = sheet.width;
    c.height = sheet.height;
    c.rgba = moduleTexture(sheet.width, sheet.height, rects, colours);
    if (c.rgba.empty()) return Canvas();
    for (const UiSheetModule& m : sheet.modules) drawModuleStyle(c, m);
    const uint32_t kOpaque = 0xe0;  // a plate this solid hides the text under it
    for (const UiSheetModule& m : sheet.modules) {
        if (m.caption.empty()) {
            if ((m.colour & 0xff) >= kOpaque) c.notePlate(m.rect.x, m.rect.y, m.rect.w, m.rect.h);
            continue;
        }
        // With a given top the box is just as tall as the text, 7 * scale, so centring leaves the
        // text there: scale 2 and captionY 5 give a box 14 high, 5 below the module's top.
        if (m.captionY >= 0)
            drawCaptionCentred(c, m.caption, m.rect.x, m.rect.y + m.captionY, m.rect.w, 7 * m.captionScale,
                               m.captionScale, m.captionColour);
        else
            drawCaptionCentred(c, m.caption, m.rect.x, m.rect.y, m.rect.w, m.rect.h, m.captionScale, m.captionColour);
        // One sign ("+", "*", "!") is a drawing, not text.
        if (m.caption.size() == 1 && !std::isalnum((unsigned char)m.caption[0]) && !c.texts.empty() &&
            c.texts.back().text == m.caption)
            c.texts.pop_back();
        // A caption on a plate is read with its plate; on a clear module, by its glyphs.
        if ((m.colour & 0xff) >= kOpaque) c.carriedBy(m.rect.x, m.rect.y, m.rect.w, m.rect.h);
    }
    return c;
}

AnimationSet uiAnimationSet(const UiAnim& anim, const UiSheet& sheet)
{
    AnimationSet s;
    s.sheetIds.push_back(int16_t(anim.sheet));
    s.listA.resize(1);
    s.listB.resize(1);
    // One module reference per module of the sheet, in module order.
    for (size_t m = 0; m < sheet.modules.size(); ++m) s.moduleRefs.push_back(uint32_t(anim.sheet) << 16 | uint32_t(m));
    for (const auto& action : anim.actions) {
        AnimAction a;
        for (const UiFrame& f : action) {
            AnimFrame frame;
            for (const UiFramePart& p : f.parts) {
                AnimPart part;
                // The index works as a position in moduleRefs because that list holds one
                // reference per module in sheet order. A reference has the sheet in its upper and
                // the module in its lower 16 bits: sheet 2, module 5 is 0x00020005.
                part.moduleRef = p.module;
                if (p.centred && p.module >= 0 && size_t(p.module) < sheet.modules.size()) {
                    // Half the size to the left and up puts the middle on the origin. Integer
                    // division drops the half: a width of 15 gives -7.
                    part.x = -sheet.modules[size_t(p.module)].rect.w / 2;
                    part.y = -sheet.modules[size_t(p.module)].rect.h / 2;
                } else {
                    part.x = p.x;
                    part.y = p.y;
                }
                frame.parts.push_back(part);
            }
            AnimEntry e;
            // Taken before the push, so it is the index the frame is about to get. All actions
            // share one frame list: if the first has three frames, the second starts at 3.
            e.frame = int(s.frames.size());
            e.delay = f.delay;
            a.entries.push_back(e);
            s.frames.push_back(frame);
        }
        s.actions.push_back(a);
    }
    s.motions.resize(1);
    return s;
}

namespace {
// A missing key or a value that is not a string gives the default. The text needs all eight
// digits, as the last two are the alpha.
uint32_t hexColour(const nlohmann::json& j, const char* key, uint32_t def)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return def;
    return uint32_t(std::strtoul(it->get<std::string>().c_str(), nullptr, 16));
}
}  // namespace

// Returns false with the reason in err; the two lists may then be partly filled. Sheets are read
// first because the sheet and module numbers of the animations are checked against them.
bool uiAnimsFromJson(const nlohmann::json& j, std::vector<UiSheet>& sheets, std::vector<UiAnim>& anims,
                     std::string& err)
{
    sheets.clear();
    anims.clear();
    try {
        for (const auto& s : j.at("sheets")) {
            UiSheet sheet;
            sheet.texture = s.at("texture").get<std::string>();
            sheet.width = s.at("width").get<int>();
            sheet.height = s.at("height").get<int>();
            for (const auto& m : s.at("modules")) {
                std::vector<int> r = m.at("rect").get<std::vector<int>>();
                if (r.size() != 4) {
                    err = "module rect takes four values: " + m.dump();
                    return false;
                }
                UiSheetModule mod;
                mod.rect.x = int16_t(r[0]);
                mod.rect.y = int16_t(r[1]);
                mod.rect.w = int16_t(r[2]);
                mod.rect.h = int16_t(r[3]);
                mod.colour = hexColour(m, "colour", 0xffffffffu);
                mod.caption = m.value("caption", "");
                mod.captionColour = hexColour(m, "captionColour", 0xffffffffu);
                mod.captionScale = m.value("captionScale", 2);
                mod.captionY = m.value("captionY", -1);
                mod.style = m.value("style", std::string());
                // A caption wider or taller than its module would paint into its neighbours.
                const int top = mod.captionY >= 0 ? mod.captionY : 0;
                // Counts a caption as 7 * scale high, as uiSheetCanvas does. At scale 2 with
                // captionY 10 the module must be at least 24 high; a centred caption needs 14.
                if (captionWidth(mod.caption, mod.captionScale) > mod.rect.w ||
                    (!mod.caption.empty() && top + 7 * mod.captionScale > mod.rect.h)) {
                    err = "caption larger than its module: " + m.dump();
                    return false;
                }
                sheet.modules.push_back(mod);
            }
            sheets.push_back(sheet);
        }
        for (const auto& a : j.at("anims")) {
            UiAnim anim;
            anim.sheet = a.value("sheet", 0);
            if (anim.sheet < 0 || size_t(anim.sheet) >= sheets.size()) {
                err = "animation names a missing sheet: " + a.dump();
                return false;
            }
            const int moduleCount = int(sheets[size_t(anim.sheet)].modules.size());
            for (const auto& act : a.at("actions")) {
                std::vector<UiFrame> frames;
                for (const auto& f : act) {
                    UiFrame frame;
                    frame.delay = f.value("delay", 1);
                    // Entries of "modules" keep the centred default, those of "parts" give a
                    // top-left corner. A frame may have both, the centred ones first, or neither,
                    // which leaves it empty.
                    for (const auto& m : f.value("modules", nlohmann::json::array())) {
                        UiFramePart p;
                        p.module = m.get<int>();
                        frame.parts.push_back(p);
                    }
                    for (const auto& m : f.value("parts", nlohmann::json::array())) {
                        UiFramePart p;
                        p.module = m.at("module").get<int>();
                        p.centred = false;
                        p.x = m.value("x", 0);
                        p.y = m.value("y", 0);
                        frame.parts.push_back(p);
                    }
                    for (const UiFramePart& p : frame.parts) {
                        if (p.module < 0 || p.module >= moduleCount) {
                            err = "frame names a missing module: " + f.dump();
                            return false;
                        }
                    }
                    frames.push_back(frame);
                }
                anim.actions.push_back(frames);
            }
            anims.push_back(anim);
        }
    } catch (const std::exception& e) {
        err = e.what();
        return false;
    }
    return true;
}

}  // namespace pack
