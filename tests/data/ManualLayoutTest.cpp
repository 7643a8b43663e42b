/*
 * Checks the path builders for a manual's base folder, each joining parts with a separator
 * character passed in by the caller. They give the default and project catalogues, the settings,
 * default page and list files, and a container's folder, file, temporary page and second-choice
 * paths.
 */
#include "data/ManualLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ManualLayout, FilesOfTheManualFolder) {
  EXPECT_EQ(qmq::DefaultCataloguePath("/m/base", '/'), "/m/base/manual.dat");
  // A project catalogue is the project name followed by _pj.dat, placed directly in the base
  // folder.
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
  // The prefix ends with the separator, so a container name can be appended to it directly.
  EXPECT_EQ(qmq::PageFolderPrefix("/m/base", "manual", '/'), "/m/base/manual/");
  EXPECT_EQ(qmq::ContainerBasePath("C:\\base", "proj", "box", '\\'), "C:\\base\\proj\\box");
  // ContainerFilePath and TemporaryPagePath take an already joined base and add their suffix with
  // no separator, which is why no separator argument is passed.
  EXPECT_EQ(qmq::ContainerFilePath("/m/base/manual/box"), "/m/base/manual/box.qsc");
  EXPECT_EQ(qmq::TemporaryPagePath("/m/base/manual/box"), "/m/base/manual/box_qmqsc.htm");
  struct Case {
    std::string base;
    char separator;
    std::string second;
  };
  // The second choice is the base, the separator, then the base's last component again. So
  // /m/base/manual/box becomes /m/base/manual/box/box, and a bare box gives box/box.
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

}  // namespace
