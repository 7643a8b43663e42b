#include "data/PageContainerWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "data/PageContainer.h"
#include "support/TestPaths.h"

using qmq::ExtractPage;
using qmq::PageSource;
using qmq::WritePageContainer;
using qmqtest::Gb;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;

namespace {

std::string Text(const std::optional<qmq::PageBytes>& page) {
  if (!page) return "<none>";
  return std::string(page->data(), page->size() - 1);
}

// Content of n bytes without zero bytes, varied so that misplaced bytes show.
std::string Content(std::size_t n, unsigned seed) {
  std::string s(n, ' ');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(1 + (i * 31 + seed * 7) % 255);
  return s;
}

}  // namespace

TEST(PageContainerWriter, RoundTripsEveryVersion) {
  std::vector<PageSource> pages;
  // Names of 1 to 79 bytes, upper and lower case, GB 2312 names of up to four bytes and
  // longer ones, each at an even and an odd position; contents around the striping size.
  for (std::size_t len : {1, 2, 3, 4, 5, 6, 40, 78, 79}) {
    pages.push_back({std::string(len, static_cast<char>('a' + len % 26)), Content(len * 3, 1)});
    pages.push_back({std::string(len, static_cast<char>('A' + (len + 1) % 26)), Content(len, 2)});
  }
  for (const char* utf8 : {"目", "目录", "第一章", "图片\xE4\xB8\x80览表.htm", "页a", "A页"}) {
    pages.push_back({Gb(utf8), Content(57, 3)});
  }
  pages.push_back({"s4019", Content(4019, 4)});
  pages.push_back({"s4020", Content(4020, 5)});
  pages.push_back({"s4021", Content(4021, 6)});
  pages.push_back({"big", Content(100000, 7)});
  pages.push_back({"\xB0\xA1xyz", Content(5000, 8)});

  for (int version : {20031, 20041, 20050}) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WritePageContainer(dir / "c.qsc", version, pages, &error)) << error;
    const std::string file = ReadFileBytes(dir / "c.qsc");
    EXPECT_EQ(file.substr(20, 5), std::to_string(version));
    for (const PageSource& p : pages) {
      EXPECT_EQ(Text(ExtractPage(dir / "c", p.name)), p.content)
          << version << " " << p.name.size() << " " << p.content.size();
    }
    auto listing = qmq::ListContainer(dir / "c");
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->version, version);
    ASSERT_EQ(listing->entries.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(listing->entries[i].name, pages[i].name);
      EXPECT_EQ(listing->entries[i].length, pages[i].content.size());
    }
    // Long contents are stored striped in the later versions, as they are in 20031.
    const auto& big = listing->entries[listing->entries.size() - 2];
    EXPECT_EQ(file.substr(big.offset, big.length) == pages[pages.size() - 2].content,
              version == 20031);
  }
}

TEST(PageContainerWriter, LaysOutHeaderDirectoryAndContents) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WritePageContainer(dir / "c.qsc", 20031, {{"a", "AAA"}, {"b", "BB"}}, &error));
  const std::string file = ReadFileBytes(dir / "c.qsc");
  // Header, two entries and the zero entry that ends the directory, then the contents.
  const std::size_t contents = 25 + 3 * 88;
  ASSERT_EQ(file.size(), contents + 5);
  EXPECT_EQ(file[0], 'q');
  EXPECT_EQ(file[4], 'm');
  EXPECT_EQ(file[6], 'q');
  EXPECT_EQ(file.substr(25, 2), std::string("a\0", 2));
  // Contents start at 289 = 0x121. Entry 0 (even): offset in the even bytes, length in the odd
  // ones; entry 1 swapped.
  const std::string r0 = file.substr(25 + 80, 8);
  const std::string r1 = file.substr(25 + 88 + 80, 8);
  EXPECT_EQ(r0, std::string("\x21\x03\x01\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(r1, std::string("\x02\x24\x00\x01\x00\x00\x00\x00", 8));
  EXPECT_EQ(file.substr(25 + 2 * 88, 88), std::string(88, '\0'));
  EXPECT_EQ(file.substr(contents), "AAABB");
}

TEST(PageContainerWriter, EncodesLocationRecordsAsWorkedOutByHand) {
  // One page "AB" after the header, its entry and the zero entry: offset 201 = 0xC9, length 2.
  // Unswapped, the even bytes hold C9 00 00 00 and the odd ones 02 00 00 00; swapped the other
  // way round. The flags of each name are worked out by hand (as in the reader's tests); the
  // record is then bit-inverted where the flags say.
  struct Case {
    const char* what;
    int version;
    std::string name;
    std::array<unsigned char, 8> record;
  } cases[] = {
      // "\xB0\xA1xyz": swapped, N4='z', 122%3=2, P3=0: bytes 0, 3, 5, 6 inverted.
      {"20041 N4 %3 = 2", 20041, "\xB0\xA1xyz", {0xFD, 0xC9, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00}},
      {"20050 N4 %3 = 2", 20050, "\xB0\xA1xyz", {0xFD, 0xC9, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00}},
      // "1.2目录": not swapped, N4=-65, -65%3=-2, P3=0: bytes 0, 3, 5, 6 inverted.
      {"20041 N4 %3 = -2",
       20041,
       "1.2\xC4\xBF\xC2\xBC",
       {0x36, 0x02, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00}},
      {"20050 N4 %3 = -2",
       20050,
       "1.2\xC4\xBF\xC2\xBC",
       {0x36, 0x02, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00}},
      // "第一章": swapped, P2=P3=-1, P1=P4=0: all bytes but 0 and 6 inverted.
      {"20041 N4 %3 = -1",
       20041,
       "\xB5\xDA\xD2\xBB\xD5\xC2",
       {0x02, 0x36, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF}},
      {"20050 N4 %3 = -1",
       20050,
       "\xB5\xDA\xD2\xBB\xD5\xC2",
       {0x02, 0x36, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WritePageContainer(dir / "c.qsc", c.version, {{c.name, "AB"}}, &error)) << error;
    const std::string file = ReadFileBytes(dir / "c.qsc");
    ASSERT_EQ(file.size(), 25u + 2 * 88 + 2) << c.what;
    EXPECT_EQ(file.substr(25, c.name.size() + 1), c.name + '\0') << c.what;
    EXPECT_EQ(file.substr(25 + 80, 8),
              std::string(reinterpret_cast<const char*>(c.record.data()), 8))
        << c.what;
  }
}

TEST(PageContainerWriter, RefusesBadInputWithoutWritingAFile) {
  struct Case {
    const char* what;
    int version;
    std::vector<PageSource> pages;
  } cases[] = {
      {"name of 80 bytes", 20050, {{std::string(80, 'n'), "x"}}},
      {"empty name", 20050, {{"", "x"}}},
      {"zero byte in a name", 20041, {{std::string("a\0b", 3), "x"}}},
      {"zero byte in a content", 20031, {{"a", std::string("x\0y", 3)}}},
      {"same name twice", 20031, {{"Index", "x"}, {"INDEX", "y"}}},
      {"unknown version", 20040, {{"a", "x"}}},
      {"1001 pages", 20050, {}},
  };
  for (int i = 0; i < 1001; ++i) cases[6].pages.push_back({qmqtest::Numbered("p", i), "x"});
  for (const Case& c : cases) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WritePageContainer(dir / "c.qsc", c.version, c.pages, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << c.what;
  }
}

TEST(PageContainerWriter, AThousandPagesFillTheDirectory) {
  TempDir dir;
  std::vector<PageSource> pages;
  for (int i = 0; i < 1000; ++i) pages.push_back({qmqtest::Numbered("p", i), std::to_string(i)});
  std::string error;
  ASSERT_TRUE(WritePageContainer(dir / "c.qsc", 20050, pages, &error)) << error;
  EXPECT_EQ(Text(ExtractPage(dir / "c", "p999")), "999");
  EXPECT_EQ(Text(ExtractPage(dir / "c", "P0")), "0");
  EXPECT_FALSE(ExtractPage(dir / "c", "p1000"));
  EXPECT_EQ(qmq::ListContainer(dir / "c")->entries.size(), 1000u);
  // A full directory has no end entry: the first content follows the 1000th entry at once.
  ASSERT_TRUE(WritePageContainer(dir / "plain.qsc", 20031, pages, &error)) << error;
  const auto listing = qmq::ListContainer(dir / "plain");
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->entries.front().offset, 25u + 88u * 1000u);
  EXPECT_EQ(ReadFileBytes(dir / "plain.qsc").substr(25 + 88 * 1000, 3), "012");
}
