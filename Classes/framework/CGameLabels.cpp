// Text labels on the root layer: one free label, or a text cut into block lines.
#include <cstring>
#include <memory>
#include <string>

#include "CGame.h"
#include "DArray.h"
#include "G2U.h"
#include "GBText.h"
#include "engine/Label.h"

namespace TARN {

namespace {

std::shared_ptr<eng::Label> makeLabel(const char* gbText, const uint8_t* colour, int fontSize, const char* fontName)
{
    size_t len = std::strlen(gbText);
    std::string utf8((3 * len) / 2 + 1, '\0');
    G2U::g2u(gbText, len, &utf8[0], utf8.size());
    utf8.resize(std::strlen(utf8.c_str()));
    std::shared_ptr<eng::Label> label = eng::Label::createTTF(utf8, fontName ? fontName : "", float(fontSize));
    if (label && colour) label->setColor(eng::Color4B{colour[0], colour[1], colour[2], 255});
    return label;
}

}  // namespace

void CGame::DrawString(const char* text, int x, int y, const uint8_t* colour, int fontSize, const char* fontName)
{
    if (textLabel) removeChild(textLabel);
    textLabel = nullptr;
    if (!text) return;
    std::shared_ptr<eng::Label> label = makeLabel(text, colour, fontSize, fontName);
    if (!label) return;
    label->setPosition(float(x), float(540 - y));
    addChild(label, 10000);
    textLabel = label.get();
}

// block: x, y and width. A block narrower than one character draws nothing.
void CGame::DrawStringInBlock(const char* text, const int* block, const uint8_t* colour, int fontSize,
                              const char* fontName)
{
    ClearCGString();
    if (!text || !block || fontSize <= 0) return;
    int perLine = block[2] / fontSize;
    if (perLine <= 0) return;
    int count = GBText::charCount(text);
    int lines = count / perLine + (count % perLine ? 1 : 0);
    cgStringCount = lines;
    for (int i = 0; i < lines; ++i) {
        long from = long(perLine) * i, to = long(perLine) * (i + 1);
        // Page positions are 16-bit; a text beyond that is cut there.
        if (to > 32767) break;
        char* page = GBText::page(text, short(from), short(to));
        if (!page) break;
        std::shared_ptr<eng::Label> label = makeLabel(page, colour, fontSize, fontName);
        DArray::freeArray(page);
        if (!label) continue;
        label->setAnchorPoint(0, 1);
        label->setPosition(float(block[0]), float(540 - (block[1] + i * fontSize)));
        addChild(label, 0, i);
        textLabel = label.get();
    }
}

}  // namespace TARN
