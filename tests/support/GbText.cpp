#include "GbText.h"

#include <cstring>
#include <vector>

#include "G2U.h"

namespace testsupport {

std::string utf8FromGb(const char* gb)
{
    if (!gb) return {};
    // Each GB2312 character becomes at most three UTF-8 bytes.
    std::vector<char> out(3 * std::strlen(gb) + 1, '\0');
    TARN::G2U::g2u(gb, std::strlen(gb), out.data(), out.size());
    return out.data();
}

}  // namespace testsupport
