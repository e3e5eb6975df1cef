// The saved progress: the bytes as the save file, read at start as the game does, then saved
// again (what the next save writes comes from what was read).
#include <fstream>

#include "FuzzGame.h"
#include "Recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startGame();
    {
        std::ofstream out(TARN::Recorder::savePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    TARN::Recorder::readGameData();
    TARN::Recorder::saveGameData();
    return 0;
}
