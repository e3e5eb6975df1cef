// A level's object records ".gamepoints", loaded and played for a few frames.
#include "FuzzKinds.h"
#include "SceneData.h"

using namespace TARN;

namespace {
void useRecords()
{
    {
        SceneData scene(0);
        for (int r = -1; r <= scene.m_objRecordCount; ++r) {
            scene.getRecord(r);
            scene.getRecordLength(r);
        }
    }
    fuzz::runLevel(40);
}

const fuzz::Kind kKinds[] = {{"GameRes/0.gamepoints", useRecords, nullptr}};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::runKind(kKinds, data, size); }
