/*
 * Draws a texture from the shared cache through an atlas that holds a single quad. A setPosition
 * call replaces that quad and drawPicture draws it, so the position must be set first and the last
 * one set is the one drawn. The static helpers repeat this pair for each character of a number.
 * Without a texture the sizes are 0 and both steps do nothing.
 */
#include "Image.h"

#include "engine/Texture.h"

namespace TARN {

Image::Image(const char* path)
{
    if (!path) return;
    eng::TexturePtr tex = eng::TextureCache::shared().addImage(path);
    if (tex) m_atlas = std::make_unique<eng::TextureAtlas>(std::move(tex), 1);
}

Image::~Image() = default;

float Image::getImgW() const { return m_atlas && m_atlas->texture() ? m_atlas->texture()->contentWidth() : 0.0f; }

float Image::getImgH() const { return m_atlas && m_atlas->texture() ? m_atlas->texture()->contentHeight() : 0.0f; }

void Image::prepare(float left, float top, float w, float h, float srcX, float srcY, int transform,
                    const __color* colour)
{
    if (!m_atlas) return;
    const eng::Quad q = Tools::setModule(left, top, w, h, srcX, srcY, m_atlas->texture().get(), transform, colour);
    // The old quad goes first, so the new one takes index 0 and the atlas never needs more than
    // its capacity of 1.
    m_atlas->removeAllQuads();
    m_atlas->updateQuad(q, 0);
}

void Image::setPosition(float x, float y, float w, float h, float srcX, float srcY, int transform,
                        const __color* colour)
{
    prepare(x - w / 2, y - h / 2, w, h, srcX, srcY, transform, colour);
}

void Image::setPosition(float x, float y, float w, float h, float srcX, float srcY, int transform,
                        const __color* colour, int anchor)
{
    float left = x, top = y;
    if (anchor & 0x40) {
        left = x - w / 2;
        top = y - h / 3;
    } else {
        // With x 100 and w 40, bit 2 puts the left edge at 80, bit 4 at 60, and neither leaves it
        // at 100. Bits 16 and 32 do the same for the top.
        if (anchor & 2)
            left = x - w / 2;
        else if (anchor & 4)
            left = x - w;
        if (anchor & 16)
            top = y - h / 2;
        else if (anchor & 32)
            top = y - h;
    }
    prepare(left, top, w, h, srcX, srcY, transform, colour);
}

void Image::setPosition(float x, float y, int transform, int anchor)
{
    setPosition(x, y, getImgW(), getImgH(), 0, 0, transform, nullptr, anchor);
}

void Image::drawPicture()
{
    if (m_atlas) m_atlas->drawQuads();
}

void Image::drawImageNum(Image* img, int value, float x, float y, int anchor)
{
    if (!img) return;
    const int cell = int(img->getImgW() / 10);
    // Negating as unsigned keeps the smallest int defined. The sign itself is not drawn.
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    const int n = Tools::getNumDigit(long(v));
    int digits[12];
    // Digits come off the low end, so the array is filled from the back: 305 puts 5 in digits[2],
    // 0 in digits[1] and 3 in digits[0].
    for (int k = n - 1; k >= 0; --k) {
        digits[k] = int(v % 10);
        v /= 10;
    }
    for (int k = 0; k < n; ++k) {
        img->setPosition(x + float(k * cell), y, float(cell), img->getImgH(), float(digits[k] * cell), 0, 0, nullptr,
                         anchor);
        img->drawPicture();
    }
}

void Image::drawImageNum_UI(Image* img, const char* text, float x, float y, int anchor)
{
    if (!img || !text) return;
    const int cell = int(img->getImgW() / 12);
    float at = x;
    for (const char* c = text; *c; ++c) {
        if (*c >= '0' && *c <= '9') {
            img->setPosition(at, y, float(cell), img->getImgH(), float((*c - '0') * cell), 0, 0, nullptr, anchor);
            img->drawPicture();
            at += float(cell);
        } else if (*c == '*') {
            // The star starts at cell 10 and moves the pen two cells. With 16-pixel cells, "*12"
            // from x 0 draws the star at 0, 1 at 32 and 2 at 48.
            img->setPosition(at, y, float(2 * cell), img->getImgH(), float(10 * cell), 0, 0, nullptr, anchor);
            img->drawPicture();
            at += float(2 * cell);
        } else {
            // Other characters leave a gap one cell wide.
            at += float(cell);
        }
    }
}

void Image::drawHpMp(Image* img, float x, float y, float w, float h, int, int)
{
    if (!img) return;
    // Anchor 9 has none of the bits setPosition tests, so (x, y) is the top-left corner. A smaller
    // w shows less of the picture rather than squeezing it.
    img->setPosition(x, y, w, h, 0, 0, 0, nullptr, 9);
    img->drawPicture();
}

}  // namespace TARN
