#pragma once
// Byte-string helpers for GB 2312/GBK text, and the one place where manual text is
// converted to and from UTF-8 for display.
//
// A lead byte is 0x81..0xFE and is always followed by one more byte (the trail byte),
// which may be any value, including ASCII letters, "\\" and "(". Case folding touches
// only single-byte Latin letters, never bytes of a double-byte character.
#include <cstddef>
#include <string>
#include <string_view>

namespace qmq {

inline bool IsGbLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Bytes of the character that starts at text[pos] (pos < text.size()): 1 for a single byte,
// 4 for a four-byte sequence (lead, digit, lead, digit: characters outside the double-byte
// range, which a text box can produce), otherwise 2 for a lead byte.
std::size_t GbCharLength(std::string_view text, std::size_t pos);

// The longest start of text of at most max bytes that ends on a character boundary: a
// double-byte or four-byte character is never cut.
std::string_view CutAtCharBoundary(std::string_view text, std::size_t max);

// Upper-cases the single-byte Latin letters a-z; double-byte characters stay as they are.
std::string GbUpper(std::string_view text);
void GbUpperInPlace(std::string& text);

// Compares ignoring the case of single-byte Latin letters: <0, 0 or >0 like strcmp.
int GbCompareNoCase(std::string_view a, std::string_view b);
inline bool GbEqualsNoCase(std::string_view a, std::string_view b) {
  return GbCompareNoCase(a, b) == 0;
}

// Finds needle in text at a position >= from that is the start of a character (never on a
// trail byte). Returns std::string_view::npos when absent. An empty needle is found at from
// when from <= text.size().
std::size_t GbFind(std::string_view text, std::string_view needle, std::size_t from = 0);
// The same, ignoring the case of single-byte Latin letters.
std::size_t GbFindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Position of the last single-byte character c (e.g. '\\' or '(') that is not the trail
// byte of a double-byte character; npos when there is none.
std::size_t GbFindLast(std::string_view text, char c);

// True when position pos of text starts a character (is not a trail byte).
bool GbIsCharStart(std::string_view text, std::size_t pos);

// GB 2312/GBK (decoded as GB18030) to UTF-8; invalid or incomplete sequences become U+FFFD.
std::string GbToUtf8(std::string_view gb);
// UTF-8 to GB18030 bytes (GB 2312/GBK for the characters those sets have); characters with
// no mapping and invalid UTF-8 become "?".
std::string Utf8ToGb(std::string_view utf8);

}  // namespace qmq
