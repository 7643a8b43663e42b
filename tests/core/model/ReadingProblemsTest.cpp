#include "model/ReadingProblems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/PageContainerWriter.h"
#include "model/OpenManual.h"
#include "support/TestPaths.h"

namespace {

using qmqtest::Gb;
using qmqtest::TempDir;
namespace fs = std::filesystem;

// A manual whose catalogue cannot be read tells why, naming the catalogue file; the message
// box stays for the one case that always had it.
TEST(ReadingProblems, CatalogueThatGivesNoNodes) {
  struct Case {
    const char* what;
    const char* folder;     // the manual folder below the temporary one
    const char* catalogue;  // manual.dat's bytes; null: no file
    qmq::CatalogueProblem problem;
    const char* text;  // UTF-8, "%s" stands for the catalogue path
  };
  const Case cases[] = {
      {"folder missing", "gone", nullptr, qmq::CatalogueProblem::FolderMissing,
       "找不到目录文件%s: 手册文件夹不存在"},
      {"file missing", "base", nullptr, qmq::CatalogueProblem::FileMissing, "找不到目录文件%s"},
      {"empty file", "base", "", qmq::CatalogueProblem::Empty, "目录文件%s是空的"},
      {"scrambled header of no known mode", "base", "vrjepqcsksvbwj\x01\x02\n",
       qmq::CatalogueProblem::UnknownForm, "目录文件%s的格式无法识别"},
      {"lines but no node", "base", "\n\n", qmq::CatalogueProblem::NoNodes,
       "目录文件%s中没有目录项"},
      {"readable", "base", "0\tRoot\n1\tA\ta(a)\n", qmq::CatalogueProblem::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path folder = dir.Path() / c.folder;
    if (std::string(c.folder) != "gone") fs::create_directories(folder);
    if (c.catalogue) qmqtest::WriteFileBytes(folder / "manual.dat", c.catalogue);
    const auto manual = qmq::OpenManual::Read(folder.string());
    manual->LoadCatalogue();
    EXPECT_EQ(manual->CatalogueLoadProblem(), c.problem);
    std::string expected = Gb(c.text);
    if (const auto at = expected.find("%s"); at != std::string::npos) {
      expected.replace(at, 2, (folder / "manual.dat").string());
    }
    EXPECT_EQ(manual->CatalogueProblemText(), expected);
  }
  // A catalogue found but not opened the second time: its own text beside the message box.
  EXPECT_EQ(qmq::DiagnoseCatalogue("/m/manual.dat", qmq::CatalogueReadOutcome::OpenFailed, false),
            qmq::CatalogueProblem::OpenFailed);
  EXPECT_EQ(qmq::CatalogueProblemText(qmq::CatalogueProblem::OpenFailed, "/m/manual.dat"),
            Gb("无法打开目录文件/m/manual.dat"));
}

// A page that cannot be delivered is named with the reason found in its container.
TEST(ReadingProblems, PageThatCannotBeShown) {
  TempDir dir;
  const fs::path pages = dir.Path() / "manual";
  fs::create_directories(pages);
  std::string error;
  ASSERT_TRUE(qmq::WritePageContainer((pages / "box.qsc").string(), 20041,
                                      {{"p1.htm", "<p>one</p>"}, {"p2.htm", "<p>two</p>"}}, &error))
      << error;
  const std::string whole = qmqtest::ReadFileBytes(pages / "box.qsc");
  qmqtest::WriteFileBytes(pages / "cut.qsc", whole.substr(0, whole.size() - 3));
  qmqtest::WriteFileBytes(pages / "bad.qsc", "x" + whole.substr(1));
  qmq::StartupValues values;
  values.manualFolder = dir.Path().string();
  values.catalogueBaseName = "manual";
  const qmq::OpenManual manual(values);

  struct Case {
    const char* reference;
    const char* text;  // UTF-8
  };
  const Case cases[] = {
      {"box", "无法显示页面box: 页面引用无效"},
      {"none(p1.htm)", "无法显示页面none(p1.htm): 找不到页面文件none.qsc"},
      {"bad(p1.htm)", "无法显示页面bad(p1.htm): 页面文件bad.qsc已损坏"},
      {"box(p9.htm)", "无法显示页面box(p9.htm): 页面文件box.qsc中没有p9.htm"},
      {"cut(p2.htm)", "无法显示页面cut(p2.htm): 页面文件cut.qsc不完整"},
      // Extracted, so it was the temporary file that could not be written.
      {"box(P1.HTM)", "无法显示页面box(P1.HTM): 无法写出临时页面文件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const auto address = manual.PageAddressOf(c.reference);
    EXPECT_EQ(qmq::PageProblemText(c.reference, address ? &*address : nullptr), Gb(c.text));
  }
}

}  // namespace
