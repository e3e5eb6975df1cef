// GB2312 text, the game's in-memory encoding, converted with the C library's iconv.
#pragma once

#include <string>

namespace pack {

// UTF-8 to GB2312 bytes. False (and out empty) when a character has no GB2312 form or the
// input is not UTF-8.
bool utf8ToGb2312(const std::string& utf8, std::string& out);
// GB2312 bytes to UTF-8; false on bytes that are not GB2312.
bool gb2312ToUtf8(const std::string& gb, std::string& out);

// Convenience for sources known to be convertible; an unconvertible text gives "".
std::string gb(const std::string& utf8);

}  // namespace pack
