#include "model/SavedLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPaths.h"

using qmqtest::ReadFileBytes;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

TEST(SavedLists, ListsNeverLoadedLeaveTheirFilesUntouched) {
  TempDir dir;
  const std::string folder = dir.Path().string();
  const std::string findFile = dir / std::string(qmq::kSearchResultsFileName);
  const std::string markFile = dir / std::string(qmq::kBookmarksFileName);
  const std::string historyFile = dir / std::string(qmq::kInputHistoryFileName);
  // Files the writers would never produce, so any rewrite shows.
  WriteFileBytes(findFile, "Hit\t\tc(p)\n\n");
  WriteFileBytes(markFile, "Mark\tT\t\tc(p)\n\n");
  WriteFileBytes(historyFile, "old\n");

  qmq::SearchResultList hits(folder);
  qmq::BookmarkList marks(folder);
  const std::vector<std::string> typed{"typed"};
  qmq::SavedListFiles saved = qmq::SaveLists(folder, "", &typed, hits, marks);
  EXPECT_TRUE(saved.inputHistory);
  EXPECT_FALSE(saved.searchResults);
  EXPECT_FALSE(saved.bookmarks);
  EXPECT_EQ(ReadFileBytes(findFile), "Hit\t\tc(p)\n\n");
  EXPECT_EQ(ReadFileBytes(markFile), "Mark\tT\t\tc(p)\n\n");
  EXPECT_EQ(ReadFileBytes(historyFile), "typed\r\n");

  // Loaded (even with nothing changed), they are written back in the writers' form.
  hits.Load();
  marks.Load();
  const std::vector<std::string> none;
  saved = qmq::SaveLists(folder, "", &none, hits, marks);
  EXPECT_TRUE(saved.searchResults && saved.bookmarks && saved.inputHistory);
  EXPECT_EQ(ReadFileBytes(findFile), "Hit\tc(p)\t\r\n");
  EXPECT_EQ(ReadFileBytes(markFile), "Mark\tT\tc(p)\t\r\n");
  EXPECT_EQ(ReadFileBytes(historyFile), "");

  // Without an input box there is no history to write: its file stays.
  WriteFileBytes(historyFile, "old\n");
  saved = qmq::SaveLists(folder, "", nullptr, hits, marks);
  EXPECT_FALSE(saved.inputHistory);
  EXPECT_EQ(ReadFileBytes(historyFile), "old\n");
}
