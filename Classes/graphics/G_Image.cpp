/*
 * Loads a picture into a one-quad atlas and draws it, or a cut of it, immediately. Callers set
 * scale, tint or rotation first; draw uses them once and then resets them. A draw builds the quad
 * at the origin, shifts it by the anchor, rotates it and only then moves it to its target. The
 * number helpers split a value into digits and draw one cell of a strip for each.
 */
#include "G_Image.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "ContractionMLG.h"
#include "Tools.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace TARN {

namespace {
// Digits of a non-negative magnitude, most significant first.
int digitsOf(int value, int* out)
{
    // Negating as unsigned also handles the lowest int: -2147483648 gives 2147483648, which an int
    // can't hold.
    unsigned v = value < 0 ? 0u - unsigned(value) : unsigned(value);
    const int n = Tools::getNumDigit(long(v));
    // Fills from the back because v % 10 yields the last digit first: 407 writes 7, 0, then 4.
    for (int k = n - 1; k >= 0; --k) {
        out[k] = int(v % 10);
        v /= 10;
    }
    return n;
}
}  // namespace

G_Image* G_Image::create(const char* name)
{
    if (!name) return nullptr;
    return createFullPath(Tools::guiPic(name).c_str());
}

G_Image* G_Image::createFullPath(const char* path)
{
    G_Image* img = new G_Image();
    if (!img->initImage(path)) {
        delete img;
        return nullptr;
    }
    return img;
}

G_Image::G_Image(const char* name)
{
    const std::string path = Tools::guiPic(name);
    if (!name || !initImage(path.c_str()))
        eng::softAssert("load image failed", "jni/../../Classes/Classes/G_Image", "G_Image", 44);
}

G_Image::~G_Image() = default;

bool G_Image::initImage(const char* path)
{
    // Dropped before loading, so a failed reload leaves the image empty instead of showing the old
    // picture.
    m_atlas.reset();
    if (!path) return false;
    eng::TexturePtr tex = eng::TextureCache::shared().addImage(path);
    if (!tex) return false;
    m_atlas = std::make_unique<eng::TextureAtlas>(std::move(tex), 1);
    resetDrawState();
    return true;
}

void G_Image::resetDrawState()
{
    m_scaleX = m_scaleY = 1.0f;
    m_rotateAngle = 0;
    m_bPivot = 0;
    m_pivotX = m_pivotY = 0;
    m_transColor = -1;
}

int G_Image::getImgW() const { return m_atlas && m_atlas->texture() ? m_atlas->texture()->pixelsWide() : 0; }

int G_Image::getImgH() const { return m_atlas && m_atlas->texture() ? m_atlas->texture()->pixelsHigh() : 0; }

void G_Image::setRotateAngle(float degrees)
{
    // Clears a pivot left by the other overload, so this form turns about the draw point.
    m_bPivot = 0;
    m_pivotX = m_pivotY = 0;
    m_rotateAngle = degrees;
}

void G_Image::setRotateAngle(bool usePivot, float px, float py, float degrees)
{
    m_bPivot = usePivot ? 1 : 0;
    m_pivotX = px;
    m_pivotY = py;
    m_rotateAngle = degrees;
}

void G_Image::moveQuad(eng::Quad& q, float dx, float dy)
{
    for (eng::V3F_C4B_T2F* c : {&q.tl, &q.bl, &q.tr, &q.br}) {
        c->x += dx;
        // Callers' y grows downwards while quad y grows upwards, hence the subtraction.
        c->y -= dy;
    }
}

void G_Image::rotateQuad(eng::Quad& q, const rotateParam* rotate)
{
    if (!rotate || rotate->angle == 0) return;
    tryToRotateMlg(q, *rotate);
}

void G_Image::draw(float x, float y, int anchor, int transform)
{
    draw(x, y, 0, 0, getImgW(), getImgH(), anchor, transform);
}

void G_Image::draw(float x, float y, int srcX, int srcY, int w, int h, int anchor, int transform)
{
    if (!m_atlas) {
        // Reset here too, or settings meant for this skipped draw would leak into a later one.
        resetDrawState();
        return;
    }
    // A turned picture swaps its sides: a 100 by 40 cut at scale 1 covers 40 by 100, and the
    // anchor needs the covered size.
    const bool turned = Tools::isTurnedTransform(transform);
    const int extX = int(m_scaleX * float(turned ? h : w));
    const int extY = int(m_scaleY * float(turned ? w : h));
    int dx = 0, dy = 0;
    // Bit 2 centres and bit 4 right-aligns; 16 and 32 do the same vertically. Anchor 18 on a 100
    // by 40 cut shifts by -50, -20; with neither bit of an axis set, that axis stays put.
    if (anchor & 2)
        dx = -(extX / 2);
    else if (anchor & 4)
        dx = -extX;
    if (anchor & 16)
        dy = -(extY / 2);
    else if (anchor & 32)
        dy = -extY;

    const __color tint = Tools::tintToColor(m_transColor);
    eng::Quad q = Tools::setModule(0, 0, float(w), float(h), float(srcX), float(srcY), m_atlas->texture().get(),
                                   transform, &tint, m_scaleX, m_scaleY);
    moveQuad(q, float(dx), float(dy));
    if (m_rotateAngle != 0) {
        rotateParam r;
        r.angle = float(double(m_rotateAngle) * 6.283185306 / 360.0);
        // The quad still sits at the origin: the pivot is taken relative to the draw point.
        if (m_bPivot) {
            r.pivotX = m_pivotX - x;
            // Flips y as moveQuad does: a pivot at 200 with y at 150 gives 490. A pivot equal to
            // the draw point gives 0, 540, the values used without a pivot.
            r.pivotY = 540.0f - (m_pivotY - y);
        } else {
            r.pivotX = 0;
            r.pivotY = 540.0f;
        }
        rotateQuad(q, &r);
    }
    moveQuad(q, x, y);
    m_atlas->removeAllQuads();
    m_atlas->updateQuad(q, 0);
    m_atlas->drawQuads();
    resetDrawState();
}

void G_Image::drawImageNum(G_Image* img, int value, float x, float y, float scale, int anchor)
{
    if (!img) return;
    const int cell = img->getImgW() / 10;
    int digits[12];
    const int n = digitsOf(value, digits);
    // Scale and tint are set again for each digit because draw resets them. With a 200-wide strip,
    // cells are 20 wide and digit 7 is cut at 140; at scale 1.5 the digits start at x - 30, x, x +
    // 30.
    for (int k = 0; k < n; ++k) {
        img->setScale(scale, scale);
        img->setTransColor(-1);
        img->draw(x + float(k - 1) * float(cell) * scale, y, digits[k] * cell, 0, cell, img->getImgH(), anchor, 0);
    }
}

// Draws the magnitude without a sign, so -25 looks like 25; the first digit starts at x itself.
void G_Image::drawImageNum(G_Image* img, int value, float x, float y, int colour, int anchor)
{
    if (!img) return;
    const int cell = img->getImgW() / 10;
    int digits[12];
    const int n = digitsOf(value, digits);
    for (int k = 0; k < n; ++k) {
        img->setTransColor(colour);
        img->draw(x + float(k) * float(cell), y, digits[k] * cell, 0, cell, img->getImgH(), anchor, 0);
    }
}

}  // namespace TARN
