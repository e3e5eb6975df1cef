// The demo pack is written by steps, one area of the game each, run in the fixed order of
// Pipeline.cpp. A step reads its sources with readJsonObject (JsonSource.h), builds its model,
// encodes it and hands every file to PackContext::write.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "builder/Picture.h"

namespace pack {

// Where each picture written holds text, by its pack path ("gui_pic/fanhui.gifppic").
using TextBoxLog = std::map<std::string, std::vector<TextBox>>;

class PackContext {
public:
    PackContext(std::string sourceDir, std::string outDir) : sourceDir(std::move(sourceDir)), outDir(std::move(outDir))
    {
    }

    const std::string sourceDir;  // the source folder (data/ of the repository)
    const std::string outDir;     // pack root: "GameRes/", "gui_pic/", "music/" are written below it

    // Writes "<outDir>/<path>". A path written before by any step fails the build, reported
    // with both steps: the last writer would win without a word.
    bool write(const char* step, const std::string& path, const std::vector<uint8_t>& bytes) const;

    // Notes where a picture written holds text, under its pack path; the label check of the
    // tests reads the list (vornpack --texts).
    void noteTexts(const std::string& path, const Canvas& c) const;
    const TextBoxLog& texts() const { return m_texts; }

private:
    struct Claim {
        std::string path;
        std::string step;
        bool operator<(const Claim& o) const { return path < o.path; }
    };
    mutable std::set<Claim> m_written;
    mutable TextBoxLog m_texts;
};

// The log as lines "path x y w h carrierX carrierY carrierW carrierH text"; false when not written.
bool writeTextBoxLog(const TextBoxLog& log, const std::string& file);

using PackStepRun = bool (*)(const PackContext&);

struct PackStep {
    const char* name;
    PackStepRun run;
};

// Every step, in the order they run.
const std::vector<PackStep>& packSteps();

// Runs every step; the number that failed (a missing source folder fails them all, reported once).
int runPack(const PackContext& ctx);

// The steps, each in its own file.
bool engineStep(const PackContext& ctx);
bool animStep(const PackContext& ctx);
bool uiStep(const PackContext& ctx);
bool worldStep(const PackContext& ctx);
bool battleStep(const PackContext& ctx);
bool enemiesStep(const PackContext& ctx);
bool heroStep(const PackContext& ctx);
bool menuShopArtStep(const PackContext& ctx);
bool projectilesStep(const PackContext& ctx);
bool titleArtStep(const PackContext& ctx);
bool endlessStep(const PackContext& ctx);
bool bossFrontArtStep(const PackContext& ctx);
bool popupArtStep(const PackContext& ctx);
bool selectArtStep(const PackContext& ctx);
bool iconStep(const PackContext& ctx);

}  // namespace pack
