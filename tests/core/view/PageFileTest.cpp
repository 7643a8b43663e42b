/*
 * Checks the helpers that turn catalogue references into page files: splitting a reference into
 * container and entry, building folder prefixes, default-page paths and file URLs, recognising
 * default-page and picture addresses, and writing the temporary page. The page is first written
 * beside the container as base + "_qmqsc.htm". When that place is blocked, the fallback callback
 * supplies a folder, the same file name is written there, and a <base> tag with the container
 * folder's file URL is inserted, placed after a leading doctype if the page has one. The blocking
 * tests restore owner permissions on the folders they made read-only.
 */
#include "view/PageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/Catalogue.h"
#include "data/Settings.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;

// The split is made at the last "(", and the reference must end in ")" and have a non-empty
// container, so "a(b)(c)" gives container "a(b)" and entry "c", while "x()" yields an empty entry.
TEST(PageFileTest, ReferencesShownAsPages) {
  struct Case {
    std::string reference;
    bool shown;
    std::string container, entry;
  };
  const Case cases[] = {
      {"box(page.htm)", true, "box", "page.htm"},
      {"a(b)(c)", true, "a(b)", "c"},  // the last "(" wins
      {"x()", true, "x", ""},
      {"ab", false, "", ""},          // no parentheses
      {"(page.htm)", false, "", ""},  // "(" first
      {"box(page.htm", false, "", ""},
      {")", false, "", ""},  // shorter than 2 bytes
      {"", false, "", ""},
      {qmqtest::Gb("手册(第一章.htm)"), true, qmqtest::Gb("手册"), qmqtest::Gb("第一章.htm")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    const auto split = qmq::SplitPageReferenceParts(c.reference);
    // An ASSERT failure ends the whole test at the first case whose presence differs, before that
    // case's fields are read.
    ASSERT_EQ(split.has_value(), c.shown);
    // A refused reference has no parts to compare, so the loop moves on to the next case.
    if (!split) continue;
    EXPECT_EQ(split->container, c.container);
    EXPECT_EQ(split->entry, c.entry);
  }
}

TEST(PageFileTest, FolderNames) {
  const std::string sep(1, qmq::kPathSeparator);
  // Both names end in the separator, so with '/' the arguments "M" and "manual" give "M/manual/";
  // the default page sits directly in the base folder.
  EXPECT_EQ(qmq::PageFolderPrefix("M", "manual"), "M" + sep + "manual" + sep);
  EXPECT_EQ(qmq::DefaultPageFilePath("M"), "M" + sep + "qmqManualDef.htm");
}

// An address counts as the default page when it ends in qmqManualDef.htm in any letter case and is
// longer than that name, so a further extension fails, and so does the bare 16-byte name.
TEST(PageFileTest, DefaultPageAddress) {
  struct Case {
    const char* address;
    bool isDefault;
  };
  const Case cases[] = {
      {"/m/qmqManualDef.htm", true},      {"C:\\M\\QMQMANUALDEF.HTM", true},
      {"qmqManualDef.htm", false},  // exactly 16 bytes: not longer
      {"/m/qmqManualDef.htm.bak", false}, {"/m/box_qmqsc.htm", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qmq::IsDefaultPageAddress(c.address), c.isDefault) << c.address;
}

// ".gif" must occur in lower case at some position other than 0: "a.gif" matches at 1, and
// ".gifx.gif" matches through its second occurrence.
TEST(PageFileTest, PictureLinkAddress) {
  struct Case {
    const char* address;
    bool isPicture;
  };
  const Case cases[] = {
      {"file:///m/manual/pic.gif", true},
      {"a.gif", true},
      {".gif", false},               // only at position 0
      {".gifx.gif", true},           // a later occurrence counts
      {"file:///m/PIC.GIF", false},  // letter case matters
      {"file:///m/page.htm", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qmq::IsPictureLinkAddress(c.address), c.isPicture) << c.address;
}

TEST(PageFileTest, FolderFileUrl) {
  EXPECT_EQ(qmq::FolderFileUrl("/m/base/manual"), "file:///m/base/manual/");
  EXPECT_EQ(qmq::FolderFileUrl("/m/a b#c%/"), "file:///m/a%20b%23c%25/");
  if (qmq::kPathSeparator == '/') {
    // Paths are taken as the bytes they are.
    EXPECT_EQ(qmq::FolderFileUrl("/m/\xCA\xD6"), "file:///m/%CA%D6/");
  } else {
    EXPECT_EQ(qmq::FolderFileUrl("C:\\m\\x"), "file:///C:/m/x/");
    // GB path bytes become the UTF-8 of their characters ("手"), a trail byte 0x5C included.
    EXPECT_EQ(qmq::FolderFileUrl("C:\\\xCA\xD6"), "file:///C:/%E6%89%8B/");
    // The 0x5C here is the trail byte of one character, so only the later backslash splits the
    // path.
    EXPECT_EQ(qmq::FolderFileUrl("C:\\\x81\x5C\\m"), "file:///C:/%E4%B9%97/m/");  // "乗"
  }
}

TEST(PageFileTest, WritesExactlyThePageBesideTheContainer) {
  TempDir dir;
  const std::string base = dir / "box";
  qmqtest::WriteFileBytes(base + "_qmqsc.htm", "an older and longer page");
  bool asked = false;
  // The explicit length of 13 keeps "\0tail" in the view; the file must end up holding only the 8
  // bytes before the NUL and must fully replace the older, longer file.
  const auto page = qmq::WriteTemporaryPage(base, std::string_view("<p>x</p>\0tail", 13), [&] {
    asked = true;
    return dir / "fallback";
  });
  ASSERT_TRUE(page.has_value());
  EXPECT_TRUE(page->besideContainer);
  EXPECT_EQ(page->path, base + "_qmqsc.htm");
  EXPECT_EQ(ReadFileBytes(page->path), "<p>x</p>");
  // The fallback callback is never called when the write beside the container succeeds.
  EXPECT_FALSE(asked);
}

// A folder that cannot take the temporary file: read-only, and (because the permission bits
// do not stop a privileged user) a directory standing where the file would go.
void MakeUnwritable(const fs::path& folder, const std::string& blockedName) {
  fs::create_directories(folder / blockedName);
  // The folder is made read-only only after the blocking directory exists, since creating it
  // inside a read-only folder would fail.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
}

TEST(PageFileTest, ReadOnlyFolderFallsBackToTheTemporaryFolder) {
  TempDir dir;
  const fs::path manual = dir.Path() / "ro";
  fs::create_directories(manual);
  MakeUnwritable(manual, "box_qmqsc.htm");
  const std::string base = (manual / "box").string();
  const auto page = qmq::WriteTemporaryPage(base, "<p>x</p>", [&] { return dir / "tmp"; });
  // Write permission is restored right after the call, before any ASSERT can end the test.
  fs::permissions(manual, fs::perms::owner_all);
  ASSERT_TRUE(page.has_value());
  EXPECT_FALSE(page->besideContainer);
  // The fallback keeps the file name box_qmqsc.htm but places it in the folder the callback
  // returned.
  EXPECT_EQ(fs::path(page->path), dir.Path() / "tmp" / "box_qmqsc.htm");
  EXPECT_EQ(ReadFileBytes(page->path),
            "<base href=\"" + qmq::FolderFileUrl(manual.string()) + "\"><p>x</p>");
}

// The <base> goes first, except that a document type declaration has to stay in front of
// it: anything before the declaration would switch the browser to its quirks rendering.
TEST(PageFileTest, FallbackBaseFollowsALeadingDoctype) {
  struct Case {
    std::string page, before, after;
  };
  // A leading doctype may follow whitespace such as CR LF and a space and may be in any letter
  // case; the tag goes right after its closing ">".
  const Case cases[] = {
      {"<!DOCTYPE html><p>x</p>", "<!DOCTYPE html>", "<p>x</p>"},
      {"\r\n <!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html>",
       "\r\n <!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", "\n<html>"},
      {"<html><!DOCTYPE html>", "", "<html><!DOCTYPE html>"},  // not leading: no declaration
      {"<!DOCTYPE html", "", "<!DOCTYPE html"},                // unfinished
      {"", "", ""},
  };
  // One blocked folder serves every case, so each write goes to the same fallback file and must
  // replace the previous case's page exactly.
  TempDir dir;
  const fs::path manual = dir.Path() / "ro";
  fs::create_directories(manual);
  MakeUnwritable(manual, "box_qmqsc.htm");
  const std::string base = (manual / "box").string();
  const std::string href = "<base href=\"" + qmq::FolderFileUrl(manual.string()) + "\">";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const auto page = qmq::WriteTemporaryPage(base, c.page, [&] { return dir / "tmp"; });
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(ReadFileBytes(page->path), c.before + href + c.after);
  }
  fs::permissions(manual, fs::perms::owner_all);
}

// None of the three failures gives a result: a null callback, a callback that returns an empty
// folder, and a fallback folder where the target name is itself a directory.
TEST(PageFileTest, NoFileWhenNeitherPlaceCanBeWritten) {
  TempDir dir;
  // A directory standing at the file's place blocks the write beside the container.
  fs::create_directories(dir.Path() / "box_qmqsc.htm");
  const std::string base = dir / "box";
  EXPECT_FALSE(qmq::WriteTemporaryPage(base, "<p>x</p>", nullptr).has_value());
  EXPECT_FALSE(qmq::WriteTemporaryPage(base, "<p>x</p>", [] { return std::string(); }).has_value());
  fs::create_directories(dir.Path() / "tmp" / "box_qmqsc.htm");
  EXPECT_FALSE(qmq::WriteTemporaryPage(base, "<p>x</p>", [&] { return dir / "tmp"; }).has_value());
}

}  // namespace
