// GB2312 <-> UTF-8 conversion of the game's texts.
#pragma once

#include <cstddef>

namespace TARN {

class G2U {
public:
    // Converts inLength bytes of in (need not be terminated) into out. out is cleared first and
    // always ends with a zero byte within outSize; bytes invalid in the source or without an
    // equivalent in the target are skipped. Returns the number of bytes written before the
    // terminator, or -1 when nothing can be written (no buffer, unknown character set).
    static int code_convert(const char* fromCharset, const char* toCharset, const char* in, size_t inLength, char* out,
                            size_t outSize);
    static int u2g(const char* in, size_t inLength, char* out, size_t outSize);
    static int g2u(const char* in, size_t inLength, char* out, size_t outSize);

private:
    G2U() = delete;
};

}  // namespace TARN
