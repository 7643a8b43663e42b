#include "nav/SavedLists.h"

namespace qmq {

SavedListFiles SaveLists(const std::string& manualFolder,
                         const std::vector<std::string>& inputHistory,
                         const SearchResultList& searchResults, const BookmarkList& bookmarks) {
  SavedListFiles saved;
  saved.inputHistory =
      WriteInputHistoryFile(ListFilePath(manualFolder, kInputHistoryFileName), inputHistory);
  saved.searchResults = searchResults.Save();
  saved.bookmarks = bookmarks.Save();
  return saved;
}

}  // namespace qmq
