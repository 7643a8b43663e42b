#pragma once
// Writing the navigation pane's three list files when the program ends.
#include <string>
#include <vector>

#include "model/Bookmarks.h"
#include "model/ListFiles.h"

namespace qmq {

// Which files SaveLists replaced.
struct SavedListFiles {
  bool inputHistory = false;
  bool searchResults = false;
  bool bookmarks = false;
};

// Writes the input history (when there is one: null when the input box never existed), the
// search result list and the bookmark list (each only when it was loaded during the run;
// otherwise its file stays as it was) into the manual folder or, when that cannot take them,
// into the user's folder for the manual (WriteListFile). Each file is replaced whole or, when
// writing fails, left as it was. Nothing for an empty manual folder.
SavedListFiles SaveLists(const std::string& manualFolder, const std::string& userFolder,
                         const std::vector<std::string>* inputHistory,
                         const SearchResultList& searchResults, const BookmarkList& bookmarks);

}  // namespace qmq
