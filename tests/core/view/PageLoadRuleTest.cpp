/*
 * Checks PageLoadRule, which decides for each URL whether the page view may load it. qrc, data and
 * blob addresses pass, other schemes are refused, and file URLs are turned into paths by
 * FileUrlPath and allowed only inside folders given to AllowFolder. A rule is built from a path
 * resolver and a separator. AsTheyStand returns paths unchanged, so the Windows rules run on any
 * system. The default-constructed rule in the symbolic-link test follows links on the real file
 * system, as its expectations show.
 */
#include "view/PageLoadRule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Paths as they stand: the Windows rules are tried on any system, without its file system.
std::optional<std::string> AsTheyStand(const std::string& path) { return path; }

// One URL and whether MayLoad must accept it.
struct Case {
  std::string url;
  bool allowed;
};

// Each mismatch is reported with its URL so a failing case can be found in the list.
void ExpectCases(const qmq::PageLoadRule& rule, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(rule.MayLoad(c.url), c.allowed) << c.url;
  }
}

// The scheme matches in any letter case, "localhost" is dropped, and query and fragment are cut
// off. Escapes are decoded before ".." is folded, so "%2e%2E" and "..%2f" climb too, but ".."
// never rises above the root, a drive or the server name. An encoded NUL or a non-file URL gives
// no path, and a named server is refused with '/' but kept as "//server" with '\\'.
TEST(PageLoadRuleTest, FileAddressesAsPaths) {
  const struct {
    std::string url;
    char separator;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///m/base/a.htm", '/', "/m/base/a.htm"},
      {"FILE://localhost/m/base/a.htm?x#y", '/', "/m/base/a.htm"},
      {"file:///m/base/../../etc/passwd", '/', "/etc/passwd"},
      {"file:///m/base/%2e%2E/%2E%2e/etc", '/', "/etc"},
      {"file:///m/base/..%2f..%2fetc", '/', "/etc"},
      {"file:///../../etc/./hostname", '/', "/etc/hostname"},
      {"file:///m/a%20b/%E6%89%8B", '/', "/m/a b/\xE6\x89\x8B"},
      {"file:///m/x%00.htm", '/', std::nullopt},
      {"file://server/share/a", '/', std::nullopt},
      {"file://server/share/a", '\\', "//server/share/a"},
      {"file://server/share/../../other/a", '\\', "//server/other/a"},
      {"file:///C:/m/../x", '\\', "C:/x"},
      {"file:///C:/../../x", '\\', "C:/x"},
      {"file:///C:/m%5C..%5C..%5Cx", '\\', "C:/x"},
      {"file:\\\\\\C:\\m\\x", '\\', "C:/m/x"},
      {"http://example.com/a", '/', std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case is checked with its own separator, so one URL can be tried under both path rules.
    EXPECT_EQ(qmq::FileUrlPath(c.url, c.separator), c.path) << c.url << " " << c.separator;
  }
}

TEST(PageLoadRuleTest, SchemesOtherThanLocalOnesAreRefused) {
  qmq::PageLoadRule rule(AsTheyStand, '/');
  rule.AllowFolder("/m/base");
  ExpectCases(rule, {
                        {"qrc:/html/IDR_HTML_QMQ.htm", true},
                        {"data:image/gif;base64,R0lGODlh", true},
                        {"blob:null/0a1b", true},
                        {"http://127.0.0.1/x.gif", false},
                        {"https://example.com/", false},
                        {"ws://127.0.0.1:1/", false},
                        {"ftp://example.com/x", false},
                        {"filesystem:file:///m/base/x", false},
                        {"about:blank", false},
                        {"no scheme", false},
                        {"", false},
                    });
}

// Before any AllowFolder call every file is refused. A folder then admits itself and everything
// below it once ".." and escapes are folded, a trailing "/" on the folder is accepted, and with
// '/' letter case must match byte for byte.
TEST(PageLoadRuleTest, OnlyFilesInsideTheAllowedFolders) {
  qmq::PageLoadRule rule(AsTheyStand, '/');
  ExpectCases(rule, {{"file:///m/base/a.htm", false}});  // no folder yet
  rule.AllowFolder("/m/base/");
  rule.AllowFolder("/tmp/qmqManual-x");
  ExpectCases(rule, {
                        {"file:///m/base/manual/pic.gif", true},
                        {"file:///m/base", true},
                        {"file://localhost/m/base/a.htm", true},
                        {"file:///tmp/qmqManual-x/box_qmqsc.htm", true},
                        {"file:///m/base/manual/../pic.gif", true},
                        {"file:///etc/passwd", false},
                        {"file:///m/base/../other/a.htm", false},
                        {"file:///m/base/%2e%2e/%2E%2E/etc/passwd", false},
                        {"file:///m/base%2f..%2f..%2fetc/passwd", false},
                        {"file:///m/base2/a.htm", false},  // a name that only starts alike
                        {"file:///M/BASE/a.htm", false},   // letter case counts here
                        {"file:///m/base/a%00/../../../etc/passwd", false},
                        {"file://server/m/base/a.htm", false},
                        {"file:///tmp/other/a.htm", false},
                    });
}

// With '\\' the drive, folder and server names match in any letter case, and folders given with
// backslashes match URL paths written with forward slashes. A GB-encoded folder matches the UTF-8
// escapes of the same characters, while escapes for a different name are refused.
TEST(PageLoadRuleTest, WindowsDrivesSharesAndLetterCase) {
  qmq::PageLoadRule rule(AsTheyStand, '\\');
  rule.AllowFolder("C:\\Manuals\\Base");
  rule.AllowFolder("\\\\server\\share\\base");
  rule.AllowFolder(qmqtest::Gb("D:\\手册"));
  ExpectCases(rule, {
                        {"file:///C:/Manuals/Base/manual/pic.gif", true},
                        {"file:///c:/MANUALS/base/PIC.GIF", true},
                        {"file:///C:/Manuals/Base/..%5C..%5CWindows/win.ini", false},
                        {"file:///C:/Manuals/Base/../Other/a.htm", false},
                        {"file:///E:/Manuals/Base/a.htm", false},  // another drive
                        {"file:///Manuals/Base/a.htm", false},     // no drive
                        {"file://server/share/base/pic.gif", true},
                        {"file://SERVER/Share/Base/pic.gif", true},
                        {"file://other/share/base/pic.gif", false},  // another share
                        {"file://server/share/other/a.htm", false},
                        {"file://server/share/base/../../c$/a", false},
                        {"file:///D:/%E6%89%8B%E5%86%8C/a.htm", true},
                        {"file:///D:/%E6%89%8B/a.htm", false},
                    });
}

// Real folders, files and links are created, and the test is skipped where directory links cannot
// be made. A link inside the base folder that leads outside is refused, whether it points to a
// folder or a file and even when the target file is missing. A missing file truly inside is
// allowed.
TEST(PageLoadRuleTest, SymbolicLinksCannotLeadOut) {
  qmqtest::TempDir dir;
  const fs::path manual = dir.Path() / "base";
  const fs::path outside = dir.Path() / "secret";
  fs::create_directories(manual / "manual");
  fs::create_directories(outside);
  qmqtest::WriteFileBytes(outside / "key.txt", "k");
  qmqtest::WriteFileBytes(manual / "manual" / "pic.gif", "g");
  std::error_code error;
  fs::create_directory_symlink(outside, manual / "out", error);
  // The other links are created only after this check, so a system without symbolic links skips
  // the test instead of failing.
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  fs::create_symlink(outside / "key.txt", manual / "key.txt");
  fs::create_directory_symlink(manual, dir.Path() / "link-to-base");

  // "file:///C:/..." where a path starts with a drive.
  const auto url = [](const fs::path& p) {
    const std::string path = p.generic_string();
    // generic_string gives forward slashes on every system, matching the URL form.
    return (path.starts_with('/') ? "file://" : "file:///") + path;
  };
  // The default constructor resolves paths on the real file system instead of passing them
  // through.
  qmq::PageLoadRule rule;
  // The manual opened through a link: its real folder is the one allowed.
  rule.AllowFolder((dir.Path() / "link-to-base").string());
  // The last case leaves through the "out" link and comes back by "..", and it is allowed: the
  // ".." is folded in the text before any link is followed.
  ExpectCases(rule, {
                        {url(manual / "manual" / "pic.gif"), true},
                        {url(dir.Path() / "link-to-base" / "manual" / "pic.gif"), true},
                        {url(manual / "manual" / "missing.gif"), true},
                        {url(manual / "out" / "key.txt"), false},
                        {url(manual / "out" / "missing.txt"), false},
                        {url(manual / "key.txt"), false},
                        {url(outside / "key.txt"), false},
                        {url(manual / "out" / ".." / "manual" / "pic.gif"), true},
                    });
}

}  // namespace
