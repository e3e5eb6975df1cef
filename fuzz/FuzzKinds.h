// A fuzz target over several pack files: the first byte picks the file, the rest are its bytes.
// Each kind plants the bytes, runs its loader and uses what it loaded, then puts the real file
// back so that the next input starts from the demo pack.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FuzzGame.h"

namespace fuzz {

struct Kind {
    const char* file;
    void (*use)();
    void (*after)();  // rebuilds what the damaged file left behind; may be null
};

template <size_t N>
int runKind(const Kind (&kinds)[N], const uint8_t* data, size_t size)
{
    startGame();
    if (size < 1) return 0;
    const Kind& k = kinds[data[0] % N];
    plant(k.file, data + 1, size - 1);
    k.use();
    restore(k.file);
    if (k.after) k.after();
    return 0;
}

}  // namespace fuzz
