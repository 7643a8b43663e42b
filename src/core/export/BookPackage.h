#pragma once
// The book's own documents, written from the catalogue's order: the navigation document
// (nested lists), the NCX table of contents for older readers, and the package document
// (metadata, manifest, spine). All texts are UTF-8; titles are escaped here.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace qmq {

// One entry of the contents, in catalogue pre-order.
struct BookContentsEntry {
  std::string title;  // UTF-8, not yet escaped
  int depth = 0;      // 0 for the root
  bool hasChildren = false;
  std::size_t file = 0;  // index into the book's page files
};

struct BookPackage {
  std::string nav;  // nav.xhtml
  std::string ncx;  // toc.ncx
  std::string opf;  // package.opf
};

// title: the root's title (UTF-8); identifier, modified: the package's metadata; entries: the
// contents; pageStems: the page files in reading order ("p00001" is pages/p00001.xhtml);
// resources: the copied files the pages use (below the file folder).
BookPackage MakeBookPackage(const std::string& title, const std::string& identifier,
                            const std::string& modified,
                            const std::vector<BookContentsEntry>& entries,
                            const std::vector<std::string>& pageStems,
                            const std::set<std::string>& resources);

}  // namespace qmq
