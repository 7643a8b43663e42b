/*
 * Checks the naming helpers used when a manual is exported. ResolveManualAddress turns an address
 * found in a page into a manual-relative file name, or refuses it. SafeFileName gives copied files
 * plain names. BookMediaType maps extensions to media types. ScriptString and FoldLatin prepare
 * text for scripts.
 */
#include "export/ExportNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/TestPaths.h"

using qmqtest::Gb;

TEST(ExportNames, ResolvesAPageAddressInsideTheManualOnly) {
  struct Case {
    std::string folder;
    std::string address;
    // From the cases: ".." may climb inside the manual but not above it. The query and fragment
    // are dropped, %20 is decoded, and backslashes become slashes. Absolute, scheme, drive, empty
    // and fragment-only addresses, and %00, give nothing.
    std::optional<std::string> name;
  } cases[] = {
      {"manual", "keys.gif", "manual/keys.gif"},
      {"manual/appendix", "../manual.css", "manual/manual.css"},
      {"manual", "./sub/./a.gif?x=1#top", "manual/sub/a.gif"},
      {"manual", "a%20b.gif", "manual/a b.gif"},
      {"manual", "sub\\a.gif", "manual/sub/a.gif"},
      {"", "x.gif", "x.gif"},
      {"manual", "\xE7\x94\xB5\xE6\xB1\xA0.gif", "manual/" + Gb("电池") + ".gif"},  // UTF-8 -> GB
      {"manual", "../../etc/passwd", std::nullopt},
      {"manual", "..\\..\\x.gif", std::nullopt},
      {"manual", "/etc/passwd", std::nullopt},
      {"manual", "http://example.org/a.gif", std::nullopt},
      {"manual", "c:x.gif", std::nullopt},
      {"manual", "", std::nullopt},
      {"manual", "#top", std::nullopt},
      {"manual", "a%00.gif", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::ResolveManualAddress(c.folder, c.address), c.name) << c.address;
  }
}

TEST(ExportNames, GivesCopiesPlainNames) {
  struct Case {
    std::string name;
    std::size_t number;
    std::string safe;
  } cases[] = {
      {"Keys.GIF", 1, "keys.gif"},
      {"manual.css", 2, "manual.css"},
      {Gb("电池") + ".gif", 3, "file3.gif"},
      {"a b.gif", 4, "file4.gif"},
      {".gif", 5, "file5.gif"},
      {"noext" + Gb("图"), 6, "file6"},
      {"x." + Gb("图"), 7, "file7"},
  };
  // An ASCII name is lower-cased. A name with a GB byte, a space or an empty stem becomes "file"
  // plus the number, keeping the extension only when it is ASCII.
  for (const Case& c : cases) EXPECT_EQ(qmq::SafeFileName(c.name, c.number), c.safe) << c.name;
}

TEST(ExportNames, KnowsTheBooksMediaTypes) {
  EXPECT_EQ(qmq::BookMediaType("a.GIF"), "image/gif");
  EXPECT_EQ(qmq::BookMediaType("a.jpeg"), "image/jpeg");
  EXPECT_EQ(qmq::BookMediaType("a.Css"), "text/css");
  EXPECT_EQ(qmq::BookMediaType("a.bmp"), "");
  // Case is ignored, but an extension outside the table and a name with no dot both give an empty
  // type.
  EXPECT_EQ(qmq::BookMediaType("gif"), "");
}

TEST(ExportNames, WritesScriptStringsAndFoldsLatinLettersOnly) {
  EXPECT_EQ(qmq::ScriptString("a\"b\\c\nd\x01</script>"), "\"a\\\"b\\\\c\\nd\\u0001<\\/script>\"");
  EXPECT_EQ(qmq::ScriptString("\xE2\x80\xA8\xE2\x80\xA9\xE4\xB8\x80"),
            "\"\\u2028\\u2029\xE4\xB8\x80\"");
  // Only ASCII letters are upper-cased; multibyte sequences pass through byte for byte.
  EXPECT_EQ(qmq::FoldLatin("abc XyZ \xC3\xA9\xE4\xB8\x80"), "ABC XYZ \xC3\xA9\xE4\xB8\x80");
}
