// Turns the text of a TTF label into its picture: with the font file (sdl/TtfShaper.cpp, SDL_ttf)
// or not at all (null/NullTextShaper.cpp). The backend picks one; the labels' cache sits above.
#pragma once

#include <memory>
#include <string>

#include "engine/Texture.h"

namespace eng {

class TextShaper {
public:
    virtual ~TextShaper() = default;

    // Opens the font file at the pixel size, once for both; false, with a log line, when it
    // cannot be opened.
    virtual bool openFont(const std::string& path, int pixels) = 0;
    // The text's picture, white on transparent, in a font that openFont took; false, with a
    // log line, when it cannot be made. An empty picture draws nothing.
    virtual bool shape(const std::string& path, int pixels, const std::string& utf8, ImageData& out) = 0;
    // Closes every open font; the next label opens them again.
    virtual void closeFonts() = 0;
};

std::unique_ptr<TextShaper> makeTtfShaper();
std::unique_ptr<TextShaper> makeNullTextShaper();

}  // namespace eng
