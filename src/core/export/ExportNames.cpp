/*
 * Works out the names and texts used by the exported site and book. ResolveManualAddress turns a
 * page's address into a manual-relative GB path. It does this by trimming, percent-decoding,
 * converting from UTF-8 and resolving dot segments against the page's folder. SafeFileName and
 * BookMediaType derive a copied file's name and media type; ScriptString and FoldLatin prepare
 * text for scripts and the search. The functions share no state.
 */
#include "export/ExportNames.h"

#include <vector>

#include "data/GbText.h"

namespace qmq {
namespace {

// Returns -1 for a non-hex character, so callers can test both digits before decoding.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsPlainChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string> ResolveManualAddress(std::string_view folder, std::string_view address) {
  // Query and fragment are cut before decoding, so "a.htm?x#y" gives "a.htm", while a "%3F" later
  // decodes into the name itself.
  const std::size_t end = address.find_first_of("?#");
  if (end != std::string_view::npos) address = address.substr(0, end);
  // Leading and trailing blanks are no part of an address.
  while (!address.empty() && (address.front() == ' ' || address.front() == '\t')) {
    address.remove_prefix(1);
  }
  while (!address.empty() && (address.back() == ' ' || address.back() == '\t')) {
    address.remove_suffix(1);
  }
  // Any colon, as in a scheme or a drive letter, refuses the address.
  if (address.empty() || address.find(':') != std::string_view::npos) return std::nullopt;
  std::string decoded;
  for (std::size_t i = 0; i < address.size(); ++i) {
    // A "%" without two hex digits after it stays literal; "%41" becomes "A". Backslashes become
    // slashes.
    if (address[i] == '%' && i + 2 < address.size() && HexValue(address[i + 1]) >= 0 &&
        HexValue(address[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(address[i + 1]) * 16 + HexValue(address[i + 2]));
      i += 2;
    } else {
      decoded += address[i] == '\\' ? '/' : address[i];
    }
  }
  // Checked after decoding, so a leading "%2F" also counts as absolute, and a decoded NUL is
  // refused.
  if (decoded.empty() || decoded.front() == '/' || decoded.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  // The manual's names are GB bytes, so the decoded UTF-8 is converted before splitting.
  const std::string gb = Utf8ToGb(decoded);
  std::vector<std::string> parts;
  // Empty and "." segments are skipped. ".." pops one segment and fails when none is left, which
  // refuses any address that would climb above the manual folder.
  auto push = [&parts](std::string_view part) {
    if (part.empty() || part == ".") return true;
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
      return true;
    }
    parts.emplace_back(part);
    return true;
  };
  // The folder's segments go first, so ".." may leave the page's folder but not the manual folder:
  // folder "a/b" with "../c.gif" gives "a/c.gif".
  for (const std::string_view text : {folder, std::string_view(gb)}) {
    std::size_t start = 0;
    // i runs up to text.size() so that the last segment, which has no slash after it, is pushed
    // too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      // "/" is never the trail byte of a GB character.
      if (i < text.size() && text[i] != '/') continue;
      if (!push(text.substr(start, i - start))) return std::nullopt;
      start = i + 1;
    }
  }
  // An address that reduces to nothing, such as "." from the manual folder itself, names no file.
  if (parts.empty()) return std::nullopt;
  std::string name;
  for (const std::string& part : parts) {
    if (!name.empty()) name += '/';
    name += part;
  }
  return name;
}

std::string SafeFileName(std::string_view gbName, std::size_t number) {
  // Names over 64 bytes, or starting with a dot, are renamed even when every character is plain.
  bool plain = !gbName.empty() && gbName.size() <= 64 && gbName.front() != '.';
  for (char c : gbName) plain = plain && IsPlainChar(c);
  if (plain) {
    std::string name;
    // "Logo.GIF" becomes "logo.gif".
    for (char c : gbName) name += LowerAscii(c);
    return name;
  }
  std::string name = "file" + std::to_string(number);
  const std::size_t dot = gbName.rfind('.');
  // An extension is kept only when it has at most five characters after the dot: a non-ASCII name
  // ending ".PNG" with number 3 gives "file3.png".
  if (dot != std::string_view::npos && gbName.size() - dot <= 6) {
    std::string ext;
    for (char c : gbName.substr(dot + 1)) {
      // A non-plain extension leaves just the numbered name.
      if (!IsPlainChar(c) || c == '.') return name;
      ext += LowerAscii(c);
    }
    if (!ext.empty()) name += '.' + ext;
  }
  return name;
}

std::string_view BookMediaType(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  // Compared in upper case, so ".Png" and ".PNG" match alike.
  const std::string ext = FoldLatin(name.substr(dot + 1));
  if (ext == "GIF") return "image/gif";
  if (ext == "JPG" || ext == "JPEG") return "image/jpeg";
  if (ext == "PNG") return "image/png";
  if (ext == "CSS") return "text/css";
  return {};
}

// Escapes quotes, backslashes and control bytes. Every other byte, including multi-byte UTF-8
// sequences, passes through unchanged.
std::string ScriptString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == '<' && i + 1 < text.size() && text[i + 1] == '/') {
      out += "<\\/";  // the literal never ends a script element
      ++i;
    } else if (c == 0xE2 && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
      // U+2028 and U+2029 end a line inside older scripts' string literals.
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // Skips the two trail bytes, which the escape has already stood for.
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

std::string FoldLatin(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace qmq
