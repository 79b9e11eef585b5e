/*
 * Sorts the program's arguments into four outcomes: play, help, version or error, and answers the
 * last three with text and an exit status. AnswerCommandLine drives it: it drops the program's
 * name, has ReadCommandLine classify the rest, then prints the usage, the version or the error
 * line. ReadCommandLine only reads its input and prints nothing. The toolkit's options are
 * recognised here just so that they are not refused; their values are skipped, not checked.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "SettingsFile.h"
#include "Version.h"

namespace kelvadro {

namespace {

// The toolkit's options, as every program built on it takes them, with one dash or two.
constexpr std::array<std::string_view, 15> kToolkitOptionsWithValue = {"platform",
                                                                       "platformpluginpath",
                                                                       "platformtheme",
                                                                       "plugin",
                                                                       "qwindowgeometry",
                                                                       "geometry",
                                                                       "qwindowtitle",
                                                                       "title",
                                                                       "qwindowicon",
                                                                       "icon",
                                                                       "session",
                                                                       "display",
                                                                       "name",
                                                                       "style",
                                                                       "stylesheet"};
// These take no value, so the argument after one is judged on its own: `-reverse foo` fails on
// `foo`.
constexpr std::array<std::string_view, 6> kToolkitFlags = {"reverse", "widgetcount", "testability",
                                                           "sync",    "nograb",      "dograb"};
// The equals sign is part of each entry, so `-style=x` matches here while a bare `-style` is found
// in the list of options with a value. No other option may carry its value this way: `-platform=x`
// is unknown.
constexpr std::array<std::string_view, 3> kToolkitOptionsWithEquals = {
    "style=", "stylesheet=", "qmljsdebugger="};

// The arrays differ in length and so in type, hence the `auto` parameter.
bool IsOneOf(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool StartsWithOneOf(std::string_view name, const auto& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

}  // namespace

// Reads from left to right and stops at the first argument that decides: `--help --bogus` gives
// the help, `--bogus --help` the error.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            return {CommandLine::Action::kHelp, {}};
        }
        if (argument == "-V" || argument == "--version") {
            return {CommandLine::Action::kVersion, {}};
        }
        std::string_view name = argument;
        // Two dashes are tested first, since such an argument also starts with one. `--style` and
        // `-style` both leave `style`.
        name.remove_prefix(name.starts_with("--") ? 2 : name.starts_with('-') ? 1 : 0);
        // An unchanged size means there was no dash, as with `foo` or an empty argument; an empty
        // name means dashes alone.
        if (name.size() == argument.size() || name.empty()) {
            return {CommandLine::Action::kError,
                    "unexpected argument '" + std::string(argument) + "'"};
        }
        if (IsOneOf(name, kToolkitOptionsWithValue)) {
            // Steps over the value so the loop never judges it: in `-title --help` the second word
            // is a title, not a call for help.
            if (++i == arguments.size()) {
                return {CommandLine::Action::kError,
                        "option '" + std::string(argument) + "' needs a value"};
            }
        } else if (!IsOneOf(name, kToolkitFlags) &&
                   !StartsWithOneOf(name, kToolkitOptionsWithEquals)) {
            return {CommandLine::Action::kError, "unknown option '" + std::string(argument) + "'"};
        }
    }
    return {};
}

std::string UsageText(const SettingsPlace& settings) {
    std::string text =
        "Usage: kelvadro [OPTION]\n"
        "A puzzle game in one window, in Japanese: slide pieces into the empty cell and erase\n"
        "groups of two or more of a kind before the time runs out.\n"
        "\n"
        "  -h, --help     print this help and exit\n"
        "  -V, --version  print the version and exit\n"
        "\n"
        "Without an option the game starts. The toolkit's own options, such as\n"
        "-platform NAME or -display DISPLAY, are passed on to it.\n"
        "\n"
        "The settings file keeps the board size, the window position and the best scores:\n";
    // The order matters: an empty `read` is dealt with before the branches that print it.
    if (settings.read.empty()) {
        text += "  (none: the program's folder cannot be found)\n";
    } else if (settings.write.empty()) {
        text += "  " + settings.read + ", only read: there is no home folder for your own copy\n";
    } else if (settings.read.empty() || settings.read == settings.write) {
        // One path serves both reading and writing, so it is named once.
        text += "  " + settings.write + "\n";
    } else {
        text += "  " + settings.read +
                " is read until the first change,\n"
                "  which writes your own copy, " +
                settings.write + "\n";
    }
    text +=
        "It lies beside the program, or in $XDG_CONFIG_HOME/kelvadro/ (~/.config/kelvadro/)\n"
        "where the program's folder cannot be written or lies under /usr or /opt.\n"
        "\n"
        "The keys and the rules: man 6 kelvadro\n";
    return text;
}

std::string VersionText() { return std::string("kelvadro ") + kVersion + "\n"; }

std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::FILE* out,
                                     std::FILE* error) {
    // With argc 0 both ends are argv and the list is empty; a plain `argv + 1` would start past
    // the end.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLine line = ReadCommandLine(arguments);
    switch (line.action) {
        case CommandLine::Action::kPlay:
            return std::nullopt;
        case CommandLine::Action::kHelp: {
            const SettingsFile::Paths paths = SettingsFile::OfThisProgram().Choose();
            // The temporary string lives until fputs returns, so its c_str() stays valid for the
            // call.
            std::fputs(UsageText({paths.read, paths.write}).c_str(), out);
            return 0;
        }
        case CommandLine::Action::kVersion:
            std::fputs(VersionText().c_str(), out);
            return 0;
        case CommandLine::Action::kError:
            // The message goes in as an argument, not as the format, so a percent sign the player
            // typed is printed as it is.
            std::fprintf(error, "kelvadro: %s (kelvadro --help lists the options)\n",
                         line.error.c_str());
            return 2;
    }
    // Each named action has returned by now; this covers a value outside the enumerators.
    return 2;
}

}  // namespace kelvadro
