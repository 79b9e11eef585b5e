#include "IniFile.h"

#include <string>

#include "Cp932.h"

namespace kelvadro::ini {
namespace {

using text::FileEncoding;

// The Windows calls hand back at most 511 bytes with the closing NUL.
constexpr std::size_t kValueByteLimit = 510;

struct Range {
    std::size_t begin = 0;
    std::size_t end = 0;

    [[nodiscard]] bool empty() const { return begin == end; }
};

// The file's text after its byte-order mark, read unit by unit: bytes, or UTF-16LE pairs of
// bytes. A last single byte of a UTF-16LE file is a character of its own, as the Windows calls
// read it: the unit with that byte low and a zero high byte, completed here.
class FileText {
  public:
    explicit FileText(std::string_view bytes) : encoding_(text::EncodingOf(bytes)) {
        if (encoding_ == FileEncoding::kUtf16Le) {
            begin_ = 2;
            unit_ = 2;
            if (bytes.size() % 2 != 0) {
                completed_.reserve(bytes.size() + 1);
                completed_.assign(bytes);
                completed_ += '\0';
                bytes = completed_;
            }
        } else if (encoding_ == FileEncoding::kUtf8) {
            begin_ = 3;
        }
        bytes_ = bytes;
        end_ = bytes.size();
    }
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;

    [[nodiscard]] std::size_t begin() const { return begin_; }
    [[nodiscard]] std::size_t end() const { return end_; }
    [[nodiscard]] std::size_t unit() const { return unit_; }
    [[nodiscard]] std::string_view Bytes(Range range) const {
        return bytes_.substr(range.begin, range.end - range.begin);
    }
    // The whole file, an odd last byte completed.
    [[nodiscard]] std::string_view bytes() const { return bytes_; }
    [[nodiscard]] bool completesAnOddByte() const { return !completed_.empty(); }

    [[nodiscard]] char32_t UnitAt(std::size_t pos) const { return UnitIn(bytes_, pos); }
    // Where the line from pos ends: at its CR or LF, or at the end of the text.
    [[nodiscard]] std::size_t LineEndFrom(std::size_t pos) const {
        if (unit_ == 1) {
            const char* const bytes = bytes_.data();
            while (pos < end_ && bytes[pos] != '\r' && bytes[pos] != '\n') {
                ++pos;
            }
            return pos;
        }
        while (pos < end_ && UnitAt(pos) != '\r' && UnitAt(pos) != '\n') {
            pos += unit_;
        }
        return pos;
    }
    // The character at pos, in bytes, never reaching past `limit`.
    [[nodiscard]] std::size_t CharLength(std::size_t pos, std::size_t limit) const {
        return CharLengthIn(bytes_.substr(0, limit), pos);
    }

    // The bytes of the character at pos as the Windows calls hand it back, in code page 932: the
    // file's own bytes there, else its code page 932 form, one "?" for a character it lacks.
    [[nodiscard]] std::size_t Cp932Width(std::size_t pos, std::size_t length) const {
        if (encoding_ == FileEncoding::kCp932) {
            return length;
        }
        if (length == unit_ && UnitAt(pos) < 0x80) {
            return 1;
        }
        return text::Utf8ToCp932(Decode(Bytes({pos, pos + length}))).size();
    }

    // Whether a name in the file equals `wanted` (in the file's encoding) ignoring the case of
    // single-byte ASCII letters; the bytes of longer characters must match exactly.
    [[nodiscard]] bool SameName(Range name, std::string_view wanted) const {
        const std::string_view found = Bytes(name);
        std::size_t at = 0;
        std::size_t wantedAt = 0;
        while (at < found.size() && wantedAt < wanted.size()) {
            const std::size_t length = CharLengthIn(found, at);
            if (length != CharLengthIn(wanted, wantedAt)) {
                return false;
            }
            const bool ascii = length == unit_ && UnitIn(found, at) < 0x80;
            const bool same =
                ascii ? FoldAscii(UnitIn(found, at)) == FoldAscii(UnitIn(wanted, wantedAt))
                      : found.substr(at, length) == wanted.substr(wantedAt, length);
            if (!same) {
                return false;
            }
            at += length;
            wantedAt += length;
        }
        return at == found.size() && wantedAt == wanted.size();
    }

    [[nodiscard]] std::string Decode(std::string_view raw) const {
        return text::Decode(encoding_, raw);
    }
    [[nodiscard]] std::string Encode(std::string_view utf8) const {
        return text::Encode(encoding_, utf8);
    }

  private:
    static char32_t FoldAscii(char32_t unit) {
        return unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit;
    }

    [[nodiscard]] char32_t UnitIn(std::string_view bytes, std::size_t pos) const {
        const auto low = static_cast<unsigned char>(bytes[pos]);
        if (unit_ == 1) {
            return low;
        }
        return low | (static_cast<char32_t>(static_cast<unsigned char>(bytes[pos + 1])) << 8U);
    }

    [[nodiscard]] std::size_t CharLengthIn(std::string_view bytes, std::size_t pos) const {
        switch (encoding_) {
            case FileEncoding::kUtf16Le: {
                const auto isSurrogate = [&](std::size_t at, char32_t first) {
                    const char32_t unit = UnitIn(bytes, at);
                    return unit >= first && unit < first + 0x400;
                };
                const bool pair = isSurrogate(pos, 0xD800) && pos + 4 <= bytes.size() &&
                                  isSurrogate(pos + 2, 0xDC00);
                return pair ? 4 : 2;
            }
            case FileEncoding::kUtf8: {
                const std::size_t length = text::Utf8SequenceLength(bytes, pos);
                return length == 0 ? 1 : length;
            }
            case FileEncoding::kCp932:
                break;
        }
        return text::Cp932CharLength(bytes, pos);
    }

    std::string completed_;  // the bytes with the zero that completes an odd last byte
    std::string_view bytes_;
    FileEncoding encoding_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t unit_ = 1;
};

bool IsLineEnd(char32_t unit) { return unit == '\r' || unit == '\n'; }

bool IsBlank(char32_t unit) {
    return unit == ' ' || unit == '\t' || IsLineEnd(unit) || unit == '\v' || unit == '\f' ||
           unit == 0x1A;
}

struct Line {
    Range content;     // the line without its line end
    std::size_t next;  // just past its line end: CR, LF or CR LF
};

Line LineAt(const FileText& text, std::size_t pos) {
    const std::size_t end = text.LineEndFrom(pos);
    std::size_t next = end;
    if (next < text.end()) {
        const bool cr = text.UnitAt(next) == '\r';
        next += text.unit();
        if (cr && next < text.end() && text.UnitAt(next) == '\n') {
            next += text.unit();
        }
    }
    return {{pos, end}, next};
}

Range Trimmed(const FileText& text, Range range) {
    while (!range.empty() && IsBlank(text.UnitAt(range.begin))) {
        range.begin += text.unit();
    }
    while (!range.empty() && IsBlank(text.UnitAt(range.end - text.unit()))) {
        range.end -= text.unit();
    }
    return range;
}

// A name or a value ends at its first NUL, before it is trimmed or unquoted: the Windows calls
// read each as a NUL-terminated string.
Range UpToNul(const FileText& text, Range range) {
    if (text.unit() == 1) {
        const std::size_t nul = text.Bytes(range).find('\0');
        return nul == std::string_view::npos ? range : Range{range.begin, range.begin + nul};
    }
    for (std::size_t pos = range.begin; pos < range.end; pos += text.unit()) {
        if (text.UnitAt(pos) == 0) {
            return {range.begin, pos};
        }
    }
    return range;
}

std::string_view UpToNul(std::string_view name) { return name.substr(0, name.find('\0')); }

// A name or a value as the file holds it: up to a NUL, then trimmed.
Range Field(const FileText& text, Range range) { return Trimmed(text, UpToNul(text, range)); }

enum class Kind { Blank, Comment, Header, Entry };

struct ParsedLine {
    Kind kind = Kind::Blank;
    Range name;  // the section's name, or the key
    // What follows the first "=" as it stands, none without "="; only the value of the key
    // looked up is ever read from it, with Field.
    std::optional<Range> afterEquals;
};

ParsedLine ParseLine(const FileText& text, Range content) {
    const Range line = Trimmed(text, content);
    if (line.empty()) {
        return {};
    }
    if (text.UnitAt(line.begin) == ';') {
        return {Kind::Comment, {}, {}};
    }
    if (text.UnitAt(line.begin) == '[') {
        // The last "]" closes the name, even one after a NUL; walking by characters keeps the
        // second byte of a double-byte character from counting as one.
        std::optional<std::size_t> close;
        for (std::size_t pos = line.begin; pos < line.end; pos += text.CharLength(pos, line.end)) {
            if (text.UnitAt(pos) == ']') {
                close = pos;
            }
        }
        if (close) {
            return {Kind::Header, Field(text, {line.begin + text.unit(), *close}), {}};
        }
    }
    for (std::size_t pos = line.begin; pos < line.end; pos += text.CharLength(pos, line.end)) {
        if (text.UnitAt(pos) == '=') {
            return {Kind::Entry, Field(text, {line.begin, pos}),
                    Range{pos + text.unit(), line.end}};
        }
    }
    return {Kind::Entry, Field(text, line), {}};
}

// Where a lookup lands: the first section of the name and the first entry of the key in it.
struct Found {
    std::optional<Line> header;
    std::optional<Line> lastNonBlank;  // of that section, the header when nothing follows it
    std::optional<Line> keyLine;
    ParsedLine key;
};

Found Find(const FileText& text, std::string_view section, std::string_view key) {
    Found found;
    for (std::size_t pos = text.begin(); pos < text.end();) {
        const Line line = LineAt(text, pos);
        pos = line.next;
        const ParsedLine parsed = ParseLine(text, line.content);
        if (parsed.kind == Kind::Header) {
            if (found.header) {
                break;
            }
            if (text.SameName(parsed.name, section)) {
                found.header = line;
                found.lastNonBlank = line;
            }
            continue;
        }
        if (!found.header || parsed.kind == Kind::Blank) {
            continue;
        }
        found.lastNonBlank = line;
        if (!found.keyLine && parsed.kind == Kind::Entry && text.SameName(parsed.name, key)) {
            found.keyLine = line;
            found.key = parsed;
        }
    }
    return found;
}

// The part of a stored value that a read hands back: one pair of enclosing quotes removed, at
// most 510 bytes of its code page 932 form without cutting a character in two.
Range ReturnedPart(const FileText& text, Range value) {
    const std::size_t unit = text.unit();
    if (value.end - value.begin >= 2 * unit) {
        const char32_t first = text.UnitAt(value.begin);
        if ((first == '"' || first == '\'') && text.UnitAt(value.end - unit) == first) {
            value.begin += unit;
            value.end -= unit;
        }
    }
    std::size_t pos = value.begin;
    std::size_t handedBack = 0;
    while (pos < value.end) {
        const std::size_t length = text.CharLength(pos, value.end);
        handedBack += text.Cp932Width(pos, length);
        if (handedBack > kValueByteLimit) {
            break;
        }
        pos += length;
    }
    return {value.begin, pos};
}

// A value goes into the file as one line: it ends at a NUL as the Windows call's text does, and
// each run of line breaks becomes one space, so a typed name can never add keys of its own.
std::string AsOneLine(std::string_view value) {
    value = UpToNul(value);
    if (value.find('\r') == std::string_view::npos && value.find('\n') == std::string_view::npos) {
        return std::string(value);
    }
    std::string line;
    bool inBreak = false;
    for (const char c : value) {
        const bool lineBreak = c == '\r' || c == '\n';
        if (!lineBreak) {
            line += c;
        } else if (!inBreak) {
            line += ' ';
        }
        inBreak = lineBreak;
    }
    return line;
}

// The encoded value cut where a read cuts it, so the file never holds what no read gives back
// (a 32 767-character name would otherwise fill 32 KB). `mark` is the file's byte-order mark,
// so the value is measured in the file's encoding; enclosing quotes stay around the cut text.
std::string KeptByRead(std::string_view mark, const std::string& encoded) {
    const std::string line = std::string(mark) + encoded;
    const FileText text(line);
    const Range whole = Trimmed(text, {text.begin(), text.end()});
    const Range kept = ReturnedPart(text, whole);
    const bool quoted = kept.begin > whole.begin;
    if (kept.end == (quoted ? whole.end - text.unit() : whole.end)) {
        return encoded;
    }
    if (quoted) {
        return line.substr(mark.size(), kept.end - mark.size()) +
               line.substr(whole.begin, text.unit());
    }
    // The stored text must read as the whole value does, up to the cut. Blanks at the cut would
    // end the line, where a read trims them away, and the opening quote repeated there would
    // pair with it and be removed: characters after the cut follow until the text ends in
    // neither. The whole value ends in neither, so this stops at its end at the latest.
    const char32_t opening = text.UnitAt(whole.begin);
    const bool opensAQuote = opening == '"' || opening == '\'';
    const auto readsOtherwise = [&](std::size_t end) {
        const char32_t last = text.UnitAt(end - text.unit());
        return IsBlank(last) || (opensAQuote && last == opening && end > whole.begin + text.unit());
    };
    std::size_t end = kept.end;
    while (end < whole.end && readsOtherwise(end)) {
        end += text.CharLength(end, whole.end);
    }
    return line.substr(mark.size(), end - mark.size());
}

// The file with `replaced` given way to `replacement`. The zero that completes an odd last byte
// is written only when text goes after that byte: it keeps the byte the character it read as.
std::string Edited(const FileText& text, Range replaced, std::string_view replacement) {
    std::string_view bytes = text.bytes();
    if (text.completesAnOddByte() && replaced.end < bytes.size()) {
        bytes.remove_suffix(1);
    }
    std::string out;
    out.reserve(bytes.size() + replacement.size());
    out.append(bytes.substr(0, replaced.begin));
    out.append(replacement);
    out.append(bytes.substr(replaced.end));
    return out;
}

}  // namespace

std::string ReadValue(std::string_view fileBytes, std::string_view section, std::string_view key) {
    section = UpToNul(section);
    key = UpToNul(key);
    const FileText text(fileBytes);
    const Found found = Find(text, text.Encode(section), text.Encode(key));
    if (!found.keyLine || !found.key.afterEquals) {
        return {};
    }
    return text.Decode(text.Bytes(ReturnedPart(text, Field(text, *found.key.afterEquals))));
}

std::optional<std::string> WriteValue(const std::optional<std::string>& fileBytes,
                                      std::string_view section, std::string_view key,
                                      std::string_view value) {
    section = UpToNul(section);
    key = UpToNul(key);
    // A file that does not exist yet is written as an empty one: code page 932, no mark.
    const FileText text(fileBytes ? std::string_view(*fileBytes) : std::string_view());
    const std::string stored =
        KeptByRead(text.bytes().substr(0, text.begin()), text.Encode(AsOneLine(value)));
    const std::string equals = text.Encode("=");
    const std::string lineEnd = text.Encode("\r\n");
    const Found found = Find(text, text.Encode(section), text.Encode(key));

    if (found.keyLine) {
        if (found.key.afterEquals && text.Bytes(Field(text, *found.key.afterEquals)) == stored) {
            return std::nullopt;
        }
        const std::string line = std::string(text.Bytes(found.key.name)) + equals + stored;
        return Edited(text, found.keyLine->content, line);
    }

    const std::string entry = text.Encode(key) + equals + stored + lineEnd;
    if (found.header) {
        const Line& last = *found.lastNonBlank;
        const bool lastHasLineEnd = last.next > last.content.end;
        return Edited(text, {last.next, last.next}, (lastHasLineEnd ? "" : lineEnd) + entry);
    }

    const bool endsOpen =
        text.end() > text.begin() && !IsLineEnd(text.UnitAt(text.end() - text.unit()));
    const std::string newSection = (endsOpen ? lineEnd : "") + text.Encode("[") +
                                   text.Encode(section) + text.Encode("]") + lineEnd + entry;
    return Edited(text, {text.end(), text.end()}, newSection);
}

}  // namespace kelvadro::ini
