// Text measuring and drawing with throw-away labels, the clock and local dates.
#include <cstdio>
#include <cstring>

#include "CGame.h"
#include "G2U.h"
#include "Tools.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace TARN {

namespace {

const char* const kSource = "jni/../../Classes/Classes/Tools";

// One line of a rectangle is cut to this many bytes.
const int kLineBytes = 127;

// Copies red, green and blue only; the caller's alpha is ignored, and a null colour keeps
// Color4B's own default.
eng::Color4B labelColour(const __color* colour)
{
    eng::Color4B c;
    if (colour) {
        c.r = colour->r;
        c.g = colour->g;
        c.b = colour->b;
    }
    return c;
}

// The line is a slice of a longer text with no terminator of its own, so it is copied into a
// zeroed buffer. The cap of 127 bytes leaves the last zero in place.
void drawLine(const char* from, int n, int x, int y, int fontSize, const __color* colour)
{
    char line[kLineBytes + 1] = {};
    if (n > kLineBytes) n = kLineBytes;
    if (n > 0) std::memcpy(line, from, size_t(n));
    Tools::drawString(line, x, y, fontSize, colour);
}

// The month indexes the table, so it must be 1 to 12; dayNumber tests that before it calls here.
int monthLength(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && Tools::isLeap(year)) return 29;
    return kDays[month - 1];
}

// Days since 0000-12-31 for a real date; 0 (before every real date) for anything else.
long long dayNumber(int date)
{
    int year = date / 10000, month = date / 100 % 100, day = date % 100;
    if (date <= 0 || year < 1 || month < 1 || month > 12 || day < 1 || day > monthLength(year, month)) return 0;
    long long y = year - 1;
    // Days of the full years before this one, with their leap days. For 20240301, y is 2023 and n
    // is 738395 + 505 - 20 + 5 = 738885; January and February add 60 and the day 1, giving 738946.
    long long n = 365 * y + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) n += monthLength(year, m);
    return n + day;
}

}  // namespace

int Tools::getCharLen(const char* text) { return text ? int(std::strlen(text)) : 0; }

int Tools::getStringWidth(const char* text, int fontSize)
{
    if (!text) return 0;
    return int(std::strlen(text)) * (fontSize >> 1);
}

// Counts the lines of a byte-wise wrap. At width 40 and font size 16 each byte takes 8, so a line
// holds five and 11 bytes need 3 lines. An empty text still counts as one line.
int Tools::getStrLineCnt(const char* text, int maxW, int fontSize)
{
    if (!text) return 0;
    // A line narrower than the font still holds one byte, so the count stays finite and the
    // drawing walk below agrees with it.
    if (maxW < fontSize) eng::softAssert("maxW >= fontsize", kSource, "getStrLineCnt", 812);
    const int half = fontSize >> 1;
    int lines = 1;
    int width = 0;
    for (const char* p = text; *p; ++p) {
        width += half;
        if (width > maxW && width != half) {
            ++lines;
            width = half;
        }
    }
    return lines;
}

// Converts the text into a 256-byte buffer and builds a new label on each call, which makes this
// costly for text redrawn every frame. Position is the label's centre, with y flipped for the
// engine.
void Tools::drawString(const char* text, int x, int y, int fontSize, const __color* colour)
{
    if (!text) return;
    char utf[256] = {};
    G2U::g2u(text, std::strlen(text), utf, sizeof utf);
    auto label = eng::Label::createTTF(utf, "Thonburi", float(fontSize));
    if (!label) return;
    label->setPosition(float(x), float(540 - y));
    label->setColor(labelColour(colour));
    label->draw();
}

void Tools::drawStringInRect(const char* text, const FRect& rect, int flags, int fontSize, const __color* colour)
{
    if (!text) return;
    const int w = int(rect.width);
    const int n = getStrLineCnt(text, w, fontSize);
    const int half = fontSize / 2;
    const int step = fontSize >> 1;
    // Labels are placed by their centre, so the first line sits half a font size below the block's
    // top. For a rectangle at y = 100, 100 tall, with two lines of size 20, middle alignment gives
    // 100 + 50 + 10 - 20 = 140, and the second line lands at 160.
    float firstY = rect.y + float(half);
    if (flags & 16)
        firstY = rect.y + rect.height / 2 + float(half) - float(fontSize * n) / 2;
    else if (flags & 32)
        firstY = rect.y + rect.height + float(half) - float(fontSize * n);
    const float midX = rect.x + rect.width / 2;

    // lineW is the line's own width: the last line is aligned like the others.
    auto place = [&](const char* from, int bytes, int lineW, int index) {
        float x = midX;
        // Moving the centre by half the unused width brings the line flush with the edge: with w =
        // 100 and a 60 wide line the centre moves 20 left, from 50 to 30.
        if (flags & 1)
            x -= float(w - lineW) / 2;
        else if (flags & 4)
            x += float(w - lineW) / 2;
        drawLine(from, bytes, int(x), int(firstY + float(fontSize * index)), fontSize, colour);
    };

    const int len = int(std::strlen(text));
    int start = 0, width = 0, index = 0;
    for (int i = 0; i < len; ++i) {
        // The byte that passes the width starts the next line and counts there, as in the count.
        if (width + step > w && i > start) {
            place(text + start, i - start, width, index++);
            start = i;
            width = 0;
        }
        width += step;
        // The last byte flushes the line still open; an empty text never enters the loop and draws
        // nothing.
        if (i == len - 1) place(text + start, len - start, width, index++);
    }
}

void Tools::drawStringInRect(const char* text, const int* rect, int flags, int fontSize, const __color* colour)
{
    if (!text || !rect) return;
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    const int n = getStrLineCnt(text, w, fontSize);
    // The instance is looked up only if one exists, so drawing text does not depend on the game
    // object.
    const CGame* game = CGame::hasInstance() ? CGame::getInstance() : nullptr;
    // The line pitch grows by 9 when the horizontal scale is below 1, while the glyphs keep their
    // size. The same pitch sets the block's height and the step between lines, so alignment and
    // spacing agree.
    const int c = (game && game->drawScaleX < 1.0f) ? fontSize + 9 : fontSize;
    int firstY = y + c / 2;
    if (flags & 16)
        firstY = y + h / 2 + c / 2 - n * c / 2;
    else if (flags & 32)
        firstY = y + h + c / 2 - n * c;

    auto place = [&](const char* from, int bytes, int lineW, int index) {
        int lx = x + w / 2;
        if (flags & 1)
            lx -= (w - lineW) / 2;
        else if (flags & 4)
            lx += (w - lineW) / 2;
        drawLine(from, bytes, lx, firstY + c * index, fontSize, colour);
    };

    const int len = int(std::strlen(text));
    int start = 0, width = 0, index = 0;
    for (int i = 0; i < len;) {
        // A lead byte right before the terminator is a character of its own.
        bool wide = (unsigned char)text[i] >= 0xA1 && i + 1 < len;
        // Bytes and width advance together per character, so a line break never splits a two-byte
        // one. At font size 20, one single-byte and two double-byte characters take 10 + 20 + 20 =
        // 50.
        int bytes = wide ? 2 : 1;
        int cw = wide ? fontSize : (fontSize >> 1);
        // A character that passes the width moves whole to the next line.
        if (width + cw > w && i > start) {
            place(text + start, i - start, width, index++);
            start = i;
            width = 0;
        }
        width += cw;
        i += bytes;
        if (i >= len) place(text + start, len - start, width, index++);
    }
}

void Tools::showStrFormBMP(const char* text, int x, int y)
{
    if (!text) return;
    char utf[256] = {};
    G2U::g2u(text, std::strlen(text), utf, sizeof utf);
    auto label = eng::Label::createBMFont(utf, guiPic("test", ".fnt"), 8);
    if (!label) return;
    // The bitmap font is shown at half its native size.
    label->setScale(0.5f);
    label->setPosition(float(x), float(540 - y));
    label->draw();
}

void Tools::showStrFormTTF(const char* text, int x, int y)
{
    if (!text) return;
    char utf[256] = {};
    G2U::g2u(text, std::strlen(text), utf, sizeof utf);
    auto label = eng::Label::createTTF(utf, "Thonburi", 16);
    if (!label) return;
    // Only x follows the game's horizontal scale; without a game the scale is 1.
    const float scaleX = CGame::hasInstance() ? CGame::getInstance()->drawScaleX : 1.0f;
    label->setPosition(float(x) * scaleX, float(540 - y));
    label->draw();
}

char* Tools::timeTMS(int seconds, char* buffer)
{
    if (!buffer) return buffer;
    // Whole hours are dropped: 3725 seconds leave 125, shown as 02:05.
    int s = seconds % 3600;
    std::snprintf(buffer, 8, "%02i:%02i", s / 60, s % 60);
    return buffer;
}

int64_t Tools::currentTimeMillis()
{
    eng::TimeVal tv = eng::Clock::timeOfDay();
    return tv.sec * 1000 + tv.usec / 1000;
}

int Tools::getCurrentDate()
{
    std::tm t = eng::Clock::localTime(eng::Clock::nowSeconds());
    // tm_year counts from 1900 and tm_mon from 0, and the constant corrects both at once. 15 March
    // 2024 is 1240000 + 200 + 15 + 19000100 = 20240315.
    int date = t.tm_year * 10000 + t.tm_mon * 100 + t.tm_mday + 19000100;
    if (date == 0) eng::softAssert("get system time fail", kSource, "getCurrentDate", 1140);
    return date;
}

int Tools::getCurrentTime()
{
    std::tm t = eng::Clock::localTime(eng::Clock::nowSeconds());
    // Packs the time as decimal digits, so leading zeros vanish: 00:05:09 becomes 509.
    int time = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
    if (time == 0) eng::softAssert("get system time fail", kSource, "getCurrentTime", 1157);
    return time;
}

void Tools::getCurrent_DT(int& date, int& time)
{
    // Both values come from one clock reading, so they cannot fall on different sides of midnight
    // as two separate calls could.
    std::tm t = eng::Clock::localTime(eng::Clock::nowSeconds());
    date = t.tm_year * 10000 + t.tm_mon * 100 + t.tm_mday + 19000100;
    time = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
    if (date == 0) eng::softAssert("get system time fail", kSource, "getCurrent_DT", 1175);
}

// Positive when a is the later date: 20240301 against 20240228 gives 2 because of the leap day.
int Tools::getDurDate(int a, int b) { return int(dayNumber(a) - dayNumber(b)); }

bool Tools::isLeap(int year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

}  // namespace TARN
