/*
 * Checks reading plain catalogue files: splitting one line into level, title and reference, and
 * cutting long fields on character boundaries. It also checks reading the level like atoi, the
 * whole-file line rules, form detection, and splitting a page reference. ReadCatalogueRecords
 * streams each record to a callback and returns an outcome. ReadAll and Show flatten the records
 * to "level|title|reference" strings, so each test compares one list.
 */
#include "data/Catalogue.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CatalogueFields.h"
#include "support/TestPaths.h"

using qmq::CatalogueReadOutcome;
using qmq::CatalogueRecord;
using qmq::SplitPageReference;
using qmqtest::Gb;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

// The title a record gets when its title field is missing or dropped.
const std::string kUntitled = Gb("未命名");

std::string Show(const CatalogueRecord& r) { return r.level + "|" + r.title + "|" + r.reference; }

// outcome is optional; when given, it receives the reader's result once all records are collected.
std::vector<std::string> ReadAll(const std::string& path, CatalogueReadOutcome* outcome = nullptr) {
  std::vector<std::string> out;
  CatalogueReadOutcome o =
      qmq::ReadCatalogueRecords(path, [&out](const CatalogueRecord& r) { out.push_back(Show(r)); });
  if (outcome != nullptr) *outcome = o;
  return out;
}

}  // namespace

// ended false means the line had no terminator, so its last field is dropped as unfinished and
// "3\tTitle" keeps only its level. A CR inside the content is kept as text.
TEST(CatalogueFields, SplitTable) {
  struct Case {
    std::string content;
    bool ended;
    std::string record;
  } cases[] = {
      {"0\tRoot\tcover(index.htm)", true, "0|Root|cover(index.htm)"},
      {"1\tChapter", true, "1|Chapter|"},
      {"-2\t\tSec\t\t\tref(a)", true, "-2|Sec|ref(a)"},  // runs of TABs are one separator
      {"\tTitle\tref(a)", true, "Title|ref(a)|"},        // a leading TAB shifts the fields
      {"\t\t3\tT", true, "3|T|"},
      {"5", true, "5|" + kUntitled + "|"},  // a level only
      {"5\t", true, "5|" + kUntitled + "|"},
      {"3\tTitle", false, "3|" + kUntitled + "|"},  // unfinished last field dropped
      {"3\tT\tref(a)", false, "3|T|"},
      {"\t\t", true, "|" + kUntitled + "|"},
      {"", true, "|" + kUntitled + "|"},
      {"1\tA\tB\tC\tD", true, "1|A|B"},  // only three fields are used
      {"1\tA\r", true, "1|A\r|"},
      {"1\t" + Gb("第一章"), true, "1|" + Gb("第一章") + "|"},
  };
  for (const Case& c : cases) {
    CatalogueRecord r;
    qmq::SplitCatalogueLine(c.content, c.ended, r);
    EXPECT_EQ(Show(r), c.record) << c.content;
  }
}

TEST(CatalogueFields, LongFieldsAreCutOnCharacterBoundaries) {
  CatalogueRecord r;
  std::string longTitle = std::string(248, 'x') + Gb("章") + "yyy";
  // Fields are cut to 249 bytes. The title's double-byte character would occupy bytes 249 and 250,
  // so it goes whole and the title stops at 248.
  qmq::SplitCatalogueLine("1\t" + longTitle + "\t" + std::string(300, 'r'), true, r);
  EXPECT_EQ(r.title, std::string(248, 'x'));
  EXPECT_EQ(r.reference, std::string(249, 'r'));
}

// Leading spaces, TABs, CRs and one sign are skipped, and digits stop at the first other
// character. The value is clamped to plus or minus 1000000000.
TEST(CatalogueFields, LevelReadsLikeAtoi) {
  struct Case {
    std::string text;
    long value;
  } cases[] = {{"3", 3},
               {"-2", -2},
               {" +4x", 4},
               {"abc", 0},
               {"", 0},
               {"-0", 0},
               {"\t7", 7},
               {"\r5", 5},
               {"99999999999999", 1000000000},
               {"999999999", 999999999},
               {"1000000000", 1000000000},
               {"-2147483648", -1000000000}};
  for (const Case& c : cases) EXPECT_EQ(qmq::ParseCatalogueLevel(c.text), c.value) << c.text;
}

TEST(Catalogue, PlainFileLineRules) {
  TempDir dir;
  // Lines starting with "*" and empty lines, including a lone CR, give no record, and the CR
  // before LF is removed. The last line has no newline, so its title is dropped like an unfinished
  // field.
  WriteFileBytes(dir / "manual.dat",
                 "0\tManual\tcover(index.htm)\r\n"
                 "* a comment\n"
                 "\n"
                 "\r\n"
                 "1\tChapter 1\n"
                 "-2\tSection\tchap1(s11.htm)\n"
                 "\tShifted\tref(x)\n"
                 "x\n"
                 "3\tLast");
  EXPECT_EQ(ReadAll(dir / "manual.dat"),
            (std::vector<std::string>{"0|Manual|cover(index.htm)", "1|Chapter 1|",
                                      "-2|Section|chap1(s11.htm)", "Shifted|ref(x)|",
                                      "x|" + kUntitled + "|", "3|" + kUntitled + "|"}));
}

TEST(Catalogue, OverlongLineIsCutAndItsRestIsNoRecord) {
  TempDir dir;
  // 2 + 294 title bytes + another field: the line is cut to 296 bytes and ends there.
  std::string line = "1\t" + std::string(294, 't') + "\tref(a)";
  // The cut at 296 bytes falls exactly after "1\t" and the 294 title bytes. The title is then cut
  // to 249, and the cut line counts as ended because its title survives; "\tref(a)" is discarded,
  // and "-1\tNext" reads normally.
  WriteFileBytes(dir / "m.dat", "0\tRoot\n" + line + "\n-1\tNext\n");
  EXPECT_EQ(ReadAll(dir / "m.dat"),
            (std::vector<std::string>{"0|Root|", "1|" + std::string(249, 't') + "|", "-1|Next|"}));
}

TEST(Catalogue, OverlongLineAcrossTheReadBufferIsCutBeforeAHalfCharacter) {
  TempDir dir;
  // The line starts 100 bytes before the reader's 64 KiB buffer ends. Its byte 295 is a
  // lead byte, byte 296 a carriage return: the cut at 296 bytes leaves the lead byte alone,
  // so the line (and with it the reference) ends before it.
  const std::size_t start = 65536 - 100;
  // "0\tRoot\n" is 7 bytes; the comment line of "*", start - 9 filler bytes and a newline then
  // brings head to exactly start = 65436 bytes.
  const std::string head = "0\tRoot\n*" + std::string(start - 9, 'c') + "\n";
  ASSERT_EQ(head.size(), start);
  const std::string reference = std::string(40, 'r') + "(" + std::string(201, 'e');
  std::string line = "1\t" + std::string(50, 't') + "\t" + reference;
  // 2 + 50 + 1 + 242 = 295, so the lead byte 0xB0 appended next is the line's 296th byte.
  ASSERT_EQ(line.size(), 295u);
  line += "\xB0\rmore\tfields";
  WriteFileBytes(dir / "m.dat", head + line + "\n-1\tNext\n");
  // The 242-byte reference stays whole because it is under 249, and "more\tfields" after the CR
  // gives no record.
  EXPECT_EQ(ReadAll(dir / "m.dat"),
            (std::vector<std::string>{"0|Root|", "1|" + std::string(50, 't') + "|" + reference,
                                      "-1|Next|"}));
}

TEST(Catalogue, MissingOrEmptyFileIsUnusable) {
  TempDir dir;
  CatalogueReadOutcome outcome;
  EXPECT_TRUE(ReadAll(dir / "none.dat", &outcome).empty());
  // Unusable marks a missing or empty file, whereas a file holding only comments is Read with no
  // records.
  EXPECT_EQ(outcome, CatalogueReadOutcome::Unusable);
  EXPECT_EQ(qmq::DetectCatalogueForm(dir / "none.dat").form, -1);
  WriteFileBytes(dir / "empty.dat", "");
  EXPECT_TRUE(ReadAll(dir / "empty.dat", &outcome).empty());
  EXPECT_EQ(outcome, CatalogueReadOutcome::Unusable);
  WriteFileBytes(dir / "comments.dat", "*only\n");
  EXPECT_TRUE(ReadAll(dir / "comments.dat", &outcome).empty());
  EXPECT_EQ(outcome, CatalogueReadOutcome::Read);
}

TEST(Catalogue, DetectsPlainFormAndHeaderLength) {
  TempDir dir;
  struct Case {
    std::string bytes;
    int form;
    std::size_t headerLength;
  } cases[] = {
      {"0\tRoot\n1\tA\n", 0, 7},
      {"0\tRoot\r\n", 0, 7},
      {"0\tRoot", 0, 6},
      {"vrjepqcsksvbw\n", 0, 14},  // one byte short of the marker
  };
  // headerLength is 7 for "0\tRoot" ending in LF or in CR LF, and the whole text's length when no
  // newline follows.
  for (const Case& c : cases) {
    WriteFileBytes(dir / "m.dat", c.bytes);
    qmq::CatalogueForm form = qmq::DetectCatalogueForm(dir / "m.dat");
    EXPECT_EQ(form.form, c.form) << c.bytes;
    EXPECT_EQ(form.headerLength, c.headerLength) << c.bytes;
  }
}

// SplitPageReference with true gives the container, with false the entry. A reference not ending
// in ")" gives itself for both, and one ending in ")" with no usable "(" gives two empty strings.
// Otherwise it splits at the last "(" before the final ")". After the lead byte 0x81, the next "("
// or ")" belongs to that character and is not matched.
TEST(Catalogue, SplitPageReferenceTable) {
  struct Case {
    std::string reference, container, entry;
  } cases[] = {
      {"chapter1(page3.htm)", "chapter1", "page3.htm"},
      {"a(b(c).htm)", "a(b", "c).htm"},  // the last "(" before the final ")"
      {"page.htm", "page.htm", "page.htm"},
      {"(x)", "", ""},  // "(" at index 0 does not count
      {"abc)", "", ""},
      {"", "", ""},
      {"c(", "c(", "c("},
      {Gb("第一章") + "(" + Gb("页") + ".htm)", Gb("第一章"), Gb("页") + ".htm"},
      // 0x81 0x28 is one double-byte character, not "(".
      {"ab\x81(x)", "", ""},
      // 0x81 0x29 is one double-byte character: the reference does not end with ")".
      {"a(b\x81)", "a(b\x81)", "a(b\x81)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitPageReference(c.reference, true), c.container) << c.reference;
    EXPECT_EQ(SplitPageReference(c.reference, false), c.entry) << c.reference;
  }
}
