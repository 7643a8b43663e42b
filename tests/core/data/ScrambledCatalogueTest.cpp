#include "data/ScrambledCatalogue.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/TestPaths.h"

using qmq::CatalogueRecord;
using qmq::ScrambleCatalogueText;
using qmq::ScrambledHeaderMode;
using qmq::UnscrambleCatalogueBlock;
using qmqtest::Gb;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

std::string Inverted(std::string s) {
  for (char& c : s) c = static_cast<char>(~c);
  return s;
}

std::string Header(const std::string& marker, const std::string& tail) {
  return marker + Inverted(tail) + "\n";
}

// A stored block of 106 bytes made from its clear form: every byte inverted and the nine
// fixed pairs swapped.
std::string StoredBlock(const std::string& clear) {
  EXPECT_EQ(clear.size(), 106u);
  std::string t = Inverted(clear);
  const std::pair<int, int> pairs[] = {{0, 105}, {1, 104}, {2, 103}, {52, 54}, {51, 55},
                                       {50, 56}, {25, 81}, {24, 82}, {23, 83}};
  for (auto [i, j] : pairs) std::swap(t[i], t[j]);
  return t;
}

// Clear block: square, "M?.#", then payload filled up to 100 bytes with spaces.
std::string ClearBlock(const std::string& square, std::string payload) {
  payload.resize(100, ' ');
  std::string clear = square + "M?.#" + payload;
  clear.resize(106, ' ');
  return clear;
}

// A scrambled file in mode k whose payload text is given directly, 100 bytes per block.
std::string ScrambledFile(int k, const std::string& text) {
  std::string out = Header("vrjepqcsksvbwj", std::to_string(21 + 3 * k) + "a" +
                                                 std::string(1, "vrjepqcsksvbwj"[k] - 10));
  std::string square = std::to_string((k + 3) * (k + 3));
  for (std::size_t pos = 0; pos < text.size(); pos += 100) {
    out += StoredBlock(ClearBlock(square, text.substr(pos, 100)));
  }
  return out;
}

std::vector<std::string> Records(const std::string& path,
                                 qmq::CatalogueReadOutcome* outcome = nullptr) {
  std::vector<std::string> out;
  auto o = qmq::ReadCatalogueRecords(path, [&out](const CatalogueRecord& r) {
    out.push_back(r.level + "|" + r.title + "|" + r.reference);
  });
  if (outcome != nullptr) *outcome = o;
  return out;
}

// A plain catalogue that exercises the line rules; its records span several blocks.
std::string RichPlainCatalogue() {
  std::string text = "0\t" + Gb("示例手册") + "\tcover(index.htm)\r\n* comment\n\n";
  for (int i = 1; i <= 12; ++i) {
    text += "1\t" + Gb("第") + std::to_string(i) + Gb("章") + "\n";
    text += "-2\t" + Gb("页面") + std::string(static_cast<std::size_t>(i * 7), 'x') + "\tch" +
            std::to_string(i) + "(p" + std::to_string(i) + ".htm)\n";
  }
  text += "\tShifted\tref(a)\n*x\n1\t" + std::string(300, 'L') + "\n2\t\t\tT\r\r\n";
  text += "-3\tLast\tdropped(x)";  // no line feed: the last field is lost
  return text;
}

}  // namespace

TEST(ScrambledHeader, ModeAndCheckCharacter) {
  struct Case {
    std::string marker, tail;
    int mode;
  } cases[] = {
      {"vrjepqcsksvbwj", "24ah", 1},
      {"vrjepqcsksvbwj", "27a`", 2},
      {"vrjepqcsksvbwj", "30a[", 3},
      {"vrjepqcsksvbwj", "33af", 4},
      // The listed check characters are accepted as well.
      {"vrjepqcsksvbwj", "24aW", 1},
      {"vrjepqcsksvbwj", "27al", 2},
      {"vrjepqcsksvbwj", "30ae", 3},
      {"vrjepqcsksvbwj", "35ab", 4},  // (35 - 21) / 3 = 4
      {"VRJEPQCSKSVBWJ", "27a`", 2},  // capitals: the check comes from the lower-case marker
      {"VrJePqCsKsVbWj", "27al", 2},
      {"vrjepqcsksvbwj", "27ah", -1},  // mode 1's check with mode 2's number
      {"vrjepqcsksvbwj", "27aW", -1},
      {"vrjepqcsksvbwj", "23ah", -1},  // k = 0
      {"vrjepqcsksvbwj", "15ah", -1},  // k = -2
      {"vrjepqcsksvbwj", "36ag", 5},   // the rule still gives modes above 4 ("q" - 10)
      {"vrjepqcsksvbwj", "36aW", -1},
      {"vrjepqcsksvbwj", "63a\x60", -1},  // k = 14: the marker has no byte there
      {"vrjepqcsksvbwj", "27", -1},       // no "a"
      {"vrjepqcsksvbwj", "27a", -1},      // no check character after it
      {"vrjepqcsksvbwj", "x27a`", -1},    // the number does not read: n = 0
      {"vrjepqcsksvbwz", "27a`", 0},      // not the marker: the plain form
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrambledHeaderMode(Header(c.marker, c.tail)), c.mode) << c.marker << " " << c.tail;
  }
  EXPECT_EQ(ScrambledHeaderMode("vrjepq"), 0);
}

TEST(ScrambledHeader, DetectionReportsModeAndHeaderLength) {
  TempDir dir;
  WriteFileBytes(dir / "m.dat", Header("vrjepqcsksvbwj", "27a`") + std::string(106, 'z'));
  qmq::CatalogueForm form = qmq::DetectCatalogueForm(dir / "m.dat");
  EXPECT_EQ(form.form, 2);
  EXPECT_EQ(form.headerLength, 19u);
  // A carriage return before the line feed is not counted.
  std::string crlf = Header("vrjepqcsksvbwj", "27a`");
  crlf.insert(crlf.size() - 1, "\r");
  WriteFileBytes(dir / "m.dat", crlf);
  EXPECT_EQ(qmq::DetectCatalogueForm(dir / "m.dat").headerLength, 19u);
  // A header line that does not end within 99 bytes is refused.
  WriteFileBytes(dir / "m.dat", Header("vrjepqcsksvbwj", "27a`" + std::string(90, 'q')));
  EXPECT_EQ(qmq::DetectCatalogueForm(dir / "m.dat").form, -1);
  // A header line of exactly 99 bytes without a line feed still ends within its limit.
  std::string longest = "vrjepqcsksvbwj" + Inverted("24ah");
  longest.resize(99, 'p');
  WriteFileBytes(dir / "m.dat", longest);
  form = qmq::DetectCatalogueForm(dir / "m.dat");
  EXPECT_EQ(form.form, 1);
  EXPECT_EQ(form.headerLength, 99u);
  // Accepted modes above 4 load nothing.
  WriteFileBytes(dir / "m.dat", ScrambledFile(1, "0\tRoot\n").replace(14, 4, Inverted("36ag")));
  qmq::CatalogueReadOutcome outcome;
  EXPECT_TRUE(Records(dir / "m.dat", &outcome).empty());
  EXPECT_EQ(outcome, qmq::CatalogueReadOutcome::Unusable);
}

TEST(ScrambledBlock, CheckTable) {
  struct Case {
    std::string clear;
    int mode;
    std::optional<std::string> payload;
  } cases[] = {
      {ClearBlock("16", "abc"), 1, "abc" + std::string(97, ' ')},
      {ClearBlock("25", "abc"), 1, std::nullopt},  // sqrt 25 - 3 = 2 > 1
      {ClearBlock("25", "abc"), 2, "abc" + std::string(97, ' ')},
      {ClearBlock("49", "abc"), 3, std::nullopt},
      {ClearBlock("48", "abc"), 3, "abc" + std::string(97, ' ')},  // 6.93 - 3 truncates to 3
      {ClearBlock("00", "abc"), 1, "abc" + std::string(97, ' ')},
      {ClearBlock("-1", "abc"), 4, std::nullopt},
      {"16X?.#" + std::string(100, 'p'), 1, std::nullopt},         // no "M" before "?.#"
      {"16M?-#" + std::string(100, 'p'), 1, std::nullopt},         // no "?.#"
      {"?.#" + std::string(103, 'p'), 4, std::nullopt},            // "?.#" at index 0
      {"M?.#" + std::string(102, 'p'), 1, std::string(102, 'p')},  // no number reads as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnscrambleCatalogueBlock(c.mode, StoredBlock(c.clear)), c.payload) << c.clear;
  }
}

TEST(ScrambledBlock, LengthStopsAtTheFirstZeroByte) {
  // 20 stored bytes, then a zero and garbage: only the first 20 bytes form the block.
  std::string clear = "16M?.#0123456789abcd";
  std::string t = Inverted(clear);
  std::swap(t[0], t[19]);
  std::swap(t[1], t[18]);
  std::swap(t[2], t[17]);
  std::swap(t[9], t[11]);
  std::swap(t[8], t[12]);
  std::swap(t[7], t[13]);
  EXPECT_EQ(UnscrambleCatalogueBlock(1, t + std::string(1, '\0') + "junk"), "0123456789abcd");
  EXPECT_EQ(UnscrambleCatalogueBlock(1, ""), std::nullopt);
  EXPECT_EQ(UnscrambleCatalogueBlock(1, "\x01"), std::nullopt);
}

TEST(ScrambledCatalogue, ReaderLineRules) {
  TempDir dir;
  std::string text = "0\tRoot\n\n*star\tT\n1\t" + std::string(120, 'a') + "\tr(x)\n" +
                     "-2\tCR\r\n" + "3\tunfinished";
  WriteFileBytes(dir / "m.dat", ScrambledFile(3, text));
  EXPECT_EQ(Records(dir / "m.dat"),
            (std::vector<std::string>{"0|Root|", "*star|T|", "1|" + std::string(120, 'a') + "|r(x)",
                                      "-2|CR\r|"}));
}

TEST(ScrambledCatalogue, RejectedZeroAndPartialBlocksContributeNothing) {
  TempDir dir;
  std::string text = "0\tRoot\n1\t" + std::string(200, 'b') + "\n-1\tEnd\n";
  std::string file = ScrambledFile(2, text);
  const std::size_t header = 19;
  ASSERT_EQ(file.size(), header + 3 * 106);
  // A rejected block (mode 4's square read in mode 2) between the first and second block.
  std::string rejected = StoredBlock(ClearBlock("49", "9\tNOISE\n"));
  // A read that starts with a zero byte is dropped whole and the block is read again.
  std::string zeroed = std::string(1, '\0') + std::string(105, 'q');
  std::string changed = file.substr(0, header + 106) + rejected + zeroed +
                        file.substr(header + 106) + std::string(50, 'x');
  WriteFileBytes(dir / "m.dat", changed);
  const std::vector<std::string> expected = {"0|Root|", "1|" + std::string(200, 'b') + "|",
                                             "-1|End|"};
  EXPECT_EQ(Records(dir / "m.dat"), expected);
  // The last block cut short: its text, which ends the second record and holds the third,
  // is lost, and so is the unfinished second record.
  WriteFileBytes(dir / "m.dat", file.substr(0, file.size() - 1));
  EXPECT_EQ(Records(dir / "m.dat"), std::vector<std::string>{"0|Root|"});
}

TEST(ScrambledCatalogue, WriterRoundTripsEveryMode) {
  TempDir dir;
  const std::string plain = RichPlainCatalogue();
  WriteFileBytes(dir / "plain.dat", plain);
  const std::vector<std::string> expected = Records(dir / "plain.dat");
  ASSERT_GT(expected.size(), 25u);
  for (int mode = 1; mode <= 4; ++mode) {
    std::string error;
    std::optional<std::string> scrambled = ScrambleCatalogueText(plain, mode, &error);
    ASSERT_TRUE(scrambled) << error;
    EXPECT_EQ((scrambled->size() - 19) % 106, 0u);
    EXPECT_EQ(scrambled->find('\0'), std::string::npos);
    WriteFileBytes(dir / "s.dat", *scrambled);
    EXPECT_EQ(qmq::DetectCatalogueForm(dir / "s.dat").form, mode);
    EXPECT_EQ(Records(dir / "s.dat"), expected) << "mode " << mode;
  }
}

TEST(ScrambledCatalogue, WriterEdgeLinesMatchThePlainReader) {
  TempDir dir;
  const std::string texts[] = {
      "", "0\tRoot", "0\tRoot\n\t\tX", "0\tRoot\nXY", "0\tRoot\n\tX", "0\tRoot\nA\t\tX", "*\n\r\n",
      // A carriage return with no line feed after it stays part of the last line.
      "0\tRoot\nX\r"};
  for (const std::string& plain : texts) {
    WriteFileBytes(dir / "plain.dat", plain);
    std::optional<std::string> scrambled = ScrambleCatalogueText(plain, 1, nullptr);
    ASSERT_TRUE(scrambled);
    WriteFileBytes(dir / "s.dat", *scrambled);
    EXPECT_EQ(Records(dir / "s.dat"), Records(dir / "plain.dat")) << plain;
  }
}

TEST(ScrambledCatalogue, WriterRefusals) {
  struct Case {
    std::string text;
    int mode;
    std::string reasonPart;
  } cases[] = {
      {"0\tRoot\n", 0, "mode"},
      {"0\tRoot\n", 5, "mode"},
      {"0\tRoot\n1\ta\xFF"
       "b\n",
       2, "line 2"},
      {"VRJEPQCSKSVBWJ\x01\n", 1, "already"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ScrambleCatalogueText(c.text, c.mode, &error), std::nullopt) << c.text;
    EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
  }
}
