// Bitmap fonts ".fnt": a label of every digit and a few other characters made and drawn.
#include "FuzzGame.h"
#include "engine/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::startGame();
    fuzz::plant("gui_pic/fuzz.fnt", data, size);
    if (auto label = eng::Label::createBMFont("0123456789 +-x:/A", "gui_pic/fuzz.fnt", 200)) label->draw();
    return 0;
}
