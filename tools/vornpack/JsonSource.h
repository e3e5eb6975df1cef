// Reading the JSON sources of the source folder: the pieces several pack steps share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/AnimationSet.h"
#include "builder/ModuleSheet.h"
#include "vornpack/PackStep.h"

namespace pack {

// Prints "vornpack <step>: <what>" and returns false.
bool stepFail(const char* step, const std::string& what);

// The ".json" files of a folder, full paths in name order; none when the folder is missing.
std::vector<std::string> jsonFilesIn(const std::string& dir);

// Reads the file as a JSON object, the one reader of every step: comments (// and /* */) are
// allowed in every source. False, reported with the path, when it is missing, does not parse
// or is not an object.
bool readJsonObject(const char* step, const std::string& path, nlohmann::json& out);
// The same for a source that may be left out: an empty object when the file is missing.
bool readOptionalJsonObject(const char* step, const std::string& path, nlohmann::json& out);

// The rectangle {x, y, w, h} of a block of a form in a screen file (data/ui/screens): false,
// reported with the file, when the file lacks it or it is not four whole numbers.
bool formBlockRect(const char* step, const std::string& path, const nlohmann::json& screen, int form, int block,
                   int r[4]);
// The same, reading the screen file data/ui/screens/<file>.
bool readFormBlockRect(const PackContext& ctx, const char* step, const char* file, int form, int block, int r[4]);

// data/ui/layout.json: the places the game code keeps as constants and the art draws around,
// each entry named after the constant it mirrors.
struct ArtLayout {
    std::string path;
    nlohmann::json entries;
};
bool readArtLayout(const PackContext& ctx, const char* step, ArtLayout& out);
// Entry `key` as exactly `count` whole numbers, a table's rows read in order ([[1, 2], [3, 4]] is
// 1 2 3 4); false, reported with the file and the key, when it is missing or of another shape.
bool layoutNumbers(const char* step, const ArtLayout& layout, const char* key, size_t count, int* out);

// Element i of a row, 0 when it is missing or not a number.
int jsonAt(const nlohmann::json& row, size_t i);

// A colour given as a hex string ("ff8040ff"), def when the key is missing or not a string.
uint32_t jsonColour(const nlohmann::json& j, const char* key, uint32_t def);

// An animation entry: sheets, moduleRefs, frames, actions, colBoxes, attBoxes and motions.
AnimationSet animationFromJson(const nlohmann::json& a);

// "GameRes/<id>.gifac" and its position file "GameRes/<id>.xy".
bool writeAnimationFiles(const PackContext& ctx, const char* step, int id, const AnimationSet& set);

// A module sheet entry with its generated texture (PNG); false, reported, on a bad entry.
bool sheetFromJson(const char* step, const nlohmann::json& s, ModuleSheet& sheet, int& id, std::vector<uint8_t>& png);

// "GameRes/<id>.omd" and the texture "GameRes/<texture>.png".
bool writeSheetFiles(const PackContext& ctx, const char* step, int id, const ModuleSheet& sheet,
                     const std::vector<uint8_t>& png);

}  // namespace pack
