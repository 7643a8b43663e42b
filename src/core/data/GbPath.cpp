#include "data/GbPath.h"

#include "data/GbText.h"

namespace qmq {

std::size_t FindLastSeparator(std::string_view path, char separator) {
  return IsGbPathSeparator(separator) ? GbFindLast(path, separator) : path.rfind(separator);
}

bool IsPathSeparatorAt(std::string_view path, std::size_t i, char separator) {
  if (i >= path.size()) return false;
  if (path[i] == '/') return true;
  return IsGbPathSeparator(separator) && path[i] == '\\' && GbIsCharStart(path, i);
}

// Unlike FindLastSeparator, this also counts /, and takes whichever of the two comes last.
std::size_t FindLastPathSeparator(std::string_view path, char separator) {
  std::size_t pos = path.rfind('/');
  if (IsGbPathSeparator(separator)) {
    const std::size_t back = GbFindLast(path, '\\');
    if (back != std::string_view::npos && (pos == std::string_view::npos || back > pos)) pos = back;
  }
  return pos;
}

std::string JoinPath(std::string_view folder, std::string_view name, char separator) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path += folder;
  path += separator;
  path += name;
  return path;
}

bool IsSafeManualPath(std::string_view path, char separator) {
  if (path.empty()) return false;
  bool seenComponent = false;
  std::size_t start = 0;
  // Examples: a/../b, a//b and a/ give false, and so does / because it has no component. With \\,
  // C:\\x passes since the colon is in the first component, while a\\C:x fails.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    const bool end = i == path.size();
    if (!end && !IsPathSeparatorAt(path, i, separator)) continue;
    const std::string_view part = path.substr(start, i - start);
    if (part == "..") return false;
    if (part.empty()) {
      if (seenComponent) return false;
    } else {
      if (IsGbPathSeparator(separator) && seenComponent &&
          GbFind(part, ":") != std::string_view::npos) {
        return false;
      }
      seenComponent = true;
    }
    start = i + 1;
  }
  return seenComponent;
}

namespace {

// "file://" and path percent-encoded, separators as "/".
std::string EncodeFileUrl(std::string_view path, char separator) {
  static const char kHex[] = "0123456789ABCDEF";
  const auto isSeparator = [separator](char c) { return c == '/' || c == separator; };
  std::string url = "file://";
  if (path.empty() || !isSeparator(path.front())) url += '/';
  // After the conversion to UTF-8 no byte of a character can be taken for a separator.
  const std::string text = IsGbPathSeparator(separator) ? GbToUtf8(path) : std::string(path);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isSeparator(ch)) {
      url += '/';
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.' || c == '_' || c == '~' || c == ':') {
      url += ch;
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0x0F];
    }
  }
  return url;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FolderFileUrl(std::string_view folder, char separator) {
  std::string url = EncodeFileUrl(folder, separator);
  if (url.back() != '/') url += '/';
  return url;
}

std::string FileUrl(std::string_view path, char separator) {
  return EncodeFileUrl(path, separator);
}

std::optional<std::string> PathOfFileUrl(std::string_view url, char separator) {
  constexpr std::string_view kScheme = "file:";
  if (url.size() < kScheme.size() || !GbEqualsNoCase(url.substr(0, kScheme.size()), kScheme)) {
    return std::nullopt;
  }
  url.remove_prefix(kScheme.size());
  // Query and fragment are cut before decoding, so an encoded ? or # stays part of the path.
  url = url.substr(0, url.find_first_of("?#"));
  if (url.substr(0, 2) == "//") {
    url.remove_prefix(2);
    const std::size_t slash = url.find('/');
    const std::string_view host = url.substr(0, slash);
    if (!host.empty() && !GbEqualsNoCase(host, "localhost")) return std::nullopt;
    url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
  }
  if (url.empty()) return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < url.size(); ++i) {
    int high = -1;
    int low = -1;
    // A % without two hex digits after it is copied as it is, so %zz stays %zz, while %20 becomes
    // a space.
    if (url[i] == '%' && i + 2 < url.size() && (high = HexValue(url[i + 1])) >= 0 &&
        (low = HexValue(url[i + 2])) >= 0) {
      path += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      path += url[i];
    }
  }
  if (!IsGbPathSeparator(separator)) return path;
  // "/C:/m/x" names "C:\\m\\x".
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
  std::string gb = Utf8ToGb(path);
  // "/" is never a byte of a double-byte character.
  for (char& c : gb) {
    if (c == '/') c = separator;
  }
  return gb;
}

}  // namespace qmq
