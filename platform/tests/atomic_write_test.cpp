// WriteFileAtomically: whole files or none, a temporary file of its own for
// every writer, the file's permission bits and links kept, the folder synced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileIo.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::FaultyFileIo;
using test_support::kCanRaceThreads;
using test_support::kNoThreadRaceReason;
using test_support::ReadFixture;
using test_support::TempDir;
using test_support::WriteFixture;

std::vector<std::string> Names(const TempDir& dir) { return *SystemFileIo().ListDirectory(dir.path()); }

// stat follows links, so a link yields the mode of the file it leads to. The mask drops the file
// type and the set-id and sticky bits.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// lstat examines the link itself, where stat would follow it and never report a link. A path that
// does not exist gives false.
bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Each thread replaces the same path 100 times. The contents differ in both letter and length, so
// a mixed or cut file equals neither string.
TEST(AtomicWrite, TwoWritersOfOneFileInOneProcessEachWriteWholeFiles) {
  if (!kCanRaceThreads) GTEST_SKIP() << kNoThreadRaceReason;
  TempDir dir;
  const std::string path = dir.File("zxinit.ini");
  // Large enough that the writes overlap in time.
  const std::string a(200000, 'a'), b(300000, 'b');
  std::atomic<int> failures{0};
  auto writer = [&](const std::string& data) {
    // A failed write adds 1 and a successful one 0. The counter is atomic because both threads add
    // to it.
    for (int i = 0; i < 100; ++i) failures += !WriteFileAtomically(SystemFileIo(), path, data);
  };
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  EXPECT_EQ(failures.load(), 0);
  const std::string now = ReadFixture(path);
  // Either writer may finish last, so both contents are accepted. Comparing inside EXPECT_TRUE
  // keeps up to 300000 bytes out of the failure message, which prints only the size.
  EXPECT_TRUE(now == a || now == b) << now.size() << " bytes";
  EXPECT_EQ(Names(dir), std::vector<std::string>{"zxinit.ini"}) << "no temporary file left";
}

TEST(AtomicWrite, TemporaryFilesAreUniqueAndBesideTheTarget) {
  TempDir dir;
  const std::string path = dir.File("set.ini");
  Result<std::string> one = SystemFileIo().WriteTempFile(path, "1");
  Result<std::string> two = SystemFileIo().WriteTempFile(path, "2");
  ASSERT_OK(one);
  ASSERT_OK(two);
  EXPECT_NE(*one, *two);
  EXPECT_TRUE(one->starts_with(path + ".")) << *one;
  // The suffix is a dot and six more characters, 1 + 6 = 7.
  EXPECT_EQ(one->size(), path.size() + 7);
  EXPECT_EQ(ReadFixture(*one), "1");
  EXPECT_EQ(ReadFixture(*two), "2");
}

TEST(AtomicWrite, TheFileKeepsItsPermissionBits) {
  TempDir dir;
  // Mode 0444 covers a target that cannot itself be opened for writing: a rename needs write
  // permission on the folder, not on the file. Each mode gets a file of its own, named in decimal,
  // so 0600 gives f384.
  for (mode_t mode : {0600, 0640, 0444, 0755}) {
    const std::string path = dir.File(std::string("f").append(std::to_string(mode)));
    WriteFixture(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_OK(WriteFileAtomically(SystemFileIo(), path, "new"));
    EXPECT_EQ(ReadFixture(path), "new");
    EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
  }
}

TEST(AtomicWrite, ANewFileGetsTheModeOfAnyNewFile) {
  TempDir dir;
  // The mask removes group write and all rights of others: 0666 & ~027 = 0640. It belongs to the
  // whole process, so the old one is put back before ASSERT_OK can leave the test.
  const mode_t mask = ::umask(027);
  Status written = WriteFileAtomically(SystemFileIo(), dir.File("new.ini"), "x");
  ::umask(mask);
  ASSERT_OK(written);
  EXPECT_EQ(ModeOf(dir.File("new.ini")), 0640u);
}

// Renaming onto the link's own path would turn the link into a regular file and leave the old text
// in real.ini. The test therefore checks both links, the target's content and mode, and that
// neither folder holds a leftover.
TEST(AtomicWrite, ALinkStaysAndTheFileItPointsToIsReplaced) {
  TempDir dir, elsewhere;
  WriteFixture(elsewhere.File("real.ini"), "old");
  ASSERT_EQ(::chmod(elsewhere.File("real.ini").c_str(), 0600), 0);
  // zxinit.ini -> middle.ini (relative) -> elsewhere/real.ini (absolute)
  ASSERT_EQ(::symlink(elsewhere.File("real.ini").c_str(), dir.File("middle.ini").c_str()), 0);
  // A relative link is resolved from the folder that holds it, not from the working directory, so
  // this one leads to middle.ini in dir.
  ASSERT_EQ(::symlink("middle.ini", dir.File("zxinit.ini").c_str()), 0);
  ASSERT_OK(WriteFileAtomically(SystemFileIo(), dir.File("zxinit.ini"), "new"));
  EXPECT_TRUE(IsLink(dir.File("zxinit.ini")));
  EXPECT_TRUE(IsLink(dir.File("middle.ini")));
  EXPECT_EQ(ReadFixture(elsewhere.File("real.ini")), "new");
  EXPECT_EQ(ModeOf(elsewhere.File("real.ini")), 0600u);
  EXPECT_EQ(Names(elsewhere), std::vector<std::string>{"real.ini"});
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"middle.ini", "zxinit.ini"}));

  // A link to nothing yet: the file it names is made.
  ASSERT_EQ(::symlink("made.ini", dir.File("dangling.ini").c_str()), 0);
  ASSERT_OK(WriteFileAtomically(SystemFileIo(), dir.File("dangling.ini"), "made"));
  EXPECT_TRUE(IsLink(dir.File("dangling.ini")));
  EXPECT_EQ(ReadFixture(dir.File("made.ini")), "made");
}

// a leads to b and b back to a, so following them never reaches a file. The error must name the
// path the caller gave, and the folder must still hold just the two links.
TEST(AtomicWrite, ALoopOfLinksIsReportedAndWritesNothing) {
  TempDir dir;
  ASSERT_EQ(::symlink("b", dir.File("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", dir.File("b").c_str()), 0);
  Status written = WriteFileAtomically(SystemFileIo(), dir.File("a"), "x");
  ASSERT_NOT_OK(written);
  EXPECT_NE(written.message().find(dir.File("a")), std::string::npos) << written.message();
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a", "b"}));
}

// Records the steps of a replacement in order.
class StepLog final : public FileIo {
 public:
  // WriteFile, WriteTempFile, Rename and SyncDirectory add a line before they forward, so a call
  // that fails is listed too. The other methods forward without a trace.
  std::vector<std::string> steps;
  bool Exists(const std::string& p) override { return SystemFileIo().Exists(p); }
  bool IsDirectory(const std::string& p) override { return SystemFileIo().IsDirectory(p); }
  Result<std::string> ReadFile(const std::string& p) override { return SystemFileIo().ReadFile(p); }
  Result<std::string> ReadAt(const std::string& p, std::uint64_t o, std::size_t n) override {
    return SystemFileIo().ReadAt(p, o, n);
  }
  Result<std::uint64_t> FileSize(const std::string& p) override { return SystemFileIo().FileSize(p); }
  // Logged so that a plain write to the target, which could leave half a file, would show up as an
  // extra step.
  Status WriteFile(const std::string& p, std::string_view d) override {
    steps.push_back("write " + p);
    return SystemFileIo().WriteFile(p, d);
  }
  Status WriteAt(const std::string& p, std::uint64_t o, std::string_view d) override {
    return SystemFileIo().WriteAt(p, o, d);
  }
  Status Truncate(const std::string& p, std::uint64_t n) override { return SystemFileIo().Truncate(p, n); }
  Status Rename(const std::string& f, const std::string& t) override {
    steps.push_back("rename to " + t);
    return SystemFileIo().Rename(f, t);
  }
  Status RemoveFile(const std::string& p) override { return SystemFileIo().RemoveFile(p); }
  Status MakeDirectories(const std::string& p) override { return SystemFileIo().MakeDirectories(p); }
  Result<std::vector<std::string>> ListDirectory(const std::string& p) override {
    return SystemFileIo().ListDirectory(p);
  }
  Result<std::string> WriteTempFile(const std::string& p, std::string_view d) override {
    steps.push_back("temp beside " + p);
    return SystemFileIo().WriteTempFile(p, d);
  }
  Status SyncDirectory(const std::string& d) override {
    steps.push_back("sync " + d);
    return SystemFileIo().SyncDirectory(d);
  }
};

TEST(AtomicWrite, TheFolderIsSyncedAfterTheRename) {
  TempDir dir;
  StepLog io;
  const std::string path = dir.File("a.txt");
  ASSERT_OK(WriteFileAtomically(io, path, "x"));
  // The rename changes the folder's entries, so a sync made before it would not cover the new
  // name. The whole list is compared, which also rules out further logged steps. The folder
  // arrives with a trailing slash.
  EXPECT_EQ(io.steps, (std::vector<std::string>{"temp beside " + path, "rename to " + path, "sync " + dir.path() + "/"}));
}

// Moves the first failing operation one step later each round, in two failure modes, until a round
// meets no fault. Each write starts again from "old", so what is left on disk comes from that
// write alone.
TEST(AtomicWrite, AFailureAtAnyStepIsReportedAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.File("zxinit.ini");
  FaultyFileIo io(SystemFileIo());
  int failing_steps = 0;
  for (int n = 1; n < 10; ++n) {
    bool hit_any = false;
    for (FaultyFileIo::Mode mode : {FaultyFileIo::Mode::Error, FaultyFileIo::Mode::DiskFull}) {
      WriteFixture(path, "old");
      io.FailFrom(n, mode);
      Status written = WriteFileAtomically(io, path, "new");
      // Read before Reset, so that the answer belongs to the write just made.
      const bool hit = io.fault_hit();
      io.Reset();
      // No fault means the write needed fewer than n operations, so it must have succeeded.
      if (!hit) {
        ASSERT_OK(written);
        continue;
      }
      hit_any = true;
      ASSERT_NOT_OK(written) << "step " << n;
      // Target, temporary file and folder all share this path, so the search works whichever of
      // them the message names.
      EXPECT_NE(written.message().find(dir.path()), std::string::npos) << written.message();
      // Only the sync of the folder comes after the rename.
      const std::string now = ReadFixture(path);
      // At step 4 the rename is already done, so the new text may be in place although an error is
      // reported. At steps 1 to 3 the old text must survive.
      EXPECT_TRUE(now == "old" || (now == "new" && n == 4)) << "step " << n << ": " << now;
      EXPECT_EQ(Names(dir), std::vector<std::string>{"zxinit.ini"}) << "step " << n;
    }
    if (!hit_any) break;
    failing_steps = n;
  }
  // Rounds 1 to 4 each meet a fault and round 5 meets none, which ends the loop with 4. Adding or
  // dropping an operation in the replacement changes this number and the n == 4 above.
  EXPECT_EQ(failing_steps, 4) << "resolve, temporary file, rename, folder sync";
}

}  // namespace
}  // namespace chengyao
