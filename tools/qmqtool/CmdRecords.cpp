// qmqtool records CATALOGUE: every record the catalogue reader yields, in file order, as
// level TAB title TAB page reference LF (raw GB 2312 bytes).
#include <cstdio>
#include <string>

#include "CatalogueReport.h"
#include "Commands.h"
#include "ToolFiles.h"
#include "data/Catalogue.h"

int CmdRecords(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: qmqtool records CATALOGUE\n", stderr);
    return 2;
  }
  const std::string catalogue = qmqtool::CommandLineFile(argv[1]);
  std::string out;
  std::size_t count = 0;
  qmq::CatalogueReadOutcome outcome =
      qmq::ReadCatalogueRecords(catalogue, [&out, &count](const qmq::CatalogueRecord& r) {
        out += r.level;
        out += '\t';
        out += r.title;
        out += '\t';
        out += r.reference;
        out += '\n';
        ++count;
      });
  if (count == 0) return ReportNoRecords(argv[1], outcome);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
