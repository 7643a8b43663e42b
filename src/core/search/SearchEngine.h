#pragma once
// The title and full-text search over the catalogue tree, shared by the search page of the
// navigation pane (the panel) and the search dialog. There is no index: a search walks the
// tree in pre-order and tests each node's title and, in full-text mode, its page text; hits
// are reported one by one, in walk order, through callbacks.
//
// A search runs on the thread that calls it, whole (SearchRun::Run) or in slices
// (SearchRun::Advance); RequestStop may be called from any thread. Page tests may be computed
// ahead on helper threads; the hits and their order do not depend on that. The tree and the
// strings given must stay unchanged while a search runs.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CatalogueTree.h"
#include "data/FileLookup.h"
#include "data/PageContainer.h"
#include "search/PanelResult.h"
#include "search/SearchPattern.h"

namespace qmq {

class OrderedResults;

// ---- the tests ----------------------------------------------------------------------------

// A title hit: the node's title (its first 259 bytes), upper-cased, contains the search text
// upper-cased. A node without a title never matches. On a hit, *matched (when given) becomes
// the upper-cased title.
bool TitleMatches(const CatalogueNode* node, const SearchPattern& pattern,
                  std::string* matched = nullptr);

// Whether a page's text (up to its first zero byte) holds the search text behind its first
// "<BODY>" (any letter case, exactly that tag), or from its second byte when it has none.
bool PageTextMatches(std::string_view page, const SearchPattern& pattern);
// The part of a page (up to its first zero byte) that the full-text test searches: behind its
// first "<BODY>" (any letter case), or from its second byte when it has none.
std::string_view SearchedPageText(std::string_view page);

// Reads the pages of one manual for the full-text test. A reference is split into container
// and entry (a reference without parentheses names both); the container is
// "<manual folder>/<page folder>/<container>.qsc" or, when that file cannot be opened,
// "<manual folder>/<page folder>/<container>/<container>.qsc". A container is opened and its
// header and directory read once and kept open while this object lives; only when more than
// kMaxOpen others were used since its last use is it closed and, if needed again, reopened.
// Safe for use by several threads at once.
class ManualPages {
 public:
  static constexpr std::size_t kMaxOpen = 64;
  // files finds the page folder and the containers (a lookup of the manual folder's own when
  // none is given).
  ManualPages(std::string_view manualFolder, std::string_view pageFolder,
              std::shared_ptr<const FileLookup> files = nullptr);
  ~ManualPages();
  ManualPages(const ManualPages&) = delete;
  ManualPages& operator=(const ManualPages&) = delete;

  // The page named by reference into page (content and one zero byte), reusing its storage;
  // false when the container or the entry cannot be read. usedBase, when given, receives the
  // base path (without ".qsc") of the container the page came from.
  bool ReadPage(std::string_view reference, PageBytes& page, std::string* usedBase = nullptr);

 private:
  struct Container;
  std::shared_ptr<Container> Acquire(const std::string& name);

  std::string prefix_;  // "<manual folder>/<page folder>/"
  std::shared_ptr<const FileLookup> files_;
  std::mutex lock_;
  std::unordered_map<std::string, std::shared_ptr<Container>> open_;
  unsigned long long clock_ = 0;  // use stamps for closing the longest unused container
};

// The full-text test of one page reference: no reference, a container that cannot be opened
// at either place, or a page it cannot deliver are no hit. buffer is reused between calls.
bool PageMatches(std::string_view reference, const SearchPattern& pattern, ManualPages& pages,
                 PageBytes& buffer);

// ---- the walk -----------------------------------------------------------------------------

// One item of a walk, in order. firstInCall marks the start item and every first child: the
// items a walk step over a sibling list begins with (the panel lets events through there).
struct WalkStep {
  const CatalogueNode* node = nullptr;
  bool firstInCall = false;
};

// The items a search visits from start, in pre-order: start, its subtree, then, when
// withSiblings, each following sibling of start with its subtree.
std::vector<WalkStep> WalkTree(const CatalogueNode* start, bool withSiblings);

enum class SearchFrontEnd { Panel, Dialog };

struct SearchRequest {
  std::string text;  // as typed, GB 2312 bytes (the dialog limits it, LimitDialogSearchText)
  bool fullText = false;
  SearchFrontEnd frontEnd = SearchFrontEnd::Panel;
  const CatalogueNode* root = nullptr;      // the tree's root (its first root item)
  const CatalogueNode* scope = nullptr;     // dialog: the search scope item, or none
  std::string manualFolder;                 // where the page folder lies
  std::string pageFolder;                   // CatalogueBaseName
  std::shared_ptr<const FileLookup> files;  // the open manual's files; none: looked up anew
  int threads = 0;                          // threads for page tests; 0: DefaultSearchThreads()
};

// The open manual a search reads.
struct SearchedManual {
  const CatalogueNode* root = nullptr;      // the tree's root (its first root item)
  const CatalogueNode* scope = nullptr;     // the item the dialog searches below, or none
  std::string folder;                       // where the page folder lies
  std::string pageFolder;                   // CatalogueBaseName
  std::shared_ptr<const FileLookup> files;  // the manual's files; none: looked up anew
};

// What a front end's search command asks for with the text typed into it: the panel searches
// the text as typed over the whole tree, the dialog at most 100 bytes of it
// (LimitDialogSearchText) below manual.scope when there is one.
SearchRequest MakeSearchRequest(SearchFrontEnd frontEnd, std::string_view typed, bool fullText,
                                const SearchedManual& manual);

struct SearchHit {
  const CatalogueNode* node = nullptr;
  // The upper-cased title for a title hit, the upper-cased search text for a page hit.
  std::string matchedText;
};

struct SearchCallbacks {
  // Each hit, in walk order, on the thread running the walk.
  std::function<void(const SearchHit&)> hit;
  // The points where the walk lets pending window events through (the panel: before the
  // first title test of every sibling list, before and after every page test; the dialog:
  // before every page test). May call RequestStop. May be empty.
  std::function<void()> pump;
};

// How long one slice of a search run from a window (Advance from a zero timer) may keep the
// window's events waiting. Short, so that a machine busy with other work still answers input
// well within a tenth of a second; the walk loses little, as each slice tests many pages.
inline constexpr std::chrono::milliseconds kWindowSearchSlice(10);

// One search: the panel's starts at the root; the dialog's at the scope item (its subtree
// only) when one is set, else at the root.
class SearchRun {
 public:
  explicit SearchRun(SearchRequest request);
  ~SearchRun();
  SearchRun(const SearchRun&) = delete;
  SearchRun& operator=(const SearchRun&) = delete;

  // Clears the running flag: the walk finishes the item in hand and starts no other.
  // Any thread.
  void RequestStop();
  bool StopRequested() const;
  // True once the walk has visited its last item or has stopped. Any thread.
  bool Done() const { return done_.load(); }
  // The hits reported so far. Any thread.
  std::size_t HitCount() const { return hits_.load(); }

  // Walks to the end or until stopped.
  void Run(const SearchCallbacks& callbacks);
  // Walks at least one item and then until deadline passes; true when the walk is done.
  bool Advance(const SearchCallbacks& callbacks, std::chrono::steady_clock::time_point deadline);

 private:
  std::uint8_t Test(std::size_t index, int worker);

  SearchRequest request_;
  SearchPattern pattern_;
  std::vector<WalkStep> steps_;
  std::unique_ptr<ManualPages> pages_;
  std::vector<PageBytes> buffers_;  // one per worker
  std::unique_ptr<OrderedResults> results_;
  std::size_t cursor_ = 0;
  std::atomic<std::size_t> hits_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
};

// The text the page of one of request's hits marks: the searched text for a full-text search,
// nothing for a title search (its hits need not hold the text in their pages).
std::string HitMarkText(const SearchRequest& request);

// ---- the result records -------------------------------------------------------------------

// The panel's row for a hit; none for a node without a page reference and for the root.
std::optional<PanelResult> MakePanelResult(const CatalogueNode* node, const CatalogueNode* root);

// One line of the dialog's result list: the titles from the root down to the hit, joined by
// "->", then "->" and the matched text; with the hit's node.
struct DialogResult {
  std::string text;
  const CatalogueNode* node = nullptr;
};
DialogResult MakeDialogResult(const SearchHit& hit);

// ---- search within the panel's results ----------------------------------------------------

struct RefineCallbacks {
  // A row that is not kept, by its index in the list as it is at that moment (the rows
  // after it then move up).
  std::function<void(std::size_t row)> drop;
  // Called before every page test. May call RequestStop. May be empty.
  std::function<void()> pump;
};

// One search within the panel's results: keeps the rows whose title equals the search text
// ignoring letter case or contains it exactly as typed, or, in full-text mode, whose page
// holds the search text. Rows are tested in their order; a stopped refinement keeps the rows
// it has not tested yet, as they are no known misses.
class RefineRun {
 public:
  RefineRun(std::vector<PanelResult> rows, SearchRequest request);
  ~RefineRun();
  RefineRun(const RefineRun&) = delete;
  RefineRun& operator=(const RefineRun&) = delete;

  // The row in hand is finished and no other is tested. Any thread.
  void RequestStop();
  // Tests at least one row and then until deadline passes; true when done (every row tested,
  // or stopped).
  bool Advance(const RefineCallbacks& callbacks, std::chrono::steady_clock::time_point deadline);
  // The rows kept, in their order, followed by those not tested; once done.
  std::vector<PanelResult> TakeRows();

 private:
  std::uint8_t Test(std::size_t index, int worker);

  std::vector<PanelResult> rows_;
  SearchRequest request_;
  SearchPattern pattern_;
  std::unique_ptr<ManualPages> pages_;
  std::vector<PageBytes> buffers_;  // one per worker
  std::unique_ptr<OrderedResults> results_;
  std::vector<PanelResult> kept_;
  std::size_t cursor_ = 0;
  bool done_ = false;
  std::atomic<bool> stop_{false};
};

// The dialog's search text: at most 100 bytes, never ending inside a double-byte character.
std::string LimitDialogSearchText(std::string_view text);

}  // namespace qmq
