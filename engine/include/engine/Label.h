// Text labels: TTF labels from UTF-8 and bitmap-font labels (".fnt" text plus its picture).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

class Label : public Node {
public:
    // Every font name maps to the bundled CJK font. Null (one log line) when the text cannot be
    // rendered or the font is missing; an empty text gives an empty label.
    static std::shared_ptr<Label> createTTF(const std::string& utf8, const std::string& fontName, float fontSize);
    // A bitmap-font label; width is the label's line width hint (0 = none).
    static std::shared_ptr<Label> createBMFont(const std::string& text, const std::string& fntFile, float width = 0);
    ~Label() override;

    // The bundled font file (VORNHOLD_FONT unless replaced, for tests).
    static void setDefaultFontFile(const std::string& path);
    static const std::string& defaultFontFile();
    // TTF labels share the rendered picture of a text (by font file, pixel size and text) among
    // the 256 most recently made, up to 32 MiB of pixels: a text drawn frame after frame is
    // shaped once. The colour is applied when drawing and is not part of the picture.
    static void clearTextCache();
    // Closes every open font and the font renderer (at exit); the next TTF label opens them again.
    static void closeFonts();
    // TTF texts shaped and rasterized since start, cached ones not counted again.
    static unsigned long long shapedCount();

    void setColor(const Color4B& c) { m_color = c; }
    const Color4B& color() const { return m_color; }
    const std::string& text() const { return m_text; }
    float contentWidth() const { return m_w; }
    float contentHeight() const { return m_h; }
    void draw() override;

    Label();

private:
    friend struct LabelBuilder;
    std::string m_text;
    Color4B m_color;
    float m_w = 0, m_h = 0;
    float m_fontSize = 0;
    TexturePtr m_texture;  // rendered glyphs (white on transparent), tinted by m_color
    // Bitmap-font glyph quads, in content coordinates; empty for TTF labels.
    std::vector<Quad> m_glyphs;
};

}  // namespace eng
