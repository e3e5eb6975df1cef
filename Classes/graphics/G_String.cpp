/*
 * Measures, wraps and draws text in GB2312 bytes, where half a font size per byte gives the width.
 * The _UT entry points convert UTF-8 to GB2312 and pass it to their _GB twins, and drawStr_GB
 * converts back to UTF-8 just before showStr makes the label. Text in a rectangle takes two steps
 * that share g_tempStrList: getStrLineCnt_GB fills it with lines, then drawLinesInRect places
 * them. The list and the font settings are static, so a later wrap replaces the lines of an
 * earlier one.
 */
#include "G_String.h"

#include <cstring>
#include <string>

#include "G2U.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace TARN {

int G_String::g_fontSize = 24;
int G_String::g_strColor = 0xffffff;
bool G_String::g_bUseBmpChar = false;
bool G_String::g_shapeOnly = false;
std::list<std::string> G_String::g_tempStrList;

namespace {
const size_t kConvertSize = 4096;
}  // namespace

int G_String::code_convert(const char* fromCharset, const char* toCharset, const char* in, size_t inLen, char* out,
                           size_t outLen)
{
    return G2U::code_convert(fromCharset, toCharset, in, inLen, out, outLen);
}

int G_String::g2u(const char* in, size_t inLen, char* out, size_t outLen)
{
    return code_convert("gb2312", "utf-8", in, inLen, out, outLen);
}

int G_String::u2g(const char* in, size_t inLen, char* out, size_t outLen)
{
    return code_convert("utf-8", "gb2312", in, inLen, out, outLen);
}

int G_String::getStrWidth_GB(const char* text, int size)
{
    if (!text) return 0;
    if (size <= 0) size = g_fontSize;
    // The product is taken in 64 bits before halving. At size 24, two Chinese characters and one
    // letter are 5 bytes, so 24 * 5 / 2 = 60.
    return int((long long)size * (long long)std::strlen(text) / 2);
}

int G_String::getStrWidth_UT(const char* utf8, int size)
{
    if (!utf8) return 0;
    char gb[kConvertSize];
    // The conversion has to come first: a Chinese character takes three bytes in UTF-8 but two in
    // GB2312, and the width rule counts bytes.
    u2g(utf8, std::strlen(utf8), gb, sizeof gb);
    return getStrWidth_GB(gb, size);
}

// Walks the text one character at a time, with s at the start of the current line and p just past
// the character last read. At size 24 and maxWidth 60, "abcdefg" gives "abcde" and "fg": the sixth
// byte makes 72, so the line is cut before it. A null text returns 0 and leaves the earlier lines
// in the list.
int G_String::getStrLineCnt_GB(const char* text, int maxWidth, int size)
{
    if (!text) return 0;
    if (size <= 0) size = g_fontSize;
    if (maxWidth < size) eng::softAssert("打字宽度大于最大绘制宽度", __FILE__, "getStrLineCnt_GB", __LINE__);
    clearTempStr();

    const char* s = text;
    const char* p = text;
    int count = 0;
    while (*p) {
        unsigned char c = (unsigned char)*p;
        bool lineBreak = c == '\n' || c == '\r';
        // A lead byte right before the terminator is taken alone: the zero is never stepped over.
        int step = (c >= 0xA1 && p[1] != '\0') ? 2 : 1;
        p += step;
        long long span = p - s;
        // Breaks are tested before the width, so a break character never takes room on its line
        // and is not stored. Two in a row store an empty line, while one at the very end adds no
        // line after it.
        if (lineBreak) {
            g_tempStrList.emplace_back(s, size_t(span - 1));
            ++count;
            s = p;
            continue;
        }
        long long len = -1;
        if (span * size / 2 > maxWidth) {
            len = span - step;
            // A character wider than the whole line goes alone on its line, so the walk always moves.
            if (len == 0) len = span;
        } else if (*p == '\0') {
            len = span;
        }
        if (len >= 0) {
            g_tempStrList.emplace_back(s, size_t(len));
            ++count;
            // The walk goes back to the character that did not fit, which is then read again as
            // the first of the next line.
            s += len;
            p = s;
        }
    }
    return count;
}

int G_String::getStrLineCnt_UT(const char* utf8, int a, int maxWidth)
{
    if (!utf8) return 0;
    char gb[kConvertSize];
    u2g(utf8, std::strlen(utf8), gb, sizeof gb);
    // A size of -1 selects the current g_fontSize.
    return getStrLineCnt_GB(gb, maxWidth, -1);
}

// The label is made before g_shapeOnly is tested, because making it is what shapes the text under
// ShapeOnly.
void G_String::showStr(const char* utf8, int x, int y)
{
    if (!utf8) return;
    auto label = eng::Label::createTTF(utf8, "Thonburi", float(g_fontSize));
    if (!label || g_shapeOnly) return;
    // Callers count y downward, as drawLinesInRect does from line to line, while the label counts
    // it upward: y 100 becomes 440.
    label->setPosition(float(x), float(540 - y));
    eng::Color4B c;
    c.r = uint8_t((g_strColor >> 16) & 0xff);
    c.g = uint8_t((g_strColor >> 8) & 0xff);
    c.b = uint8_t(g_strColor & 0xff);
    label->setColor(c);
    label->draw();
}

void G_String::drawStr_GB(const char* text, int x, int y, int anchor)
{
    if (!text) return;
    int w = getStrWidth_GB(text, g_fontSize);
    // The position handed to showStr is the text's centre, so an edge anchor moves it by half the
    // text's size. With bit 1, x 100 and a width of 60 the centre is 130; with bit 4 it is 70.
    // Without these bits x is already the centre.
    if (anchor & 1)
        x += w / 2;
    else if (anchor & 4)
        x -= w / 2;
    if (anchor & 8)
        y += g_fontSize / 2;
    else if (anchor & 32)
        y -= g_fontSize / 2;
    char utf[kConvertSize];
    g2u(text, std::strlen(text), utf, sizeof utf);
    showStr(utf, x, y);
}

void G_String::drawStr_UT(const char* utf8, int x, int y, int anchor)
{
    if (!utf8) return;
    char gb[kConvertSize];
    u2g(utf8, std::strlen(utf8), gb, sizeof gb);
    drawStr_GB(gb, x, y, anchor);
}

void G_String::drawStrInRect_GB(const char* text, const int* rect, int anchor)
{
    if (!rect) {
        eng::softAssert("所指向的矩形为空", __FILE__, "drawStrInRect_GB", __LINE__);
        return;
    }
    if (!text) return;
    // This call must come right before drawLinesInRect, which reads the lines it leaves in
    // g_tempStrList.
    getStrLineCnt_GB(text, rect[2], g_fontSize);
    drawLinesInRect(rect, anchor);
}

void G_String::drawStrInRect_UT(const char* utf8, const int* rect, int anchor)
{
    if (!rect) {
        eng::softAssert("所指向的矩形为空", __FILE__, "drawStrInRect_UT", __LINE__);
        return;
    }
    if (!utf8) return;
    char gb[kConvertSize];
    u2g(utf8, std::strlen(utf8), gb, sizeof gb);
    drawStrInRect_GB(gb, rect, anchor);
}

// Works with line centres, L apart. At font size 24, L is 28; in a rectangle with y 0 and height
// 100, three lines from the top lie at 14, 42 and 70, and with bit 32 at 30, 58 and 86.
void G_String::drawLinesInRect(const int* rect, int anchor)
{
    const int n = int(g_tempStrList.size());
    if (n == 0) return;
    const long long L = (long long)g_fontSize + 4;
    const long long rx = rect[0], ry = rect[1], rw = rect[2], rh = rect[3];
    long long y = ry + L / 2;
    if (anchor & 16)
        y = ry + rh / 2 - (n * L) / 2;
    else if (anchor & 32)
        y = ry + rh - n * L + L / 2;
    const long long top = ry + L / 2, bottom = ry + rh - L / 2;
    for (const std::string& line : g_tempStrList) {
        long long W = (long long)line.size() * g_fontSize / 2;
        long long x = rx + rw / 2;
        if (anchor & 1)
            x = rx + W / 2;
        else if (anchor & 4)
            x = rx + rw - W / 2;
        if (y < top) {
            // Lines above the top still take their place, so that a block taller than the
            // rectangle shows the lines that fit rather than none.
            y += L;
            continue;
        }
        // y only grows, so once one line would cross the bottom edge the later ones would too.
        if (y > bottom) break;
        // 18 is 2 | 16, neither of which makes drawStr_GB shift the point, since x and y are the
        // line's centre already.
        drawStr_GB(line.c_str(), int(x), int(y), 18);
        y += L;
    }
}

void G_String::clearTempStr() { g_tempStrList.clear(); }

}  // namespace TARN
