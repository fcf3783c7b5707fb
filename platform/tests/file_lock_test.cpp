/*
 * Checks a lock file that many readers or one writer may hold, between processes and within one.
 * Holder forks a child that takes the lock and reports through a pipe, so once its constructor
 * returns without a failure, the parent's Acquire calls compete with another process. Where
 * children cannot be forked, the tests that depend on one are skipped.
 */
#include "platform/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using namespace std::chrono_literals;

// Another process holding a lock until told to let go (or killed).
class Holder {
 public:
  // The ready pipe carries the child's 'y' or 'n' to the parent, and the go pipe carries the byte
  // that lets the child end.
  Holder(const std::string& path, LockMode mode) {
    int ready[2], go[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(go), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      // lock stays alive while the child waits on go. _exit runs no destructors, so the lock ends
      // with the process.
      Result<FileLock> lock = FileLock::Acquire(path, mode, 2000ms);
      char byte = lock ? 'y' : 'n';
      (void)!::write(ready[1], &byte, 1);
      (void)!::read(go[0], &byte, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_ = go[1];
    char byte = 0;
    // Blocks until the child has its lock or has given up after 2000 ms, so no test needs a sleep
    // to get the order right.
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y') << "the holder could not take its lock";
    ::close(ready[0]);
  }
  ~Holder() { LetGo(); }
  // waitpid returns only after the child has ended, so a test may try for the lock straight
  // afterwards. Setting pid_ to -1 turns a second call, such as the destructor's, into a no-op.
  void LetGo() {
    if (pid_ <= 0) return;
    (void)!::write(go_, "x", 1);
    ::close(go_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // SIGKILL leaves the child no chance to release anything itself. The pid_ of -1 keeps the
  // destructor from writing to the closed pipe.
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(go_);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
};

TEST(FileLock, LockPathLiesBesideTheGuardedFile) {
  EXPECT_EQ(LockPathFor("/home/u/skydat/dili.ini"), "/home/u/skydat/.dili.ini.lock");
  EXPECT_EQ(LockPathFor("set.ini"), ".set.ini.lock");
}

TEST(FileLock, ReadersShareAndAWriterWaitsForThem) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  test_support::TempDir dir;
  const std::string path = LockPathFor(dir.File("dili.ini"));
  Holder reader(path, LockMode::kShared);
  // The temporary is gone at the end of this statement, so the writer below is held up by the
  // child alone.
  EXPECT_TRUE(FileLock::Acquire(path, LockMode::kShared, 100ms));
  Result<FileLock> writer = FileLock::Acquire(path, LockMode::kExclusive, 150ms);
  ASSERT_FALSE(writer);
  // The message names the guarded file, not the lock file beside it. The 150 ms wait appears as
  // 0.2 seconds, rounded to one decimal.
  EXPECT_NE(writer.message().find("另一个程序正在使用“" + dir.File("dili.ini") + "”"),
            std::string::npos)
      << writer.message();
  EXPECT_NE(writer.message().find("0.2 秒"), std::string::npos) << writer.message();
  reader.LetGo();
  EXPECT_TRUE(FileLock::Acquire(path, LockMode::kExclusive, 100ms));
}

TEST(FileLock, AWriterKeepsEveryoneElseOut) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  test_support::TempDir dir;
  const std::string path = LockPathFor(dir.File("set.ini"));
  Holder writer(path, LockMode::kExclusive);
  EXPECT_FALSE(FileLock::Acquire(path, LockMode::kShared, 100ms));
  EXPECT_FALSE(FileLock::Acquire(path, LockMode::kExclusive, 100ms));
  writer.LetGo();
  Result<FileLock> mine = FileLock::Acquire(path, LockMode::kExclusive, 100ms);
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->held());
}

TEST(FileLock, AKilledHolderLeavesNoLockBehind) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  test_support::TempDir dir;
  const std::string path = LockPathFor(dir.File("drune0.dat"));
  Holder writer(path, LockMode::kExclusive);
  writer.Kill();
  EXPECT_TRUE(FileLock::Acquire(path, LockMode::kExclusive, 100ms));
}

TEST(FileLock, NestedLocksOfOneProcessReturnAtOnce) {
  test_support::TempDir dir;
  const std::string path = LockPathFor(dir.File("a.ini"));
  {
    Result<FileLock> outer = FileLock::Acquire(path, LockMode::kExclusive, 100ms);
    ASSERT_TRUE(outer);
    // With 0 ms there is no time to wait, so success shows that the process's own outer lock does
    // not block it.
    EXPECT_TRUE(FileLock::Acquire(path, LockMode::kShared, 0ms));
    EXPECT_TRUE(FileLock::Acquire(path, LockMode::kExclusive, 0ms));
  }
  {
    Result<FileLock> outer = FileLock::Acquire(path, LockMode::kShared, 100ms);
    ASSERT_TRUE(outer);
    EXPECT_TRUE(FileLock::Acquire(path, LockMode::kShared, 0ms));
    // A shared lock cannot be raised to exclusive: the wait would be for the caller's own outer
    // lock, so the request is refused with an internal error.
    Result<FileLock> upgrade = FileLock::Acquire(path, LockMode::kExclusive, 0ms);
    EXPECT_FALSE(upgrade);
    EXPECT_NE(upgrade.message().find("内部错误"), std::string::npos) << upgrade.message();
  }
  // Everything was let go: another process can write now.
  if (test_support::kCanForkChildren) Holder writer(path, LockMode::kExclusive);
}

TEST(FileLock, AFolderThatCannotHoldALockFileLocksNothing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  test_support::TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("ro").c_str(), 0555), 0);
  Result<FileLock> lock = FileLock::Acquire(LockPathFor(dir.File("ro/a.ini")), LockMode::kShared);
  // Acquire succeeds here without locking anything, so success alone does not prove exclusion;
  // held() tells the two apart. The same goes for a missing folder, in exclusive mode too.
  ASSERT_TRUE(lock) << lock.message();
  EXPECT_FALSE(lock->held());
  Result<FileLock> missing =
      FileLock::Acquire(LockPathFor(dir.File("no/such/a.ini")), LockMode::kExclusive);
  ASSERT_TRUE(missing) << missing.message();
  EXPECT_FALSE(missing->held());
}

}  // namespace
}  // namespace chengyao
