/*
 * Converts between the settings file's decimal texts and numbers. ParseNumber takes the longest
 * plain decimal at the start of a text and ignores the rest, and RoundToInt32 brings a double into
 * integer range, including the infinity an oversized text parses to. SingleToText goes the other
 * way and writes only forms ParseNumber can read back. The functions share no state and report no
 * errors: unusable input becomes 0.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kelvadro {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ParseNumber(std::string_view text) {
    std::size_t pos = text.find_first_not_of(" \t\r\n\v\f");
    if (pos == std::string_view::npos) {
        return 0;
    }
    const bool negative = text[pos] == '-';
    if (negative || text[pos] == '+') {
        ++pos;
    }
    const auto digitsEnd = [text](std::size_t from) {
        while (from < text.size() && IsDigit(text[from])) {
            ++from;
        }
        return from;
    };
    std::size_t end = digitsEnd(pos);
    // A digit on either side of the point is enough: "5." and ".5" both count, while "." or "-"
    // alone gives 0.
    const bool wholeDigits = end > pos;
    bool fractionDigits = false;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = digitsEnd(end + 1);
        fractionDigits = fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!wholeDigits && !fractionDigits) {
        return 0;
    }
    // The sign is left out because from_chars rejects a leading plus; a minus is applied at the
    // end.
    const std::string_view number = text.substr(pos, end - pos);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    // from_chars leaves value untouched here, so overflow and underflow must be told apart by
    // where the first nonzero digit stands.
    if (result.ec == std::errc::result_out_of_range) {
        // Too many digits before the point overflow; only fractions can underflow.
        const bool large = number.find_first_of("123456789") < number.find('.');
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::int32_t RoundToInt32(double value) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping comes before the cast, as casting a double outside the integer's range is
    // undefined.
    if (value <= kLowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= kHighest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    const double below = std::floor(value);
    const double fraction = value - below;
    // An exact half goes up only from an odd floor: 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor
    // -3 and becomes -2.
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0);
    return static_cast<std::int32_t>(up ? below + 1 : below);
}

std::string SingleToText(float value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // Seven significant digits, as a single shows itself. The exponent form is never written:
    // the number parse would stop at its "E".
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = scientific.front() == '-';
    if (negative) {
        scientific.remove_prefix(1);
    }
    // Skips the point at index 1: 1185.5 is printed as 1.185500e+03, giving digits 1185500 and
    // exponent 3.
    std::string digits =
        std::string(scientific.substr(0, 1)) + std::string(scientific.substr(2, 6));
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(scientific.find('e') + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    // For zero, find_last_not_of gives npos, which wraps to 0 on adding 1, so everything is
    // erased.
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) {
        return "0";
    }
    const auto places = static_cast<std::size_t>(std::abs(exponent));
    std::string text;
    // 0.05 has digit 5 and exponent -2, so one zero goes between point and digit.
    if (exponent < 0) {
        text = "0." + std::string(places - 1, '0') + digits;
    } else if (places + 1 >= digits.size()) {
        text = digits + std::string(places + 1 - digits.size(), '0');
    } else {
        // With 11855 and exponent 3, four digits precede the point: 1185.5.
        text = digits.substr(0, places + 1) + "." + digits.substr(places + 1);
    }
    return negative ? "-" + text : text;
}

}  // namespace kelvadro
