#include "G2U.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace TARN {

int G2U::code_convert(const char* fromCharset, const char* toCharset, const char* in, size_t inLength, char* out,
                      size_t outSize)
{
    if (out == nullptr || outSize == 0) return -1;
    std::memset(out, 0, outSize);
    if (in == nullptr || inLength == 0) return 0;

    iconv_t cd = iconv_open(toCharset, fromCharset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;

    char* inp = const_cast<char*>(in);
    size_t inLeft = inLength;
    char* outp = out;
    size_t outLeft = outSize - 1;  // the last byte stays the terminator
    while (inLeft > 0) {
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1)) break;
        if (errno == EILSEQ) {
            // Not valid in the source or nothing to map it to: drop one byte and go on.
            ++inp;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        break;  // E2BIG (output full) or EINVAL (text ends inside a character)
    }
    iconv_close(cd);
    *outp = '\0';
    return int(outp - out);
}

int G2U::u2g(const char* in, size_t inLength, char* out, size_t outSize)
{
    return code_convert("utf-8", "gb2312", in, inLength, out, outSize);
}

int G2U::g2u(const char* in, size_t inLength, char* out, size_t outSize)
{
    return code_convert("gb2312", "utf-8", in, inLength, out, outSize);
}

}  // namespace TARN
