#include "platform/FileLock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace chengyao {

struct FileLock::Hold {
  using Key = std::pair<dev_t, ino_t>;
  Hold(int fd_in, LockMode mode_in, Key key_in, std::string path_in)
      : fd(fd_in), mode(mode_in), key(key_in), path(std::move(path_in)) {}
  ~Hold();
  int fd;
  LockMode mode;
  Key key;
  std::string path;
};

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

// The locks this process holds, by the lock file's device and inode.
std::map<FileLock::Hold::Key, std::weak_ptr<FileLock::Hold>>& Registry() {
  static std::map<FileLock::Hold::Key, std::weak_ptr<FileLock::Hold>> registry;
  return registry;
}

// Descriptors of lock files this process has let go, kept open so that the
// next lock of the same file costs no open and close (a store operation
// takes one each time). Only the process that opened one uses it: a child
// made by fork would share the open file, and with it the lock.
struct IdleFd {
  int fd = -1;
  FileLock::Hold::Key key;
};

std::map<std::string, IdleFd>& IdleFds() {
  static std::map<std::string, IdleFd> idle;
  return idle;
}

// A forked child starts without idle descriptors (it closes its copies).
void ForgetIdleFdsInChild() {
  for (const auto& [path, idle] : IdleFds()) ::close(idle.fd);
  IdleFds().clear();
}

const bool kForgetsIdleFdsInChild = [] {
  ::pthread_atfork(nullptr, nullptr, ForgetIdleFdsInChild);
  return true;
}();

// An idle descriptor of path that still names the file there now, or -1.
int TakeIdleFd(const std::string& path, FileLock::Hold::Key& key) {
  IdleFd idle;
  {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    auto it = IdleFds().find(path);
    if (it == IdleFds().end()) return -1;
    idle = it->second;
    IdleFds().erase(it);
  }
  // A lock file removed or replaced since has no links left: open anew.
  struct stat now;
  if (::fstat(idle.fd, &now) != 0 || now.st_nlink == 0) {
    ::close(idle.fd);
    return -1;
  }
  key = idle.key;
  return idle.fd;
}

void KeepIdleFd(const std::string& path, int fd, FileLock::Hold::Key key) {
  std::lock_guard<std::mutex> guard(RegistryMutex());
  auto [it, inserted] = IdleFds().try_emplace(path, IdleFd{fd, key});
  if (!inserted) ::close(fd);
}

// "dir/.name.lock" -> "dir/name", the file the lock guards.
std::string GuardedPath(const std::string& lock_path) {
  std::string path = lock_path;
  const std::size_t slash = path.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  if (path.size() > name_at && path[name_at] == '.') path.erase(name_at, 1);
  if (path.ends_with(".lock")) path.resize(path.size() - 5);
  return path;
}

bool CannotUseFolder(int err) {
  return err == EACCES || err == EPERM || err == EROFS || err == ENOENT || err == ENOTDIR;
}

std::string Seconds(std::chrono::milliseconds wait) {
  const long long tenths = (wait.count() + 50) / 100;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += '.', text += static_cast<char>('0' + tenths % 10);
  return text;
}

}  // namespace

FileLock::Hold::~Hold() {
  {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    auto it = Registry().find(key);
    if (it != Registry().end() && it->second.expired()) Registry().erase(it);
  }
  ::flock(fd, LOCK_UN);
  KeepIdleFd(path, fd, key);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  hold_ = std::move(other.hold_);
  return *this;
}

FileLock::~FileLock() = default;

void FileLock::Release() { hold_.reset(); }

Result<FileLock> FileLock::Acquire(const std::string& lock_path, LockMode mode,
                                   std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  const int operation = (mode == LockMode::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  for (;;) {
    Hold::Key key;
    int fd = TakeIdleFd(lock_path, key);
    if (fd < 0) {
      fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (fd < 0 && CannotUseFolder(errno)) fd = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0) {
        if (CannotUseFolder(errno)) return FileLock();
        return Result<FileLock>::Error("无法打开锁文件“" + lock_path + "”：" + std::strerror(errno));
      }
      struct stat st;
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result<FileLock>::Error("锁文件“" + lock_path + "”不是普通文件，请删除它后再试");
      }
      key = {st.st_dev, st.st_ino};
    }
    std::shared_ptr<Hold> existing;
    {
      std::lock_guard<std::mutex> guard(RegistryMutex());
      auto it = Registry().find(key);
      if (it != Registry().end()) existing = it->second.lock();
    }
    if (existing) {
      KeepIdleFd(lock_path, fd, key);
      if (existing->mode == LockMode::kShared && mode == LockMode::kExclusive) {
        return Result<FileLock>::Error("程序内部错误：在读取“" + GuardedPath(lock_path) +
                                       "”的过程中又要求改写它");
      }
      return FileLock(std::move(existing));
    }
    // Polls rather than blocks, so that the wait has a bound without signals.
    auto pause = std::chrono::milliseconds(1);
    bool waited = false;
    while (::flock(fd, operation) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        const int err = errno;
        ::close(fd);
        return Result<FileLock>::Error("无法锁定“" + GuardedPath(lock_path) + "”：" + std::strerror(err));
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        KeepIdleFd(lock_path, fd, key);
        return Result<FileLock>::Error("另一个程序正在使用“" + GuardedPath(lock_path) + "”，等了 " +
                                       Seconds(wait) +
                                       " 秒仍未能使用，请稍后再试（或先关闭正在使用它的澄曜程序）");
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
      waited = true;
    }
    // A lock file removed and made anew while we waited is another file:
    // lock the one that is there now.
    struct stat now;
    if (waited && (::stat(lock_path.c_str(), &now) != 0 || now.st_ino != key.second || now.st_dev != key.first)) {
      ::close(fd);
      continue;
    }
    auto hold = std::make_shared<Hold>(fd, mode, key, lock_path);
    std::lock_guard<std::mutex> guard(RegistryMutex());
    Registry()[key] = hold;
    return FileLock(std::move(hold));
  }
}

std::string LockPathFor(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "." + path + ".lock";
  return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".lock";
}

}  // namespace chengyao
