#include "data/GbPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "乗" in GB bytes ends with 0x5C, the byte of "\\".
const std::string kTrail5C = "\x81\x5C";

TEST(GbPath, LastSeparatorForEitherSystem) {
  struct Case {
    std::string path;
    char separator;
    std::size_t last;      // FindLastSeparator
    std::size_t lastPath;  // FindLastPathSeparator
  };
  const std::size_t npos = std::string::npos;
  const Case cases[] = {
      {"/m/base/x", '/', 7, 7},
      {"x", '/', npos, npos},
      {"", '\\', npos, npos},
      // A backslash is no separator where "/" is one.
      {"/m\\x", '/', 0, 0},
      {"C:\\m\\x", '\\', 4, 4},
      // "/" is a separator of file paths on Windows too, but not the separator itself.
      {"C:\\m/x", '\\', 2, 4},
      // A trail byte 0x5C is no separator.
      {"C:\\ab" + kTrail5C, '\\', 2, 2},
      {"C:\\ab" + kTrail5C + "\\x", '\\', 7, 7},
      // UTF-8 paths are not walked as GB text: the byte 0x8B would pair with the "/".
      {"/home/\xE6\xB5\x8B/x", '/', 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(qmq::FindLastSeparator(c.path, c.separator), c.last);
    EXPECT_EQ(qmq::FindLastPathSeparator(c.path, c.separator), c.lastPath);
  }
}

TEST(GbPath, Join) {
  EXPECT_EQ(qmq::JoinPath("/m", "base", '/'), "/m/base");
  EXPECT_EQ(qmq::JoinPath("C:\\m", "base", '\\'), "C:\\m\\base");
  // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "M" + string + "x".
  std::string expected = "M";
  expected += qmq::kPathSeparator;
  expected += 'x';
  EXPECT_EQ(qmq::JoinPath("M", "x"), expected);
}

TEST(GbPath, SafeManualPaths) {
  struct Case {
    std::string path;
    char separator;
    bool safe;
  };
  const Case cases[] = {
      {"/m/base/manual/box", '/', true},
      {"manual/box", '/', true},
      {"", '/', false},
      {"/m/base/manual/../x", '/', false},
      {"/m/base/manual/..", '/', false},
      {"/m/base/manual//etc/x", '/', false},  // an absolute name appended to the folder
      {"/m/base/manual/", '/', false},        // no name at all
      {"/m/base/manual/a..b", '/', true},
      {"/m/base/manual/c:x", '/', true},  // a colon is only a drive on Windows
      {"/m/base/manual\\..", '/', true},  // "\\" does not separate here
      {"C:\\m\\manual\\box", '\\', true},
      {"C:\\m\\manual\\..\\x", '\\', false},
      {"C:\\m\\manual/../x", '\\', false},
      {"C:\\m\\manual\\\\x", '\\', false},
      {"C:\\m\\manual\\D:x", '\\', false},  // a drive after the start
      {"C:\\m\\manual\\box\\", '\\', false},
      // A trail byte 0x5C does not end a component: "..乗" is one name.
      {"C:\\m\\manual\\.." + kTrail5C, '\\', true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::IsSafeManualPath(c.path, c.separator), c.safe) << c.path;
  }
}

TEST(GbPath, FolderFileUrlWithWindowsRules) {
  EXPECT_EQ(qmq::FolderFileUrl("/m/base/manual", '/'), "file:///m/base/manual/");
  EXPECT_EQ(qmq::FolderFileUrl("C:\\m\\x", '\\'), "file:///C:/m/x/");
  // GB characters are encoded as UTF-8; a trail byte 0x5C stays part of its character.
  EXPECT_EQ(qmq::FolderFileUrl("C:\\\xCA\xD6", '\\'), "file:///C:/%E6%89%8B/");
  EXPECT_EQ(qmq::FolderFileUrl("C:\\" + kTrail5C + "\\m", '\\'), "file:///C:/%E4%B9%97/m/");
  // UTF-8 bytes stay as they are where "/" separates.
  EXPECT_EQ(qmq::FolderFileUrl("/m/\xE6\x89\x8B", '/'), "file:///m/%E6%89%8B/");
}

// A file's address carries the path's own bytes and gives them back, UTF-8 or not.
TEST(GbPath, FileUrlsKeepThePathsBytes) {
  struct Case {
    std::string path;
    char separator;
    std::string url;
  };
  const Case cases[] = {
      {"/m/manual/start_qmqsc.htm", '/', "file:///m/manual/start_qmqsc.htm"},
      {"/m/\xCE\xAC\xBB\xA4_qmqsc.htm", '/', "file:///m/%CE%AC%BB%A4_qmqsc.htm"},  // GB bytes
      {"/m/\xE6\x89\x8B a#%.gif", '/', "file:///m/%E6%89%8B%20a%23%25.gif"},
      {"C:\\m\\\xCA\xD6.gif", '\\', "file:///C:/m/%E6%89%8B.gif"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qmq::FileUrl(c.path, c.separator), c.url);
    EXPECT_EQ(qmq::PathOfFileUrl(c.url, c.separator).value_or("(none)"), c.path) << c.url;
  }
  EXPECT_EQ(qmq::PathOfFileUrl("file://localhost/m/a.gif?x#y", '/').value_or(""), "/m/a.gif");
  EXPECT_EQ(qmq::PathOfFileUrl("FILE:/m/a%2", '/').value_or(""), "/m/a%2");
  EXPECT_EQ(qmq::PathOfFileUrl("file://server/share/a.gif", '/'), std::nullopt);
  EXPECT_EQ(qmq::PathOfFileUrl("qrc:/html/a.htm", '/'), std::nullopt);
}

}  // namespace
