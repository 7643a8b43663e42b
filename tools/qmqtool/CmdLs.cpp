// qmqtool ls BASE: lists a container's directory, one entry per line:
// index, name, offset, length, separated by TAB.
#include <cstdio>
#include <string>

#include "Commands.h"
#include "ToolFiles.h"
#include "data/FileLookup.h"
#include "data/PageContainer.h"

namespace {
const char kUsage[] = "ls BASE";
}  // namespace

int CmdLs(int argc, char** argv) {
  if (argc != 2) return qmqtool::UsageError(kUsage);
  // The container is found in its folder as the reader finds a manual's files.
  const std::string base = qmqtool::CommandLineBase(argv[1]);
  const qmq::FileLookup files(qmqtool::ParentFolder(base));
  const std::optional<qmq::ContainerListing> listing = qmq::ListContainer(base, &files);
  if (!listing) {
    return qmqtool::Fail("ls", std::string("no readable container for ") + argv[1]);
  }
  for (const qmq::ContainerEntry& e : listing->entries) {
    std::printf("%d\t%s\t%u\t%u\n", e.index, e.name.c_str(), static_cast<unsigned>(e.offset),
                static_cast<unsigned>(e.length));
  }
  return std::fflush(stdout) == 0 ? 0 : qmqtool::Fail("ls", "cannot write to stdout");
}
