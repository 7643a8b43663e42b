#pragma once
// Finding a manual's files by the names the manual gives them. Manuals are made on Windows,
// where file names are compared without regard to letter case and Chinese names are GB text;
// on other systems the same files may be named in capitals (a disc), in UTF-8 (a mount that
// converts names) or in the GB bytes (an archive unpacked byte for byte). A name is found as
// Windows finds it: the exact bytes first; where file names are not GB, the name converted
// from GB; then, among the folder's entries in byte order, the first whose name equals it
// without regard to the case of Latin letters (GB characters compared exactly). Each folder of
// a relative name is resolved the same way.
//
// A folder's listing is read once, when a name is first not found as it is, and kept for the
// lookup's life (one opened manual). Safe for use by several threads at once.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GbPath.h"

namespace qmq {

// How names are matched: where the file system takes names as GB bytes and compares them
// without regard to case itself (Windows), only the exact path is tried.
struct FileNameRules {
  char separator = kPathSeparator;
  bool utf8Names = !IsGbPathSeparator(kPathSeparator);  // names on disc may be UTF-8
  bool listFolders = !IsGbPathSeparator(kPathSeparator);
};

class FileLookup {
 public:
  // Names are looked up below folder (a path of the file system, taken as it is).
  explicit FileLookup(std::string folder, FileNameRules rules = FileNameRules());
  FileLookup(const FileLookup&) = delete;
  FileLookup& operator=(const FileLookup&) = delete;

  const std::string& Folder() const { return folder_; }

  // The path of the existing file or folder for name, relative to the folder ("/" or the
  // separator between components, GB bytes); nothing when there is none, when name is empty
  // or when it could leave the folder (IsSafeManualPath).
  std::optional<std::string> Find(std::string_view name) const;
  // The same for a path that starts with the folder (the part after it is looked up); any other
  // path is taken as it is. Nothing when it does not exist.
  std::optional<std::string> FindPath(std::string_view path) const;
  // Find's path, or, when there is none, "<folder><sep><name>" (where a new file goes).
  std::string PathOf(std::string_view name) const;
  // FindPath's path, or path itself.
  std::string ResolvePath(std::string_view path) const;

 private:
  // The entry of folder that a component names; nothing when none.
  std::optional<std::string> FindEntry(const std::string& folder, std::string_view name,
                                       bool wantFolder) const;
  // The folder's entries in byte order, read on first use.
  const std::vector<std::string>& Listing(const std::string& folder) const;

  std::string folder_;
  FileNameRules rules_;
  mutable std::mutex lock_;
  mutable std::map<std::string, std::vector<std::string>, std::less<>> listings_;
};

}  // namespace qmq
