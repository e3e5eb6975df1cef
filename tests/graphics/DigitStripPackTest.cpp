// The demo pack's digit strips as their readers cut them: the number pictures are read as ten
// equal cells 0-9, the two digit fonts as one cell per character of their charset. Each cell
// must hold its own glyph, or numbers come out garbled (a 12-cell strip read as ten shows 6 as 7).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "builder/DigitFont.h"
#include "engine/Texture.h"

namespace {

struct Strip {
    const char* picture;  // under gui_pic/
    const char* cells;    // what each cell shows, in picture order
};

const char kDigits[] = "0123456789";
const char kFontCharset[] = "0123456789+-*/:.%";

const std::vector<Strip> kStrips = {
    {"num1.gifppic", kDigits},       {"shuziss.gifppic", kDigits},   {"num4.gifppic", kDigits},
    {"rankingNum.gifppic", kDigits}, {"killNum.gifppic", kDigits},   {"littleNum.gifppic", kDigits},
    {"levelNum.gifppic", kDigits},   {"num5.gifppic", kFontCharset}, {"num6.gifppic", kFontCharset},
};

class DigitStripPackTest : public testsupport::HeadlessEngine {};

// Which pixels of a cell are drawn (alpha above half), row by row.
template <class Pixels>
std::string inkOf(const Pixels& rgba, int stride, int x0, int w, int h)
{
    std::string ink;
    for (int y = 0; y < h; ++y) {
        for (int x = x0; x < x0 + w; ++x)
            ink += rgba[(size_t(y) * size_t(stride) + size_t(x)) * 4 + 3] > 127 ? '#' : '.';
        ink += '\n';
    }
    return ink;
}

}  // namespace

TEST_F(DigitStripPackTest, EveryCellHoldsTheGlyphItsReaderExpects)
{
    for (const Strip& s : kStrips) {
        SCOPED_TRACE(s.picture);
        const eng::ImageData img = eng::loadImageFile(std::string("gui_pic/") + s.picture);
        ASSERT_FALSE(img.empty());
        const int n = int(std::string(s.cells).size());
        ASSERT_EQ(img.width % n, 0) << img.width << " pixels do not make " << n << " equal cells";
        const int cell = img.width / n;
        for (int k = 0; k < n; ++k) {
            const pack::Canvas glyph = pack::digitStrip(std::string(1, s.cells[k]), cell, img.height, 0xffffffffu);
            EXPECT_EQ(inkOf(img.rgba, img.width, k * cell, cell, img.height),
                      inkOf(glyph.rgba, cell, 0, cell, img.height))
                << "cell " << k << " should show '" << s.cells[k] << "'";
        }
    }
}
