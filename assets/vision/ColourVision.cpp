/*
 * Measures how different two colours look, optionally as seen with a colour vision deficiency. An
 * sRGB channel is first made linear, since the simulation and XYZ matrices work on linear light;
 * the simulated colour then goes to Lab, where two colours are compared. The functions keep no
 * changing state, so the caller alone carries a colour through these steps.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvadro::vision {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// Linear sRGB to CIE XYZ, D65.
constexpr Matrix kToXyz{{{0.4124564, 0.3575761, 0.1804375},
                         {0.2126729, 0.7151522, 0.0721750},
                         {0.0193339, 0.1191920, 0.9503041}}};

// The result reuses LinearRgb for any three values: after kToXyz, its r, g and b hold X, Y and Z.
LinearRgb Apply(const Matrix& m, LinearRgb c) {
    return {m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b,
            m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b,
            m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b};
}

double Clip(double value) { return std::clamp(value, 0.0, 1.0); }

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The hue angle in [0, 360) degrees; 0 for a grey.
double HueOf(double a, double b) {
    if (a == 0 && b == 0) {
        return 0;
    }
    const double hue = Degrees(std::atan2(b, a));
    // atan2 gives negative angles for negative b, so -90 becomes 270.
    return hue < 0 ? hue + 360 : hue;
}

double LabCurve(double t) {
    constexpr double edge = 6.0 / 29.0;
    // The straight piece avoids the cube root's endless slope at black. Both pieces give 6/29
    // where they meet.
    return t > edge * edge * edge ? std::cbrt(t) : t / (3 * edge * edge) + 4.0 / 29.0;
}

// 25^7, where the chroma weighting of CIEDE2000 turns.
constexpr double kChromaTurn = 6103515625.0;

// Rises from 0 for grey towards 1 for vivid colours; at chroma 25 it is the root of one half,
// about 0.71.
double ChromaWeight(double chroma) {
    const double c7 = std::pow(chroma, 7);
    return std::sqrt(c7 / (c7 + kChromaTurn));
}

}  // namespace

std::string_view NameOf(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return {};
}

double LinearFromSrgb(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int SrgbFromLinear(double linear) {
    const double l = Clip(linear);
    const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    // Clipping beforehand keeps the rounded result within 0 to 255.
    return static_cast<int>(std::lround(c * 255));
}

LinearRgb Simulate(Vision vision, LinearRgb colour) {
    LinearRgb seen = colour;
    switch (vision) {
        case Vision::Normal:
            break;
        case Vision::Protanopia:
            seen = Apply(kProtanopia, colour);
            break;
        case Vision::Deuteranopia:
            seen = Apply(kDeuteranopia, colour);
            break;
        case Vision::Tritanopia:
            seen = Apply(kTritanopia, colour);
            break;
    }
    // The matrices can leave the displayable range: pure green under protanopia gets red 1.053 and
    // blue -0.048, which become 1 and 0. Normal vision is clipped too.
    return {Clip(seen.r), Clip(seen.g), Clip(seen.b)};
}

double Luminance(LinearRgb colour) { return Apply(kToXyz, colour).g; }

Lab LabFromLinear(LinearRgb colour) {
    // Taking white from the same matrix makes its three ratios exactly 1, so white lands on L 100
    // with a and b at 0.
    static const LinearRgb white = Apply(kToXyz, {1, 1, 1});
    const LinearRgb xyz = Apply(kToXyz, colour);
    const double fx = LabCurve(xyz.r / white.r);
    const double fy = LabCurve(xyz.g / white.g);
    const double fz = LabCurve(xyz.b / white.b);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Ciede2000(const Lab& first, const Lab& second) {
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
    // Stretches a by up to half for near-greys and hardly at all for vivid colours. Both colours
    // share the factor, so swapping them changes nothing.
    const double aStretch = 1 + 0.5 * (1 - ChromaWeight(meanChroma));
    const double a1 = aStretch * first.a;
    const double a2 = aStretch * second.a;
    const double c1 = std::hypot(a1, first.b);
    const double c2 = std::hypot(a2, second.b);
    const double h1 = HueOf(a1, first.b);
    const double h2 = HueOf(a2, second.b);
    const bool achromatic = c1 * c2 == 0;

    // Takes the short way round the circle: from 350 to 10 the raw step of -340 becomes 20. A grey
    // has no hue, so it adds no step.
    double hueStep = achromatic ? 0 : h2 - h1;
    if (hueStep > 180) {
        hueStep -= 360;
    } else if (hueStep < -180) {
        hueStep += 360;
    }
    const double deltaL = second.l - first.l;
    const double deltaC = c2 - c1;
    const double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(hueStep / 2));

    const double meanL = (first.l + second.l) / 2;
    const double meanC = (c1 + c2) / 2;
    // With a grey, the sum stays undivided: the grey's hue counts as 0, leaving the other colour's
    // hue.
    double meanH = h1 + h2;
    if (!achromatic) {
        if (std::abs(h1 - h2) <= 180) {
            meanH /= 2;
        } else {
            // Hues over 180 apart need the midpoint of the shorter arc: 350 and 10 give 0, not
            // 180, and 200 and 10 give 285.
            meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) +
                     0.24 * std::cos(Radians(2 * meanH)) + 0.32 * std::cos(Radians(3 * meanH + 6)) -
                     0.20 * std::cos(Radians(4 * meanH - 63));
    const double lOff = (meanL - 50) * (meanL - 50);
    // Lightness differences count most around L 50, where the divisor is 1; at a mean of 100 it is
    // about 1.75.
    const double sL = 1 + 0.015 * lOff / std::sqrt(20 + lOff);
    const double sC = 1 + 0.045 * meanC;
    const double sH = 1 + 0.015 * meanC * t;
    // Peaks at 30 for a mean hue of 275 and fades quickly on either side, confining the rotation
    // term to blues.
    const double blueTurn = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rotation = -std::sin(Radians(2 * blueTurn)) * 2 * ChromaWeight(meanC);

    const double l = deltaL / sL;
    const double c = deltaC / sC;
    const double h = deltaH / sH;
    // The last term can be negative, so the signs of the chroma and hue differences must survive
    // until here.
    return std::sqrt(l * l + c * c + h * h + rotation * c * h);
}

}  // namespace kelvadro::vision
