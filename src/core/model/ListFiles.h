#pragma once
// The three list files in the manual folder that carry the navigation pane's lists from one
// run to the next: the bookmarks, the last search results and the input history.
//
// Each file is GB 2312 text with one row a line. A bookmark line is name TAB time TAB path
// TAB page reference; a search line is title TAB path TAB page reference; a history line is
// the text. A row without a page reference ends with its TAB. Lines are written with CR LF
// and read with CR LF or LF alike.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ManualLayout.h"
#include "search/PanelResult.h"

namespace qmq {

// A list file holds at most this many rows; more are neither written nor read.
inline constexpr std::size_t kListFileRows = 50;
// Longest line content a reader keeps (297 bytes with the line feed) and longest field;
// longer ones are cut, never inside a double-byte character. The writers keep every row
// within these limits, so that it reads back as it was written.
inline constexpr std::size_t kListLineLimit = 296;
inline constexpr std::size_t kListFieldLimit = 249;

// One bookmark. An empty reference means the row has none.
struct BookmarkRow {
  std::string name;
  std::string time;
  std::string path;
  std::string reference;
  bool operator==(const BookmarkRow&) const = default;
};

// The list file fileName to read for the manual in manualFolder: the manual folder's copy, or
// the copy in the user's folder for the manual (userFolder, may be empty) when that one is
// newer or the only one (ReaderFileToRead). Empty for an empty manual folder.
std::string ListFileToRead(std::string_view manualFolder, std::string_view userFolder,
                           std::string_view fileName);
// Replaces the list file fileName with bytes in the manual folder or, when the manual folder
// cannot take it (read-only media), in userFolder (WriteReaderFile); never half written. False
// when neither took it or there is no manual folder.
bool WriteListFile(std::string_view manualFolder, std::string_view userFolder,
                   std::string_view fileName, std::string_view bytes);

// The readers take up to 50 rows; lines shorter than two bytes (line feed included) are
// skipped. Fields are separated by TAB, a run of TABs counting as one separator (leading
// TABs are skipped); a field that is a single space reads as empty, and an empty name or
// title becomes "未命名". The end of the file ends a last line without line feed like one.
// A missing or unreadable file gives no rows.
std::vector<BookmarkRow> ReadBookmarkFile(const std::string& path);
std::vector<PanelResult> ReadSearchListFile(const std::string& path);

// The file texts of the first 50 rows. TAB, CR and LF inside a field become spaces; an empty
// name, title, time or path is written as a single space, so the separators around it never
// form a run; a line too long for the reader has its path (then its name or title, then its
// time) shortened, each to no less than its first character, so the page reference always
// survives. The line leaves room for the untitled text that an empty name or title reads
// back as, so rows read from a written file are written again unchanged.
std::string FormatBookmarkFile(const std::vector<BookmarkRow>& rows);
std::string FormatSearchListFile(const std::vector<PanelResult>& rows);
// The first 50 entries, one a line; CR and LF inside an entry become spaces.
std::string FormatInputHistoryFile(const std::vector<std::string>& entries);

// Replace the file at path with the formatted rows through a temporary file, so the old file
// stays whole when writing fails. False when nothing was written.
bool WriteBookmarkFile(const std::string& path, const std::vector<BookmarkRow>& rows);
bool WriteSearchListFile(const std::string& path, const std::vector<PanelResult>& rows);
bool WriteInputHistoryFile(const std::string& path, const std::vector<std::string>& entries);

// Appends to entries (an input box's drop-down list) the lines of the manual's input-history
// file (ListFileToRead), in file order, skipping a line equal to an entry already there when
// Latin letter case is ignored; stops after 50 appended. Nothing for an empty folder or a
// missing file.
void LoadInputHistory(const std::string& manualFolder, const std::string& userFolder,
                      std::vector<std::string>& entries);

// The navigation pane's history rule: text goes to the top; an entry equal to it ignoring
// Latin letter case (looked for from the second entry on, wrapping round to the first) is
// removed. Returns the removed entry's position in the list as it was before, so that a
// drop-down list showing the entries can do the same.
std::optional<std::size_t> InsertInputHistory(std::vector<std::string>& entries,
                                              const std::string& text);

// The search dialog's history rule: text goes to the top; the last of the older entries that
// equals it exactly (letter case counts) is removed. Returns as InsertInputHistory does.
std::optional<std::size_t> InsertDialogHistory(std::vector<std::string>& entries,
                                               const std::string& text);

// The search page's saved result list: read from the manual's file (ListFileToRead) the first
// time the page is shown, written back at shutdown only when it was read.
class SearchResultList {
 public:
  explicit SearchResultList(std::string manualFolder, std::string userFolder = std::string());

  // Reads the file the first time; later calls do nothing.
  void Load();
  bool Loaded() const { return loaded_; }

  std::vector<PanelResult>& Rows() { return rows_; }
  const std::vector<PanelResult>& Rows() const { return rows_; }

  // Writes the first 50 rows into the list's file (WriteListFile) when the list was loaded; a
  // list never loaded leaves its file as it is. False when nothing was written.
  bool Save() const;

 private:
  std::string manualFolder_;
  std::string userFolder_;
  bool loaded_ = false;
  std::vector<PanelResult> rows_;
};

}  // namespace qmq
