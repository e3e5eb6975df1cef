// Labels without pictures, for runs that never rasterize: every font opens, every text keeps
// its string and has no size, and nothing reaches the font renderer.
#include "core/TextShaper.h"

namespace eng {

namespace {
class NullTextShaper : public TextShaper {
public:
    bool openFont(const std::string&, int) override { return true; }
    bool shape(const std::string&, int, const std::string&, ImageData& out) override
    {
        out = ImageData();
        return true;
    }
    void closeFonts() override {}
};
}  // namespace

std::unique_ptr<TextShaper> makeNullTextShaper() { return std::make_unique<NullTextShaper>(); }

}  // namespace eng
