// The search as used (containers kept open, pages read into reused buffers, the folded
// Horspool search, page tests computed ahead on helper threads) against the search written
// as plainly as possible (a recursive walk, ExtractPage for every page, upper-cased copies
// and a character-by-character find), on a generated manual full of traps.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/GbText.h"
#include "data/PageContainer.h"
#include "data/Settings.h"
#include "search/SearchEngine.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"

using qmq::CatalogueNode;
using qmq::SearchFrontEnd;
using qmqtest::Gb;
using qmqtest::TestManual;

namespace {

// One hit as compared between the two searches: the node and the text recorded as matched. The
// defaulted == lets whole hit lists be compared.
struct PlainHit {
  const CatalogueNode* node;
  std::string matched;
  bool operator==(const PlainHit&) const = default;
};

// Walks the tree recursively and tests each node with plain upper-case-and-find steps, collecting
// hits in walk order.
class PlainSearch {
 public:
  PlainSearch(const TestManual& m, const qmq::SearchRequest& r) : m_(m), r_(r) {}

  std::vector<PlainHit> Run() {
    // Only the dialog with a scope starts below the root; the panel ignores any scope.
    const bool scoped = r_.frontEnd == SearchFrontEnd::Dialog && r_.scope != nullptr;
    Walk(scoped ? r_.scope : r_.root);
    return hits_;
  }

 private:
  // Pre-order walk: the node, then its subtree through the first child, then each later sibling
  // with its own subtree.
  void Walk(const CatalogueNode* item) {
    if (item == nullptr) return;
    Test(item);
    if (item->FirstChild()) Walk(item->FirstChild());
    // The scope's siblings lie outside the scope, so a dialog walk begun there stops after the
    // scope's subtree.
    if (r_.frontEnd == SearchFrontEnd::Dialog && item == r_.scope) return;
    for (const CatalogueNode* s = item->NextSibling(); s != nullptr; s = s->NextSibling()) {
      Test(s);
      if (s->FirstChild()) Walk(s->FirstChild());
    }
  }

  void Test(const CatalogueNode* item) {
    const std::string k = qmq::GbUpper(r_.text);
    const std::string title(qmq::CutAtCharBoundary(item->Title(), 259));
    const std::string t = qmq::GbUpper(title);
    // A title hit wins, and the page is tested only when the title misses, so no node is recorded
    // twice. An empty title never hits.
    if (!title.empty() && qmq::GbFind(t, k) != std::string::npos) {
      hits_.push_back({item, t});
    } else if (r_.fullText && item->HasPage() && PageMatches(item->PageReference())) {
      // Page hits record the upper-cased search text, while title hits record the upper-cased
      // title.
      hits_.push_back({item, k});
    }
  }

  bool PageMatches(std::string_view reference) {
    const std::string container = qmq::SplitPageReference(reference, true);
    const std::string entry = qmq::SplitPageReference(reference, false);
    const std::string folder =
        m_.Folder() + qmq::kPathSeparator + r_.pageFolder + qmq::kPathSeparator;
    // The container is looked for in the page folder first, then in a sub-folder of its own name.
    // Only existence is checked, so a broken first-choice file blocks the copy in the sub-folder.
    std::string path = folder + container + ".qsc";
    if (!Openable(path)) path = folder + container + qmq::kPathSeparator + container + ".qsc";
    if (!Openable(path)) return false;
    // ExtractPage is given the path without its four-character ".qsc" suffix.
    const auto page = qmq::ExtractPage(path.substr(0, path.size() - 4), entry);
    if (!page) return false;
    // The page is read as a C string, so nothing after its first zero byte is searched.
    const std::string t = qmq::GbUpper(std::string(page->data()));
    const std::size_t body = qmq::GbFind(t, "<BODY>");
    // The tag is searched in the upper-cased page, so any letter case counts. The text is then
    // searched from six bytes on, just behind the tag, or from byte 1 when there is no tag.
    const std::size_t start = body == std::string::npos ? 1 : body + 6;
    const std::size_t found = qmq::GbFind(t, qmq::GbUpper(r_.text), start);
    return found != std::string::npos && found > 0;
  }

  static bool Openable(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a missing path report false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
  }

  const TestManual& m_;
  const qmq::SearchRequest& r_;
  std::vector<PlainHit> hits_;
};

// Words the generated pages and titles are made of: the needles in several letter cases,
// near misses, Chinese words, and byte pairs that put Latin letters or "<" on trail bytes.
std::vector<std::string> Words() {
  return {"needle",
          "NEEDLE",
          "NeEdLe",
          "needl",
          "eedle",
          "ab",
          "AB",
          "aB",
          "a",
          "b",
          Gb("目录"),
          Gb("手册"),
          Gb("温度计"),
          Gb("的"),
          "\xB0"
          "ab",
          "\xB0"
          "<BODY>",
          "\xC4"
          "NEEDLE",
          "<p>",
          "</p>",
          " ",
          " ",
          "\n",
          "<BODY>",
          "<body>",
          "<Body>",
          "<body class=x>",
          "x"};
}

std::string RandomText(std::mt19937& rng, std::size_t words) {
  // Built once. Words are joined without separators, so needles also form across word boundaries,
  // such as "a" followed by "b".
  static const std::vector<std::string> kWords = Words();
  std::uniform_int_distribution<std::size_t> pick(0, kWords.size() - 1);
  std::string s;
  for (std::size_t i = 0; i < words; ++i) s += kWords[pick(rng)];
  return s;
}

// Containers of the three versions, short and striped (long) pages, one container in its
// sub-folder, one hidden behind a broken first-choice file, references to missing entries
// and containers and one without parentheses; a tree of three levels.
void Generate(TestManual& m, std::mt19937& rng) {
  const int versions[] = {20031, 20041, 20050};
  std::uniform_int_distribution<int> chance(0, 99);
  m.Add("0", "Generated " + RandomText(rng, 2));
  for (int c = 0; c < 12; ++c) {
    const std::string container = "c" + std::to_string(c);
    std::vector<qmq::PageSource> pages;
    // Every fourth chapter refers to p0 in its own container.
    m.Add("1", "Chapter " + RandomText(rng, 3), c % 4 == 0 ? container + "(p0)" : "");
    for (int p = 0; p < 25; ++p) {
      const std::string entry = "p" + std::to_string(p);
      // One page in five is long at 1500 words; the rest take 1 to 100 words.
      const std::size_t words = chance(rng) < 20 ? 1500 : 1 + static_cast<std::size_t>(chance(rng));
      std::string text = RandomText(rng, words);
      if (chance(rng) < 10) text = "needle" + text;  // a hit only at the first byte
      // p3, p10 and p17 are stored as P3, P10 and P17 yet referenced in lower case, so entry names
      // must match ignoring case.
      pages.push_back({p % 7 == 3 ? "P" + std::to_string(p) : entry, text});
      std::string reference = container + "(" + entry + ")";
      // The last page of each container is referenced under an entry name that does not exist.
      if (p == 24) reference = container + "(missing)";
      const std::string level = p % 5 == 0 ? "2" : (p % 5 == 4 ? "-4" : "-3");
      // One node in ten gets no page reference at all.
      m.Add(level, RandomText(rng, 2), chance(rng) < 10 ? "" : reference);
    }
    // Container 5 sits in its sub-folder.
    m.Container(container, versions[c % 3], pages, c == 5);
  }
  m.Container("solo", 20050, {{"solo", "<BODY>needle ab"}});
  // Solo's reference has no parentheses.
  m.Add("1", "Solo", "solo");
  m.Add("-2", "Missing container", "gone(p1)");
  m.Container("hidden", 20031, {{"p", "<BODY>needle"}}, true);
  qmqtest::WriteFileBytes(m.PageFolder() / "hidden.qsc", "broken");
  m.Add("-2", "Hidden", "hidden(p)");
}

// Runs the engine either in one call or in slices with a deadline already past, and records each
// hit the way PlainHit does.
std::vector<PlainHit> Fast(const qmq::SearchRequest& request, bool sliced) {
  std::vector<PlainHit> hits;
  qmq::SearchRun run(request);
  const qmq::SearchCallbacks callbacks{[&hits](const qmq::SearchHit& h) {
                                         hits.push_back({h.node, h.matchedText});
                                       },
                                       nullptr};
  if (sliced) {
    while (!run.Advance(callbacks, std::chrono::steady_clock::now())) {
    }
  } else {
    run.Run(callbacks);
  }
  return hits;
}

}  // namespace

TEST(SearchFastPath, GivesThePlainWalksHits) {
  TestManual m;
  // A fixed seed keeps the generated manual the same on every run.
  std::mt19937 rng(12);
  Generate(m, rng);
  // The root's fourth child serves as the scope.
  const CatalogueNode* chapter = m.Root()->Child(3);
  ASSERT_NE(chapter, nullptr);

  std::size_t total = 0;
  // The texts include the tag itself, a byte pair found only off the character grid, a needle
  // spanning two words and a text that never occurs.
  for (const std::string& text :
       {std::string("needle"), std::string("Ab"), Gb("目录"), std::string("\xC4\xC4"),
        std::string("<body>"), std::string("NEEDLEab"), std::string("zzz")}) {
    for (const bool fullText : {false, true}) {
      // The panel is given a scope it must ignore, and the dialog runs both with and without one.
      for (const auto& [frontEnd, scope] :
           {std::pair{SearchFrontEnd::Panel, chapter}, std::pair{SearchFrontEnd::Dialog, chapter},
            std::pair{SearchFrontEnd::Dialog, static_cast<const CatalogueNode*>(nullptr)}}) {
        qmq::SearchRequest request;
        request.text = text;
        request.fullText = fullText;
        request.frontEnd = frontEnd;
        request.root = m.Root();
        request.scope = scope;
        request.manualFolder = m.Folder();
        request.pageFolder = TestManual::kPageFolder;
        const std::vector<PlainHit> expected = PlainSearch(m, request).Run();
        total += expected.size();
        // Every thread count is checked in one call, and the two-thread run is also checked in
        // slices.
        for (const int threads : {1, 2, 4}) {
          request.threads = threads;
          const std::string what = text + (fullText ? " full" : " titles") +
                                   (scope && frontEnd == SearchFrontEnd::Dialog ? " scoped" : "") +
                                   " threads " + std::to_string(threads);
          EXPECT_TRUE(Fast(request, false) == expected) << what;
          EXPECT_TRUE(Fast(request, threads == 2) == expected) << what << " sliced";
        }
      }
    }
  }
  // Ensures the comparisons were not made mostly on empty hit lists.
  EXPECT_GT(total, 1000u);
}
