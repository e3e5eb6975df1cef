// Every screen as a player meets it, drawn once with its draw calls written out: no label may
// leave the view and no two labels of one screen may overlap. A label is text as it lands on the
// screen: a caption or glyph that the pack's builder painted into a picture (it lists where, in
// pack-texts.txt), a digit of a number strip, or a text label made while drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "ReplayChecks.h"
#include "TempDir.h"
#include "builder/SaveFile.h"

namespace {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    bool empty() const { return w() <= 0 || h() <= 0; }
};

Box intersect(const Box& a, const Box& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box unite(const Box& a, const Box& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::string str(const Box& b)
{
    std::ostringstream o;
    o << "(" << int(b.x0) << ", " << int(b.y0) << ") - (" << int(b.x1) << ", " << int(b.y1) << ")";
    return o.str();
}

// Text a picture holds, in its pixels.
struct PictureText {
    Box text, carrier;
    std::string what;
};

std::map<std::string, std::vector<PictureText>> readPackTexts()
{
    std::map<std::string, std::vector<PictureText>> out;
    std::ifstream in(std::string(VORNHOLD_BINARY_DIR) + "/pack-texts.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string path;
        float x, y, w, h, cx, cy, cw, ch;
        if (!(l >> path >> x >> y >> w >> h >> cx >> cy >> cw >> ch)) continue;
        PictureText t;
        t.text = {x, y, x + w, y + h};
        t.carrier = {cx, cy, cx + cw, cy + ch};
        std::getline(l >> std::ws, t.what);
        out[path].push_back(t);
    }
    return out;
}

struct Label {
    std::string what;
    Box text, carrier;
    std::string source;  // the picture and its text entry; one label drawn twice keeps its source
    int layer = 0;       // a fill or picture over the whole view starts a new layer
    bool plate = false;  // a solid plate without text: it only hides what lies under it
};

// The corners of a quad (view pixels) with its texture rectangle (tl u, v and br u, v).
struct Quad {
    float u0, v0, u1, v1;
    float tlx, tly, blx, bly, trx, try_, brx, bry;
    // Where a texture point lands.
    void place(float u, float v, float& x, float& y) const
    {
        const float a = u1 != u0 ? (u - u0) / (u1 - u0) : 0, b = v1 != v0 ? (v - v0) / (v1 - v0) : 0;
        x = tlx + a * (trx - tlx) + b * (blx - tlx);
        y = tly + a * (try_ - tly) + b * (bly - tly);
    }
    Box placed(const Box& t) const
    {
        Box out{1e9f, 1e9f, -1e9f, -1e9f};
        for (float u : {t.x0, t.x1})
            for (float v : {t.y0, t.y1}) {
                float x, y;
                place(u, v, x, y);
                out = unite(out, {x, y, x, y});
            }
        return out;
    }
    Box source() const { return {std::min(u0, u1), std::min(v0, v1), std::max(u0, u1), std::max(v0, v1)}; }
    Box screen() const
    {
        return {std::min({tlx, blx, trx, brx}), std::min({tly, bly, try_, bry}), std::max({tlx, blx, trx, brx}),
                std::max({tly, bly, try_, bry})};
    }
};

// The labels of one frame's draw calls.
std::vector<Label> labelsOf(const std::string& dumpPath, const std::map<std::string, std::vector<PictureText>>& texts,
                            float viewW, float viewH)
{
    std::vector<Label> out;
    std::ifstream in(dumpPath);
    std::string line;
    int layer = 0, labelCall = -1, coverCall = -1;
    float coverArea = 0;
    bool covered = false;
    std::string labelText;
    size_t lastPiece = size_t(-1);  // the label a digit may join
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string kind;
        int call = 0;
        l >> kind >> call;
        if (kind == "fill") {
            Box b;
            float a = 0;
            l >> b.x0 >> b.y0 >> b.x1 >> b.y1 >> a;
            if (b.w() * b.h() >= 0.95f * viewW * viewH && a >= 0.3f) ++layer;
            lastPiece = size_t(-1);
        } else if (kind == "label") {
            std::getline(l >> std::ws, labelText);
            labelCall = call + 1;
            lastPiece = size_t(-1);
        } else if (kind == "quad") {
            std::string tex;
            int alpha = 255;
            Quad q;
            l >> tex >> alpha >> q.u0 >> q.v0 >> q.u1 >> q.v1 >> q.tlx >> q.tly >> q.blx >> q.bly >> q.trx >> q.try_ >>
                q.brx >> q.bry;
            if (alpha == 0) continue;  // a look that a screen hides with a clear tint
            // A picture over the whole view hides (or dims) what was drawn before it.
            if (call != coverCall) {
                coverCall = call;
                coverArea = 0;
                covered = false;
            }
            const Box sc = intersect(q.screen(), {0, 0, viewW, viewH});
            if (!sc.empty()) coverArea += sc.w() * sc.h();
            if (coverArea >= 0.95f * viewW * viewH && !covered) {
                covered = true;
                ++layer;
                lastPiece = size_t(-1);
            }
            if (call == labelCall) {
                // A text label's quads: its glyphs, or its whole picture.
                if (!out.empty() && out.back().source == "label " + std::to_string(call)) {
                    out.back().text = out.back().carrier = unite(out.back().text, q.screen());
                } else {
                    Label lb;
                    lb.what = "text \"" + labelText + "\"";
                    lb.text = lb.carrier = q.screen();
                    lb.source = "label " + std::to_string(call);
                    lb.layer = layer;
                    out.push_back(lb);
                }
                continue;
            }
            auto it = texts.find(tex);
            if (it == texts.end()) continue;
            const Box src = q.source();
            for (size_t k = 0; k < it->second.size(); ++k) {
                const PictureText& t = it->second[k];
                const Box part = intersect(t.text, src);
                if (part.empty()) continue;
                Label lb;
                lb.text = q.placed(part);
                lb.carrier = q.placed(intersect(t.carrier, src));
                lb.what = tex + " \"" + t.what + "\"";
                lb.source = tex + " " + std::to_string(k);
                lb.layer = layer;
                lb.plate = t.what.empty();
                if (lb.plate) {
                    out.push_back(lb);
                    continue;
                }
                // The digits of one number follow each other, side by side.
                if (t.what.size() == 1 && !out.empty() && lastPiece == out.size() - 1 && out.back().layer == layer) {
                    Label& prev = out.back();
                    const float gap = lb.text.x0 - prev.text.x1;
                    const float shared = std::min(lb.text.y1, prev.text.y1) - std::max(lb.text.y0, prev.text.y0);
                    if (gap >= -1 && gap <= 3 && shared >= 0.5f * lb.text.h()) {
                        prev.text = unite(prev.text, lb.text);
                        prev.carrier = unite(prev.carrier, lb.carrier);
                        prev.what.insert(prev.what.size() - 1, t.what);
                        prev.source += "+" + std::to_string(k);
                        continue;
                    }
                }
                out.push_back(lb);
                lastPiece = t.what.size() == 1 ? out.size() - 1 : size_t(-1);
            }
        }
    }
    return out;
}

// What is wrong with a frame's labels, one line each.
std::vector<std::string> faultsOf(const std::vector<Label>& labels, float viewW, float viewH)
{
    std::vector<std::string> faults;
    const Box view{0, 0, viewW, viewH}, inner{1, 1, viewW - 1, viewH - 1};
    auto visible = [&](const Label& l) { return !l.plate && !intersect(l.carrier, view).empty(); };
    for (const Label& l : labels) {
        if (!visible(l)) continue;
        const Box in = intersect(l.carrier, inner);
        if (in.x0 > l.carrier.x0 || in.y0 > l.carrier.y0 || in.x1 < l.carrier.x1 || in.y1 < l.carrier.y1)
            faults.push_back(l.what + " at " + str(l.carrier) + " leaves the view");
    }
    // A label under a later solid plate of its layer is hidden (a "no tickets" plate over the
    // tickets); one that a plate covers in part is cut.
    auto solid = [](const Label& p) { return p.plate || p.carrier.x0 != p.text.x0 || p.carrier.x1 != p.text.x1; };
    auto covered = [&](size_t i, bool whole) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Label& p = labels[j];
            if (p.layer != labels[i].layer || !solid(p)) continue;
            const Box t = labels[i].text, in = intersect(t, p.carrier);
            const bool all = in.x0 <= t.x0 && in.y0 <= t.y0 && in.x1 >= t.x1 && in.y1 >= t.y1;
            if (whole ? all : (!all && in.w() > 2 && in.h() > 2)) return j;
        }
        return size_t(0);
    };
    auto hidden = [&](size_t i) { return covered(i, true) != 0; };
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!visible(labels[i]) || hidden(i)) continue;
        if (const size_t j = covered(i, false))
            faults.push_back(labels[i].what + " at " + str(labels[i].text) + " is cut by a plate drawn over it at " +
                             str(labels[j].carrier));
    }
    // The same words again in the same place are one label (a look drawn over its twin).
    auto twins = [](const Label& a, const Label& b) {
        const std::string wa = a.what.substr(a.what.find('"')), wb = b.what.substr(b.what.find('"'));
        return wa == wb && std::abs(a.text.x0 - b.text.x0) <= 2 && std::abs(a.text.y0 - b.text.y0) <= 2;
    };
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Label &a = labels[i], &b = labels[j];
            if (a.layer != b.layer || a.source == b.source || !visible(a) || !visible(b) || twins(a, b) || hidden(i) ||
                hidden(j))
                continue;
            const Box o = intersect(a.text, b.text);
            if (o.w() > 2 && o.h() > 2)
                faults.push_back(a.what + " at " + str(a.text) + " and " + b.what + " at " + str(b.text) + " overlap");
        }
    return faults;
}

// A screen as a player meets it: the host's arguments and the input before the frame looked
// at (lines of an input script, or "@name" for a committed one of tests/e2e/data/).
struct ScreenCase {
    const char* name;
    std::string args;
    std::string input;
    int frame;
    int savedLevels = -1;  // >= 0: starts from playerAt(savedLevels); else from an empty save folder
    // Captions the screen must show, unhidden: how to go on where the back key does nothing.
    std::vector<std::string> shows = {};
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// A tap at a view point on a frame.
std::string tap(int frame, int x, int y)
{
    return std::to_string(frame) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A finger drawn from x by dx along y in steps of 20, starting on the frame.
std::string swipe(int frame, int x, int y, int dx)
{
    std::string s = std::to_string(frame) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n";
    const int steps = std::max(1, std::abs(dx) / 20);
    for (int k = 1; k <= steps; ++k)
        s += std::to_string(frame + k) + " move " + std::to_string(x + dx * k / steps) + " " + std::to_string(y) + "\n";
    return s + std::to_string(frame + steps + 1) + " up " + std::to_string(x + dx) + " " + std::to_string(y) + "\n";
}

const std::vector<ScreenCase>& screenCases()
{
    static const std::vector<ScreenCase> all = {
        {"logo", "--switches 10000000000", "", 60},
        {"main_menu", "--screen 2", "", 40},
        {"main_menu_roulette_no_tickets", "--screen 2", tap(20, 480, 270), 40},
        {"main_menu_sign_in", "--switches 00010000000", "", 40},
        {"main_menu_daily_gift", "--switches 00010000000", tap(20, 722, 138), 40},
        {"craft_shop", "--screen 18", "", 40},
        {"upgrade", "--screen 8", "", 40},
        {"level_select_new_game", "--screen 19", "", 40},
        {"level_select_all_open", "--screen 19", "", 40, 23},
        {"level_select_all_open_scrolled", "--screen 19", swipe(20, 940, 270, -900) + swipe(80, 940, 270, -900), 140,
         23},
        {"boss_select_page_1", "--screen 23", "", 40},
        {"boss_select_page_2", "--screen 23", swipe(10, 800, 270, -100), 60},
        {"boss_select_page_3", "--screen 23", swipe(10, 800, 270, -100) + swipe(60, 800, 270, -100), 110},
        {"boss_select_page_4", "--screen 23",
         swipe(10, 800, 270, -100) + swipe(60, 800, 270, -100) + swipe(110, 800, 270, -100), 160},
        {"boss_select_intro", "--screen 23", tap(20, 230, 486), 40},
        {"hangar", "--screen 24", "", 40},
        {"hangar_side_panel", "--screen 24", tap(20, 886, 32), 60},
        {"achievements", "--screen 22", "", 40},
        {"about", "--screen 11", "", 40},
        {"help", "--screen 9", "", 40},
        {"music", "--screen 10", "", 40},
        {"system", "--screen 12", "", 40, -1, {"BACK TO BATTLE"}},
        {"ranking", "--screen 13", "", 40},
        {"notice_board", "--screen 17", "", 40},
        {"title", "--screen 21", "", 40},
        {"game_over", "--screen 16", "", 40, -1, {"BACK"}},
        {"loading", "--level 8", "", 100, 8},
        {"battle", "--level 8", "", 400, 8},
        {"pause", "--level 8", "400 back\n", 410, 8},
        {"level_8_talk", "--level 8", "@level8_gate", 790, 8},
        {"bonus_game", "--level 8", "@level8_clear", 925, 8},
        {"bonus_game_over", "--level 8", "@level8_clear", 1195, 8},
        {"result", "--level 8", "@level8_clear", 1300, 8, {"NEXT", "SHOP"}},
        {"level_passed", "--level 23", "@level23_pass", 2100, 23},
        {"quiz", "--level 7", "@level7_quiz", 830, 7, {"CONFIRM"}},
        {"quiz_verdict", "--level 7", "@level7_quiz", 858, 7, {"TAP TO GO ON"}},
        {"tutorial_first_page", "--level 0", "@first_flight_level0", 265},
        {"tutorial_charge_page", "--level 0", "@first_flight_level0", 285},
        {"tutorial_buttons_page", "--level 0", "@first_flight_level0", 295},
        {"tutorial_move_right", "--level 0", "@first_flight_level0", 320},
        {"tutorial_aim", "--level 0", "@first_flight_level0", 385},
        {"tutorial_first_item", "--level 0", "@first_flight_level0", 1005},
        {"tutorial_skill", "--level 0", "@first_flight_level0", 2045},
        {"tutorial_boss_talk", "--level 0", "@first_flight_level0", 3100},
        {"tutorial_last_page", "--level 0", "@first_flight_level0", 3298},
    };
    return all;
}

class ScreenLabels : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenLabels, StayInTheViewAndApart)
{
    static const auto texts = readPackTexts();
    ASSERT_FALSE(texts.empty()) << "the build writes pack-texts.txt beside the pack";
    const ScreenCase& c = GetParam();
    testsupport::TempDir dir;
    if (c.savedLevels >= 0) {
        ASSERT_TRUE(dir.write("vornhold", pack::buildSaveFile(testsupport::playerAt(c.savedLevels))));
    }
    std::string input = dir.file("input.txt");
    if (c.input.rfind('@', 0) == 0) {
        input = std::string(VORNHOLD_SOURCE_DIR) + "/tests/e2e/data/" + c.input.substr(1) + ".txt";
    } else {
        ASSERT_TRUE(dir.write("input.txt", c.input));
    }
    const std::string draws = dir.file("draws.txt");
    const std::string shots = std::string(VORNHOLD_BINARY_DIR) + "/label-shots";
    std::filesystem::create_directories(shots);
    const testsupport::HostRun run =
        testsupport::runHost("--save-dir '" + dir.path() + "' " + c.args + " --frames " + std::to_string(c.frame) +
                             " --input '" + input + "' --draws '" + draws + "@" + std::to_string(c.frame) +
                             "' --screenshot '" + shots + "/" + c.name + ".png@" + std::to_string(c.frame) + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Label> labels = labelsOf(draws, texts, 960, 540);
    EXPECT_FALSE(labels.empty());
    std::string report;
    for (const std::string& f : faultsOf(labels, 960, 540)) report += "\n  " + f;
    for (const std::string& word : c.shows) {
        const bool shown = std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
            return !l.plate && l.what.size() > word.size() + 2 &&
                   l.what.compare(l.what.size() - word.size() - 2, word.size() + 2, "\"" + word + "\"") == 0;
        });
        if (!shown) report += "\n  no label \"" + word + "\" tells how to go on";
    }
    EXPECT_TRUE(report.empty()) << c.name << ":" << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLabels, ::testing::ValuesIn(screenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

}  // namespace
