// The search engine on small manuals built for each case.
#include "search/SearchEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "search/OrderedResults.h"
#include "search/SearchTexts.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"

using qmq::CatalogueNode;
using qmq::PanelResult;
using qmq::SearchFrontEnd;
using qmq::SearchHit;
using qmq::SearchPattern;
using qmq::SearchRequest;
using qmq::SearchRun;
using qmqtest::Gb;
using qmqtest::TestManual;

namespace {

// A whole search within rows, run as the window runs it but in one go; the rows kept.
std::vector<PanelResult> RefineAll(std::vector<PanelResult> rows, const SearchRequest& request,
                                   const qmq::RefineCallbacks& callbacks) {
  // The rows are moved into the run, which drops failing rows as it goes; TakeRows at the end
  // hands back the rows that are left.
  qmq::RefineRun run(std::move(rows), request);
  // Advance returns false while rows are left untested. A deadline of time_point::max never
  // passes, so the loop ends once a call reports the run finished or stopped.
  while (!run.Advance(callbacks, std::chrono::steady_clock::time_point::max())) {
  }
  return run.TakeRows();
}

// Builds a request on the test manual's tree and folders. The scope stays null unless one is
// given, and threads defaults to 1, whereas MakeSearchRequest leaves it at 0.
SearchRequest Request(const TestManual& m, const std::string& text, bool fullText,
                      SearchFrontEnd frontEnd = SearchFrontEnd::Panel,
                      const CatalogueNode* scope = nullptr, int threads = 1) {
  SearchRequest r;
  r.text = text;
  r.fullText = fullText;
  r.frontEnd = frontEnd;
  r.root = m.Root();
  r.scope = scope;
  r.manualFolder = m.Folder();
  r.pageFolder = TestManual::kPageFolder;
  r.threads = threads;
  return r;
}

// Runs a whole search with no event callback and collects every hit in order. The run must then
// report itself done, and its own hit count must equal the number the handler saw.
std::vector<SearchHit> Hits(const SearchRequest& request) {
  std::vector<SearchHit> hits;
  SearchRun run(request);
  run.Run({[&hits](const SearchHit& h) { hits.push_back(h); }, nullptr});
  EXPECT_TRUE(run.Done());
  EXPECT_EQ(run.HitCount(), hits.size());
  return hits;
}

// MakePanelResult yields nothing for some hits, such as the root or a node without a page
// reference, so fewer rows than hits can come back. Each row is joined as title|path|reference for
// comparison.
std::vector<std::string> PanelRows(const TestManual& m, const std::vector<SearchHit>& hits) {
  std::vector<std::string> rows;
  for (const SearchHit& h : hits) {
    if (auto row = qmq::MakePanelResult(h.node, m.Root())) {
      rows.push_back(row->title + "|" + row->path + "|" + row->reference);
    }
  }
  return rows;
}

// Each dialog line must point back at its hit's node; only the line's text is kept for comparison.
std::vector<std::string> DialogLines(const std::vector<SearchHit>& hits) {
  std::vector<std::string> lines;
  for (const SearchHit& h : hits) {
    const qmq::DialogResult line = qmq::MakeDialogResult(h);
    EXPECT_EQ(line.node, h.node);
    lines.push_back(line.text);
  }
  return lines;
}

// The tag is written as upper-case <BODY> because the page test searches behind it, so the body
// passed in is exactly the text that is searched.
std::string Page(const std::string& head, const std::string& body) {
  return "<html><head>" + head + "</head><BODY>" + body + "</body></html>";
}

}  // namespace

TEST(SearchEngine, TitleSearchFindsLetterCaseVariantsAndRecordsThemPerFrontEnd) {
  TestManual m;
  m.Add("0", "Manual ab", "c(root)");  // the root is a hit, yet never a row of the panel
  m.Add("1", "Chapter", "c(chapter)");
  m.Add("-2", "xABy", "c(p1)");
  m.Add("-2", "AB");  // a hit without a page reference
  m.Add("-2", "a b", "c(p2)");
  m.Add("1", "");  // an empty title is never a hit, and is left out of the panel's path
  m.Add("-2", "tab", "c(p3)");

  // With no scope, both front ends walk the whole tree and give the same four hits: the root,
  // xABy, AB and tab. "a b" misses because the space splits the letters.
  for (SearchFrontEnd frontEnd : {SearchFrontEnd::Panel, SearchFrontEnd::Dialog}) {
    const std::vector<SearchHit> hits = Hits(Request(m, "ab", false, frontEnd));
    ASSERT_EQ(hits.size(), 4u);
    // Only xABy and tab become panel rows, because the root is left out and AB has no page
    // reference. Tab's path is empty because its parent's title is empty.
    EXPECT_EQ(PanelRows(m, hits), (std::vector<std::string>{"xABy|Chapter|c(p1)", "tab||c(p3)"}));
    // A dialog line joins every title from the root down with "->", including the empty chapter
    // title, and then adds the matched text upper-cased; the root's own line follows the same
    // rule.
    EXPECT_EQ(DialogLines(hits),
              (std::vector<std::string>{"Manual ab->MANUAL AB", "Manual ab->Chapter->xABy->XABY",
                                        "Manual ab->Chapter->AB->AB", "Manual ab->->tab->TAB"}));
  }
}

TEST(SearchEngine, PageTextIsSearchedBehindTheBodyTag) {
  struct Case {
    const char* what;
    std::string page;
    bool hit;
  } cases[] = {
      {"in the body", Page("", "x ab y"), true},
      {"other letter case", Page("", "xAby"), true},
      {"only in the head", Page("<title>ab</title>", "nothing"), false},
      {"the tag in lower case", "<head>ab</head><body>b</body>", false},
      {"markup behind the tag counts", Page("", "<p class=\"ab\">x</p>"), true},
      {"a tag with attributes is no tag: searched from the second byte",
       "<head>ab</head><body bgcolor=white>x</body>", true},
      {"without the tag, from the second byte", "ab then nothing", false},
      {"without the tag, at the second byte", "xab", true},
      {"behind a zero byte", std::string("<BODY>x\0ab", 10), false},
      {"on a trail byte",
       Page("",
            "\xB0"
            "ab"),
       false},
      {"the tag on a trail byte is no tag", "\xB0<BODY>ab", true},
      {"empty", "", false},
  };
  // The tag is found in any letter case, but only as the exact characters "<BODY>". So "<body
  // bgcolor=white>" falls back to a search from byte 1 and finds the "ab" in the head. Without a
  // tag, "ab" at byte 0 is missed and "xab" is hit at byte 1. Text after a zero byte is not
  // searched, and a match or tag that starts on a trail byte does not count.
  const SearchPattern pattern("ab");
  for (const Case& c : cases) EXPECT_EQ(qmq::PageTextMatches(c.page, pattern), c.hit) << c.what;
}

TEST(SearchEngine, PageReferencesFindTheirContainers) {
  TestManual m;
  const std::string page = Page("", "ab");
  // A true fourth argument places the container in a sub-folder of its own name, which is the
  // second place the lookup tries.
  m.Container("c", 20050, {{"Entry.htm", page}});
  m.Container("abc", 20041, {{"abc", page}});
  m.Container("sub", 20031, {{"p", page}}, true);
  // A first-choice file with a wrong header hides a good one in the sub-folder.
  m.Container("bad", 20050, {{"p", page}}, true);
  // A file at the first-choice path that is not a valid container makes bad(p) miss, because the
  // lookup does not fall through to the good copy in the sub-folder.
  qmqtest::WriteFileBytes(m.PageFolder() / "bad.qsc", "not a container");
  // Entry names match ignoring case, and a reference without parentheses, like abc, names both the
  // container and the entry. Malformed references, a parent-folder step and the empty string all
  // miss.
  struct Case {
    std::string reference;
    bool hit;
  } cases[] = {
      {"c(entry.htm)", true}, {"c(ENTRY.HTM)", true},     {"abc", true},         {"sub(p)", true},
      {"bad(p)", false},      {"missing(p)", false},      {"c(missing)", false}, {"x)", false},
      {"(c)", false},         {"../c(entry.htm)", false}, {"", false},
  };
  // One ManualPages and one buffer are reused for every case, in the same way the search reuses
  // them from page to page.
  qmq::ManualPages pages(m.Folder(), TestManual::kPageFolder);
  qmq::PageBytes buffer;
  // An upper-case pattern still hits the lower-case "ab" in each good page.
  const SearchPattern pattern("AB");
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::PageMatches(c.reference, pattern, pages, buffer), c.hit) << c.reference;
  }
}

TEST(SearchEngine, WalksInPreOrderAndTheDialogStaysBelowItsScope) {
  TestManual m;
  m.Add("0", Gb("手册"));
  m.Add("1", Gb("第一章"));
  m.Add("-2", "1.1 ab", "c(p11)");
  m.Add("2", "1.2 ab");
  m.Add("-3", "1.2.1", "c(p121)");
  m.Add("1", Gb("第二章"));
  m.Add("-2", "2.1 ab", "c(p21)");

  std::vector<std::string> order;
  // firstInCall marks each node where a sibling run starts: the root and each first child. Later
  // siblings such as 1.2 and the second chapter are unmarked.
  for (const qmq::WalkStep& s : qmq::WalkTree(m.Root(), true)) {
    order.push_back(std::string(s.node->Title()) + (s.firstInCall ? "*" : ""));
  }
  EXPECT_EQ(order, (std::vector<std::string>{Gb("手册*"), Gb("第一章*"), "1.1 ab*", "1.2 ab",
                                             "1.2.1*", Gb("第二章"), "2.1 ab*"}));

  // With the scope set to the first chapter, the dialog finds 1.1 ab and 1.2 ab but not 2.1 ab.
  // The scope's own title does not contain the text.
  const CatalogueNode* scope = m.Node(Gb("第一章"));
  const auto scoped = Hits(Request(m, "AB", false, SearchFrontEnd::Dialog, scope));
  EXPECT_EQ(DialogLines(scoped), (std::vector<std::string>{Gb("手册->第一章->1.1 ab->1.1 AB"),
                                                           Gb("手册->第一章->1.2 ab->1.2 AB")}));
  // The caption is built from the scope's title. The searching caption shows it while the run goes
  // on, and the final caption adds the hit count, here 2.
  const std::optional<std::string> title = qmq::DialogTitleForScope(scope);
  ASSERT_TRUE(title);
  EXPECT_EQ(qmq::DialogFinalTitle(*title, scoped.size()),
            Gb("在'第一章'下查找数据 -->> 总共搜索到: 2 项"));
  EXPECT_EQ(qmq::DialogSearchingTitle(*title),
            Gb("在'第一章'下查找数据  --->>> 正在搜索，请稍侯 ....."));

  // The panel ignores the scope; the dialog without one searches the whole tree.
  EXPECT_EQ(Hits(Request(m, "AB", false, SearchFrontEnd::Panel, scope)).size(), 3u);
  EXPECT_EQ(Hits(Request(m, "AB", false, SearchFrontEnd::Dialog)).size(), 3u);
  // Without a scope, the caption is a fixed text rather than one built from a title.
  EXPECT_EQ(qmq::DialogTitleForScope(nullptr), Gb("搜索手册资料数据"));
}

TEST(SearchEngine, ADialogScopeWithoutTitleKeepsTheCaption) {
  TestManual m;
  m.Add("0", "R");
  const CatalogueNode* untitled = m.Add("1", "");
  // A scope with an empty title gives no caption at all, so the caller keeps its current caption.
  EXPECT_FALSE(qmq::DialogTitleForScope(untitled));
}

TEST(SearchEngine, StoppingFinishesTheItemInHand) {
  TestManual m;
  m.Add("0", "R");
  std::vector<qmq::PageSource> pages;
  // Six nodes under the root refer to six pages in one container. Every page holds the needle and
  // no title does, so each hit comes from a page test.
  for (int i = 0; i < 6; ++i) {
    const std::string name = "p" + std::to_string(i);
    pages.push_back({name, Page("", "needle " + name)});
    m.Add("-1", "Page " + std::to_string(i), "c(" + name + ")");
  }
  m.Container("c", 20050, pages);

  // With two threads a helper computes page tests ahead of the walk, yet the reported hits must
  // stop at the same place as with one thread.
  for (int threads : {1, 2}) {
    // Stopped by the third hit's handler: three rows, and the count says so.
    std::vector<std::string> rows;
    SearchRun run(Request(m, "NEEDLE", true, SearchFrontEnd::Panel, nullptr, threads));
    run.Run({[&](const SearchHit& h) {
               rows.push_back(qmq::MakePanelResult(h.node, m.Root())->title);
               // Asking for a stop inside the hit handler ends the run with no fourth hit
               // reported, whether there is one thread or two.
               if (rows.size() == 3) run.RequestStop();
             },
             nullptr});
    EXPECT_TRUE(run.Done());
    EXPECT_EQ(rows, (std::vector<std::string>{"Page 0", "Page 1", "Page 2"})) << threads;
    EXPECT_EQ(qmq::SearchCountText(rows.size()), Gb("总共搜索到: 3 项"));

    // Stopped from the events let through before the first page test: that page still
    // counts.
    std::size_t hits = 0;
    SearchRun dialog(Request(m, "NEEDLE", true, SearchFrontEnd::Dialog, nullptr, threads));
    // The event callback asks for a stop on its first call, which comes before Page 0 is tested.
    // That test still runs to its end and reports its hit, so exactly one hit arrives.
    dialog.Run({[&hits](const SearchHit&) { ++hits; }, [&dialog] { dialog.RequestStop(); }});
    EXPECT_EQ(hits, 1u) << threads;
  }
}

TEST(OrderedResults, StoppedHelpersTakeNoFurtherIndex) {
  // The helper is held in the index it took until the stop is asked for, so that the check
  // does not depend on how far it got: it finishes that index only, and stopping does not
  // wait for the rest.
  constexpr std::size_t kCount = 20000;
  std::atomic<int> computed{0};
  std::atomic<bool> stopAsked{false};
  // One helper thread computes results ahead of the caller; the compute function receives the
  // index and the worker number.
  qmq::OrderedResults results(
      kCount,
      [&](std::size_t index, int worker) {
        while (worker != 0 && !stopAsked) std::this_thread::yield();
        ++computed;
        // Index parity gives each result a value that Get can be checked against.
        return static_cast<std::uint8_t>(index % 2);
      },
      1);
  EXPECT_EQ(results.Get(0), 0);
  // Cancelling before the helper is let go ensures it takes no new index once it leaves the one in
  // hand.
  results.CancelHelpers();
  stopAsked = true;
  // FinishHelpers waits for the helper to end. With 20000 indices, a helper that kept going would
  // push computed far past 2.
  results.FinishHelpers();
  EXPECT_LE(computed, 2);                 // index 0, and the helper's one in hand
  // Index 19999 was never computed ahead, so Get computes it on this thread, and 19999 % 2 gives
  // 1.
  EXPECT_EQ(results.Get(kCount - 1), 1);  // the taking thread computes what it asks for
}

TEST(SearchEngine, AdvanceWalksInSlicesWithTheSameHits) {
  TestManual m;
  m.Add("0", "R");
  std::vector<qmq::PageSource> pages;
  for (int i = 0; i < 50; ++i) {
    const std::string name = "p" + std::to_string(i);
    // Every third page (0, 3, ..., 48) holds the needle, which makes 17 pages, and no title
    // contains it.
    pages.push_back({name, Page("", i % 3 == 0 ? "needle" : "hay")});
    // Every fifth node is given level 1 and the rest -2, so the nodes sit at two depths.
    m.Add(i % 5 == 0 ? "1" : "-2", "Page " + std::to_string(i), "c(" + name + ")");
  }
  m.Container("c", 20041, pages);
  // Two threads are used so that slicing is checked together with a helper computing ahead.
  const SearchRequest request = Request(m, "needle", true, SearchFrontEnd::Panel, nullptr, 2);
  std::vector<const CatalogueNode*> sliced;
  SearchRun run(request);
  int slices = 0;
  // A deadline already past: one item per slice.
  while (!run.Advance({[&](const SearchHit& h) { sliced.push_back(h.node); }, nullptr},
                      std::chrono::steady_clock::now())) {
    ++slices;
  }
  // The root and 50 pages make 51 items, so at least 50 slices end unfinished before the final
  // call completes.
  EXPECT_GE(slices, 50);
  std::vector<const CatalogueNode*> whole;
  for (const SearchHit& h : Hits(request)) whole.push_back(h.node);
  // Slicing must change neither which hits come nor their order.
  EXPECT_EQ(sliced, whole);
  EXPECT_EQ(whole.size(), 17u);
}

TEST(SearchEngine, RefiningKeepsTitlesEqualIgnoringCaseOrContainingTheTextAsTyped) {
  TestManual m;
  // p3 has no <BODY> tag, so its text is searched from byte 1, and "none" lacks "ab" either way.
  m.Container("c", 20050,
              {{"p1", Page("", "none")}, {"p2", Page("", "has aB inside")}, {"p3", "none"}});
  const std::vector<PanelResult> rows = {
      {"AB", "", "c(p1)"}, {"xAB", "", "c(p2)"}, {"xab", "", "c(p3)"}, {"xAB", "", "c(p3)"}};
  struct Case {
    bool fullText;
    std::vector<std::string> kept;  // "title reference"
    std::vector<std::size_t> dropped;
  } cases[] = {
      {false, {"AB c(p1)", "xab c(p3)"}, {1, 2}},
      {true, {"AB c(p1)", "xAB c(p2)", "xab c(p3)"}, {3}},
  };
  for (const Case& c : cases) {
    // With titles only, AB equals ab ignoring case and xab contains ab as typed, while neither xAB
    // row does either.
    SearchRequest request = Request(m, "ab", c.fullText);
    request.root = nullptr;  // refining needs no tree
    std::vector<std::size_t> dropped;
    int pumps = 0;
    const std::vector<PanelResult> kept =
        RefineAll(rows, request,
                  {[&dropped](std::size_t row) { dropped.push_back(row); }, [&pumps] { ++pumps; }});
    std::vector<std::string> got;
    for (const PanelResult& r : kept) got.push_back(r.title + " " + r.reference);
    EXPECT_EQ(got, c.kept) << c.fullText;
    // Dropped indices count in the rows as they stand at that moment. With titles only, xAB goes
    // at 1, then the second xAB goes at 2, having moved up from 3.
    EXPECT_EQ(dropped, c.dropped) << c.fullText;
    // The event callback runs once per page test. There are none with titles only, and two with
    // full text, one for each xAB row whose title failed.
    EXPECT_EQ(pumps, c.fullText ? 2 : 0);
  }

  bool called = false;
  // With no rows, neither callback is called and the result is empty.
  const auto none =
      RefineAll({}, Request(m, "ab", true),
                {[&called](std::size_t) { called = true; }, [&called] { called = true; }});
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(called);
  EXPECT_EQ(qmq::SearchCountText(none.size()), Gb("总共搜索到: 0 项"));
}

// A refinement in slices tests one row at least per slice, and a stop keeps the rows it has
// not tested.
TEST(SearchEngine, RefiningRunsInSlicesAndAStopKeepsTheUntestedRows) {
  TestManual m;
  // Rows x and z point at a page without the text, y at one with it, and the row titled ab passes
  // on its title alone.
  m.Container("c", 20050, {{"p1", Page("", "ab")}, {"p2", Page("", "none")}});
  const std::vector<PanelResult> rows = {
      {"x", "", "c(p2)"}, {"y", "", "c(p1)"}, {"z", "", "c(p2)"}, {"ab", "", "c(p2)"}};
  auto titles = [](const std::vector<PanelResult>& kept) {
    std::vector<std::string> got;
    for (const PanelResult& r : kept) got.push_back(r.title);
    return got;
  };
  {
    qmq::RefineRun run(rows, Request(m, "ab", true));
    int slices = 0;
    while (!run.Advance({}, std::chrono::steady_clock::now())) ++slices;
    EXPECT_EQ(slices, 3);
    EXPECT_EQ(titles(run.TakeRows()), (std::vector<std::string>{"y", "ab"}));
  }
  qmq::RefineRun run(rows, Request(m, "ab", true));
  std::vector<std::size_t> dropped;
  int pumps = 0;
  const qmq::RefineCallbacks callbacks{[&dropped](std::size_t row) { dropped.push_back(row); },
                                       [&] {
                                         // The second event comes with y's page test. Asking for a
                                         // stop there ends the run once y, which passes, is done.
                                         if (++pumps == 2) run.RequestStop();
                                       }};
  EXPECT_TRUE(run.Advance(callbacks, std::chrono::steady_clock::time_point::max()));
  // Only x was dropped. z stays, although its page lacks the text, because it was never tested,
  // and ab stays with it.
  EXPECT_EQ(dropped, std::vector<std::size_t>{0});
  EXPECT_EQ(titles(run.TakeRows()), (std::vector<std::string>{"y", "z", "ab"}));
}

TEST(SearchEngine, TheDialogSearchTextIsCutAtACharacterBoundary) {
  const std::string chinese = Gb("目");
  // 99 bytes plus a two-byte character make 101 bytes, so the character would cross the 100-byte
  // limit and is dropped whole.
  EXPECT_EQ(qmq::LimitDialogSearchText(std::string(99, 'a') + chinese), std::string(99, 'a'));
  // 98 bytes plus the character fill exactly 100 bytes, so only the trailing b is cut.
  EXPECT_EQ(qmq::LimitDialogSearchText(std::string(98, 'a') + chinese + "b"),
            std::string(98, 'a') + chinese);
  EXPECT_EQ(qmq::LimitDialogSearchText("short"), "short");
}

TEST(SearchEngine, EachFrontEndAsksForItsOwnTextAndPlace) {
  TestManual m;
  m.Add("0", "Root");
  const CatalogueNode* scope = m.Add("1", "A", "a(a)");
  const qmq::SearchedManual manual{m.Root(), scope, m.Folder(), "pages",
                                   std::make_shared<qmq::FileLookup>(m.Folder())};
  const std::string chinese = Gb("目");
  const std::string longText = std::string(98, 'a') + chinese + "b";
  const struct {
    SearchFrontEnd frontEnd;
    std::string typed;
    bool fullText;
    std::string text;
    const CatalogueNode* scope;
  } cases[] = {
      {SearchFrontEnd::Panel, longText, true, longText, nullptr},
      {SearchFrontEnd::Panel, "ab", false, "ab", nullptr},
      {SearchFrontEnd::Dialog, longText, false, std::string(98, 'a') + chinese, scope},
      {SearchFrontEnd::Dialog, "ab", true, "ab", scope},
  };
  // The panel takes the typed text in full and never a scope. The dialog cuts the text to 100
  // bytes, as LimitDialogSearchText does, and takes the manual's scope.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const SearchRequest r = qmq::MakeSearchRequest(c.frontEnd, c.typed, c.fullText, manual);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.fullText, c.fullText);
    EXPECT_EQ(r.frontEnd, c.frontEnd);
    EXPECT_EQ(r.root, m.Root());
    EXPECT_EQ(r.scope, c.scope);
    EXPECT_EQ(r.manualFolder, m.Folder());
    EXPECT_EQ(r.pageFolder, "pages");
    EXPECT_EQ(r.files, manual.files);
    // MakeSearchRequest leaves the thread count at 0 for every front end.
    EXPECT_EQ(r.threads, 0);
  }
}

TEST(SearchEngine, ContainersClosedToMakeRoomAreOpenedAgain) {
  // More containers than are kept open, visited twice in turn, by two threads.
  TestManual m;
  m.Add("0", "R");
  // There are six more containers than ManualPages keeps open, so opening the later ones closes
  // earlier ones.
  const int containers = static_cast<int>(qmq::ManualPages::kMaxOpen) + 6;
  for (int round = 0; round < 2; ++round) {
    for (int c = 0; c < containers; ++c) {
      const std::string name = "c" + std::to_string(c);
      // Containers are made in the first round only. Each holds a page a without the needle and a
      // page b with it.
      if (round == 0) m.Container(name, 20050, {{"a", Page("", "x")}, {"b", Page("", "needle")}});
      // Round 0 refers to each container's page a and round 1 to page b. Every container is
      // therefore closed to make room and must be opened again for its hit.
      m.Add("-1", "Page", name + (round == 0 ? "(a)" : "(b)"));
    }
  }
  for (const int threads : {1, 2}) {
    const auto hits = Hits(Request(m, "needle", true, SearchFrontEnd::Panel, nullptr, threads));
    ASSERT_EQ(hits.size(), static_cast<std::size_t>(containers)) << threads;
    // The first hit is the first node added in round 1, the root's child at index containers,
    // because round 0 added that many children before it.
    EXPECT_EQ(hits.front().node, m.Root()->Child(static_cast<std::size_t>(containers)));
  }
}
