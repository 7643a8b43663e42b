// Writes list files with the program's own writers, as seeds for the list file harnesses:
// list_seeds CATALOGUE OUT_DIR. OUT_DIR/bookmarks, OUT_DIR/searchlist and OUT_DIR/history
// get the lists the program would save for the catalogue's manual (a bookmark and a search
// row for every node with a page, the titles as typed texts) and for rows at the writer's
// edges (empty fields, line breaks and TABs inside fields, rows too long for a line).
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/CatalogueTree.h"
#include "data/GbText.h"
#include "model/Bookmarks.h"
#include "model/ListFiles.h"
#include "search/SearchEngine.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: list_seeds CATALOGUE OUT_DIR\n", stderr);
    return 2;
  }
  const qmq::CatalogueLoad load = qmq::BuildCatalogueTree(argv[1]);
  const qmq::CatalogueNode* root = load.tree->Root();
  if (root == nullptr) {
    std::fprintf(stderr, "list_seeds: no catalogue in %s\n", argv[1]);
    return 1;
  }
  const std::filesystem::path out = argv[2];
  for (const char* name : {"bookmarks", "searchlist", "history"}) {
    std::filesystem::create_directories(out / name);
  }

  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 7;
  time.tm_hour = 9;
  time.tm_min = 5;
  std::vector<qmq::BookmarkRow> marks;
  std::vector<qmq::PanelResult> hits;
  std::vector<std::string> typed;
  qmq::VisitPreOrder(root, [&](const qmq::CatalogueNode& node, int) {
    if (!node.Title().empty()) typed.emplace_back(node.Title());
    if (!node.HasPage() || &node == root) return;
    const qmq::BookmarkPlace place = qmq::BookmarkPlaceOf(&node);
    marks.push_back(
        {place.name, qmq::FormatBookmarkTime(time), place.path, std::string(node.PageReference())});
    if (std::optional<qmq::PanelResult> row = qmq::MakePanelResult(&node, root)) {
      hits.push_back(*row);
    }
  });
  // Some typed texts again in other letter cases: the reader keeps the first of them only.
  for (std::size_t i = 0; i < 3 && i < typed.size(); ++i) typed.push_back(qmq::GbUpper(typed[i]));

  const std::string longText(260, 'x');
  const std::string gbText = "\xCA\xD6\xB2\xE1\x81\x5C";
  const std::vector<qmq::BookmarkRow> edgeMarks = {
      {"", "", "", ""},
      {" ", " ", " ", " "},
      {"Tab\there", "26.1.1 0:0", "Line\r\nbreak", "c(p)"},
      {"\r", "\t", "\n", "c(\r)"},
      {gbText, "26.1.1 0:0", gbText + "->" + gbText, "c(" + gbText + ")"},
      {longText, longText, longText, longText},
      {gbText + longText, "26.1.1 0:0", longText, std::string(200, 'r')},
  };
  const std::vector<qmq::PanelResult> edgeHits = {
      {"", "", ""},
      {" ", " ", " "},
      {"Tab\there", "Line\r\nbreak", "c(p)"},
      {"\r", "\n", "c(\r)"},
      {gbText, gbText + "->" + gbText, "c(" + gbText + ")"},
      {longText, longText, longText},
      {gbText + longText, longText, std::string(200, 'r')},
  };
  const std::vector<std::string> edgeTyped = {
      "", "x", " ", "two\r\nlines", "tab\there", "abc", "ABC", gbText, longText + gbText, "end\r",
  };

  bool ok = Write(out / "bookmarks" / "sample.cfg", qmq::FormatBookmarkFile(marks)) &&
            Write(out / "bookmarks" / "edges.cfg", qmq::FormatBookmarkFile(edgeMarks)) &&
            Write(out / "searchlist" / "sample.cfg", qmq::FormatSearchListFile(hits)) &&
            Write(out / "searchlist" / "edges.cfg", qmq::FormatSearchListFile(edgeHits)) &&
            Write(out / "history" / "sample.cfg", qmq::FormatInputHistoryFile(typed)) &&
            Write(out / "history" / "edges.cfg", qmq::FormatInputHistoryFile(edgeTyped));
  if (!ok) {
    std::fprintf(stderr, "list_seeds: cannot write into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
