// The four kinds a board deals must stay apart by colour alone for every player: under each kind
// of colour vision, and in lightness, so a greyscale view still separates them.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "PieceContrast.h"
#include "SheetLayout.h"
#include "TableRows.h"

namespace kelvadro::vision {
namespace {

using test_support::PrintTo;
using test_support::RowName;

constexpr double kLeastColourDifference = 15;  // CIEDE2000, under every vision
constexpr double kLeastLightnessGap = 10;      // |ΔL*| in normal vision
constexpr int kLeastDomePixels = 300;          // per dome at 1x; the whole dome is about 550

std::size_t IndexOf(Vision vision) {
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        if (kVisions.at(v) == vision) {
            return v;
        }
    }
    return kVisions.size();
}

// The sheet the game first shipped with: its figures were measured independently, so they check
// the whole measure, from picking the pixels to the colour difference.
TEST(PieceContrast, TheFirstPaletteMeasuresAsItWasReported) {
    const QImage sheet(QStringLiteral(KELVADRO_TEST_ASSETS "/first-palette-sprites.png"));
    ASSERT_FALSE(sheet.isNull());
    const ContrastTable table = MeasureContrast(MeasureDomes(sheet, 1, 0));

    const ClosestPair protanopia = table.byVision.at(IndexOf(Vision::Protanopia));
    EXPECT_NEAR(protanopia.difference, 7.3, 0.05);
    EXPECT_EQ(NameOfKind(protanopia.first), "yellow");
    EXPECT_EQ(NameOfKind(protanopia.second), "green");
    const ClosestPair deuteranopia = table.byVision.at(IndexOf(Vision::Deuteranopia));
    EXPECT_NEAR(deuteranopia.difference, 9.0, 0.05);
    EXPECT_EQ(NameOfKind(deuteranopia.first), "green");
    EXPECT_EQ(NameOfKind(deuteranopia.second), "red");
    EXPECT_NEAR(table.normal.at(0).l, 49.7, 0.05);  // blue
    EXPECT_NEAR(table.normal.at(3).l, 50.5, 0.05);  // red
}

struct SheetCase {
    const char* name;
    const char* resource;
    int scale;
    int row;
};

class CommittedSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(CommittedSheet, KeepsTheDealtKindsApartForEveryVision) {
    const SheetCase& c = GetParam();
    const QImage sheet{QString::fromLatin1(c.resource)};
    ASSERT_EQ(sheet.size(), QSize(kSheetColumns, kSheetRows) * kSpritePixels * c.scale);
    const std::array<DomeColour, kDealtKinds> domes = MeasureDomes(sheet, c.scale, c.row);
    for (const DomeColour& dome : domes) {
        ASSERT_GE(dome.pixels, kLeastDomePixels * c.scale * c.scale);
    }
    const ContrastTable table = MeasureContrast(domes);
    SCOPED_TRACE(FormatTable(table));
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        EXPECT_GE(table.byVision.at(v).difference, kLeastColourDifference)
            << NameOf(kVisions.at(v));
    }
    EXPECT_GE(table.lightness.difference, kLeastLightnessGap);
}

// The resting domes of the 1x sheet are the measure; the wobble frames and the larger sheets are
// held to it too, so none of them is left behind when the art is redrawn.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CommittedSheet,
    ::testing::Values(SheetCase{"Resting1x", ":/assets/sprites.png", 1, 0},
                      SheetCase{"FirstWobble1x", ":/assets/sprites.png", 1, 1},
                      SheetCase{"SecondWobble1x", ":/assets/sprites.png", 1, 2},
                      SheetCase{"Resting2x", ":/assets/sprites@2x.png", 2, 0},
                      SheetCase{"FirstWobble2x", ":/assets/sprites@2x.png", 2, 1},
                      SheetCase{"SecondWobble2x", ":/assets/sprites@2x.png", 2, 2},
                      SheetCase{"Resting3x", ":/assets/sprites@3x.png", 3, 0},
                      SheetCase{"FirstWobble3x", ":/assets/sprites@3x.png", 3, 1},
                      SheetCase{"SecondWobble3x", ":/assets/sprites@3x.png", 3, 2}),
    RowName());

}  // namespace
}  // namespace kelvadro::vision
