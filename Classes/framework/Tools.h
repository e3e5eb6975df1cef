// Static helpers every subsystem uses: the quad builder behind all module and picture drawing,
// rectangle drawing, geometry tests, numbers, random values, formatting and the report hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "XPoint.h"
#include "engine/Render.h"

namespace TARN {

// Four bytes used as they are; a null pointer picks each operation's default colour.
struct __color {
    unsigned char r, g, b, a;
};

// A rectangle as the engine keeps it: origin and size, floats.
struct FRect {
    float x = 0, y = 0, width = 0, height = 0;

    FRect() = default;
    FRect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    float getMinX() const { return x; }
    float getMinY() const { return y; }
    float getMaxX() const { return x + width; }
    float getMaxY() const { return y + height; }
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class Tools {
public:
    // ---- Quads and drawing ----
    static ScreenSize getScreenSize();

    // The quad of texture rectangle (srcX, srcY, w, h) with its top-left corner at design
    // point (x, y), in one of the eight transforms; the last int is unused.
    static eng::Quad setModule(float x, float y, float w, float h, float srcX, float srcY, const eng::Texture* texture,
                               int transform, const __color* colour, int unused = 0);
    // The same with every corner's design x scaled by kx and design y by ky.
    static eng::Quad setModule(float x, float y, float w, float h, float srcX, float srcY, const eng::Texture* texture,
                               int transform, const __color* colour, float kx, float ky, int unused = 0);
    // A tint integer: alpha in bits 24-31, red 16-23, blue 8-15, green 0-7 (-1 opaque white).
    static __color tintToColor(int tint);
    // True for the transforms whose box is as wide as the source is tall.
    static bool isTurnedTransform(int transform)
    {
        return transform == 1 || transform == 3 || transform == 6 || transform == 7;
    }

    static void fillRect(int x, int y, int w, int h, const __color* colour);
    static void fillRect(const FRect& rect, const __color* colour);
    static void drawRectTeaching(const int* rect, const __color* colour);
    static void drawRect(const int* rect);
    static void drawRect(int x, int y, int w, int h, const __color* colour);
    static void drawRect(const FRect& rect, const __color* colour);

    // ---- Geometry ----
    static bool isPointInRect(int px, int py, int x1, int y1, int x2, int y2);
    static bool isPointInRect(int px, int py, const int16_t* rect);
    static int isPointAtLeftRight(int x1, int y1, int x2, int y2, int px, int py);
    static bool isTwoLineIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // New point (the caller deletes it) or null.
    static XPoint<int>* getPoint_TwoLineIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    static bool isLineColWidthRect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom);
    static XPoint<int>* getPoint_LineColWidthRect(int x1, int y1, int x2, int y2, int left, int top, int right,
                                                  int bottom);
    static bool isRectIntersect(const int16_t* a, const int16_t* b);
    static bool isRectIntersect(int aLeft, int aTop, int aRight, int aBottom, int bLeft, int bTop, int bRight,
                                int bBottom);
    static bool isContain(const int* a, const int* b);
    static bool contains(int x, int y, int w, int h, int X, int Y, int W, int H);
    static bool isEmpty(const int16_t* rect);
    static int16_t* translate(int16_t* rect, int dx, int dy);
    static int getDistance(int dx, int dy);
    static int getDistance(int x1, int y1, int x2, int y2);
    static float getAngle_Hor_R(float x1, float y1, float x2, float y2);
    static bool getEquationRoot(float a, float b, float c, float* r1, float* r2);

    // ---- Numbers, strings and hooks ----
    static bool Int_Compare(int a, int op, int b);
    static int getRandom(unsigned int n);
    static int getRandom(int a, int b);
    static int exponent(int a, int n);
    static bool isInArray(const int* array, int count, int value);
    static int adjustData(int v, int min, int max);
    static int readFromByteArray(const unsigned char* bytes, int arrLen, int offset, int count);
    static int getNumDigit(long n);
    static std::string makeStr(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // "%s%s" of a and b into the caller's buffer, cut to its size.
    static void makeFileName(char* buffer, size_t size, const char* a, const char* b);
    template <size_t N>
    static void makeFileName(char (&buffer)[N], const char* a, const char* b)
    {
        makeFileName(buffer, N, a, b);
    }
    // The path of a picture, font or effect file of "gui_pic/": name + ext inside that folder.
    static std::string guiPic(const char* name, const char* ext = "");
    static void goto_Tarn_Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void writeMyLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // ---- Text, time and dates ----
    // Declared here and implemented in ToolsText.cpp.
    // Widths count bytes, each (font size >> 1) wide.
    static int getCharLen(const char* text);
    static int getStringWidth(const char* text, int fontSize);
    static int getStrLineCnt(const char* text, int maxW, int fontSize);
    // GB2312 text through a throw-away TTF label centred on (x, 540 - y); null colour is white.
    static void drawString(const char* text, int x, int y, int fontSize, const __color* colour);
    // Flags: 1 left, 4 right, else centred; 16 middle, 32 bottom, else top.
    static void drawStringInRect(const char* text, const FRect& rect, int flags, int fontSize, const __color* colour);
    // rect is x, y, w, h; two-byte characters (lead byte 0xA1 or more) are one font size wide.
    static void drawStringInRect(const char* text, const int* rect, int flags, int fontSize, const __color* colour);
    static void showStrFormBMP(const char* text, int x, int y);
    static void showStrFormTTF(const char* text, int x, int y);
    // "mm:ss" of the seconds modulo an hour; buffer holds at least 8 bytes.
    static char* timeTMS(int seconds, char* buffer);
    static int64_t currentTimeMillis();
    static int getCurrentDate();  // yyyymmdd, local time
    static int getCurrentTime();  // hhmmss, local time
    static void getCurrent_DT(int& date, int& time);
    // Days from date b to date a; a date that is not a real yyyymmdd counts as long ago.
    static int getDurDate(int a, int b);
    static bool isLeap(int year);

private:
    Tools() = delete;
};

}  // namespace TARN
