// qmqtool cat BASE ENTRY: writes one page of a container to stdout.
#include <cstdio>
#include <cstring>
#include <string>

#include "Commands.h"
#include "ToolFiles.h"
#include "data/FileLookup.h"
#include "data/PageContainer.h"

namespace {
const char kUsage[] = "cat BASE ENTRY";
}  // namespace

int CmdCat(int argc, char** argv) {
  if (argc != 3) return qmqtool::UsageError(kUsage);
  // The container is found in its folder as the reader finds a manual's files.
  const std::string base = qmqtool::CommandLineBase(argv[1]);
  const qmq::FileLookup files(qmqtool::ParentFolder(base));
  const std::optional<qmq::PageBytes> page = qmq::ExtractPage(base, argv[2], nullptr, &files);
  if (!page) {
    return qmqtool::Fail("cat", std::string("no page ") + argv[2] + " in " + argv[1] + ".qsc");
  }
  // Consumers of a page stop at its first zero byte.
  const std::size_t length = ::strnlen(page->data(), page->size());
  if (std::fwrite(page->data(), 1, length, stdout) != length || std::fflush(stdout) != 0) {
    return qmqtool::Fail("cat", "cannot write to stdout");
  }
  return 0;
}
