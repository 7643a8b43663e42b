#pragma once
// Where the manual folder lies, relative to the executable, and where the user's own
// configuration folder lies.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

// The manual folder for the executable's full path: its directory plus "<sep>base", or,
// when that directory's last component is "support" (any letter case), the directory above
// plus "base<sep>qmqmanual". None when the path has no separator after index 0, the
// directory part is empty, or the result would exceed 267 bytes.
std::optional<std::string> LocateManualFolder(std::string_view executablePath, char separator);

// Looks up an environment variable: its value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The user's configuration folder as the desktop conventions define it: on Windows %APPDATA%;
// elsewhere $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config. Empty when the
// environment names none.
std::string UserConfigFolder(const EnvironmentLookup& lookup);
// The same from the process environment.
std::string UserConfigFolder();

}  // namespace qmq
