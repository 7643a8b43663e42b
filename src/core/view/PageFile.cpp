#include "view/PageFile.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "data/GbText.h"

namespace qmq {

namespace {

// Writes the parts one after the other to path, replacing the file. A partly written file is
// removed again.
bool WriteWholeFile(const std::string& path, std::initializer_list<std::string_view> parts) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = true;
  for (std::string_view part : parts) {
    if (ok && !part.empty()) ok = std::fwrite(part.data(), 1, part.size(), f) == part.size();
  }
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

// Where an element can go first in page: after a leading document type declaration, which
// must stay the first thing in the file (anything before it switches the browser to its
// quirks rendering); otherwise at the very start.
std::size_t FirstElementPosition(std::string_view page) {
  const std::size_t start = page.find_first_not_of(" \t\r\n\f");
  constexpr std::string_view kDoctype = "<!doctype";
  if (start == std::string_view::npos || page.size() - start < kDoctype.size() ||
      !GbEqualsNoCase(page.substr(start, kDoctype.size()), kDoctype)) {
    return 0;
  }
  const std::size_t end = page.find('>', start);
  return end == std::string_view::npos ? 0 : end + 1;
}

}  // namespace

bool IsDefaultPageAddress(std::string_view address) {
  const std::size_t n = kDefaultPageFileName.size();
  return address.size() > n &&
         GbEqualsNoCase(address.substr(address.size() - n), kDefaultPageFileName);
}

bool IsPictureLinkAddress(std::string_view address) {
  return address.size() > 1 && address.find(".gif", 1) != std::string_view::npos;
}

std::optional<TemporaryPage> WriteTemporaryPage(
    const std::string& usedBase, std::string_view page,
    const std::function<std::string()>& fallbackFolder) {
  const std::size_t zero = page.find('\0');
  if (zero != std::string_view::npos) page = page.substr(0, zero);

  std::string path = TemporaryPagePath(usedBase);
  if (WriteWholeFile(path, {page})) return TemporaryPage{path, true};

  if (!fallbackFolder) return std::nullopt;
  const std::string folder = fallbackFolder();
  if (folder.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  // usedBase is "<container folder><sep><container name>".
  std::size_t cut = FindLastPathSeparator(usedBase);
  cut = cut == std::string::npos ? 0 : cut + 1;
  const std::string containerFolder = usedBase.substr(0, cut);
  const std::string name = usedBase.substr(cut);
  if (name.empty()) return std::nullopt;

  path = folder;
  if (!IsPathSeparatorAt(path, path.size() - 1)) path += kPathSeparator;
  path += name;
  path += kTemporaryPageSuffix;
  const std::string base = "<base href=\"" + FolderFileUrl(containerFolder) + "\">";
  const std::size_t at = FirstElementPosition(page);
  if (!WriteWholeFile(path, {page.substr(0, at), base, page.substr(at)})) return std::nullopt;
  return TemporaryPage{path, false};
}

}  // namespace qmq
