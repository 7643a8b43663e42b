/*
 * Checks that WriteFileReplacing writes bytes, embedded NUL and empty content included, over an
 * existing file, and that a failed write returns false, keeps what was there and leaves no
 * temporary file; Entries counts a folder's direct entries to spot such leftovers.
 */
#include "data/FileWrite.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestPaths.h"

using qmq::WriteFileReplacing;
using qmqtest::ReadFileBytes;
using qmqtest::TempDir;
using qmqtest::WriteFileBytes;

namespace {
std::size_t Entries(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}
}  // namespace

TEST(FileWrite, CreatesAndReplaces) {
  TempDir dir;
  ASSERT_TRUE(WriteFileReplacing(dir / "a.cfg", std::string("one\0two", 7)));
  EXPECT_EQ(ReadFileBytes(dir / "a.cfg"), std::string("one\0two", 7));
  ASSERT_TRUE(WriteFileReplacing(dir / "a.cfg", ""));
  EXPECT_EQ(ReadFileBytes(dir / "a.cfg"), "");
  // Only a.cfg remains, so no temporary file was left.
  EXPECT_EQ(Entries(dir.Path()), 1u);
}

TEST(FileWrite, FailuresLeaveTheOldStateAndNoTemporaryFile) {
  TempDir dir;
  WriteFileBytes(dir / "plain", "old");
  // The folder part is a regular file.
  EXPECT_FALSE(WriteFileReplacing(dir / "plain" + "/a.cfg", "new"));
  EXPECT_EQ(ReadFileBytes(dir / "plain"), "old");
  // The target is a non-empty folder, so the rename cannot replace it.
  std::filesystem::create_directory(dir / "busy");
  WriteFileBytes(dir / "busy" + "/x", "x");
  EXPECT_FALSE(WriteFileReplacing(dir / "busy", "new"));
  EXPECT_EQ(ReadFileBytes(dir / "busy" + "/x"), "x");
  // Only plain and busy remain.
  EXPECT_EQ(Entries(dir.Path()), 2u);
}
