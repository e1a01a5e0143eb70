// The show's command line: each argument list and what it asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

// Puts the program name in front, because parseCommandLine takes a count and an array as main
// does: parse({"--log"}) passes 2 arguments. The list is taken by value, so the insertion leaves
// the caller's cases unchanged. No null pointer follows the last argument, so the parser has to
// stop by the count.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tarn");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ChoicesOfTheDialogSkipItOthersDoNot) {
    struct Case {
        std::vector<const char*> args;
        bool skipDialog, windowed, noSound, log;
    };
    // A single choice of the dialog is enough to skip it, whatever stands beside it: "--display 1"
    // alone leaves the dialog, and adding "--windowed" skips it.
    const Case cases[] = {
        {{}, false, false, false, false},
        {{"--windowed"}, true, true, false, false},
        {{"--fullscreen"}, true, false, false, false},
        {{"--no-sound"}, true, false, true, false},
        {{"--log"}, true, false, false, true},
        {{"--windowed", "--no-sound", "--log"}, true, true, true, true},
        {{"--module", "song.xm"}, false, false, false, false},
        {{"--scale", "integer"}, false, false, false, false},
        {{"--scale=integer", "--display=2"}, false, false, false, false},
        {{"--display", "1", "--windowed"}, true, true, false, false},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        // Only the first argument labels a failure, so the two rows that begin with "--windowed"
        // print the same label.
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(line.error, "") << shown;
        EXPECT_EQ(line.skipDialog, c.skipDialog) << shown;
        EXPECT_EQ(line.windowed, c.windowed) << shown;
        EXPECT_EQ(line.noSound, c.noSound) << shown;
        EXPECT_EQ(line.log, c.log) << shown;
    }
}

TEST(CommandLine, ValuesHelpAndVersion) {
    // In the separate form the next argument is the value even when it begins with a dash, so such
    // a file name needs no escaping.
    const CommandLine line = parse({"--scale", "nearest", "--module", "-odd name.xm"});
    EXPECT_EQ(line.scale, ScaleMode::Nearest);
    EXPECT_EQ(line.module, "-odd name.xm");
    EXPECT_EQ(parse({}).scale, ScaleMode::SharpBilinear);
    EXPECT_EQ(parse({"--scale", "sharp"}).scale, ScaleMode::SharpBilinear);
    EXPECT_EQ(parse({"--scale", "integer"}).scale, ScaleMode::Integer);
    // The attached form gives the same as the separate one; only the first
    // "=" splits, so a file name may hold one.
    EXPECT_EQ(parse({"--scale=integer"}).scale, ScaleMode::Integer);
    EXPECT_EQ(parse({"--module=a=b.xm"}).module, "a=b.xm");
    // Displays count from 1 on the command line and from 0 in the result, so 3 gives 2. The -1
    // below means that none was asked for.
    EXPECT_EQ(parse({"--display=3"}).display, 2);
    EXPECT_EQ(parse({"--display", "1"}).display, 0);
    EXPECT_EQ(parse({}).display, -1);
    EXPECT_TRUE(parse({"--start=scene:8", "--controls"}).start.has_value());
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_NE(usageText().find("--scale MODE"), std::string::npos);
    const CommandLine seeking = parse({"--start", "scene:8", "--controls"});
    // Stops the test here if the value is missing, because the next lines dereference the
    // optional.
    ASSERT_TRUE(seeking.start.has_value());
    EXPECT_EQ(seeking.start->kind, ShowMoment::Kind::SceneStart);
    EXPECT_EQ(seeking.start->scene, 8);
    EXPECT_TRUE(seeking.controls);
    EXPECT_FALSE(seeking.skipDialog);  // neither is a choice of the dialog
    EXPECT_FALSE(parse({}).start.has_value());
    EXPECT_FALSE(parse({}).controls);
    // A search backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(versionText().rfind("tarn ", 0), 0u);
}

TEST(CommandLine, ArgumentsThatCannotBeUsedAreErrors) {
    // Repeating an option is an error even with the same value, and the attached and separate
    // forms count as the same option. Display 0 is refused because counting starts at 1, and
    // 99999999999 because it is beyond a 32-bit int.
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"}, {"tarn.xm"}, {"-w"}, {"--windowed", "--fullscreen"}, {"--windowed", "--windowed"},
        {"--module"}, {"--module", ""}, {"--module", "a", "--module", "b"}, {"--scale"},
        {"--scale", "4"}, {"--scale", "sharp", "--scale", "nearest"}, {"--log=yes"}, {""},
        {"--start"}, {"--start", "scene:11"}, {"--start", "soon"}, {"--start", "1:2", "--start", "3"},
        {"--controls", "--controls"},
        {"--scale="}, {"--module="}, {"--scale=4"}, {"--scale=sharp", "--scale", "sharp"},
        {"--display"}, {"--display", "0"}, {"--display", "-1"}, {"--display", "2x"},
        {"--display", ""}, {"--display=99999999999"}, {"--display=1", "--display=2"},
        {"--bogus=1"}, {"--help=no"},
    };
    for (const auto& args : cases) {
        // The label reads args[0], so a new case needs at least one argument, if only an empty
        // one.
        EXPECT_NE(parse(args).error, "") << args[0] << (args.size() > 1 ? args[1] : "");
    }
}

TEST(CommandLine, AUsageErrorIsTwoLinesNotTheWholeUsage) {
    const std::string text = usageErrorText(parse({"--bogus"}).error);
    EXPECT_EQ(text, "tarn: unknown argument \"--bogus\"\nTry \"tarn --help\" for the options.\n");
}

}  // namespace
