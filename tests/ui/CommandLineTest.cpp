/*
 * Checks how command-line words become an action with an error text, and what the usage and
 * version texts say. The first test feeds word lists to ReadCommandLine and compares both results.
 * The second passes pairs of settings paths to UsageText and looks for the wording that each pair
 * calls for.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Version.h"

namespace kelvadro::test {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, HelpVersionToolkitOptionsAndMistakes) {
    // An earlier -h wins over the unknown --bogus after it, so no error is reported there, while
    // the pair -platform xcb is passed over to reach --version.
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::string error;
    } cases[] = {
        {{}, Action::kPlay, ""},
        {{"-platform", "offscreen"}, Action::kPlay, ""},
        {{"--platform", "xcb", "-reverse", "-style=Fusion"}, Action::kPlay, ""},
        {{"-session", "1234abcd", "-display", ":1"}, Action::kPlay, ""},
        {{"--help"}, Action::kHelp, ""},
        {{"-h", "--bogus"}, Action::kHelp, ""},
        {{"-platform", "xcb", "--version"}, Action::kVersion, ""},
        {{"-V"}, Action::kVersion, ""},
        {{"--bogus"}, Action::kError, "unknown option '--bogus'"},
        {{"-help"}, Action::kError, "unknown option '-help'"},
        {{"--platform"}, Action::kError, "option '--platform' needs a value"},
        {{"board.txt"}, Action::kError, "unexpected argument 'board.txt'"},
        {{"--"}, Action::kError, "unexpected argument '--'"},
        // The toolkit's option takes the next word as its value, whatever it looks like.
        {{"-qwindowtitle", "--help"}, Action::kPlay, ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) {
            shown += a + " ";
        }
        // The rows have no names, so the joined words tell which one failed.
        SCOPED_TRACE(shown);
        const CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLine, UsageNamesTheSettingsFileInUse) {
    const std::string beside = "/opt/kelvadro/kelvadro.ini";
    const std::string copy = "/home/player/.config/kelvadro/kelvadro.ini";
    const std::string one = UsageText({beside, beside});
    // A backward search from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(one.rfind("Usage: kelvadro [OPTION]\n", 0), 0U);
    EXPECT_NE(one.find("  " + beside + "\n"), std::string::npos);
    const std::string two = UsageText({beside, copy});
    EXPECT_NE(two.find(beside + " is read until the first change"), std::string::npos);
    EXPECT_NE(two.find(copy), std::string::npos);
    // With the second path empty the file is described as only read; with both empty it cannot be
    // found.
    EXPECT_NE(UsageText({beside, {}}).find(beside + ", only read"), std::string::npos);
    EXPECT_NE(UsageText({}).find("cannot be found"), std::string::npos);
    EXPECT_EQ(VersionText(), std::string("kelvadro ") + kVersion + "\n");
}

}  // namespace
}  // namespace kelvadro::test
