#include <SDL.h>

#include "core/Internal.h"

namespace eng {
namespace detail {

void quitSdl() { SDL_Quit(); }

}  // namespace detail
}  // namespace eng
