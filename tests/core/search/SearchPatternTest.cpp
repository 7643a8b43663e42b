#include "search/SearchPattern.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "data/GbText.h"
#include "support/TestPaths.h"

using qmq::SearchPattern;
using qmqtest::Gb;

namespace {
constexpr std::size_t npos = std::string_view::npos;
}  // namespace

TEST(SearchPattern, FindsIgnoringLatinCaseAtCharacterStartsOnly) {
  struct Case {
    const char* what;
    std::string text;
    std::string needle;
    std::size_t from;
    std::size_t expected;
  } cases[] = {
      {"lower finds upper inside", "xABy", "ab", 0, 1},
      {"upper finds mixed", "xaBy", "AB", 0, 1},
      {"equal text", "AB", "ab", 0, 0},
      {"from skips an earlier one", "ab.ab", "AB", 1, 3},
      {"z folds like the other letters", "z", "z", 0, 0},
      {"nothing", "a b", "ab", 0, npos},
      // 0xB0 leads a double-byte character whose trail byte is "a".
      {"a trail byte is no start",
       "\xB0"
       "ab",
       "ab", 0, npos},
      {"the next start counts",
       "\xB0"
       "abab",
       "ab", 0, 3},
      {"a trail letter is not folded",
       "\xB0"
       "A",
       "\xB0"
       "a",
       0, npos},
      {"a trail letter matches exactly",
       "x\xB0"
       "a",
       "\xB0"
       "a",
       0, 1},
      {"Chinese", Gb("手册的目录"), Gb("目录"), 0, 6},
      // The byte pair C4 BF starts inside 的目 (B5 C4 C4 BF) only off the character grid.
      {"Chinese off the grid", Gb("的目"), "\xC4\xC4", 0, npos},
      {"needle longer than text", "ab", "abc", 0, npos},
      {"from at the end", "ab", "b", 2, npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchPattern(c.needle).FindIn(c.text, c.from), c.expected) << c.what;
    EXPECT_EQ(qmq::GbFindNoCase(c.text, c.needle, c.from), c.expected) << c.what;
  }
}

TEST(SearchPattern, AgreesWithTheCharacterWalkOnRandomText) {
  // Half the bytes lead double-byte characters, so that trail-byte letters and long runs of
  // double-byte characters are frequent; the others are every Latin letter in both cases and
  // a sign. Half the needles are cut from the text, some letters' case changed, so that
  // matches and near misses are frequent too.
  const std::string lead = "\xB0\xC4\xBF\xA1\xFE";
  std::string other = "<";
  for (char c = 'a'; c <= 'z'; ++c) other += {c, static_cast<char>(c - 'a' + 'A')};
  std::mt19937 rng(20050);
  auto random = [&](std::size_t n) {
    std::string s(n, ' ');
    for (char& c : s) c = rng() % 2 ? lead[rng() % lead.size()] : other[rng() % other.size()];
    return s;
  };
  auto cutFrom = [&](const std::string& text, std::size_t n) {
    std::string s = text.substr(rng() % (text.size() - n + 1), n);
    for (char& c : s) {
      if (std::isalpha(static_cast<unsigned char>(c)) && rng() % 2) c ^= 0x20;
    }
    return s;
  };
  std::uniform_int_distribution<std::size_t> textLength(0, 200);
  std::uniform_int_distribution<std::size_t> needleLength(1, 6);
  int found = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string text = random(textLength(rng));
    const std::size_t n = needleLength(rng);
    const std::string needle = rng() % 2 && text.size() >= n ? cutFrom(text, n) : random(n);
    const std::size_t from = text.empty() ? 0 : rng() % (text.size() + 1);
    const std::size_t expected = qmq::GbFindNoCase(text, needle, from);
    ASSERT_EQ(SearchPattern(needle).FindIn(text, from), expected)
        << "text " << text << " needle " << needle << " from " << from;
    found += expected != npos;
  }
  EXPECT_GT(found, 1000);  // the table above is not all misses
}

TEST(SearchPattern, UpperCasesOnlySingleByteLatinLetters) {
  EXPECT_EQ(SearchPattern("ab\xB0"
                          "a")
                .Upper(),
            "AB\xB0"
            "a");
}
