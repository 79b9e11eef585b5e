// The settings file as the game uses it: one key per call, the file read (and for a change,
// rewritten through a temporary file) every time.
#include <benchmark/benchmark.h>

#include <string>

#include "IniFolder.h"
#include "SettingsChange.h"

namespace kelvadro {
namespace {

// A file as a player's game leaves it, in code page 932 with CRLF line ends.
constexpr char kPlayedFile[] =
    "[Game]\r\nLevel=2\r\n[Location]\r\nLeft=7440\r\nTop=5280\r\n[Hiscore]\r\n"
    "Score0=41\r\nName0=\x8eR\x93\x63\x81\x40\x91\xbe\x98Y\r\nScore1=37\r\nName1=ABC\r\n"
    "Score2=12\r\nName2=\x82\xc8\x82\xb5\r\n";

// A folder holding that file, for one benchmark.
class PlayedFolder : public test_support::IniFolder {
  public:
    PlayedFolder() { Write(kPlayedFile); }
};

void BM_ReadLastKey(benchmark::State& run) {
    const PlayedFolder folder;
    for (auto _ : run) {
        benchmark::DoNotOptimize(folder.settings().Read("Hiscore", "Name2"));
    }
}
BENCHMARK(BM_ReadLastKey);

void BM_PutChangedValue(benchmark::State& run) {
    const PlayedFolder folder;
    long long left = 0;
    for (auto _ : run) {
        SettingsChange(folder.settings()).Put("Location", "Left", std::to_string(++left));
    }
}
BENCHMARK(BM_PutChangedValue);

void BM_PutSameValue(benchmark::State& run) {
    const PlayedFolder folder;
    for (auto _ : run) {
        SettingsChange(folder.settings()).Put("Game", "Level", "2");
    }
}
BENCHMARK(BM_PutSameValue);

}  // namespace
}  // namespace kelvadro
