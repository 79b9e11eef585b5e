#pragma once

// What must hold for any bytes in the settings file, shared by the fuzzer and the test that
// replays the inputs it once broke.

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Cp932.h"
#include "IniFile.h"
#include "modSubroutine.h"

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

struct Write {
    std::string section;
    std::string key;
    std::string value;
};

// Checks one write on `file`; returns what broke, or nothing. `file` becomes the file after it.
inline std::optional<std::string> CheckWrite(std::string& file, const Write& write,
                                             const std::vector<Name>& lookups) {
    constexpr std::size_t kLimit = 510;
    const FileEncoding encoding = EncodingOf(file);
    std::vector<std::string> before;
    for (const Name& name : lookups) {
        before.push_back(ini::ReadValue(file, name.section, name.key));
    }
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
        if (stored.size() <= kLimit && readBack != expected) {
            return "the value read back is not the value written";
        }
        const std::size_t readBackBytes = Encode(encoding, readBack).size();
        if (stored.size() > kLimit && (!expected.starts_with(readBack) || readBackBytes > kLimit ||
                                       readBackBytes + 4 <= kLimit)) {
            return "a long value did not read back cut to 510 bytes";
        }
    }

    const std::string writtenSection = Folded(Encode(encoding, write.section));
    const std::string writtenKey = Folded(Encode(encoding, write.key));
    for (std::size_t i = 0; i < lookups.size(); ++i) {
        const bool same = Folded(Encode(encoding, lookups[i].section)) == writtenSection &&
                          Folded(Encode(encoding, lookups[i].key)) == writtenKey;
        if (!same && ini::ReadValue(after, lookups[i].section, lookups[i].key) != before[i]) {
            return "the write changed " + lookups[i].section + "/" + lookups[i].key;
        }
    }

    const std::optional<std::string> again =
        ini::WriteValue(after, write.section, write.key, write.value);
    if (again && (*again != after || !blankEnds)) {
        return "writing the same value again changed the file";
    }

    if (encoding != FileEncoding::kUtf16Le) {
        // All that may change is one line's text, or nothing (an insertion).
        std::size_t prefix = 0;
        while (prefix < file.size() && prefix < after.size() && file[prefix] == after[prefix]) {
            ++prefix;
        }
        std::size_t suffix = 0;
        while (suffix < file.size() - prefix && suffix < after.size() - prefix &&
               file[file.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
            ++suffix;
        }
        const std::string_view removed =
            std::string_view(file).substr(prefix, file.size() - prefix - suffix);
        if (removed.find_first_of("\r\n") != std::string_view::npos) {
            return "the write changed more than one line";
        }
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
    for (const Name& name : lookups) {
        if (!IsValidUtf8(ini::ReadValue(input.file, name.section, name.key))) {
            return "a read gave text that is not UTF-8";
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
        if (std::optional<std::string> broken = CheckWrite(file, write, lookups)) {
            return broken;
        }
        const std::string created = "[" + write.section + "]\r\n" + write.key + "=" +
                                    text::Utf8ToCp932(OneLine(write.value)) + "\r\n";
        if (ini::WriteValue(std::nullopt, write.section, write.key, write.value) != created) {
            return "a new file is not [section] CR LF key=value CR LF";
        }
    }
    return std::nullopt;
}

}  // namespace kelvadro::fuzz
