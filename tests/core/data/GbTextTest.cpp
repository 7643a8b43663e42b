/*
 * Checks the GB text helpers, which group bytes into single-byte and multi-byte characters so that
 * case folding, comparison, searching and cutting never treat a trail byte as an ASCII character,
 * and checks conversion between GB and UTF-8. The constants pair lead byte 0x81 with ASCII-valued
 * trail bytes to catch byte-wise handling.
 */
#include "data/GbText.h"

#include <gtest/gtest.h>

#include "support/TestPaths.h"

using qmq::GbCompareNoCase;
using qmq::GbFind;
using qmq::GbFindLast;
using qmq::GbFindNoCase;
using qmq::GbUpper;
using qmqtest::Gb;

namespace {
constexpr auto npos = std::string_view::npos;
// Two double-byte characters whose trail bytes are ASCII: 0x81 0x5C ("\\" as trail) and
// 0x81 0x61 ("a" as trail), then 0x81 0x28 ("(" as trail).
const std::string kTrailBackslash = "\x81\x5C";
const std::string kTrailA = "\x81\x61";
const std::string kTrailParen = "\x81\x28";
}  // namespace

TEST(GbText, UpperFoldsOnlySingleByteLatinLetters) {
  EXPECT_EQ(GbUpper("abc(XyZ)1"), "ABC(XYZ)1");
  // The trail 0x61 stays as it is; only the lone 'a' after it is raised.
  EXPECT_EQ(GbUpper(kTrailA + "a"), kTrailA + "A");
  EXPECT_EQ(GbUpper(Gb("手册a")), Gb("手册A"));
}

TEST(GbText, CompareNoCase) {
  struct Case {
    std::string a, b;
    int sign;
  } cases[] = {
      {"Index.HTM", "index.htm", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"b", "A", 1},
      {kTrailA, "\x81\x41", 1},
      {Gb("目录"), Gb("目录"), 0},
      {"", "", 0},
      {"\xB0\xA1", "a", 1},
  };
  // Only the sign is compared; kTrailA against 0x81 0x41 coming out positive shows that trail
  // bytes are compared unfolded.
  for (const Case& c : cases) {
    int r = GbCompareNoCase(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(GbText, FindNeverStartsOnATrailByte) {
  // The match is at 2, not at 1, where the trail byte of kTrailA equals 'a'.
  EXPECT_EQ(GbFind(kTrailA + "a", "a"), 2u);
  EXPECT_EQ(GbFind(kTrailA, "a"), npos);
  EXPECT_EQ(GbFind("x.gif", ".gif"), 1u);
  EXPECT_EQ(GbFind("x.gif", ".gif", 2), npos);
  EXPECT_EQ(GbFind("abc", ""), 0u);
  EXPECT_EQ(GbFindNoCase("Page.GIF", ".gif"), 4u);
  EXPECT_EQ(GbFindNoCase(kTrailA + "A", "a"), 2u);
  // The needle's trail byte 0xD0 lies in the lead-byte range but is no lead byte.
  EXPECT_EQ(GbFindNoCase(Gb("中A"), Gb("中a")), 0u);
  // The last byte is a lead byte without its trail: position 2 is no character start.
  EXPECT_EQ(GbFind("a\xB0", "", 2), npos);
}

TEST(GbText, FindLastRespectsDoubleByteCharacters) {
  EXPECT_EQ(GbFindLast("a\\b\\c", '\\'), 3u);
  // The backslash at 3 is a trail byte, so the last real one is at 1.
  EXPECT_EQ(GbFindLast("a\\b" + kTrailBackslash, '\\'), 1u);
  EXPECT_EQ(GbFindLast(kTrailBackslash, '\\'), npos);
  EXPECT_EQ(GbFindLast("a(b)(c)", '('), 4u);
  EXPECT_EQ(GbFindLast("c(x)" + kTrailParen, '('), 1u);
}

TEST(GbText, CutNeverSplitsACharacter) {
  const std::string text = "a" + Gb("中文") + "b";  // a, 2, 2, b
  // These are the cut sizes for max 0 to 6: a cut landing inside 中 or 文 falls back to that
  // character's start, so max 2 gives 1 and max 4 gives 3.
  const std::size_t expected[] = {0, 1, 1, 3, 3, 5, 6};
  for (std::size_t max = 0; max < std::size(expected); ++max) {
    SCOPED_TRACE(max);
    EXPECT_EQ(qmq::CutAtCharBoundary(text, max).size(), expected[max]);
  }
  struct Case {
    const char* what;
    std::string text;
    std::size_t max;
    std::string cut;
  };
  // 0x81 0x30 0x81 0x30 forms one four-byte character.
  const Case cases[] = {
      {"a trail byte like a Latin letter stays with its lead", "\x81\x41\x81\x41", 3, "\x81\x41"},
      {"a four-byte character is cut whole, not after its first pair", "ab\x81\x30\x81\x30", 4,
       "ab"},
      {"nor after its third byte", "ab\x81\x30\x81\x30", 5, "ab"},
      {"and is kept when it fits",
       "ab\x81\x30\x81\x30"
       "c",
       6, "ab\x81\x30\x81\x30"},
      {"lead and digit without a second pair is a double-byte character", "\x81\x30\x41x", 3,
       "\x81\x30\x41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(qmq::CutAtCharBoundary(c.text, c.max), c.cut);
  }
}

TEST(GbText, ConversionRoundTripsAndReplacesInvalidBytes) {
  const std::string utf8 = "电子手册 Manual";
  std::string gb = qmq::Utf8ToGb(utf8);
  EXPECT_EQ(gb, "\xB5\xE7\xD7\xD3\xCA\xD6\xB2\xE1 Manual");
  EXPECT_EQ(qmq::GbToUtf8(gb), utf8);
  // Invalid bytes become U+FFFD, as does a lead byte cut off at the end.
  EXPECT_EQ(qmq::GbToUtf8("a\xFF"
                          "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(qmq::GbToUtf8("ab\xB5"), "ab\xEF\xBF\xBD");
}
