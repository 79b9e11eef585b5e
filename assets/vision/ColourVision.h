#pragma once

#include <array>
#include <string_view>

// How a colour looks to eyes with each kind of colour vision, and how far apart two colours
// look. Plain arithmetic on colours, no pictures.
namespace kelvadro::vision {

// Linear-light sRGB, each channel in [0, 1].
struct LinearRgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// CIELAB under the D65 white.
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// Full dichromacy for the three kinds of colour blindness.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia,
                                                Vision::Deuteranopia, Vision::Tritanopia};

std::string_view NameOf(Vision vision);

// An 8-bit sRGB channel value decoded to linear light, and back (rounded, clipped to 0..255).
double LinearFromSrgb(int value);
int SrgbFromLinear(double linear);

// The colour as a viewer with this vision sees it, clipped to the displayable range; the
// simulation of Machado, Oliveira and Fernandes (2009) at full severity.
LinearRgb Simulate(Vision vision, LinearRgb colour);

// The relative luminance Y, which is also what a greyscale picture keeps.
double Luminance(LinearRgb colour);

Lab LabFromLinear(LinearRgb colour);

// The CIEDE2000 colour difference: about 1 is the smallest difference one notices side by side.
double Ciede2000(const Lab& first, const Lab& second);

}  // namespace kelvadro::vision
