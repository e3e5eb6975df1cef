// The keyed records in the stored settings ("UserSettings.txt"). An input whose first byte is
// even is that file's bytes, reloaded, and every record the game keeps there read. An odd one is
// the values of the record "vornhold" (a flag or a 32-bit integer each, chosen by a leading
// byte), written with their check values as the game writes them and read back: random bytes
// never carry a right check value, so only this way do the reads past the first value run.
#include <cstring>
#include <fstream>

#include "DataRecord.h"
#include "FuzzGame.h"
#include "Recorder.h"
#include "engine/Settings.h"

namespace {
void writeValues(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(fuzz::writable("UserSettings.txt"), std::ios::binary | std::ios::trunc);
    }
    eng::UserSettings::shared().reload();
    TARN::Recorder rec("vornhold");
    rec.writeHead();
    for (size_t i = 0; i < size;) {
        const uint8_t kind = data[i++];
        if (kind & 1) {
            rec.writeBool(i < size && data[i++] == 1);
        } else {
            int32_t v = 0;
            const size_t n = size - i < 4 ? size - i : 4;
            std::memcpy(&v, data + i, n);
            i += n;
            rec.writeInt(v);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startGame();
    if (size > 0 && (data[0] & 1)) {
        writeValues(data + 1, size - 1);
    } else {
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
