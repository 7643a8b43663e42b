/*
 * Builds the book's navigation, NCX and package documents as strings. A single pass over the
 * contents entries writes the nav lists and the NCX nav points side by side, each with a stack of
 * pending closing tags kept in step. The package document then lists nav, ncx, each page and each
 * resource, and the spine follows pageStems order. Titles pass through EscapeMarkup; identifier,
 * modified and the stems are inserted as they are.
 */
#include "export/BookPackage.h"

#include <algorithm>

#include "export/ExportNames.h"
#include "export/HtmlDocument.h"
#include "export/ManualExport.h"

namespace qmq {

namespace {

// "p00001" becomes "<kSitePageFolder>/p00001.xhtml".
std::string PageHref(const std::string& stem) {
  return std::string(kSitePageFolder) + '/' + stem + ".xhtml";
}

}  // namespace

BookPackage MakeBookPackage(const std::string& bookTitle, const std::string& identifier,
                            const std::string& modified,
                            const std::vector<BookContentsEntry>& entries,
                            const std::vector<std::string>& pageStems,
                            const std::set<std::string>& resources) {
  const std::string title = EscapeMarkup(bookTitle);
  BookPackage package;
  std::string& nav = package.nav;
  std::string& ncx = package.ncx;
  nav =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
      "lang=\"zh-CN\" xml:lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
      title + "</title>\n</head>\n<body>\n<nav epub:type=\"toc\" id=\"toc\">\n<h1>" + title +
      "</h1>\n<ol>\n";
  ncx =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\" "
      "xml:lang=\"zh-CN\">\n<head>\n<meta name=\"dtb:uid\" content=\"" +
      identifier + "\"/>\n";
  // dtb:depth is the deepest level plus one: entries at depths 0 and 2 give 3.
  int maxDepth = 0;
  for (const BookContentsEntry& e : entries) maxDepth = std::max(maxDepth, e.depth + 1);
  ncx += "<meta name=\"dtb:depth\" content=\"" + std::to_string(maxDepth) +
         "\"/>\n<meta name=\"dtb:totalPageCount\" content=\"0\"/>\n"
         "<meta name=\"dtb:maxPageNumber\" content=\"0\"/>\n</head>\n<docTitle><text>" +
         title + "</text></docTitle>\n<navMap>\n";
  // One pending close per open entry, so the size of each stack is the current nesting level, and
  // the two stacks always have the same size.
  std::vector<std::string> navClose;
  std::vector<std::string> ncxClose;
  std::size_t point = 0;
  for (const BookContentsEntry& e : entries) {
    // Closing until the size equals e.depth returns to the parent's level. After an entry at depth
    // 2, a new entry at depth 1 closes two: the depth-2 entry and the earlier depth-1 entry.
    while (navClose.size() > static_cast<std::size_t>(e.depth)) {
      nav += navClose.back();
      navClose.pop_back();
      ncx += ncxClose.back();
      ncxClose.pop_back();
    }
    const std::string text = EscapeMarkup(e.title);
    // e.file indexes pageStems and must lie within it.
    const std::string href = PageHref(pageStems[e.file]);
    nav += "<li><a href=\"" + href + "\">" + text + "</a>";
    // NCX ids count the entries from n1. playOrder follows the page's position, so entries that
    // share a page also share a play order.
    ncx += "<navPoint id=\"n" + std::to_string(++point) + "\" playOrder=\"" +
           std::to_string(e.file + 1) + "\"><navLabel><text>" + text +
           "</text></navLabel><content src=\"" + href + "\"/>\n";
    // Only an entry with children opens a nested ol inside its li. Its pending close then ends
    // both, once a shallower or equal entry arrives.
    if (e.hasChildren) {
      nav += "<ol>\n";
      navClose.emplace_back("</ol></li>\n");
    } else {
      navClose.emplace_back("</li>\n");
    }
    // NCX navPoints nest directly, so every entry closes the same way.
    ncxClose.emplace_back("</navPoint>\n");
  }
  // Whatever is still open at the end is closed from the innermost out.
  while (!navClose.empty()) {
    nav += navClose.back();
    navClose.pop_back();
    ncx += ncxClose.back();
    ncxClose.pop_back();
  }
  nav += "</ol>\n</nav>\n</body>\n</html>\n";
  ncx += "</navMap>\n</ncx>\n";

  std::string& opf = package.opf;
  opf =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
      "unique-identifier=\"bookid\" xml:lang=\"zh-CN\">\n"
      "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
      "<dc:identifier id=\"bookid\">" +
      identifier + "</dc:identifier>\n<dc:title>" + title +
      "</dc:title>\n<dc:language>zh-CN</dc:language>\n"
      "<meta property=\"dcterms:modified\">" +
      modified +
      "</meta>\n</metadata>\n<manifest>\n"
      "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" "
      "properties=\"nav\"/>\n"
      "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n";
  // The spine is built alongside the manifest and appended after it, so the reading order is
  // pageStems order.
  std::string spine = "<spine toc=\"ncx\">\n";
  // Each stem serves as both the manifest item id and the spine idref.
  for (const std::string& stem : pageStems) {
    opf += "<item id=\"" + stem + "\" href=\"" + PageHref(stem) +
           "\" media-type=\"application/xhtml+xml\"/>\n";
    spine += "<itemref idref=\"" + stem + "\"/>\n";
  }
  // Resources get ids f1, f2, ... in the set's sorted order; an unknown extension gets an empty
  // media-type.
  std::size_t resource = 0;
  for (const std::string& name : resources) {
    opf += "<item id=\"f" + std::to_string(++resource) + "\" href=\"" +
           std::string(kSiteFileFolder) + '/' + name + "\" media-type=\"" +
           std::string(BookMediaType(name)) + "\"/>\n";
  }
  opf += "</manifest>\n" + spine + "</spine>\n</package>\n";
  return package;
}

}  // namespace qmq
