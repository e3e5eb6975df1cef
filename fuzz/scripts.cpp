// A level's scripts ".gametxt2" and talk texts ".gametxt1": every entry's condition and commands
// and every text read, then the level played for a few frames, so that the objects' scripts
// are tested (the loader refuses the entries the interpreter cannot run).
#include "FuzzKinds.h"
#include "ScriptData.h"

using namespace TARN;

namespace {
void useScripts()
{
    ScriptData scripts(0);
    for (int s = -1; s <= scripts.m_scriptCount; ++s)
        for (int e = -1; e <= scripts.getEntryCount(s); ++e) {
            scripts.getCondition(s, e);
            scripts.getConductLen(s, e);
        }
    for (int t = -1; t <= scripts.m_talkCount; ++t)
        if (char* text = scripts.getTalkText(t)) ScriptData::str_CharNum_C(text);
    fuzz::runLevel(40);
}

const fuzz::Kind kKinds[] = {
    {"GameRes/0.gametxt2", useScripts, nullptr},
    {"GameRes/0.gametxt1", useScripts, nullptr},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::runKind(kKinds, data, size); }
