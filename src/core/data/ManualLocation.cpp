/*
 * Finds the manual folder from the executable's path and the user's configuration folder from
 * environment variables. LocateManualFolder only does string work on the path and never touches
 * the disc. The environment lookup is passed in as a function, so the second UserConfigFolder
 * overload only wraps std::getenv around the first.
 */
#include "data/ManualLocation.h"

#include <cstdlib>

#include "data/GbPath.h"
#include "data/GbText.h"

namespace qmq {

namespace {
constexpr std::size_t kMaxManualFolder = 267;
constexpr std::string_view kSupport = "support";
}  // namespace

std::optional<std::string> LocateManualFolder(std::string_view executablePath, char separator) {
  // The last separator that is a character of its own; one at index 0 leaves no folder.
  const bool gbPath = IsGbPathSeparator(separator);
  const std::size_t cut = FindLastSeparator(executablePath, separator);
  // A separator at index 0, as in "/qmq", would leave an empty folder, so no manual folder is
  // found.
  if (cut == std::string_view::npos || cut == 0) return std::nullopt;
  std::string folder(executablePath.substr(0, cut));

  // This counts the separator plus the 7 bytes of "support": tail is 8.
  const std::size_t tail = kSupport.size() + 1;
  // For "/opt/app/Support/qmq", folder is "/opt/app/Support" (16 bytes). folder[8] is '/', and the
  // last 7 bytes equal "support" in any case, so the result is "/opt/app/base/qmqmanual". On a GB
  // path, a separator byte that is a trail byte does not count. Because the size must exceed tail,
  // "/support" alone takes the ordinary branch.
  bool support =
      folder.size() > tail && folder[folder.size() - tail] == separator &&
      (!gbPath || GbIsCharStart(folder, folder.size() - tail)) &&
      GbEqualsNoCase(std::string_view(folder).substr(folder.size() - kSupport.size()), kSupport);
  if (support) {
    folder.resize(folder.size() - kSupport.size());
    folder += "base";
    folder += separator;
    folder += "qmqmanual";
  } else {
    folder += separator;
    folder += "base";
  }
  // The limit applies to the finished folder, after "base" or "base<sep>qmqmanual" has been added.
  if (folder.size() > kMaxManualFolder) return std::nullopt;
  return folder;
}

std::string UserConfigFolder(const EnvironmentLookup& lookup) {
#ifdef _WIN32
  return lookup("APPDATA").value_or(std::string());
#else
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the desktop conventions ask.
  const std::optional<std::string> xdg = lookup("XDG_CONFIG_HOME");
  // An unset, empty or relative value falls through to $HOME.
  if (xdg && !xdg->empty() && xdg->front() == '/') return *xdg;
  const std::optional<std::string> home = lookup("HOME");
  if (!home || home->empty()) return std::string();
  return JoinPath(*home, ".config", '/');
#endif
}

std::string UserConfigFolder() {
  return UserConfigFolder([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // An unset variable gives nothing. A set but empty one gives "", which the checks above treat
    // the same way.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace qmq
