/*
 * Tests the bookmark list: how a page reference becomes a row by finding its node in a catalogue
 * tree, how rows stay newest first with one row per page, how deleting and renaming report their
 * result, and how the bookmark file is read and saved. Each fixture test gets the same small tree
 * from SetUp and a fresh temporary folder. A list built on that folder reads its file there, so
 * any bytes a test writes with MarkFile are the rows the list starts from.
 */
#include "model/Bookmarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "tree/TreeNavigation.h"

using qmq::AddBookmarkOutcome;
using qmq::BookmarkList;
using qmq::CatalogueNode;
using qmq::RenameBookmarkOutcome;
using qmqtest::Gb;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

// Builds a std::tm with only the date and clock fields set; std::tm counts years from 1900 and
// months from 0, so Time(2026, 12, 7, 9, 5) holds tm_year 126 and tm_mon 11.
std::tm Time(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

// A fixed clock, so every expected row time is the text "26.12.7 9:5".
const std::tm kNow = Time(2026, 12, 7, 9, 5);

// Manual (root, has a page)
//   Chapter           (no page)
//     Section         (no page)
//       Page          c(page)
//     Twin            c(twin)
//   Top               c(top)
//   Other             C(TWIN)     a second node with Twin's page
//   ""                (empty title, no page)
//     Hidden          c(hidden)
class BookmarkTest : public ::testing::Test {
 protected:
  // The magnitude of each record's first field is the node's depth in the drawing above, and
  // records are added in pre-order, so Twin is met before Other when the tree is walked.
  void SetUp() override {
    const qmq::CatalogueRecord records[] = {
        {"0", "Manual", "c(root)"},    {"1", "Chapter", ""},
        {"2", "Section", ""},          {"-3", "Page", "c(page)"},
        {"-2", "Twin", "c(twin)"},     {"-1", "Top", "c(top)"},
        {"-1", "Other", "C(TWIN)"},    {"1", "", ""},
        {"-2", "Hidden", "c(hidden)"},
    };
    for (const auto& r : records) tree_.AddRecord(r);
  }

  const CatalogueNode* Root() const { return tree_.Root(); }
  // Gives the first node in pre-order whose title matches exactly, or null; the !found test keeps
  // that first match when titles repeat.
  const CatalogueNode* Node(std::string_view title) const {
    const CatalogueNode* found = nullptr;
    qmq::VisitPreOrder(Root(), [&](const CatalogueNode& n, int) {
      if (!found && n.Title() == title) found = &n;
    });
    return found;
  }
  std::string Folder() const { return dir_.Path().string(); }
  // The list's own file in the test folder, used to seed rows before a list reads them or to check
  // what was saved.
  std::string MarkFile() const { return dir_ / std::string(qmq::kBookmarksFileName); }

  static std::vector<std::string> Names(const BookmarkList& list) {
    std::vector<std::string> names;
    for (const auto& r : list.Rows()) names.push_back(r.name);
    return names;
  }

  qmq::CatalogueTree tree_;
  TempDir dir_;
};

}  // namespace

TEST(BookmarkTime, Format) {
  // The year loses its first two digits and the other fields keep no leading zeros: 2026 gives
  // "26", 999 gives "9", 12345 gives "345".
  struct Case {
    std::tm time;
    std::string text;
  } cases[] = {
      {Time(2026, 12, 7, 9, 5), "26.12.7 9:5"},
      {Time(2005, 1, 2, 0, 0), "05.1.2 0:0"},  // the year's digits, leading zero kept
      {Time(1999, 10, 31, 23, 59), "99.10.31 23:59"},
      {Time(999, 6, 1, 12, 30), "9.6.1 12:30"},
      {Time(12345, 6, 1, 12, 30), "345.6.1 12:30"},
  };
  for (const Case& c : cases) EXPECT_EQ(qmq::FormatBookmarkTime(c.time), c.text);
}

TEST(BookmarkPlace, NameAndPathFromTheTree) {
  qmq::CatalogueTree tree;
  const qmq::CatalogueRecord records[] = {
      {"0", "Root", ""}, {"1", "A", ""}, {"2", "", ""}, {"3", "B", ""}, {"-4", "", "c(x)"},
  };
  for (const auto& r : records) tree.AddRecord(r);
  // Root > A > untitled > B > untitled leaf, which carries the page c(x).
  const CatalogueNode* a = tree.Root()->Child(0);
  const CatalogueNode* b = a->Child(0)->Child(0);
  const CatalogueNode* leaf = b->Child(0);

  // An untitled node takes the name of its nearest titled ancestor; empty titles and the
  // root are left out of the path.
  qmq::BookmarkPlace place = qmq::BookmarkPlaceOf(leaf);
  EXPECT_EQ(place.name, "B");
  EXPECT_EQ(place.path, "A");
  place = qmq::BookmarkPlaceOf(a);
  EXPECT_EQ(place.name, "A");
  EXPECT_EQ(place.path, "");
  place = qmq::BookmarkPlaceOf(tree.Root());
  EXPECT_EQ(place.name, "");
  EXPECT_EQ(place.path, "");
  EXPECT_EQ(qmq::BuildAncestorPath(leaf), "A->B");
}

TEST_F(BookmarkTest, AddTakesNamePathTimeAndReference) {
  BookmarkList list(Folder());
  // The arguments are the reference, the selected node, the tree root and the time; removedRow
  // stays empty when no earlier row had the page.
  qmq::AddBookmarkResult result = list.AddBookmark("c(page)", nullptr, Root(), kNow);
  EXPECT_EQ(result.outcome, AddBookmarkOutcome::Added);
  EXPECT_FALSE(result.removedRow);
  ASSERT_EQ(list.Size(), 1u);
  // The path joins the titles of the ancestors below the root with "->".
  EXPECT_EQ(list.Rows()[0],
            (qmq::BookmarkRow{"Page", "26.12.7 9:5", "Chapter->Section", "c(page)"}));

  list.AddBookmark("c(top)", nullptr, Root(), kNow);
  // Each new row goes in at index 0, ahead of older rows.
  EXPECT_EQ(list.Rows()[0], (qmq::BookmarkRow{"Top", "26.12.7 9:5", "", "c(top)"}));
  // The node's title comes from the tree, the reference as the page view reports it.
  list.AddBookmark("C(HIDDEN)", nullptr, Root(), kNow);
  EXPECT_EQ(list.Rows()[0], (qmq::BookmarkRow{"Hidden", "26.12.7 9:5", "", "C(HIDDEN)"}));
}

TEST_F(BookmarkTest, SamePageTwiceIsOneRowAtTheTop) {
  BookmarkList list(Folder());
  list.AddBookmark("c(page)", nullptr, Root(), Time(2026, 1, 1, 8, 0));
  list.AddBookmark("c(top)", nullptr, Root(), kNow);
  // Before this call the rows are [Top, Page]; the new row goes in at 0, giving [Page, Top, Page],
  // so the older row is removed from index 2, matching the page reference without regard to letter
  // case.
  qmq::AddBookmarkResult result = list.AddBookmark("C(Page)", nullptr, Root(), kNow);
  EXPECT_EQ(result.removedRow, 2u);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Page", "Top"}));
  EXPECT_EQ(list.Rows()[0].time, "26.12.7 9:5");
  EXPECT_EQ(list.Rows()[0].reference, "C(Page)");
}

TEST_F(BookmarkTest, SelectedNodeIsPreferredOverTheFirstWithThePage) {
  BookmarkList list(Folder());
  // Twin comes first in pre-order; Other has the same page in another letter case.
  list.AddBookmark("c(twin)", Node("Other"), Root(), kNow);
  EXPECT_EQ(list.Rows()[0].name, "Other");
  // Top's page differs from the reference, so the lookup falls back to the first node with that
  // page in pre-order; the row for the same page is replaced, leaving one row.
  list.AddBookmark("c(twin)", Node("Top"), Root(), kNow);  // selection shows another page
  EXPECT_EQ(list.Rows()[0].name, "Twin");
  EXPECT_EQ(list.Rows()[0].path, "Chapter");
  EXPECT_EQ(list.Size(), 1u);
}

TEST_F(BookmarkTest, DefaultPageAndUnknownPageAddNothing) {
  struct Case {
    std::string reference;
    AddBookmarkOutcome outcome;
  } cases[] = {
      {"", AddBookmarkOutcome::DefaultPage},
      {"NULL", AddBookmarkOutcome::DefaultPage},
      {"null", AddBookmarkOutcome::DefaultPage},
      {"IDR_HTML_QMQ", AddBookmarkOutcome::DefaultPage},
      {"idr_html_qmq", AddBookmarkOutcome::DefaultPage},
      {"c(nowhere)", AddBookmarkOutcome::NoNode},
      {"c(page", AddBookmarkOutcome::NoNode},
  };
  // Each case gets a new list; the default page names match in any letter case, and a reference
  // with no closing bracket matches no node.
  for (const auto& c : cases) {
    BookmarkList list(Folder());
    EXPECT_EQ(list.AddBookmark(c.reference, Node("Page"), Root(), kNow).outcome, c.outcome)
        << c.reference;
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(list.Loaded());  // the list is read before the page is looked at
  }
  EXPECT_EQ(qmq::kCannotSaveBookmark, Gb("不能保存书签!"));
  BookmarkList list(Folder());
  // Without a root no node can be found, even for a page the tree has.
  EXPECT_EQ(list.AddBookmark("c(page)", nullptr, nullptr, kNow).outcome,
            AddBookmarkOutcome::NoNode);
}

TEST_F(BookmarkTest, AddReadsTheFileFirstAndTakesItsRowsAsTheyAre) {
  // Two rows for c(page) and one for another page, ended with CR LF; the add reads them in before
  // placing the new row.
  WriteFileBytes(MarkFile(), "Old\tT\tP\tc(page)\r\nOld\tT\tP\tc(page)\r\nOther\tT\tP\tc(x)\r\n");
  BookmarkList list(Folder());
  list.AddBookmark("c(page)", nullptr, Root(), kNow);
  // Only the first older row of the page goes.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Page", "Old", "Other"}));
}

TEST_F(BookmarkTest, DeleteSelectsTheRowThatTookThePlace) {
  struct Case {
    std::optional<std::size_t> selected;
    bool deleted;
    std::optional<std::size_t> selection;
    std::vector<std::string> names;
  } cases[] = {
      {4, true, 3, {"r0", "r1", "r2", "r3"}},  // the last: the new last row
      {2, true, 2, {"r0", "r1", "r3", "r4"}},  // the row that moved into index 2
      {0, true, 0, {"r1", "r2", "r3", "r4"}},
      {std::nullopt, false, std::nullopt, {"r0", "r1", "r2", "r3", "r4"}},
      {5, false, std::nullopt, {"r0", "r1", "r2", "r3", "r4"}},
  };
  // A missing selection or an index past the last row deletes nothing and selects nothing.
  for (const auto& c : cases) {
    // Each line is a name and a TAB, so the other fields of every row are empty.
    WriteFileBytes(MarkFile(),
                   "r0\t\n"
                   "r1\t\n"
                   "r2\t\n"
                   "r3\t\n"
                   "r4\t\n");
    BookmarkList list(Folder());
    list.Load();
    qmq::DeleteBookmarkResult result = list.DeleteBookmark(c.selected);
    EXPECT_EQ(result.deleted, c.deleted);
    EXPECT_EQ(result.selection, c.selection);
    EXPECT_EQ(Names(list), c.names);
  }
  WriteFileBytes(MarkFile(), "only\t\n");
  BookmarkList list(Folder());
  list.Load();
  qmq::DeleteBookmarkResult result = list.DeleteBookmark(0);
  EXPECT_TRUE(result.deleted);
  EXPECT_FALSE(result.selection);
  // The list is empty now, so index 0 is no row.
  EXPECT_FALSE(list.DeleteBookmark(0).deleted);
}

TEST_F(BookmarkTest, Rename) {
  BookmarkList list(Folder());
  list.AddBookmark("c(page)", nullptr, Root(), kNow);
  list.AddBookmark("c(top)", nullptr, Root(), kNow);
  // Both rows exist here, so only the empty name is refused.
  EXPECT_EQ(list.RenameBookmark(1, ""), RenameBookmarkOutcome::EmptyName);
  EXPECT_EQ(list.RenameBookmark(std::nullopt, "x"), RenameBookmarkOutcome::NoRow);
  // With two rows, index 2 is past the end.
  EXPECT_EQ(list.RenameBookmark(2, "x"), RenameBookmarkOutcome::NoRow);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Top", "Page"}));
  EXPECT_EQ(list.RenameBookmark(1, Gb("我的书签")), RenameBookmarkOutcome::Renamed);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Top", Gb("我的书签")}));
  EXPECT_EQ(qmq::kEnterBookmarkName, Gb("请输入新的书签名称!"));
}

// Sixty adds all stay in memory; only the saved file is capped at fifty rows.
TEST(BookmarkFile, SixtyBookmarksKeepTheFirstFifty) {
  qmq::CatalogueTree tree;
  tree.AddRecord({"0", "Manual", ""});
  for (int i = 0; i < 60; ++i) {
    tree.AddRecord({"-1", "Page " + std::to_string(i), "c(p" + std::to_string(i) + ")"});
  }
  TempDir dir;
  BookmarkList list(dir.Path().string());
  for (int i = 0; i < 60; ++i) {
    list.AddBookmark("c(p" + std::to_string(i) + ")", nullptr, tree.Root(), kNow);
  }
  ASSERT_EQ(list.Size(), 60u);
  ASSERT_TRUE(list.Save());
  const std::string bytes = ReadFileBytes(dir / std::string(qmq::kBookmarksFileName));
  // Every saved line ends in CR LF, so fifty of each character means fifty rows.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 50);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 50);

  BookmarkList again(dir.Path().string());
  again.Load();
  ASSERT_EQ(again.Size(), 50u);
  // Newest first; every row, its empty path included, as it was before the restart.
  EXPECT_EQ(again.Rows().front().name, "Page 59");
  // Newest first, the first fifty rows run from Page 59 down to Page 10; Page 9 to Page 0 are not
  // saved.
  EXPECT_EQ(again.Rows().back().name, "Page 10");
  // Compared with the first fifty rows in memory, so an empty path, as on a page right under the
  // root, reads back empty.
  EXPECT_EQ(again.Rows(),
            std::vector<qmq::BookmarkRow>(list.Rows().begin(), list.Rows().begin() + 50));
}

TEST_F(BookmarkTest, NeverLoadedListKeepsItsFile) {
  WriteFileBytes(MarkFile(), "Mark\tT\t\tc(p)\n");
  BookmarkList list(Folder());
  // A list that never read its file refuses to save and leaves the file untouched.
  EXPECT_FALSE(list.Save());
  EXPECT_EQ(ReadFileBytes(MarkFile()), "Mark\tT\t\tc(p)\n");
  // With no folder, adding still works in memory but saving fails.
  BookmarkList nowhere("");
  nowhere.AddBookmark("c(page)", nullptr, Root(), kNow);
  EXPECT_EQ(nowhere.Size(), 1u);
  EXPECT_FALSE(nowhere.Save());
}
