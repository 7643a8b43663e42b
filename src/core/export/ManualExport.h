#pragma once
// Takes a manual out of the reader: a static UTF-8 web site (contents tree, pages, pictures,
// style sheets and a search that follows the search page's rule) and, when asked, an EPUB 3
// book of the same pages. Pages are read, converted and written one at a time; what stays in
// memory grows with the catalogue, not with the pages.
#include <cstddef>
#include <string>
#include <vector>

namespace qmq {

struct ExportRequest {
  std::string manualFolder;  // the manual folder, absolute, as the reader takes it
  std::string siteFolder;    // an existing folder the site is written into
  std::string bookFile;      // the EPUB file; empty for none
  std::string modified;      // the book's modification time ("YYYY-MM-DDThh:mm:ssZ"); empty: now
};

struct ExportResult {
  bool catalogueRead = false;  // false: nothing was exported
  std::size_t pages = 0;       // catalogue pages written from their content
  std::size_t unreadable = 0;  // catalogue pages that could not be read (a notice page each)
  bool bookWritten = false;
  // What could not be used, one line each (UTF-8): unreadable pages, broken pictures,
  // files that could not be written.
  std::vector<std::string> problems;
};

ExportResult ExportManual(const ExportRequest& request);

// The folders of the site (and of the book's OEBPS folder): the pages, named p00001, p00002 ...
// in catalogue order (the book's title pages t00001 ...), and the copied pictures and style
// sheets.
inline constexpr const char* kSitePageFolder = "pages";
inline constexpr const char* kSiteFileFolder = "files";

}  // namespace qmq
