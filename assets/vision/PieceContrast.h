#pragma once

#include <QImage>
#include <array>
#include <string>
#include <string_view>

#include "ColourVision.h"

// How well the four kinds of piece a board deals can be told apart by their colour alone,
// measured on a sprite sheet as drawn.
namespace kelvadro::vision {

inline constexpr int kDealtKinds = 4;  // blue, yellow, green and red: sheet columns 2 to 5

std::string_view NameOfKind(int kind);

struct DomeColour {
    LinearRgb mean;  // the mean of the dome's coloured pixels, in linear light
    int pixels = 0;  // how many pixels it averages
};

// The colour of each dealt kind's dome in one sheet row (0 resting, 1 and 2 the wobble frames)
// of a sheet drawn at `scale` pixels to a sprite pixel. A dome's pixels are those that differ
// from the floor sprite (cell 0 of row 0) by more than 24 in some channel and whose chroma,
// the largest channel less the smallest, is above 40: outline, highlights and shadow fall away.
std::array<DomeColour, kDealtKinds> MeasureDomes(const QImage& sheet, int scale, int row);

// The two kinds that come closest under one measure, and how close.
struct ClosestPair {
    double difference = 0;
    int first = 0;
    int second = 0;
};

struct ContrastTable {
    std::array<ClosestPair, kVisions.size()> byVision;  // smallest CIEDE2000, in kVisions order
    ClosestPair lightness;                              // smallest |ΔL*| in normal vision
    std::array<Lab, kDealtKinds> normal;                // the kinds as normal vision sees them
};

ContrastTable MeasureContrast(const std::array<DomeColour, kDealtKinds>& domes);

// The table as text, one vision to a line, for a developer comparing palettes.
std::string FormatTable(const ContrastTable& table);

}  // namespace kelvadro::vision
