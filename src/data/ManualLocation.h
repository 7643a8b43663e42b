#pragma once
// Where the manual folder lies, relative to the executable.
#include <optional>
#include <string>
#include <string_view>

namespace qmq {

// The manual folder for the executable's full path: its directory plus "<sep>base", or,
// when that directory's last component is "support" (any letter case), the directory above
// plus "base<sep>qmqmanual". None when the path has no separator after index 0, the
// directory part is empty, or the result would exceed 267 bytes.
std::optional<std::string> LocateManualFolder(std::string_view executablePath, char separator);

}  // namespace qmq
