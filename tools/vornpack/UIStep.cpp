// The UI's part of the demo pack, from data/ui/: the forms "5.gameres", the UI animation set
// "show.gameshowi" with "show.xy", its ".umd" sheets and their pictures, and the bitmap font
// "gui_pic/test.fnt".
//
// forms.json and anims.json hold the shared forms and looks; each file of data/ui/screens/ adds a
// screen's own: {"sheets": [..], "anims": [{"name": "..", "sheet": i, "actions": [..]}],
// "forms": [..], "strings": [..]}. Its anims' sheets are indices into its own sheets, and a look
// may name an animation by name ("look": ["selleve", 3]). A form named by several files gets the
// blocks of all of them; a block given twice is an error.
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/ShowAnim.h"
#include "builder/UIForms.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

// Builds the UI files from one merged pair of JSON documents, one for forms and one for
// animations. The shared files are loaded first, and each screen file's sheets, animations,
// strings and forms are added to them. Animation names become positions in the merged list, so all
// animations are gathered before any look is resolved. An error while merging stops the step
// before anything is written; after that, forms and animations are encoded independently of each
// other.
bool readJson(const std::string& path, nlohmann::json& out) { return pack::readJsonObject("ui", path, out); }

bool put(const pack::PackContext& ctx, const std::string& name, const std::vector<uint8_t>& bytes)
{
    return ctx.write("ui", name, bytes);
}

// Both start as the shared files' contents and grow in place as the screens are merged in.
struct UiSource {
    nlohmann::json forms;
    nlohmann::json anims;
};

// Resolves ["name", action] looks of a form's blocks to animation numbers.
bool resolveLooks(nlohmann::json& form, const std::map<std::string, int>& names, std::string& err)
{
    if (!form.contains("blocks")) return true;
    for (auto& b : form["blocks"])
        for (const char* key : {"look", "alt"}) {
            if (!b.contains(key)) continue;
            nlohmann::json& look = b[key];
            // Looks that already start with a number stay as they are, so resolving a form again
            // changes nothing.
            if (!look.is_array() || look.empty() || !look[0].is_string()) continue;
            auto it = names.find(look[0].get<std::string>());
            if (it == names.end()) {
                err = "look names an unknown animation: " + look.dump();
                return false;
            }
            // Only the name is replaced, the action stays: if "selleve" is animation 14,
            // ["selleve", 3] becomes [14, 3].
            look[0] = it->second;
        }
    return true;
}

// Adds a form to the list, or folds it into the one with the same id. Folding carries over only
// the blocks and the origin; other keys of the second form are dropped.
bool mergeForm(nlohmann::json& forms, const nlohmann::json& form, std::string& err)
{
    for (auto& f : forms) {
        if (f.at("id") != form.at("id")) continue;
        // Two equal origins are accepted, and so is an origin given by just one side.
        if (form.contains("origin") && f.contains("origin") && f["origin"] != form["origin"]) {
            err = "form " + form.at("id").dump() + " is given two origins";
            return false;
        }
        nlohmann::json& blocks = f["blocks"];
        // The lookup above creates a null entry when the form had no blocks; the loops below need
        // an array.
        if (!blocks.is_array()) blocks = nlohmann::json::array();
        for (const auto& b : form.value("blocks", nlohmann::json::array())) {
            // The list includes blocks added in earlier rounds, so a block repeated within the
            // incoming form is caught too.
            for (const auto& have : blocks)
                if (have.at("block") == b.at("block")) {
                    err = "form " + form.at("id").dump() + " block " + b.at("block").dump() + " is given twice";
                    return false;
                }
            blocks.push_back(b);
        }
        if (!f.contains("origin") && form.contains("origin")) f["origin"] = form["origin"];
        return true;
    }
    forms.push_back(form);
    return true;
}

bool readSources(const pack::PackContext& ctx, UiSource& src)
{
    if (!readJson(ctx.sourceDir + "/ui/forms.json", src.forms)) return false;
    if (!readJson(ctx.sourceDir + "/ui/anims.json", src.anims)) return false;
    // The order of this list decides the numbers that the screens' sheets and animations get.
    const std::vector<std::string> files = pack::jsonFilesIn(ctx.sourceDir + "/ui/screens");

    std::map<std::string, int> names;
    nlohmann::json& anims = src.anims["anims"];
    for (size_t i = 0; i < anims.size(); ++i)
        if (anims[i].contains("name")) names[anims[i]["name"].get<std::string>()] = int(i);
    std::vector<nlohmann::json> screens;
    for (const std::string& file : files) {
        nlohmann::json j;
        if (!readJson(file, j)) return false;
        // Taken before the file's sheets are appended, so its own indices can be shifted: with 3
        // sheets already merged, the file's sheet 1 becomes 4.
        const int sheetBase = int(src.anims["sheets"].size());
        for (const auto& sh : j.value("sheets", nlohmann::json::array())) src.anims["sheets"].push_back(sh);
        for (auto a : j.value("anims", nlohmann::json::array())) {
            a["sheet"] = sheetBase + a.value("sheet", 0);
            if (a.contains("name")) {
                const std::string name = a["name"].get<std::string>();
                if (names.count(name)) {
                    std::fprintf(stderr, "ui: %s: animation %s is named twice\n", file.c_str(), name.c_str());
                    return false;
                }
                // The size before the append is the position the animation is about to take.
                names[name] = int(anims.size());
            }
            anims.push_back(a);
        }
        // Forms wait for a second pass, since a look may name an animation from a file read later.
        screens.push_back(j);
    }
    std::string err;
    nlohmann::json& forms = src.forms["forms"];
    // A failure here leaves err set, which also keeps the loop over the screens from starting.
    for (auto& f : forms)
        if (!resolveLooks(f, names, err)) break;
    for (size_t i = 0; i < screens.size() && err.empty(); ++i) {
        for (const auto& g : screens[i].value("strings", nlohmann::json::array())) src.forms["strings"].push_back(g);
        for (auto f : screens[i].value("forms", nlohmann::json::array())) {
            // This leaves only the inner loop; the outer one ends on its err.empty() test, after
            // the file's name has been put before the message.
            if (!resolveLooks(f, names, err) || !mergeForm(forms, f, err)) break;
        }
        if (!err.empty()) err = files[i] + ": " + err;
    }
    if (!err.empty()) {
        std::fprintf(stderr, "ui: %s\n", err.c_str());
        return false;
    }
    return true;
}

bool writeForms(const pack::PackContext& ctx, const nlohmann::json& j)
{
    pack::UiForms forms;
    std::string err;
    if (!pack::uiFormsFromJson(j, forms, err)) {
        std::fprintf(stderr, "ui: forms: %s\n", err.c_str());
        return false;
    }
    return put(ctx, "GameRes/5.gameres", pack::encodeUiForms(forms));
}

bool writeAnims(const pack::PackContext& ctx, const nlohmann::json& j)
{
    std::vector<pack::UiSheet> sheets;
    std::vector<pack::UiAnim> anims;
    std::string err;
    if (!pack::uiAnimsFromJson(j, sheets, anims, err)) {
        std::fprintf(stderr, "ui: anims: %s\n", err.c_str());
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < sheets.size(); ++i) {
        // A sheet's position in the merged list is its file name, so reordering sheets renames the
        // files.
        ok = put(ctx, "GameRes/" + std::to_string(i) + ".umd", pack::encodeSheet(pack::uiSheetTables(sheets[i]))) && ok;
        const pack::Canvas c = pack::uiSheetCanvas(sheets[i]);
        const std::string path = "GameRes/" + sheets[i].texture + ".png";
        ctx.noteTexts(path, c);
        // A canvas without pixels is passed on as empty bytes and never reaches the PNG encoder.
        ok = put(ctx, path, c.rgba.empty() ? std::vector<uint8_t>() : pack::encodePalettedPng(c)) && ok;
    }
    std::vector<pack::AnimationSet> sets;
    // Sets keep the order of anims, and a.sheet has to be a valid index into sheets by this point.
    for (const pack::UiAnim& a : anims) sets.push_back(pack::uiAnimationSet(a, sheets[size_t(a.sheet)]));
    ok = put(ctx, "GameRes/show.gameshowi", pack::encodeShowSet(sets, int(sheets.size()))) && ok;
    ok = put(ctx, "GameRes/show.xy", pack::encodeShowPositions(sets)) && ok;

    const nlohmann::json font = j.value("font", nlohmann::json::object());
    const std::string page = font.value("page", "test.png");
    // The page name goes into the font as well as into the picture's path below, so the two have
    // to stay the same.
    pack::BitmapFont bmf = pack::makeBitmapFont(font.value("chars", "0123456789"), font.value("scale", 2), page);
    ok = put(ctx, "gui_pic/test.fnt", std::vector<uint8_t>(bmf.fnt.begin(), bmf.fnt.end())) && ok;
    ok = put(ctx, "gui_pic/" + page, bmf.png) && ok;
    return ok;
}

bool run(const pack::PackContext& ctx)
{
    UiSource src;
    if (!readSources(ctx, src)) return false;
    // Both results are taken before they are combined, so the animations are written even when the
    // forms fail.
    const bool forms = writeForms(ctx, src.forms);
    const bool anims = writeAnims(ctx, src.anims);
    return forms && anims;
}

}  // namespace

bool pack::uiStep(const PackContext& ctx) { return run(ctx); }
