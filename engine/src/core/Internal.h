// Engine-internal hooks shared by core/ and the backends.
#pragma once

#include <cstdint>

namespace eng {
namespace detail {

// A texture is gone: every live backend drops its GPU copy.
void textureDestroyed(uint32_t id);

}  // namespace detail
}  // namespace eng
