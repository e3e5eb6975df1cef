// Immediate text: GB2312 lines drawn through throw-away TTF labels, with a process-wide font
// size and colour that stay as last set. Widths come from byte counts: a two-byte character
// (lead byte 0xA1 or more) is one font size wide, any other byte half of one.
#pragma once

#include <cstddef>
#include <list>
#include <string>

namespace TARN {

class G_String {
public:
    static void setFontSize(int size) { g_fontSize = size; }
    static int getFontSize() { return g_fontSize; }
    static void setStrColor(int colour) { g_strColor = colour; }
    static int getStrColor() { return g_strColor; }
    static void setStrFC(int size, int colour)
    {
        g_fontSize = size;
        g_strColor = colour;
    }
    static void setUseBmpChar(bool use) { g_bUseBmpChar = use; }
    static bool getUseBmpChar() { return g_bUseBmpChar; }

    static int g2u(const char* in, size_t inLen, char* out, size_t outLen);
    static int u2g(const char* in, size_t inLen, char* out, size_t outLen);
    static int code_convert(const char* fromCharset, const char* toCharset, const char* in, size_t inLen, char* out,
                            size_t outLen);

    static bool isChinese_GB(const char* p) { return p && (unsigned char)*p >= 0xA1; }

    static int getStrWidth_GB(const char* text, int size);
    static int getStrWidth_UT(const char* utf8, int size);
    // Breaks the text into g_tempStrList and returns the number of lines.
    static int getStrLineCnt_GB(const char* text, int maxWidth, int size);
    static int getStrLineCnt_UT(const char* utf8, int a, int maxWidth);

    static void drawStr_GB(const char* text, int x, int y, int anchor);
    static void drawStr_UT(const char* utf8, int x, int y, int anchor);
    static void showStr(const char* utf8, int x, int y);
    static void drawStrInRect_GB(const char* text, const int* rect, int anchor);
    static void drawStrInRect_UT(const char* utf8, const int* rect, int anchor);

    // While one lives, the drawing operations shape their texts (into the labels' shared cache)
    // and draw nothing. A screen runs its own text drawing under one when it is built, for the
    // texts it shows later (a page turned, a choice made), so that those frames find them shaped.
    class ShapeOnly {
    public:
        ShapeOnly() : m_was(g_shapeOnly) { g_shapeOnly = true; }
        ~ShapeOnly() { g_shapeOnly = m_was; }
        ShapeOnly(const ShapeOnly&) = delete;
        ShapeOnly& operator=(const ShapeOnly&) = delete;

    private:
        bool m_was;
    };

    static void clearTempStr();
    static const std::list<std::string>& getTempStrList() { return g_tempStrList; }

    static int g_fontSize;
    static int g_strColor;
    static bool g_bUseBmpChar;
    static std::list<std::string> g_tempStrList;  // owns its lines: none is lost at exit

private:
    static void drawLinesInRect(const int* rect, int anchor);
    static bool g_shapeOnly;
};

}  // namespace TARN
