// The keyed records in the stored settings ("UserSettings.txt"): the bytes as that file,
// reloaded, and every record the game keeps there read.
#include <fstream>

#include "DataRecord.h"
#include "FuzzGame.h"
#include "Recorder.h"
#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startGame();
    {
        std::ofstream out(fuzz::writable("UserSettings.txt"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    eng::UserSettings::shared().reload();
    TARN::DataRecord::getDataRecord();
    TARN::DataRecord::getBoolDataRecord();
    TARN::DataRecord::isRecord();
    TARN::Recorder::readRecord("vornhold");
    return 0;
}
