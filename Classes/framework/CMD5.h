// MD5 digest value (RFC 1321) and the context steps that compute it.
#pragma once

#include <cstdint>
#include <string>

namespace TARN {

// Hex number: optional "0X", then 0-9 and a-f up to the first other character; 0 without digits.
int _httoi(const char* text);

class CMD5 {
public:
    struct md5_context {
        uint32_t total[2];  // bit count, low word first
        uint32_t state[4];
        unsigned char buffer[64];
    };

    CMD5();
    // Four 32-bit words, copied as they lie in memory.
    explicit CMD5(const uint32_t* words);
    // Two hex characters per byte; missing characters count as absent.
    explicit CMD5(const char* hex);
    ~CMD5() {}

    CMD5 operator+(const CMD5& other) const;  // exclusive or
    bool operator==(const CMD5& other) const;

    std::string ToString() const;  // 32 lower-case hex digits
    void GenerateMD5(const unsigned char* data, unsigned int length);
    const unsigned char* digest() const { return m_digest; }

    static void md5_starts(md5_context* ctx);
    static void md5_update(md5_context* ctx, const unsigned char* data, unsigned int length);
    static void md5_process(md5_context* ctx, const unsigned char* block);
    static void md5_finish(md5_context* ctx, unsigned char* out);

private:
    unsigned char m_digest[16];
};

}  // namespace TARN
