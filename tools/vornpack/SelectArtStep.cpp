// Full-screen pictures of the level selection and the upgrade screen: "levelbg" (a night sky two
// screens wide with planets and the dotted trail through the level nodes of form 12, read from
// the screen's own UI file so that the trail follows the nodes) and "upbj" (a hangar deck under
// the same sky). Both are JPEG (".gifjpic").
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/Picture.h"
#include "builder/Sketch.h"
#include "vornpack/GuiPicture.h"
#include "vornpack/JsonSource.h"
#include "vornpack/PackStep.h"

namespace {

using nlohmann::json;
using pack::blendOpaque;
using pack::Rgb;

bool fail(const std::string& what) { return pack::stepFail("selectart", what); }

void disc(pack::Canvas& c, int cx, int cy, int radius, Rgb lit, Rgb dark, int alpha)
{
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const int dx = x - cx, dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            if (d2 > radius * radius) continue;
            // Lit from the upper left.
            const int shade = std::clamp(128 + (-(dx + dy) * 128) / std::max(radius, 1), 0, 255);
            const Rgb col{dark.r + (lit.r - dark.r) * shade / 255, dark.g + (lit.g - dark.g) * shade / 255,
                          dark.b + (lit.b - dark.b) * shade / 255};
            blendOpaque(c, x, y, col, alpha);
        }
}

void glow(pack::Canvas& c, int cx, int cy, int radius, Rgb col, int alpha)
{
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            const double d = std::hypot(double(x - cx), double(y - cy)) / radius;
            if (d < 1.0) blendOpaque(c, x, y, col, int(alpha * (1.0 - d) * (1.0 - d)));
        }
}

// Centres of the level nodes, blocks 2 to 25 of form 12.
bool levelNodes(const std::string& file, std::vector<std::pair<int, int>>& out)
{
    json j;
    if (!pack::readJsonObject("selectart", file, j)) return false;
    for (const json& f : j.value("forms", json::array())) {
        if (f.value("id", -1) != 12) continue;
        std::vector<std::pair<int, int>> nodes(24, {-1, -1});
        for (const json& b : f.value("blocks", json::array())) {
            const int n = b.value("block", -1);
            const json r = b.value("rect", json::array());
            if (n < 2 || n > 25 || !r.is_array() || r.size() != 4) continue;
            nodes[size_t(n - 2)] = {r[0].get<int>() + r[2].get<int>() / 2, r[1].get<int>() + r[3].get<int>() / 2};
        }
        for (const auto& p : nodes)
            if (p.first < 0) return fail(file + ": form 12 lacks a level node");
        out = nodes;
        return true;
    }
    return fail(file + ": no form 12");
}

pack::Canvas levelBackground(const std::vector<std::pair<int, int>>& nodes)
{
    pack::Canvas c(1920, 540, 0x000000ffu);
    pack::starrySky(c, 0x5e1ec7u);
    glow(c, 520, 200, 260, {60, 40, 120}, 70);
    glow(c, 1400, 330, 300, {30, 80, 130}, 70);
    disc(c, 300, 120, 56, {200, 120, 90}, {60, 20, 30}, 255);
    disc(c, 1180, 90, 30, {150, 200, 230}, {30, 50, 90}, 255);
    disc(c, 1760, 150, 80, {120, 180, 140}, {20, 50, 50}, 255);
    // The trail: dots every 10 units between consecutive nodes.
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const double x0 = nodes[i].first, y0 = nodes[i].second;
        const double x1 = nodes[i + 1].first, y1 = nodes[i + 1].second;
        const double len = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, int(len / 10));
        for (int k = 1; k < steps; ++k) {
            const int x = int(x0 + (x1 - x0) * k / steps), y = int(y0 + (y1 - y0) * k / steps);
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (dx * dx + dy * dy <= 5) blendOpaque(c, x + dx, y + dy, {106, 160, 216}, 200);
        }
    }
    return c;
}

pack::Canvas upgradeBackground()
{
    pack::Canvas c(960, 540, 0x000000ffu);
    pack::starrySky(c, 0x0b7a5eu);
    disc(c, 820, 110, 70, {170, 150, 220}, {40, 30, 80}, 255);
    glow(c, 300, 260, 320, {40, 70, 140}, 60);
    // A deck in perspective below the horizon.
    const int horizon = 330;
    pack::fillOpaque(c, 0, horizon, 960, 540 - horizon, {16, 26, 52}, 200);
    for (int k = 0; k < 9; ++k) pack::fillOpaque(c, 0, horizon + (k * k * 210) / 64, 960, 1, {70, 110, 170}, 150);
    for (int k = -12; k <= 12; ++k) {
        for (int y = horizon; y < 540; ++y) {
            const int x = 480 + k * 40 + (k * 40 * (y - horizon)) / 60;
            blendOpaque(c, x, y, {70, 110, 170}, 120);
        }
    }
    return c;
}

bool run(const pack::PackContext& ctx)
{
    try {
        std::vector<std::pair<int, int>> nodes;
        if (!levelNodes(ctx.sourceDir + "/ui/screens/selleve.json", nodes)) return false;
        const bool a = pack::writeGuiPicture(ctx, "selectart", "levelbg.gifjpic", levelBackground(nodes));
        const bool b = pack::writeGuiPicture(ctx, "selectart", "upbj.gifjpic", upgradeBackground());
        return a && b;
    } catch (const json::exception& e) {
        return fail(std::string("bad source: ") + e.what());
    }
}

}  // namespace

bool pack::selectArtStep(const PackContext& ctx) { return run(ctx); }
