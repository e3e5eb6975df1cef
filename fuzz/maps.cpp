// A level's map ".gamemux", the shared tile tables "mux.gamemuxi" and "gi.gamegi" and the tile
// sheet ".gamempic": every tile read, then the level scrolled and drawn.
#include "FuzzKinds.h"
#include "Map.h"

using namespace TARN;

namespace {
void useMap()
{
    {
        Map map(0);
        for (int r = -1; r <= map.getHeightByTitle(); r += 7)
            for (int c = -1; c <= map.getWidthByTitle(); c += 5) map.getTileByte(c, r);
    }
    fuzz::runLevel(30);
}

const fuzz::Kind kKinds[] = {
    {"GameRes/0.gamemux", useMap, nullptr},
    {"GameRes/mux.gamemuxi", useMap, nullptr},
    {"GameRes/gi.gamegi", useMap, nullptr},
    {"GameRes/0.gamempic", useMap, nullptr},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::runKind(kKinds, data, size); }
