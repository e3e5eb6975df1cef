// Counting and paging of GB2312 texts: a byte above 0x9F starts a two-byte character.
#pragma once

namespace TARN {
namespace GBText {

// Characters in a zero-terminated text; a lead byte at the very end counts once.
int charCount(const char* text);
// Characters [from, to) as a new zero-terminated byte DArray (DArray::freeArray), two bytes a
// character, or null when from lies beyond the text.
char* page(const char* text, short from, short to);

}  // namespace GBText
}  // namespace TARN
