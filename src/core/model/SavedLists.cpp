/*
 * Writes the three navigation list files at close and reports which ones were replaced.
 */
#include "model/SavedLists.h"

namespace qmq {

SavedListFiles SaveLists(const std::string& manualFolder, const std::string& userFolder,
                         const std::vector<std::string>* inputHistory,
                         const SearchResultList& searchResults, const BookmarkList& bookmarks) {
  SavedListFiles saved;
  // A null history short-circuits, so WriteListFile is never called and false is reported.
  saved.inputHistory =
      inputHistory && WriteListFile(manualFolder, userFolder, kInputHistoryFileName,
                                    FormatInputHistoryFile(*inputHistory));
  // Each list's own Save decides whether it writes anything.
  saved.searchResults = searchResults.Save();
  saved.bookmarks = bookmarks.Save();
  return saved;
}

}  // namespace qmq
