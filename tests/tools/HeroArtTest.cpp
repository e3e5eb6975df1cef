// The craft's art builder: compact sets become animation sets the game reads back, and the
// demo data gives every action the craft, its effects, the wingman and the goods play.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "AnimationData.h"
#include "FileBin.h"
#include "builder/HeroArt.h"

namespace {

std::string demoText()
{
    std::ifstream in(std::string(VORNHOLD_SOURCE_DIR) + "/data/hero/hero.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(HeroArt, ActionsPlayTheirLayoutForTheirFramesAndDelays)
{
    pack::ArtSet s;
    s.id = 9;
    s.sheetId = 9;
    s.texture = "t";
    s.layouts = {{{10, 4, -5, -2, 0xff0000ffu}, {6, 6, 0, 0, 0x00ff00ffu}}, {{10, 4, 3, 3, 0xff0000ffu}}};
    pack::ArtAction a;
    a.frames = 3;
    a.delay = 4;
    a.bob = 2;
    a.vx = 5;
    pack::ArtAction b;
    b.layout = 1;
    s.actions = {a, b};
    s.colBox = {-5, -2, 5, 2};
    pack::BuiltArt art = pack::buildArt(s);
    ASSERT_EQ(art.set.actions.size(), 2u);
    EXPECT_EQ(art.sheet.modules.size(), 2u);  // the same block look is one module
    EXPECT_EQ(art.set.frames.size(), 4u);
    ASSERT_EQ(art.set.actions[0].entries.size(), 3u);
    EXPECT_EQ(art.set.actions[0].entries[2].delay, 4);
    EXPECT_EQ(art.set.frames[1].parts[0].y, -2 - 2);  // the second frame bobs up
    EXPECT_EQ(art.set.frames[2].parts[0].y, -2 + 2);
    EXPECT_EQ(art.set.frames[3].parts[0].moduleRef, 0);
    EXPECT_EQ(art.set.motions[art.set.actions[0].motion].vx, 5);
    EXPECT_EQ(art.set.moduleRefs[1], 9u << 16 | 1u);

    // Read back the way the game reads it.
    TARN::FileBin file(pack::encodeAnimation(art.set));
    TARN::AnimationData* data = TARN::AnimationData::loadFromStream(&file);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_sheetIds, std::vector<int16_t>{9});
    delete data;
}

TEST(HeroArt, BadSetsBuildNothing)
{
    pack::ArtSet s;
    s.texture = "t";
    s.layouts = {{{10, 4, 300, 0, 0xffffffffu}}};  // beyond the 9-bit part offset
    s.actions = {pack::ArtAction()};
    EXPECT_TRUE(pack::buildArt(s).set.actions.empty());
    s.layouts = {{{10, 4, 0, 0, 0xffffffffu}}};
    s.actions[0].layout = 3;
    EXPECT_TRUE(pack::buildArt(s).set.actions.empty());
    std::vector<pack::ArtSet> sets;
    std::string error;
    EXPECT_FALSE(pack::parseArtSets("{]", sets, error));
    EXPECT_FALSE(
        pack::parseArtSets(R"({"sets": [{"id": 1, "sheet": 1, "texture": "x", "actionCount": 0}]})", sets, error));
    EXPECT_FALSE(error.empty());
}

TEST(HeroArt, DemoDataCoversEveryActionPlayed)
{
    std::vector<pack::ArtSet> sets;
    std::string error;
    ASSERT_TRUE(pack::parseArtSets(demoText(), sets, error)) << error;
    std::map<int, size_t> actions;
    for (const pack::ArtSet& s : sets) {
        pack::BuiltArt art = pack::buildArt(s);
        EXPECT_FALSE(art.set.actions.empty()) << s.id;
        actions[s.id] = art.set.actions.size();
        EXPECT_EQ(s.sheetId, s.id);
    }
    // Craft actions 0-36 and the hangar's 40 (carousel), 44 and 45 (preview), effects up to the
    // banners (21), the hangar's launch pad, wingman 3 x set + level, goods 0-38.
    EXPECT_EQ(actions, (std::map<int, size_t>{{1, 39}, {2, 22}, {3, 1}, {4, 9}, {5, 46}, {6, 46}, {7, 46}}));
}
