#include "nav/SavedLists.h"

namespace qmq {

// Saves the input history, search results and bookmarks into one folder and reports each file's
// success separately; a failure in one does not stop the others.
SavedListFiles SaveLists(const std::string& folder, const std::vector<std::string>* inputHistory,
                         const SearchResultList& searchResults, const BookmarkList& bookmarks) {
  SavedListFiles saved;
  // A null history writes nothing and counts as not saved.
  saved.inputHistory =
      inputHistory &&
      WriteInputHistoryFile(ListFileIn(folder, kInputHistoryFileName), *inputHistory);
  saved.searchResults = searchResults.Save(folder);
  saved.bookmarks = bookmarks.Save(folder);
  return saved;
}

}  // namespace qmq
