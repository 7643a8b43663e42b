// qmqtool search MANUAL_FOLDER TEXT [--full]: the search page's search over the manual in
// MANUAL_FOLDER (settings, catalogue and page folder found as the reader finds them at
// start-up): titles, or with --full titles and page texts. One line per result row, in order:
// title TAB path TAB page reference LF (raw GB 2312 bytes). No hits is no failure.
#include <cstdio>
#include <cstring>
#include <string>

#include "CatalogueReport.h"
#include "Commands.h"
#include "ToolFiles.h"
#include "data/CatalogueTree.h"
#include "data/Settings.h"
#include "search/SearchEngine.h"
#include "search/SearchTexts.h"

namespace {
const char kUsage[] = "search MANUAL_FOLDER TEXT [--full]";
}  // namespace

int CmdSearch(int argc, char** argv) {
  bool fullText = false;
  const char* positional[2] = {nullptr, nullptr};
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--full") == 0) {
      fullText = true;
    } else if (count < 2) {
      positional[count++] = argv[i];
    } else {
      return qmqtool::UsageError(kUsage);
    }
  }
  if (count != 2) return qmqtool::UsageError(kUsage);
  if (positional[1][0] == '\0') {
    std::fprintf(stderr, "qmqtool search: %s\n", std::string(qmq::kEnterSearchText).c_str());
    return 2;
  }

  const std::string folder = qmqtool::CommandLineFolder(positional[0]);
  const qmq::StartupValues startup = qmq::ReadSettings(folder);
  const std::string catalogue = startup.cataloguePath.value_or(std::string());
  const qmq::CatalogueLoad load = qmq::BuildCatalogueTree(catalogue);
  if (load.tree->Root() == nullptr) return ReportNoRecords(catalogue.c_str(), load.outcome);

  qmq::SearchRequest request;
  request.text = positional[1];
  request.fullText = fullText;
  request.frontEnd = qmq::SearchFrontEnd::Panel;
  request.root = load.tree->Root();
  request.manualFolder = folder;
  request.pageFolder = startup.catalogueBaseName;
  qmq::SearchRun run(request);
  bool written = true;
  std::string line;
  run.Run({[&](const qmq::SearchHit& hit) {
             const std::optional<qmq::PanelResult> row =
                 qmq::MakePanelResult(hit.node, request.root);
             if (!row) return;
             line = row->title + '\t' + row->path + '\t' + row->reference + '\n';
             written = written && std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
           },
           nullptr});
  if (!written || std::fflush(stdout) != 0)
    return qmqtool::Fail("search", "cannot write to stdout");
  return 0;
}
