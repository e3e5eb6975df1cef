// The UI's part of the demo pack, from data/ui/: the forms "5.gameres", the UI animation set
// "show.gameshowi" with "show.xy", its ".umd" sheets and their pictures, and the bitmap font
// "gui_pic/test.fnt".
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/ByteWriter.h"
#include "builder/ShowAnim.h"
#include "builder/UIForms.h"
#include "vornpack/PackStep.h"

namespace {

bool readJson(const std::string& path, nlohmann::json& out)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "ui: cannot read %s\n", path.c_str());
        return false;
    }
    out = nlohmann::json::parse(in, nullptr, false, true);
    if (out.is_discarded()) {
        std::fprintf(stderr, "ui: %s is not valid JSON\n", path.c_str());
        return false;
    }
    return true;
}

bool put(const pack::PackContext& ctx, const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) {
        std::fprintf(stderr, "ui: nothing to write for %s\n", name.c_str());
        return false;
    }
    if (pack::writeFile(ctx.outDir + "/" + name, bytes)) return true;
    std::fprintf(stderr, "ui: cannot write %s\n", name.c_str());
    return false;
}

bool writeForms(const pack::PackContext& ctx)
{
    nlohmann::json j;
    if (!readJson(ctx.sourceDir + "/ui/forms.json", j)) return false;
    pack::UiForms forms;
    std::string err;
    if (!pack::uiFormsFromJson(j, forms, err)) {
        std::fprintf(stderr, "ui: forms.json: %s\n", err.c_str());
        return false;
    }
    return put(ctx, "GameRes/5.gameres", pack::encodeUiForms(forms));
}

bool writeAnims(const pack::PackContext& ctx)
{
    nlohmann::json j;
    if (!readJson(ctx.sourceDir + "/ui/anims.json", j)) return false;
    std::vector<pack::UiSheet> sheets;
    std::vector<pack::UiAnim> anims;
    std::string err;
    if (!pack::uiAnimsFromJson(j, sheets, anims, err)) {
        std::fprintf(stderr, "ui: anims.json: %s\n", err.c_str());
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < sheets.size(); ++i) {
        ok = put(ctx, "GameRes/" + std::to_string(i) + ".umd", pack::encodeSheet(pack::uiSheetTables(sheets[i]))) && ok;
        ok = put(ctx, "GameRes/" + sheets[i].texture + ".png", pack::uiSheetPicture(sheets[i])) && ok;
    }
    std::vector<pack::AnimationSet> sets;
    for (const pack::UiAnim& a : anims) sets.push_back(pack::uiAnimationSet(a, sheets[size_t(a.sheet)]));
    ok = put(ctx, "GameRes/show.gameshowi", pack::encodeShowSet(sets, int(sheets.size()))) && ok;
    ok = put(ctx, "GameRes/show.xy", pack::encodeShowPositions(sets)) && ok;

    const nlohmann::json font = j.value("font", nlohmann::json::object());
    const std::string page = font.value("page", "test.png");
    pack::BitmapFont bmf = pack::makeBitmapFont(font.value("chars", "0123456789"), font.value("scale", 2), page);
    ok = put(ctx, "gui_pic/test.fnt", std::vector<uint8_t>(bmf.fnt.begin(), bmf.fnt.end())) && ok;
    ok = put(ctx, "gui_pic/" + page, bmf.png) && ok;
    return ok;
}

bool run(const pack::PackContext& ctx)
{
    const bool forms = writeForms(ctx);
    const bool anims = writeAnims(ctx);
    return forms && anims;
}

}  // namespace

VORNPACK_STEP(ui, 30, run);
