// qmqtool tree CATALOGUE: the catalogue's tree in pre-order, one node per line: depth (root
// 0) TAB book|page TAB title TAB page reference LF (raw GB 2312 bytes).
#include <cstdio>
#include <string>

#include "CatalogueReport.h"
#include "Commands.h"
#include "ToolFiles.h"
#include "data/CatalogueTree.h"

int CmdTree(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: qmqtool tree CATALOGUE\n", stderr);
    return 2;
  }
  qmq::CatalogueLoad load = qmq::BuildCatalogueTree(qmqtool::CommandLineFile(argv[1]));
  if (load.tree->Root() == nullptr) return ReportNoRecords(argv[1], load.outcome);
  std::string out;
  qmq::VisitPreOrder(load.tree->Root(), [&out](const qmq::CatalogueNode& node, int depth) {
    out += std::to_string(depth);
    out += node.IsPageKind() ? "\tpage\t" : "\tbook\t";
    out += node.Title();
    out += '\t';
    out += node.PageReference();
    out += '\n';
  });
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
