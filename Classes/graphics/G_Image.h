// A picture of "gui_pic/" drawn at once, whole or cut, with anchor bits and a one-shot scale,
// tint and rotation.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Render.h"
#include "rotateParam.h"

namespace TARN {

class G_Image {
public:
    // Null when the picture cannot be loaded.
    static G_Image* create(const char* name);
    static G_Image* createFullPath(const char* path);

    // Loads "gui_pic/" + name; a failure logs "load image failed" and leaves an empty picture.
    explicit G_Image(const char* name);
    virtual ~G_Image();
    G_Image(const G_Image&) = delete;
    G_Image& operator=(const G_Image&) = delete;

    bool initImage(const char* path);
    bool isLoaded() const { return m_atlas != nullptr; }

    int getImgW() const;
    int getImgH() const;

    void setScale(float sx, float sy)
    {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void setTransColor(int colour) { m_transColor = colour; }
    void setRotateAngle(float degrees);
    void setRotateAngle(bool usePivot, float px, float py, float degrees);

    void draw(float x, float y, int anchor, int transform);
    void draw(float x, float y, int srcX, int srcY, int w, int h, int anchor, int transform);

    static void moveQuad(eng::Quad& quad, float dx, float dy);
    static void rotateQuad(eng::Quad& quad, const rotateParam* rotate);

    // Digits of a strip of ten cells; the scaled form starts one scaled cell left of x.
    static void drawImageNum(G_Image* img, int value, float x, float y, float scale, int anchor);
    static void drawImageNum(G_Image* img, int value, float x, float y, int colour, int anchor);

    std::unique_ptr<eng::TextureAtlas> m_atlas;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int32_t m_transColor = -1;
    float m_rotateAngle = 0;
    uint8_t m_bPivot = 0;
    float m_pivotX = 0;
    float m_pivotY = 0;

private:
    G_Image() = default;
    void resetDrawState();
};

}  // namespace TARN
