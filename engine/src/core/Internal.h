// Engine-internal hooks shared by core/ and the backends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Texture.h"

namespace eng {
namespace detail {

// Decodes a picture read from the package file `name`; a failure is logged with the name.
ImageData decodeNamed(const uint8_t* data, size_t size, ImageFormat format, const std::string& name);

// A texture is gone: every live backend drops its GPU copy.
void textureDestroyed(uint32_t id);

// Quits SDL once the engine has closed everything that used it (sdl/SdlSystem.cpp).
void quitSdl();

}  // namespace detail
}  // namespace eng
