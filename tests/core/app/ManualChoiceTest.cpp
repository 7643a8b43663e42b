#include "app/ManualChoice.h"

#include <gtest/gtest.h>

#include "data/GbText.h"
#include "model/OpenManual.h"
#include "support/TestPaths.h"

namespace {

using qmq::PathKind;
using qmqtest::Gb;

// What a chosen or dropped path opens: the command line's rules, letter case ignored; anything
// else is refused with the reason.
TEST(ManualChoiceTest, FoldersAndCataloguesOpenOthersAreRefused) {
  struct Case {
    const char* path;
    PathKind kind;
    const char* folder;    // empty: refused
    const char* baseName;  // empty: none named
    const char* refusal;   // UTF-8; the start of the reason
  };
  const Case cases[] = {
      {"/disc/base", PathKind::Folder, "/disc/base", "", ""},
      {"/disc/base/MANUAL.DAT", PathKind::File, "/disc/base", "manual", ""},
      {"/disc/base/Tools_PJ.dat", PathKind::File, "/disc/base", "Tools", ""},
      {"/disc/base/readme.txt", PathKind::File, "", "", "/disc/base/readme.txt不是手册"},
      {"/disc/gone", PathKind::Missing, "", "", "找不到/disc/gone"},
      {"", PathKind::NotLocal, "", "", "只能打开本机上的"},
  };
  for (const Case& c : cases) {
    const qmq::ManualChoice choice = qmq::ChooseManualPath(c.path, c.kind, '/');
    EXPECT_EQ(choice.named.understood, *c.folder != '\0') << c.path;
    EXPECT_EQ(choice.named.folder, c.folder) << c.path;
    EXPECT_EQ(choice.named.catalogueBaseName.value_or(""), c.baseName) << c.path;
    EXPECT_TRUE(choice.refusal.starts_with(Gb(c.refusal))) << c.path;
    EXPECT_EQ(choice.refusal.empty(), *c.refusal == '\0') << c.path;
  }
}

TEST(ManualChoiceTest, OneManualIsDroppedAtATime) {
  EXPECT_EQ(qmq::ChooseDroppedManual({}, '/').refusal, Gb("只能打开本机上的手册文件夹或目录文件"));
  EXPECT_EQ(
      qmq::ChooseDroppedManual({{"/a", PathKind::Folder}, {"/b", PathKind::Folder}}, '/').refusal,
      Gb("一次只能打开一本手册"));
  const qmq::ManualChoice one = qmq::ChooseDroppedManual({{"/a", PathKind::Folder}}, '/');
  EXPECT_TRUE(one.named.understood);
  EXPECT_EQ(one.named.folder, "/a");
}

// A path typed in another letter case names the manual's file.
TEST(ManualChoiceTest, ATypedPathIsFoundInAnyCase) {
  const qmqtest::TempDir dir;
  qmqtest::WriteFileBytes(dir.Path() / "manual.dat", "0\tRoot\n");
#ifdef _WIN32
  // The system matches names itself: the name opens as it was typed.
  EXPECT_EQ(qmq::FindTypedPath(dir / "MANUAL.DAT"), dir / "MANUAL.DAT");
#else
  EXPECT_EQ(qmq::FindTypedPath(dir / "MANUAL.DAT"), dir / "manual.dat");
#endif
  EXPECT_EQ(qmq::FindTypedPath(dir / "none.dat"), dir / "none.dat");
}

// The open dialog takes a folder with a catalogue or settings file as chosen and goes into any
// other.
TEST(ManualChoiceTest, AManualFolderHoldsACatalogueOrSettings) {
  const qmqtest::TempDir dir;
  for (const char* name : {"a", "b", "c"}) std::filesystem::create_directories(dir.Path() / name);
  qmqtest::WriteFileBytes(dir.Path() / "a" / "Manual.DAT", "0\tRoot\n");
  qmqtest::WriteFileBytes(dir.Path() / "b" / "QMQMANUAL.CFG", "T\n");
  EXPECT_TRUE(qmq::FolderHoldsManual(dir / "a"));
  EXPECT_TRUE(qmq::FolderHoldsManual(dir / "b"));
  EXPECT_FALSE(qmq::FolderHoldsManual(dir / "c"));
}

// A manual is read with its catalogue as at start-up; one without a readable catalogue says why.
TEST(ManualChoiceTest, ReadsTheNamedCatalogueAndSaysWhyNone) {
  const qmqtest::TempDir dir;
  qmqtest::WriteFileBytes(dir.Path() / "manual.dat", "0\tRoot\n");
  qmqtest::WriteFileBytes(dir.Path() / "Pro_pj.dat", "0\tProject\n");
  const qmq::ReadManual project =
      qmq::ReadNamedManual({dir.Path().string(), "Pro", true}, std::string());
  ASSERT_NE(project.manual->Root(), nullptr);
  EXPECT_EQ(project.manual->Root()->Title(), "Project");
  EXPECT_EQ(qmq::UnreadableManualText(project), "");

  const qmq::ReadManual none =
      qmq::ReadNamedManual({(dir.Path() / "empty").string(), std::nullopt, true}, std::string());
  EXPECT_EQ(none.manual->Root(), nullptr);
  EXPECT_FALSE(qmq::UnreadableManualText(none).empty());
}

}  // namespace
