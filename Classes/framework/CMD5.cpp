/*
 * Computes MD5 digests and handles them as 16-byte values that can be read from hex, combined,
 * compared and printed. GenerateMD5 runs the context steps in the order they need: md5_starts
 * once, md5_update for the data, md5_finish once. md5_update cuts the stream into 64-byte blocks
 * for md5_process and keeps a remainder in the context's buffer until the next call.
 */
#include "CMD5.h"

#include <cstring>

namespace TARN {

namespace {

// Built by shifts, so the result is the same on machines of either byte order and p needs no
// alignment: 01 02 03 04 gives 0x04030201.
uint32_t getLE(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putLE(unsigned char* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// n must be 1 to 31, as a shift by 32 is undefined; kShift stays within 4 to 23.
uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Per-step shift amounts and sine-derived constants of RFC 1321.
const int kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                        14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                        4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};
const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

int _httoi(const char* text)
{
    if (text == nullptr) return 0;
    if (text[0] == '0' && text[1] == 'X') text += 2;
    uint32_t value = 0;
    // Unsigned arithmetic lets digits beyond eight push the first ones out: "123456789" gives
    // 0x23456789.
    for (int d; (d = hexDigit(*text)) >= 0; ++text) value = (value << 4) | uint32_t(d);
    return int(value);
}

CMD5::CMD5() { std::memset(m_digest, 0, sizeof(m_digest)); }

CMD5::CMD5(const uint32_t* words)
{
    std::memset(m_digest, 0, sizeof(m_digest));
    if (words != nullptr) std::memcpy(m_digest, words, sizeof(m_digest));
}

CMD5::CMD5(const char* hex)
{
    std::memset(m_digest, 0, sizeof(m_digest));
    if (hex == nullptr) return;
    size_t len = std::strlen(hex);
    // "abc" gives the bytes ab and 0c and leaves the other fourteen zero; characters after the
    // 32nd are ignored.
    for (size_t k = 0; k < 16 && 2 * k < len; ++k) {
        char pair[3] = {hex[2 * k], 2 * k + 1 < len ? hex[2 * k + 1] : '\0', '\0'};
        m_digest[k] = static_cast<unsigned char>(_httoi(pair));
    }
}

CMD5 CMD5::operator+(const CMD5& other) const
{
    // Adding the same digest twice cancels out: a + b + b equals a.
    CMD5 r;
    for (int i = 0; i < 16; ++i) r.m_digest[i] = m_digest[i] ^ other.m_digest[i];
    return r;
}

bool CMD5::operator==(const CMD5& other) const { return std::memcmp(m_digest, other.m_digest, 16) == 0; }

std::string CMD5::ToString() const
{
    static const char kHex[] = "0123456789abcdef";
    std::string s(32, '0');
    for (int i = 0; i < 16; ++i) {
        s[2 * i] = kHex[m_digest[i] >> 4];
        s[2 * i + 1] = kHex[m_digest[i] & 15];
    }
    return s;
}

void CMD5::GenerateMD5(const unsigned char* data, unsigned int length)
{
    md5_context ctx;
    md5_starts(&ctx);
    md5_update(&ctx, data, length);
    md5_finish(&ctx, m_digest);
}

void CMD5::md5_starts(md5_context* ctx)
{
    ctx->total[0] = ctx->total[1] = 0;
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
    std::memset(ctx->buffer, 0, sizeof(ctx->buffer));
}

void CMD5::md5_process(md5_context* ctx, const unsigned char* block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = getLE(block + 4 * i);
    uint32_t a = ctx->state[0], b = ctx->state[1], c = ctx->state[2], d = ctx->state[3];
    // Each quarter of the 64 steps has its own mixing function and its own word order g: step 16
    // reads word 1, step 17 word 6.
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        uint32_t t = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = t;
    }
    // Added, not assigned: the state carries over from block to block.
    ctx->state[0] += a;
    ctx->state[1] += b;
    ctx->state[2] += c;
    ctx->state[3] += d;
}

void CMD5::md5_update(md5_context* ctx, const unsigned char* data, unsigned int length)
{
    if (data == nullptr || length == 0) return;
    // Must be read before the total grows. After 70 bytes the total is 560 bits, so used is 6.
    uint32_t used = (ctx->total[0] >> 3) & 0x3f;
    uint32_t bitsLow = uint32_t(length) << 3;
    ctx->total[0] += bitsLow;
    // A sum smaller than what was added means the low word wrapped. The shift by 3 dropped the top
    // three bits of length, which the next line adds to the high word.
    if (ctx->total[0] < bitsLow) ++ctx->total[1];
    ctx->total[1] += uint32_t(length) >> 29;

    if (used > 0) {
        uint32_t fill = 64 - used;
        if (length < fill) {
            std::memcpy(ctx->buffer + used, data, length);
            return;
        }
        std::memcpy(ctx->buffer + used, data, fill);
        md5_process(ctx, ctx->buffer);
        data += fill;
        length -= fill;
    }
    while (length >= 64) {
        md5_process(ctx, data);
        data += 64;
        length -= 64;
    }
    if (length > 0) std::memcpy(ctx->buffer, data, length);
}

void CMD5::md5_finish(md5_context* ctx, unsigned char* out)
{
    // The length is saved first because the padding below also goes through md5_update and raises
    // the total.
    unsigned char bits[8];
    putLE(bits, ctx->total[0]);
    putLE(bits + 4, ctx->total[1]);
    uint32_t used = (ctx->total[0] >> 3) & 0x3f;
    // Fills up to byte 56 of a block, leaving room for the 8 length bytes: used 3 gives 53, used
    // 56 gives 64, the whole padding array.
    uint32_t padLen = used < 56 ? 56 - used : 120 - used;
    unsigned char padding[64] = {0x80};
    md5_update(ctx, padding, padLen);
    md5_update(ctx, bits, 8);
    for (int i = 0; i < 4; ++i) putLE(out + 4 * i, ctx->state[i]);
}

}  // namespace TARN
