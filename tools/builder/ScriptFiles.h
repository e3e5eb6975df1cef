// Writers of a level's script blocks ".gametxt2" and talk texts ".gametxt1" (big-endian).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct ScriptEntrySource {
    // Whole blocks: a condition starts with its trigger kind and condition count (at least
    // 2 bytes), a conduct with its conduct count (at least 1 byte); short blocks are padded.
    std::vector<uint8_t> condition;
    std::vector<uint8_t> conduct;
};

struct TalkTextSource {
    std::vector<int16_t> params;
    std::string text;  // UTF-8
};

std::vector<uint8_t> writeLevelScripts(const std::vector<std::vector<ScriptEntrySource>>& scripts);
std::vector<uint8_t> writeTalkTexts(const std::vector<TalkTextSource>& texts);

}  // namespace pack
