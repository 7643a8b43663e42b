#include "data/ManualLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "data/Settings.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

TEST(ManualLayout, FilesOfTheManualFolder) {
  EXPECT_EQ(qmq::DefaultCataloguePath("/m/base", '/'), "/m/base/manual.dat");
  EXPECT_EQ(qmq::ProjectCataloguePath("/m/base", "proj", '/'), "/m/base/proj_pj.dat");
  EXPECT_EQ(qmq::SettingsFilePath("C:\\base", '\\'), "C:\\base\\qmqManual.cfg");
  EXPECT_EQ(qmq::DefaultPageFilePath("/m/base", '/'), "/m/base/qmqManualDef.htm");
  EXPECT_EQ(qmq::ListFilePath("/m/base", qmq::kBookmarksFileName, '/'),
            "/m/base/qmqManualMark.cfg");
  EXPECT_EQ(qmq::ListFilePath("/m/base", qmq::kSearchResultsFileName, '/'),
            "/m/base/qmqManualFind.cfg");
  EXPECT_EQ(qmq::ListFilePath("/m/base", qmq::kInputHistoryFileName, '/'),
            "/m/base/qmqManualUserInput.cfg");
}

TEST(ManualLayout, ContainersAndTheirPages) {
  EXPECT_EQ(qmq::PageFolderPrefix("/m/base", "manual", '/'), "/m/base/manual/");
  EXPECT_EQ(qmq::ContainerBasePath("C:\\base", "proj", "box", '\\'), "C:\\base\\proj\\box");
  EXPECT_EQ(qmq::ContainerFilePath("/m/base/manual/box"), "/m/base/manual/box.qsc");
  EXPECT_EQ(qmq::TemporaryPagePath("/m/base/manual/box"), "/m/base/manual/box_qmqsc.htm");
  struct Case {
    std::string base;
    char separator;
    std::string second;
  };
  const Case cases[] = {
      {"/m/base/manual/box", '/', "/m/base/manual/box/box"},
      {"box", '/', "box/box"},
      {"C:\\base\\manual\\box", '\\', "C:\\base\\manual\\box\\box"},
      // A container name with a folder of its own: the last component names the sub-folder.
      {"C:\\base\\manual\\sub/box", '\\', "C:\\base\\manual\\sub/box\\box"},
      // A trail byte 0x5C is part of the name.
      {"C:\\base\\manual\\a\x81\x5C", '\\', "C:\\base\\manual\\a\x81\x5C\\a\x81\x5C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::SecondChoiceBasePath(c.base, c.separator), c.second) << c.base;
  }
}

// The user folder's name says which manual it is and never joins two manual folders.
TEST(ManualLayout, UserFolderNames) {
  struct Case {
    std::string folder;
    std::string readable;  // the name before "-" and the hash
  };
  const Case cases[] = {
      {"/media/disc/base", "media_disc_base"},
      {"/media/disc/base/", "media_disc_base_"},
      {"D:\\Prog\\base", "D__Prog_base"},
      {"/home/u/my manual/base", "home_u_my_manual_base"},
      {"/m/\xCA\xD6\xB2\xE1/base", "m______base"},  // GB bytes of a Chinese folder name
      {"/" + std::string(60, 'a') + "/base", std::string(43, 'a') + "_base"},  // last 48 bytes
      {"/..", ".."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string name = qmq::UserFolderName(c.folder);
    ASSERT_EQ(name.size(), c.readable.size() + 17);
    EXPECT_EQ(name.substr(0, c.readable.size() + 1), c.readable + "-");
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", c.readable.size() + 1), std::string::npos);
    EXPECT_EQ(qmq::UserFolderName(c.folder), name);  // the same every time
  }
  // Folders whose readable parts agree still get folders of their own.
  EXPECT_NE(qmq::UserFolderName("/a/b"), qmq::UserFolderName("/a_b"));
  EXPECT_NE(qmq::UserFolderName("/m/\xCA\xD6/base"), qmq::UserFolderName("/m/\xB2\xE1/base"));

  EXPECT_EQ(qmq::UserFilesFolder("/home/u/.config", "/media/disc/base", '/'),
            "/home/u/.config/qmqManual/" + qmq::UserFolderName("/media/disc/base"));
  EXPECT_EQ(qmq::UserFilesFolder("", "/media/disc/base", '/'), "");
}

// Which copy of a reader file is read: the user folder's only when it is newer or the only one.
TEST(ManualLayout, ReaderFileToRead) {
  enum Copy { kNone, kOld, kNew };
  struct Case {
    Copy manual;
    Copy user;
    bool readsUser;
  };
  const Case cases[] = {
      {kNone, kNone, false}, {kOld, kNone, false}, {kNone, kOld, true}, {kOld, kNew, true},
      {kNew, kOld, false},   {kOld, kOld, false},  // equal times: the manual folder's
  };
  const auto now = fs::file_time_type::clock::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.manual) + "," + std::to_string(c.user));
    TempDir dir;
    const fs::path manual = dir.Path() / "base";
    const fs::path user = dir.Path() / "user";
    fs::create_directories(manual);
    fs::create_directories(user);
    for (auto [folder, copy] : {std::pair{manual, c.manual}, std::pair{user, c.user}}) {
      if (copy == kNone) continue;
      WriteFileBytes(folder / "qmqManual.cfg", "x");
      fs::last_write_time(folder / "qmqManual.cfg",
                          copy == kNew ? now : now - std::chrono::hours(1));
    }
    const fs::path expected = (c.readsUser ? user : manual) / "qmqManual.cfg";
    EXPECT_EQ(qmq::ReaderFileToRead(manual.string(), user.string(), qmq::kSettingsFileName),
              expected.string());
    // Without a user folder the manual folder's copy is the only one.
    EXPECT_EQ(qmq::ReaderFileToRead(manual.string(), "", qmq::kSettingsFileName),
              (manual / "qmqManual.cfg").string());
  }
}

TEST(ManualLayout, ReaderFilesOfAWritableManualStayInIt) {
  TempDir dir;
  const fs::path user = dir.Path() / "user" / "m-1";
  WriteFileBytes(dir.Path() / "qmqManual.cfg", "old");
  ASSERT_TRUE(
      qmq::WriteReaderFile(dir.Path().string(), user.string(), qmq::kSettingsFileName, "new"));
  EXPECT_EQ(ReadFileBytes(dir.Path() / "qmqManual.cfg"), "new");
  EXPECT_FALSE(fs::exists(dir.Path() / "user"));  // no user folder is made
}

// A manual folder on read-only media: the file goes to the user folder (made on the way), the
// manual's own copy stays, and the next start reads the user's newer copy.
TEST(ManualLayout, ReaderFilesOfAReadOnlyManualGoToTheUserFolder) {
  TempDir dir;
  const fs::path manual = dir.Path() / "base";
  const fs::path user = dir.Path() / "config" / "qmqManual" / "base-1";
  fs::create_directories(manual);
  WriteFileBytes(manual / "qmqManualMark.cfg", "shipped");
  fs::last_write_time(manual / "qmqManualMark.cfg",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  qmqtest::ReadOnlyFolder readOnly(manual);
  if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";

  ASSERT_TRUE(
      qmq::WriteReaderFile(manual.string(), user.string(), qmq::kBookmarksFileName, "mine"));
  EXPECT_EQ(ReadFileBytes(manual / "qmqManualMark.cfg"), "shipped");
  EXPECT_EQ(ReadFileBytes(user / "qmqManualMark.cfg"), "mine");
  EXPECT_EQ(std::distance(fs::directory_iterator(user), {}), 1);  // no temporary file left
  EXPECT_EQ(qmq::ReaderFileToRead(manual.string(), user.string(), qmq::kBookmarksFileName),
            (user / "qmqManualMark.cfg").string());
  // Without a user folder nothing can take it.
  EXPECT_FALSE(qmq::WriteReaderFile(manual.string(), "", qmq::kBookmarksFileName, "mine"));
}

// A manual folder below a regular file cannot exist, so nobody, root included, writes there.
TEST(ManualLayout, ReaderFilesOfAManualFolderThatCannotBeMade) {
  TempDir dir;
  WriteFileBytes(dir.Path() / "file", "");
  const std::string manual = (dir.Path() / "file" / "base").string();
  const fs::path user = dir.Path() / "user";
  ASSERT_TRUE(qmq::WriteReaderFile(manual, user.string(), qmq::kSettingsFileName, "mine"));
  EXPECT_EQ(ReadFileBytes(user / "qmqManual.cfg"), "mine");
  EXPECT_EQ(qmq::ReaderFileToRead(manual, user.string(), qmq::kSettingsFileName),
            (user / "qmqManual.cfg").string());
  // A user folder that cannot be made either: nothing is written.
  EXPECT_FALSE(qmq::WriteReaderFile(manual, (dir.Path() / "file" / "user").string(),
                                    qmq::kSettingsFileName, "mine"));
}

// The reader's files of a manual from a disc, named in capitals, are read and written back
// under the names they have; the catalogue and page folder a project's settings name are found
// likewise.
TEST(ManualLayout, ReaderFilesNamedInCapitals) {
#ifdef _WIN32
  GTEST_SKIP() << "the system matches names itself";
#endif
  TempDir dir;
  const fs::path manual = dir.Path() / "base";
  fs::create_directories(manual / "PROJ");
  WriteFileBytes(manual / "QMQMANUAL.CFG", "Title\nproj\n \n");
  WriteFileBytes(manual / "PROJ_PJ.DAT", "0\tRoot\n");
  WriteFileBytes(manual / "QMQMANUALMARK.CFG", "old");
  EXPECT_EQ(qmq::ReaderFileToRead(manual.string(), "", qmq::kSettingsFileName),
            (manual / "QMQMANUAL.CFG").string());
  const qmq::StartupValues values = qmq::ReadSettings(manual.string());
  EXPECT_EQ(values.cataloguePath.value_or(""), (manual / "PROJ_PJ.DAT").string());
  EXPECT_EQ(values.catalogueBaseName, "proj");
  ASSERT_TRUE(qmq::WriteReaderFile(manual.string(), "", qmq::kBookmarksFileName, "new"));
  EXPECT_EQ(ReadFileBytes(manual / "QMQMANUALMARK.CFG"), "new");
  // A file that is not there yet gets the reader's own name.
  ASSERT_TRUE(qmq::WriteReaderFile(manual.string(), "", qmq::kSearchResultsFileName, "x"));
  EXPECT_EQ(std::distance(fs::directory_iterator(manual), {}), 5);
  EXPECT_TRUE(fs::exists(manual / "qmqManualFind.cfg"));
}

}  // namespace
