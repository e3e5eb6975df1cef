/*
 * Writes both files as counts followed by contents in list order, without an offset table.
 */
#include "builder/ScriptFiles.h"

#include "builder/ByteWriter.h"

namespace pack {

// The stored length is the block size less its head (2 bytes, resp. 1).
static void writeBlock(ByteWriter& w, std::vector<uint8_t> block, size_t head)
{
    // Padding comes first because the unsigned subtraction below would wrap on a short block. An
    // empty condition becomes 2 zero bytes with length 0; one of 5 bytes stores 3.
    if (block.size() < head) block.resize(head, 0);
    w.i32(int32_t(block.size() - head));
    w.bytes(block);
}

std::vector<uint8_t> writeLevelScripts(const std::vector<std::vector<ScriptEntrySource>>& scripts)
{
    ByteWriter w(true);
    w.i16(int(scripts.size()));
    for (const auto& entries : scripts) {
        w.i16(int(entries.size()));
        // All conditions of a script precede its conducts, so the loops cannot be merged.
        for (const auto& e : entries) writeBlock(w, e.condition, 2);
        for (const auto& e : entries) writeBlock(w, e.conduct, 1);
    }
    return w.data();
}

std::vector<uint8_t> writeTalkTexts(const std::vector<TalkTextSource>& texts)
{
    ByteWriter w(true);
    w.i16(int(texts.size()));
    for (const auto& t : texts) {
        w.i16(int(t.params.size()));
        for (int16_t v : t.params) w.i16(v);
        w.i16(int(t.text.size()));
        w.raw(t.text);
    }
    return w.data();
}

}  // namespace pack
