// The page search target: the full-text test of a page, as the search runs it over a page
// read from its container, against the search written as plainly as possible (a walk over
// the page's character starts, GbFindNoCase). The first byte is the search text's length,
// the search text follows, the rest is the page.
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "data/CatalogueTree.h"
#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "data/PageContainerWriter.h"
#include "search/SearchEngine.h"
#include "search/SearchPattern.h"

namespace qmqfuzz {

namespace {

constexpr std::string_view kPageFolder = "manual";
// At most this many hits of one page are compared one by one with the plain search, which
// walks the page from its first byte for each of them.
constexpr int kHitsCompared = 64;

// Whether pattern (upper-cased) stands in text at pos: single-byte Latin letters in either
// case, a byte after a lead byte of the pattern exactly.
bool StandsAt(std::string_view text, std::size_t pos, const std::string& pattern) {
  if (pos > text.size() || text.size() - pos < pattern.size()) return false;
  bool trail = false;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const auto a = static_cast<unsigned char>(text[pos + k]);
    const auto b = static_cast<unsigned char>(pattern[k]);
    const unsigned char folded = (!trail && a >= 'a' && a <= 'z') ? a - 'a' + 'A' : a;
    if (folded != b) return false;
    trail = !trail && qmq::IsGbLeadByte(b);
  }
  return true;
}

// Every hit from `from` on, as the search finds them, equals the plain walk's.
void CompareHits(std::string_view text, const qmq::SearchPattern& pattern, std::size_t from) {
  for (int n = 0; n < kHitsCompared; ++n) {
    const std::size_t fast = pattern.FindIn(text, from);
    const std::size_t plain = qmq::GbFindNoCase(text, pattern.Upper(), from);
    CheckInvariant(fast == plain, "the search and the plain walk find different places");
    if (fast == std::string_view::npos) return;
    CheckInvariant(qmq::GbIsCharStart(text, fast), "a hit starts inside a character");
    CheckInvariant(StandsAt(text, fast, pattern.Upper()), "a hit where the text is not");
    if (fast >= text.size()) return;  // an empty search text at the very end
    from = fast + 1;
  }
}

}  // namespace

void FuzzPageSearch(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view input = Bytes(data + 1, size - 1);
  const std::string_view text = input.substr(0, data[0]);
  const std::string page(input.substr(text.size()));
  const qmq::SearchPattern pattern(text);
  CheckInvariant(pattern.Upper() == qmq::GbUpper(text), "the search text upper-cased otherwise");

  // The page's text ends at its first zero byte; the search starts behind the first "<BODY>"
  // (any letter case, at a character start), or at its second byte when it has none.
  const std::string_view pageText = std::string_view(page).substr(0, page.find('\0'));
  const std::size_t body = qmq::GbFindNoCase(pageText, "<BODY>");
  const std::size_t start = body == std::string_view::npos ? 1 : body + 6;
  const bool expected = qmq::GbFindNoCase(pageText, pattern.Upper(), start) != std::string::npos;
  CompareHits(pageText, pattern, 0);
  if (start != 0) CompareHits(pageText, pattern, start);
  CheckInvariant(qmq::PageTextMatches(page, pattern) == expected,
                 "the page test differs from the plain walk");

  // The same page from its container in a manual folder, by the test the search runs on a
  // node's page reference, and by a search over a catalogue whose one page it is.
  ScratchFolder folder;
  const std::string base = qmq::ContainerBasePath(folder.Path(), kPageFolder, "c");
  std::string error;
  std::filesystem::create_directories(folder / kPageFolder);
  CheckInvariant(qmq::WritePageContainer(qmq::ContainerFilePath(base), 20050,
                                         {{"p.htm", std::string(pageText)}}, &error),
                 "the page cannot be put into a container");
  qmq::ManualPages pages(folder.Path(), kPageFolder);
  qmq::PageBytes buffer;
  CheckInvariant(qmq::PageMatches("c(p.htm)", pattern, pages, buffer) == expected,
                 "the page test of the container's page differs from the plain walk");
  CheckInvariant(!qmq::PageMatches("c(missing.htm)", pattern, pages, buffer),
                 "a page that is not there matches");

  qmq::CatalogueTree tree;
  tree.AddRecord({"0", "", ""});
  tree.AddRecord({"-1", "", "c(p.htm)"});
  const qmq::CatalogueNode* pageNode = tree.Root()->FirstChild();
  CheckInvariant(pageNode != nullptr && pageNode->HasPage(), "the catalogue has no page");
  qmq::SearchRequest request;
  request.text = std::string(text);
  request.fullText = true;
  request.root = tree.Root();
  request.manualFolder = folder.Path();
  request.pageFolder = std::string(kPageFolder);
  request.threads = 1;
  qmq::SearchRun run(request);
  int pageHits = 0;
  run.Run({[&](const qmq::SearchHit& hit) {
             CheckInvariant(hit.node == pageNode && hit.matchedText == pattern.Upper(),
                            "the search reports a hit that is not the page's");
             ++pageHits;
           },
           nullptr});
  CheckInvariant(pageHits == (expected ? 1 : 0), "the search's page hit differs from the test");
}

}  // namespace qmqfuzz
