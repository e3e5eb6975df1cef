// A picture at a path given whole, prepared once as a positioned quad and drawn as often as
// needed; also draws digit strips.
#pragma once

#include <memory>

#include "Tools.h"
#include "engine/Render.h"

namespace TARN {

class Image {
public:
    Image() = default;
    explicit Image(const char* path);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool isLoaded() const { return m_atlas != nullptr; }
    float getImgW() const;
    float getImgH() const;

    // Source rectangle (srcX, srcY, w, h) drawn w by h centred on (x, y).
    void setPosition(float x, float y, float w, float h, float srcX, float srcY, int transform, const __color* colour);
    // The same with the top-left corner placed by the anchor bits (0x40: centred, raised by a
    // third of the height).
    void setPosition(float x, float y, float w, float h, float srcX, float srcY, int transform, const __color* colour,
                     int anchor);
    void setPosition(float x, float y, int transform, int anchor);
    void drawPicture();

    static void drawImageNum(Image* img, int value, float x, float y, int anchor);
    // A strip of twelve cells: digits in 0-9 and a double-width "*" in 10-11.
    static void drawImageNum_UI(Image* img, const char* text, float x, float y, int anchor);
    static void drawHpMp(Image* img, float x, float y, float w, float h, int unusedA = 0, int unusedB = 0);

    std::unique_ptr<eng::TextureAtlas> m_atlas;

private:
    void prepare(float left, float top, float w, float h, float srcX, float srcY, int transform, const __color* colour);
};

}  // namespace TARN
