// qmqtool export MANUAL_FOLDER OUT_DIR [--epub FILE] [--force]: takes the manual in
// MANUAL_FOLDER (settings, catalogue and page folder found as the reader finds them at
// start-up) out as a static web site in OUT_DIR and, with --epub, as an EPUB 3 book. An
// existing non-empty OUT_DIR or an existing FILE is refused without --force. What cannot be
// used is listed on stderr; the exit code is 1 only when nothing could be exported.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "Commands.h"
#include "ToolFiles.h"
#include "export/ManualExport.h"

namespace {

namespace fs = std::filesystem;

const char kUsage[] = "export MANUAL_FOLDER OUT_DIR [--epub FILE] [--force]";

}  // namespace

int CmdExport(int argc, char** argv) {
  bool force = false;
  const char* book = nullptr;
  const char* positional[2] = {nullptr, nullptr};
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--force") == 0) {
      force = true;
    } else if (std::strcmp(argv[i], "--epub") == 0 && i + 1 < argc && book == nullptr) {
      book = argv[++i];
    } else if (argv[i][0] != '-' && count < 2) {
      positional[count++] = argv[i];
    } else {
      return qmqtool::UsageError(kUsage);
    }
  }
  if (count != 2 || (book != nullptr && book[0] == '\0')) return qmqtool::UsageError(kUsage);

  std::error_code error;
  const fs::path out = fs::absolute(positional[1], error);
  if (error) return qmqtool::Fail("export", std::string("bad folder ") + positional[1]);
  if (fs::exists(out, error) && !fs::is_directory(out, error)) {
    return qmqtool::Fail("export", out.string() + " is not a folder");
  }
  if (!force && fs::is_directory(out, error) && !fs::is_empty(out, error)) {
    return qmqtool::Fail("export", out.string() + " is not empty (--force writes over it)");
  }
  fs::path bookPath;
  if (book != nullptr) {
    bookPath = fs::absolute(book, error);
    if (!force && fs::exists(bookPath, error)) {
      return qmqtool::Fail("export", bookPath.string() + " exists (--force replaces it)");
    }
  }
  fs::create_directories(out, error);
  if (!fs::is_directory(out, error))
    return qmqtool::Fail("export", "cannot create " + out.string());

  qmq::ExportRequest request;
  request.manualFolder = qmqtool::CommandLineFolder(positional[0]);
  request.siteFolder = out.string();
  request.bookFile = bookPath.string();
  const qmq::ExportResult result = qmq::ExportManual(request);
  for (const std::string& problem : result.problems) {
    std::fprintf(stderr, "qmqtool export: %s\n", problem.c_str());
  }
  if (!result.catalogueRead || result.pages == 0) {
    return qmqtool::Fail("export", "nothing could be exported");
  }
  std::printf("%zu pages exported, %zu unreadable%s\n", result.pages, result.unreadable,
              result.bookWritten ? "; book written" : "");
  return 0;
}
