// Enemy waves appended to a level's records: copies moved by the step, and the refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "builder/LevelWaves.h"

using nlohmann::json;

// Copy i is the wave's record plus i times its step, so the first copy is the record unmoved.
// Fields that the step leaves out, such as class and value 18, are the same in each copy.
TEST(LevelWavesTest, CopiesMoveByTheStepAfterTheLevelsOwnRecords)
{
    const json level = json::parse(R"({"id": 4, "records": [{"class": 0, "actor": 1, "x": 0, "y": 435}]})");
    // The wave for level 3 must be passed over, since the level under test has id 4.
    const json waves = json::parse(R"({"levels": [
        {"id": 3, "waves": [{"count": 5, "record": {"actor": 90}}]},
        {"id": 4, "waves": [
            {"comment": "three", "count": 3,
             "record": {"comment": "a tracker", "class": 2, "actor": 300, "x": 900, "y": -45,
                        "rect": [1284, -53, 1316, -37], "values": {"18": 1, "29": 420}},
             "step": {"x": 100, "y": 5, "values": {"29": 40, "27": 2}}},
            {"record": {"class": 10, "actor": 400, "x": 7}}]}]})");
    json out;
    std::string err;
    ASSERT_TRUE(pack::levelWithWaves(level, waves, out, err)) << err;
    const json& r = out["records"];
    // One record of the level, three copies and one single wave; the five copies meant for level 3
    // would show here.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0]["actor"], 1);
    // The actor rises by 1 although the step names none. Value 27 is in the step but not in the
    // record, so it counts from 0: 0, 2, 4.
    struct Copy {
        int actor, x, y, rectLeft, rectTop, delay, drop;
    } copies[] = {
        {300, 900, -45, 1284, -53, 420, 0}, {301, 1000, -40, 1384, -48, 460, 2}, {302, 1100, -35, 1484, -43, 500, 4}};
    for (int i = 0; i < 3; ++i) {
        const json& c = r[size_t(1 + i)];
        EXPECT_EQ(c["actor"], copies[i].actor) << i;
        EXPECT_EQ(c["x"], copies[i].x) << i;
        EXPECT_EQ(c["y"], copies[i].y) << i;
        EXPECT_EQ(c["rect"][0], copies[i].rectLeft) << i;
        EXPECT_EQ(c["rect"][1], copies[i].rectTop) << i;
        // The right edge moves along with the left, keeping the width of 1316 - 1284 = 32.
        EXPECT_EQ(c["rect"][2], copies[i].rectLeft + 32) << i;
        EXPECT_EQ(c["values"]["29"], copies[i].delay) << i;
        // The first copy must already hold this key with 0, because reading a missing key of a
        // const json is not allowed.
        EXPECT_EQ(c["values"]["27"], copies[i].drop) << i;
        EXPECT_EQ(c["values"]["18"], 1) << i;
        EXPECT_EQ(c["class"], 2) << i;
        // Comments in the source are dropped and do not reach the level's records.
        EXPECT_FALSE(c.contains("comment")) << i;
    }
    // A wave of one by default, without a rectangle of its own.
    EXPECT_EQ(r[4]["actor"], 400);
    EXPECT_EQ(r[4]["x"], 7);
    EXPECT_FALSE(r[4].contains("rect"));

    // A level that no wave names keeps its records; no waves file at all is the same.
    const json other = json::parse(R"({"id": 9, "records": [{"actor": 1}, {"actor": 2}]})");
    // The same out is passed on each round, so a size of 2 also shows that the result replaces
    // what it held before.
    for (const json& w : {waves, json::object()}) {
        ASSERT_TRUE(pack::levelWithWaves(other, w, out, err)) << err;
        EXPECT_EQ(out["records"].size(), 2u);
    }
}

TEST(LevelWavesTest, MalformedWavesAndRepeatedActorsAreRefused)
{
    // Actor 302 belongs to the level itself, so that a wave's copies can collide with it and not
    // just with each other.
    const json level = json::parse(R"({"id": 2, "records": [{"actor": 1}, {"actor": 302}]})");
    // Besides repeated actors: counts of 0 and 501, a missing record, a rectangle of three
    // numbers, text or a fraction where a whole number belongs, a list as a value's step, and a
    // wave that is not an object.
    const char* const bad[] = {
        R"({"count": 3, "record": {"actor": 300}})",                        // copy 3 is actor 302
        R"({"count": 2, "record": {"actor": 500}, "step": {"actor": 0}})",  // both copies 500
        R"({"count": 0, "record": {"actor": 500}})",
        R"({"count": 501, "record": {"actor": 500}})",
        R"({"count": 2})",
        R"({"count": 2, "record": {"actor": 500, "rect": [1, 2, 3]}})",
        R"({"count": 2, "record": {"actor": 500, "x": "far"}})",
        R"({"count": 2, "record": {"actor": 500}, "step": {"x": 1.5}})",
        R"({"count": 2, "record": {"actor": 500, "values": {"29": "soon"}}, "step": {"values": {"29": 4}}})",
        R"({"count": 2, "record": {"actor": 500}, "step": {"values": {"29": [4]}}})",
        R"("a wave")",
    };
    for (const char* w : bad) {
        // The nested braces build {"levels": [{"id": 2, "waves": [w]}]}: a brace list of pairs
        // that start with a string becomes an object, other lists become arrays.
        const json waves = {{"levels", {{{"id", 2}, {"waves", {json::parse(w)}}}}}};
        json out;
        // Declared inside the loop, so that a message left by one case cannot pass for that of the
        // next.
        std::string err;
        EXPECT_FALSE(pack::levelWithWaves(level, waves, out, err)) << w;
        EXPECT_FALSE(err.empty()) << w;
    }
    // Its own records with a repeated actor are refused too.
    const json twice = json::parse(R"({"id": 2, "records": [{"actor": 7}, {"actor": 7}]})");
    json out;
    std::string err;
    // The check for repeated actors runs even when there are no waves to add.
    EXPECT_FALSE(pack::levelWithWaves(twice, json::object(), out, err));
    EXPECT_NE(err.find("actor id 7"), std::string::npos) << err;
}
