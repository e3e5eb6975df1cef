// The shape language of the battle sprites: shapes land where their source puts them, stay
// inside their rectangle, and bad source is refused with a reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "builder/HeroArt.h"
#include "builder/SpriteArt.h"

namespace {

using nlohmann::json;

uint8_t alphaAt(const pack::Canvas& c, int x, int y) { return uint8_t(c.pixel(x, y) & 0xff); }

pack::SpriteLook look(const char* text, const pack::ShapeLibrary& library = {})
{
    pack::SpriteLook out;
    std::string error;
    EXPECT_TRUE(pack::lookFromJson(json::parse(text), library, out, error)) << error;
    return out;
}

}  // namespace

TEST(SpriteArt, ShapesFillOutlineMirrorAndStayInTheirRectangle)
{
    pack::Canvas c(40, 20, 0);
    // A rectangle from x -4 to 4 above the axis, mirrored below it, outlined in black.
    const pack::SpriteLook l = look(R"([{"poly": [[-4, -6], [4, -6], [4, -2], [-4, -2]], "fill": "ff0000ff",
                                         "line": "000000ff", "mirror": true}])");
    pack::paintLook(c, 0, 0, 20, 20, l);      // centred on (10, 10)
    EXPECT_EQ(c.pixel(10, 5), 0xff0000ffu);   // inside, above
    EXPECT_EQ(c.pixel(10, 14), 0xff0000ffu);  // its mirror, below
    EXPECT_EQ(c.pixel(10, 4), 0x000000ffu);   // the outline's top row
    EXPECT_EQ(alphaAt(c, 10, 10), 0);         // the gap between them
    // A big oval is cut to its rectangle: nothing spills into the right half.
    pack::paintLook(c, 0, 0, 20, 20, look(R"([{"oval": [0, 0, 30, 30], "fill": "00ff00ff"}])"));
    EXPECT_EQ(c.pixel(19, 0), 0x00ff00ffu);
    for (int y = 0; y < 20; ++y) EXPECT_EQ(alphaAt(c, 20, y), 0) << y;
}

TEST(SpriteArt, NamedShapesAreTintedScaledAndFlipped)
{
    pack::ShapeLibrary lib;
    std::string error;
    ASSERT_TRUE(pack::shapeLibraryFromJson(json::parse(R"({"dot": [{"rect": [1, -1, 2, 2], "fill": "000000ff"}]})"),
                                           lib, error))
        << error;
    pack::Canvas c(20, 20, 0);
    pack::paintLook(c, 0, 0, 20, 20, look(R"({"use": "dot", "scale": 2, "flip": true, "tint": "ffffff80"})", lib));
    // Scaled to x 2..6 and flipped to -6..-2 from the centre (10): pixels 4..7; half way to white.
    EXPECT_EQ(c.pixel(5, 10), 0x808080ffu);
    EXPECT_EQ(alphaAt(c, 12, 10), 0);
}

TEST(SpriteArt, BadSourceIsRefusedWithAReason)
{
    const pack::ShapeLibrary lib;
    for (const char* text : {R"([{"poly": [[0, 0], [1, 1]]}])", R"([{"oval": [0, 0, -1, 2]}])", R"([{"star": [1]}])",
                             R"([{"rect": [0, 0, 2, 2], "fill": "red"}])", R"([{"rect": [0, 0, 2, 2], "dir": "x"}])",
                             R"({"use": "missing"})", R"({"use": 3})", R"([{"glow": [0, 0, 1e9]}])"}) {
        pack::SpriteLook out;
        std::string error;
        EXPECT_FALSE(pack::lookFromJson(json::parse(text), lib, out, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SpriteArt, ALookedLayoutIsOneModuleOverItsBlocksExtent)
{
    std::vector<pack::ArtSet> sets;
    std::string error;
    ASSERT_TRUE(pack::parseArtSets(std::string(R"({"sets": [{"id": 1, "sheet": 1, "texture": "t", "actionCount": 1,
        "layouts": [[[10, 4, -6, -2, "ff0000ff"], [4, 8, 2, -5, "00ff00ff"]]],
        "looks": {"0": [{"oval": [0, 0, 3, 3], "fill": "ffffffff"}]},
        "default": {"frames": 2, "bob": 1}}]})"),
                                   sets, error))
        << error;
    const pack::BuiltArt art = pack::buildArt(sets[0]);
    ASSERT_EQ(art.sheet.modules.size(), 1u);
    EXPECT_EQ(art.sheet.modules[0].w, 12);  // x -6 to 6
    EXPECT_EQ(art.sheet.modules[0].h, 8);   // y -5 to 3
    ASSERT_EQ(art.set.frames.size(), 2u);
    ASSERT_EQ(art.set.frames[1].parts.size(), 1u);
    EXPECT_EQ(art.set.frames[1].parts[0].x, -6);
    EXPECT_EQ(art.set.frames[1].parts[0].y, -5 - 1);  // the whole look bobs
    // The anchor (6, 5 in the module) is the look's centre.
    EXPECT_EQ(art.rgba[(5 * size_t(art.textureW) + 6) * 4 + 3], 0xff);
    EXPECT_FALSE(pack::parseArtSets(std::string(R"({"sets": [{"id": 1, "sheet": 1, "texture": "t", "actionCount": 1,
        "layouts": [[[2, 2, 0, 0]]], "looks": {"4": []}}]})"),
                                    sets, error));
}
