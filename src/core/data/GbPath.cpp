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

std::string FolderFileUrl(std::string_view folder, char separator) {
  static const char kHex[] = "0123456789ABCDEF";
  const auto isSeparator = [separator](char c) { return c == '/' || c == separator; };
  std::string url = "file://";
  if (folder.empty() || !isSeparator(folder.front())) url += '/';
  // After the conversion to UTF-8 no byte of a character can be taken for a separator.
  const std::string text = IsGbPathSeparator(separator) ? GbToUtf8(folder) : std::string(folder);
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
  if (url.back() != '/') url += '/';
  return url;
}

}  // namespace qmq
