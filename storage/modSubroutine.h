#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "SettingsFile.h"

namespace kelvadro {

// One key per call, nothing held in memory, silent on every failure.
std::string GetIni(const SettingsFile& file, std::string_view section, std::string_view key);
void PutIni(const SettingsFile& file, std::string_view section, std::string_view key,
            std::string_view value);
void PutIni(const SettingsFile& file, std::string_view section, std::string_view key,
            long long value);

// A stored text as a number: blanks skipped, optional sign, digits, one decimal point with its
// fraction; no leading number gives 0.
double ParseNumber(std::string_view text);
// Rounds half to even into the signed 32-bit range, clamping beyond it.
std::int32_t RoundToInt32(double value);
// A single-precision number as decimal text: "1185", "1185.5", at most seven significant digits.
std::string SingleToText(float value);

}  // namespace kelvadro
