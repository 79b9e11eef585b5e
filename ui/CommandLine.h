#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kelvadro {

// What the program's arguments ask for. The toolkit's own options (-platform, -display,
// -session, -style, ...) start the game like no option at all, and the toolkit takes them.
struct CommandLine {
    enum class Action { kPlay, kHelp, kVersion, kError };
    Action action = Action::kPlay;
    std::string error;  // for kError: what was wrong, one line without the program's name
};

[[nodiscard]] CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The usage, ending in the settings file as `settings` chooses it now.
struct SettingsPlace {
    std::string read;
    std::string write;
};
[[nodiscard]] std::string UsageText(const SettingsPlace& settings);
[[nodiscard]] std::string VersionText();

// Answers --help, --version and a wrong argument before anything of the window is made:
// prints to `out` or `error` and gives the exit status; nullopt when the game is to start.
std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::FILE* out,
                                     std::FILE* error);

}  // namespace kelvadro
