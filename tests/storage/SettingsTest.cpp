#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DiskFile.h"
#include "IniFolder.h"
#include "Settings.h"
#include "TableRows.h"

namespace kelvadro::storage_test {
namespace {

using test_support::IniFolder;
using test_support::PrintTo;
using test_support::RowName;

struct LevelCase {
    const char* name;
    const char* text;
    // Empty when the text holds a number that is no size; this is not the same as level 0.
    std::optional<int> expected;
};

class LevelRestore : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelRestore, MarksASizeOnlyForExactly0To2) {
    EXPECT_EQ(LevelFromText(GetParam().text), GetParam().expected);
}

// A fraction is refused rather than rounded, so "1.5" does not become 2, while "1.0" is exactly 1.
// Text without a number counts as 0 and so selects the first size.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRestore,
    ::testing::Values(LevelCase{"Zero", "0", 0}, LevelCase{"One", "1", 1}, LevelCase{"Two", "2", 2},
                      LevelCase{"OnePointZero", "1.0", 1},
                      LevelCase{"Fraction", "1.5", std::nullopt},
                      LevelCase{"Three", "3", std::nullopt},
                      LevelCase{"MinusOne", "-1", std::nullopt}, LevelCase{"Empty", "", 0},
                      LevelCase{"NoNumber", "large", 0}, LevelCase{"TrailingText", "2 (10x10)", 2}),
    RowName());

TEST(LevelFile, ReadsAndWritesGameLevel) {
    const IniFolder folder;
    // Nothing is stored yet, and a missing level reads as 0.
    EXPECT_EQ(ReadLevel(folder.settings()), 0);
    WriteLevel(folder.settings(), 2);
    EXPECT_EQ(folder.Read(), "[Game]\r\nLevel=2\r\n");
    EXPECT_EQ(ReadLevel(folder.settings()), 2);
    // Section and key are found whatever their case. The write further down keeps this spelling
    // and position and replaces only the value, rather than adding a second [Game] section.
    folder.Write("[Location]\r\nLeft=5\r\n[game]\r\nlevel=1.5\r\n");
    EXPECT_EQ(ReadLevel(folder.settings()), std::nullopt);
    WriteLevel(folder.settings(), 1);
    EXPECT_EQ(folder.Read(), "[Location]\r\nLeft=5\r\n[game]\r\nlevel=1\r\n");
}

TEST(SlowClockChoice, OnlyOneChoosesIt) {
    for (const char* on : {"1", "1.0", " 1", "1 (on)"}) {
        EXPECT_TRUE(SlowClockFromText(on)) << on;
    }
    for (const char* off : {"", "0", "2", "-1", "0.5", "yes", "on", "\x82\xa0"}) {
        EXPECT_FALSE(SlowClockFromText(off)) << off;
    }
}

TEST(SlowClockChoice, StoredInItsOwnSectionAfterTheStandardKeys) {
    const IniFolder folder;
    EXPECT_FALSE(ReadSlowClock(folder.settings()));
    const std::string standard = "[Game]\nLevel=1\n[Hiscore]\r\nScore0=40";
    folder.Write(standard);
    WriteSlowClock(folder.settings(), true);
    EXPECT_EQ(folder.Read(), standard + "\r\n[SlowClock]\r\nOn=1\r\n");
    EXPECT_TRUE(ReadSlowClock(folder.settings()));
    WriteSlowClock(folder.settings(), false);
    EXPECT_EQ(folder.Read(), standard + "\r\n[SlowClock]\r\nOn=0\r\n");
    EXPECT_FALSE(ReadSlowClock(folder.settings()));
    EXPECT_EQ(ReadLevel(folder.settings()), 1);
}

struct PlaceCase {
    const char* name;
    const char* left;
    const char* top;
    double screenWidth;
    double screenHeight;
    double windowWidth;
    double windowHeight;
    WindowPlace expected;
    ScreenArea desktop{};  // every screen together; the screen alone when it has no width
};

class PlaceRestore : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRestore, CentresOrClampsTheStoredPlace) {
    const PlaceCase& c = GetParam();
    const ScreenArea desktop =
        c.desktop.width > 0 ? c.desktop : ScreenArea{0, 0, c.screenWidth, c.screenHeight};
    const WindowPlace place = PlaceFromTexts(c.left, c.top, c.screenWidth, c.screenHeight, desktop,
                                             c.windowWidth, c.windowHeight);
    EXPECT_EQ(place.left, c.expected.left);
    EXPECT_EQ(place.top, c.expected.top);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceRestore,
    ::testing::Values(
        PlaceCase{"Stored", "1185", "200", 19200, 10800, 4800, 5400, {1185, 200}},
        PlaceCase{"NegativeLeftClamped", "-300", "200", 19200, 10800, 4800, 5400, {0, 200}},
        PlaceCase{"NegativeTopClamped", "300", "-1", 19200, 10800, 4800, 5400, {300, 0}},
        PlaceCase{"TopMissing", "1185", "", 19200, 10800, 4800, 5400, {1185, 0}},
        PlaceCase{"LeftMissing", "", "200", 19200, 10800, 4800, 5400, {0, 200}},
        // Where the whole window fits, the place is used as stored, up to the screen's edges.
        PlaceCase{"FitsAtTheBottomRight", "14400", "5400", 19200, 10800, 4800, 5400, {14400, 5400}},
        // A place that would leave a part of the window off the screen moves in just so far.
        PlaceCase{"PastTheRightEdge", "14401", "200", 19200, 10800, 4800, 5400, {14400, 200}},
        PlaceCase{"FarPastBothEdges", "99999", "88888", 19200, 10800, 4800, 5400, {14400, 5400}},
        // A 10 x 10 window kept at 1280 x 1024 pixels, restored on a 1024 x 768 screen.
        PlaceCase{"FromALargerScreen", "7800", "5700", 15360, 11520, 6720, 7200, {7800, 4320}},
        // Larger than the screen: its top-left corner, with the title and menu bars, stays on it.
        PlaceCase{"TallerThanTheScreen", "300", "900", 19200, 6000, 4800, 7200, {300, 0}},
        // A second screen to the right of the first: a place on it is kept, one beyond it is not.
        PlaceCase{"OnTheSecondScreen",
                  "24000",
                  "600",
                  19200,
                  10800,
                  4800,
                  5400,
                  {24000, 600},
                  {0, 0, 38400, 10800}},
        PlaceCase{"BeyondTheSecondScreen",
                  "36000",
                  "600",
                  19200,
                  10800,
                  4800,
                  5400,
                  {33600, 600},
                  {0, 0, 38400, 10800}},
        PlaceCase{"HalfToEven", "1185.5", "1184.5", 19200, 10800, 4800, 5400, {1186, 1184}},
        PlaceCase{"NoNumbers", "left", "top", 19200, 10800, 4800, 5400, {0, 0}},
        PlaceCase{"BeyondInt32", "1e3", "99999999999", 19200, 10800, 4800, 5400, {1, 5400}},
        PlaceCase{"BothMissingCentres", "", "", 19200, 10800, 4800, 5400, {7200, 2700}},
        // 10 x 10: 14 x 15 cells of 480 twips.
        PlaceCase{"CentresTheLargeBoard", "", "", 19200, 10800, 6720, 7200, {6240, 1800}},
        PlaceCase{"WiderThanTheScreen", "", "", 6000, 6000, 9001, 7200, {-1500, -600}},
        // Rounded first, then halved toward zero: 3 gives 1 (not 2), -3 gives -1 (not -2).
        PlaceCase{"RoundsThenHalves", "", "", 7203, 5397, 7200, 5400, {1, -1}}),
    RowName());

TEST(PlaceFile, RestoresWhatTheCloseStored) {
    const ScreenArea kScreen{0, 0, 19200, 10800};
    const IniFolder folder;
    EXPECT_EQ(ReadWindowPlace(folder.settings(), 19200, 10800, kScreen, 4800, 5400).left, 7200);
    // One replace for both keys, so a kill never leaves Left of one place and Top of another.
    int replaces = 0;
    ini::SetPauseBeforeReplace([&replaces] { ++replaces; });
    WriteWindowPlace(folder.settings(), 1185.0F, 1185.5F);
    ini::SetPauseBeforeReplace(nullptr);
    EXPECT_EQ(replaces, 1);
    EXPECT_EQ(folder.Read(), "[Location]\r\nLeft=1185\r\nTop=1185.5\r\n");
    const WindowPlace place = ReadWindowPlace(folder.settings(), 19200, 10800, kScreen, 4800, 5400);
    EXPECT_EQ(place.left, 1185);
    EXPECT_EQ(place.top, 1186);
    folder.Write("[Location]\r\nLeft=-300\r\nTop=200\r\n");
    EXPECT_EQ(ReadWindowPlace(folder.settings(), 19200, 10800, kScreen, 4800, 5400).left, 0);
    EXPECT_EQ(ReadWindowPlace(folder.settings(), 19200, 10800, kScreen, 4800, 5400).top, 200);
}

}  // namespace
}  // namespace kelvadro::storage_test
