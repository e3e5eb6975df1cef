// The host's input-script and option parsers.
#include <gtest/gtest.h>

#include "InputScript.h"
#include "Options.h"

namespace {

using host::InputEvent;

TEST(InputScriptTest, GoodLines)
{
    std::vector<InputEvent> ev;
    std::string err;
    ASSERT_TRUE(
        host::parseInputScript("# a comment\n"
                               "\n"
                               "5 down 100 200\n"
                               "5 down 10.5 20 1\n"
                               "  6   move 110 210   \n"
                               "7 up 120 220 0\r\n"
                               "7 up 11 21 1\n"
                               "9 back\n"
                               "10 background\n"
                               "12 foreground",
                               ev, err))
        << err;
    ASSERT_EQ(ev.size(), 8u);
    EXPECT_EQ(ev[0].frame, 5);
    EXPECT_EQ(ev[0].kind, InputEvent::Down);
    EXPECT_FLOAT_EQ(ev[0].x, 100);
    EXPECT_FLOAT_EQ(ev[0].y, 200);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_EQ(ev[0].line, 3);
    EXPECT_FLOAT_EQ(ev[1].x, 10.5f);
    EXPECT_EQ(ev[1].id, 1);
    EXPECT_EQ(ev[2].kind, InputEvent::Move);
    EXPECT_EQ(ev[3].kind, InputEvent::Up);
    EXPECT_EQ(ev[5].kind, InputEvent::Back);
    EXPECT_EQ(ev[6].kind, InputEvent::Background);
    EXPECT_EQ(ev[7].kind, InputEvent::Foreground);
    EXPECT_EQ(ev[7].frame, 12);
}

TEST(InputScriptTest, EachKindOfBadLineNamesItsLine)
{
    // Each script breaks one rule. The single-line cases cover the fields: frames start at 1 and
    // must fit the number type, event names are case-sensitive, and a coordinate must be a
    // complete, finite number, so "2e" and "nan" both fail. The later ones need state carried
    // between lines: which touches are down and the last frame seen.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"x down 1 2", "line 1: frame \"x\""},
        {"0 back", "line 1: frame \"0\""},
        {"-3 back", "line 1: frame \"-3\""},
        {"99999999999999 back", "line 1: frame"},
        {"5", "line 1: event kind missing"},
        {"5 jump", "line 1: unknown event \"jump\""},
        {"5 DOWN 1 2", "line 1: unknown event \"DOWN\""},
        {"5 down 1", "line 1: down needs X and Y"},
        {"5 down a 2", "line 1: X \"a\""},
        {"5 down 1 2e", "line 1: Y \"2e\""},
        {"5 down 1 nan", "line 1: Y \"nan\""},
        {"5 down 1 2 -1", "line 1: touch id \"-1\""},
        {"5 down 1 2 x", "line 1: touch id \"x\""},
        {"5 down 1 2 0 9", "line 1: unexpected \"9\""},
        {"5 back now", "line 1: unexpected \"now\""},
        {"5 move 1 2", "line 1: touch 0 is not down"},
        {"5 down 1 2\n6 down 1 2", "line 2: touch 0 is already down"},
        {"5 down 1 2\n6 up 1 2 1", "line 2: touch 1 is not down"},
        {"5 back\n4 back", "line 2: frame 4 comes after frame 5"},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> ev;
        std::string err;
        EXPECT_FALSE(host::parseInputScript(c.script, ev, err)) << c.script;
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. The wording after the prefix is left free.
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << c.script << " gave: " << err;
        // Holds even when the first line was valid, as in the two-line scripts: a failed parse
        // hands out no partial event list.
        EXPECT_TRUE(ev.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos) << "one line";
    }
}

TEST(InputScriptTest, MissingFileIsNamed)
{
    std::vector<InputEvent> ev;
    std::string err;
    EXPECT_FALSE(host::loadInputScript("/no/such/script.txt", ev, err));
    EXPECT_NE(err.find("/no/such/script.txt"), std::string::npos);
}

host::ParseResult parse(std::vector<const char*> args, host::HostOptions& o, std::string& err)
{
    // Puts a program name in front, because option parsing starts after argv[0]. The vector is
    // taken by value, so the caller's list stays unchanged.
    args.insert(args.begin(), "vornhold");
    return host::parseOptions(int(args.size()), args.data(), o, err);
}

TEST(OptionsTest, EveryOptionStoresItsValue)
{
    host::HostOptions o;
    std::string err;
    // Covers both ways to pass a value, as the next argument and after an equals sign. Screenshots
    // and record dumps are given twice each to show that they add up instead of replacing one
    // another.
    ASSERT_EQ(parse({"--data",
                     "/d",
                     "--save-dir=/s",
                     "--size",
                     "1920x1080",
                     "--headless",
                     "--frames",
                     "40",
                     "--input",
                     "in.txt",
                     "--screenshot",
                     "last.png",
                     "--screenshot",
                     "f10.png@10",
                     "--switches",
                     "10010000000",
                     "--trace",
                     "--seed",
                     "42",
                     "--mute",
                     "--level",
                     "36",
                     "--dump-record",
                     "rec.txt",
                     "--dump-record",
                     "r5.txt@5"},
                    o, err),
              host::ParseResult::Run)
        << err;
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 40);
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    // A frame of -1 marks a path given without "@N".
    EXPECT_EQ(o.screenshots[0].frame, -1);
    EXPECT_EQ(o.screenshots[1].path, "f10.png");
    EXPECT_EQ(o.screenshots[1].frame, 10);
    EXPECT_EQ(o.switches, "10010000000");
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.seed, 42);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.level, 36);
    ASSERT_EQ(o.recordDumps.size(), 2u);
    EXPECT_EQ(o.recordDumps[0].path, "rec.txt");
    EXPECT_EQ(o.recordDumps[0].frame, -1);
    EXPECT_EQ(o.recordDumps[1].path, "r5.txt");
    EXPECT_EQ(o.recordDumps[1].frame, 5);

    host::HostOptions h;
    EXPECT_EQ(parse({"--help"}, h, err), host::ParseResult::Help);
    // Goes through the option table itself, so an option added there without a mention in the help
    // text fails here.
    for (const auto& spec : host::optionTable())
        EXPECT_NE(host::helpText().find(spec.name), std::string::npos) << spec.name;
}

TEST(OptionsTest, BadOptionsAndValuesGiveOneLine)
{
    // Covers unknown names, missing values, values given to plain flags, and numbers that are
    // malformed or out of range. The "@N" suffix needs a path before it and a frame of at least 1
    // behind it, so "@5", "a.png@" and "a.png@0" all fail.
    const std::vector<std::vector<const char*>> bad = {
        {"--nope"},
        {"-x"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--size", "960"},
        {"--size", "0x540"},
        {"--size", "960x540x2"},
        {"--screenshot", "a.png@"},
        {"--screenshot", "@5"},
        {"--switches", "12a"},
        {"--switches", "123456789012"},
        {"--seed", "-1"},
        {"--headless=1"},
        {"--data"},
        {"--seed", "soon"},
        {"--level", "24"},
        {"--level", "-1"},
        {"--dump-record="},
        {"--screenshot", "a.png@0"},
        {"--switches", ""},
        {"--size", "20000x100"},
        {"--dump-record", "r.txt@0"},
    };
    for (const auto& args : bad) {
        // Fresh options and a fresh message for each case, so an error text left by the previous
        // one cannot satisfy the check.
        host::HostOptions o;
        std::string err;
        EXPECT_EQ(parse(args, o, err), host::ParseResult::Error) << args[0];
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

}  // namespace
