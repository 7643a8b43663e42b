// qmqtool unpack BASE DIR: writes every listed entry of a container into DIR as a file
// named after the entry.
#include <filesystem>
#include <string>

#include "Commands.h"
#include "ToolFiles.h"
#include "data/FileLookup.h"
#include "data/FileWrite.h"
#include "data/GbPath.h"
#include "data/GbText.h"
#include "data/PageContainer.h"

namespace {
const char kUsage[] = "unpack BASE DIR";

// The entry name as a file name that stays inside the target folder: path separators, ":"
// (on Windows "C:x" names a place on drive C, not in the folder) and ".." become
// underscores. A "\\" that is the trail byte of a double-byte character is left alone; "/"
// and ":" never are trail bytes, and the system splits paths at "/" whatever precedes it.
std::string SafeFileName(const std::string& name) {
  std::string out = name;
  bool trail = false;  // out[i] is the trail byte of a double-byte character
  for (std::size_t i = 0; i < out.size(); ++i) {
    const bool lead = !trail && qmq::IsGbLeadByte(static_cast<unsigned char>(out[i]));
    if (out[i] == '/' || out[i] == ':' || (out[i] == '\\' && !trail)) out[i] = '_';
    trail = lead;
  }
  for (std::size_t pos = out.find(".."); pos != std::string::npos; pos = out.find("..", pos)) {
    out.replace(pos, 2, "__");
  }
  if (out == ".") out = "_";
  return out;
}

}  // namespace

int CmdUnpack(int argc, char** argv) {
  if (argc != 3) return qmqtool::UsageError(kUsage);
  // The container is found in its folder as the reader finds a manual's files.
  const std::string base = qmqtool::CommandLineBase(argv[1]);
  const qmq::FileLookup files(qmqtool::ParentFolder(base));
  const std::optional<qmq::ContainerListing> listing = qmq::ListContainer(base, &files);
  if (!listing) {
    return qmqtool::Fail("unpack", std::string("no readable container for ") + argv[1]);
  }
  const std::string folder = argv[2];
  const std::filesystem::path dir = folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    return qmqtool::Fail("unpack", "cannot create " + folder);
  }
  for (const qmq::ContainerEntry& e : listing->entries) {
    const std::optional<qmq::PageBytes> page = qmq::ReadContainerEntry(*listing, e);
    if (!page) return qmqtool::Fail("unpack", "cannot read entry " + e.name);
    // Joined as bytes: a GB name must reach the file functions as it is (see FileWrite).
    std::string target = folder;
    if (!target.empty() && !qmq::IsPathSeparatorAt(target, target.size() - 1)) {
      target += qmq::kPathSeparator;
    }
    target += SafeFileName(e.name);
    if (!qmq::WriteFileReplacing(target, std::string_view(page->data(), page->size() - 1))) {
      return qmqtool::Fail("unpack", "cannot write " + target);
    }
  }
  return 0;
}
