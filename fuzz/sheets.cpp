// Module sheets ".omd" (and the UI's ".umd"), every module measured and drawn.
#include "ContractionMLG.h"
#include "FuzzKinds.h"

using namespace TARN;

namespace {
// File is a template argument, so each sheet gets its own draw with no parameters, the form the
// kind table stores.
template <const char* File>
void draw()
{
    ContractionMLG sheet;
    if (!sheet.initWithFile(File)) return;
    for (int m = -1; m <= sheet.moduleCount; ++m) {
        sheet.getModuleWidth(m);
        sheet.drawModule(m, 100, 100, m & 7, nullptr, -1);
    }
    sheet.drawAtlas();
}
// Named arrays, since a string literal cannot be a template argument.
constexpr char kOmd0[] = "GameRes/0.omd";
constexpr char kOmd27[] = "GameRes/27.omd";
constexpr char kUmd0[] = "GameRes/0.umd";

// Name and function share one constant, so each row draws the sheet it names.
const fuzz::Kind kKinds[] = {
    {kOmd0, draw<kOmd0>, nullptr},
    {kOmd27, draw<kOmd27>, nullptr},
    {kUmd0, draw<kUmd0>, nullptr},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::runKind(kKinds, data, size); }
