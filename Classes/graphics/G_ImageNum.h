// A digit font: a picture of equal-width glyphs and the characters they show, in picture order.
// Two global fonts ("num5", "num6") serve number tips, UI numbers and popups.
#pragma once

#include <cstdint>

namespace TARN {

class G_Image;

class G_ImageNum {
public:
    G_ImageNum(const char* pictureName, const char* charset);
    virtual ~G_ImageNum();
    G_ImageNum(const G_ImageNum&) = delete;
    G_ImageNum& operator=(const G_ImageNum&) = delete;

    int getCharW() const;
    int getCharH() const;
    int getCharAt(char c) const;
    void drawNum(const char* text, float x, float y, float scale);

    static void initImageNum();
    static void releaseImageNum();
    static G_ImageNum* getFont(int font);

    static void drawImageNum(int font, const char* text, float x, float y, int anchor, float scale);
    static void drawImageNum(int font, int value, float x, float y, int anchor, float scale);
    // Two decimals, rounded to hundredths.
    static void drawImageNum(int font, float value, float x, float y, int anchor, float scale);
    // The text the float form draws.
    static void formatHundredths(float value, char* out, int size);

    G_Image* m_image = nullptr;
    int32_t m_charCount = 0;
    char* m_charset = nullptr;

private:
    static G_ImageNum** s_fonts;
};

}  // namespace TARN
