/*
 * Measures on finished pictures how clearly a ring just inside a cell's edge stands out.
 * MeasureCursor steps inwards across the ring along all four sides and keeps the extremes of
 * contrast at each boundary, while ChangedArea counts pixels that differ enough between two
 * pictures. Both rely on ContrastRatio, which compares luminance only, so a change of hue alone
 * may not register.
 */
#include "CursorContrast.h"

#include <QPoint>
#include <algorithm>
#include <vector>

#include "ColourVision.h"

namespace kelvadro::vision {

namespace {

double RelativeLuminance(QRgb colour) {
    return Luminance({LinearFromSrgb(qRed(colour)), LinearFromSrgb(qGreen(colour)),
                      LinearFromSrgb(qBlue(colour))});
}

// One cross-section of the ring: the pixel at `depth` pixels in from the cell's edge, -1 being
// the next cell's last pixel.
struct CrossSection {
    QPoint edge;     // the cell's pixel at the edge
    QPoint inwards;  // one pixel towards the cell's middle
    [[nodiscard]] QPoint At(int depth) const { return edge + depth * inwards; }
};

}  // namespace

double ContrastRatio(QRgb first, QRgb second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The lighter colour goes on top, so argument order does not matter; white against black gives
    // 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

CursorMeasure MeasureCursor(const QImage& shown, const QRect& cell, RingWidths rings) {
    const int depth = 2 * rings.halo + rings.core;
    std::vector<CrossSection> sections;
    // Leaving out depth pixels at both ends avoids the corners, where two sides of the ring meet:
    // width 32 and depth 4 give t from 4 to 27.
    for (int t = depth; t < cell.width() - depth; ++t) {
        sections.push_back({{cell.left() + t, cell.top()}, {0, 1}});
        sections.push_back({{cell.left() + t, cell.bottom()}, {0, -1}});
    }
    for (int t = depth; t < cell.height() - depth; ++t) {
        sections.push_back({{cell.left(), cell.top() + t}, {1, 0}});
        sections.push_back({{cell.right(), cell.top() + t}, {-1, 0}});
    }
    // Each range starts inverted, least 21 and most 1, and stays so if the cell is too small for
    // any section.
    CursorMeasure measure;
    const auto pixel = [&shown](QPoint at) { return shown.pixel(at); };
    const auto take = [](ContrastRange& range, QRgb first, QRgb second) {
        const double ratio = ContrastRatio(first, second);
        range.least = std::min(range.least, ratio);
        range.most = std::max(range.most, ratio);
    };
    // With halo 1 and core 2, the core spans depths 1 to 2, and the sprite begins at depth 4.
    const int coreFirst = rings.halo;
    const int coreLast = rings.halo + rings.core - 1;
    for (const CrossSection& s : sections) {
        take(measure.coreAgainstOuterHalo, pixel(s.At(coreFirst)), pixel(s.At(coreFirst - 1)));
        take(measure.coreAgainstInnerHalo, pixel(s.At(coreLast)), pixel(s.At(coreLast + 1)));
        take(measure.haloAgainstNeighbour, pixel(s.At(0)), pixel(s.At(-1)));
        take(measure.haloAgainstSprite, pixel(s.At(depth - 1)), pixel(s.At(depth)));
    }
    return measure;
}

int ChangedArea(const QImage& without, const QImage& with) {
    int changed = 0;
    for (int y = 0; y < without.height(); ++y) {
        for (int x = 0; x < without.width(); ++x) {
            if (ContrastRatio(without.pixel(x, y), with.pixel(x, y)) >= 3.0) {
                ++changed;
            }
        }
    }
    return changed;
}

}  // namespace kelvadro::vision
