// qmqtool export, run as a separate process: the site and the book of the sample manual, and
// of manuals with damaged parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/CatalogueTree.h"
#include "data/GbText.h"
#include "data/PageContainerWriter.h"
#include "support/RenamedManual.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;
using qmqtest::Gb;
using qmqtest::ReadFileBytes;
using qmqtest::RunQmqtool;
using qmqtest::SampleManualDir;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

// Checks only the byte shape: the lead byte gives the count of continuation bytes (0 to 3), and
// each of these must have the form 10xxxxxx. A lead byte of 10xxxxxx or 11111xxx fails at once.
bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int more = c < 0x80         ? 0
                     : (c >> 5) == 6  ? 1
                     : (c >> 4) == 14 ? 2
                     : (c >> 3) == 30 ? 3
                                      : -1;
    // A lead byte that needs more bytes requires i + more to stay below the size. For example, a
    // two-byte lead at index 4 of a 5-byte string gives 5 >= 5 and fails. For plain ASCII the
    // added 1 keeps the test from ever firing.
    if (more < 0 || i + more >= s.size() + (more == 0 ? 1 : 0)) return false;
    for (int k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// Every address in the site's markup, style sheets and scripts that names a file of the site
// and does not lead to one, as "file: address"; also fails on a file that is not UTF-8 text.
std::vector<std::string> CheckSite(const fs::path& site, int& references) {
  // Group 1 takes a quoted href or src value, and group 2 takes the body of a lowercase url(...)
  // without its opening quote, so addresses in markup and in style sheets go through one loop.
  static const std::regex kAddress(R"re((?:href|src)="([^"]*)"|url\(["']?([^"')]*))re");
  std::vector<std::string> missing;
  references = 0;
  for (const auto& e : fs::recursive_directory_iterator(site)) {
    // Pictures are binary and hold no addresses, so they are neither scanned nor checked for
    // UTF-8.
    if (!e.is_regular_file() || e.path().extension() == ".gif") continue;
    const std::string text = ReadFileBytes(e.path());
    if (!IsValidUtf8(text)) missing.push_back(e.path().string() + ": not UTF-8");
    for (std::sregex_iterator m(text.begin(), text.end(), kAddress), end; m != end; ++m) {
      std::string address = (*m)[1].matched ? (*m)[1].str() : (*m)[2].str();
      // Empty addresses, in-page anchors and anything with a colon, such as a scheme, are not
      // files of the site and are not counted.
      if (address.empty() || address[0] == '#' || address.find(':') != std::string::npos) {
        continue;
      }
      // The fragment is dropped, so page.html#x is checked as page.html; when there is no '#',
      // find returns npos and the whole string is kept.
      address = address.substr(0, address.find('#'));
      ++references;
      // Addresses resolve against the folder of the file that holds them, as relative links do in
      // a browser.
      if (!fs::is_regular_file(e.path().parent_path() / address)) {
        missing.push_back(e.path().string() + ": " + address);
      }
    }
  }
  return missing;
}

// The pages of the catalogue as the export names them: distinct references in pre-order.
std::vector<std::string> CataloguePages(const fs::path& catalogue) {
  const qmq::CatalogueLoad load = qmq::BuildCatalogueTree(catalogue.string());
  std::vector<std::string> titles;
  std::set<std::string> seen;
  qmq::VisitPreOrder(load.tree->Root(), [&](const qmq::CatalogueNode& node, int) {
    // Duplicates are found by the upper-cased reference, so c(P1) and C(p1) count as one page, and
    // only the title met first in pre-order is kept.
    if (node.HasPage() && seen.insert(qmq::GbUpper(node.PageReference())).second) {
      titles.push_back(qmq::GbToUtf8(node.Title()));
    }
  });
  return titles;
}

// The page stems index.html links to, in order.
std::vector<std::string> ContentsPages(const fs::path& site) {
  const std::string index = ReadFileBytes(site / "index.html");
  static const std::regex kPage(R"re(data-page="([^"]*)")re");
  std::vector<std::string> stems;
  for (std::sregex_iterator m(index.begin(), index.end(), kPage), end; m != end; ++m) {
    stems.push_back((*m)[1].str());
  }
  return stems;
}

// epubcheck's report on a book; empty when epubcheck is not installed.
std::string Epubcheck(const fs::path& book, int& exitCode) {
  const fs::path jar = "/usr/share/java/epubcheck.jar";
  // Without the jar or a working java the report is empty and exitCode keeps the caller's value;
  // the caller treats an empty report as a skip.
  if (!fs::exists(jar) || std::system("java -version >/dev/null 2>&1") != 0) return {};
  // The report is written beside the book, e.g. manual.epub.txt, and read back once the run ends.
  const fs::path report = book.string() + ".txt";
  exitCode = std::system(
      ("java -jar " + jar.string() + " '" + book.string() + "' >'" + report.string() + "' 2>&1")
          .c_str());
  return ReadFileBytes(report);
}

}  // namespace

TEST(QmqtoolExport, SiteAndBookOfTheSampleManual) {
  TempDir dir;
  const fs::path site = dir.Path() / "site";
  const fs::path book = dir.Path() / "manual.epub";
  const qmqtest::ToolRun run =
      RunQmqtool({"export", SampleManualDir().string(), site.string(), "--epub", book.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  // Every catalogue page once, in catalogue order, under its title.
  const std::vector<std::string> titles = CataloguePages(SampleManualDir() / "manual.dat");
  const std::vector<std::string> stems = ContentsPages(site);
  ASSERT_EQ(stems.size(), titles.size());
  for (std::size_t i = 0; i < stems.size(); ++i) {
    // From the tenth page on, the prefix loses one zero so every stem keeps five digits: i = 8
    // gives p00009 and i = 9 gives p00010.
    EXPECT_EQ(stems[i], qmqtest::Numbered(i < 9 ? "p0000" : "p000", static_cast<long long>(i + 1)));
    const std::string page = ReadFileBytes(site / "pages" / (stems[i] + ".html"));
    EXPECT_NE(page.find("<title>" + titles[i] + "</title>"), std::string::npos) << stems[i];
  }
  // The pages folder holds exactly one file per catalogue page, so no page is written twice or
  // under a stray name.
  EXPECT_EQ(std::distance(fs::directory_iterator(site / "pages"), fs::directory_iterator()),
            static_cast<long>(titles.size()));

  // Links and pictures lead to files of the site; pictures are copied as they are.
  int references = 0;
  EXPECT_EQ(CheckSite(site, references), std::vector<std::string>());
  // Makes sure the site does not pass only because the pattern matched nothing.
  EXPECT_GT(references, 60);
  EXPECT_EQ(ReadFileBytes(site / "files" / "battery.gif"),
            ReadFileBytes(qmqtest::SourceDir() / "samples/pages/start/battery.gif"));
  const std::string measure = ReadFileBytes(site / "pages" / "p00008.html");
  EXPECT_NE(measure.find("<a href=\"p00011.html\">"), std::string::npos);  // save.htm
  // The exported page must not mention gb2312 and must carry a viewport meta tag.
  EXPECT_EQ(measure.find("gb2312"), std::string::npos);
  EXPECT_NE(measure.find("name=\"viewport\""), std::string::npos);

  // The book: "mimetype" first and stored, and epubcheck finds nothing.
  const std::string zip = ReadFileBytes(book);
  ASSERT_GT(zip.size(), 60u);
  EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
  // Bytes 8 and 9 of the first ZIP local header hold the compression method, and 0 means stored.
  EXPECT_EQ(zip.substr(8, 2), std::string("\0\0", 2));  // stored
  // A local header is 30 bytes long, so with no extra field the 8-byte name mimetype is followed
  // directly by its 20-byte stored content, 28 bytes in all. The size check above keeps this
  // substr in range.
  EXPECT_EQ(zip.substr(30, 28), "mimetypeapplication/epub+zip");
  int code = -1;
  const std::string report = Epubcheck(book, code);
  // The skip comes after the ZIP checks, so those still run on machines without epubcheck.
  if (report.empty()) GTEST_SKIP() << "epubcheck is not installed (Debian: epubcheck)";
  EXPECT_EQ(code, 0) << report;
  EXPECT_NE(report.find("No errors or warnings detected."), std::string::npos) << report;
}

TEST(QmqtoolExport, FindsTheFilesAsTheReaderDoes) {
  TempDir dir;
  // The copy uses the ChineseUtf8Capitals naming, and the export must still find all 17 pages.
  qmqtest::CopySampleManual(dir.Path() / "m", qmqtest::ManualNames::ChineseUtf8Capitals);
  const qmqtest::ToolRun run =
      RunQmqtool({"export", (dir.Path() / "m").string(), (dir.Path() / "site").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "17 pages exported, 0 unreadable\n");
  int references = 0;
  EXPECT_EQ(CheckSite(dir.Path() / "site", references), std::vector<std::string>());

  // The settings name a project: its catalogue and page folder are used, and a container is
  // found at the second choice, in a folder of its own name.
  const fs::path project = dir.Path() / "p";
  fs::create_directories(project / "proj" / "sub");
  // The second settings line names the project proj, so proj_pj.dat and the proj folder are used.
  // The manual.dat with c(p9) shows that the default catalogue is not read.
  WriteFileBytes(project / "qmqManual.cfg", "Title\nproj\n \n0,1,1,1,1,1,1\n");
  WriteFileBytes(project / "proj_pj.dat", "0\tProject\n-1\tOne\tc(p1)\n-1\tTwo\tsub(p2)\n");
  WriteFileBytes(project / "manual.dat", "0\tManual\n-1\tOther\tc(p9)\n");
  std::string error;
  ASSERT_TRUE(qmq::WritePageContainer((project / "proj" / "c.qsc").string(), 20050,
                                      {{"p1", "<BODY>first"}}, &error));
  ASSERT_TRUE(qmq::WritePageContainer((project / "proj" / "sub" / "sub.qsc").string(), 20050,
                                      {{"p2", "<BODY>second"}}, &error));
  const qmqtest::ToolRun second =
      RunQmqtool({"export", project.string(), (dir.Path() / "site2").string()});
  EXPECT_EQ(second.exitCode, 0) << second.err;
  // Two pages prove that the project catalogue was read, since manual.dat lists only one.
  EXPECT_EQ(second.out, "2 pages exported, 0 unreadable\n");
  EXPECT_NE(ReadFileBytes(dir.Path() / "site2" / "pages" / "p00002.html").find("second"),
            std::string::npos);
}

TEST(QmqtoolExport, RefusesWrongArgumentsAndOccupiedPlaces) {
  TempDir dir;
  const std::string manual = SampleManualDir().string();
  const std::string full = (dir.Path() / "full").string();
  const std::string book = (dir.Path() / "b.epub").string();
  WriteFileBytes(dir.Path() / "full", "");
  fs::remove(dir.Path() / "full");
  fs::create_directories(dir.Path() / "full");
  WriteFileBytes(dir.Path() / "full" / "x", "x");
  WriteFileBytes(book, "old");
  WriteFileBytes(dir.Path() / "none.dat", "");
  // Exit 2 means arguments the tool cannot parse, 1 means a refused or failed export, and 0 means
  // success. In the last case --force lets the run write into the non-empty folder and over the
  // existing book.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"export", manual}, 2},
      {{"export", manual, full, "--epub"}, 2},
      {{"export", manual, full, "--bogus"}, 2},
      {{"export", manual, full, "extra", "args"}, 2},
      {{"export", manual, full}, 1},                                           // not empty
      {{"export", manual, (dir.Path() / "new").string(), "--epub", book}, 1},  // book exists
      {{"export", (dir.Path() / "nomanual").string(), (dir.Path() / "o").string()}, 1},
      {{"export", manual, full, "--force", "--epub", book}, 0},
  };
  for (const Case& c : cases) {
    const qmqtest::ToolRun run = RunQmqtool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << run.err;
  }
  // The forced run replaced the book's old content.
  EXPECT_NE(ReadFileBytes(book), "old");
}

TEST(QmqtoolExport, SkipsAndListsWhatItCannotUse) {
  TempDir dir;
  const fs::path manual = dir.Path() / "m";
  fs::create_directories(manual / "manual");
  // The book holds six pages. good, messy and empty can be read; gone is not in c.qsc, broken.qsc
  // is not a container, and ..(x) names a container called '..'.
  WriteFileBytes(manual / "manual.dat",
                 Gb("0\t坏手册\n1\t书\n-2\t好页\tc(good)\n-2\t乱页\tc(messy)\n-2\t缺页\tc(gone)\n"
                    "-2\t坏容器\tbroken(x)\n-2\t越界\t..(x)\n-2\t空页\tc(empty)\n"));
  std::string deep;
  // 300 nested openings of div, table, td and font, none of them closed.
  for (int i = 0; i < 300; ++i) deep += "<div><table><td><font size=9>";
  const std::string empty =
      ReadFileBytes(qmqtest::SourceDir() / "tests/fuzz/pagesearch/empty-page");
  std::string error;
  // The good page links a stylesheet in capitals, a sound picture, a truncated picture, a path
  // climbing out of the folder, the messy page and a page that does not exist. The messy page has
  // misnested tags, CDATA, a processing instruction and a DEL byte.
  ASSERT_TRUE(qmq::WritePageContainer(
      (manual / "manual" / "c.qsc").string(), 20050,
      {{"good",
        Gb("<link rel=stylesheet href=S.CSS><BODY><p>好 <img src=ok.gif alt=ok> "
           "<img src=bad.gif alt=bad> "
           "<img src=../../../etc/passwd> <a href=messy.htm>m</a> <a href=nowhere.htm>n</a>")},
       {"messy", "<p><b><i>x</p></b><table><tr><td>" + deep + "<![CDATA[ ]]><?pi?>\x7f</i>"},
       {"empty", empty}},
      &error))
      << error;
  WriteFileBytes(manual / "manual" / "broken.qsc", "not a container");
  fs::copy_file(qmqtest::SourceDir() / "samples/pages/start/battery.gif",
                manual / "manual" / "ok.gif");
  // A GIF signature followed by a single byte, which the run must list as a broken picture.
  WriteFileBytes(manual / "manual" / "bad.gif", "GIF89a\x01");
  // The stylesheet imports itself, spells URL in capitals with spaces and quotes, and names a
  // picture that does not exist.
  WriteFileBytes(manual / "manual" / "s.css",
                 Gb("/* 样式 */ @import url(s.css); p { background: URL( 'ok.gif' ) }\n"
                    "h1 { background: url(\"missing.gif\") }"));

  const fs::path site = dir.Path() / "site";
  const fs::path book = dir.Path() / "b.epub";
  const qmqtest::ToolRun run =
      RunQmqtool({"export", manual.string(), site.string(), "--epub", book.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const char* listed : {"cannot read page c(gone)", "cannot read page broken(x)",
                             "cannot read page ..(x)", "broken picture manual/bad.gif"}) {
    EXPECT_NE(run.err.find(listed), std::string::npos) << listed << "\n" << run.err;
  }
  // Three pages exported and three unreadable account for all six catalogue pages, and the book is
  // still written.
  EXPECT_EQ(run.out, "3 pages exported, 3 unreadable; book written\n");
  int references = 0;
  EXPECT_EQ(CheckSite(site, references), std::vector<std::string>());
  const std::string good = ReadFileBytes(site / "pages" / "p00001.html");
  // The link to messy.htm points at its exported page, and the link to nowhere.htm is reduced to
  // its text.
  EXPECT_NE(good.find("<a href=\"p00002.html\">m</a> n"), std::string::npos) << good;
  EXPECT_NE(good.find("alt=\"ok\"> bad "), std::string::npos)
      << good;  // the broken picture's alt text
  // The GB comment text comes out in UTF-8, url forms get double quotes, and the background that
  // names a missing picture becomes none.
  EXPECT_EQ(ReadFileBytes(site / "files" / "s.css"),
            "/* \xE6\xA0\xB7\xE5\xBC\x8F */ @import url(\"s.css\"); p { background: "
            "url(\"ok.gif\") }\nh1 { background: none }");
  EXPECT_EQ(ReadFileBytes(book).substr(0, 4), "PK\x03\x04");

  // Nothing readable at all: nothing is exported.
  fs::remove(manual / "manual" / "c.qsc");
  const qmqtest::ToolRun none =
      RunQmqtool({"export", manual.string(), (dir.Path() / "none").string()});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("nothing could be exported"), std::string::npos);
}
