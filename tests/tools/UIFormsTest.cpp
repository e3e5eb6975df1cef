/*
 * Feeds small JSON sources to the builder's UI parsers and checks the numbers that come out. A
 * form source becomes one list of blocks per form, each block a row of values addressed by
 * position, and the encoder then turns these into bytes. Sources that break a rule must return
 * false, and for forms also give a reason. Sheets and animations are parsed together, since an
 * animation refers to a sheet and its modules by index.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "builder/ShowAnim.h"
#include "builder/UIForms.h"

TEST(UIFormsSourceTest, DesignRectanglesAreStoredRelativeToTheOrigin)
{
    // The source lists only form 1 of three and only block 2 of that form, so the parser has to
    // fill in the rest.
    const auto j = nlohmann::json::parse(R"({
        "strings": [{"values": [7], "text": "菜单"}],
        "formCount": 3,
        "forms": [{"id": 1, "origin": [10, 20], "size": [5, 6],
                   "blocks": [{"block": 2, "rect": [380, 110, 200, 48], "look": [0, 1], "alt": [0, 2],
                               "altStart": true}]}]
    })");
    pack::UiForms f;
    std::string err;
    ASSERT_TRUE(pack::uiFormsFromJson(j, f, err)) << err;
    ASSERT_EQ(f.forms.size(), 3u);
    // Block 0 holds the form's origin and block 1 fills the gap, so that block 2 sits at its own
    // index.
    ASSERT_EQ(f.forms[1].size(), 3u);
    EXPECT_EQ(f.forms[0].size(), 1u);  // unlisted: a bare origin
    const pack::UiBlockValues& b = f.forms[1][2];
    // The game adds (360, 110) and subtracts the origin: 380 - 360 + 10 and 110 - 110 + 20.
    EXPECT_EQ(b[9], 30);
    EXPECT_EQ(b[10], 20);
    EXPECT_EQ(b[11], 200);
    // The look pair lands in slots 2 and 3, altStart in 7 and the alt pair in 15 and 16.
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(b[7], 1);
    EXPECT_EQ(b[15], 0);
    EXPECT_EQ(b[16], 2);
    EXPECT_EQ(f.forms[1][1][2], -1);  // the gap block has no look
    EXPECT_EQ(f.forms[1][0][9], 10);

    const std::vector<uint8_t> bytes = pack::encodeUiForms(f);
    // Group count, then count 1, value 7, length 6 and the UTF-8 bytes.
    ASSERT_GE(bytes.size(), 16u);
    // These fields are 16 bits wide with the high byte first, so the checks read the low bytes at
    // odd positions. The two characters take 6 bytes, from 8 to 13, which puts the form count at
    // 14 and 15.
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[3], 1);
    EXPECT_EQ(bytes[5], 7);
    EXPECT_EQ(bytes[7], 6);
    EXPECT_EQ(bytes[8 + 6 + 1], 3);  // form count
}

TEST(UIFormsSourceTest, MalformedSourcesAreRefused)
{
    // In order: a root that is not an object, a negative form id, a listed block 0, which is the
    // origin's place, a rectangle of three numbers and an origin of one.
    const char* bad[] = {
        R"([])",
        R"({"forms": [{"id": -1}]})",
        R"({"forms": [{"id": 0, "blocks": [{"block": 0, "rect": [0, 0, 1, 1]}]}]})",
        R"({"forms": [{"id": 0, "blocks": [{"block": 1, "rect": [0, 0, 1]}]}]})",
        R"({"forms": [{"id": 0, "origin": [1]}]})",
    };
    for (const char* src : bad) {
        pack::UiForms f;
        std::string err;
        EXPECT_FALSE(pack::uiFormsFromJson(nlohmann::json::parse(src), f, err)) << src;
        EXPECT_FALSE(err.empty()) << src;
    }
    std::vector<pack::UiSheet> sheets;
    std::vector<pack::UiAnim> anims;
    std::string err;
    // The sheet has a single module, index 0, but the frame asks for module 3.
    EXPECT_FALSE(pack::uiAnimsFromJson(nlohmann::json::parse(R"({"sheets": [{"texture": "t", "width": 8,
        "height": 8, "modules": [{"rect": [0, 0, 4, 4]}]}], "anims": [{"sheet": 0, "actions": [[{"modules": [3]}]]}]})"),
                                       sheets, anims, err));
    // Sheet 1 is named while the list of sheets is empty.
    EXPECT_FALSE(pack::uiAnimsFromJson(
        nlohmann::json::parse(R"({"sheets": [], "anims": [{"sheet": 1, "actions": []}]})"), sheets, anims, err));
    // A caption must fit its module (two letters at scale 2 are 22 wide and 14 high), or it
    // paints over the modules beside it.
    const struct {
        // The first case fits exactly, and the next two are one pixel too narrow or too low.
        // captionY moves the text down: 6 + 14 = 20 still fits a height of 20, 7 + 14 = 21 does
        // not.
        const char* module;
        bool fits;
    } captions[] = {
        {R"({"rect": [0, 0, 22, 14], "caption": "AB"})", true},
        {R"({"rect": [0, 0, 21, 14], "caption": "AB"})", false},
        {R"({"rect": [0, 0, 22, 13], "caption": "AB"})", false},
        {R"({"rect": [0, 0, 22, 20], "caption": "AB", "captionY": 6})", true},
        {R"({"rect": [0, 0, 22, 20], "caption": "AB", "captionY": 7})", false},
    };
    for (const auto& c : captions) {
        // The 64 x 64 sheet holds each of these modules with room to spare, so the caption alone
        // decides the result.
        const std::string src = std::string(R"({"sheets": [{"texture": "t", "width": 64, "height": 64, "modules": [)") +
                                c.module + R"(]}], "anims": []})";
        EXPECT_EQ(pack::uiAnimsFromJson(nlohmann::json::parse(src), sheets, anims, err), c.fits) << c.module;
    }
}
