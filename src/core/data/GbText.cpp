#include "data/GbText.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <cerrno>

namespace qmq {

std::size_t GbCharLength(std::string_view text, std::size_t pos) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto digit = [&](std::size_t i) { return at(i) >= '0' && at(i) <= '9'; };
  if (!IsGbLeadByte(at(pos))) return 1;
  if (pos + 3 < text.size() && digit(pos + 1) && IsGbLeadByte(at(pos + 2)) && digit(pos + 3)) {
    return 4;
  }
  return 2;
}

std::string_view CutAtCharBoundary(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + GbCharLength(text, end);
    if (next > max) break;
    end = next;
  }
  return text.substr(0, end);
}

namespace {

char UpperLatin(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Walks text character by character and calls visit(pos) for the start of each character
// until visit returns true; returns the position visit accepted or npos.
template <typename Visit>
std::size_t ScanCharStarts(std::string_view text, std::size_t from, Visit visit) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (i >= from && visit(i)) return i;
    i += IsGbLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  if (i == text.size() && i >= from && visit(i)) return i;
  return std::string_view::npos;
}

// Compares needle with text at pos (a character start); with foldCase, single-byte Latin
// letters match in either case, while both bytes of a double-byte character must be equal.
bool MatchesAt(std::string_view text, std::size_t pos, std::string_view needle, bool foldCase) {
  if (text.size() - pos < needle.size()) return false;
  bool trail = false;
  for (std::size_t k = 0; k < needle.size(); ++k) {
    char a = text[pos + k];
    char b = needle[k];
    bool fold = foldCase && !trail;
    if (fold ? UpperLatin(a) != UpperLatin(b) : a != b) return false;
    trail = !trail && IsGbLeadByte(static_cast<unsigned char>(a));
  }
  return true;
}

#ifdef _WIN32
// Windows has no iconv: its own converter, with code page 936, the one Windows uses for
// GB 2312 text (GBK, which contains it). GB 18030 (54936) would add only four-byte characters
// that manuals do not hold, and some Windows-compatible environments lack it.
using Encoding = UINT;
constexpr Encoding kUtf8 = CP_UTF8;
constexpr Encoding kGb = 936;

// Length of the character that starts at text[i] in the given encoding, cut at the end of
// text, so that an unusable one can be replaced byte by byte.
std::size_t CharLength(Encoding encoding, std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  std::size_t n = 1;
  if (encoding == kUtf8) {
    n = byte(i) >= 0xF0 ? 4 : byte(i) >= 0xE0 ? 3 : byte(i) >= 0xC0 ? 2 : 1;
  } else if (IsGbLeadByte(byte(i))) {
    n = 2;
  }
  return std::min(n, text.size() - i);
}

// text decoded into UTF-16; false when it holds a sequence that is no character.
bool Widen(Encoding encoding, std::string_view text, std::wstring* wide) {
  wide->clear();
  if (text.empty()) return true;
  const int size = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(encoding, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (n <= 0) return false;
  wide->resize(static_cast<std::size_t>(n));
  MultiByteToWideChar(encoding, MB_ERR_INVALID_CHARS, text.data(), size, wide->data(), n);
  return true;
}

void AppendNarrowed(Encoding encoding, const std::wstring& wide, std::string* out) {
  if (wide.empty()) return;
  const int size = static_cast<int>(wide.size());
  const int n = WideCharToMultiByte(encoding, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return;
  const std::size_t at = out->size();
  out->resize(at + static_cast<std::size_t>(n));
  WideCharToMultiByte(encoding, 0, wide.data(), size, out->data() + at, n, nullptr, nullptr);
}

// As the iconv version: one unusable byte becomes the replacement, then conversion goes on.
std::string Convert(Encoding to, Encoding from, std::string_view in, const char* replacement) {
  if (!IsValidCodePage(to) || !IsValidCodePage(from)) return std::string(in);
  std::string out;
  std::wstring wide;
  if (Widen(from, in, &wide)) {  // the usual case: all of it converts at once
    AppendNarrowed(to, wide, &out);
    return out;
  }
  std::size_t run = 0;  // start of the characters checked but not yet converted
  std::size_t i = 0;
  while (i < in.size()) {
    const std::size_t n = CharLength(from, in, i);
    if (Widen(from, in.substr(i, n), &wide)) {
      i += n;
      continue;
    }
    Widen(from, in.substr(run, i - run), &wide);
    AppendNarrowed(to, wide, &out);
    out += replacement;
    run = ++i;
  }
  Widen(from, in.substr(run), &wide);
  AppendNarrowed(to, wide, &out);
  return out;
}
#else
using Encoding = const char*;
constexpr Encoding kUtf8 = "UTF-8";
// GB 18030 contains GBK and so GB 2312, and decodes any byte string a manual may hold.
constexpr Encoding kGb = "GB18030";

std::string Convert(const char* to, const char* from, std::string_view in,
                    const char* replacement) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size() * 2);
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: one unusable byte becomes the replacement, then go on.
      out += replacement;
      ++inPtr;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
  iconv_close(cd);
  return out;
}
#endif

}  // namespace

std::string GbUpper(std::string_view text) {
  std::string out(text);
  GbUpperInPlace(out);
  return out;
}

void GbUpperInPlace(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsGbLeadByte(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else {
      text[i] = UpperLatin(text[i]);
    }
  }
}

int GbCompareNoCase(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  bool trail = false;  // the bytes at i are trail bytes (the strings agree up to i)
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(trail ? a[i] : UpperLatin(a[i]));
    unsigned char y = static_cast<unsigned char>(trail ? b[i] : UpperLatin(b[i]));
    if (x != y) return x < y ? -1 : 1;
    trail = !trail && IsGbLeadByte(static_cast<unsigned char>(a[i]));
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t GbFind(std::string_view text, std::string_view needle, std::size_t from) {
  return ScanCharStarts(text, from,
                        [&](std::size_t i) { return MatchesAt(text, i, needle, false); });
}

std::size_t GbFindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  return ScanCharStarts(text, from,
                        [&](std::size_t i) { return MatchesAt(text, i, needle, true); });
}

std::size_t GbFindLast(std::string_view text, char c) {
  std::size_t found = std::string_view::npos;
  ScanCharStarts(text, 0, [&](std::size_t i) {
    if (i < text.size() && text[i] == c) found = i;
    return false;
  });
  return found;
}

bool GbIsCharStart(std::string_view text, std::size_t pos) {
  return ScanCharStarts(text, pos, [&](std::size_t i) { return i == pos; }) == pos;
}

std::string GbToUtf8(std::string_view gb) { return Convert(kUtf8, kGb, gb, "\xEF\xBF\xBD"); }

std::string Utf8ToGb(std::string_view utf8) { return Convert(kGb, kUtf8, utf8, "?"); }

}  // namespace qmq
