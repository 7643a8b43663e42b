#include "view/SearchMarks.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/GbText.h"
#include "support/TestPaths.h"

using qmqtest::Gb;

namespace {

// UTF-8 as the wide characters a page's script sees (the texts below lie in the BMP).
std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t c = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more ? lead & 0x1F : lead;
    for (; more > 0; --more) c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    out += static_cast<wchar_t>(c);
  }
  return out;
}

// Every match of the marking pattern in a page's text, as an ECMAScript engine finds them.
std::vector<std::wstring> Marks(const std::string& gbText, const std::string& pageUtf8) {
  const std::wregex pattern(Wide(qmq::SearchMarkPattern(gbText)), std::regex::ECMAScript);
  const std::wstring page = Wide(pageUtf8);
  std::vector<std::wstring> found;
  for (std::wsregex_iterator it(page.begin(), page.end(), pattern), end; it != end; ++it) {
    found.push_back(it->str());
  }
  return found;
}

}  // namespace

// The page's text is matched as the search matched the page's bytes: Latin letters a-z in
// either case, everything else (double-byte letters, accented and Greek letters, Chinese)
// exactly; characters that mean something in a regular expression are just characters.
TEST(SearchMarks, PatternFollowsTheSearchsLetterCaseRule) {
  struct Case {
    std::string searched;  // GB 2312 bytes
    std::string page;      // UTF-8, as the browser decoded the page
    std::vector<std::string> marks;
  } cases[] = {
      {"probe", "Probe, PROBE and probe; pRoBe", {"Probe", "PROBE", "probe", "pRoBe"}},
      {"PROBE", "probes", {"probe"}},
      {"probe", "ｐｒｏｂｅ ＰＲＯＢＥ", {}},
      {Gb("ｐｒｏｂｅ"), "probe ｐｒｏｂｅ ＰＲＯＢＥ", {"ｐｒｏｂｅ"}},
      {Gb("探头"), "探头、探頭、探 头、探头", {"探头", "探头"}},
      {Gb("温度Probe"), "温度probe 温度 probe 温度PROBE", {"温度probe", "温度PROBE"}},
      {Gb("é"), "É é", {"é"}},
      {Gb("α"), "Α α", {"α"}},
      {"a.b", "a.b axb A.B", {"a.b", "A.B"}},
      {"(1+1)*[x]", "(1+1)*[X] 11x", {"(1+1)*[X]"}},
      {"\\d$^|?", "\\D$^|? 1", {"\\D$^|?"}},
      {"-40 to +120", "-40 TO +120 -40 to 120", {"-40 TO +120"}},
      // A double-byte character whose trail byte is the letter "a" is that character only.
      {"\x81\x61", qmq::GbToUtf8("\x81\x61") + "a A", {qmq::GbToUtf8("\x81\x61")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qmq::GbToUtf8(c.searched) + " in " + c.page);
    std::vector<std::wstring> expected;
    for (const std::string& mark : c.marks) expected.push_back(Wide(mark));
    EXPECT_EQ(Marks(c.searched, c.page), expected);
  }
}

TEST(SearchMarks, PatternIsPlainAscii) {
  EXPECT_EQ(qmq::SearchMarkPattern(""), "");
  EXPECT_EQ(qmq::SearchMarkPattern(Gb("aZ1 温\"")), "[Aa][Zz]\\u0031\\u0020\\u6E29\\u0022");
}

TEST(SearchMarks, JsonStringLiteralEscapesWhatEndsOrBreaksIt) {
  EXPECT_EQ(qmq::JsonStringLiteral(""), "\"\"");
  EXPECT_EQ(qmq::JsonStringLiteral("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(qmq::JsonStringLiteral("\n\x01</script>"), "\"\\u000A\\u0001</script>\"");
}
