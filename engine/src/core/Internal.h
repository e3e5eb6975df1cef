// Engine-internal hooks shared by core/ and the backends.
#pragma once

#include <cstdint>

namespace eng {
namespace detail {

// A texture is gone: every live backend drops its GPU copy.
void textureDestroyed(uint32_t id);

// Quits SDL once the engine has closed everything that used it (sdl/SdlSystem.cpp).
void quitSdl();

}  // namespace detail
}  // namespace eng
