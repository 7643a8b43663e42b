#pragma once
// The bookmark list: adding the page shown now, deleting and renaming bookmarks, and the
// list's file. The bookmark page's list widget shows these rows in this order.
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogueTree.h"
#include "model/ListFiles.h"

namespace qmq {

// "不能保存书签!": the page shown now belongs to no node of the catalogue.
inline constexpr std::string_view kCannotSaveBookmark =
    "\xB2\xBB\xC4\xDC\xB1\xA3\xB4\xE6\xCA\xE9\xC7\xA9!";
// "请输入新的书签名称!": renaming with an empty input box.
inline constexpr std::string_view kEnterBookmarkName =
    "\xC7\xEB\xCA\xE4\xC8\xEB\xD0\xC2\xB5\xC4\xCA\xE9\xC7\xA9\xC3\xFB\xB3\xC6!";

// True for the references that stand for the manual's default page ("NULL", "IDR_HTML_QMQ"
// in any letter case) and for an empty one: no page that can be bookmarked.
bool IsDefaultPageReference(std::string_view reference);

// The creation time as the list shows it: "<yy>.<month>.<day> <hour>:<minute>", the year
// from its third digit on (two digits for years 1000-9999), the other numbers without
// leading zeros; 7 December 2026 09:05 gives "26.12.7 9:5".
std::string FormatBookmarkTime(const std::tm& time);
// The local time now.
std::tm LocalTimeNow();

// A bookmark's name and path for node: walking up from node to (not including) the root,
// the first non-empty title is the name; the non-empty titles above it, outermost first,
// joined by "->", are the path.
struct BookmarkPlace {
  std::string name;
  std::string path;
};
BookmarkPlace BookmarkPlaceOf(const CatalogueNode* node);

enum class AddBookmarkOutcome {
  Added,
  DefaultPage,  // nothing shown or the default page: nothing happens
  NoNode,       // no node has the page: the message kCannotSaveBookmark
};

struct AddBookmarkResult {
  AddBookmarkOutcome outcome = AddBookmarkOutcome::DefaultPage;
  // The older row of the same page that was removed, as its index was with the new row
  // already inserted at 0 (so 1 or more).
  std::optional<std::size_t> removedRow;
};

struct DeleteBookmarkResult {
  bool deleted = false;
  std::optional<std::size_t> selection;  // the row to select afterwards; none when empty
};

enum class RenameBookmarkOutcome {
  EmptyName,  // the message kEnterBookmarkName; nothing else happens
  Renamed,    // the selected row has the new name
  NoRow,      // nothing selected; the text still goes into the input history
};

class BookmarkList {
 public:
  // The list of the manual in manualFolder; its file is read and written as ListFileToRead and
  // WriteListFile say (userFolder may be empty).
  explicit BookmarkList(std::string manualFolder, std::string userFolder = std::string());

  // Reads the bookmark file the first time; later calls do nothing. Rows are taken as they
  // stand in the file.
  void Load();
  bool Loaded() const { return loaded_; }

  const std::vector<BookmarkRow>& Rows() const { return rows_; }
  std::size_t Size() const { return rows_.size(); }

  // Bookmarks the page shown now (currentReference). Loads the list first if needed. The
  // node is selected when its page reference equals currentReference ignoring Latin letter
  // case, else the first such node below root in pre-order. The new row goes to the top
  // with the time given; an older row of the same page (ignoring case) is removed.
  AddBookmarkResult AddBookmark(std::string_view currentReference, const CatalogueNode* selected,
                                const CatalogueNode* root, const std::tm& now);

  // Deletes the selected row. Afterwards the row now at the same index is selected, or the
  // last row when the deleted one was the last. Nothing without a valid selection.
  DeleteBookmarkResult DeleteBookmark(std::optional<std::size_t> selected);

  // Gives the selected row the name text.
  RenameBookmarkOutcome RenameBookmark(std::optional<std::size_t> selected, std::string_view text);

  // Writes the first 50 rows into the bookmark file when the list was loaded; a list never
  // loaded leaves its file as it is. False when nothing was written.
  bool Save() const;

 private:
  std::string manualFolder_;
  std::string userFolder_;
  bool loaded_ = false;
  std::vector<BookmarkRow> rows_;
};

}  // namespace qmq
