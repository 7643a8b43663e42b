/*
 * Exports a manual as a web site and, when a book file is asked for, as an EPUB book as well. Run
 * reads the settings and the catalogue, then Plan walks the catalogue in pre-order and gives each
 * distinct page reference one output file and each page-less node a title file. The site's index,
 * its assets and search rows come next, then every page is rewritten once as HTML and, for a book,
 * once more as XHTML into a staging folder. The book is zipped from that folder and from the
 * copies the pages pulled in. Shared maps cache file copies so that each manual file is copied at
 * most once.
 */
#include "export/ManualExport.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "data/Catalogue.h"
#include "data/CatalogueTree.h"
#include "data/FileLookup.h"
#include "data/GbText.h"
#include "data/Settings.h"
#include "export/BookArchive.h"
#include "export/BookPackage.h"
#include "export/ExportNames.h"
#include "export/HtmlDocument.h"
#include "export/SiteAssets.h"
#include "picture/GifDecoder.h"
#include "search/SearchEngine.h"
#include "tree/TreeNavigation.h"

namespace qmq {
namespace {

namespace fs = std::filesystem;

constexpr char kLanguage[] = "zh-CN";
// The search page tests the first 259 bytes of a title.
constexpr std::size_t kSearchedTitleBytes = 259;

// One node of the catalogue in pre-order, with the file its entry leads to.
struct PlanNode {
  // Null only in a default-constructed entry; Plan always sets it.
  const CatalogueNode* node = nullptr;
  // 0 for the root; WriteIndex uses it to close list levels, and the book uses it for its
  // contents.
  int depth = 0;
  // Index into files_list_; nodes whose references differ only in case share one file.
  std::size_t file = 0;
};

// One file of the output: a page of the catalogue, or a book node's title page.
struct PlanFile {
  const CatalogueNode* node = nullptr;  // the first node that names it
  bool page = false;                    // false: a title page (the book only)
  // The letter tells pages from title pages, and each kind is numbered from 1 on its own.
  std::string stem;                     // "p00001", "t00002"
};

// Converts the GB title to UTF-8 and gives "-" for an empty one, so headings and link texts always
// have some text.
std::string Title(const CatalogueNode* node) {
  std::string title = GbToUtf8(node->Title());
  return title.empty() ? std::string("-") : title;
}

// The book's modified stamp when the request gives none, as UTC in the form 2024-01-02T03:04:05Z.
std::string NowUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  gmtime_s(&parts, &now);
#else
  gmtime_r(&now, &parts);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// A name-based identifier for the book: the same manual gives the same identifier.
std::string BookIdentifier(const std::vector<PlanNode>& nodes) {
  // Two independent 64-bit running hashes over the same bytes, so the identifier depends only on
  // the catalogue and never on the time.
  std::uint64_t a = 1469598103934665603ull;
  std::uint64_t b = 1099511628211ull * 31;
  for (const PlanNode& n : nodes) {
    // Hashes the raw GB bytes of each node's title and then its page reference, in pre-order.
    for (std::string_view part : {n.node->Title(), n.node->PageReference()}) {
      for (char c : part) {
        a = (a ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        b = (b ^ static_cast<unsigned char>(c)) * 14029467366897019727ull;
      }
      // A separator byte is mixed into a after each part, so in a the split "ab"+"c" hashes
      // differently from "a"+"bc".
      a = (a ^ 0xFF) * 1099511628211ull;
    }
  }
  char text[48];
  // Laid out like a UUID: 32 bits and 16 bits of a, a version digit fixed at 5 with 12 more bits
  // of a, then 14 bits of b behind the bits 10, and finally the low 48 bits of b.
  std::snprintf(text, sizeof text, "%08x-%04x-5%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return std::string("urn:uuid:") + text;
}

// Whether the file is a picture the reader's decoder can show (whatever its name's case).
bool DecodesAsGif(const std::string& path) {
  // Decodes the whole file; false when it cannot be opened or the decoder gives no picture.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  GifFileSource source(file);
  const bool decoded = DecodeGif(source).has_value();
  std::fclose(file);
  return decoded;
}

// One export run. It holds references to the request and the result, so it must not outlive them.
class Exporter {
 public:
  Exporter(const ExportRequest& request, ExportResult& result)
      : request_(request),
        result_(result),
        site_(request.siteFolder),
        files_(std::make_shared<FileLookup>(request.manualFolder)) {}

  void Run() {
    // A missing catalogue path is passed on as an empty string; a null root then ends the run with
    // a problem.
    const StartupValues startup = ReadSettings(request_.manualFolder);
    const CatalogueLoad load = BuildCatalogueTree(startup.cataloguePath.value_or(std::string()));
    root_ = load.tree->Root();
    if (root_ == nullptr) {
      result_.problems.push_back("no catalogue can be read in " + request_.manualFolder);
      // catalogueRead stays false, and nothing is written.
      return;
    }
    result_.catalogueRead = true;
    pages_ =
        std::make_unique<ManualPages>(request_.manualFolder, startup.catalogueBaseName, files_);
    // The book is made only when the request names a book file.
    book_ = !request_.bookFile.empty();
    // Plan must come first, since every writer below reads nodes_, files_list_ and the lookup
    // maps.
    Plan();
    // Errors in making folders are not reported here; the writes that then fail are reported by
    // Write.
    std::error_code error;
    fs::create_directories(site_ / kSitePageFolder, error);
    fs::create_directories(site_ / kSiteFileFolder, error);
    if (book_) {
      // XHTML pages wait here until WriteBook zips them; the folder is removed afterwards.
      staging_ = site_ / ".book";
      fs::create_directories(staging_, error);
    }
    // WriteAssets opens search_, which WritePages appends to and closes, so these calls keep this
    // order.
    WriteIndex();
    WriteAssets();
    WritePages();
    // WritePages fills bookFiles_, which WriteBook then needs.
    if (book_) WriteBook();
    if (book_) fs::remove_all(staging_, error);
  }

 private:
  // ---- the plan ------------------------------------------------------------------------

  void Plan() {
    // Upper-cased page reference to file index; the first node with a reference creates the file,
    // and later duplicates reuse it.
    std::unordered_map<std::string, std::size_t> byReference;
    VisitPreOrder(root_, [&](const CatalogueNode& node, int depth) {
      PlanNode entry{&node, depth, 0};
      if (node.HasPage()) {
        // GbUpper makes the key case-insensitive.
        const std::string key = GbUpper(node.PageReference());
        // On a duplicate, emplace leaves the map unchanged and it points at the existing file.
        auto [it, added] = byReference.emplace(key, files_list_.size());
        if (added) {
          files_list_.push_back({&node, true, {}});
          const std::string entryName = SplitPageReference(node.PageReference(), false);
          // Lets a link that names only the entry find the page; emplace keeps the first file when
          // two references share an entry name.
          if (!entryName.empty()) byEntry_.emplace(GbUpper(entryName), it->second);
        }
        entry.file = it->second;
      } else {
        // A page-less node always gets a title file of its own, even in a site-only run where it
        // is never written.
        entry.file = files_list_.size();
        files_list_.push_back({&node, false, {}});
      }
      nodes_.push_back(entry);
    });
    byReference_ = std::move(byReference);
    char stem[32];
    // For files page, title, page the stems are p00001, t00001, p00002.
    std::size_t counts[2] = {0, 0};  // title pages, pages
    for (std::size_t i = 0; i < files_list_.size(); ++i) {
      const bool page = files_list_[i].page;
      std::snprintf(stem, sizeof stem, "%c%05zu", page ? 'p' : 't', ++counts[page ? 1 : 0]);
      files_list_[i].stem = stem;
      // Only page files take part in the site's order and its previous and next links.
      if (files_list_[i].page) siteOrder_.push_back(i);
    }
  }

  // Relative to the site root, as the index needs it.
  std::string SitePage(std::size_t file) const {
    return std::string(kSitePageFolder) + '/' + files_list_[file].stem + ".html";
  }

  // ---- the site's own files --------------------------------------------------------------

  bool Write(const fs::path& path, std::string_view bytes) {
    // Truncates any old file. The stream's state after close counts, so a late write error is
    // still reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) result_.problems.push_back("cannot write " + path.string());
    return static_cast<bool>(out);
  }

  void WriteIndex() {
    // Escaped once here, then used in the title, the heading and the frame title.
    const std::string title = EscapeMarkup(Title(root_));
    std::string html;
    html += "<!DOCTYPE html>\n<html lang=\"";
    html += kLanguage;
    html +=
        "\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    html += title;
    html += "</title>\n<link rel=\"stylesheet\" href=\"site.css\">\n</head>\n<body>\n";
    html += "<header><button id=\"toggle\" type=\"button\" aria-controls=\"side\">";
    html += kSiteContentsLabel;
    html += "</button><h1>";
    html += title;
    html += "</h1></header>\n<div id=\"main\">\n<nav id=\"side\">\n";
    html += "<form id=\"search\"><input id=\"query\" type=\"search\" placeholder=\"";
    html += kSiteSearchLabel;
    html += "\"><button type=\"submit\">";
    html += kSiteSearchLabel;
    html += "</button></form>\n<ol id=\"hits\" hidden></ol>\n<ul id=\"contents\" class=\"tree\">\n";
    // One closer for each open list level; the innermost is last.
    std::vector<std::string> closing;
    for (const PlanNode& n : nodes_) {
      // For root (depth 0), A (1), A1 (2, a leaf), B (1): at B the stack holds three closers, and
      // two are popped, A1's "</li>" and then A's "</ul></details></li>".
      while (closing.size() > static_cast<std::size_t>(n.depth)) {
        html += closing.back();
        closing.pop_back();
      }
      std::string label;
      const std::string text = EscapeMarkup(Title(n.node));
      // Page entries open in the frame named page; title files appear only as plain text.
      if (files_list_[n.file].page) {
        label = "<a href=\"" + SitePage(n.file) + "\" target=\"page\" data-page=\"" +
                files_list_[n.file].stem + "\">" + text + "</a>";
      } else {
        label = "<span>" + text + "</span>";
      }
      if (n.node->ChildCount() > 0) {
        // Only the root's branch starts unfolded.
        html += n.depth == 0 ? "<li><details open><summary>" : "<li><details><summary>";
        html += label;
        html += "</summary><ul>\n";
        closing.emplace_back("</ul></details></li>\n");
      } else {
        html += "<li>" + label;
        closing.emplace_back("</li>\n");
      }
    }
    while (!closing.empty()) {
      html += closing.back();
      closing.pop_back();
    }
    html += "</ul>\n</nav>\n<iframe id=\"page\" name=\"page\" title=\"";
    html += title;
    html += "\" src=\"";
    // The frame starts at the first page, or blank when the manual has none.
    html += siteOrder_.empty() ? std::string("about:blank") : SitePage(siteOrder_.front());
    html += "\"></iframe>\n</div>\n<script src=\"site.js\"></script>\n</body>\n</html>\n";
    Write(site_ / "index.html", html);
  }

  void WriteAssets() {
    Write(site_ / "site.css", kSiteStyle);
    Write(site_ / "site.js", kSiteScript);
    Write(site_ / "page.css", kPageStyle);
    Write(site_ / "page.js", kPageScript);
    // The search's texts: the rows now, each page's text as the page is written.
    search_.open(site_ / "search-data.js", std::ios::binary | std::ios::trunc);
    search_ << "var qmqSearch = {rows: [\n";
    for (const PlanNode& n : nodes_) {
      // The root and page-less nodes get no search row.
      if (n.node == root_ || !n.node->HasPage()) continue;
      // Each row holds the title, the ancestor path, the stem and the folded title cut at a
      // character boundary.
      search_ << '[' << ScriptString(GbToUtf8(n.node->Title())) << ','
              << ScriptString(GbToUtf8(BuildAncestorPath(n.node))) << ','
              << ScriptString(files_list_[n.file].stem) << ','
              << ScriptString(
                     FoldLatin(GbToUtf8(CutAtCharBoundary(n.node->Title(), kSearchedTitleBytes))))
              << "],\n";
    }
    search_ << "], texts: {}};\n";
  }

  // ---- pages -----------------------------------------------------------------------------

  // The folder of the container a page came from, manual-relative with "/" separators.
  std::string ContainerFolder(const std::string& usedBase) const {
    // The manual folder and one separator are stripped only when usedBase is longer and starts
    // with it; otherwise the whole path is kept.
    std::string_view rest = usedBase;
    const std::string& folder = request_.manualFolder;
    if (rest.size() > folder.size() && rest.substr(0, folder.size()) == folder) {
      rest.remove_prefix(folder.size() + 1);
    }
    std::string relative(rest);
    // Steps by whole GB characters, so a separator-valued trail byte inside a double-byte
    // character is not replaced.
    for (std::size_t i = 0; i < relative.size(); i += GbCharLength(relative, i)) {
      if (relative[i] == kPathSeparator) relative[i] = '/';
    }
    const std::size_t slash = relative.rfind('/');
    // For "docs\part\x.dat" this gives "docs/part"; a name without any folder gives an empty
    // string.
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
  }

  // The copy in files/ of the manual file an address names; nothing when there is none or it
  // cannot be used.
  std::optional<std::string> CopyFile(const std::string& folder, std::string_view address) {
    // Resolves the address against the page's folder to a manual-relative name, then finds the
    // real file.
    const std::optional<std::string> name = ResolveManualAddress(folder, address);
    if (!name) return std::nullopt;
    const std::optional<std::string> found = files_->Find(*name);
    std::error_code error;
    if (!found || !fs::is_regular_file(fs::path(*found), error)) return std::nullopt;
    // Cached by real path, a failure included, so each file is tried once.
    if (const auto it = copies_.find(*found); it != copies_.end()) return it->second;
    const std::size_t slash = name->rfind('/');
    const std::string base = slash == std::string::npos ? *name : name->substr(slash + 1);
    // A GIF is checked by decoding it, whatever its extension's case; a broken one is cached as a
    // failure.
    if (BookMediaType(base) == "image/gif" && !DecodesAsGif(*found)) {
      result_.problems.push_back("broken picture " + GbToUtf8(*name));
      copies_.emplace(*found, std::nullopt);
      return std::nullopt;
    }
    std::string safe = SafeFileName(base, copies_.size() + 1);
    // On a clash the copy count plus one is prefixed: with 4 copies made and "a.gif" taken, the
    // name is "5-a.gif".
    if (usedNames_.count(safe) != 0) safe = std::to_string(copies_.size() + 1) + '-' + safe;
    usedNames_.insert(safe);
    // Entered before a style sheet's own references are followed, so that a sheet that
    // imports itself is copied once.
    copies_.emplace(*found, safe);
    const fs::path target = site_ / kSiteFileFolder / safe;
    bool copied = false;
    // A style sheet's own url()s are resolved from the sheet's folder, and the copies they lead to
    // are noted in usesByCopy_ under this copy's name.
    if (BookMediaType(base) == "text/css") {
      const std::optional<std::string> css = ReadText(*found);
      copied = css &&
               Write(target, RewriteStyleSheet(GbToUtf8(*css),
                                               slash == std::string::npos ? std::string()
                                                                          : name->substr(0, slash),
                                               usesByCopy_[safe]));
    } else {
      // Replaces any copy left by an earlier export.
      copied = fs::copy_file(fs::path(*found), target, fs::copy_options::overwrite_existing, error);
    }
    if (!copied) {
      result_.problems.push_back("cannot copy " + GbToUtf8(*name));
      // The failure replaces the cached name, so later lookups fail too; the name stays in
      // usedNames_.
      copies_[*found] = std::nullopt;
      return std::nullopt;
    }
    return safe;
  }

  static std::optional<std::string> ReadText(const std::string& path) {
    // Reads the raw bytes; the text is not decoded here.
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Nothing only on a read error; end of file alone does not count as one.
    return in.bad() ? std::nullopt : std::optional<std::string>(std::move(text));
  }

  // A style sheet (UTF-8) of the manual folder folder with each url() pointed at the copy of
  // the file it names (which uses receives), or "none" where there is no such file.
  std::string RewriteStyleSheet(const std::string& css, const std::string& folder,
                                std::vector<std::string>& uses) {
    // Text is copied up to each "url" and the url() is replaced; the remainder is appended after
    // the last match.
    std::string out;
    std::size_t from = 0;
    for (;;) {
      std::size_t at = from;
      // Skips every '(' whose three preceding characters do not fold to URL, so url( matches in
      // any case.
      while ((at = css.find('(', at)) != std::string::npos &&
             (at < 3 || FoldLatin(std::string_view(css).substr(at - 3, 3)) != "URL")) {
        ++at;
      }
      // An unclosed url( ends the scan, and the rest is copied unchanged.
      const std::size_t close = at == std::string::npos ? at : css.find(')', at);
      if (close == std::string::npos) break;
      std::string_view inner = std::string_view(css).substr(at + 1, close - at - 1);
      // Trims spaces and either quote from both ends; escapes inside the value are not handled.
      while (!inner.empty() &&
             (inner.front() == ' ' || inner.front() == '"' || inner.front() == '\'')) {
        inner.remove_prefix(1);
      }
      while (!inner.empty() &&
             (inner.back() == ' ' || inner.back() == '"' || inner.back() == '\'')) {
        inner.remove_suffix(1);
      }
      // Leaves out the three letters of url, which the replacement writes again.
      out.append(css, from, at - 3 - from);
      const std::optional<std::string> copy = CopyFile(folder, inner);
      if (copy) {
        out += "url(\"" + *copy + "\")";
        uses.push_back(*copy);
      } else {
        // A missing file becomes none, which leaves the property without a picture.
        out += "none";
      }
      from = close + 1;
    }
    out.append(css, from, std::string::npos);
    return out;
  }

  // Where a link of the page with reference (in folder) leads in the output (extension: the
  // pages' extension); nothing when it leads nowhere.
  std::optional<std::string> Link(std::string_view reference, const std::string& folder,
                                  std::string_view href, bool xhtml) {
    // Cases are checked in order: fragment only, web or mail address, other scheme, manual page,
    // and then a plain file.
    if (href.empty()) return std::nullopt;
    if (href.front() == '#') return std::string(href);
    const std::string lower = FoldLatin(href.substr(0, 8));
    if (lower.rfind("HTTP://", 0) == 0 || lower.rfind("HTTPS://", 0) == 0 ||
        lower.rfind("MAILTO:", 0) == 0) {
      return std::string(href);
    }
    // Any other scheme is dropped.
    if (href.find(':') != std::string_view::npos) return std::nullopt;
    const std::size_t cut = href.find_first_of("?#");
    const std::string_view path = href.substr(0, cut);
    // A fragment is kept and a query is dropped.
    const std::string fragment =
        cut != std::string_view::npos && href[cut] == '#' ? std::string(href.substr(cut)) : "";
    const std::string ext = xhtml ? ".xhtml" : ".html";
    // A picture link opens the picture, as in the reader.
    if (FoldLatin(path).find(".GIF") == std::string::npos) {
      // Converted back to GB so it matches the GB keys built by Plan.
      const std::string name = Utf8ToGb(NavigatedFileName(path, '/'));
      std::optional<std::size_t> target;
      // The entry name is tried first, then the same name as a reference in this page's container.
      if (const auto it = byEntry_.find(GbUpper(name)); it != byEntry_.end()) {
        target = it->second;
      } else if (const auto same =
                     byReference_.find(GbUpper(SameContainerReference(reference, name)));
                 same != byReference_.end()) {
        target = same->second;
      }
      if (target && !name.empty()) return files_list_[*target].stem + ext + fragment;
    }
    if (xhtml) return std::nullopt;  // a book links only to its own pages
    // On the site a link to any other manual file leads to its copy.
    const std::optional<std::string> copy = CopyFile(folder, path);
    if (!copy) return std::nullopt;
    return "../" + std::string(kSiteFileFolder) + '/' + *copy;
  }

  // Copies the file named by the URL; in a book only copies whose media type the book knows are
  // used.
  std::optional<std::string> Resource(const std::string& folder, std::string_view url, bool xhtml) {
    const std::optional<std::string> copy = CopyFile(folder, url);
    if (!copy) return std::nullopt;
    if (xhtml) {
      if (BookMediaType(*copy).empty()) return std::nullopt;
      // The copy goes into the book with what its style sheet uses.
      std::vector<std::string> pending{*copy};
      // Walks through style sheets to the files they use, so the book carries everything a sheet
      // needs.
      while (!pending.empty()) {
        const std::string next = std::move(pending.back());
        pending.pop_back();
        // An insert that fails means the copy is already listed, which also stops sheets that
        // import each other.
        if (BookMediaType(next).empty() || !bookFiles_.insert(next).second) continue;
        const std::vector<std::string>& uses = usesByCopy_[next];
        pending.insert(pending.end(), uses.begin(), uses.end());
      }
    }
    return "../" + std::string(kSiteFileFolder) + '/' + *copy;
  }

  // The site's step links of the page at position index of siteOrder_.
  std::string Steps(std::size_t index) const {
    // Previous and next links are page-relative, since all pages sit in one folder; the contents
    // link replaces the whole frame set.
    std::string steps = "<nav class=\"qmq-steps\">";
    if (index > 0) {
      steps += "<a rel=\"prev\" href=\"" + files_list_[siteOrder_[index - 1]].stem + ".html\">" +
               kSitePreviousLabel + "</a> ";
    }
    steps +=
        std::string("<a href=\"../index.html\" target=\"_top\">") + kSiteContentsLabel + "</a>";
    if (index + 1 < siteOrder_.size()) {
      steps += " <a rel=\"next\" href=\"" + files_list_[siteOrder_[index + 1]].stem + ".html\">" +
               kSiteNextLabel + "</a>";
    }
    return steps + "</nav>\n";
  }

  // The page shown for a node whose page cannot be read, or the title page of a book node.
  static std::string NoticePage(const CatalogueNode* node, std::string_view notice) {
    // A minimal document; RewritePage supplies the head parts.
    return "<html><head></head><body><h1>" + EscapeMarkup(Title(node)) + "</h1>" +
           std::string(notice) + "</body></html>";
  }

  void WritePages() {
    // Reused for every page.
    PageBytes buffer;
    std::string usedBase;
    // Advances only for page files, so it matches the page's index in siteOrder_, which was built
    // in the same order.
    std::size_t sitePosition = 0;
    for (std::size_t i = 0; i < files_list_.size(); ++i) {
      const PlanFile& file = files_list_[i];
      if (!file.page) {
        if (book_) WriteTitlePage(i);
        continue;
      }
      const std::string_view reference = file.node->PageReference();
      std::string source;
      std::string folder;
      if (pages_->ReadPage(reference, buffer, &usedBase)) {
        ++result_.pages;
        folder = ContainerFolder(usedBase);
        const std::string_view bytes(buffer.data(), buffer.size());
        // The page text ends at its first NUL byte.
        source = GbToUtf8(bytes.substr(0, bytes.find('\0')));
        // The search text comes from the full buffer, not from the cut text.
        search_ << "qmqSearch.texts[" << ScriptString(file.stem)
                << "] = " << ScriptString(FoldLatin(GbToUtf8(SearchedPageText(bytes)))) << ";\n";
      } else {
        // An unreadable page is still written as a notice, so links to it lead somewhere; it gets
        // no search text.
        ++result_.unreadable;
        result_.problems.push_back("cannot read page " + GbToUtf8(reference) + " (" +
                                   Title(file.node) + ")");
        source = NoticePage(file.node, std::string("<p>") + kSiteUnreadableNotice + " " +
                                           EscapeMarkup(GbToUtf8(reference)) + "</p>");
      }
      PageRewrite rewrite;
      rewrite.title = Title(file.node);
      rewrite.lang = kLanguage;
      // The lambdas capture this iteration's locals by reference; this is only valid because
      // RewritePage runs before the iteration ends.
      rewrite.link = [&](std::string_view href) { return Link(reference, folder, href, false); };
      rewrite.resource = [&](std::string_view url) { return Resource(folder, url, false); };
      rewrite.headEnd =
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<link rel=\"stylesheet\" href=\"../page.css\">\n";
      rewrite.bodyStart = Steps(sitePosition);
      // The same steps appear at the top and at the bottom.
      rewrite.bodyEnd = "\n" + Steps(sitePosition) + "<script src=\"../page.js\"></script>\n";
      ++sitePosition;
      Write(site_ / kSitePageFolder / (file.stem + ".html"), RewritePage(source, rewrite));
      if (book_) {
        // The book's copy has no site extras, and its links lead only to book pages.
        rewrite.markup = Markup::Xhtml;
        rewrite.link = [&](std::string_view href) { return Link(reference, folder, href, true); };
        rewrite.resource = [&](std::string_view url) { return Resource(folder, url, true); };
        rewrite.headEnd.clear();
        rewrite.bodyStart.clear();
        rewrite.bodyEnd.clear();
        Write(staging_ / (file.stem + ".xhtml"), RewritePage(source, rewrite));
      }
    }
    search_.close();
    // Any write error on the search file shows up only at close.
    if (!search_) result_.problems.push_back("cannot write search-data.js");
  }

  // A book node's title page lists its children's titles as plain text, without links.
  void WriteTitlePage(std::size_t index) {
    const PlanFile& file = files_list_[index];
    std::string list;
    for (const CatalogueNode* child : file.node->Children()) {
      list += "<li>" + EscapeMarkup(Title(child)) + "</li>";
    }
    // A node without children gets no list.
    if (!list.empty()) list = "<ul>" + list + "</ul>";
    PageRewrite rewrite;
    rewrite.markup = Markup::Xhtml;
    rewrite.title = Title(file.node);
    rewrite.lang = kLanguage;
    Write(staging_ / (file.stem + ".xhtml"), RewritePage(NoticePage(file.node, list), rewrite));
  }

  // ---- the book ----------------------------------------------------------------------------

  std::string BookHref(std::size_t file) const {
    // The path inside OEBPS, the same for every file.
    return std::string(kSitePageFolder) + '/' + files_list_[file].stem + ".xhtml";
  }

  void WriteBook() {
    std::vector<BookContentsEntry> entries;
    entries.reserve(nodes_.size());
    for (const PlanNode& n : nodes_) {
      // Each entry carries its file index, so the package can link it to the matching stem.
      entries.push_back({Title(n.node), n.depth, n.node->ChildCount() > 0, n.file});
    }
    std::vector<std::string> stems;
    stems.reserve(files_list_.size());
    for (const PlanFile& file : files_list_) stems.push_back(file.stem);
    const BookPackage package = MakeBookPackage(
        Title(root_), BookIdentifier(nodes_),
        request_.modified.empty() ? NowUtc() : request_.modified, entries, stems, bookFiles_);

    BookArchive zip;
    // The chain stops at the first failure, and zip.Error() then names it.
    bool ok = zip.Create(request_.bookFile) &&
              zip.AddText("META-INF/container.xml",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<container version=\"1.0\" "
                          "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
                          "<rootfiles>\n<rootfile full-path=\"OEBPS/package.opf\" "
                          "media-type=\"application/oebps-package+xml\"/>\n</rootfiles>\n"
                          "</container>\n") &&
              zip.AddText("OEBPS/package.opf", package.opf) &&
              zip.AddText("OEBPS/nav.xhtml", package.nav) &&
              zip.AddText("OEBPS/toc.ncx", package.ncx);
    // Every planned file is added, title pages included; in a book run all of them were staged.
    for (std::size_t i = 0; ok && i < files_list_.size(); ++i) {
      const std::string name = files_list_[i].stem + ".xhtml";
      ok = zip.AddFile("OEBPS/" + BookHref(i), (staging_ / name).string());
    }
    // bookFiles_ is a set, so its copies are added in sorted name order, each once.
    for (const std::string& name : bookFiles_) {
      if (!ok) break;
      ok = zip.AddFile("OEBPS/" + std::string(kSiteFileFolder) + '/' + name,
                       (site_ / kSiteFileFolder / name).string());
    }
    // Close is called only when every add succeeded.
    ok = ok && zip.Close();
    if (!ok) {
      result_.problems.push_back("cannot write the book " + request_.bookFile + ": " + zip.Error());
    }
    result_.bookWritten = ok;
  }

  const ExportRequest& request_;
  ExportResult& result_;
  fs::path site_;
  fs::path staging_;
  std::shared_ptr<FileLookup> files_;
  std::unique_ptr<ManualPages> pages_;
  const CatalogueNode* root_ = nullptr;
  bool book_ = false;
  std::vector<PlanNode> nodes_;
  std::vector<PlanFile> files_list_;
  std::vector<std::size_t> siteOrder_;                        // the page files, in catalogue order
  std::unordered_map<std::string, std::size_t> byReference_;  // upper-cased reference -> file
  std::unordered_map<std::string, std::size_t> byEntry_;      // upper-cased entry -> file
  // A nullopt value caches a copy that failed or was refused.
  std::map<std::string, std::optional<std::string>> copies_;  // manual file -> its copy
  // Names already given to copies in files/.
  std::set<std::string> usedNames_;
  std::set<std::string> bookFiles_;                             // copies the book's pages use
  std::map<std::string, std::vector<std::string>> usesByCopy_;  // a style sheet's copies
  // The search data file, open from WriteAssets until the end of WritePages.
  std::ofstream search_;
};

}  // namespace

// Problems are collected in the result rather than thrown; the result also tells whether the
// catalogue was read and the book was written.
ExportResult ExportManual(const ExportRequest& request) {
  ExportResult result;
  Exporter(request, result).Run();
  return result;
}

}  // namespace qmq
