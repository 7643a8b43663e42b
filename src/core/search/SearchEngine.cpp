/*
 * Runs the catalogue search and the search within earlier results. SearchRun flattens the tree
 * into steps in walk order. Each step is tested through OrderedResults, so page tests can run
 * ahead on helper threads while Advance reports hits in walk order and calls the pump between
 * items. RefineRun does the same over saved result rows, keeping or dropping each one. ManualPages
 * opens page containers on demand, keeps a bounded number open and serialises the reads of each
 * container; every worker has its own page buffer.
 */
#include "search/SearchEngine.h"

#include <cstring>
#include <utility>

#include "data/Catalogue.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "data/Settings.h"
#include "search/OrderedResults.h"
#include "tree/TreeNavigation.h"

namespace qmq {

namespace {

// A title is read as the tree gives it into a buffer of 260 bytes.
constexpr std::size_t kTitleLimit = 259;
constexpr std::size_t kDialogTextLimit = 100;
constexpr std::string_view kBodyTag = "<BODY>";

// What the test of one walk item found.
enum ItemResult : std::uint8_t { kNoTest, kTitleHit, kPageHit, kPageMiss };

// Only ASCII a to z is folded, so bytes of double-byte characters are compared unchanged.
unsigned char FoldByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// Position of the first "<BODY>" (any letter case) starting a character; npos when none.
// "<" never leads a double-byte character, so every candidate starts at one.
std::size_t FindBodyTag(std::string_view text) {
  std::size_t boundary = 0;
  std::size_t from = 0;
  // The loop continues only while a whole tag could still fit after from.
  while (text.size() - from >= kBodyTag.size()) {
    const void* lt = std::memchr(text.data() + from, '<', text.size() - from);
    if (lt == nullptr) return std::string_view::npos;
    const std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(lt) - text.data());
    if (text.size() - pos < kBodyTag.size()) return std::string_view::npos;
    bool same = true;
    // The comparison starts at 1 because memchr has already matched the '<'. The other bytes are
    // folded and compared with the upper-case tag.
    for (std::size_t i = 1; i < kBodyTag.size() && same; ++i) {
      same = FoldByte(text[pos + i]) == static_cast<unsigned char>(kBodyTag[i]);
    }
    // A candidate that IsCharStartAfter rejects is skipped, and the search resumes one byte after
    // it.
    if (same && IsCharStartAfter(text, pos, boundary)) return pos;
    from = pos + 1;
  }
  return std::string_view::npos;
}

}  // namespace

bool TitleMatches(const CatalogueNode* node, const SearchPattern& pattern, std::string* matched) {
  if (node == nullptr) return false;
  // A title longer than kTitleLimit is cut without splitting a character, so a match beyond the
  // cut is not found.
  const std::string_view title = CutAtCharBoundary(node->Title(), kTitleLimit);
  if (title.empty()) return false;
  if (pattern.FindIn(title) == std::string_view::npos) return false;
  // The whole title in upper case is reported, not just the part that matched.
  if (matched != nullptr) *matched = GbUpper(title);
  return true;
}

bool PageTextMatches(std::string_view page, const SearchPattern& pattern) {
  // strnlen stops at the first zero byte, so nothing after a zero byte in the page is searched.
  const std::size_t end = ::strnlen(page.data(), page.size());
  const std::string_view text = page.substr(0, end);
  const std::size_t body = FindBodyTag(text);
  // With no body tag the search starts at byte 1, so the first byte is never searched. Example: in
  // "<html><body>x" the tag is at 6, so the search starts at 12.
  const std::size_t start = body == std::string_view::npos ? 1 : body + kBodyTag.size();
  return pattern.FindIn(text, start) != std::string_view::npos;
}

std::string_view SearchedPageText(std::string_view page) {
  const std::string_view text = page.substr(0, ::strnlen(page.data(), page.size()));
  const std::size_t body = FindBodyTag(text);
  const std::size_t start = body == std::string_view::npos ? 1 : body + kBodyTag.size();
  // Uses the same start as PageTextMatches. A page that ends at or before the start gives an empty
  // view.
  return start < text.size() ? text.substr(start) : std::string_view();
}

// ---- ManualPages --------------------------------------------------------------------------

struct ManualPages::Container {
  // Serialises the opening of one container and the extractions from it, while other containers
  // are read in parallel.
  std::mutex lock;
  // Makes the open happen only once; a container that failed to open stays failed until it is
  // evicted.
  bool tried = false;
  PageContainerReader reader;
  unsigned long long lastUse = 0;
};

ManualPages::ManualPages(std::string_view manualFolder, std::string_view pageFolder,
                         std::shared_ptr<const FileLookup> files)
    : prefix_(PageFolderPrefix(manualFolder, pageFolder)),
      files_(files ? std::move(files) : std::make_shared<FileLookup>(std::string(manualFolder))) {}

ManualPages::~ManualPages() = default;

std::shared_ptr<ManualPages::Container> ManualPages::Acquire(const std::string& name) {
  std::lock_guard<std::mutex> guard(lock_);
  // clock_ counts acquisitions and lastUse records the latest one, so the container with the
  // smallest lastUse is the least recently used.
  ++clock_;
  if (const auto it = open_.find(name); it != open_.end()) {
    it->second->lastUse = clock_;
    return it->second;
  }
  if (open_.size() >= kMaxOpen) {
    auto oldest = open_.begin();
    for (auto it = open_.begin(); it != open_.end(); ++it) {
      if (it->second->lastUse < oldest->second->lastUse) oldest = it;
    }
    open_.erase(oldest);  // a thread still reading from it keeps it until it is done
  }
  auto container = std::make_shared<Container>();
  container->lastUse = clock_;
  open_.emplace(name, container);
  return container;
}

bool ManualPages::ReadPage(std::string_view reference, PageBytes& page, std::string* usedBase) {
  if (reference.empty()) return false;
  std::string container;
  std::string entry;
  // A reference that cannot be split into parts names a container that is also used as the entry
  // name.
  if (std::optional<PageReferenceParts> parts = SplitPageReferenceParts(reference)) {
    container = std::move(parts->container);
    entry = std::move(parts->entry);
  } else {
    container = SplitPageReference(reference, true);
    entry = container;
  }
  if (container.empty() || entry.empty()) return false;
  const std::shared_ptr<Container> c = Acquire(container);
  std::lock_guard<std::mutex> guard(c->lock);
  if (!c->tried) {
    c->tried = true;
    // The sub-folder is tried only when the first file cannot be opened at all; a first file
    // with a wrong header makes the page unreadable.
    const std::string first = prefix_ + container;
    if (!c->reader.Open(first, false, files_.get()) && !c->reader.FileFound()) {
      std::string second = first;
      second += kPathSeparator;
      second += container;
      c->reader.Open(second, false, files_.get());
    }
  }
  // usedBase is reported even when the open failed or the entry is missing.
  if (usedBase != nullptr) *usedBase = c->reader.UsedBase();
  return c->reader.IsOpen() && c->reader.Extract(entry, page);
}

bool PageMatches(std::string_view reference, const SearchPattern& pattern, ManualPages& pages,
                 PageBytes& buffer) {
  if (!pages.ReadPage(reference, buffer)) return false;
  return PageTextMatches(std::string_view(buffer.data(), buffer.size()), pattern);
}

// ---- the walk -----------------------------------------------------------------------------

std::vector<WalkStep> WalkTree(const CatalogueNode* start, bool withSiblings) {
  std::vector<WalkStep> steps;
  if (start == nullptr) return steps;
  // Items still to visit, the next one last.
  std::vector<WalkStep> todo;
  if (withSiblings) {
    std::vector<const CatalogueNode*> top;
    for (const CatalogueNode* s = start; s != nullptr; s = s->NextSibling()) top.push_back(s);
    for (std::size_t k = top.size(); k-- > 0;) todo.push_back({top[k], k == 0});
  } else {
    todo.push_back({start, true});
  }
  // The walk is pre-order with an explicit stack. Children are pushed last to first, so the first
  // child is popped next and is the only one flagged firstInCall. Example: A with children B and
  // C, and B with child D, gives A, B, D, C.
  while (!todo.empty()) {
    const WalkStep step = todo.back();
    todo.pop_back();
    steps.push_back(step);
    const auto children = step.node->Children();
    for (std::size_t k = children.size(); k-- > 0;) todo.push_back({children[k], k == 0});
  }
  return steps;
}

namespace {

// The page reader and the helper threads for the page tests of request, and one page buffer
// for each thread: a full-text search uses every thread it may, a title search reads no page
// and has no helpers. Returns the number of helpers.
int PreparePageTests(const SearchRequest& request, std::unique_ptr<ManualPages>& pages,
                     std::vector<PageBytes>& buffers) {
  int helpers = 0;
  if (request.fullText) {
    pages = std::make_unique<ManualPages>(request.manualFolder, request.pageFolder, request.files);
    // Example: threads 4 gives 3 helpers beside the taking thread, and 0 uses the hardware count.
    // A title search keeps 0 helpers and a single buffer.
    helpers = (request.threads > 0 ? request.threads : DefaultSearchThreads()) - 1;
  }
  // There is one buffer for each worker number, with 0 for the taking thread.
  buffers.resize(static_cast<std::size_t>(helpers + 1));
  return helpers;
}

}  // namespace

SearchRun::SearchRun(SearchRequest request)
    : request_(std::move(request)), pattern_(request_.text) {
  const bool dialog = request_.frontEnd == SearchFrontEnd::Dialog;
  // The dialog searches the scope item's subtree only; from the root (which has no
  // siblings) both front ends search the whole tree.
  if (dialog && request_.scope != nullptr) {
    steps_ = WalkTree(request_.scope, false);
  } else {
    steps_ = WalkTree(request_.root, true);
  }
  const int helpers = PreparePageTests(request_, pages_, buffers_);
  // Test runs on helper threads through this lambda, so steps_ and pages_ are read concurrently,
  // and each worker writes only its own buffer.
  results_ = std::make_unique<OrderedResults>(
      steps_.size(), [this](std::size_t i, int worker) { return Test(i, worker); }, helpers);
}

SearchRun::~SearchRun() = default;

void SearchRun::RequestStop() {
  stop_.store(true);
  // Helpers end after the index they hold; Advance sees stop_ before its next item.
  results_->CancelHelpers();
}

bool SearchRun::StopRequested() const { return stop_.load(); }

std::uint8_t SearchRun::Test(std::size_t index, int worker) {
  const CatalogueNode* node = steps_[index].node;
  // A title hit skips the page test, so a page is read only for nodes whose title does not match.
  if (TitleMatches(node, pattern_)) return kTitleHit;
  // kNoTest covers title searches and nodes without a page. Advance reports nothing for them and
  // does not pump.
  if (!request_.fullText || !node->HasPage()) return kNoTest;
  return PageMatches(node->PageReference(), pattern_, *pages_,
                     buffers_[static_cast<std::size_t>(worker)])
             ? kPageHit
             : kPageMiss;
}

bool SearchRun::Advance(const SearchCallbacks& callbacks,
                        std::chrono::steady_clock::time_point deadline) {
  if (done_) return true;
  const bool panel = request_.frontEnd == SearchFrontEnd::Panel;
  auto pump = [&callbacks] {
    if (callbacks.pump) callbacks.pump();
  };
  auto report = [&](const SearchHit& hit) {
    ++hits_;
    if (callbacks.hit) callbacks.hit(hit);
  };
  bool first = true;
  // The running flag is tested before every item; the item in hand is always finished.
  while (cursor_ < steps_.size() && !stop_.load()) {
    // The first item is always handled, even after the deadline, so each call makes progress.
    if (!first && std::chrono::steady_clock::now() >= deadline) return false;
    first = false;
    const WalkStep& step = steps_[cursor_];
    // In the panel the pump runs before the first of each group of siblings, the start included.
    if (panel && step.firstInCall) pump();
    const std::uint8_t result = results_->Get(cursor_);
    ++cursor_;
    if (result == kTitleHit) {
      SearchHit hit{step.node, {}};
      // The title is tested again to fill matchedText, because OrderedResults keeps only one byte
      // for each item.
      TitleMatches(step.node, pattern_, &hit.matchedText);
      report(hit);
    } else if (result == kPageHit || result == kPageMiss) {
      // Items that had a page test pump before any report; the panel pumps once more afterwards.
      pump();
      if (result == kPageHit) report(SearchHit{step.node, pattern_.Upper()});
      if (panel) pump();
    }
  }
  // A stop also ends here: done_ is set and the helpers are joined, so a stopped run does not
  // resume.
  done_ = true;
  results_->FinishHelpers();
  return true;
}

void SearchRun::Run(const SearchCallbacks& callbacks) {
  // With the largest deadline, Advance returns only when the walk has finished or been stopped.
  while (!Advance(callbacks, std::chrono::steady_clock::time_point::max())) {
  }
}

std::string HitMarkText(const SearchRequest& request) {
  // A title search gives an empty mark text.
  return request.fullText ? request.text : std::string();
}

// ---- the result records -------------------------------------------------------------------

std::optional<PanelResult> MakePanelResult(const CatalogueNode* node, const CatalogueNode* root) {
  // The root and nodes without a page give no panel row.
  if (node == nullptr || node == root || !node->HasPage()) return std::nullopt;
  return PanelResult{std::string(node->Title()), BuildAncestorPath(node),
                     std::string(node->PageReference())};
}

DialogResult MakeDialogResult(const SearchHit& hit) {
  // The text is the node's path, "->" and the matched text, which for a page hit is the search
  // text in upper case.
  DialogResult line{BuildNodePath(hit.node), hit.node};
  line.text += "->";
  line.text += hit.matchedText;
  return line;
}

// ---- search within the results ------------------------------------------------------------

namespace {
enum RefineResult : std::uint8_t { kKeptByTitle, kPageFound, kPageNotFound, kDropped };
}  // namespace

RefineRun::RefineRun(std::vector<PanelResult> rows, SearchRequest request)
    : rows_(std::move(rows)), request_(std::move(request)), pattern_(request_.text) {
  const int helpers = PreparePageTests(request_, pages_, buffers_);
  results_ = std::make_unique<OrderedResults>(
      rows_.size(), [this](std::size_t i, int worker) { return Test(i, worker); }, helpers);
}

RefineRun::~RefineRun() = default;

void RefineRun::RequestStop() {
  stop_.store(true);
  results_->CancelHelpers();
}

std::uint8_t RefineRun::Test(std::size_t index, int worker) {
  const PanelResult& row = rows_[index];
  // The title test compares the whole title ignoring letter case, but looks for the text
  // inside it exactly as typed.
  if (GbEqualsNoCase(row.title, request_.text) ||
      GbFind(row.title, request_.text) != std::string_view::npos) {
    return kKeptByTitle;
  }
  // Without full text, a row whose title does not match is dropped without reading its page.
  if (!request_.fullText) return kDropped;
  return PageMatches(row.reference, pattern_, *pages_, buffers_[static_cast<std::size_t>(worker)])
             ? kPageFound
             : kPageNotFound;
}

bool RefineRun::Advance(const RefineCallbacks& callbacks,
                        std::chrono::steady_clock::time_point deadline) {
  if (done_) return true;
  bool first = true;
  while (cursor_ < rows_.size() && !stop_.load()) {
    if (!first && std::chrono::steady_clock::now() >= deadline) return false;
    first = false;
    const std::uint8_t r = results_->Get(cursor_);
    if (r == kPageFound || r == kPageNotFound) {
      if (callbacks.pump) callbacks.pump();
    }
    if (r == kKeptByTitle || r == kPageFound) {
      kept_.push_back(std::move(rows_[cursor_]));
    } else if (callbacks.drop) {
      // drop receives the number of rows kept so far, which is the dropped row's position once the
      // rows dropped before it have been removed.
      callbacks.drop(kept_.size());
    }
    ++cursor_;
  }
  done_ = true;
  results_->FinishHelpers();
  return true;
}

std::vector<PanelResult> RefineRun::TakeRows() {
  // Rows not yet tested, as after a stop, are kept unfiltered after the kept ones and in their
  // order.
  for (std::size_t i = cursor_; i < rows_.size(); ++i) kept_.push_back(std::move(rows_[i]));
  rows_.clear();
  cursor_ = 0;
  // Leaves the run with no rows and the cursor at 0.
  return std::move(kept_);
}

SearchRequest MakeSearchRequest(SearchFrontEnd frontEnd, std::string_view typed, bool fullText,
                                const SearchedManual& manual) {
  const bool dialog = frontEnd == SearchFrontEnd::Dialog;
  SearchRequest request;
  // Only the dialog cuts the text to kDialogTextLimit bytes at a character boundary; the panel
  // searches the text as typed.
  request.text = dialog ? LimitDialogSearchText(typed) : std::string(typed);
  request.fullText = fullText;
  request.frontEnd = frontEnd;
  request.root = manual.root;
  // The panel gets no scope, so it always searches the whole tree.
  request.scope = dialog ? manual.scope : nullptr;
  request.manualFolder = manual.folder;
  request.pageFolder = manual.pageFolder;
  request.files = manual.files;
  return request;
}

std::string LimitDialogSearchText(std::string_view text) {
  return std::string(CutAtCharBoundary(text, kDialogTextLimit));
}

}  // namespace qmq
