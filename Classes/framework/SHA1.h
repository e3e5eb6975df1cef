// Incremental SHA-1 digest (FIPS 180-1) of one message shorter than 2^32 bytes.
#pragma once

#include <cstdint>

namespace TARN {

typedef uint32_t Uint32;

class SHA1 {
public:
    SHA1();
    ~SHA1();

    // Appends num bytes; num 0 does nothing.
    void addBytes(const char* data, int num);
    // Pads the message and returns the 20 digest bytes in a malloc'ed array (release with free).
    unsigned char* getDigest();

    static Uint32 lrot(Uint32 x, int n);
    static void storeBigEndianUint32(unsigned char* p, Uint32 v);
    static void hexPrinter(unsigned char* c, int l);

private:
    void process();

    Uint32 m_hash[5];
    unsigned char m_block[64];
    int unprocessedBytes;
    Uint32 m_size;
};

}  // namespace TARN
