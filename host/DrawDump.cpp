/*
 * Writes a frame's draw calls to a text file, turning the renderer's upward y into downward view
 * pixels and texture fractions into texture pixels. It only reads the calls, and reports success
 * only if the file was written in full.
 */
#include "DrawDump.h"

#include <cstdio>

#include "engine/Texture.h"

namespace host {

bool writeDrawCalls(const std::vector<eng::DrawCall>& calls, int viewHeight, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const float H = float(viewHeight);
    int n = 0;
    for (const eng::DrawCall& d : calls) {
        // Counted before the switch, so kinds that print nothing still use up a number.
        ++n;
        switch (d.kind) {
            case eng::DrawCall::Quads: {
                std::string name = eng::TextureCache::shared().nameOf(d.textureId);
                if (name.empty()) name = "-";
                const std::shared_ptr<const eng::Texture> t = d.texture.lock();
                // A texture that no longer exists gives a scale of 1, which leaves u and v as
                // fractions.
                const float tw = t ? t->contentWidth() : 1.0f, th = t ? t->contentHeight() : 1.0f;
                for (const eng::Quad& q : d.quads)
                    std::fprintf(f, "quad %d %s %d %g %g %g %g %g %g %g %g %g %g %g %g\n", n, name.c_str(),
                                 q.tl.color.a, q.tl.u * tw, q.tl.v * th, q.br.u * tw, q.br.v * th, q.tl.x, H - q.tl.y,
                                 q.bl.x, H - q.bl.y, q.tr.x, H - q.tr.y, q.br.x, H - q.br.y);
                break;
            }
            case eng::DrawCall::Label: {
                std::string text = d.text;
                for (char& c : text)
                    if (c == '\n' || c == '\r') c = ' ';
                std::fprintf(f, "label %d %s\n", n, text.c_str());
                break;
            }
            case eng::DrawCall::SolidRect:
                // Flipping swaps top and bottom, so y1 comes first: at height 540, y 100 to 200
                // becomes 340 to 440.
                std::fprintf(f, "fill %d %g %g %g %g %g\n", n, d.x0, H - d.y1, d.x1, H - d.y0, d.color.a);
                break;
            default:
                break;
        }
    }
    const bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

}  // namespace host
