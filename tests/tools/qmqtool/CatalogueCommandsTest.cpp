// qmqtool records / tree / scramble, run as the real binary.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestPaths.h"
#include "support/ToolRun.h"

using qmqtest::Gb;
using qmqtest::RunQmqtool;
using qmqtest::TempDir;
using qmqtest::ToolRun;
using qmqtest::WriteFileBytes;

TEST(QmqtoolCatalogue, RecordsAndTreeOfPlainAndScrambledForms) {
  TempDir dir;
  // The plain catalogue mixes a comment line starting with *, a blank line, a record with no
  // title, a record without a page field, and a last line with no trailing newline.
  const std::string plain = "0\t" + Gb("手册") + "\tcover(index.htm)\n* comment\n1\t" +
                            Gb("第一章") + "\n-3\t" + Gb("页") + "\tc(p.htm)\n\n2\t\n" +
                            "0\tSibling\tc(s.htm)\n-1\tLast\tno(field)";
  WriteFileBytes(dir / "plain.dat", plain);
  const std::string untitled = Gb("未命名");
  // Records leave out comments and blanks and fill the missing title with the untitled text.
  // Last's no(field) comes out as an empty reference.
  const std::string records = "0\t" + Gb("手册") + "\tcover(index.htm)\n" + "1\t" + Gb("第一章") +
                              "\t\n" + "-3\t" + Gb("页") + "\tc(p.htm)\n" + "2\t" + untitled +
                              "\t\n" + "0\tSibling\tc(s.htm)\n" + "-1\tLast\t\n";
  // In the tree, records with a negative level are pages and the rest are books, each at the depth
  // the tool gives it; for example, -3 becomes a page at depth 2.
  const std::string tree = "0\tbook\t" + Gb("手册") + "\tcover(index.htm)\n" + "1\tbook\t" +
                           Gb("第一章") + "\t\n" + "2\tpage\t" + Gb("页") + "\tc(p.htm)\n" +
                           "2\tbook\t" + untitled + "\t\n" + "2\tbook\tSibling\tc(s.htm)\n" +
                           "1\tpage\tLast\t\n";
  std::vector<std::string> files = {dir / "plain.dat"};
  // Each scramble mode from 1 to 4 must produce a file that reads back to the same records and
  // tree as the plain file.
  for (int mode = 1; mode <= 4; ++mode) {
    std::string out = dir / (qmqtest::Numbered("s", mode) + ".dat");
    ToolRun scramble =
        RunQmqtool({"scramble", "--mode", std::to_string(mode), dir / "plain.dat", out});
    ASSERT_EQ(scramble.exitCode, 0) << scramble.err;
    EXPECT_EQ(scramble.out, "");
    files.push_back(out);
  }
  for (const std::string& file : files) {
    ToolRun r = RunQmqtool({"records", file});
    EXPECT_EQ(r.exitCode, 0) << file;
    EXPECT_EQ(r.out, records) << file;
    ToolRun t = RunQmqtool({"tree", file});
    EXPECT_EQ(t.exitCode, 0) << file;
    EXPECT_EQ(t.out, tree) << file;
  }
}

TEST(QmqtoolCatalogue, NoRecordsMeansNoOutputAndExitOne) {
  TempDir dir;
  WriteFileBytes(dir / "comments.dat", "* nothing here\n\n");
  WriteFileBytes(dir / "bad.dat", "VRJEPQCSKSVBWJ\xCC\xCB\x9E\x97\n");  // "34ah": mode 4 wants "f"
  // A file with only comments, one that yields no record and a missing file all give exit 1, no
  // output and a message on stderr.
  for (const std::string& file : {dir / "comments.dat", dir / "bad.dat", dir / "none.dat"}) {
    for (const char* command : {"records", "tree"}) {
      ToolRun r = RunQmqtool({command, file});
      EXPECT_EQ(r.exitCode, 1) << command << " " << file;
      EXPECT_EQ(r.out, "") << command << " " << file;
      EXPECT_NE(r.err, "") << command << " " << file;
    }
  }
}

TEST(QmqtoolCatalogue, WrongArgumentsPrintUsageAndExitTwo) {
  TempDir dir;
  WriteFileBytes(dir / "plain.dat", "0\tRoot\n");
  const std::vector<std::vector<std::string>> calls = {
      {},
      {"nosuchcommand"},
      {"records"},
      {"tree"},
      {"tree", dir / "plain.dat", "extra"},
      {"scramble", dir / "plain.dat", dir / "out.dat"},
      {"scramble", "--mode", "5", dir / "plain.dat", dir / "out.dat"},
      {"scramble", "--mode", "x", dir / "plain.dat", dir / "out.dat"},
      {"scramble", "--mode", "1", dir / "plain.dat"},
  };
  for (const auto& args : calls) {
    ToolRun r = RunQmqtool(args);
    EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // None of the rejected calls created the output file.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

TEST(QmqtoolCatalogue, ScrambleRefusesWhatItCannotStore) {
  TempDir dir;
  // A 0xFF byte in a title cannot be stored, so scramble fails, names the byte and writes nothing.
  WriteFileBytes(dir / "ff.dat", "0\tRoot\n1\t\xFF\n");
  ToolRun r = RunQmqtool({"scramble", "--mode", "1", dir / "ff.dat", dir / "out.dat"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("0xFF"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
  // A missing input counts as a failed run (exit 1), not as wrong arguments.
  ToolRun missing = RunQmqtool({"scramble", "--mode", "1", dir / "none.dat", dir / "out.dat"});
  EXPECT_EQ(missing.exitCode, 1);
}
