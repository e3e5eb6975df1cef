/*
 * Runs the pack steps in order and is the gate through which their files reach the disk. runPack
 * calls each step with one shared PackContext; the steps hand finished bytes to write, which
 * normalises the path, claims it and then stores the file. The claims and text boxes gather in
 * that context across all steps, which is how a clash between two of them is noticed. A failing
 * step is counted and the rest still run.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "builder/ByteWriter.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace pack {

namespace {

// "GameRes//1.omd", "/GameRes/1.omd" and "GameRes/./1.omd" are one file.
std::string normalPath(const std::string& path)
{
    // Works on the text alone, without looking at the disk. Leading slashes go afterwards, so the
    // result is relative to outDir.
    std::string p = std::filesystem::path(path).lexically_normal().generic_string();
    while (!p.empty() && p.front() == '/') p.erase(0, 1);
    return p;
}

}  // namespace

bool PackContext::write(const char* step, const std::string& path, const std::vector<uint8_t>& bytes) const
{
    const std::string p = normalPath(path);
    // Once normalised, a relative path can hold ".." parts only at its front: "GameRes/../../x"
    // becomes "../x" and is refused.
    if (p.empty() || p.compare(0, 2, "..") == 0) return stepFail(step, "writes outside the pack: " + path);
    // Claims compare by path alone, so insert finds another step's claim and it->step names the
    // first writer. The claim stays even if the checks below fail.
    auto [it, fresh] = m_written.insert({p, step});
    if (!fresh) return stepFail(step, p + " is written twice (first by step " + it->step + ")");
    const std::string full = outDir + "/" + p;
    if (bytes.empty()) return stepFail(step, "nothing to write for " + path);
    if (!writeFile(full, bytes)) return stepFail(step, "cannot write " + full);
    return true;
}

void PackContext::noteTexts(const std::string& path, const Canvas& c) const
{
    if (!c.texts.empty()) m_texts[normalPath(path)] = c.texts;
}

bool writeTextBoxLog(const TextBoxLog& log, const std::string& file)
{
    std::ofstream out(file);
    for (const auto& [path, boxes] : log)
        for (const TextBox& t : boxes)
            out << path << ' ' << t.x << ' ' << t.y << ' ' << t.w << ' ' << t.h << ' ' << t.carrierX << ' '
                << t.carrierY << ' ' << t.carrierW << ' ' << t.carrierH << ' ' << t.text << '\n';
    // The flush comes before the test so that buffered lines which cannot be written count as a
    // failure, as does a file that never opened.
    return bool(out.flush());
}

const std::vector<PackStep>& packSteps()
{
    // A fixed order: the game tables first, the art steps after the data they read.
    static const std::vector<PackStep> steps = {
        {"engine", engineStep},
        {"anim", animStep},
        {"ui", uiStep},
        {"world", worldStep},
        {"battle", battleStep},
        {"enemies", enemiesStep},
        {"hero", heroStep},
        {"menu_shop_art", menuShopArtStep},
        {"projectiles", projectilesStep},
        {"title_art", titleArtStep},
        {"endless", endlessStep},
        {"bossfrontart", bossFrontArtStep},
        {"popup_art", popupArtStep},
        {"selectart", selectArtStep},
        {"icon", iconStep},
    };
    return steps;
}

int runPack(const PackContext& ctx)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(ctx.sourceDir, ec)) {
        std::fprintf(stderr, "vornpack: source folder %s missing\n", ctx.sourceDir.c_str());
        return int(packSteps().size());
    }
    int failed = 0;
    for (const PackStep& s : packSteps()) {
        // Stays false when the step throws, so an exception is counted like a returned failure.
        bool ok = false;
        try {
            ok = s.run(ctx);
        } catch (const std::exception& e) {  // a source of the wrong shape (nlohmann::json throws)
            std::fprintf(stderr, "vornpack: step %s: %s\n", s.name, e.what());
        }
        if (!ok) {
            std::fprintf(stderr, "vornpack: step %s failed\n", s.name);
            ++failed;
        }
    }
    return failed;
}

}  // namespace pack
