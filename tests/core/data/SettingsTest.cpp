#include "data/Settings.h"

#include <gtest/gtest.h>
#ifdef __linux__
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>

#include "data/SystemTexts.h"
#include "support/TestPaths.h"

using qmq::ReadSettings;
using qmq::StartupValues;
using qmq::WindowPlacement;
using qmq::WriteSettings;
using qmqtest::Gb;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

std::string Cfg(const TempDir& dir) { return dir / "qmqManual.cfg"; }

std::vector<int> Items(const WindowPlacement& p) {
  return {p.maximised, p.left, p.top, p.width, p.height, p.paneWidth, p.toolbarShown};
}

}  // namespace

TEST(Settings, MissingFileGivesDefaults) {
  TempDir dir;
  StartupValues v = ReadSettings(dir.Path().string());
  EXPECT_EQ(v.manualFolder, dir.Path().string());
  EXPECT_EQ(v.windowTitle, std::string(qmq::kDefaultWindowTitle));
  EXPECT_EQ(v.windowTitle, Gb("Tavoleni电子手册"));
  EXPECT_EQ(v.cataloguePath, dir / "manual.dat");
  EXPECT_EQ(v.catalogueBaseName, "manual");
  EXPECT_EQ(v.lastSelectionPath, std::nullopt);
  EXPECT_EQ(Items(v.placement), (std::vector<int>{0, 100, 100, 600, 500, 200, 1}));
}

TEST(Settings, LinesAndDefaults) {
  struct Case {
    std::string file;
    std::string title;
    std::optional<std::string> selection;
  } cases[] = {
      {Gb("我的手册\n"), Gb("我的手册"), std::nullopt},
      {"T\n\nRoot\\\n", Gb("Tavoleni电子手册"), "Root\\"},  // a one-byte title
      {"Title\r\nx\r\nAB\r\n", "Title", std::nullopt},      // two bytes are no path
      {"Title\nx\nABC\n", "Title", "ABC"},
      {"Title\nx\nRoot\\Sub\\", "Title", "Root\\Sub\\"},  // last line without line feed
      {"", Gb("Tavoleni电子手册"), std::nullopt},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(Cfg(dir), c.file);
    StartupValues v = ReadSettings(dir.Path().string());
    EXPECT_EQ(v.windowTitle, c.title) << c.file;
    EXPECT_EQ(v.lastSelectionPath, c.selection) << c.file;
    EXPECT_EQ(v.cataloguePath, dir / "manual.dat") << c.file;
  }
}

TEST(Settings, PlacementParsingAndRanges) {
  struct Case {
    std::string line;
    std::vector<int> items;
  } cases[] = {
      {"1,50,60", {1, 50, 60, 600, 500, 200, 1}},
      {"0,10,20,800,700,250,0", {0, 10, 20, 800, 700, 250, 0}},
      {"0,10,20,2500,700,250,1", {0, 10, 20, 600, 700, 250, 1}},
      {"5,-1,2001,-5,3000,2001,-7", {5, 100, 100, 600, 500, 200, -7}},
      {"0,0,0,0,0,0,0", {0, 0, 0, 0, 0, 0, 0}},
      {"0,2000,2000,2000,2000,2000,9", {0, 2000, 2000, 2000, 2000, 2000, 9}},
      {" 1, 7,x,9", {1, 7, 100, 600, 500, 200, 1}},  // stops at the first mismatch
      {"1 ,7", {1, 100, 100, 600, 500, 200, 1}},     // the comma must follow at once
      {"abc", {0, 100, 100, 600, 500, 200, 1}},
      {"1,99999999999999999999", {1, 100, 100, 600, 500, 200, 1}},
      {"0,4294967296,100,500,400,200,1", {0, 100, 100, 500, 400, 200, 1}},  // beyond int
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(Cfg(dir), "T1\n\n\n" + c.line + "\n");
    EXPECT_EQ(Items(ReadSettings(dir.Path().string()).placement), c.items) << c.line;
  }
}

TEST(Settings, ProjectCatalogueOnlyWhenItsFileOpens) {
  TempDir dir;
  WriteFileBytes(Cfg(dir), "T1\nproj\n");
  StartupValues missing = ReadSettings(dir.Path().string());
  EXPECT_EQ(missing.cataloguePath, dir / "manual.dat");
  EXPECT_EQ(missing.catalogueBaseName, "manual");

  WriteFileBytes(dir / "proj_pj.dat", "0\tRoot\n");
  StartupValues found = ReadSettings(dir.Path().string());
  EXPECT_EQ(found.cataloguePath, dir / "proj_pj.dat");
  EXPECT_EQ(found.catalogueBaseName, "proj");

  // A folder of that name is no catalogue.
  WriteFileBytes(Cfg(dir), "T1\nsub\n");
  std::filesystem::create_directory(dir.Path() / "sub_pj.dat");
  EXPECT_EQ(ReadSettings(dir.Path().string()).catalogueBaseName, "manual");

  // A name as long as a page folder's name may be is taken, a longer one is not.
  std::string longest(51, 'q');
  WriteFileBytes(dir / (longest + "_pj.dat"), "0\tRoot\n");
  WriteFileBytes(Cfg(dir), "T1\n" + longest + "\n");
  StartupValues longestFound = ReadSettings(dir.Path().string());
  EXPECT_EQ(longestFound.cataloguePath, dir / (longest + "_pj.dat"));
  EXPECT_EQ(longestFound.catalogueBaseName, longest);

  std::string longName(52, 'p');
  WriteFileBytes(dir / (longName + "_pj.dat"), "0\tRoot\n");
  WriteFileBytes(Cfg(dir), "T1\n" + longName + "\n");
  EXPECT_EQ(ReadSettings(dir.Path().string()).catalogueBaseName, "manual");
}

TEST(Settings, OverlongLineIsCutAndItsRestIsNotTheNextLine) {
  TempDir dir;
  std::string path = "R\\" + std::string(300, 'a') + "\\";
  WriteFileBytes(Cfg(dir), "Title\n\n" + path + "\n1,5,6\n");
  StartupValues v = ReadSettings(dir.Path().string());
  EXPECT_EQ(v.lastSelectionPath, path.substr(0, 199));
  EXPECT_EQ(Items(v.placement), (std::vector<int>{1, 5, 6, 600, 500, 200, 1}));

  // A cut never splits a double-byte character: 198 ASCII bytes, then one of two bytes.
  WriteFileBytes(Cfg(dir), std::string(198, 'b') + Gb("册") + "\n");
  EXPECT_EQ(ReadSettings(dir.Path().string()).windowTitle, std::string(198, 'b'));
}

TEST(Settings, WriteThenReadRoundTrip) {
  TempDir dir;
  WriteFileBytes(Cfg(dir), Gb("标题") + "\nproj\nold\n1,1,1,1,1,1,1\nextra\n");
  WriteFileBytes(dir / "proj_pj.dat", "0\tRoot\n");
  WindowPlacement p{1, 30, 40, 900, 800, 200, 0};
  std::string selection = Gb("手册") + "\\" + Gb("第一章") + "\\" + Gb("第一节") + "\\";
  ASSERT_TRUE(WriteSettings(dir.Path().string(), selection, 321, p));
  EXPECT_EQ(p.paneWidth, 321);
  EXPECT_EQ(ReadFileBytes(Cfg(dir)),
            Gb("标题") + "\nproj\n" + selection + "\n1,30,40,900,800,321,0\n");

  StartupValues v = ReadSettings(dir.Path().string());
  EXPECT_EQ(v.windowTitle, Gb("标题"));
  EXPECT_EQ(v.catalogueBaseName, "proj");
  EXPECT_EQ(v.lastSelectionPath, selection);
  EXPECT_EQ(Items(v.placement), Items(p));
  // Nothing but the settings file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(Settings, WriteWithoutOldFileOrSelection) {
  TempDir dir;
  WindowPlacement p;
  ASSERT_TRUE(WriteSettings(dir.Path().string(), " ", 100, p));  // 100 is not wider than 100
  EXPECT_EQ(ReadFileBytes(Cfg(dir)), Gb("Tavoleni电子手册") + "\n" + (dir / "manual.dat") +
                                         "\n \n0,100,100,600,500,200,1\n");
  // The full path of manual.dat on line 2 names no project at the next start.
  StartupValues v = ReadSettings(dir.Path().string());
  EXPECT_EQ(v.catalogueBaseName, "manual");
  EXPECT_EQ(v.lastSelectionPath, std::nullopt);
}

TEST(Settings, FailedWriteLeavesNothingBehind) {
  TempDir dir;
  WindowPlacement p;
  // The manual folder is a regular file: nothing can be created inside it.
  WriteFileBytes(dir / "notafolder", "keep");
  EXPECT_FALSE(WriteSettings(dir / "notafolder", "A\\", 300, p));
  EXPECT_EQ(ReadFileBytes(dir / "notafolder"), "keep");

  // The settings file's name is taken by a non-empty folder: the rename fails.
  std::filesystem::create_directory(Cfg(dir));
  WriteFileBytes(Cfg(dir) + "/inside", "x");
  EXPECT_FALSE(WriteSettings(dir.Path().string(), "A\\", 300, p));
  EXPECT_EQ(ReadFileBytes(Cfg(dir) + "/inside"), "x");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

#ifdef __linux__
// The disk fills up in the middle of the write (a file-size limit applies to root too): the
// old settings stay as they were.
TEST(Settings, WriteFailingHalfwayKeepsOldFile) {
  TempDir dir;
  const std::string old = "Old title\nproj\nA\\B\\\n1,2,3,4,5,6,7\n";
  WriteFileBytes(Cfg(dir), old);
  WindowPlacement p;
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool written = WriteSettings(dir.Path().string(), std::string(200, 'z') + "\\", 300, p);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFileBytes(Cfg(dir)), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}
#endif
