#pragma once

// What must hold for any bytes in the settings file, shared by the fuzzer and the test that
// replays the inputs it once broke.

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Cp932.h"
#include "IniFile.h"
#include "Numbers.h"

namespace kelvadro::fuzz {

struct Name {
    std::string section;
    std::string key;
};

// One input: the file's bytes, then, after the last NUL if there is one, a section, a key and a
// value separated by 0x01. Seed files without a NUL are files alone.
struct Input {
    std::string file;
    std::string section = "Extra";
    std::string key = "Key";
    std::string value = "値";
};

inline Input SplitInput(std::string_view data) {
    Input input;
    const std::size_t nul = data.rfind('\0');
    input.file = data.substr(0, nul);
    if (nul == std::string_view::npos) {
        return input;
    }
    std::string_view rest = data.substr(nul + 1);
    const auto next = [&rest] {
        const std::size_t cut = rest.find('\x01');
        std::string part(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        return part;
    };
    input.section = next();
    input.key = next();
    input.value = std::string(rest);
    return input;
}

using text::Decode;
using text::Encode;
using text::EncodingOf;
using text::FileEncoding;

inline bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = text::Utf8SequenceLength(text, pos);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

// The value as it must land in the file: up to a NUL, each run of line breaks one space.
inline std::string OneLine(std::string_view value) {
    std::string line;
    for (std::size_t i = 0; i < value.size() && value[i] != '\0'; ++i) {
        const bool lineBreak = value[i] == '\r' || value[i] == '\n';
        const bool runGoesOn = lineBreak && i > 0 && (value[i - 1] == '\r' || value[i - 1] == '\n');
        if (!runGoesOn) {
            line += lineBreak ? ' ' : value[i];
        }
    }
    return line;
}

inline std::string Folded(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

// Names the writes use: letters and digits only, so the file cannot read them otherwise.
inline std::string Sanitized(std::string_view name, std::string_view fallback) {
    std::string kept;
    for (const char c : name) {
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum && kept.size() < 16) {
            kept += c;
        }
    }
    return kept.empty() ? std::string(fallback) : kept;
}

inline bool IsLineBreak(char32_t unit) { return unit == '\r' || unit == '\n'; }

// The file's text after its mark as units: bytes, or UTF-16LE units, a last single byte one of
// its own with a zero high byte, as it reads.
class Units {
  public:
    explicit Units(std::string_view file) {
        const FileEncoding encoding = EncodingOf(file);
        unitSize_ = encoding == FileEncoding::kUtf16Le ? 2 : 1;
        markSize_ = encoding == FileEncoding::kCp932 ? 0 : 4 - unitSize_;
        text_ = file.substr(markSize_);
    }

    [[nodiscard]] std::size_t size() const { return (text_.size() + unitSize_ - 1) / unitSize_; }
    [[nodiscard]] std::size_t unitSize() const { return unitSize_; }
    [[nodiscard]] std::size_t markSize() const { return markSize_; }
    [[nodiscard]] char32_t operator[](std::size_t i) const {
        const std::size_t pos = i * unitSize_;
        const auto low = static_cast<unsigned char>(text_[pos]);
        if (unitSize_ == 1) {
            return low;
        }
        const auto high = pos + 1 < text_.size() ? static_cast<unsigned char>(text_[pos + 1]) : 0;
        return low | static_cast<char32_t>(high) << 8U;
    }
    [[nodiscard]] bool HasLineBreak(std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i) {
            if (IsLineBreak((*this)[i])) {
                return true;
            }
        }
        return false;
    }

  private:
    std::string_view text_;
    std::size_t unitSize_ = 1;
    std::size_t markSize_ = 0;
};

// The file with a NUL and more text at the end of every line that holds more than blanks. A
// name or a value ends at a NUL before it is trimmed or unquoted, so no read may change.
inline std::string WithTextAfterNuls(std::string_view file) {
    const Units units(file);
    const std::string tail = Encode(EncodingOf(file), std::string_view("\0 \"'x", 5));
    std::string out(file.substr(0, units.markSize()));
    bool lineHasText = false;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (IsLineBreak(unit) && lineHasText) {
            out += tail;
        }
        const bool blank =
            unit == ' ' || unit == '\t' || unit == '\v' || unit == '\f' || unit == 0x1A;
        lineHasText = !IsLineBreak(unit) && (lineHasText || !blank);
        out += static_cast<char>(unit & 0xFFU);
        if (units.unitSize() == 2) {
            out += static_cast<char>(unit >> 8U);
        }
    }
    return lineHasText ? out + tail : out;
}

// All a write may do to the text: change what one line holds, or add lines after a line end
// or at the end of the file. A line never loses its end, nor text that it ended with.
inline std::optional<std::string> CheckLineShapedChange(std::string_view file,
                                                        std::string_view after) {
    const Units old(file);
    const Units now(after);
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
        ++suffix;
    }
    if (old.HasLineBreak(prefix, old.size() - suffix)) {
        return "the write changed more than one line";
    }
    const bool atLineStart = prefix == 0 || prefix == old.size() || IsLineBreak(old[prefix - 1]);
    if (now.HasLineBreak(prefix, now.size() - suffix) && !atLineStart) {
        return "the write added lines inside a line";
    }
    return std::nullopt;
}

struct Write {
    std::string section;
    std::string key;
    std::string value;
};

// Checks one write on `file`, whose `lookups` read as `reads`; returns what broke, or nothing.
// `file` becomes the file after the write, and `reads` what it reads.
inline std::optional<std::string> CheckWrite(std::string& file, const Write& write,
                                             const std::vector<Name>& lookups,
                                             std::vector<std::string>& reads) {
    constexpr std::size_t kLimit = 510;
    const FileEncoding encoding = EncodingOf(file);
    const std::optional<std::string> result =
        ini::WriteValue(file, write.section, write.key, write.value);
    const std::string after = result.value_or(file);
    if (EncodingOf(after) != encoding) {
        return "the write changed the file's encoding";
    }

    const std::string stored = Encode(encoding, OneLine(write.value));
    const std::string expected = Decode(encoding, stored);
    const std::string readBack = ini::ReadValue(after, write.section, write.key);
    const bool blankEnds =
        !expected.empty() && (IsBlank(expected.front()) || IsBlank(expected.back()));
    const bool quoted = expected.size() >= 2 &&
                        (expected.front() == '"' || expected.front() == '\'') &&
                        expected.back() == expected.front();
    if (!blankEnds && !quoted) {
        // The cut counts the value as the Windows calls hand it back, in code page 932, whatever
        // the file's own encoding; a character there is at most two bytes.
        const std::size_t handedBack = text::Utf8ToCp932(expected).size();
        if (handedBack <= kLimit && readBack != expected) {
            return "the value read back is not the value written";
        }
        const std::size_t readBackBytes = text::Utf8ToCp932(readBack).size();
        if (handedBack > kLimit && (!expected.starts_with(readBack) || readBackBytes > kLimit ||
                                    readBackBytes + 2 <= kLimit)) {
            return "a long value did not read back cut to 510 bytes";
        }
    }

    const std::string writtenSection = Folded(Encode(encoding, write.section));
    const std::string writtenKey = Folded(Encode(encoding, write.key));
    for (std::size_t i = 0; i < lookups.size(); ++i) {
        const bool same = Folded(Encode(encoding, lookups[i].section)) == writtenSection &&
                          Folded(Encode(encoding, lookups[i].key)) == writtenKey;
        std::string now = ini::ReadValue(after, lookups[i].section, lookups[i].key);
        if (!same && now != reads[i]) {
            return "the write changed " + lookups[i].section + "/" + lookups[i].key;
        }
        reads[i] = std::move(now);
    }

    const std::optional<std::string> again =
        ini::WriteValue(after, write.section, write.key, write.value);
    if (again && (*again != after || !blankEnds)) {
        return "writing the same value again changed the file";
    }

    if (std::optional<std::string> broken = CheckLineShapedChange(file, after)) {
        return broken;
    }
    file = after;
    return std::nullopt;
}

inline std::optional<std::string> CheckNumbers(std::string_view data, std::string_view value) {
    static_cast<void>(RoundToInt32(ParseNumber(value)));
    float single = 0;
    if (data.size() < sizeof single) {
        return std::nullopt;
    }
    std::memcpy(&single, data.data(), sizeof single);
    if (!std::isfinite(single)) {
        return std::nullopt;
    }
    const std::string text = SingleToText(single);
    if (text.find_first_not_of("-.0123456789") != std::string::npos) {
        return "a single became " + text;
    }
    if (std::abs(ParseNumber(text) - single) > std::abs(single) * 1e-6) {
        return "a single did not read back: " + text;
    }
    return std::nullopt;
}

// Everything the settings file promises for one input; returns what broke, or nothing.
inline std::optional<std::string> CheckIniProperties(std::string_view data) {
    const Input input = SplitInput(data);
    std::vector<Name> lookups{{"Game", "Level"},     {"Location", "Left"},  {"Location", "Top"},
                              {"Hiscore", "Score0"}, {"Hiscore", "Score1"}, {"Hiscore", "Score2"},
                              {"Hiscore", "Name0"},  {"Hiscore", "Name1"},  {"Hiscore", "Name2"}};
    lookups.push_back({input.section, input.key});
    const std::string withTextAfterNuls = WithTextAfterNuls(input.file);
    std::vector<std::string> reads;
    for (const Name& name : lookups) {
        reads.push_back(ini::ReadValue(input.file, name.section, name.key));
        if (!IsValidUtf8(reads.back())) {
            return "a read gave text that is not UTF-8";
        }
        if (ini::ReadValue(withTextAfterNuls, name.section, name.key) != reads.back()) {
            return "text after a NUL changed what " + name.section + "/" + name.key + " reads";
        }
    }
    if (std::optional<std::string> broken = CheckNumbers(data, input.value)) {
        return broken;
    }

    std::string longValue = input.value;
    while (longValue.size() <= 600) {
        longValue += input.value.empty() ? std::string("山") : input.value;
    }
    const std::vector<Write> writes{
        {"Hiscore", "Name0", input.value},
        {Sanitized(input.section, "Extra"), Sanitized(input.key, "Key"), input.value},
        {"Game", "Level", longValue},
        {"Location", "Left", input.value + "\r\n[Game]\r\nLevel=9"}};
    std::string file = input.file;
    for (const Write& write : writes) {
        if (std::optional<std::string> broken = CheckWrite(file, write, lookups, reads)) {
            return broken;
        }
        const std::string head = "[" + write.section + "]\r\n" + write.key + "=";
        const std::string whole = head + text::Utf8ToCp932(OneLine(write.value)) + "\r\n";
        const std::optional<std::string> created =
            ini::WriteValue(std::nullopt, write.section, write.key, write.value);
        if (!created || !created->starts_with(head) || !created->ends_with("\r\n")) {
            return "a new file is not [section] CR LF key=value CR LF";
        }
        // A value longer than a read gives back is stored cut where the read cuts it (its
        // closing quote kept, and a character after blanks at the cut).
        const bool cut = created->size() < whole.size() &&
                         whole.starts_with(created->substr(0, created->size() - 3));
        if (*created != whole && !cut) {
            return "a new file does not hold the value as written or cut as a read cuts it";
        }
        if (ini::ReadValue(*created, write.section, write.key) !=
            ini::ReadValue(whole, write.section, write.key)) {
            return "a value stored cut reads back other than the whole one";
        }
    }
    return std::nullopt;
}

}  // namespace kelvadro::fuzz
