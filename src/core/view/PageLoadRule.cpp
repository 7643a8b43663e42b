/*
 * Turns a browser request into a yes or no for PageLoadRule. File addresses go through FileUrlPath
 * (scheme check, query and fragment cut, host handling, percent-decoding) and Normalized (top plus
 * components without "." and ".."), then through the resolver and Normalized again. AllowFolder
 * sends each folder through the same normalize, resolve, normalize chain, so that
 * InsideAllowedFolder compares two paths in one spelling. Folders must be allowed before MayLoad
 * can pass any file.
 */
#include "view/PageLoadRule.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "data/GbText.h"

namespace qmq {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = AsciiLower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "%XX" becomes its byte; a "%" without two hex digits stays, as the browser leaves it.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must exist before the end, so a "%" or "%4" at the end stays as text; "%2e%2e"
    // becomes "..".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsDrive(std::string_view component) {
  return component.size() == 2 && component[1] == ':' && AsciiLower(component[0]) >= 'a' &&
         AsciiLower(component[0]) <= 'z';
}

// path with "/" between components: its top ("" for "/", "C:" for a drive, "//server" for a
// share, the last two only where the separator is "\\"), then the components with "." and
// ".." taken away, as the browser does before it opens a file.
std::optional<std::string> Normalized(std::string_view path, char separator) {
  // A zero byte would end the path early once it reaches the operating system, so such a path
  // gives nothing at all.
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  const bool windows = IsGbPathSeparator(separator);
  std::string top;
  std::size_t pos = 0;
  // A Windows share: "//server/share/a" keeps "//server" as its top; "///" is no share.
  if (windows && path.size() > 2 && path[0] == '/' && path[1] == '/' && path[2] != '/') {
    const std::size_t end = path.find('/', 2);
    top = std::string(path.substr(0, end));
    pos = end == std::string_view::npos ? path.size() : end;
  }
  std::vector<std::string_view> parts;
  // Running until pos passes the end also takes the last component after the final "/"; empty
  // components are skipped.
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(pos, end - pos);
    // A drive counts only as the first component and only when there is no share top: "/C:/a/../b"
    // gives top "C:" and "C:/b".
    if (top.empty() && parts.empty() && windows && IsDrive(part)) {
      top = std::string(part);
    } else if (part == "..") {
      // A ".." with nothing left to remove is dropped, so "/../etc" gives "/etc" and never climbs
      // above the top.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string out = top;
  for (const std::string_view part : parts) {
    out += '/';
    out += part;
  }
  // With no components the top gets its "/": "" gives "/", "C:" gives "C:/".
  if (parts.empty()) out += '/';
  return out;
}

// A native folder path in FileUrlPath's spelling: UTF-8 with "/" where the separator is "\\".
std::string UrlSpelling(std::string_view folder, char separator) {
  if (!IsGbPathSeparator(separator)) return std::string(folder);
  // Converting before replacing keeps a double-byte character whose second byte is "\" from being
  // changed into "/".
  std::string text = GbToUtf8(folder);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

}  // namespace

std::optional<std::string> FileUrlPath(std::string_view url, char separator) {
  constexpr std::string_view kScheme = "file:";
  if (url.size() < kScheme.size() || !EqualsNoCase(url.substr(0, kScheme.size()), kScheme)) {
    return std::nullopt;
  }
  std::string rest(url.substr(kScheme.size()));
  // npos is the largest size, so the minimum is the earlier of "?" and "#" that is present, or
  // npos when neither is.
  const std::size_t cut = std::min(rest.find('?'), rest.find('#'));
  if (cut != std::string::npos) rest.erase(cut);
  // The browser reads "\\" in a file address as "/".
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  std::string host;
  std::string_view path = rest;
  if (path.starts_with("//")) {
    const std::size_t end = path.find('/', 2);
    // Decoding the host can make "/" or a zero byte appear in it (from "%2F" or "%00"); the share
    // check below refuses both.
    host = PercentDecoded(path.substr(2, end == std::string_view::npos ? end : end - 2));
    path = end == std::string_view::npos ? std::string_view() : path.substr(end);
  }
  std::string decoded = PercentDecoded(path);
  const bool windows = IsGbPathSeparator(separator);
  if (windows) {
    for (char& c : decoded) {
      if (c == '\\') c = '/';
    }
  }
  if (!host.empty() && !EqualsNoCase(host, "localhost")) {
    // Another machine's file is read from a share, which only Windows names this way.
    if (!windows || host.find_first_of("/\0", 0, 2) != std::string::npos) return std::nullopt;
    decoded = "//" + host + (decoded.starts_with('/') ? "" : "/") + decoded;
  } else if (!decoded.starts_with('/')) {
    // "file:C:/a" gives "/C:/a"; Normalized then takes "C:" as the drive.
    decoded.insert(decoded.begin(), '/');
  }
  return Normalized(decoded, separator);
}

std::optional<std::string> ResolveOnFileSystem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
#ifdef _WIN32
  // The path's bytes are UTF-8, so they are handed over as a UTF-8 string; weakly_canonical
  // follows links as far as the path exists and keeps the rest as written.
  const fs::path resolved =
      fs::weakly_canonical(fs::path(std::u8string(path.begin(), path.end())), error);
  if (error) return std::nullopt;
  const std::u8string text = resolved.generic_u8string();
  return std::string(text.begin(), text.end());
#else
  const fs::path resolved = fs::weakly_canonical(fs::path(path), error);
  if (error) return std::nullopt;
  return resolved.generic_string();
#endif
}

PageLoadRule::PageLoadRule(PathResolver resolve, char separator)
    : resolve_(std::move(resolve)), separator_(separator) {}

void PageLoadRule::AllowFolder(std::string_view folder) {
  // The folder is normalized, resolved and normalized again, the same steps a file address takes
  // in MayLoad, so that both are compared in one spelling.
  const auto path = Normalized(UrlSpelling(folder, separator_), separator_);
  if (!path) return;
  const auto resolved = resolve_(*path);
  if (!resolved) return;
  auto normal = Normalized(*resolved, separator_);
  if (!normal) return;
  // Kept without a trailing "/", so that "<folder>/" starts every path inside it; a top
  // ("/", "C:/") keeps its own.
  if (normal->size() > 1 && normal->ends_with('/') && !normal->ends_with(":/")) normal->pop_back();
  folders_.push_back(std::move(*normal));
}

bool PageLoadRule::InsideAllowedFolder(const std::string& path) const {
  const bool windows = IsGbPathSeparator(separator_);
  for (const std::string& folder : folders_) {
    if (path.size() < folder.size()) continue;
    const std::string_view start(path.data(), folder.size());
    // Letter case is ignored only where the separator is "\\".
    if (!(windows ? EqualsNoCase(start, folder) : start == folder)) continue;
    // The next byte must begin a new component, so folder "/m" admits "/m" and "/m/a" but not
    // "/mx/a"; a top such as "/" or "C:/" already ends in "/".
    if (path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/') {
      return true;
    }
  }
  return false;
}

bool PageLoadRule::MayLoad(std::string_view url) const {
  // The scheme is the text before the first colon; an address without a colon is refused.
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, colon);
  // The program's own resources, and content the address carries in itself.
  if (EqualsNoCase(scheme, "qrc") || EqualsNoCase(scheme, "data") || EqualsNoCase(scheme, "blob")) {
    return true;
  }
  if (!EqualsNoCase(scheme, "file")) return false;
  const auto path = FileUrlPath(url, separator_);
  if (!path) return false;
  const auto resolved = resolve_(*path);
  if (!resolved) return false;
  // The resolver's answer is normalized again to match the form the allowed folders are stored in.
  const auto normal = Normalized(*resolved, separator_);
  return normal && InsideAllowedFolder(*normal);
}

}  // namespace qmq
