/*
 * Averages the coloured pixels of each dealt piece on a sprite sheet, then finds which two
 * averages are hardest to tell apart under each colour vision and by lightness alone. The averages
 * from MeasureDomes go into MeasureContrast, which converts them to Lab and searches the pairs,
 * and FormatTable turns its result into text. A kind is an index from 0 to 3 that serves both as
 * array position and as offset from the first dealt column.
 */
#include "PieceContrast.h"

#include "SheetLayout.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kelvadro::vision {

namespace {

constexpr int kFirstDealtColumn = 2;
constexpr int kFloorDifference = 24;
constexpr int kMinChroma = 40;

// Both tests must pass. On a floor of (128, 128, 128), the pixel (150, 110, 104) has chroma 46 but
// differs by at most 24, so it counts as floor; a grey highlight of (230, 230, 230) is far off the
// floor but has chroma 0.
bool PartOfDome(QRgb pixel, QRgb floor) {
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    const bool offFloor = std::abs(r - qRed(floor)) > kFloorDifference ||
                          std::abs(g - qGreen(floor)) > kFloorDifference ||
                          std::abs(b - qBlue(floor)) > kFloorDifference;
    const int chroma = std::max({r, g, b}) - std::min({r, g, b});
    return offFloor && chroma > kMinChroma;
}

DomeColour MeasureDome(const QImage& sheet, int cellPixels, int column, int row) {
    DomeColour dome;
    LinearRgb sum;
    for (int y = 0; y < cellPixels; ++y) {
        for (int x = 0; x < cellPixels; ++x) {
            const QRgb pixel = sheet.pixel(column * cellPixels + x, row * cellPixels + y);
            // The floor pixel is taken from the same x and y inside the sheet's first cell, so a
            // patterned floor is compared point for point.
            if (!PartOfDome(pixel, sheet.pixel(x, y))) {
                continue;
            }
            sum.r += LinearFromSrgb(qRed(pixel));
            sum.g += LinearFromSrgb(qGreen(pixel));
            sum.b += LinearFromSrgb(qBlue(pixel));
            ++dome.pixels;
        }
    }
    // A cell without a single matching pixel keeps the default mean, black, and a count of 0,
    // which avoids dividing by zero.
    if (dome.pixels > 0) {
        dome.mean = {sum.r / dome.pixels, sum.g / dome.pixels, sum.b / dome.pixels};
    }
    return dome;
}

// Tries the six unordered pairs of the four kinds. Starting from infinity lets the first finite
// distance win, and the strict comparison keeps the earlier pair on a tie.
template <typename Distance>
ClosestPair Closest(Distance distance) {
    ClosestPair closest{std::numeric_limits<double>::infinity(), 0, 0};
    for (int first = 0; first < kDealtKinds; ++first) {
        for (int second = first + 1; second < kDealtKinds; ++second) {
            const double difference = distance(first, second);
            if (difference < closest.difference) {
                closest = {difference, first, second};
            }
        }
    }
    return closest;
}

std::string PairName(const ClosestPair& pair) {
    return std::string(NameOfKind(pair.first)) + "-" + std::string(NameOfKind(pair.second));
}

}  // namespace

std::string_view NameOfKind(int kind) {
    static constexpr std::array<std::string_view, kDealtKinds> names{"blue", "yellow", "green",
                                                                     "red"};
    // A kind outside 0 to 3 throws std::out_of_range; a negative one becomes a huge index and
    // throws too.
    return names.at(static_cast<std::size_t>(kind));
}

std::array<DomeColour, kDealtKinds> MeasureDomes(const QImage& sheet, int scale, int row) {
    std::array<DomeColour, kDealtKinds> domes;
    for (int kind = 0; kind < kDealtKinds; ++kind) {
        domes.at(static_cast<std::size_t>(kind)) =
            MeasureDome(sheet, kSpritePixels * scale, kFirstDealtColumn + kind, row);
    }
    return domes;
}

ContrastTable MeasureContrast(const std::array<DomeColour, kDealtKinds>& domes) {
    ContrastTable table;
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        std::array<Lab, kDealtKinds> seen;
        for (std::size_t kind = 0; kind < seen.size(); ++kind) {
            seen.at(kind) = LabFromLinear(Simulate(kVisions.at(v), domes.at(kind).mean));
        }
        table.byVision.at(v) = Closest([&](int first, int second) {
            return Ciede2000(seen.at(static_cast<std::size_t>(first)),
                             seen.at(static_cast<std::size_t>(second)));
        });
        // The normal-vision colours are kept for the lightness comparison below, which therefore
        // has to come after this loop.
        if (kVisions.at(v) == Vision::Normal) {
            table.normal = seen;
        }
    }
    table.lightness = Closest([&](int first, int second) {
        return std::abs(table.normal.at(static_cast<std::size_t>(first)).l -
                        table.normal.at(static_cast<std::size_t>(second)).l);
    });
    return table;
}

std::string FormatTable(const ContrastTable& table) {
    std::string text = "vision         least dE00  closest pair\n";
    char line[96];
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        const ClosestPair& closest = table.byVision.at(v);
        // The column widths match the heading: 14 characters, a space, 10 for the number, then two
        // spaces. The names are copied into strings because %s needs a terminating null, which a
        // string_view doesn't promise.
        std::snprintf(line, sizeof line, "%-14s %10.1f  %s\n",
                      std::string(NameOf(kVisions.at(v))).c_str(), closest.difference,
                      PairName(closest).c_str());
        text += line;
    }
    std::snprintf(line, sizeof line, "%-14s %10.1f  %s\n", "lightness dL*",
                  table.lightness.difference, PairName(table.lightness).c_str());
    text += line;
    text += "L* a* b* in normal vision:";
    for (int kind = 0; kind < kDealtKinds; ++kind) {
        const Lab& lab = table.normal.at(static_cast<std::size_t>(kind));
        std::snprintf(line, sizeof line, " %s %.1f %.1f %.1f%s",
                      std::string(NameOfKind(kind)).c_str(), lab.l, lab.a, lab.b,
                      kind + 1 < kDealtKinds ? ";" : "\n");
        text += line;
    }
    return text;
}

}  // namespace kelvadro::vision
