/*
 * Implements the bookmark list: rows are read once from the list file, the shown page is added at
 * the top while an older row of the same page is dropped, rows are deleted and renamed by selected
 * index, and the list is saved only after a load. Helpers format a row's time and find the name
 * and path of a catalogue node. AddBookmark loads the list itself; DeleteBookmark and
 * RenameBookmark work on whatever rows are already there.
 */
#include "model/Bookmarks.h"

#include <algorithm>
#include <utility>

#include "data/GbText.h"
#include "tree/TreeNavigation.h"
#include "view/PageFile.h"

namespace qmq {

bool IsDefaultPageReference(std::string_view reference) {
  return reference.empty() || GbEqualsNoCase(reference, kDefaultPageFileReference) ||
         GbEqualsNoCase(reference, kBuiltInPageReference);
}

std::string FormatBookmarkTime(const std::tm& time) {
  const std::string year = std::to_string(time.tm_year + 1900);
  // The year keeps its digits from the third on, so 2026 gives "26"; a year of two digits or fewer
  // gives an empty part and the text starts with '.'.
  std::string text = year.size() > 2 ? year.substr(2) : std::string();
  text += '.' + std::to_string(time.tm_mon + 1);
  text += '.' + std::to_string(time.tm_mday);
  text += ' ' + std::to_string(time.tm_hour);
  text += ':' + std::to_string(time.tm_min);
  return text;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}

BookmarkPlace BookmarkPlaceOf(const CatalogueNode* node) {
  BookmarkPlace place;
  // The root is never visited: the walk stops at the node without a parent.
  for (const CatalogueNode* n = node; n && n->Parent(); n = n->Parent()) {
    if (!n->Title().empty()) {
      place.name = n->Title();
      place.path = BuildAncestorPath(n);
      break;
    }
  }
  return place;
}

BookmarkList::BookmarkList(std::string manualFolder, std::string userFolder)
    : manualFolder_(std::move(manualFolder)), userFolder_(std::move(userFolder)) {}

void BookmarkList::Load() {
  if (loaded_) return;
  // The flag is set before reading, so a missing or unreadable file still counts as loaded, and
  // Save will then write the list (possibly empty).
  loaded_ = true;
  rows_ = ReadBookmarkFile(ListFileToRead(manualFolder_, userFolder_, kBookmarksFileName));
}

AddBookmarkResult BookmarkList::AddBookmark(std::string_view currentReference,
                                            const CatalogueNode* selected,
                                            const CatalogueNode* root, const std::tm& now) {
  Load();
  AddBookmarkResult result;
  if (IsDefaultPageReference(currentReference)) return result;
  const CatalogueNode* node = selected;
  // The selected node is trusted only when its reference matches; otherwise the catalogue is
  // searched from root.
  if (!node || !GbEqualsNoCase(node->PageReference(), currentReference)) {
    node = FindNodeByReference(root, currentReference);
  }
  if (!node) {
    result.outcome = AddBookmarkOutcome::NoNode;
    return result;
  }
  BookmarkPlace place = BookmarkPlaceOf(node);
  rows_.insert(rows_.begin(), BookmarkRow{std::move(place.name), FormatBookmarkTime(now),
                                          std::move(place.path), std::string(currentReference)});
  // Index 0 is the new row, so the search starts at 1. For rows [X, P], adding P gives [P, X, P];
  // index 2 is erased and removedRow is 2.
  for (std::size_t i = 1; i < rows_.size(); ++i) {
    if (GbEqualsNoCase(rows_[i].reference, currentReference)) {
      rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
      result.removedRow = i;
      break;
    }
  }
  result.outcome = AddBookmarkOutcome::Added;
  return result;
}

DeleteBookmarkResult BookmarkList::DeleteBookmark(std::optional<std::size_t> selected) {
  DeleteBookmarkResult result;
  if (!selected || *selected >= rows_.size()) return result;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*selected));
  result.deleted = true;
  // For three rows, deleting index 2 leaves two, and the selection becomes min(2, 1) = 1.
  if (!rows_.empty()) result.selection = std::min(*selected, rows_.size() - 1);
  return result;
}

RenameBookmarkOutcome BookmarkList::RenameBookmark(std::optional<std::size_t> selected,
                                                   std::string_view text) {
  if (text.empty()) return RenameBookmarkOutcome::EmptyName;
  if (!selected || *selected >= rows_.size()) return RenameBookmarkOutcome::NoRow;
  rows_[*selected].name = text;
  return RenameBookmarkOutcome::Renamed;
}

bool BookmarkList::Save() const {
  return loaded_ &&
         WriteListFile(manualFolder_, userFolder_, kBookmarksFileName, FormatBookmarkFile(rows_));
}

}  // namespace qmq
