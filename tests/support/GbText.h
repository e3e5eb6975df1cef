// GB2312 texts of the game as UTF-8, the way a label draws them, for comparing with readable text.
#pragma once

#include <string>

namespace testsupport {

std::string utf8FromGb(const char* gb);

}  // namespace testsupport
