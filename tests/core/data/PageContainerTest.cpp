// Reading page containers built byte by byte here, independently of the writer.
#include "data/PageContainer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Settings.h"
#include "support/TestPaths.h"

using qmq::ExtractPage;
using qmqtest::Gb;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

constexpr char kSep = qmq::kPathSeparator;

// One directory entry as stored: the 80-byte name field (padding may be set on purpose)
// and the 8 record bytes.
struct RawEntry {
  std::string nameField;  // padded with zero bytes to 80 when shorter
  std::array<unsigned char, 8> record{};
};

std::string Header(const std::string& version) {
  std::string h = "q---m-q-------------" + version;
  h.resize(25, ' ');
  return h;
}

std::string Container(const std::string& version, const std::vector<RawEntry>& entries,
                      const std::string& tail) {
  std::string bytes = Header(version);
  for (const RawEntry& e : entries) {
    std::string field = e.nameField;
    field.resize(80, '\0');
    bytes += field;
    bytes.append(reinterpret_cast<const char*>(e.record.data()), 8);
  }
  return bytes + tail;
}

// Record bytes for a location: the offset goes into the even bytes (least significant
// first) and the length into the odd ones, or the other way round when swapped; then the
// bytes marked in invert are bit-inverted. The expected flags are worked out by hand in
// each test from the stored name.
std::array<unsigned char, 8> Record(std::uint32_t offset, std::uint32_t length, bool swapped,
                                    const std::array<bool, 8>& invert = {}) {
  const std::uint32_t even = swapped ? length : offset;
  const std::uint32_t odd = swapped ? offset : length;
  std::array<unsigned char, 8> r{};
  for (int b = 0; b < 4; ++b) {
    r[2 * b] = static_cast<unsigned char>(even >> (8 * b));
    r[2 * b + 1] = static_cast<unsigned char>(odd >> (8 * b));
  }
  for (int i = 0; i < 8; ++i) {
    if (invert[i]) r[i] = static_cast<unsigned char>(~r[i]);
  }
  return r;
}

std::string Text(const std::optional<qmq::PageBytes>& page) {
  if (!page) return "<none>";
  EXPECT_FALSE(page->empty());
  EXPECT_EQ(page->back(), '\0');
  return std::string(page->data(), page->size() - 1);
}

// bytes with the byte at i replaced by c.
std::string WithByte(std::string bytes, std::size_t i, char c) {
  bytes[i] = c;
  return bytes;
}

std::string Base(const TempDir& dir, const std::string& name) { return dir / name; }

}  // namespace

TEST(PageContainer, PlainVersionSwapsOffsetAndLengthOnOddPositions) {
  TempDir dir;
  // Both entries store the same record: 250 in the even bytes, 5 in the odd ones. At the
  // even position that is offset 250, length 5; at the odd one offset 5, length 250.
  const auto rec = Record(250, 5, false);
  std::string tail(250 - (25 + 2 * 88), '.');
  tail += "HELLO";
  const std::string file = Container("20031", {{"even", rec}, {"odd", rec}}, tail);
  WriteFileBytes(dir / "c.qsc", file);
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "even")), "HELLO");
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "odd")), file.substr(5, 250));
}

TEST(PageContainer, DecodesFlagsOfEachVersion) {
  // Each case: version, stored name field, whether offset and length trade places, and which
  // record bytes are inverted, all worked out by hand from the flag rules.
  struct Case {
    const char* what;
    std::string version;
    std::string field;
    bool swapped;
    std::array<bool, 8> invert;
  } cases[] = {
      // "ab": P0=(2-97)&1=1, P1=0, P2=P3=0 (bytes 2 and 4 are zero), P4=0.
      {"20041 short name", "20041", "ab", true, {0, 1, 0, 1, 0, 1, 0, 1}},
      // "abc" with padding byte 4 = 0: P0=0, P1=1, P2=(99%5)%2=0, P3=0, P4=1.
      {"20041 padding 0", "20041", std::string("abc\0\0", 5), false, {1, 0, 0, 1, 0, 1, 1, 0}},
      // the same name with padding byte 4 = 1: P3=1, P4=0; the padding takes part.
      {"20041 padding 1", "20041", std::string("abc\0\1", 5), false, {1, 1, 0, 0, 1, 1, 0, 0}},
      // "ab" (n<=4): P0=(2-97)%2=-1 (no swap), P1=97%2=1, P2=98%2=0, P3=195%2=1, P4=0.
      {"20050 short name", "20050", "ab", false, {1, 1, 0, 0, 1, 1, 0, 0}},
      // "index": P0=(5-105)%2=0, P1=1, P2=(100%5)%2=0, P3=(120%3)%2=0, P4=1.
      {"20050 long name", "20050", "index", false, {1, 0, 0, 1, 0, 1, 1, 0}},
      // GB "目录" C4 BF C2 BC read as signed bytes: N0=-60, N1=-65; P0=64%2=0, P1=0,
      // P2=-1, P3=-125%2=-1, P4=-2%2=0.
      {"20050 signed bytes", "20050", "\xC4\xBF\xC2\xBC", false, {0, 1, 1, 1, 1, 1, 0, 1}},
      // B0 A1 "xyz": N0=-80, P0=(5+80)%2=1 (swap), P1=1, P2=(120%5)%2=0, P3=(122%3)%2=0, P4=1.
      {"20050 swap", "20050", "\xB0\xA1xyz", true, {1, 0, 0, 1, 0, 1, 1, 0}},
      // 20041 reads N0 unsigned for P0: B0 A1 "xyz": (5-176)&1=1 (swap); P2=0, P3=0, P1=1.
      {"20041 unsigned N0", "20041", "\xB0\xA1xyz", true, {1, 0, 0, 1, 0, 1, 1, 0}},
      // Byte 4 read as signed gives remainders -2 and -1 modulo 3, which "% 2" turns into 0 and
      // -1; a wider modulus or "& 1" would not.
      // "1.2目录" 31 2E 32 C4 BF C2 BC: N4=-65, -65%3=-2, P3=0; P0=(7-49)%2=0, P1=1,
      // P2=(50%5)%2=0, P4=1. 20041 reads N0 unsigned but 49 is below 128: the same flags.
      {"20041 N4 %3 = -2", "20041", "1.2\xC4\xBF\xC2\xBC", false, {1, 0, 0, 1, 0, 1, 1, 0}},
      {"20050 N4 %3 = -2", "20050", "1.2\xC4\xBF\xC2\xBC", false, {1, 0, 0, 1, 0, 1, 1, 0}},
      // "第一章" B5 DA D2 BB D5 C2: N2=-46, P2=(-46%5)%2=-1; N4=-43, P3=(-43%3)%2=-1; P1=0,
      // P4=-2%2=0. P0: 20050 (6+75)%2=1, 20041 (6-181)&1=1: both swap.
      {"20041 N4 %3 = -1", "20041", "\xB5\xDA\xD2\xBB\xD5\xC2", true, {0, 1, 1, 1, 1, 1, 0, 1}},
      {"20050 N4 %3 = -1", "20050", "\xB5\xDA\xD2\xBB\xD5\xC2", true, {0, 1, 1, 1, 1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string content = "<p>page</p>";
    const std::uint32_t offset = 25 + 88 + 3;
    const std::string tail = "..." + content;
    const auto rec =
        Record(offset, static_cast<std::uint32_t>(content.size()), c.swapped, c.invert);
    WriteFileBytes(dir / "c.qsc", Container(c.version, {{c.field, rec}}, tail));
    const std::string name = c.field.substr(0, c.field.find('\0'));
    EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), name)), content) << c.what;
  }
}

TEST(PageContainer, FindsNamesIgnoringLatinCaseOnly) {
  TempDir dir;
  const std::string tail = "ABCDEF";
  const std::uint32_t start = 25 + 3 * 88;
  WriteFileBytes(dir / "c.qsc", Container("20031",
                                          {{"Index.HTM", Record(start, 2, false)},
                                           {Gb("目录a"), Record(start + 2, 2, true)},
                                           {"z", Record(start + 4, 2, false)}},
                                          tail));
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "index.htm")), "AB");
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), Gb("目录A"))), "CD");
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "Z")), "EF");
  EXPECT_FALSE(ExtractPage(Base(dir, "c"), "index"));
}

TEST(PageContainer, UnstripesLongContents) {
  // 4019 bytes stay as stored; 4020 bytes have stride 201 and 17 swaps per stripe.
  for (std::size_t length : {std::size_t{4019}, std::size_t{4020}}) {
    for (const char* version : {"20041", "20050"}) {
      TempDir dir;
      std::string stored(length, 'a');
      stored[0] = 'X';                                  // stripe 0: moves back unchanged
      stored[100] = 'F';                                // moves to the front
      stored[5 * 201 + 16] = 'Y';                       // stripe 5, last swap: not inverted
      stored[6 * 201] = static_cast<char>(~'Z');        // stripe 6: moves back inverted
      stored[6 * 201 + 100] = static_cast<char>(~'W');  // moves to the front as it is
      stored[17] = 'K';                                 // beyond the swap count: stays
      const std::uint32_t offset = 25 + 88;
      const std::string name = "long";
      // "long" in 20041: P0=(4-108)&1=0, P1=0, P2=(110%5)%2=0, P3=0 (byte 4 is padding), P4=0.
      // In 20050 (n<=4): P0=(4-108)%2=0, P1=108%2=0, P2=111%2=1, P3=219%2=1, P4=0.
      const bool v41 = std::string(version) == "20041";
      const std::array<bool, 8> inv41 = {0, 1, 0, 1, 0, 1, 0, 1};
      const std::array<bool, 8> inv50 = {0, 1, 1, 0, 1, 0, 0, 1};
      const auto rec =
          Record(offset, static_cast<std::uint32_t>(length), false, v41 ? inv41 : inv50);
      WriteFileBytes(dir / "c.qsc", Container(version, {{name, rec}}, stored));
      const std::string page = Text(ExtractPage(Base(dir, "c"), name));
      ASSERT_EQ(page.size(), length) << version;
      if (length == 4019) {
        EXPECT_EQ(page, stored) << version;
        continue;
      }
      EXPECT_EQ(page[100], 'X') << version;
      EXPECT_EQ(page[0], 'F') << version;
      EXPECT_EQ(page[5 * 201 + 116], 'Y') << version;
      EXPECT_EQ(page[6 * 201 + 100], 'Z') << version;
      EXPECT_EQ(page[6 * 201], static_cast<char>(~'W')) << version;
      EXPECT_EQ(page[17], 'K') << version;
      EXPECT_EQ(page[117], 'a') << version;
    }
  }
}

TEST(PageContainer, SearchesAtMostAThousandEntries) {
  TempDir dir;
  std::vector<RawEntry> entries;
  const std::uint32_t contentAt = 25 + 1001 * 88;
  for (int i = 0; i < 1001; ++i) {
    // Position parity decides the order in version 20031.
    entries.push_back({qmqtest::Numbered("e", i), Record(contentAt, 4, i % 2 != 0)});
  }
  WriteFileBytes(dir / "c.qsc", Container("20031", entries, "PAGE"));
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "e0")), "PAGE");
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "e999")), "PAGE");
  EXPECT_FALSE(ExtractPage(Base(dir, "c"), "e1000"));
}

TEST(PageContainer, FailsOnBrokenFiles) {
  const std::uint32_t at = 25 + 88;
  const auto good = Record(at, 4, false);
  const std::string valid = Container("20031", {{"p", good}}, "PAGE");
  struct Case {
    const char* what;
    std::string bytes;
    std::string entry = "p";
  } cases[] = {
      {"short header", valid.substr(0, 24)},
      {"byte 0", WithByte(valid, 0, 'x')},
      {"byte 4", WithByte(valid, 4, 'x')},
      {"byte 6", WithByte(valid, 6, 'x')},
      {"unknown version", Container("20040", {{"p", good}}, "PAGE")},
      {"version with a space", Container("2003 ", {{"p", good}}, "PAGE")},
      {"directory cut in the name", valid.substr(0, 25 + 40)},
      {"directory cut in the record", valid.substr(0, 25 + 84)},
      {"content shorter than its length", valid.substr(0, valid.size() - 1)},
      {"length near 2^32", Container("20031", {{"p", Record(at, 0xFFFFFFFFu, false)}}, "PAGE")},
      {"offset past the end", Container("20031", {{"p", Record(0xFFFFFFF0u, 4, false)}}, "PAGE")},
      {"name without terminator", Container("20031", {{std::string(80, 'p'), good}}, "PAGE"),
       std::string(80, 'p')},
      {"name without terminator, 79 asked",
       Container("20031", {{std::string(80, 'p'), good}}, "PAGE"), std::string(79, 'p')},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(dir / "c.qsc", c.bytes);
    EXPECT_FALSE(ExtractPage(Base(dir, "c"), c.entry)) << c.what;
  }
  TempDir dir;
  WriteFileBytes(dir / "c.qsc", valid);
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "p")), "PAGE");
  EXPECT_FALSE(ExtractPage(Base(dir, "c"), ""));
  EXPECT_FALSE(ExtractPage("", "p"));
  EXPECT_FALSE(ExtractPage(Base(dir, "missing"), "p"));
}

// Why a page cannot be extracted: the same broken files, told apart.
TEST(PageContainer, DiagnosesWhyAPageCannotBeExtracted) {
  using Problem = qmq::ExtractionProblem;
  const std::uint32_t at = 25 + 88;
  const auto good = Record(at, 4, false);
  const std::string valid = Container("20031", {{"p", good}}, "PAGE");
  struct Case {
    const char* what;
    std::string bytes;
    std::string entry;
    Problem problem;
  } cases[] = {
      {"readable", valid, "P", Problem::None},
      {"short header", valid.substr(0, 24), "p", Problem::ContainerDamaged},
      {"byte 4", valid.substr(0, 4) + "x" + valid.substr(5), "p", Problem::ContainerDamaged},
      {"unknown version", Container("20040", {{"p", good}}, "PAGE"), "p",
       Problem::ContainerDamaged},
      {"no such entry", valid, "q", Problem::EntryMissing},
      {"no entry asked", valid, "", Problem::EntryMissing},
      {"content shorter than its length", valid.substr(0, valid.size() - 1), "p",
       Problem::Truncated},
      {"offset past the end", Container("20031", {{"p", Record(0xFFFFFFF0u, 4, false)}}, "PAGE"),
       "p", Problem::Truncated},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(dir / "c.qsc", c.bytes);
    EXPECT_EQ(qmq::DiagnoseExtraction(Base(dir, "c"), c.entry), c.problem) << c.what;
    EXPECT_EQ(ExtractPage(Base(dir, "c"), c.entry).has_value(), c.problem == Problem::None)
        << c.what;
  }
  TempDir dir;
  EXPECT_EQ(qmq::DiagnoseExtraction(Base(dir, "missing"), "p"), Problem::ContainerMissing);
  EXPECT_EQ(qmq::DiagnoseExtraction("", "p"), Problem::ContainerMissing);
}

TEST(PageContainer, OpensTheSecondChoiceSubFolder) {
  TempDir dir;
  const std::string bytes = Container("20031", {{"p", Record(25 + 88, 3, false)}}, "SUB");
  std::filesystem::create_directories(dir.Path() / "chap");
  WriteFileBytes(dir.Path() / "chap" / "chap.qsc", bytes);
  std::string used;
  EXPECT_EQ(Text(ExtractPage(Base(dir, "chap"), "p", &used)), "SUB");
  EXPECT_EQ(used, Base(dir, "chap") + kSep + "chap");

  // The first choice wins when both exist.
  WriteFileBytes(dir / "chap.qsc", Container("20031", {{"p", Record(25 + 88, 3, false)}}, "TOP"));
  EXPECT_EQ(Text(ExtractPage(Base(dir, "chap"), "p", &used)), "TOP");
  EXPECT_EQ(used, Base(dir, "chap"));
}

TEST(PageContainer, SecondChoiceBelowAFolderWithAUtf8Name) {
  // "\xE6\xB5\x8B" is one UTF-8 character; read as GB text its last byte would pair with the
  // separator after it.
  if (kSep == '\\') GTEST_SKIP() << "paths on Windows are GB text, never UTF-8";
  TempDir dir;
  const std::string folder = Base(dir, "\xE6\xB5\x8B");
  std::filesystem::create_directories(folder + kSep + "chap");
  WriteFileBytes(folder + kSep + "chap" + kSep + "chap.qsc",
                 Container("20031", {{"p", Record(25 + 88, 3, false)}}, "SUB"));
  std::string used;
  EXPECT_EQ(Text(ExtractPage(folder + kSep + "chap", "p", &used)), "SUB");
  EXPECT_EQ(used, folder + kSep + "chap" + kSep + "chap");
  ASSERT_TRUE(qmq::ListContainer(folder + kSep + "chap"));
}

TEST(PageContainer, RefusesContainerNamesLeavingThePageFolder) {
  TempDir dir;
  const std::string bytes = Container("20031", {{"p", Record(25 + 88, 6, false)}}, "SECRET");
  std::filesystem::create_directories(dir.Path() / "manual");
  std::filesystem::create_directories(dir.Path() / "other");
  WriteFileBytes(dir / "outside.qsc", bytes);
  WriteFileBytes(dir.Path() / "other" / "other.qsc", bytes);
  WriteFileBytes(dir.Path() / "manual" / "inside.qsc", bytes);
  const std::string pages = Base(dir, "manual") + kSep;
  ASSERT_EQ(Text(ExtractPage(pages + "inside", "p")), "SECRET");
  for (const std::string& container :
       {std::string("..") + kSep + "outside", std::string("..") + kSep + "other",
        std::string(1, kSep) + dir.Path().string() + kSep + "outside", std::string(".."),
        std::string("x") + kSep + ".." + kSep + ".." + kSep + "outside", std::string()}) {
    std::string used = "unchanged";
    EXPECT_FALSE(ExtractPage(pages + container, "p", &used)) << container;
    EXPECT_TRUE(used.empty()) << container;
    EXPECT_FALSE(qmq::FindContainer(pages + container)) << container;
    EXPECT_FALSE(qmq::ListContainer(pages + container)) << container;
  }
  // A name that merely contains two dots is an ordinary name.
  WriteFileBytes(dir.Path() / "manual" / "a..b.qsc", bytes);
  EXPECT_EQ(Text(ExtractPage(pages + "a..b", "p")), "SECRET");
}

TEST(PageContainer, ListsTheDirectoryUpToTheFirstUnusableEntry) {
  TempDir dir;
  const std::uint32_t at = 25 + 4 * 88;
  WriteFileBytes(dir / "c.qsc", Container("20031",
                                          {{"one", Record(at, 2, false)},
                                           {"two", Record(at + 2, 2, true)},
                                           {"three", Record(at + 2, 999, false)},
                                           {"four", Record(at, 2, true)}},
                                          "1234"));
  auto listing = qmq::ListContainer(Base(dir, "c"));
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->version, 20031);
  EXPECT_EQ(listing->usedBase, Base(dir, "c"));
  ASSERT_EQ(listing->entries.size(), 2u);
  EXPECT_EQ(listing->entries[1].name, "two");
  EXPECT_EQ(listing->entries[1].offset, at + 2);
  EXPECT_EQ(listing->entries[1].length, 2u);
  EXPECT_EQ(Text(qmq::ReadContainerEntry(*listing, listing->entries[1])), "34");
}

TEST(PageContainer, OneOpenReaderGivesWhatExtractPageGivesInAnyOrder) {
  TempDir dir;
  // 150 entries (more than one block of the directory), names equal but for letter case at
  // 3 and 120 (the first one counts), a name without terminator at 5, and a broken location
  // at 7; contents of different lengths so that a reused buffer must shrink and grow.
  std::vector<RawEntry> entries;
  std::string tail;
  const std::uint32_t contentAt = 25 + 150 * 88;
  std::vector<std::string> names;
  for (int i = 0; i < 150; ++i) {
    std::string name = "e" + std::to_string(i);
    if (i == 3) name = "Dup";
    if (i == 120) name = "dUP";
    if (i == 5) name = std::string(80, 'x');
    const std::string content(static_cast<std::size_t>(1 + (i * 37) % 300), char('A' + i % 26));
    const std::uint32_t at = contentAt + static_cast<std::uint32_t>(tail.size());
    entries.push_back(
        {name,
         Record(at, i == 7 ? 1u << 30 : static_cast<std::uint32_t>(content.size()), i % 2 != 0)});
    tail += content;
    names.push_back(name);
  }
  WriteFileBytes(dir / "c.qsc", Container("20031", entries, tail));

  qmq::PageContainerReader reader;
  ASSERT_TRUE(reader.Open(Base(dir, "c")));
  EXPECT_EQ(reader.Version(), 20031);
  EXPECT_EQ(reader.UsedBase(), Base(dir, "c"));
  std::vector<std::string> asked = {"e149", "E0", "dup", "missing", "e7", names[5]};
  for (int i = 148; i >= 0; i -= 7) asked.push_back(names[static_cast<std::size_t>(i)]);
  qmq::PageBytes page;
  for (const std::string& name : asked) {
    const std::string expected = Text(ExtractPage(Base(dir, "c"), name));
    const bool found = reader.Extract(name, page);
    EXPECT_EQ(found ? Text(page) : "<none>", expected) << name;
  }
  EXPECT_EQ(Text(ExtractPage(Base(dir, "c"), "DUP")), std::string(1 + 3 * 37, 'D'));
}

TEST(PageContainer, ReaderOpensLikeExtractPage) {
  TempDir dir;
  const std::string bytes = Container("20031", {{"p", Record(25 + 88, 3, false)}}, "SUB");
  std::filesystem::create_directories(dir.Path() / "chap");
  WriteFileBytes(dir.Path() / "chap" / "chap.qsc", bytes);
  qmq::PageContainerReader reader;
  EXPECT_FALSE(reader.Open(Base(dir, "chap"), false));
  EXPECT_FALSE(reader.IsOpen());
  ASSERT_TRUE(reader.Open(Base(dir, "chap")));
  EXPECT_EQ(reader.UsedBase(), Base(dir, "chap") + kSep + "chap");
  qmq::PageBytes page;
  ASSERT_TRUE(reader.Extract("P", page));
  EXPECT_EQ(Text(page), "SUB");
  EXPECT_FALSE(reader.Open(Base(dir, "chap") + kSep + ".." + kSep + "chap"));
  EXPECT_FALSE(reader.Extract("p", page));
}
