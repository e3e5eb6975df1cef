/*
 * Converts text between UTF-8 and GB2312 through one iconv helper that succeeds only when the
 * whole input converts.
 */
#include "builder/GbText.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace pack {

namespace {
bool convert(const char* from, const char* to, const std::string& in, std::string& out)
{
    // Clearing first leaves out empty on failure, so in and out must be different strings.
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return false;
    // Sized for a single call: GB2312's two-byte characters need three in UTF-8.
    std::vector<char> buf(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    bool ok = r != size_t(-1) && srcLeft == 0;
    // A null input flushes any pending shift state into the buffer.
    if (ok) ok = iconv(cd, nullptr, nullptr, &dst, &dstLeft) != size_t(-1);
    iconv_close(cd);
    if (ok) out.assign(buf.data(), size_t(dst - buf.data()));
    return ok;
}
}  // namespace

bool utf8ToGb2312(const std::string& utf8, std::string& out) { return convert("UTF-8", "GB2312", utf8, out); }

bool gb2312ToUtf8(const std::string& gbText, std::string& out) { return convert("GB2312", "UTF-8", gbText, out); }

std::string gb(const std::string& utf8)
{
    std::string out;
    if (!utf8ToGb2312(utf8, out)) {
        std::fprintf(stderr, "vornpack: text has no GB2312 form: %s\n", utf8.c_str());
        out.clear();
    }
    return out;
}

}  // namespace pack
