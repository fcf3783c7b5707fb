// Advisory locks between the programs that share one data folder: the
// desktop program, chengyao-cli and further copies of either.
//
// Each guarded file F has a lock file beside it, "." + F's name + ".lock"
// (skydat/.dili.ini.lock, skydat/.drune0.dat.lock), locked with flock(2).
// A read takes a shared lock, a read-modify-write an exclusive one for its
// whole span; a lock that cannot be had within the wait (5 s by default)
// is an error with a Chinese message that says who is in the way.
//
//   Result<FileLock> lock = FileLock::Acquire(LockPathFor(ini_path), LockMode::kExclusive);
//   if (!lock) return lock.status();   // "另一个程序正在使用……"
//   ... read, change, write ...
//   // released when `lock` goes out of scope
//
// Locks belong to the process: a second Acquire of a lock the process
// already holds returns at once (any mode inside an exclusive hold, shared
// inside a shared one), so an operation that locks may call others that
// lock too. Asking for exclusive inside a shared hold is refused, since it
// could deadlock two processes. Threads of one process share its locks; a
// child made by fork must not rely on locks its parent held.
//
// A folder where the lock file can be neither created nor opened (missing,
// read-only, no access) cannot be written either: the operation goes on
// without a lock and fails, if it writes, on its own write with its own
// message.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/Status.h"

namespace chengyao {

enum class LockMode { kShared, kExclusive };

inline constexpr std::chrono::milliseconds kDefaultLockWait{5000};

class FileLock {
 public:
  FileLock() = default;  // holds nothing
  FileLock(FileLock&& other) noexcept = default;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  static Result<FileLock> Acquire(const std::string& lock_path, LockMode mode,
                                  std::chrono::milliseconds wait = kDefaultLockWait);

  // True while this object keeps a lock (false for one taken without a lock
  // file, see above).
  bool held() const { return hold_ != nullptr; }
  void Release();

  struct Hold;  // one per lock file a process holds, shared by nested locks

 private:
  explicit FileLock(std::shared_ptr<Hold> hold) : hold_(std::move(hold)) {}
  std::shared_ptr<Hold> hold_;
};

// The lock file that guards `path`: "dir/.name.lock".
std::string LockPathFor(const std::string& path);

}  // namespace chengyao
