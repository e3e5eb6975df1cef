// The screens' class names by screen number, as the screen factory builds them, so that test
// expectations name screens rather than numbers.
#pragma once

#include <string>

namespace testsupport {

// "ST_MainMenu" for 2, ...; "screen N" for a number no screen has.
std::string screenName(int screen);

}  // namespace testsupport
