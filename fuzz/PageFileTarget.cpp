// The page file target: a page written away from its container (whose folder cannot take
// it) gets a <base> element that points back at the container's folder.
#include <functional>
#include <optional>
#include <string>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "data/GbPath.h"
#include "view/PageFile.h"

namespace qmqfuzz {

void FuzzPageFile(const std::uint8_t* data, std::size_t size) {
  std::string_view input = Bytes(data, size);
  const std::size_t feed = input.find('\n');
  if (feed == std::string_view::npos) return;
  // The container's folder lies in a folder that does not exist, so the page cannot be written
  // beside the container. Its name may be any bytes but "/" and the zero byte.
  std::string name(input.substr(0, feed));
  for (char& c : name) {
    if (c == '/' || c == '\0') c = '_';
  }
  std::string_view page = input.substr(feed + 1);

  ScratchFolder folder;
  const std::string containerFolder = folder / "missing/" + name + "/";
  const std::string fallback = folder / "temp";
  const std::optional<qmq::TemporaryPage> written =
      qmq::WriteTemporaryPage(containerFolder + "c", page, [&fallback] { return fallback; });
  CheckInvariant(written.has_value(), "the page was not written to the fallback folder");
  CheckInvariant(
      !written->besideContainer && written->path == fallback + qmq::kPathSeparator + "c_qmqsc.htm",
      "the page went somewhere else");

  const std::string url = qmq::FolderFileUrl(containerFolder);
  for (const char c : url) {
    CheckInvariant(c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\'',
                   "the folder address can leave its attribute");
  }
  const std::string base = "<base href=\"" + url + "\">";
  const std::string file = ReadFile(written->path);
  // The page up to its first zero byte, with the element put in once, at the start or right
  // after a ">".
  page = page.substr(0, page.find('\0'));
  CheckInvariant(file.size() == page.size() + base.size(), "the page file has the wrong size");
  bool found = false;
  for (std::size_t at = file.find(base); at != std::string::npos && !found;
       at = file.find(base, at + 1)) {
    found = (at == 0 || file[at - 1] == '>') && file.compare(0, at, page, 0, at) == 0 &&
            file.compare(at + base.size(), std::string::npos, page, at) == 0;
  }
  CheckInvariant(found, "the page file is not the page with a <base> element at its start");
}

}  // namespace qmqfuzz
