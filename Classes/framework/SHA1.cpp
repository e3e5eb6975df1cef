/*
 * Computes a SHA-1 digest of a message that may arrive in pieces. addBytes gathers input in
 * m_block, and process folds each full 64-byte block into the five words of m_hash. getDigest
 * sends the padding and the bit length through the same addBytes path, then copies the state out.
 * Since that padding stays in the state, getDigest is called once per object, after the last
 * addBytes.
 */
#include "SHA1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace TARN {

namespace {

const char* const kFile = "jni/../../Classes/Classes/sha1";

void check(bool ok, const char* expr, const char* function, int line)
{
    if (!ok) eng::hardAssert(expr, kFile, function, line);
}

}  // namespace

SHA1::SHA1() : m_block{}, unprocessedBytes(0), m_size(0)
{
    m_hash[0] = 0x67452301;
    m_hash[1] = 0xefcdab89;
    m_hash[2] = 0x98badcfe;
    m_hash[3] = 0x10325476;
    m_hash[4] = 0xc3d2e1f0;
}

SHA1::~SHA1()
{
    std::memset(m_hash, 0, sizeof(m_hash));
    std::memset(m_block, 0, sizeof(m_block));
    unprocessedBytes = 0;
    m_size = 0;
}

Uint32 SHA1::lrot(Uint32 x, int n)
{
    n &= 31;
    // A rotation by 0 returns early because shifting a 32-bit value by 32 is undefined in C++.
    return n == 0 ? x : (x << n) | (x >> (32 - n));
}

void SHA1::storeBigEndianUint32(unsigned char* p, Uint32 v)
{
    check(p != nullptr, "byte", "storeBigEndianUint32", 41);
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

void SHA1::hexPrinter(unsigned char* c, int l)
{
    check(c != nullptr, "c", "hexPrinter", 22);
    check(l > 0, "l > 0", "hexPrinter", 23);
    for (int i = 0; i < l; ++i) std::printf(" %02x", c[i]);
}

void SHA1::process()
{
    check(unprocessedBytes == 64, "unprocessedBytes == 64", "process", 77);
    Uint32 w[80];
    // SHA-1 takes the block as sixteen big-endian words; building them by shifts works on any host
    // byte order.
    for (int t = 0; t < 16; ++t)
        w[t] = Uint32(m_block[4 * t]) << 24 | Uint32(m_block[4 * t + 1]) << 16 | Uint32(m_block[4 * t + 2]) << 8 |
               Uint32(m_block[4 * t + 3]);
    for (int t = 16; t < 80; ++t) w[t] = lrot(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    Uint32 a = m_hash[0], b = m_hash[1], c = m_hash[2], d = m_hash[3], e = m_hash[4];
    for (int t = 0; t < 80; ++t) {
        Uint32 f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdc;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6;
        }
        Uint32 temp = lrot(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = lrot(b, 30);
        b = a;
        a = temp;
    }
    m_hash[0] += a;
    m_hash[1] += b;
    m_hash[2] += c;
    m_hash[3] += d;
    m_hash[4] += e;
    unprocessedBytes = 0;
}

void SHA1::addBytes(const char* data, int num)
{
    if (num == 0) return;
    check(data != nullptr, "data", "addBytes", 133);
    check(num > 0, "num > 0", "addBytes", 134);
    m_size += Uint32(num);
    while (num > 0) {
        int needed = 64 - unprocessedBytes;
        check(needed > 0, "needed > 0", "addBytes", 142);
        int toCopy = num < needed ? num : needed;
        std::memcpy(m_block + unprocessedBytes, data, size_t(toCopy));
        num -= toCopy;
        data += toCopy;
        unprocessedBytes += toCopy;
        // process sets unprocessedBytes back to 0, so needed is again between 1 and 64 on the next
        // pass.
        if (unprocessedBytes == 64) process();
    }
}

unsigned char* SHA1::getDigest()
{
    // The bit length is taken before padding because addBytes counts the padding in m_size too. A
    // 3-byte message gives bitsHigh 0 and bitsLow 24.
    Uint32 bitsHigh = m_size >> 29;
    Uint32 bitsLow = m_size << 3;
    addBytes("\x80", 1);
    unsigned char footer[64] = {};
    // The length must fill the last 8 bytes of a block. A 60-byte message stands at 61 after the
    // 0x80 byte, so 3 zeros finish that block and the length goes into another one. A 3-byte
    // message stands at 4 and takes 52 zeros and the length in the same block.
    if (unprocessedBytes > 56) addBytes(reinterpret_cast<const char*>(footer), 64 - unprocessedBytes);
    check(unprocessedBytes <= 56, "unprocessedBytes <= 56", "getDigest", 174);
    int zeros = 56 - unprocessedBytes;
    storeBigEndianUint32(footer + zeros, bitsHigh);
    storeBigEndianUint32(footer + zeros + 4, bitsLow);
    addBytes(reinterpret_cast<const char*>(footer), zeros + 8);

    auto* digest = static_cast<unsigned char*>(std::malloc(20));
    if (digest == nullptr) return nullptr;
    for (int i = 0; i < 5; ++i) storeBigEndianUint32(digest + 4 * i, m_hash[i]);
    return digest;
}

}  // namespace TARN
