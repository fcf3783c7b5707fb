/*
 * Runs SystemFileIo against the real file system: access at offsets, error messages, whole-file
 * replacement, folders, and the refusal of anything but regular files. Tests that create files do
 * so in a TempDir of their own, so they share no state.
 */
#include "platform/FileIo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::TempDir;

TEST(FileIo, ReadsAndWritesAtOffsets) {
  TempDir dir;
  FileIo& io = SystemFileIo();
  std::string path = dir.File("f.bin");
  // The file does not exist yet, so WriteAt has to create it. Starting at offset 4 leaves a gap
  // that reads as zero bytes, and the size becomes 4 + 4 = 8.
  ASSERT_OK(io.WriteAt(path, 4, "abcd"));
  EXPECT_EQ(*io.FileSize(path), 8u);
  EXPECT_EQ(*io.ReadAt(path, 4, 10), "abcd");  // short at the end
  EXPECT_EQ(io.ReadAt(path, 0, 4)->size(), 4u);
  ASSERT_OK(io.Truncate(path, 6));
  // Six bytes keep the four zeros and "ab". The explicit length is needed because a C string would
  // end at the first zero.
  EXPECT_EQ(*io.ReadFile(path), std::string("\0\0\0\0ab", 6));
}

TEST(FileIo, FailuresNameTheFileAndReason) {
  TempDir dir;
  Result<std::string> r = SystemFileIo().ReadFile(dir.File("missing.dat"));
  ASSERT_NOT_OK(r);
  EXPECT_NE(r.message().find("missing.dat"), std::string::npos);
  EXPECT_NE(r.message().find("不存在"), std::string::npos) << r.message();
}

TEST(FileIo, AtomicWriteReplacesTheWholeFile) {
  TempDir dir;
  std::string path = dir.File("a.txt");
  ASSERT_OK(WriteFileAtomically(SystemFileIo(), path, "old old old"));
  ASSERT_OK(WriteFileAtomically(SystemFileIo(), path, "new"));
  EXPECT_EQ(*SystemFileIo().ReadFile(path), "new");
  // A single entry shows that neither replacement left a temporary file.
  EXPECT_EQ(SystemFileIo().ListDirectory(dir.path())->size(), 1u);
}

TEST(FileIo, MakesNestedFoldersAndJoinsPaths) {
  TempDir dir;
  ASSERT_OK(SystemFileIo().MakeDirectories(dir.File("a/b/c")));
  EXPECT_TRUE(SystemFileIo().IsDirectory(dir.File("a/b/c")));
  EXPECT_EQ(JoinPath("a/", "/b"), "a/b");
  EXPECT_EQ(JoinPath("a", "b"), "a/b");
}

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

// A plain open of a pipe for reading waits for a writer, and /dev/zero never ends. If the refusal
// were lost, this test could hang rather than fail.
TEST(FileIo, OnlyRegularFilesAreReadOrWritten) {
  test_support::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero").c_str()), 0);
  FileIo& io = SystemFileIo();
  for (const char* name : {"pipe", "zero"}) {
    const std::string path = dir.File(name);
    Result<std::string> all = io.ReadFile(path);
    ASSERT_FALSE(all) << name;
    EXPECT_NE(all.message().find("不是普通文件"), std::string::npos) << all.message();
    EXPECT_FALSE(io.ReadAt(path, 0, 20)) << name;
    EXPECT_FALSE(io.FileSize(path)) << name;
    EXPECT_FALSE(io.WriteAt(path, 0, "x")) << name;
    EXPECT_FALSE(io.WriteFile(path, "x")) << name;
  }
  ASSERT_EQ(::symlink(dir.File("gone").c_str(), dir.File("dangling").c_str()), 0);
  // Exists follows the link and finds no target, while EntryExists sees the link itself.
  EXPECT_FALSE(io.Exists(dir.File("dangling")));
  EXPECT_TRUE(io.EntryExists(dir.File("dangling")));
  EXPECT_FALSE(io.EntryExists(dir.File("gone")));
}

TEST(FileIo, TypedFoldersAreAbsoluteAndNeverEmpty) {
  // The second argument names the folder's purpose and opens the error message. A successful
  // result ends in a slash, and a relative path is taken from the working directory.
  Result<std::string> empty = AbsoluteFolder("", "导出的目标文件夹");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.message(), "导出的目标文件夹不能为空");
  EXPECT_EQ(*AbsoluteFolder("/tmp/out", "x"), "/tmp/out/");
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(*AbsoluteFolder("out", "x"), std::string(cwd) + "/out/");
}

}  // namespace
}  // namespace chengyao
