#pragma once
// What the page view's browser may load for a manual's page: the page and everything it asks
// for (pictures, style sheets, scripts, frames, reads by its scripts) pass through this rule.
//
// Allowed are the program's own resources (qrc:), addresses that carry their content in
// themselves (data:, blob:) and files inside the allowed folders: the manual's folder and the
// program's temporary folder for pages of manuals that cannot take them. Everything else is
// refused: any other scheme reaches the network, and any other file is none of a manual's
// business (a page's script could otherwise read every file the user can).
//
// A file address is judged by the file it opens: its path is percent-decoded ("%2e%2e" is
// ".."), "." and ".." are taken away as the browser does before it opens a file, and the
// result and the folders are resolved on the file system, so that a symbolic link inside the
// manual cannot lead out of it. Where the separator is "\\" (Windows), letter case does not
// matter, a drive ("file:///C:/...") and a share ("file://server/share/...") are part of the
// path, and folders are GB paths; elsewhere a file address naming another machine is refused.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GbPath.h"

namespace qmq {

// The file system path a file address names, with "/" between components and UTF-8 where the
// separator is "\\": "/a/b", "C:/a/b", "//server/share/a". "." and ".." are gone (".." at the
// top stays at the top). Nothing for an address that is not a file address, holds a zero byte
// or names another machine where that cannot be read (separator "/").
std::optional<std::string> FileUrlPath(std::string_view url, char separator = kPathSeparator);

// Turns a path (in FileUrlPath's spelling) into the path it really names, symbolic links
// followed as far as the path exists; nothing when that cannot be found out.
using PathResolver = std::function<std::optional<std::string>(const std::string& path)>;
std::optional<std::string> ResolveOnFileSystem(const std::string& path);

class PageLoadRule {
 public:
  explicit PageLoadRule(PathResolver resolve = ResolveOnFileSystem,
                        char separator = kPathSeparator);

  // Files inside folder (a native path, absolute) may be loaded from now on. A folder that
  // cannot be resolved adds nothing.
  void AllowFolder(std::string_view folder);
  // True when a page may load url (the address as the browser requests it).
  bool MayLoad(std::string_view url) const;

 private:
  bool InsideAllowedFolder(const std::string& path) const;

  PathResolver resolve_;
  char separator_;
  // Resolved, in FileUrlPath's spelling, without a trailing "/".
  std::vector<std::string> folders_;
};

}  // namespace qmq
