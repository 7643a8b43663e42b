#include "app/RecentManuals.h"

#include <gtest/gtest.h>

#include "support/TestPaths.h"

namespace {

using qmq::RecentManual;

std::vector<std::string> Paths(const std::vector<RecentManual>& list) {
  std::vector<std::string> paths;
  for (const RecentManual& entry : list) paths.push_back(entry.path);
  return paths;
}

// Newest first; opening one again moves it up with its new title; ten at most.
TEST(RecentManualsTest, NewestFirstWithoutRepeatsTenAtMost) {
  std::vector<RecentManual> list;
  for (int i = 0; i < 12; ++i) {
    list = qmq::WithOpenedManual(list, {qmqtest::Numbered("/m/", i), "t"});
  }
  EXPECT_EQ(list.size(), qmq::kMaxRecentManuals);
  EXPECT_EQ(list.front().path, "/m/11");
  EXPECT_EQ(list.back().path, "/m/2");

  list = qmq::WithOpenedManual(list, {"/m/5", "new"});
  EXPECT_EQ(Paths(list), (std::vector<std::string>{"/m/5", "/m/11", "/m/10", "/m/9", "/m/8", "/m/7",
                                                   "/m/6", "/m/4", "/m/3", "/m/2"}));
  EXPECT_EQ(list.front().title, "new");
  EXPECT_EQ(qmq::WithOpenedManual({{"", "x"}, {"/a", "a"}}, {"/b", "b"}).size(), 2u);
}

// A folder that is gone (a disc not inserted) cannot be opened and can be removed; the rest
// keep their order.
TEST(RecentManualsTest, MissingFoldersAreFoundAndRemoved) {
  const qmqtest::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "a");
  qmqtest::WriteFileBytes(dir.Path() / "b_pj.dat", "0\tRoot\n");
  const std::vector<RecentManual> list = {
      {dir / "a", "A"}, {dir / "gone", "G"}, {dir / "b_pj.dat", "B"}, {"", "E"}};
  EXPECT_TRUE(qmq::RecentManualPresent(list[0]));
  EXPECT_FALSE(qmq::RecentManualPresent(list[1]));
  EXPECT_TRUE(qmq::RecentManualPresent(list[2]));
  EXPECT_FALSE(qmq::RecentManualPresent(list[3]));
  EXPECT_EQ(qmq::WithoutMissingManuals(list), (std::vector<RecentManual>{list[0], list[2]}));
}

}  // namespace
