/*
 * Checks that CatalogueTree turns level/title/page-reference records into a tree of book and page
 * nodes with parent, child and sibling links, one node per record and texts of any length. Outline
 * flattens a tree through VisitPreOrder into "depth kind title" strings so each case compares one
 * vector, and Add feeds "level title" pairs with empty references.
 */
#include "data/CatalogueTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPaths.h"

using qmq::CatalogueNode;
using qmq::CatalogueRecord;
using qmq::CatalogueTree;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

// "depth kind title" per node in pre-order, kind "b" (book) or "p" (page).
std::vector<std::string> Outline(const CatalogueTree& tree) {
  std::vector<std::string> out;
  qmq::VisitPreOrder(tree.Root(), [&out](const CatalogueNode& n, int depth) {
    out.push_back(std::to_string(depth) + (n.IsPageKind() ? " p " : " b ") +
                  std::string(n.Title()));
  });
  return out;
}

// Records given as "level title" pairs.
void Add(CatalogueTree& tree, const std::vector<std::pair<std::string, std::string>>& records) {
  // Every node added here has an empty page reference, so any "p" in an outline comes from the
  // record's level, not from a page.
  for (const auto& [level, title] : records) tree.AddRecord(CatalogueRecord{level, title, ""});
}

}  // namespace

// In these outlines a negative level places like its absolute value but makes a page, and a level
// jump lands only one deeper: B at level 3 after A at level 1 gets depth 2, and D at level 2 later
// returns beside B.
TEST(CatalogueTree, PlacementTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> records;
    std::vector<std::string> outline;
  } cases[] = {
      {"jump deepens by one, back-walk stops at the equal level",
       {{"0", "R"}, {"1", "A"}, {"3", "B"}, {"3", "C"}, {"2", "D"}},
       {"0 b R", "1 b A", "2 b B", "3 b C", "2 b D"}},
      {"level 0 after a deeper node is its sibling",
       {{"0", "R"}, {"1", "A"}, {"-2", "B"}, {"0", "C"}},
       {"0 b R", "1 b A", "2 p B", "2 b C"}},
      {"level 0 right after the root: children of the root",
       {{"0", "R"}, {"0", "X"}, {"0", "Y"}, {"1", "Z"}, {"0", "W"}, {"-1", "V"}},
       {"0 b R", "1 b X", "1 b Y", "2 b Z", "2 b W", "2 p V"}},
      {"back-walk over several levels",
       {{"0", "R"}, {"1", "A"}, {"2", "B"}, {"-3", "C"}, {"-1", "D"}, {"2", "E"}},
       {"0 b R", "1 b A", "2 b B", "3 p C", "1 p D", "2 b E"}},
      {"a node placed by a back-walk keeps its level for the records after it",
       {{"0", "R"}, {"1", "A"}, {"2", "B"}, {"3", "C"}, {"2", "D"}, {"1", "E"}, {"2", "F"}},
       {"0 b R", "1 b A", "2 b B", "3 b C", "2 b D", "1 b E", "2 b F"}},
      {"the same large level keeps deepening by one",
       {{"0", "R"}, {"5", "A"}, {"5", "B"}, {"5", "C"}, {"2", "D"}},
       {"0 b R", "1 b A", "2 b B", "3 b C", "2 b D"}},
      {"the root is a book whatever its level",
       {{"-4", "R"}, {"-1", "A"}, {"1", "B"}, {"x", "C"}},
       {"0 b R", "1 p A", "1 b B", "1 b C"}},
      {"only a root", {{"0", "R"}}, {"0 b R"}},
  };
  for (const Case& c : cases) {
    CatalogueTree tree;
    Add(tree, c.records);
    EXPECT_EQ(Outline(tree), c.outline) << c.name;
    // There is one node per record, even for a level like "x", so no record is dropped or merged.
    EXPECT_EQ(tree.Size(), c.records.size()) << c.name;
  }
}

TEST(CatalogueTree, NodeLinks) {
  CatalogueTree tree;
  tree.AddRecord({"0", "R", "cover(index.htm)"});
  tree.AddRecord({"1", "A", ""});
  // Both level -2 records become pages under A in their order, and B at -1 goes back beside A
  // under the root.
  tree.AddRecord({"-2", "A1", "a(1.htm)"});
  tree.AddRecord({"-2", "A2", "a(2.htm)"});
  tree.AddRecord({"-1", "B", "b(b.htm)"});
  const CatalogueNode* root = tree.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->PageReference(), "cover(index.htm)");
  EXPECT_EQ(root->Parent(), nullptr);
  ASSERT_EQ(root->ChildCount(), 2u);
  const CatalogueNode* a = root->Child(0);
  const CatalogueNode* b = root->Child(1);
  EXPECT_FALSE(a->HasPage());
  EXPECT_EQ(a->NextSibling(), b);
  EXPECT_EQ(b->PreviousSibling(), a);
  EXPECT_EQ(b->NextSibling(), nullptr);
  EXPECT_EQ(a->PreviousSibling(), nullptr);
  EXPECT_EQ(root->Child(2), nullptr);
  const CatalogueNode* a2 = a->Child(1);
  EXPECT_EQ(a2->Title(), "A2");
  EXPECT_EQ(a2->Row(), 1);
  EXPECT_EQ(a2->Parent(), a);
  EXPECT_TRUE(a2->IsPageKind());
  EXPECT_EQ(a2->PageReference(), "a(2.htm)");
}

// Titles and page references of any length come back as they were added, next to each other.
TEST(CatalogueTree, TextsOfAnyLength) {
  // The sizes sit on both sides of 128 and 16384, and one passes 65535, so lengths around those
  // boundaries are covered.
  const std::size_t sizes[] = {0, 1, 127, 128, 300, 16383, 16384, 70000};
  CatalogueTree tree;
  tree.AddRecord({"0", "R", ""});
  for (const std::size_t t : sizes) {
    for (const std::size_t r : sizes) {
      // The fill letter depends on the length, so neighbouring references differ: r = 127 gives
      // 'a' + 23, which is 'x', and r = 128 gives 'y'.
      tree.AddRecord({"1", std::string(t, 'T'), std::string(r, static_cast<char>('a' + r % 26))});
    }
  }
  const CatalogueNode* root = tree.Root();
  ASSERT_EQ(root->ChildCount(), std::size(sizes) * std::size(sizes));
  std::size_t i = 0;
  for (const std::size_t t : sizes) {
    for (const std::size_t r : sizes) {
      const CatalogueNode* node = root->Child(i++);
      EXPECT_EQ(node->Title(), std::string(t, 'T')) << t << " " << r;
      EXPECT_EQ(node->PageReference(), std::string(r, static_cast<char>('a' + r % 26)))
          << t << " " << r;
      // HasPage is true only for a non-empty reference, so r = 0 gives false.
      EXPECT_EQ(node->HasPage(), r > 0);
    }
  }
}

// Levels 0, 1, 2, ... each go one deeper, building one chain whose last node is at depth 199999.
TEST(CatalogueTree, VeryDeepChainNeedsNoRecursion) {
  CatalogueTree tree;
  const int depth = 200000;
  for (int i = 0; i < depth; ++i) tree.AddRecord({std::to_string(i), "n", ""});
  int visited = 0;
  int deepest = 0;
  qmq::VisitPreOrder(tree.Root(), [&](const CatalogueNode&, int d) {
    ++visited;
    deepest = std::max(deepest, d);
  });
  EXPECT_EQ(visited, depth);
  EXPECT_EQ(deepest, depth - 1);
}

TEST(CatalogueTree, VisitPreOrderStaysBelowItsStart) {
  CatalogueTree tree;
  Add(tree, {{"0", "R"}, {"1", "A"}, {"2", "A1"}, {"1", "B"}, {"2", "B1"}});
  std::vector<std::string> seen;
  // Starting at A, the walk reports A at depth 0 and A1 at 1, and never moves on to B and B1.
  qmq::VisitPreOrder(tree.Root()->Child(0), [&seen](const CatalogueNode& n, int d) {
    seen.push_back(std::string(n.Title()) + std::to_string(d));
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A0", "A11"}));
}

TEST(CatalogueTree, BuildFromFile) {
  TempDir dir;
  // Each line is a level, a tab and a title, with an optional tab and page reference.
  WriteFileBytes(dir / "manual.dat", "0\tManual\n1\tChapter\n-2\tPage\tc(p.htm)\n");
  qmq::CatalogueLoad load = qmq::BuildCatalogueTree(dir / "manual.dat");
  EXPECT_EQ(load.outcome, qmq::CatalogueReadOutcome::Read);
  EXPECT_EQ(Outline(*load.tree),
            (std::vector<std::string>{"0 b Manual", "1 b Chapter", "2 p Page"}));

  qmq::CatalogueLoad missing = qmq::BuildCatalogueTree(dir / "none.dat");
  // A missing file still yields an allocated tree, empty and without a root, so load.tree is
  // non-null either way.
  EXPECT_EQ(missing.outcome, qmq::CatalogueReadOutcome::Unusable);
  ASSERT_NE(missing.tree, nullptr);
  EXPECT_EQ(missing.tree->Root(), nullptr);
  EXPECT_EQ(missing.tree->Size(), 0u);
}
