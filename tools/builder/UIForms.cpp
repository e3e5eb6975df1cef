/*
 * Turns the JSON source of the UI forms into UiForms and that into the big-endian bytes of the
 * game's file. uiFormsFromJson makes the blocks through uiBlock and moves design coordinates to
 * stored ones, so encodeUiForms can write the values out as they are, front to back. When reading
 * fails, the output may be partly filled and only the error text counts.
 */
#include "builder/UIForms.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "builder/ByteWriter.h"

namespace pack {

namespace {
// Where the game puts every form's block 0.
const int kOriginX = 360, kOriginY = 110;
}  // namespace

UiBlockValues uiBlock(int x, int y, int w, int h, int anim, int action, int altAnim, int altAction, bool altStart)
{
    UiBlockValues v{};
    v[2] = int16_t(anim);
    v[3] = int16_t(action);
    v[7] = altStart ? 1 : 0;
    v[9] = int16_t(x);
    v[10] = int16_t(y);
    v[11] = int16_t(w);
    v[12] = int16_t(h);
    v[15] = int16_t(altAnim);
    v[16] = int16_t(altAction);
    return v;
}

std::vector<uint8_t> encodeUiForms(const UiForms& f)
{
    ByteWriter w(true);
    w.i16(int(f.groups.size()));
    for (const UiStringGroup& g : f.groups) {
        w.i16(int(g.values.size()));
        for (int16_t v : g.values) w.i16(v);
        // The length counts bytes, not characters: a two-byte UTF-8 letter adds 2.
        w.i16(int(g.text.size()));
        w.raw(g.text);
    }
    w.i16(int(f.forms.size()));
    for (const auto& form : f.forms) {
        w.i16(int(form.size()));
        // No count goes before a block's values, as there are always 18.
        for (const UiBlockValues& b : form)
            for (int16_t v : b) w.i16(v);
    }
    return w.data();
}

bool uiFormsFromJson(const nlohmann::json& j, UiForms& out, std::string& err)
{
    out = UiForms();
    if (!j.is_object()) {
        err = "the UI source is not an object";
        return false;
    }
    try {
        for (const auto& s : j.value("strings", nlohmann::json::array())) {
            UiStringGroup g;
            for (const auto& v : s.value("values", nlohmann::json::array())) g.values.push_back(v.get<int16_t>());
            g.text = s.value("text", "");
            out.groups.push_back(g);
        }
        int count = j.value("formCount", 0);
        const auto& forms = j.value("forms", nlohmann::json::array());
        for (const auto& f : forms) count = std::max(count, f.at("id").get<int>() + 1);
        // The count is written as a 16-bit number. It has been raised to the highest id + 1, so
        // that ids index within the list: formCount 5 with a form 18 gives 19 forms.
        if (count < 0 || count > 32767) {
            err = "bad form count";
            return false;
        }
        out.forms.assign(size_t(count), {uiBlock(0, 0, 0, 0)});
        for (const auto& f : forms) {
            const int id = f.at("id").get<int>();
            // A negative id does not raise the count, so it has to be caught before it is used as
            // an index.
            if (id < 0) {
                err = "negative form id";
                return false;
            }
            std::vector<int> origin = f.value("origin", std::vector<int>{0, 0});
            std::vector<int> size = f.value("size", std::vector<int>{0, 0});
            if (origin.size() != 2 || size.size() != 2) {
                err = "form " + std::to_string(id) + ": origin and size take two values";
                return false;
            }
            auto& blocks = out.forms[size_t(id)];
            // Starts the form over with block 0 alone, so a second entry with the same id replaces
            // the first.
            blocks.assign(1, uiBlock(origin[0], origin[1], size[0], size[1]));
            for (const auto& b : f.value("blocks", nlohmann::json::array())) {
                const int n = b.at("block").get<int>();
                std::vector<int> r = b.at("rect").get<std::vector<int>>();
                std::vector<int> look = b.value("look", std::vector<int>{-1, -1});
                std::vector<int> alt = b.value("alt", std::vector<int>{-1, -1});
                // Block 0 is the form's origin and cannot be listed as a block.
                if (n < 1 || n > 1000 || r.size() != 4 || look.size() != 2 || alt.size() != 2) {
                    err = "form " + std::to_string(id) + ": bad block " + b.dump();
                    return false;
                }
                // Blocks may come in any order; gaps get zero rectangles without looks, so block 5
                // listed first makes blocks 0 to 5. With origin x 20, a rect x of 400 is then
                // stored as 400 - 360 + 20 = 60.
                if (blocks.size() <= size_t(n)) blocks.resize(size_t(n) + 1, uiBlock(0, 0, 0, 0));
                // Stored so that the game's correction puts the block back at its design place.
                blocks[size_t(n)] = uiBlock(r[0] - kOriginX + origin[0], r[1] - kOriginY + origin[1], r[2], r[3],
                                            look[0], look[1], alt[0], alt[1], b.value("altStart", false));
                // Fields the game does not read keep a trace of the block number.
                blocks[size_t(n)][0] = int16_t(n);
            }
        }
    } catch (const std::exception& e) {
        err = e.what();
        return false;
    }
    return true;
}

}  // namespace pack
