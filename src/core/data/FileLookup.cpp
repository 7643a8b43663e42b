/*
 * Resolves a manual's relative names to existing paths under one folder. Find tries the whole path
 * first. Only when the rules allow conversion or listing does it resolve the name component by
 * component through FindEntry. FindEntry tries the exact, the converted and the case-folded name
 * in that order, the last from Listing's cached, sorted folder contents. FindPath, PathOf and
 * ResolvePath wrap Find for full paths and fallbacks.
 */
#include "data/FileLookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/GbText.h"

namespace qmq {

namespace {

bool Exists(const std::string& path, bool wantFolder) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return false;
  return !wantFolder || std::filesystem::is_directory(status);
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// UTF-8 never has an ASCII byte inside a character, so folding bytes is folding letters.
bool AsciiEqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldAscii(x) == FoldAscii(y);
         });
}

}  // namespace

FileLookup::FileLookup(std::string folder, FileNameRules rules)
    : folder_(std::move(folder)), rules_(rules) {}

std::optional<std::string> FileLookup::Find(std::string_view name) const {
  if (!IsSafeManualPath(name, rules_.separator)) return std::nullopt;
  const std::string whole = JoinPath(folder_, name, rules_.separator);
  if (Exists(whole, false)) return whole;
  if (!rules_.listFolders && !rules_.utf8Names) return std::nullopt;
  std::string path = folder_;
  std::size_t start = 0;
  // Walking up to name.size() closes the last component at the end. Every component but the last
  // must be a folder, and one unresolved component ends the search. Empty parts from doubled or
  // leading separators are skipped.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const bool end = i == name.size();
    if (!end && !IsPathSeparatorAt(name, i, rules_.separator)) continue;
    const std::string_view part = name.substr(start, i - start);
    start = i + 1;
    if (part.empty()) continue;
    std::optional<std::string> entry = FindEntry(path, part, !end);
    if (!entry) return std::nullopt;
    path = JoinPath(path, *entry, rules_.separator);
  }
  return path;
}

std::optional<std::string> FileLookup::FindEntry(const std::string& folder, std::string_view name,
                                                 bool wantFolder) const {
  const std::string gb(name);
  if (Exists(JoinPath(folder, gb, rules_.separator), wantFolder)) return gb;
  std::string converted;
  if (rules_.utf8Names) {
    converted = GbToUtf8(gb);
    // Skipped when conversion changes nothing, since that exact path was just tried.
    if (converted != gb && Exists(JoinPath(folder, converted, rules_.separator), wantFolder)) {
      return converted;
    }
  }
  if (!rules_.listFolders) return std::nullopt;
  const std::vector<std::string>& entries = Listing(folder);
  // Entries are in byte order, so of several that match, the first wins. A match that is a file
  // where a folder is wanted is passed over.
  for (const std::string& entry : entries) {
    const bool same =
        GbEqualsNoCase(entry, gb) || (!converted.empty() && AsciiEqualsNoCase(entry, converted));
    if (same && Exists(JoinPath(folder, entry, rules_.separator), wantFolder)) return entry;
  }
  return std::nullopt;
}

const std::vector<std::string>& FileLookup::Listing(const std::string& folder) const {
  // The lock is held while the folder is read, so two threads never both read the same folder. A
  // folder that cannot be read is kept as an empty listing, so later lookups there find nothing by
  // listing.
  std::lock_guard<std::mutex> guard(lock_);
  if (const auto it = listings_.find(folder); it != listings_.end()) return it->second;
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Entries of a std::map stay where they are while others are added.
  return listings_.emplace(folder, std::move(names)).first->second;
}

std::optional<std::string> FileLookup::FindPath(std::string_view path) const {
  const std::string_view folder = folder_;
  if (!folder.empty() && path.size() > folder.size() + 1 &&
      path.substr(0, folder.size()) == folder &&
      IsPathSeparatorAt(path, folder.size(), rules_.separator)) {
    return Find(path.substr(folder.size() + 1));
  }
  std::string whole(path);
  if (Exists(whole, false)) return whole;
  return std::nullopt;
}

std::string FileLookup::PathOf(std::string_view name) const {
  std::optional<std::string> found = Find(name);
  return found ? std::move(*found) : JoinPath(folder_, name, rules_.separator);
}

std::string FileLookup::ResolvePath(std::string_view path) const {
  std::optional<std::string> found = FindPath(path);
  return found ? std::move(*found) : std::string(path);
}

}  // namespace qmq
