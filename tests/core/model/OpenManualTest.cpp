#include "model/OpenManual.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GbText.h"
#include "data/ManualLayout.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestManual.h"
#include "support/TestPaths.h"
#include "tree/TreeNavigation.h"
#include "view/PageFile.h"

namespace {

using qmqtest::Gb;
using qmqtest::TempDir;
namespace fs = std::filesystem;

// Root
//   A            (no page)
//     A1  c(a1)
//   B     c(b)
//     说明 book(P12)
const char* const kCatalogue =
    "0\tRoot\n"
    "1\tA\n"
    "-2\tA1\tc(a1)\n"
    "1\tB\tc(b)\n"
    "-2\t说明\tbook(P12)\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(text.substr(start, nl - start));
  }
  return lines;
}

const qmq::CatalogueNode* Node(const qmq::OpenManual& manual, const char* path) {
  return qmq::FindNodeByPath(manual.Root(), Gb(path));
}

TEST(OpenManual, ReadsTheSettingsAndLoadsTheCatalogueTheyName) {
  TempDir dir;
  qmqtest::WriteFileBytes(dir.Path() / "proj_pj.dat", Gb(kCatalogue));
  qmqtest::WriteFileBytes(dir.Path() / "qmqManual.cfg",
                          Gb("标题\nproj\nRoot\\B\\说明\\\n0,10,20,640,480,230,0\n"));
  const auto manual = qmq::OpenManual::Read(dir.Path().string());
  EXPECT_EQ(manual->ManualFolder(), dir.Path().string());
  EXPECT_EQ(manual->WindowTitle(), Gb("标题"));
  EXPECT_EQ(manual->CatalogueBaseName(), "proj");
  EXPECT_EQ(manual->CataloguePath(), dir / "proj_pj.dat");
  EXPECT_EQ(manual->Placement().paneWidth, 230);
  EXPECT_EQ(manual->Root(), nullptr);  // not loaded before asked
  EXPECT_EQ(manual->LoadCatalogue(), qmq::CatalogueReadOutcome::Read);
  ASSERT_NE(manual->Root(), nullptr);
  EXPECT_EQ(manual->FindSavedSelection(), Node(*manual, "Root\\B\\说明\\"));
  // The page folder follows the project.
  const auto address = manual->PageAddressOf("box(p1.htm)");
  ASSERT_TRUE(address);
  EXPECT_EQ(address->containerBase, qmq::ContainerBasePath(dir.Path().string(), "proj", "box"));
  EXPECT_EQ(address->entry, "p1.htm");
}

TEST(OpenManual, WithoutSettingsOrCatalogue) {
  TempDir dir;
  const auto manual = qmq::OpenManual::Read(dir.Path().string());
  EXPECT_EQ(manual->CatalogueBaseName(), "manual");
  EXPECT_EQ(manual->CataloguePath(), dir / "manual.dat");
  EXPECT_EQ(manual->LoadCatalogue(), qmq::CatalogueReadOutcome::Unusable);
  EXPECT_EQ(manual->Root(), nullptr);
  EXPECT_EQ(manual->FindSavedSelection(), nullptr);
  EXPECT_EQ(manual->NextPage(), nullptr);
  EXPECT_EQ(manual->ClosingSelectionPath(), " ");
}

TEST(OpenManual, PageAddresses) {
  qmq::StartupValues values;
  values.manualFolder = "/m/base";
  const qmq::OpenManual manual(values);
  struct Case {
    std::string reference;
    bool found;
    std::string container;
    std::string entry;
  };
  const Case cases[] = {
      {"box(p1.htm)", true, "box", "p1.htm"},
      {"a(b)(c)", true, "a(b)", "c"},
      {Gb("手册(第一章.htm)"), true, Gb("手册"), Gb("第一章.htm")},
      {"box", false, "", ""},
      {"(p1.htm)", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const auto address = manual.PageAddressOf(c.reference);
    ASSERT_EQ(address.has_value(), c.found);
    if (!address) continue;
    EXPECT_EQ(address->containerBase, qmq::ContainerBasePath("/m/base", "manual", c.container));
    EXPECT_EQ(address->entry, c.entry);
  }
}

TEST(OpenManual, PageStepsFollowTheSelectedNode) {
  TempDir dir;
  const auto manual = qmqtest::LoadTestManual(dir.Path().string(), Gb(kCatalogue));
  EXPECT_EQ(manual->NextPage(), nullptr);  // nothing selected
  manual->SetSelectedNode(Node(*manual, "Root\\A\\A1\\"));
  EXPECT_EQ(manual->NextPage(), Node(*manual, "Root\\B\\"));
  EXPECT_EQ(manual->PreviousPage(), Node(*manual, "Root\\B\\说明\\"));  // wraps to the last
  manual->SetSelectedNode(Node(*manual, "Root\\B\\说明\\"));
  EXPECT_EQ(manual->NextPage(), Node(*manual, "Root\\A\\A1\\"));  // wraps to the first
}

// The settings file at close: what the reader found in lines 1 and 2 stays, line 3 is the
// selected node, line 4 the placement with the pane's closing width when it is over 100.
TEST(OpenManual, WritesTheSettingsAtClose) {
  TempDir dir;
  const auto manual = qmqtest::LoadTestManual(dir.Path().string(), Gb(kCatalogue), true);
  manual->Placement() = {0, 130, 140, 600, 500, 180, 1};
  manual->SetSelectedNode(Node(*manual, "Root\\B\\说明\\"));
  manual->SetClosingPaneWidth(240);
  ASSERT_TRUE(manual->WriteFilesAtClose());
  std::vector<std::string> lines = Lines(qmqtest::ReadFileBytes(dir.Path() / "qmqManual.cfg"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], Gb("Tavoleni电子手册"));
  EXPECT_EQ(lines[1], dir / "manual.dat");
  EXPECT_EQ(lines[2], Gb("Root\\B\\说明\\"));
  EXPECT_EQ(lines[3], "0,130,140,600,500,240,1");

  // Nothing selected, a pane of 100 or less: " " and the width read at start.
  manual->SetSelectedNode(nullptr);
  manual->SetClosingPaneWidth(100);
  ASSERT_TRUE(manual->WriteFilesAtClose());
  lines = Lines(qmqtest::ReadFileBytes(dir.Path() / "qmqManual.cfg"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], " ");
  EXPECT_EQ(lines[3], "0,130,140,600,500,240,1");
}

// Line 3 is the reading position: a selection cleared by a reference that no node carries
// (an index entry, a bookmark of a removed page) leaves the node selected before it.
TEST(OpenManual, ClosingSelectionKeepsTheLastSelectedNode) {
  TempDir dir;
  const auto manual = qmqtest::LoadTestManual(dir.Path().string(), Gb(kCatalogue));
  EXPECT_EQ(manual->ClosingSelectionPath(), " ");  // nothing ever selected
  const qmq::CatalogueNode* page = Node(*manual, "Root\\B\\说明\\");
  manual->SetSelectedNode(page);
  manual->SetSearchScope(page);
  EXPECT_EQ(manual->ClosingSelectionPath(), Gb("Root\\B\\说明\\"));
  manual->SetSelectedNode(nullptr);
  EXPECT_EQ(manual->ClosingSelectionPath(), Gb("Root\\B\\说明\\"));
}

// The list files at close: a list goes to its file only when it was read (or, for the input
// history, handed over by the pane), so a list never used leaves its file as it was.
TEST(OpenManual, WritesTheListsItReadAtClose) {
  TempDir dir;
  const auto manual = qmqtest::LoadTestManual(dir.Path().string(), Gb(kCatalogue), true);
  const fs::path marks = dir.Path() / "qmqManualMark.cfg";
  const fs::path finds = dir.Path() / "qmqManualFind.cfg";
  const fs::path history = dir.Path() / "qmqManualUserInput.cfg";
  qmqtest::WriteFileBytes(marks, "Old\tT\tP\tc(old)\n");
  qmqtest::WriteFileBytes(finds, "Hit\t\tc(p)\n");
  qmqtest::WriteFileBytes(history, "old\n");

  ASSERT_TRUE(manual->WriteFilesAtClose());
  EXPECT_EQ(qmqtest::ReadFileBytes(marks), "Old\tT\tP\tc(old)\n");
  EXPECT_EQ(qmqtest::ReadFileBytes(finds), "Hit\t\tc(p)\n");
  EXPECT_EQ(qmqtest::ReadFileBytes(history), "old\n");

  manual->Bookmarks().Load();
  manual->Bookmarks().AddBookmark("c(b)", nullptr, manual->Root(), std::tm{});
  manual->SetInputHistory({"typed", "old"});
  ASSERT_TRUE(manual->WriteFilesAtClose());
  EXPECT_EQ(qmqtest::ReadFileBytes(marks), "B\t00.1.0 0:0\t \tc(b)\r\nOld\tT\tP\tc(old)\r\n");
  EXPECT_EQ(qmqtest::ReadFileBytes(finds), "Hit\t\tc(p)\n");
  EXPECT_EQ(qmqtest::ReadFileBytes(history), "typed\r\nold\r\n");
}

TEST(OpenManual, WritesNothingWithoutAManualFolder) {
  TempDir dir;
  const auto manual = qmqtest::LoadTestManual(dir.Path().string(), Gb(kCatalogue));
  EXPECT_FALSE(manual->WriteFilesAtClose());
  EXPECT_FALSE(fs::exists(dir.Path() / "qmqManual.cfg"));
}

TEST(OpenManual, ReloadingForgetsNodesOfTheOldCatalogue) {
  TempDir dir;
  const auto manual = qmqtest::LoadTestManual(dir.Path().string(), Gb(kCatalogue));
  manual->SetSelectedNode(manual->Root());
  manual->SetSearchScope(manual->Root());
  manual->LoadCatalogue();
  EXPECT_EQ(manual->SelectedNode(), nullptr);
  EXPECT_EQ(manual->SearchScope(), nullptr);
}

// One run of the reader on manualFolder: read at start, a node selected and the window moved,
// the files written at close.
bool RunOnce(const std::string& manualFolder, const std::string& userFolder, const char* select,
             const qmq::WindowPlacement& placement, int paneWidth) {
  const auto manual = qmq::OpenManual::Read(manualFolder, userFolder);
  manual->LoadCatalogue();
  manual->SetSelectedNode(Node(*manual, select));
  manual->Placement() = placement;
  manual->SetClosingPaneWidth(paneWidth);
  return manual->WriteFilesAtClose();
}

// A manual on read-only media remembers the window, the pane width and the last node across
// runs through the user's folder; the title and project of its own settings file are kept.
TEST(OpenManual, AReadOnlyManualRemembersItsStateInTheUserFolder) {
  TempDir dir;
  const fs::path base = dir.Path() / "base";
  const std::string user = qmq::UserFilesFolder((dir.Path() / "config").string(), base.string());
  fs::create_directories(base);
  qmqtest::WriteFileBytes(base / "manual.dat", Gb(kCatalogue));
  const std::string shipped = Gb("光盘手册\nmanual\nRoot\\A\\\n0,100,100,600,500,200,1\n");
  qmqtest::WriteFileBytes(base / "qmqManual.cfg", shipped);
  fs::last_write_time(base / "qmqManual.cfg",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  qmqtest::ReadOnlyFolder readOnly(base);
  if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";

  ASSERT_TRUE(RunOnce(base.string(), user, "Root\\B\\说明\\", {1, 30, 40, 700, 550, 0, 0}, 260));
  EXPECT_EQ(qmqtest::ReadFileBytes(base / "qmqManual.cfg"), shipped);

  const auto second = qmq::OpenManual::Read(base.string(), user);
  EXPECT_EQ(second->WindowTitle(), Gb("光盘手册"));
  EXPECT_EQ(second->LastSelectionPath(), Gb("Root\\B\\说明\\"));
  const qmq::WindowPlacement& p = second->Placement();
  EXPECT_EQ((std::vector<int>{p.maximised, p.left, p.top, p.width, p.height, p.paneWidth,
                              p.toolbarShown}),
            (std::vector<int>{1, 30, 40, 700, 550, 260, 0}));

  // The second run writes over the user's copy, which keeps what the first one wrote there.
  ASSERT_TRUE(RunOnce(base.string(), user, "Root\\A\\A1\\", p, 0));
  EXPECT_EQ(Lines(qmqtest::ReadFileBytes(fs::path(user) / "qmqManual.cfg")),
            (std::vector<std::string>{Gb("光盘手册"), "manual", "Root\\A\\A1\\",
                                      "1,30,40,700,550,260,0"}));
}

// The bookmarks, the saved search list and the input history of a read-only manual go to the
// user's folder too, and the next run reads them from there instead of the shipped copies.
TEST(OpenManual, AReadOnlyManualKeepsItsListsInTheUserFolder) {
  TempDir dir;
  const fs::path base = dir.Path() / "base";
  const std::string user = qmq::UserFilesFolder((dir.Path() / "config").string(), base.string());
  fs::create_directories(base);
  qmqtest::WriteFileBytes(base / "manual.dat", Gb(kCatalogue));
  const std::string shippedMarks = "Old\tT\tP\tc(old)\r\n";
  qmqtest::WriteFileBytes(base / "qmqManualMark.cfg", shippedMarks);
  fs::last_write_time(base / "qmqManualMark.cfg",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  qmqtest::ReadOnlyFolder readOnly(base);
  if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";

  {
    const auto manual = qmq::OpenManual::Read(base.string(), user);
    manual->LoadCatalogue();
    manual->Bookmarks().AddBookmark("c(b)", nullptr, manual->Root(), std::tm{});
    manual->SearchResults().Load();
    manual->SearchResults().Rows().push_back({"A1", "A", "c(a1)"});
    manual->SetInputHistory({"typed"});
    ASSERT_TRUE(manual->WriteFilesAtClose());
  }
  EXPECT_EQ(qmqtest::ReadFileBytes(base / "qmqManualMark.cfg"), shippedMarks);
  EXPECT_FALSE(fs::exists(base / "qmqManualFind.cfg"));
  EXPECT_FALSE(fs::exists(base / "qmqManualUserInput.cfg"));

  const auto next = qmq::OpenManual::Read(base.string(), user);
  next->Bookmarks().Load();
  ASSERT_EQ(next->Bookmarks().Size(), 2u);
  EXPECT_EQ(next->Bookmarks().Rows()[0].reference, "c(b)");
  EXPECT_EQ(next->Bookmarks().Rows()[1].reference, "c(old)");
  next->SearchResults().Load();
  EXPECT_EQ(next->SearchResults().Rows(), (std::vector<qmq::PanelResult>{{"A1", "A", "c(a1)"}}));
  std::vector<std::string> history;
  qmq::LoadInputHistory(next->ManualFolder(), next->UserFolder(), history);
  EXPECT_EQ(history, std::vector<std::string>{"typed"});
}

// A writable manual folder keeps its files itself; the user's folder is never made.
TEST(OpenManual, AWritableManualKeepsItsStateItself) {
  TempDir dir;
  const std::string user =
      qmq::UserFilesFolder((dir.Path() / "config").string(), dir.Path().string());
  qmqtest::WriteFileBytes(dir.Path() / "manual.dat", Gb(kCatalogue));
  ASSERT_TRUE(RunOnce(dir.Path().string(), user, "Root\\B\\", {0, 10, 20, 640, 480, 0, 1}, 250));
  EXPECT_EQ(Lines(qmqtest::ReadFileBytes(dir.Path() / "qmqManual.cfg"))[3],
            "0,10,20,640,480,250,1");
  EXPECT_FALSE(fs::exists(dir.Path() / "config"));
  EXPECT_EQ(qmq::OpenManual::Read(dir.Path().string(), user)->LastSelectionPath(), "Root\\B\\");
}

// A catalogue named on the command line replaces the settings' choice for this run only.
TEST(OpenManual, ChosenCatalogue) {
  TempDir dir;
  qmqtest::WriteFileBytes(dir.Path() / "qmqManual.cfg", "T1\nproj\n \n");
  qmqtest::WriteFileBytes(dir.Path() / "proj_pj.dat", Gb(kCatalogue));
  qmqtest::WriteFileBytes(dir.Path() / "other_pj.dat", Gb(kCatalogue));
  const auto manual = qmq::OpenManual::Read(dir.Path().string());
  EXPECT_EQ(manual->CatalogueBaseName(), "proj");
  manual->ChooseCatalogue("other");
  EXPECT_EQ(manual->CataloguePath(), dir / "other_pj.dat");
  EXPECT_EQ(manual->PageAddressOf("box(p)")->containerBase,
            qmq::ContainerBasePath(dir.Path().string(), "other", "box"));
  manual->ChooseCatalogue("manual");
  EXPECT_EQ(manual->CataloguePath(), dir / "manual.dat");
  EXPECT_EQ(manual->CatalogueBaseName(), "manual");
  ASSERT_TRUE(manual->WriteFilesAtClose());
  EXPECT_EQ(Lines(qmqtest::ReadFileBytes(dir.Path() / "qmqManual.cfg"))[1], "proj");
}

// The searched text belongs to the page a hit opens, from the moment it is shown until any
// other page is shown; a hit on the page already shown marks it at once.
TEST(OpenManual, SearchHitMarksLastUntilAnotherPageIsShown) {
  qmq::OpenManual manual;
  manual.SetCurrentPageReference("c(a1)");
  EXPECT_FALSE(manual.OpenSearchHit("c(b)", Gb("温度")));
  EXPECT_EQ(manual.SearchMarkText(), "");  // the hit's page is not shown yet
  manual.SetCurrentPageReference("c(b)");
  EXPECT_EQ(manual.SearchMarkText(), Gb("温度"));
  manual.SetCurrentPageReference("c(a1)");
  EXPECT_EQ(manual.SearchMarkText(), "");
  manual.SetCurrentPageReference("c(b)");  // the same page again, by other means
  EXPECT_EQ(manual.SearchMarkText(), "");

  // A hit on the page shown; the reference compared as the page view compares it.
  EXPECT_TRUE(manual.OpenSearchHit("C(B)", "probe"));
  EXPECT_EQ(manual.SearchMarkText(), "probe");
  manual.SetCurrentPageReference(std::string(qmq::kDefaultPageFileReference));
  EXPECT_EQ(manual.SearchMarkText(), "");

  // A hit whose page never comes marks no later visit of it.
  manual.OpenSearchHit("c(a1)", "probe");
  manual.SetCurrentPageReference("c(b)");
  manual.SetCurrentPageReference("c(a1)");
  EXPECT_EQ(manual.SearchMarkText(), "");

  // Nothing to mark: a title search's hit replaces the marks of the hit before.
  manual.OpenSearchHit("c(a1)", "probe");
  EXPECT_EQ(manual.SearchMarkText(), "probe");
  EXPECT_TRUE(manual.OpenSearchHit("c(a1)", ""));  // the page's marks go at once
  EXPECT_EQ(manual.SearchMarkText(), "");
  EXPECT_FALSE(manual.OpenSearchHit("", "probe"));  // a hit without a page
  EXPECT_EQ(manual.SearchMarkText(), "");

  // Marked once: the hit's page loaded again straight after has no marks either.
  manual.OpenSearchHit("c(b)", "probe");
  manual.SetCurrentPageReference("c(b)");
  EXPECT_EQ(manual.SearchMarkText(), "probe");
  manual.SetCurrentPageReference("c(b)");
  EXPECT_EQ(manual.SearchMarkText(), "");
}

}  // namespace
