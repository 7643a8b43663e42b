// qmqtool search, run as a separate process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/PageContainerWriter.h"
#include "support/RenamedManual.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

using qmqtest::Gb;
using qmqtest::RunQmqtool;
using qmqtest::SampleManualDir;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

TEST(QmqtoolSearch, PrintsThePanelRowsOfTheSampleManual) {
  const std::string manual = SampleManualDir().string();
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"search", manual, "technical"},
       Gb("3.3 Technical data\t第三章 维护 Maintenance\tcare(techdata)\n")},
      {{"search", manual, Gb("电池")},
       Gb("1.3.1 安装电池\t第一章 入门 Getting started->1.3 安装\tstart(battery)\n")},
      {{"search", manual, "--full", "BATTERY"},
       Gb("1.2 包装清单\t第一章 入门 Getting started\tstart(package)\n"
          "1.3 安装\t第一章 入门 Getting started\tstart(install)\n"
          "1.3.1 安装电池\t第一章 入门 Getting started->1.3 安装\tstart(battery)\n"
          "2.1 按键说明\t第二章 操作 Operation\toperate(keys)\n"
          "3.2 故障排除\t第三章 维护 Maintenance\tcare(trouble)\n")},
      // The chapters without a page give no row.
      {{"search", manual + "/", Gb("第")}, Gb("第二章 操作 Operation\t\toperate(overview)\n")},
      {{"search", manual, "no such words", "--full"}, ""},
      {{"search", manual, "qm-200"}, ""},  // the root is a hit but never a row
  };
  for (const Case& c : cases) {
    const qmqtest::ToolRun run = RunQmqtool(c.args);
    EXPECT_EQ(run.exitCode, 0) << c.args[2];
    EXPECT_EQ(run.out, c.out) << c.args[2];
    EXPECT_EQ(run.err, "") << c.args[2];
  }
}

TEST(QmqtoolSearch, FindsTheCatalogueAndPageFolderAsTheReaderDoes) {
  TempDir dir;
  // The settings name a project: its catalogue and its page folder are used, not manual.dat.
  WriteFileBytes(dir / "qmqManual.cfg", "Title\nproj\n \n0,1,1,1,1,1,1\n");
  WriteFileBytes(dir / "proj_pj.dat", "0\tProject\n-1\tOne\tc(p1)\n-1\tTwo\tc(p2)\n");
  WriteFileBytes(dir / "manual.dat", "0\tManual\n-1\tNeedle title\tc(p1)\n");
  std::filesystem::create_directories(dir.Path() / "proj");
  std::string error;
  ASSERT_TRUE(qmq::WritePageContainer(dir / "proj/c.qsc", 20050,
                                      {{"p1", "<BODY>hay"}, {"p2", "<BODY>a NEEDLE"}}, &error));
  const qmqtest::ToolRun full = RunQmqtool({"search", dir.Path().string(), "needle", "--full"});
  EXPECT_EQ(full.exitCode, 0);
  EXPECT_EQ(full.out, "Two\t\tc(p2)\n");
  EXPECT_EQ(RunQmqtool({"search", dir.Path().string(), "needle"}).out, "");
}

TEST(QmqtoolSearch, RefusesWrongArgumentsAndMissingCatalogues) {
  TempDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"search"}, std::vector<std::string>{"search", dir / "m"},
        std::vector<std::string>{"search", dir / "m", "a", "b"},
        std::vector<std::string>{"search", dir / "m", ""}}) {
    const qmqtest::ToolRun run = RunQmqtool(args);
    EXPECT_EQ(run.exitCode, 2) << args.size();
    EXPECT_EQ(run.out, "");
  }
  EXPECT_NE(RunQmqtool({"search", dir / "m", ""}).err.find(Gb("请输入要搜索的数据!")),
            std::string::npos);
  const qmqtest::ToolRun missing = RunQmqtool({"search", dir.Path().string(), "x"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("manual.dat"), std::string::npos);
}

// Copies of the sample manual named as users get them give the rows their original gives: the
// catalogue, the page folder and the containers are found in any letter case and in UTF-8 or
// GB names.
TEST(QmqtoolSearch, FindsFilesNamedInAnyCaseOrEncoding) {
#ifdef _WIN32
  GTEST_SKIP() << "the system matches names itself";
#endif
  using qmqtest::ManualNames;
  // "e" is on every page of the sample manual: every page that can be read is a row.
  const auto rows = [](ManualNames names) {
    TempDir dir;
    qmqtest::CopySampleManual(dir.Path() / "m", names);
    const qmqtest::ToolRun run = RunQmqtool({"search", (dir.Path() / "m").string(), "e", "--full"});
    EXPECT_EQ(run.err, "");
    return run.out;
  };
  const std::string original = rows(ManualNames::AsMade);
  ASSERT_NE(original.find("\tappendix(glossary)\n"), std::string::npos);
  ASSERT_NE(original.find("\tcare(clean)\n"), std::string::npos);
  EXPECT_EQ(rows(ManualNames::Capitals), original);
  EXPECT_EQ(rows(ManualNames::OneInCapitals), original);

  const std::string expected = qmqtest::WithChineseContainerNames(original);
  EXPECT_EQ(rows(ManualNames::ChineseGb), expected);
  for (const ManualNames names : {ManualNames::ChineseUtf8, ManualNames::ChineseUtf8Capitals,
                                  ManualNames::ChineseGbCapitals}) {
    EXPECT_EQ(rows(names), expected) << static_cast<int>(names);
  }
}
