#include "data/FileLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using qmqtest::Gb;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

// Creates the files (and their folders) below dir; names are bytes, "/" between components.
void MakeFiles(const TempDir& dir, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const std::string path = dir.Path().string() + "/" + file;
    fs::create_directories(fs::path(path).parent_path());
    WriteFileBytes(path, "x");
  }
}

TEST(FileLookup, FindsNamesAsWindowsDoes) {
#ifdef _WIN32
  GTEST_SKIP() << "the system matches names itself";
#endif
  const std::string utf8 = "维护";
  const std::string gb = Gb(utf8);
  struct Case {
    const char* what;
    std::vector<std::string> files;  // on disc
    std::string name;                // as the manual gives it
    std::string found;               // "" when none
  };
  const Case cases[] = {
      {"exact", {"manual/start.qsc"}, "manual/start.qsc", "manual/start.qsc"},
      {"file in capitals", {"manual/START.QSC"}, "manual/start.qsc", "manual/START.QSC"},
      {"folder in capitals", {"MANUAL/start.qsc"}, "manual/start.qsc", "MANUAL/start.qsc"},
      {"mixed case", {"Manual/Start.Qsc"}, "MANUAL/start.QSC", "Manual/Start.Qsc"},
      {"Chinese name in UTF-8",
       {"manual/" + utf8 + ".qsc"},
       "manual/" + gb + ".qsc",
       "manual/" + utf8 + ".qsc"},
      {"Chinese name in GB bytes",
       {"manual/" + gb + ".qsc"},
       "manual/" + gb + ".qsc",
       "manual/" + gb + ".qsc"},
      {"Chinese name in UTF-8, capitals",
       {"MANUAL/" + utf8 + ".QSC"},
       "manual/" + gb + ".qsc",
       "MANUAL/" + utf8 + ".QSC"},
      {"Chinese name in GB bytes, capitals",
       {"manual/" + gb + ".QSC"},
       "manual/" + gb + ".qsc",
       "manual/" + gb + ".QSC"},
      {"second-choice folder in UTF-8",
       {"MANUAL/" + utf8 + "/" + utf8 + ".QSC"},
       "manual/" + gb + "/" + gb + ".qsc",
       "MANUAL/" + utf8 + "/" + utf8 + ".QSC"},
      {"second-choice folder in GB bytes",
       {"manual/" + gb + "/" + gb + ".qsc"},
       "manual/" + gb + "/" + gb + ".qsc",
       "manual/" + gb + "/" + gb + ".qsc"},
      {"the exact one of two wins", {"keys.GIF", "keys.gif"}, "keys.gif", "keys.gif"},
      {"two others: byte order", {"Keys.gif", "KEYS.GIF"}, "keys.gif", "KEYS.GIF"},
      {"a file is no folder", {"manual", "Manual/a.gif"}, "manual/a.gif", "Manual/a.gif"},
      {"missing", {"manual/start.qsc"}, "manual/other.qsc", ""},
      {"missing folder", {"manual/start.qsc"}, "pages/start.qsc", ""},
      {"outside the folder", {"manual/start.qsc"}, "../start.qsc", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    MakeFiles(dir, c.files);
    const qmq::FileLookup lookup(dir.Path().string());
    const std::optional<std::string> found = lookup.Find(c.name);
    if (c.found.empty()) {
      EXPECT_FALSE(found) << c.what << ": " << *found;
    } else {
      EXPECT_EQ(found.value_or("(none)"), dir.Path().string() + "/" + c.found) << c.what;
    }
  }
}

TEST(FileLookup, PathsBelowTheFolderAndNewFiles) {
#ifdef _WIN32
  GTEST_SKIP() << "the system matches names itself";
#endif
  TempDir dir;
  MakeFiles(dir, {"MANUAL/START.QSC"});
  const std::string root = dir.Path().string();
  const qmq::FileLookup lookup(root);
  EXPECT_EQ(lookup.FindPath(root + "/manual/start.qsc").value_or(""), root + "/MANUAL/START.QSC");
  // A path elsewhere is taken as it is.
  EXPECT_EQ(lookup.FindPath(root + "x/manual/start.qsc"), std::nullopt);
  EXPECT_EQ(lookup.ResolvePath("/nowhere/a"), "/nowhere/a");
  // A file that does not exist yet goes where its name says.
  EXPECT_EQ(lookup.PathOf("qmqManual.cfg"), root + "/qmqManual.cfg");
}

// A folder is listed once: a file added later under another case is not seen by the same
// lookup, while a new lookup (the manual opened again) sees it.
TEST(FileLookup, ListsEachFolderOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "the system matches names itself";
#endif
  TempDir dir;
  MakeFiles(dir, {"A.GIF"});
  const std::string root = dir.Path().string();
  const qmq::FileLookup lookup(root);
  ASSERT_TRUE(lookup.Find("a.gif"));
  MakeFiles(dir, {"B.GIF"});
  EXPECT_FALSE(lookup.Find("b.gif"));
  EXPECT_TRUE(lookup.Find("B.GIF"));  // the exact name needs no listing
  EXPECT_TRUE(qmq::FileLookup(root).Find("b.gif"));
}

// Where the file system matches names itself, only the exact path is tried.
TEST(FileLookup, ExactOnlyWhereTheSystemMatchesNames) {
  TempDir dir;
  MakeFiles(dir, {"MANUAL/START.QSC", "manual/" + Gb("维护") + ".qsc"});
  const qmq::FileLookup lookup(dir.Path().string(), qmq::FileNameRules{'/', false, false});
#ifndef _WIN32  // there the system finds it
  EXPECT_FALSE(lookup.Find("manual/start.qsc"));
#endif
  EXPECT_TRUE(lookup.Find("MANUAL/START.QSC"));
  EXPECT_TRUE(lookup.Find("manual/" + Gb("维护") + ".qsc"));
}

}  // namespace
