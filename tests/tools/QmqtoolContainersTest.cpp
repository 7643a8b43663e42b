// The container sub-commands of qmqtool, run as a separate process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "data/Catalogue.h"
#include "data/PageContainer.h"
#include "data/PageContainerWriter.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

using qmqtest::Gb;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

// Holds the same results as qmqtest::ToolRun, with the exit code named code.
struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

ToolRun Qmqtool(const std::vector<std::string>& args) {
  qmqtest::ToolRun run = qmqtest::RunQmqtool(args);
  return {run.exitCode, std::move(run.out), std::move(run.err)};
}

// Counts newline characters, so a last line without a newline is not counted.
int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

void WriteContainer(const std::string& path, int version,
                    const std::vector<qmq::PageSource>& pages) {
  std::string error;
  // An ASSERT failure returns only from this helper. The calling test goes on.
  ASSERT_TRUE(qmq::WritePageContainer(path, version, pages, &error)) << error;
}

}  // namespace

TEST(QmqtoolContainers, CatWritesThePageOrFailsWithOneLine) {
  TempDir dir;
  // The page holds GB bytes, so cat must pass them through unchanged.
  const std::string page = Gb("<p>目录 page</p>");
  WriteContainer(dir / "c.qsc", 20041, {{"Index.htm", page}, {"other", "x"}});
  fs::create_directories(dir.Path() / "sub");
  WriteContainer((dir.Path() / "sub" / "sub.qsc").string(), 20031, {{"p", "SUB"}});

  // The base has no ".qsc" and the entry is asked for in other capitals, yet c.qsc and Index.htm
  // are found.
  ToolRun ok = Qmqtool({"cat", dir / "c", "INDEX.HTM"});
  EXPECT_EQ(ok.code, 0);
  EXPECT_EQ(ok.out, page);
  // There is no sub.qsc beside the base, so the reader looks in a folder named after the base and
  // finds sub/sub.qsc there.
  EXPECT_EQ(Qmqtool({"cat", dir / "sub", "p"}).out, "SUB");  // second-choice sub-folder

  // A missing entry and a missing container fail the same way: exit 1, nothing on stdout, one line
  // on stderr.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"cat", dir / "c", "missing"},
        std::vector<std::string>{"cat", dir / "nothing", "p"}}) {
    ToolRun bad = Qmqtool(args);
    EXPECT_EQ(bad.code, 1) << args[1];
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(Lines(bad.err), 1) << bad.err;
  }
  // A path typed on the command line may go up; the reader itself refuses ".." in a base.
  EXPECT_EQ(Qmqtool({"cat", dir / "sub/../c", "other"}).out, "x");
  EXPECT_EQ(Qmqtool({"ls", dir / "sub/../c"}).code, 0);
  // cat without an entry name is a usage error, exit 2.
  EXPECT_EQ(Qmqtool({"cat", dir / "c"}).code, 2);
}

TEST(QmqtoolContainers, PackLsUnpackRoundTrip) {
  TempDir dir;
  const std::string big(5000, 'b');
  WriteFileBytes(dir / "a.htm", "AAA");
  WriteFileBytes(dir / "big.htm", big);
  for (const char* format : {"20031", "20041", "20050"}) {
    ToolRun pack =
        Qmqtool({"pack", "--format", format, dir / "out.qsc", dir / "a.htm", dir / "big.htm"});
    ASSERT_EQ(pack.code, 0) << pack.err;
    // Bytes 20 to 24 of a container hold its format number as text.
    EXPECT_EQ(ReadFileBytes(dir / "out.qsc").substr(20, 5), format);

    ToolRun ls = Qmqtool({"ls", dir / "out"});
    EXPECT_EQ(ls.code, 0);
    // In every format, data for these two entries starts at 25 + 3 * 88 = 289. The second page
    // follows the 3 bytes of "AAA", at 292. ls prints index, name, offset and size.
    const std::string first = std::to_string(25 + 3 * 88);
    const std::string second = std::to_string(25 + 3 * 88 + 3);
    EXPECT_EQ(ls.out, "0\ta.htm\t" + first + "\t3\n1\tbig.htm\t" + second + "\t5000\n");

    ToolRun unpack = Qmqtool({"unpack", dir / "out", dir / "unpacked"});
    ASSERT_EQ(unpack.code, 0) << unpack.err;
    EXPECT_EQ(ReadFileBytes(dir / "unpacked/a.htm"), "AAA");
    EXPECT_EQ(ReadFileBytes(dir / "unpacked/big.htm"), big);
  }
  EXPECT_EQ(ReadFileBytes(dir / "out.qsc").substr(20, 5), "20050");
  // Without --format, pack writes 20050. The earlier 20050 check does not prove this, since the
  // loop's last format was already 20050.
  ToolRun defaultFormat = Qmqtool({"pack", dir / "out.qsc", dir / "a.htm"});
  EXPECT_EQ(defaultFormat.code, 0);
  EXPECT_EQ(ReadFileBytes(dir / "out.qsc").substr(20, 5), "20050");

  // 20040 is not an accepted format, and pack without any page file is a usage error. Both exit 2
  // without writing x.qsc.
  EXPECT_EQ(Qmqtool({"pack", "--format", "20040", dir / "x.qsc", dir / "a.htm"}).code, 2);
  EXPECT_EQ(Qmqtool({"pack", dir / "x.qsc"}).code, 2);
  // A page holding a NUL byte is refused with exit 1, and no partial container is left behind.
  WriteFileBytes(dir / "zero.htm", std::string("a\0b", 3));
  ToolRun refused = Qmqtool({"pack", dir / "x.qsc", dir / "zero.htm"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(Lines(refused.err), 1);
  EXPECT_FALSE(fs::exists(dir / "x.qsc"));
  EXPECT_EQ(Qmqtool({"ls", dir / "missing"}).code, 1);
}

// Containers and catalogues named in capitals or in UTF-8 are found under the names the
// manual gives them, as the reader finds them.
TEST(QmqtoolContainers, FindsFilesNamedInAnyCaseOrEncoding) {
#ifdef _WIN32
  GTEST_SKIP() << "the system matches names itself";
#endif
  TempDir dir;
  // The files are stored in capitals or under UTF-8 names, and looked up below in lower case,
  // mixed case or GB bytes.
  WriteContainer(dir / "BOX.QSC", 20041, {{"p.htm", "P"}});
  fs::create_directories(dir.Path() / "维护");
  WriteContainer((dir.Path() / "维护" / "维护.QSC").string(), 20031, {{"q.htm", "Q"}});
  WriteFileBytes(dir / "MANUAL.DAT", "0\tRoot\n");
  EXPECT_EQ(Qmqtool({"cat", dir / "box", "p.htm"}).out, "P");
  // A GB-byte name on the command line finds the folder named in UTF-8 and the capitalised
  // container inside it.
  EXPECT_EQ(Qmqtool({"cat", dir / Gb("维护"), "q.htm"}).out, "Q");  // second-choice folder
  EXPECT_EQ(Qmqtool({"ls", dir / "Box"}).code, 0);
  ToolRun unpack = Qmqtool({"unpack", dir / "box", dir / "out"});
  ASSERT_EQ(unpack.code, 0) << unpack.err;
  EXPECT_EQ(ReadFileBytes(dir / "out/p.htm"), "P");
  // tree finds MANUAL.DAT from "manual.dat" and prints level, "book", title and an empty
  // reference.
  EXPECT_EQ(Qmqtool({"tree", dir / "manual.dat"}).out, "0\tbook\tRoot\t\n");
}

TEST(QmqtoolContainers, UnpackKeepsHostileNamesInsideTheFolder) {
#ifdef _WIN32
  // File names reach the system in its own code page. Where that has no double-byte
  // characters (a machine set to a Western one), 0x81 0x5C is a byte and a separator there,
  // so the last name below cannot name one file.
  const bool doubleByteNames = ::IsDBCSLeadByte(0x81) != 0;
#else
  // Other systems take file names as bytes, so the trail-byte case always runs.
  const bool doubleByteNames = true;
#endif
  std::vector<qmq::PageSource> entries = {{"../escape", "1"},
                                          {"a/b", "2"},
                                          {"..", "3"},
                                          {Gb("页") + "\\x", "4"},
                                          // A byte that could start a double-byte character,
                                          // then "/".
                                          {"\xB3/y", "5"},
                                          // A drive name on Windows.
                                          {"C:z", "6"}};
  // "\\" as the trail byte of a double-byte character is no separator.
  if (doubleByteNames) entries.push_back({"\x81\x5Cq", "7"});
  TempDir dir;
  WriteContainer(dir / "c.qsc", 20050, entries);
  ToolRun unpack = Qmqtool({"unpack", dir / "c", dir / "out"});
  ASSERT_EQ(unpack.code, 0) << unpack.err;
  EXPECT_FALSE(fs::exists(dir / "escape"));
  // Each separator, dot and colon in these names became "_": "../escape" gives "___escape", ".."
  // gives "__", "C:z" gives "C_z".
  EXPECT_EQ(ReadFileBytes(dir / "out/___escape"), "1");
  EXPECT_EQ(ReadFileBytes(dir / "out/a_b"), "2");
  EXPECT_EQ(ReadFileBytes(dir / "out/__"), "3");
  EXPECT_EQ(ReadFileBytes(dir / "out" + "/" + Gb("页") + "_x"), "4");
  EXPECT_EQ(ReadFileBytes(dir / "out/\xB3_y"), "5");
  EXPECT_EQ(ReadFileBytes(dir / "out/C_z"), "6");
  if (doubleByteNames) {
    // 0x5C as a trail byte is not a separator, so this name keeps all its bytes.
    EXPECT_EQ(ReadFileBytes(dir / "out/\x81\x5Cq"), "7");
  }
  int files = 0;
  // All regular files under dir are counted. One container plus one file per entry shows that
  // nothing was written outside out and no entry was written twice.
  for (const auto& e : fs::recursive_directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1 + static_cast<int>(entries.size()));  // the container and the pages
}

TEST(QmqtoolContainers, BuildPacksASourceTree) {
  TempDir src;
  TempDir out;
  // The catalogue is GB bytes and must be copied unchanged. Its one page refers to container
  // "one", entry "first".
  WriteFileBytes(src / "manual.dat", Gb("0\t手册\n-1\t第一页\tone(first)\n"));
  WriteFileBytes(src / "qmqManualDef.htm", "<p>welcome</p>");
  fs::create_directories(src.Path() / "pages/one");
  fs::create_directories(src.Path() / "pages/two");
  WriteFileBytes(src / "pages/style.css", "p {}");
  WriteFileBytes(src / "pages/one/first.htm", "<p>first</p>");
  WriteFileBytes(src / "pages/one/pic.gif", "GIF89a");
  // The "format" file sets this folder's container format. Folder two has none and gets the
  // default, 20050.
  WriteFileBytes(src / "pages/one/format", "20031\n");
  WriteFileBytes(src / "pages/two/second.HTML", "<p>second</p>");

  for (const char* forced : {"", "20041"}) {
    std::vector<std::string> args = {"build", src.Path().string(), out.Path().string()};
    // --format may come after the folders. When given, it overrides every folder's format file.
    if (*forced) args.insert(args.end(), {"--format", forced});
    ToolRun build = Qmqtool(args);
    ASSERT_EQ(build.code, 0) << build.err;
    const std::string pages = out / "manual";
    EXPECT_EQ(ReadFileBytes(out / "manual.dat"), ReadFileBytes(src / "manual.dat"));
    EXPECT_EQ(ReadFileBytes(out / "qmqManualDef.htm"), "<p>welcome</p>");
    EXPECT_EQ(ReadFileBytes(pages + "/style.css"), "p {}");
    // Pictures and the shared style sheet are copied beside the containers, not packed into them.
    EXPECT_EQ(ReadFileBytes(pages + "/pic.gif"), "GIF89a");
    EXPECT_EQ(ReadFileBytes(pages + "/one.qsc").substr(20, 5), *forced ? forced : "20031");
    EXPECT_EQ(ReadFileBytes(pages + "/two.qsc").substr(20, 5), *forced ? forced : "20050");
    // Entry names are the page file names without their extension.
    EXPECT_EQ(Qmqtool({"cat", pages + "/one", "first"}).out, "<p>first</p>");
    EXPECT_EQ(Qmqtool({"cat", pages + "/two", "second"}).out, "<p>second</p>");
    // One line means one entry: pic.gif and the format file are not packed into one.qsc.
    EXPECT_EQ(Lines(Qmqtool({"ls", pages + "/one"}).out), 1);
  }

  // A container marked "subfolder" goes into a folder of its own with its pictures and the
  // shared files; the copy left in the page folder by the earlier build is removed.
  WriteFileBytes(src / "pages/one/subfolder", "");
  // The empty "subfolder" file marks folder one to be built into manual/one.
  ToolRun sub = Qmqtool({"build", src.Path().string(), out.Path().string()});
  ASSERT_EQ(sub.code, 0) << sub.err;
  EXPECT_FALSE(fs::exists(out / "manual/one.qsc"));
  EXPECT_EQ(ReadFileBytes(out / "manual/one/style.css"), "p {}");
  EXPECT_EQ(ReadFileBytes(out / "manual/one/pic.gif"), "GIF89a");
  std::string used;
  // ExtractPage, given the folder base, finds one/one.qsc inside it and reports that path as the
  // base it used.
  EXPECT_TRUE(qmq::ExtractPage(out / "manual/one", "first", &used));
  EXPECT_EQ(used, out / "manual/one" + static_cast<char>(fs::path::preferred_separator) + "one");
  // With the marker removed, later builds return to the flat layout.
  fs::remove(src / "pages/one/subfolder");

  // Two different pictures of one name would shadow each other beside the containers.
  WriteFileBytes(src / "pages/two/pic.gif", "GIF87a");
  ToolRun clash = Qmqtool({"build", src.Path().string(), out.Path().string()});
  // Two pictures of one name from different folders cannot both sit beside the containers, so the
  // build stops with exit 1 and one line.
  EXPECT_EQ(clash.code, 1);
  EXPECT_EQ(Lines(clash.err), 1);
  // A missing output folder or an unaccepted format is a usage error (exit 2). A missing source
  // folder is a run failure (exit 1).
  EXPECT_EQ(Qmqtool({"build", src.Path().string()}).code, 2);
  EXPECT_EQ(Qmqtool({"build", src.Path().string(), out.Path().string(), "--format", "1"}).code, 2);
  EXPECT_EQ(Qmqtool({"build", src / "missing", out.Path().string()}).code, 1);
}

TEST(QmqtoolContainers, BuildScramblesTheCatalogueOnRequest) {
  TempDir out;
  const std::string samples = (qmqtest::SourceDir() / "samples").string();
  auto records = [](const std::string& path) {
    std::vector<std::string> all;
    qmq::ReadCatalogueRecords(path, [&](const qmq::CatalogueRecord& r) {
      all.push_back(r.level + "|" + r.title + "|" + r.reference);
    });
    return all;
  };
  // --scramble 3 asks build to write the catalogue in form 3.
  ToolRun build = Qmqtool({"build", "--scramble", "3", samples, out.Path().string()});
  ASSERT_EQ(build.code, 0) << build.err;
  const std::string scrambled = out / "manual.dat";
  // DetectCatalogueForm must recognise the copied catalogue as form 3.
  EXPECT_EQ(qmq::DetectCatalogueForm(scrambled).form, 3);
  const std::vector<std::string> expected = records(samples + "/manual.dat");
  // The sample catalogue must have at least 20 records, so that equal record lists mean something.
  EXPECT_GE(expected.size(), 20u);
  // Scrambling changes only how the file is stored: each record reads back the same, in the same
  // order.
  EXPECT_EQ(records(scrambled), expected);

  // Form 5 is refused with exit 1, not treated as a usage error.
  ToolRun refused = Qmqtool({"build", samples, out.Path().string(), "--scramble", "5"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(Lines(refused.err), 1);
}
