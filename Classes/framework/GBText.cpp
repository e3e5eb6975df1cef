/*
 * Counts and cuts texts of one-byte and two-byte characters. page clamps its range with charCount,
 * then works in byte offsets.
 */
#include "GBText.h"

#include <cstddef>
#include <cstring>

#include "DArray.h"

namespace TARN {
namespace GBText {

int charCount(const char* text)
{
    int count = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        ++count;
        if (*p > 0x9F) {
            // Stepping two bytes here would jump over the terminator.
            if (!p[1]) break;
            p += 2;
        } else {
            p += 1;
        }
    }
    return count;
}

char* page(const char* text, short from, short to)
{
    if (!text) return nullptr;
    int n = charCount(text);
    if (from < 0 || from > n) return nullptr;
    int chars = (to < n ? to : n) - from;
    if (chars < 0) chars = 0;
    auto* out = static_cast<char*>(DArray::array_new(1, 2 * chars + 1));
    // Pages count two bytes per character; never copy past the text's end.
    size_t len = std::strlen(text);
    // For four two-byte characters, from 1 to 9 gives chars 3, start 2 and want 6.
    size_t start = size_t(2) * size_t(from);
    size_t want = size_t(2) * size_t(chars);
    if (start < len) std::memcpy(out, text + start, want < len - start ? want : len - start);
    return out;
}

}  // namespace GBText
}  // namespace TARN
