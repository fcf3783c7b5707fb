#include "platform/FileIo.h"

#include <gtest/gtest.h>

#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using testing::TempDir;

TEST(FileIo, ReadsAndWritesAtOffsets) {
  TempDir dir;
  FileIo& io = SystemFileIo();
  std::string path = dir.File("f.bin");
  ASSERT_TRUE(io.WriteAt(path, 4, "abcd"));
  EXPECT_EQ(*io.FileSize(path), 8u);
  EXPECT_EQ(*io.ReadAt(path, 4, 10), "abcd");  // short at the end
  EXPECT_EQ(io.ReadAt(path, 0, 4)->size(), 4u);
  ASSERT_TRUE(io.Truncate(path, 6));
  EXPECT_EQ(*io.ReadFile(path), std::string("\0\0\0\0ab", 6));
}

TEST(FileIo, FailuresNameTheFileAndReason) {
  TempDir dir;
  Result<std::string> r = SystemFileIo().ReadFile(dir.File("missing.dat"));
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("missing.dat"), std::string::npos);
  EXPECT_NE(r.message().find("不存在"), std::string::npos) << r.message();
}

TEST(FileIo, AtomicWriteReplacesTheWholeFile) {
  TempDir dir;
  std::string path = dir.File("a.txt");
  ASSERT_TRUE(WriteFileAtomically(SystemFileIo(), path, "old old old"));
  ASSERT_TRUE(WriteFileAtomically(SystemFileIo(), path, "new"));
  EXPECT_EQ(*SystemFileIo().ReadFile(path), "new");
  EXPECT_EQ(SystemFileIo().ListDirectory(dir.path())->size(), 1u);
}

TEST(FileIo, MakesNestedFoldersAndJoinsPaths) {
  TempDir dir;
  ASSERT_TRUE(SystemFileIo().MakeDirectories(dir.File("a/b/c")));
  EXPECT_TRUE(SystemFileIo().IsDirectory(dir.File("a/b/c")));
  EXPECT_EQ(JoinPath("a/", "/b"), "a/b");
  EXPECT_EQ(JoinPath("a", "b"), "a/b");
}

}  // namespace
}  // namespace chengyao
