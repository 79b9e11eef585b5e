#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvadro {

// The settings file keeps its numbers as text: how the game reads them and writes them.

// A stored text as a number: blanks skipped, optional sign, digits, one decimal point with its
// fraction; no leading number gives 0.
double ParseNumber(std::string_view text);
// Rounds half to even into the signed 32-bit range, clamping beyond it.
std::int32_t RoundToInt32(double value);
// A single-precision number as decimal text: "1185", "1185.5", at most seven significant digits.
std::string SingleToText(float value);

}  // namespace kelvadro
