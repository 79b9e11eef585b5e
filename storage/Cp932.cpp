/*
 * Converts text between UTF-8 and the encodings a file may have: CP932, UTF-16LE or UTF-8 itself.
 * EncodingOf picks the encoding from the leading bytes, and Decode and Encode dispatch on it.
 * CP932 goes through iconv in Convert, whose callers supply the repair for a character it stops
 * at; UTF-16LE is handled by hand, and the functions that only walk UTF-8 share ForEachUtf8.
 * Malformed characters are replaced, not reported: by U+FFFD when decoding, by a question mark
 * when encoding.
 */
#include "Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace kelvadro::text {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

unsigned char ByteAt(std::string_view bytes, std::size_t pos) {
    return static_cast<unsigned char>(bytes[pos]);
}

bool IsCp932Lead(unsigned char byte) {
    // The gap from 0xA0 to 0xDF matters: CP932 has its single-byte half-width katakana there.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Trail bytes overlap ASCII, 0x5C (the backslash) among them, so a byte can be classed only by
// walking from a known character start.
bool IsCp932Trail(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// Expects a sequence that Utf8SequenceLength accepted and checks nothing itself. E3 81 82 gives 3
// from the lead, then 0xC1, then U+3042.
char32_t DecodeUtf8Sequence(std::string_view sequence) {
    const unsigned char lead = ByteAt(sequence, 0);
    if (sequence.size() == 1) {
        return lead;
    }
    // A lead byte of n bytes spends n + 1 bits on the length: 110xxxxx, 1110xxxx, 11110xxx.
    const unsigned leadBits = 7U - static_cast<unsigned>(sequence.size());
    char32_t codePoint = lead & ((1U << leadBits) - 1U);
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        codePoint = (codePoint << 6U) | (ByteAt(sequence, i) & 0x3FU);
    }
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6U));
        put(0x80 | (codePoint & 0x3FU));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12U));
        put(0x80 | ((codePoint >> 6U) & 0x3FU));
        put(0x80 | (codePoint & 0x3FU));
    } else {
        put(0xF0 | (codePoint >> 18U));
        put(0x80 | ((codePoint >> 12U) & 0x3FU));
        put(0x80 | ((codePoint >> 6U) & 0x3FU));
        put(0x80 | (codePoint & 0x3FU));
    }
}

// The unit must fit in 16 bits; larger code points are split into surrogates by the caller.
void AppendUtf16Le(std::string& out, char32_t unit) {
    out += static_cast<char>(unit & 0xFFU);
    out += static_cast<char>(unit >> 8U);
}

// Walks UTF-8 text, handing each well-formed character to onChar and each byte that starts no
// well-formed sequence to onInvalid.
template <typename OnChar, typename OnInvalid>
void ForEachUtf8(std::string_view text, OnChar onChar, OnInvalid onInvalid) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        if (length == 0) {
            onInvalid();
            // Skipping a single byte keeps what follows a broken lead: E3 41 gives one onInvalid
            // call and then the letter A.
            ++pos;
        } else {
            const std::string_view sequence = text.substr(pos, length);
            onChar(DecodeUtf8Sequence(sequence), sequence);
            pos += length;
        }
    }
}

// Owns one iconv descriptor, and copying is deleted so that it is closed once. Opening can fail,
// so valid() must be checked before Run.
class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // A conversion that stopped at a bad byte must not leave anything behind for the next one.
    void Reset() {
        if (valid()) {
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
    }
    [[nodiscard]] bool valid() const {
        return handle_ != reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));
    }
    // Converts from `pos` on until the end or a byte it cannot take; returns whether it reached
    // the end, and moves `pos` to where it stopped.
    bool Run(std::string_view input, std::size_t& pos, std::string& out) {
        char* in = const_cast<char*>(input.data() + pos);
        std::size_t inLeft = input.size() - pos;
        bool done = false;
        while (!done) {
            char buffer[1024];
            char* outPos = buffer;
            std::size_t outLeft = sizeof buffer;
            // iconv advances the input even when it returns an error. E2BIG only means the buffer
            // is full, so the loop goes round with an empty one; other errors mean a bad or
            // cut-off character and end the run.
            done = iconv(handle_, &in, &inLeft, &outPos, &outLeft) != static_cast<std::size_t>(-1);
            // Saved before the append, which may allocate and change errno.
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(outPos - buffer));
            if (!done && error != E2BIG) {
                break;
            }
        }
        // inLeft still counts the refused character, so pos lands on its first byte, where the
        // repair starts.
        pos = input.size() - inLeft;
        return done;
    }

  private:
    iconv_t handle_;
};

// Opening a converter costs more than most values take to convert, so each is opened once.
enum class Direction { FromCp932, ToCp932 };

Converter& ConverterFor(Direction direction) {
    // One pair for each thread, because a descriptor carries conversion state and must not be used
    // by two threads at once.
    thread_local Converter fromCp932("UTF-8", "CP932");
    thread_local Converter toCp932("CP932", "UTF-8");
    return direction == Direction::ToCp932 ? toCp932 : fromCp932;
}

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Runs glibc's converter over the whole input. Where it stops, `repair(pos)` gives the text to
// put in place of the character there and that character's length in bytes.
template <typename Repair>
std::string Convert(Direction direction, std::string_view input, Repair repair) {
    // ASCII is the same in both, and nearly every name and number is ASCII.
    if (IsAscii(input)) {
        return std::string(input);
    }
    std::string out;
    Converter& converter = ConverterFor(direction);
    converter.Reset();
    std::size_t pos = 0;
    // Each round finishes the input, copies one ASCII byte, or repairs one character and goes on
    // behind it. The repair must skip at least one byte, or the loop would not end.
    while (pos < input.size()) {
        // Without the converter installed, only ASCII is known to stay as it is.
        if (!converter.valid() && ByteAt(input, pos) < 0x80) {
            out += input[pos++];
            continue;
        }
        if (converter.valid() && converter.Run(input, pos, out)) {
            break;
        }
        auto [replacement, skipped] = repair(pos);
        out += replacement;
        pos += skipped;
    }
    return out;
}

}  // namespace

std::size_t Cp932CharLength(std::string_view bytes, std::size_t pos) {
    // A lead byte without a valid trail counts as one byte, so 81 0A has length 1 and the line
    // feed is kept as its own character.
    const bool pair = IsCp932Lead(ByteAt(bytes, pos)) && pos + 1 < bytes.size() &&
                      IsCp932Trail(ByteAt(bytes, pos + 1));
    return pair ? 2 : 1;
}

// Returns 0 when no well-formed sequence starts at pos, which includes one cut off by the end of
// the text. pos must be inside the text.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t pos) {
    const unsigned char lead = ByteAt(bytes, pos);
    if (lead < 0x80) {
        return 1;
    }
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 A0 80 is U+0800, the first code point that needs three bytes; ED 9F BF is U+D7FF, the
        // last before the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of the four-byte range.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so the second byte is read only if it exists.
    if (bytes.size() - pos < length || ByteAt(bytes, pos + 1) < low ||
        ByteAt(bytes, pos + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((ByteAt(bytes, pos + i) & 0xC0U) != 0x80U) {
            return 0;
        }
    }
    return length;
}

std::string Cp932ToUtf8(std::string_view bytes) {
    return Convert(Direction::FromCp932, bytes, [bytes](std::size_t pos) {
        return std::pair{kReplacementCharacter, Cp932CharLength(bytes, pos)};
    });
}

std::string Utf8ToCp932(std::string_view text) {
    return Convert(Direction::ToCp932, text, [text](std::size_t pos) {
        const std::size_t length = Utf8SequenceLength(text, pos);
        // A character that CP932 lacks becomes one question mark however long it is; a malformed
        // byte has length 0 and is skipped as 1, which keeps Convert moving.
        return std::pair{std::string_view("?"), length == 0 ? std::size_t{1} : length};
    });
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    // An odd last byte is dropped by the division.
    const std::size_t units = bytes.size() / 2;
    const auto unitAt = [bytes](std::size_t i) -> char32_t {
        return ByteAt(bytes, 2 * i) | (static_cast<char32_t>(ByteAt(bytes, 2 * i + 1)) << 8U);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        // Zero is no low surrogate, so a high one at the end of the text falls through to the
        // replacement.
        const char32_t next = i + 1 < units ? unitAt(i + 1) : 0;
        if (high && next >= 0xDC00 && next <= 0xDFFF) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10U) + (next - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += kReplacementCharacter;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    ForEachUtf8(
        text,
        [&out](char32_t codePoint, std::string_view) {
            if (codePoint < 0x10000) {
                AppendUtf16Le(out, codePoint);
            } else {
                AppendUtf16Le(out, 0xD800 + ((codePoint - 0x10000) >> 10U));
                AppendUtf16Le(out, 0xDC00 + ((codePoint - 0x10000) & 0x3FFU));
            }
        },
        [&out] { AppendUtf16Le(out, U'?'); });
    return out;
}

std::string RepairedUtf8(std::string_view bytes) {
    std::string out;
    ForEachUtf8(
        bytes, [&out](char32_t, std::string_view sequence) { out += sequence; },
        [&out] { out += kReplacementCharacter; });
    return out;
}

std::string CheckedUtf8(std::string_view text) {
    std::string out;
    ForEachUtf8(
        text, [&out](char32_t, std::string_view sequence) { out += sequence; },
        [&out] { out += '?'; });
    return out;
}

FileEncoding EncodingOf(std::string_view fileBytes) {
    if (fileBytes.starts_with("\xFF\xFE")) {
        return FileEncoding::kUtf16Le;
    }
    // Without a byte order mark the text counts as CP932, even if its bytes are valid UTF-8.
    return fileBytes.starts_with("\xEF\xBB\xBF") ? FileEncoding::kUtf8 : FileEncoding::kCp932;
}

std::string Encode(FileEncoding encoding, std::string_view utf8) {
    switch (encoding) {
        case FileEncoding::kUtf16Le:
            return Utf8ToUtf16Le(utf8);
        case FileEncoding::kUtf8:
            return CheckedUtf8(utf8);
        case FileEncoding::kCp932:
            break;
    }
    return Utf8ToCp932(utf8);
}

// A byte order mark is not removed here: if raw still has it, the UTF-16LE and UTF-8 results begin
// with U+FEFF.
std::string Decode(FileEncoding encoding, std::string_view raw) {
    switch (encoding) {
        case FileEncoding::kUtf16Le:
            return Utf16LeToUtf8(raw);
        case FileEncoding::kUtf8:
            return RepairedUtf8(raw);
        case FileEncoding::kCp932:
            break;
    }
    return Cp932ToUtf8(raw);
}

}  // namespace kelvadro::text
