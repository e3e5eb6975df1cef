// The UI forms "5.gameres" and the UI animation set "show.gameshowi" / "show.xy": every form
// opened, drawn, touched and closed, every animation drawn.
#include "CGame.h"
#include "FuzzKinds.h"
#include "UIData.h"

using namespace TARN;

namespace {
void useForms()
{
    CGame* game = CGame::getInstance();
    UIData* real = game->uiData;
    UIData* ui = new UIData();
    // The new forms are installed in the game for the length of the loops, so code that goes
    // through CGame works on the same object as the direct calls.
    game->uiData = ui;
    for (int f = -1; f <= ui->getFormCount(); ++f) {
        ui->openFrame(f);
        ui->drawFrame(f);
        ui->draw();
        ui->touch(480, 270);
        // Even a form with 0 blocks gets two passes, for blocks -1 and 0.
        for (int b = -1; b <= ui->getBlockCount(f); ++b) {
            ui->isActionOver(f, b);
            ui->changePlayer(f, b, true);
            ui->drawBlockAnimDrop(f, b, 3);
        }
        ui->closeFrame(f);
    }
    for (int a = -1; a <= ui->getUIAnimCount(); ++a) {
        ui->drawAnim(a, 0, 480, 270);
        ui->drawAnimOnce(a, 1, 480, 270);
    }
    // The game gets its own forms back before the delete, so uiData does not point at a freed
    // object.
    game->uiData = real;
    delete ui;
}

const fuzz::Kind kKinds[] = {
    {"GameRes/5.gameres", useForms, nullptr},
    {"GameRes/show.gameshowi", useForms, nullptr},
    {"GameRes/show.xy", useForms, nullptr},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::runKind(kKinds, data, size); }
