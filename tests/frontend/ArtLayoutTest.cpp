// The places and amounts the art steps of the builder read from data/ui/layout.json are the
// game's own: each entry against the constant it is named after, and no entry that nothing holds
// to the game.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Popup_CrazyClick.h"
#include "Popup_Lottery.h"
#include "ST_Achievement.h"
#include "ST_CG.h"
#include "ST_MainMenu.h"
#include "ST_SHOP.h"

using namespace TARN;

namespace {

using nlohmann::json;
using Numbers = std::vector<int>;

constexpr const char* kLayout = VORNHOLD_SOURCE_DIR "/data/ui/layout.json";

// The numbers of an entry, a table's rows in order ([[1, 2], [3, 4]] is 1 2 3 4); anything that is
// not a whole number shows as a missing one.
void flatten(const json& v, Numbers& out)
{
    if (v.is_array()) {
        for (const json& x : v) flatten(x, out);
        return;
    }
    if (v.is_number_integer()) out.push_back(v.get<int>());
}

std::string text(const Numbers& n)
{
    std::string s = "[";
    for (size_t i = 0; i < n.size(); ++i) s += (i ? ", " : "") + std::to_string(n[i]);
    return s + "]";
}

template <typename T, size_t N>
Numbers numbers(const T (&values)[N])
{
    return Numbers(std::begin(values), std::end(values));
}

template <typename T, size_t R, size_t N>
Numbers numbers(const T (&rows)[R][N])
{
    Numbers out;
    for (const auto& row : rows) out.insert(out.end(), std::begin(row), std::end(row));
    return out;
}

// The preview tops are rules on the window's height: they are compared at the shop's own (100)
// and at heights that tell an added number from a share of the height.
const int kHeights[] = {0, 60, 100, 101, 240};

Numbers gameTops()
{
    Numbers tops;
    for (int tab = 0; tab < 3; ++tab)
        for (int window = 0; window < 2; ++window)
            for (int h : kHeights) tops.push_back(ST_SHOP::pictureTop(tab, window, 0, h));
    return tops;
}

// The entry's rows [add, divisor], by tab * 2 + window, at the same heights as the art reads them.
Numbers dataTops(const Numbers& rows)
{
    if (rows.size() != 12) return rows;
    Numbers tops;
    for (size_t r = 0; r < 6; ++r)
        for (int h : kHeights) {
            const int add = rows[r * 2], divisor = rows[r * 2 + 1];
            tops.push_back(add + (divisor > 0 ? h / divisor : 0));
        }
    return tops;
}

Numbers gamePictures()
{
    Numbers pictures;
    for (int tab = 0; tab < 3; ++tab)
        for (int window = 0; window < 2; ++window) pictures.push_back(ST_SHOP::tabPicture(tab, window));
    return pictures;
}

}  // namespace

TEST(ArtLayoutTest, EveryEntryIsTheGameConstantItIsNamedAfter)
{
    std::ifstream in(kLayout);
    ASSERT_TRUE(in) << kLayout << " missing";
    // Read as the builder reads its sources, comments allowed.
    const json layout = json::parse(in, nullptr, false, true);
    ASSERT_TRUE(layout.is_object()) << kLayout << " is not a JSON object";

    const struct {
        const char* key;  // also the game's name for what it holds
        Numbers game;
        Numbers (*asGame)(const Numbers& data) = nullptr;  // the entry in the game's terms, when not as written
    } cases[] = {
        {"ST_MainMenu::kGiftClaimRect", numbers(ST_MainMenu::kGiftClaimRect)},
        {"ST_MainMenu::kMoreIconRect", numbers(ST_MainMenu::kMoreIconRect)},
        {"ST_MainMenu::kDailyGift", numbers(ST_MainMenu::kDailyGift)},
        {"ST_CG::GIFT_RECT_DATA", numbers(ST_CG::GIFT_RECT_DATA)},
        {"ST_CG::kGiftLevel", numbers(ST_CG::kGiftLevel)},
        {"ST_CG::kGiftCoins", numbers(ST_CG::kGiftCoins)},
        {"ST_SHOP::pictureTop", gameTops(), dataTops},
        {"ST_SHOP::tabPicture", gamePictures()},
        {"ST_Achievement::kNameW", {ST_Achievement::kNameW}},
        {"ST_Achievement::kNameH", {ST_Achievement::kNameH}},
        {"Popup_Lottery::kItemReelX", {int(Popup_Lottery::kItemReelX)}},
        {"Popup_Lottery::kCountReelX", {int(Popup_Lottery::kCountReelX)}},
        {"Popup_Lottery::kReelY", {int(Popup_Lottery::kReelY)}},
        {"Popup_CrazyClick::kTimeBarLeft", {Popup_CrazyClick::kTimeBarLeft}},
        {"Popup_CrazyClick::kTimeBarAbove", {Popup_CrazyClick::kTimeBarAbove}},
    };
    const std::string heights = " at window heights " + text(numbers(kHeights));
    std::set<std::string> held = {"comment"};
    for (const auto& c : cases) {
        held.insert(c.key);
        if (!layout.contains(c.key)) {
            ADD_FAILURE() << kLayout << " has no entry \"" << c.key << "\" for the game's " << c.key << " "
                          << text(c.game);
            continue;
        }
        Numbers data;
        flatten(layout[c.key], data);
        if (c.asGame) data = c.asGame(data);
        EXPECT_EQ(data, c.game) << kLayout << " entry \"" << c.key << "\" is " << text(data)
                                << (c.asGame ? heights : "") << ", the game's " << c.key << " is " << text(c.game);
    }
    for (const auto& [key, value] : layout.items())
        EXPECT_TRUE(held.count(key)) << kLayout << " entry \"" << key << "\" is held to no constant of the game";
}
