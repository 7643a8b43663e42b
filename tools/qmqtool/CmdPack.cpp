// qmqtool pack [--format 20031|20041|20050] OUT.qsc FILE...: writes a container holding
// the files in the given order, each under its file name.
#include <filesystem>
#include <string>
#include <vector>

#include "Commands.h"
#include "ToolFiles.h"
#include "data/ContainerFormat.h"
#include "data/PageContainerWriter.h"

namespace {
const char kUsage[] = "pack [--format 20031|20041|20050] OUT.qsc FILE...";
}  // namespace

int CmdPack(int argc, char** argv) {
  // Without --format the container gets the current version. The flag is recognised only as the
  // very first argument; placed later, "--format" and its value are read as file names.
  int version = qmq::kVersionCurrent;
  int next = 1;
  if (next < argc && std::string(argv[next]) == "--format") {
    if (next + 1 >= argc) return qmqtool::UsageError(kUsage);
    const std::optional<int> parsed = qmqtool::ParseFormat(argv[next + 1]);
    if (!parsed) return qmqtool::UsageError(kUsage);
    version = *parsed;
    next += 2;
  }
  // The output path and at least one file must remain. For example, "pack --format 20041 out.qsc"
  // leaves argc - next = 1 and is a usage error.
  if (argc - next < 2) return qmqtool::UsageError(kUsage);
  const std::string out = argv[next++];
  std::vector<qmq::PageSource> pages;
  for (; next < argc; ++next) {
    const std::filesystem::path file = argv[next];
    std::optional<std::string> bytes = qmqtool::ReadWholeFile(file);
    if (!bytes) return qmqtool::Fail("pack", "cannot read " + file.string());
    // The entry name keeps the file's extension, unlike build, which uses the stem. Duplicate
    // names go to the writer unchanged.
    pages.push_back({file.filename().string(), std::move(*bytes)});
  }
  std::string error;
  if (!qmq::WritePageContainer(out, version, pages, &error)) return qmqtool::Fail("pack", error);
  return 0;
}
