/*
 * Finds the manual folder from the executable's path by cutting off the file name at the last
 * separator. It then appends "base" beside the executable or, when the directory ends in a
 * "support" component, replaces that component with "base<sep>qmqmanual".
 */
#include "data/ManualLocation.h"

#include "data/GbPath.h"
#include "data/GbText.h"

namespace qmq {

namespace {
// Results longer than this many bytes are refused.
constexpr std::size_t kMaxManualFolder = 267;
constexpr std::string_view kSupport = "support";
}  // namespace

std::optional<std::string> LocateManualFolder(std::string_view executablePath, char separator) {
  // The last separator that is a character of its own; one at index 0 leaves no folder.
  const bool gbPath = IsGbPathSeparator(separator);
  const std::size_t cut = FindLastSeparator(executablePath, separator);
  if (cut == std::string_view::npos || cut == 0) return std::nullopt;
  std::string folder(executablePath.substr(0, cut));

  // The tail is the separator plus "support", 8 bytes; the folder must be longer than that, so
  // some component precedes it.
  const std::size_t tail = kSupport.size() + 1;
  bool support =
      folder.size() > tail && folder[folder.size() - tail] == separator &&
      (!gbPath || GbIsCharStart(folder, folder.size() - tail)) &&
      GbEqualsNoCase(std::string_view(folder).substr(folder.size() - kSupport.size()), kSupport);
  if (support) {
    // The separator before "support" is kept: "C:\app\support" becomes "C:\app\" followed by
    // "base\qmqmanual".
    folder.resize(folder.size() - kSupport.size());
    folder += "base";
    folder += separator;
    folder += "qmqmanual";
  } else {
    folder += separator;
    folder += "base";
  }
  if (folder.size() > kMaxManualFolder) return std::nullopt;
  return folder;
}

}  // namespace qmq
