#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvadro::text {

// A settings file is code page 932 unless it starts with a UTF-16LE or UTF-8 byte-order mark.
enum class FileEncoding { kCp932, kUtf8, kUtf16Le };
FileEncoding EncodingOf(std::string_view fileBytes);
// A value between the program's UTF-8 and the file's own encoding, by the rules below.
std::string Encode(FileEncoding encoding, std::string_view utf8);
std::string Decode(FileEncoding encoding, std::string_view raw);

// Code page 932 characters are one or two bytes. A lead byte takes the next byte only when that
// byte may follow it, so a stray lead byte never swallows a line end or the byte after it.
std::size_t Cp932CharLength(std::string_view bytes, std::size_t pos);
// The length of the well-formed UTF-8 sequence at pos, or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t pos);

// Reading the file: bytes that are not valid in their encoding become U+FFFD, so a damaged
// value never hides the rest of the text.
std::string Cp932ToUtf8(std::string_view bytes);
std::string Utf16LeToUtf8(std::string_view bytes);
std::string RepairedUtf8(std::string_view bytes);

// Writing the file: a character the file cannot hold, or bytes that are not UTF-8, become "?",
// as a Japanese Windows system stores what its code page lacks.
std::string Utf8ToCp932(std::string_view text);
std::string Utf8ToUtf16Le(std::string_view text);
std::string CheckedUtf8(std::string_view text);

}  // namespace kelvadro::text
