// The popups' pictures, drawn here: the prize slot's frame, stamp, backdrop and reel items
// ("lottery_bg", "lottery_deco", "b_cancel", "b_item1".."b_item5"), the bonus game's time bar
// ("time") and the roulette's wheel ("Turntable"). The reels' places come from
// data/ui/layout.json, the time bar's and the wheel's blocks from data/ui/screens/popups.json.
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/BitmapFont.h"
#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using pack::box;
using pack::Canvas;

constexpr uint32_t kPanel = 0x1a2a50f0u;
constexpr uint32_t kBorder = 0x6aa0d8ffu;
constexpr uint32_t kGold = 0xc08030ffu;
constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kClear = 0x00000000u;
constexpr double kPi = 3.14159265358979;

constexpr const char* kStep = "popups";

bool write(const pack::PackContext& ctx, const std::string& name, const Canvas& c)
{
    return pack::writeGuiPicture(ctx, kStep, name + ".gifppic", c);
}

// The prize slot's frame, drawn over the reels: opaque but for the two reel windows, centred on
// where the reels' cells come to rest. Placed with its centre on the screen's centre.
bool lotteryFrame(const pack::ArtLayout& layout, Canvas& c)
{
    int itemX = 0, countX = 0, y = 0;
    if (!pack::layoutNumbers(kStep, layout, "Popup_Lottery::kItemReelX", 1, &itemX) ||
        !pack::layoutNumbers(kStep, layout, "Popup_Lottery::kCountReelX", 1, &countX) ||
        !pack::layoutNumbers(kStep, layout, "Popup_Lottery::kReelY", 1, &y))
        return false;
    if (itemX < 0 || itemX > 960 || countX < 0 || countX > 960 || y < 0 || y > 540)
        return pack::stepFail(kStep, layout.path + ": a prize reel lies off the screen");
    const int w = 440, h = 320, left = 480 - w / 2, top = 270 - h / 2;
    c = Canvas(w, h, kClear);
    box(c, 0, 0, w, h, kPanel | 0xff, kBorder, 3);
    pack::drawCaptionCentred(c, "LUCKY DROP", 0, 12, w, 36, 4, 0xffe070ffu);
    const struct {
        int x;
        const char* caption;
    } reels[] = {{itemX, "PRIZE"}, {countX, "COUNT"}};
    for (const auto& reel : reels) {
        const int cx = reel.x - left, cy = y - top;
        box(c, cx - 44, cy - 44, 88, 88, kGold, 0xe0b060ffu, 4);
        c.fillRect(cx - 40, cy - 40, 80, 80, kClear);
        pack::drawCaptionCentred(c, reel.caption, cx - 44, cy + 52, 88, 22, 2, 0xa0c0e0ffu);
    }
    return true;
}

Canvas lotteryStamp()
{
    Canvas c(200, 64, kClear);
    box(c, 0, 0, 200, 64, 0xc03030ffu, 0xffe0e0ffu, 4);
    box(c, 8, 8, 184, 48, 0xc03030ffu, 0xffa0a0ffu, 2);
    pack::drawCaptionCentred(c, "YOU WIN!", 0, 0, 200, 64, 4, kWhite);
    return c;
}

// The backdrop behind the frame: a soft darker halo that reads as a shadow around the panel.
Canvas lotteryBackdrop()
{
    Canvas c(480, 360, kClear);
    for (int i = 0; i < 20; ++i) {
        const uint32_t a = uint32_t(8 + i * 8);
        c.fillRect(i, i, 480 - 2 * i, 360 - 2 * i, 0x05081000u | a);
    }
    return c;
}

// Reel items 0-3 are the battle items, 4 the roulette ticket.
Canvas reelItem(int item)
{
    static const uint32_t fills[5] = {0xc04040ffu, 0x40a0c0ffu, 0xe08030ffu, 0xc0c040ffu, 0x8050b0ffu};
    static const char* const names[5] = {"BOMB", "ICE", "FIRE", "STAR", "TICKET"};
    Canvas c(64, 64, kClear);
    box(c, 0, 0, 64, 64, fills[item], kWhite, 2);
    box(c, 10, 8, 44, 30, 0xffffff40u, 0xffffffc0u, 1);
    if (item == 4) {
        c.fillRect(14, 18, 36, 10, 0xffe070ffu);
    } else {
        c.fillRect(24, 14, 16, 18, kWhite);
    }
    pack::drawCaptionCentred(c, names[item], 0, 42, 64, 18, item == 4 ? 1 : 2, kWhite);
    return c;
}

// The bonus game's time bar: a tall gauge, bright at the top, drawn shrinking from the top. The
// game starts it left of and above its block; it reaches as far right and down to the block's
// bottom.
bool timeBar(const pack::ArtLayout& layout, const int block[4], Canvas& c)
{
    int left = 0, above = 0;
    if (!pack::layoutNumbers(kStep, layout, "Popup_CrazyClick::kTimeBarLeft", 1, &left) ||
        !pack::layoutNumbers(kStep, layout, "Popup_CrazyClick::kTimeBarAbove", 1, &above))
        return false;
    if (left < 0 || left > 100 || above < 0 || above > 100)
        return pack::stepFail(kStep, layout.path + ": the time bar's margins are not 0 to 100");
    const int w = block[2] + 2 * left, h = block[3] + above;
    c = Canvas(w, h, kClear);
    box(c, 0, 0, w, h, 0x203060ffu, kBorder, 2);
    for (int y = 4; y < h - 4; ++y) {
        const int g = 80 + (y * 150) / (h - 4);
        c.fillRect(4, y, w - 8, 1, 0xf0000000u | uint32_t(g) << 16 | 0x40ffu);
    }
    return true;
}

// The roulette wheel: ten sectors, sector i centred i x 36 degrees counter-clockwise from the
// top, so that the game's clockwise turn by i x 36 brings it under the pointer at the top. It
// fills the square block the game turns it in.
Canvas turntable(int size)
{
    const int r = size / 2 - 4;
    const double cx = (size - 1) / 2.0, cy = cx;
    static const uint32_t fills[10] = {0xc08030ffu, 0xc0c040ffu, 0x30a060ffu, 0x505868ffu, 0xe08030ffu,
                                       0x40a0c0ffu, 0xc04040ffu, 0x8050b0ffu, 0x3070c0ffu, 0x2a8a8aff};
    static const char* const labels[10] = {"5000", "STAR", "1000", "MISS", "FIRE", "ICE", "BOMB", "JET", "JET", "2000"};
    Canvas c(size, size, kClear);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            if (d > r - 5) {
                c.setPixel(x, y, 0xe0c060ffu);
                continue;
            }
            // Angle counter-clockwise from the top, in degrees 0-360.
            double a = std::atan2(-dx, -dy) * 180.0 / kPi;
            if (a < 0) a += 360;
            const int sector = int(std::floor((a + 18.0) / 36.0)) % 10;
            const double edge = std::fmod(a + 18.0, 36.0);
            const bool line = (edge < 0.9 || edge > 35.1) && d > 22;
            c.setPixel(x, y, line ? 0xffffffd0u : fills[sector]);
            if (d < 22) c.setPixel(x, y, d < 18 ? 0x1a2a50ffu : 0xe0c060ffu);
        }
    for (int i = 0; i < 10; ++i) {
        const double a = i * 36.0 * kPi / 180.0;
        const int lx = int(cx - (r - 46) * std::sin(a)), ly = int(cy - (r - 46) * std::cos(a));
        pack::drawCaptionCentred(c, labels[i], lx - 30, ly - 10, 60, 20, 2, kWhite);
    }
    return c;
}

bool run(const pack::PackContext& ctx)
{
    pack::ArtLayout layout;
    const std::string src = ctx.sourceDir + "/ui/screens/popups.json";
    nlohmann::json popups;
    if (!pack::readArtLayout(ctx, kStep, layout) || !pack::readJsonObject(kStep, src, popups)) return false;
    int bar[4], wheel[4];
    if (!pack::formBlockRect(kStep, src, popups, 32, 4, bar) || !pack::formBlockRect(kStep, src, popups, 30, 5, wheel))
        return false;
    if (bar[2] < 2 || bar[2] > 540 || bar[3] < 2 || bar[3] > 540)
        return pack::stepFail(kStep, src + ": the time bar's block 4 of form 32 is not 2 to 540 a side");
    if (wheel[2] != wheel[3] || wheel[2] < 100 || wheel[2] > 540)
        return pack::stepFail(kStep, src + ": the roulette wheel's block 5 of form 30 is not a square of 100 to 540");
    Canvas frame, gauge;
    bool ok = lotteryFrame(layout, frame) && write(ctx, "lottery_bg", frame);
    ok = write(ctx, "lottery_deco", lotteryStamp()) && ok;
    ok = write(ctx, "b_cancel", lotteryBackdrop()) && ok;
    for (int i = 0; i < 5; ++i) ok = write(ctx, "b_item" + std::to_string(i + 1), reelItem(i)) && ok;
    ok = timeBar(layout, bar, gauge) && write(ctx, "time", gauge) && ok;
    ok = write(ctx, "Turntable", turntable(wheel[2])) && ok;
    return ok;
}

}  // namespace

bool pack::popupArtStep(const PackContext& ctx) { return run(ctx); }
