#include "model/ListFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestPaths.h"

using qmq::BookmarkRow;
using qmq::PanelResult;
using qmqtest::Gb;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {

const std::string kUntitled = Gb("未命名");

std::string Show(const BookmarkRow& r) {
  return r.name + "|" + r.time + "|" + r.path + "|" + r.reference;
}
std::string Show(const PanelResult& r) { return r.title + "|" + r.path + "|" + r.reference; }

template <typename Row>
std::vector<std::string> ShowAll(const std::vector<Row>& rows) {
  std::vector<std::string> out;
  for (const Row& r : rows) out.push_back(Show(r));
  return out;
}

std::vector<std::string> ReadBookmarks(const TempDir& dir, const std::string& bytes) {
  WriteFileBytes(dir / "mark.cfg", bytes);
  return ShowAll(qmq::ReadBookmarkFile(dir / "mark.cfg"));
}

std::vector<std::string> ReadHistory(const TempDir& dir, const std::string& bytes,
                                     std::vector<std::string> entries = {}) {
  WriteFileBytes(dir / "qmqManualUserInput.cfg", bytes);
  qmq::LoadInputHistory(dir.Path().string(), "", entries);
  return entries;
}

// count lines "<head><i><tail>" with CR LF.
std::string Lines(const std::string& head, const std::string& tail, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += head + std::to_string(i) + tail + "\r\n";
  return text;
}

}  // namespace

TEST(ListFiles, BookmarkLineRules) {
  struct Case {
    std::string file;
    std::vector<std::string> rows;
  } cases[] = {
      {"Name\t26.12.7 9:5\tA->B\tc(p)\r\n", {"Name|26.12.7 9:5|A->B|c(p)"}},
      {"Name\t26.12.7 9:5\tA->B\tc(p)\n", {"Name|26.12.7 9:5|A->B|c(p)"}},
      {"Name\tT\tP\t\r\n", {"Name|T|P|"}},  // no page reference
      // Runs of TABs are one separator, so an empty path shifts the reference into it (the
      // way the file was written before empty fields were kept as a space).
      {"Name\tT\t\tc(p)\n", {"Name|T|c(p)|"}},
      {"\t\tT\tP\tc(p)\n", {"T|P|c(p)|"}},
      {"Name\n", {"Name|||"}},
      {"\tT\tP\tc(p)\n", {"T|P|c(p)|"}},              // an empty name is no field at all
      {" \tT\t \tc(p)\n", {kUntitled + "|T||c(p)"}},  // a single space is an empty field
      {"  \tT\tP\tc(p)\n", {"  |T|P|c(p)"}},          // two spaces are text
      {"N\tT\tP\tc(p)\textra\n", {"N|T|P|c(p)"}},
      {"\n\r\n\nx", {}},  // lines shorter than two bytes (line feed included) are skipped
      {"x\n", {"x|||"}},
      // The last line needs no line feed to keep its last field.
      {"N\tT\tP\tc(p)", {"N|T|P|c(p)"}},
      {Gb("第一章\t26.1.2 3:4\t手册->第一部分\tc(p)\r\n"),
       {Gb("第一章|26.1.2 3:4|手册->第一部分|c(p)")}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EQ(ReadBookmarks(dir, c.file), c.rows) << c.file;
  }
}

TEST(ListFiles, ReadersKeepTheirLimits) {
  TempDir dir;
  // Fields beyond 249 bytes are cut; a line beyond 296 bytes is cut and its rest is no row.
  std::string longName = std::string(248, 'n') + Gb("书");
  std::string longLine = std::string(300, 'x') + "\tT\tP\tc(p)";
  EXPECT_EQ(ReadBookmarks(dir, longName + "\tT\tP\tc(p)\n" + longLine + "\nNext\n"),
            (std::vector<std::string>{std::string(248, 'n') + "|T|P|c(p)",
                                      std::string(249, 'x') + "|||", "Next|||"}));

  // 50 rows at most; skipped lines do not count.
  std::vector<std::string> rows = ReadBookmarks(dir, "\n" + Lines("Row", "\tT\tP\tc", 60));
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows.front(), "Row0|T|P|c");
  EXPECT_EQ(rows.back(), "Row49|T|P|c");

  WriteFileBytes(dir / "find.cfg",
                 "\tP\tc(p)\r\nTitle\t \tc(q)\nTitle\tP\t\n" + Lines("R", "\tP\tc", 60));
  rows = ShowAll(qmq::ReadSearchListFile(dir / "find.cfg"));
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
            (std::vector<std::string>{"P|c(p)|", "Title||c(q)", "Title|P|", "R0|P|c"}));

  EXPECT_TRUE(qmq::ReadBookmarkFile(dir / "missing.cfg").empty());
  EXPECT_TRUE(qmq::ReadSearchListFile("").empty());
}

TEST(ListFiles, WritersUseCrLfAndKeepEmptyFields) {
  std::vector<BookmarkRow> marks = {
      {"Name", "26.12.7 9:5", "A->B", "c(p)"},
      {"Top", "26.1.1 0:0", "", "c(q)"},  // right below the root: no path
      {"", "", "", ""},                   // nothing at all
      {"Tab\there", "T", "Line\r\nbreak", "c(r)"},
  };
  EXPECT_EQ(qmq::FormatBookmarkFile(marks),
            "Name\t26.12.7 9:5\tA->B\tc(p)\r\n"
            "Top\t26.1.1 0:0\t \tc(q)\r\n"
            " \t \t \t\r\n"
            "Tab here\tT\tLine  break\tc(r)\r\n");

  std::vector<PanelResult> hits = {{"Title", "", "c(p)"}, {"", "A", ""}};
  EXPECT_EQ(qmq::FormatSearchListFile(hits), "Title\t \tc(p)\r\n \tA\t\r\n");

  EXPECT_EQ(qmq::FormatInputHistoryFile({"abc", Gb("书签"), "two\nlines", ""}),
            "abc\r\n" + Gb("书签") + "\r\ntwo lines\r\n\r\n");
  // An entry longer than the reader keeps is cut, never inside a character.
  EXPECT_EQ(qmq::FormatInputHistoryFile({std::string(295, 'h') + Gb("书")}),
            std::string(295, 'h') + "\r\n");
}

TEST(ListFiles, EveryWrittenRowReadsBackAsWritten) {
  std::vector<BookmarkRow> marks = {
      {"Name", "26.12.7 9:5", "A->B", "c(p)"},
      {"Top", "26.1.1 0:0", "", "c(q)"},
      {"NoTime", "", "A", "c(r)"},
      {"NoPage", "26.1.1 0:0", "A", ""},
      {Gb("书签"), "26.1.1 0:0", "", ""},
      // A deep catalogue: the line would be too long, so the path gives way to the reference.
      {std::string(200, 'n'), "26.1.1 0:0", std::string(249, 'p'), std::string(80, 'r')},
  };
  TempDir dir;
  ASSERT_TRUE(qmq::WriteBookmarkFile(dir / "mark.cfg", marks));
  std::vector<BookmarkRow> read = qmq::ReadBookmarkFile(dir / "mark.cfg");
  ASSERT_EQ(read.size(), marks.size());
  for (std::size_t i = 0; i + 1 < marks.size(); ++i) EXPECT_EQ(read[i], marks[i]) << i;
  const BookmarkRow& deep = read.back();
  EXPECT_EQ(deep.name, marks.back().name);
  EXPECT_EQ(deep.reference, marks.back().reference);
  EXPECT_EQ(deep.path, std::string(296 - 200 - 10 - 80 - 3, 'p'));
  // Written again, what was read gives the same file.
  const std::string bytes = ReadFileBytes(dir / "mark.cfg");
  EXPECT_EQ(qmq::FormatBookmarkFile(read), bytes);

  std::vector<PanelResult> hits = {{"Title", "", "c(p)"}, {"T", "A->B", ""}};
  ASSERT_TRUE(qmq::WriteSearchListFile(dir / "find.cfg", hits));
  EXPECT_EQ(qmq::ReadSearchListFile(dir / "find.cfg"), hits);
}

// A name written as a single space reads back as the untitled text, so the line must leave
// room for that; a shortened field keeps its first character even when that is double-byte.
// Either way the rows read back stay as they are when saved again.
TEST(ListFiles, ShortenedRowsStayAsTheyAreWhenSavedAgain) {
  const std::string t249(249, 't');
  const std::string r249(249, 'r');
  struct Case {
    BookmarkRow written;
    BookmarkRow read;
  } marks[] = {
      // A bookmark renamed to a space; name, TAB, time, TAB, path, TAB end at 296 bytes.
      {{" ", t249, std::string(40, 'p'), ""}, {kUntitled, t249, std::string(38, 'p'), ""}},
      {{"\t", t249, std::string(40, 'p'), ""}, {kUntitled, t249, std::string(38, 'p'), ""}},
      // The path gives way down to its first character, then the name.
      {{std::string(200, 'n'), "26.1.1 0:0", Gb("书签"), r249},
       {std::string(296 - 249 - 3 - 11 - 1, 'n'), "26.1.1 0:0", Gb("书"), r249}},
  };
  for (const Case& c : marks) {
    TempDir dir;
    ASSERT_TRUE(qmq::WriteBookmarkFile(dir / "mark.cfg", {c.written}));
    const std::vector<BookmarkRow> read = qmq::ReadBookmarkFile(dir / "mark.cfg");
    EXPECT_EQ(ShowAll(read), std::vector<std::string>{Show(c.read)}) << c.written.name;
    ASSERT_TRUE(qmq::WriteBookmarkFile(dir / "mark.cfg", read));
    EXPECT_EQ(qmq::ReadBookmarkFile(dir / "mark.cfg"), read) << c.written.name;
  }

  struct HitCase {
    PanelResult written;
    PanelResult read;
  } hits[] = {
      {{" ", std::string(249, 'p'), std::string(45, 'r')},
       {kUntitled, std::string(243, 'p'), std::string(45, 'r')}},
      {{std::string(100, 'n'), Gb("第一") + "->x", r249},
       {std::string(296 - 249 - 3 - 1, 'n'), Gb("第"), r249}},
  };
  for (const HitCase& c : hits) {
    TempDir dir;
    ASSERT_TRUE(qmq::WriteSearchListFile(dir / "find.cfg", {c.written}));
    const std::vector<PanelResult> read = qmq::ReadSearchListFile(dir / "find.cfg");
    EXPECT_EQ(ShowAll(read), std::vector<std::string>{Show(c.read)}) << c.written.title;
    ASSERT_TRUE(qmq::WriteSearchListFile(dir / "find.cfg", read));
    EXPECT_EQ(qmq::ReadSearchListFile(dir / "find.cfg"), read) << c.written.title;
  }
}

TEST(ListFiles, InputHistoryReading) {
  TempDir dir;
  // Order kept, most recent first; a line equal to an earlier one but for letter case is
  // dropped; both line endings; short lines skipped.
  EXPECT_EQ(ReadHistory(dir, "new\r\nOlder\n\nABC\r\nolder\r\nabc\nx\n" + Gb("书签") + "\r\n"),
            (std::vector<std::string>{"new", "Older", "ABC", "x", Gb("书签")}));
  // The entries already in the box count as well.
  EXPECT_EQ(ReadHistory(dir, "first\nSecond\n", {"FIRST"}),
            (std::vector<std::string>{"FIRST", "Second"}));
  // 50 distinct entries at most; dropped duplicates do not count.
  std::vector<std::string> entries = ReadHistory(dir, "e0\nE0\n" + Lines("e", "", 60));
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries[0], "e0");
  EXPECT_EQ(entries[1], "e1");
  EXPECT_EQ(entries[49], "e49");

  std::vector<std::string> none;
  qmq::LoadInputHistory("", "", none);
  qmq::LoadInputHistory((dir.Path() / "missing").string(), "", none);
  EXPECT_TRUE(none.empty());
}

TEST(ListFiles, InputHistoryRoundTrip) {
  TempDir dir;
  std::vector<std::string> entries;
  for (int i = 0; i < 60; ++i) entries.push_back("text " + std::to_string(i));
  ASSERT_TRUE(qmq::WriteInputHistoryFile(dir / std::string(qmq::kInputHistoryFileName), entries));
  std::vector<std::string> read;
  qmq::LoadInputHistory(dir.Path().string(), "", read);
  EXPECT_EQ(read, std::vector<std::string>(entries.begin(), entries.begin() + 50));
}

TEST(ListFiles, HistoryInsertionRules) {
  struct Case {
    std::vector<std::string> entries;
    std::string text;
    std::vector<std::string> pane;    // ignoring letter case
    std::vector<std::string> dialog;  // letter case counts
  } cases[] = {
      {{"a", "b", "c", "d", "ABC", "e"},
       "abc",
       {"abc", "a", "b", "c", "d", "e"},
       {"abc", "a", "b", "c", "d", "ABC", "e"}},
      {{"abc", "b"}, "abc", {"abc", "b"}, {"abc", "b"}},  // the first entry itself
      {{"ABC", "b"}, "abc", {"abc", "b"}, {"abc", "ABC", "b"}},
      {{}, "abc", {"abc"}, {"abc"}},
      {{"x", "abc", "y", "abc"}, "abc", {"abc", "x", "y", "abc"}, {"abc", "x", "abc", "y"}},
  };
  // What a drop-down list showing the old entries does with the returned position.
  const auto mirrored = [](std::vector<std::string> shown, const std::string& text,
                           std::optional<std::size_t> removed) {
    shown.insert(shown.begin(), text);
    if (removed) shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(*removed + 1));
    return shown;
  };
  for (const Case& c : cases) {
    std::vector<std::string> pane = c.entries;
    const auto paneRemoved = qmq::InsertInputHistory(pane, c.text);
    EXPECT_EQ(pane, c.pane);
    EXPECT_EQ(mirrored(c.entries, c.text, paneRemoved), c.pane);
    std::vector<std::string> dialog = c.entries;
    const auto dialogRemoved = qmq::InsertDialogHistory(dialog, c.text);
    EXPECT_EQ(dialog, c.dialog);
    EXPECT_EQ(mirrored(c.entries, c.text, dialogRemoved), c.dialog);
  }
}

TEST(ListFiles, SearchResultListLoadsOnce) {
  TempDir dir;
  WriteFileBytes(dir / std::string(qmq::kSearchResultsFileName), "A\tP\tc(a)\n");
  qmq::SearchResultList hits(dir.Path().string());
  EXPECT_FALSE(hits.Loaded());
  hits.Load();
  ASSERT_TRUE(hits.Loaded());
  EXPECT_EQ(ShowAll(hits.Rows()), std::vector<std::string>{"A|P|c(a)"});
  hits.Rows().push_back({"B", "", "c(b)"});
  hits.Load();  // no second reading
  EXPECT_EQ(hits.Rows().size(), 2u);
  ASSERT_TRUE(hits.Save());
  qmq::SearchResultList again(dir.Path().string());
  again.Load();
  EXPECT_EQ(again.Rows(), hits.Rows());

  qmq::SearchResultList nowhere("");
  nowhere.Load();
  EXPECT_TRUE(nowhere.Rows().empty());
  EXPECT_FALSE(nowhere.Save());
}
