#include "tree/TreeNavigation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qmq::CatalogueNode;

std::unique_ptr<qmq::CatalogueTree> MakeTree(const std::vector<qmq::CatalogueRecord>& records) {
  auto tree = std::make_unique<qmq::CatalogueTree>();
  for (const auto& r : records) tree->AddRecord(r);
  return tree;
}

// Pre-order search by title; tests name every node uniquely.
const CatalogueNode* Node(const qmq::CatalogueTree& tree, std::string_view title) {
  std::vector<const CatalogueNode*> stack{tree.Root()};
  while (!stack.empty()) {
    const CatalogueNode* n = stack.back();
    stack.pop_back();
    if (n->Title() == title) return n;
    for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

std::string TitleOf(const CatalogueNode* n) { return n ? std::string(n->Title()) : "(none)"; }

// Root
//   A            (no page)
//     A1  c(a1)
//     A2  c(a2)
//   B   c(b)
//     B1         (no page)
//       B1x c(b1x)
//   C            (no page, no children)
class SteppingTree : public ::testing::Test {
 protected:
  SteppingTree()
      : tree_(MakeTree({{"0", "Root", ""},
                        {"1", "A", ""},
                        {"-2", "A1", "c(a1)"},
                        {"-2", "A2", "c(a2)"},
                        {"1", "B", "c(b)"},
                        {"2", "B1", ""},
                        {"-3", "B1x", "c(b1x)"},
                        {"1", "C", ""}})) {}
  const CatalogueNode* N(std::string_view title) const {
    if (title == "(none)") return nullptr;
    const CatalogueNode* n = Node(*tree_, title);
    EXPECT_NE(n, nullptr) << title;
    return n;
  }
  const CatalogueNode* Root() const { return tree_->Root(); }
  std::unique_ptr<qmq::CatalogueTree> tree_;
};

struct Step {
  const char* from;
  const char* to;
};

TEST_F(SteppingTree, NextPageFollowsCatalogueOrderAndWraps) {
  const Step steps[] = {{"Root", "A1"}, {"A", "A1"},   {"A1", "A2"},  {"A2", "B"},
                        {"B", "B1x"},   {"B1", "B1x"}, {"B1x", "A1"}, {"C", "A1"}};
  for (const Step& s : steps) {
    EXPECT_EQ(TitleOf(qmq::NextPageTarget(N(s.from), Root())), s.to) << "from " << s.from;
  }
}

TEST_F(SteppingTree, PreviousPageTakesPreviousSiblingsAndWraps) {
  // From B1x the parent B is skipped: the step goes to the last page before B's branch.
  // From C the previous sibling B is taken although its descendants have pages.
  const Step steps[] = {{"A1", "B1x"}, {"A2", "A1"}, {"B", "A2"},     {"B1", "A2"},
                        {"B1x", "A2"}, {"C", "B"},   {"Root", "B1x"}, {"A", "B1x"}};
  for (const Step& s : steps) {
    EXPECT_EQ(TitleOf(qmq::PreviousPageTarget(N(s.from), Root())), s.to) << "from " << s.from;
  }
}

TEST_F(SteppingTree, FirstAndLastPageOfAForest) {
  const Step first[] = {{"Root", "A1"}, {"A", "A1"},     {"A2", "A2"},
                        {"B1", "B1x"},  {"C", "(none)"}, {"B1x", "B1x"}};
  for (const Step& s : first) {
    EXPECT_EQ(TitleOf(qmq::FindFirstPage(N(s.from))), s.to) << "from " << s.from;
  }
  // The last page search includes the start's following siblings; a first child entered
  // becomes the candidate even without a page (C has none and is no first child, so it is
  // passed over).
  const Step last[] = {{"A", "B1x"}, {"A1", "A2"}, {"B1", "B1x"}, {"C", "C"}, {"(none)", "(none)"}};
  for (const Step& s : last) {
    EXPECT_EQ(TitleOf(qmq::FindLastPage(N(s.from))), s.to) << "from " << s.from;
  }
}

TEST(FindLastPage, FirstChildWithoutPageBecomesTheCandidate) {
  auto tree = MakeTree({{"0", "Root", ""}, {"1", "P", "c(p)"}, {"2", "Empty", ""}});
  EXPECT_EQ(TitleOf(qmq::FindLastPage(tree->Root()->FirstChild())), "Empty");
}

TEST(NextPageTarget, AnEmptyBookLeadsOnToThePageAfterIt) {
  auto tree =
      MakeTree({{"0", "Root", ""}, {"-1", "P1", "a(p1)"}, {"1", "B", ""}, {"-1", "P2", "a(p2)"}});
  EXPECT_EQ(TitleOf(qmq::NextPageTarget(Node(*tree, "P1"), tree->Root())), "P2");
}

TEST(PageNodeForSelection, ABookWithoutPagesShowsNoPageOfAnotherBranch) {
  // B's forest (B and its siblings) holds no page; C lies in its parent's forest.
  auto tree = MakeTree({{"0", "Root", ""}, {"1", "A", ""}, {"2", "B", ""}, {"-1", "C", "c(c)"}});
  EXPECT_EQ(TitleOf(qmq::PageNodeForSelection(Node(*tree, "B"))), "(none)");
}

TEST_F(SteppingTree, SelectionShowsOwnPageOrFirstPageInReach) {
  const Step shown[] = {
      {"Root", "(none)"}, {"A", "A1"}, {"B", "B"}, {"B1", "B1x"}, {"C", "(none)"}};
  for (const Step& s : shown) {
    EXPECT_EQ(TitleOf(qmq::PageNodeForSelection(N(s.from))), s.to) << "for " << s.from;
  }
}

TEST_F(SteppingTree, FindNodeByPath) {
  const Step cases[] = {
      {"Root\\", "Root"},        {"root\\a\\A1\\", "A1"},    {"Root\\B\\B1\\B1X\\", "B1x"},
      {"Root\\A\\A1", "A"},      {"Root\\A\\X\\", "(none)"}, {"Other\\", "(none)"},
      {"\\A\\", "(none)"},       {"Root", "(none)"},         {"", "(none)"},
      {"Root\\A\\\\", "(none)"}, {"Root\\C\\", "C"}};
  for (const Step& s : cases) {
    EXPECT_EQ(TitleOf(qmq::FindNodeByPath(Root(), s.from)), s.to) << "path " << s.from;
  }
}

TEST(FindNodeByPath, AHundredThousandLevelsInOneWalk) {
  // Every title is one double-byte character whose trail byte is "\\", then a letter. A walk
  // that looked for each next separator from the path's first byte would take hours here.
  const std::string title = "\x81\x5Cn";
  qmq::CatalogueTree tree;
  tree.AddRecord({"0", "Root", ""});
  for (int level = 1; level <= 100000; ++level) tree.AddRecord({std::to_string(level), title, ""});
  const CatalogueNode* deepest = tree.Root();
  while (deepest->FirstChild()) deepest = deepest->FirstChild();
  const std::string path = qmq::BuildSelectionPath(deepest);
  ASSERT_EQ(path.size(), 5 + 100000 * (title.size() + 1));
  EXPECT_EQ(qmq::FindNodeByPath(tree.Root(), path), deepest);
  // A wrong title at the very end is still found wrong.
  EXPECT_EQ(qmq::FindNodeByPath(tree.Root(), path + "x\\"), nullptr);
}

TEST_F(SteppingTree, PathsOfANode) {
  EXPECT_EQ(qmq::BuildNodePath(N("A1")), "Root->A->A1");
  EXPECT_EQ(qmq::BuildNodePath(Root()), "Root");
  EXPECT_EQ(qmq::BuildNodePath(nullptr), "");
  EXPECT_EQ(qmq::BuildSelectionPath(N("B1x")), "Root\\B\\B1\\B1x\\");
  EXPECT_EQ(qmq::BuildSelectionPath(Root()), "Root\\");
  EXPECT_EQ(qmq::BuildSelectionPath(nullptr), " ");
  // The selection path leads back to the node it was built from.
  EXPECT_EQ(qmq::FindNodeByPath(Root(), qmq::BuildSelectionPath(N("B1x"))), N("B1x"));
}

TEST(TreeLevels, PlacementByLevelsAsThePathsShowIt) {
  struct Case {
    std::vector<qmq::CatalogueRecord> records;
    std::vector<std::string> paths;  // BuildNodePath of each record's node, in file order
  };
  const Case cases[] = {
      {{{"0", "Manual", ""}, {"1", "Chapter", ""}, {"3", "Section", ""}, {"1", "Next", ""}},
       {"Manual", "Manual->Chapter", "Manual->Chapter->Section", "Manual->Next"}},
      {{{"0", "Manual", ""}, {"0", "Second", ""}, {"1", "Below", ""}},
       {"Manual", "Manual->Second", "Manual->Second->Below"}},
      {{{"0", "Manual", ""}, {"1", "Chapter", ""}, {"-2", "Page", "c(p)"}, {"2", "Book", ""}},
       {"Manual", "Manual->Chapter", "Manual->Chapter->Page", "Manual->Chapter->Book"}},
  };
  for (const Case& c : cases) {
    auto tree = MakeTree(c.records);
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(qmq::BuildNodePath(Node(*tree, c.records[i].title)), c.paths[i]);
    }
  }
  auto tree = MakeTree({{"-1", "Manual", ""}, {"-2", "Page", "c(p)"}, {"2", "Book", ""}});
  EXPECT_FALSE(tree->Root()->IsPageKind());
  EXPECT_TRUE(Node(*tree, "Page")->IsPageKind());
  EXPECT_FALSE(Node(*tree, "Book")->IsPageKind());
}

TEST(FindNodeByEntry, MatchesTheEntryPartIgnoringCase) {
  auto tree = MakeTree({{"0", "Root", ""},
                        {"1", "Other", "book(p1)"},
                        {"1", "Whole", "P12"},
                        {"1", "Inner", "book(p12)"},
                        {"1", "Bare", "p99"}});
  struct Case {
    const char* name;
    const char* found;
  };
  const Case cases[] = {
      {"p12", "Whole"}, {"P1", "Other"}, {"p99", "Bare"}, {"book", "(none)"}, {"", "(none)"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TitleOf(qmq::FindNodeByEntry(tree->Root(), c.name)), c.found) << c.name;
  }
  // Starting past the first match finds the next one in pre-order.
  EXPECT_EQ(TitleOf(qmq::FindNodeByEntry(Node(*tree, "Inner"), "p12")), "Inner");
}

TEST(FindNodeByReference, MatchesTheWholeReferenceIgnoringCase) {
  auto tree = MakeTree({{"0", "Root", ""}, {"1", "A", "Book(P7)"}, {"2", "B", "book(p12)"}});
  EXPECT_EQ(TitleOf(qmq::FindNodeByReference(tree->Root(), "BOOK(p12)")), "B");
  EXPECT_EQ(TitleOf(qmq::FindNodeByReference(tree->Root(), "book(p7)")), "A");
  EXPECT_EQ(TitleOf(qmq::FindNodeByReference(tree->Root(), "p12")), "(none)");
  EXPECT_EQ(TitleOf(qmq::FindNodeByReference(tree->Root(), "")), "(none)");
}

TEST(NavigatedFileName, NameAfterTheLastSeparatorWithoutExtension) {
  struct Case {
    const char* path;
    char separator;
    std::string name;
  };
  const Case cases[] = {
      {"/m/base/manual/p12.htm", '/', "p12"},
      {"p12.htm", '/', "p12"},
      {"/m/a.b/p12", '/', "p12"},
      {"/m/p12.x.htm", '/', "p12.x"},
      {"C:\\m\\base\\P12.HTM", '\\', "P12"},
      {"C:\\m\\sub/p12.htm", '\\', "sub/p12"},        // forward slashes are no separators there
      {"C:\\m\\ab\x81\x5C.htm", '\\', "ab\x81\x5C"},  // a trail byte 0x5C is no separator
      {"/m/", '/', ""},
  };
  for (const Case& c : cases) EXPECT_EQ(qmq::NavigatedFileName(c.path, c.separator), c.name);
}

TEST(SameContainerReference, KeepsTheLinkInsideTheCurrentContainer) {
  EXPECT_EQ(qmq::SameContainerReference("book(p7)", "p12"), "book(p12)");
  EXPECT_EQ(qmq::SameContainerReference("p7", "p12"), "");
  EXPECT_EQ(qmq::SameContainerReference("(p7)", "p12"), "");
  EXPECT_EQ(qmq::SameContainerReference("", "p12"), "");
}

}  // namespace

TEST_F(SteppingTree, AncestorPathLeavesOutTheRootAndTheItem) {
  const std::pair<const char*, const char*> cases[] = {
      {"Root", ""}, {"A", ""}, {"A1", "A"}, {"B1", "B"}, {"B1x", "B->B1"}};
  for (const auto& [item, path] : cases) EXPECT_EQ(qmq::BuildAncestorPath(N(item)), path) << item;
  EXPECT_EQ(qmq::BuildAncestorPath(nullptr), "");
}
