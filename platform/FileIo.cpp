/*
 * Implements file access on POSIX calls, reporting failures as a Status with a Chinese message
 * that names the path. SystemIo does the single operations, while WriteFileAtomically combines
 * several FileIo steps to replace a file whole: resolve links, write and sync a temporary file
 * beside the target, rename it over the target, then sync the folder. That order is what lets a
 * reader or a power cut meet either the old content or the new. The path helpers at the end work
 * on text; only AbsoluteFolder asks the system, for the current folder.
 */
#include "platform/FileIo.h"

#include <dirent.h>
#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace chengyao {
namespace {

std::string Reason(int err) {
  switch (err) {
    case ENOENT: return "文件或文件夹不存在";
    case EACCES:
    case EPERM: return "没有访问权限";
    case ENOSPC: return "磁盘空间不足";
    case EROFS: return "文件系统只读";
    case EISDIR: return "这是一个文件夹";
    case ENOTDIR: return "路径中有一段不是文件夹";
    case EIO: return "读写设备出错";
    default: return std::strerror(err);
  }
}

// A missing file or folder is "not found"; every other refusal is an I/O error.
Status Fail(const std::string& what, const std::string& path, int err) {
  return Status::Error(what + "“" + path + "”失败：" + Reason(err),
                       err == ENOENT ? StatusCode::NotFound : StatusCode::Io);
}

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Gives the descriptor up without closing it; the caller must close it from then on.
  void Release() { fd_ = -1; }
  // Closing can report a delayed write error, so writers check it.
  int Close() {
    int rc = ::close(fd_);
    // Cleared even when close fails, so the destructor does not close the same number again after
    // it may have been reused for another file.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// pwrite may take only part of the data, so the loop advances the data and the offset together
// until nothing is left. A signal before any byte was written (EINTR) just repeats the call.
Status WriteAllAt(int fd, std::uint64_t offset, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    ssize_t n = ::pwrite(fd, data.data(), data.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("写入文件", path, errno);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return Status::Ok();
}

// Opens without waiting for a pipe's other end, then refuses anything but
// a regular file.
Result<int> OpenRegular(const std::string& path, int flags, const char* what) {
  Fd fd(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644));
  if (fd.get() < 0) return Fail(what, path, errno);
  struct stat st;
  // The check is made on the open descriptor, so it concerns the very file that will be read or
  // written, even if the path is changed meanwhile.
  if (::fstat(fd.get(), &st) != 0) return Fail(what, path, errno);
  if (!S_ISREG(st.st_mode)) {
    return Status::IoError(std::string(what) + "“" + path + "”失败：" +
                           (S_ISDIR(st.st_mode) ? "这是一个文件夹" : "这不是普通文件（是设备或管道）"));
  }
  // On success the caller owns the raw descriptor; each caller here wraps it in its own Fd at
  // once.
  int raw = fd.get();
  fd.Release();
  return raw;
}

// fsync comes first because it needs an open descriptor; a successful close alone does not mean
// the data reached the disk.
Status SyncAndClose(Fd& fd, const std::string& path) {
  if (::fsync(fd.get()) != 0) return Fail("写入文件", path, errno);
  if (fd.Close() != 0) return Fail("写入文件", path, errno);
  return Status::Ok();
}

class SystemIo final : public FileIo {
 public:
  // Follows links, so a link whose target is missing does not exist here, while EntryExists, which
  // uses lstat, still finds it.
  bool Exists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
  }

  bool EntryExists(const std::string& path) override {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
  }

  bool IsDirectory(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  Result<std::string> ReadFile(const std::string& path) override {
    Result<int> opened = OpenRegular(path, O_RDONLY, "打开文件");
    if (!opened) return opened.status();
    Fd fd(*opened);
    // Read straight into a string of the file's size (a batch file may be
    // many megabytes); a file that grows meanwhile is read to its end.
    struct stat info {};
    std::string out;
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (;;) {
      // The string must have room before each read, as a read of zero bytes returns 0 and would
      // look like the end of the file. For a 10-byte file the first read fills it, the string
      // grows to 65546, the next read returns 0 and the result is cut back to 10.
      if (got == out.size()) out.resize(out.size() + 65536);
      ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Fail("读取文件", path, errno);
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
  }

  // Returns fewer bytes than asked when the file ends first: 20 bytes from offset 90 of a 100-byte
  // file give 10, and an offset past the end gives an empty string. Neither is an error.
  Result<std::string> ReadAt(const std::string& path, std::uint64_t offset,
                             std::size_t length) override {
    Result<int> opened = OpenRegular(path, O_RDONLY, "打开文件");
    if (!opened) return opened.status();
    Fd fd(*opened);
    std::string out(length, '\0');
    std::size_t got = 0;
    while (got < length) {
      ssize_t n = ::pread(fd.get(), out.data() + got, length - got,
                          static_cast<off_t>(offset + got));
      if (n < 0) {
        if (errno == EINTR) continue;
        return Fail("读取文件", path, errno);
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
  }

  Result<std::uint64_t> FileSize(const std::string& path) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return Fail("读取文件", path, errno);
    if (!S_ISREG(st.st_mode)) {
      return Status::IoError("读取文件“" + path + "”失败：" +
                             (S_ISDIR(st.st_mode) ? "这是一个文件夹" : "这不是普通文件（是设备或管道）"));
    }
    return static_cast<std::uint64_t>(st.st_size);
  }

  // Rewrites the file in place, so its old content is gone before the new is written. Use
  // WriteFileAtomically where the old content must survive a failure.
  Status WriteFile(const std::string& path, std::string_view data) override {
    Result<int> opened = OpenRegular(path, O_WRONLY | O_CREAT, "创建文件");
    if (!opened) return opened.status();
    Fd fd(*opened);
    // Emptied only once it is known to be a regular file.
    if (::ftruncate(fd.get(), 0) != 0) return Fail("写入文件", path, errno);
    if (Status s = WriteAllAt(fd.get(), 0, data, path); !s) return s;
    return SyncAndClose(fd, path);
  }

  // Bytes outside the written range stay as they are. Writing past the end lengthens the file, and
  // the gap reads as zeros.
  Status WriteAt(const std::string& path, std::uint64_t offset, std::string_view data) override {
    Result<int> opened = OpenRegular(path, O_WRONLY | O_CREAT, "打开文件");
    if (!opened) return opened.status();
    Fd fd(*opened);
    if (Status s = WriteAllAt(fd.get(), offset, data, path); !s) return s;
    return SyncAndClose(fd, path);
  }

  Status Truncate(const std::string& path, std::uint64_t size) override {
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0) {
      return Fail("截断文件", path, errno);
    }
    return Status::Ok();
  }

  Status Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail("替换文件", to, errno);
    return Status::Ok();
  }

  Status RemoveFile(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return Fail("删除文件", path, errno);
    return Status::Ok();
  }

  Status MakeDirectories(const std::string& path) override {
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
      // Searching from pos + 1 skips a leading slash. "/a/b" is tried as "/a" and then, when no
      // slash is left, whole as "/a/b".
      pos = path.find('/', pos + 1);
      partial = path.substr(0, pos);
      if (partial.empty() || IsDirectory(partial)) continue;
      // EEXIST is accepted because another process may create the folder between the check and
      // this call.
      if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
        return Fail("创建文件夹", partial, errno);
      }
    }
    return Status::Ok();
  }

  Result<std::vector<std::string>> ListDirectory(const std::string& path) override {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return Fail("打开文件夹", path, errno);
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    // readdir returns entries in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The folder part of a path with its slash; "" for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The process's umask, read without changing it (umask(2) would, for a
// moment, for every thread).
mode_t CurrentUmask() {
  // Used when /proc cannot be read or has no Umask line.
  mode_t mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      if (std::strncmp(line, "Umask:", 6) == 0) {
        mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8)) & 0777;
        break;
      }
    }
    std::fclose(status);
  }
  return mask;
}

// The permission bits the replacement of path gets: those of the file there,
// else those open(2) gives a new file.
mode_t ModeForReplacing(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
  // With umask 022 this gives 0644, with 077 it gives 0600.
  return 0644 & ~CurrentUmask();
}

}  // namespace

// Follows links at the last part of the path by hand and returns the first name that is not a
// link. A name that does not exist is returned as it stands, so new files can be written too. The
// link "/a/l" pointing to "b/x" gives "/a/b/x".
Result<std::string> FileIo::ResolveLinks(const std::string& path) {
  std::string at = path;
  // As many links as the system itself follows (SYMLOOP_MAX on Linux).
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    // One byte more than the link's length: if readlink fills the whole buffer, the target may
    // have been cut off and is refused below. A link that reports size 0 gets 4096 bytes.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4095) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n <= 0) return Fail("读取链接", at, n < 0 ? errno : ENOENT);
    if (static_cast<std::size_t>(n) >= target.size()) return Fail("读取链接", at, ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(n));
    at = target.front() == '/' ? target : FolderOf(at) + target;  // relative to the link's folder
  }
  return Fail("写入文件", path, ELOOP);
}

Result<std::string> FileIo::WriteTempFile(const std::string& path, std::string_view data) {
  // The temporary file lies in the target's folder, because rename cannot cross file systems.
  // mkostemp replaces the X's in place, so temp then holds the real name.
  std::string temp = path + ".XXXXXX";
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return Fail("创建文件", path, errno);
  // Every failure below is reported under the caller's file name, not ours.
  auto fail = [&](int err) {
    fd.Close();
    ::unlink(temp.c_str());
    return Result<std::string>(Fail("写入文件", path, err));
  };
  // mkostemp creates the file readable by its owner only. fchmod ignores the umask, which is why
  // ModeForReplacing has already applied it.
  if (::fchmod(fd.get(), ModeForReplacing(path)) != 0) return fail(errno);
  std::uint64_t offset = 0;
  // The same loop as WriteAllAt, except that a failure here must also remove the temporary file.
  while (!data.empty()) {
    const ssize_t n = ::pwrite(fd.get(), data.data(), data.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  // The data must be on disk before the caller renames the file; otherwise a power cut could leave
  // the final name on incomplete content.
  if (::fsync(fd.get()) != 0) return fail(errno);
  // The descriptor is already given up at this point, so the cleanup is done here and not through
  // fail, which would close it again.
  if (fd.Close() != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Fail("写入文件", path, err);
  }
  return temp;
}

// Makes a rename in the folder durable: syncing the file saves its content, not the folder entry
// that names it.
Status FileIo::SyncDirectory(const std::string& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return Fail("同步文件夹", dir, errno);
  // A file system that cannot sync folders (EINVAL) keeps its entries its own way.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return Fail("同步文件夹", dir, errno);
  return Status::Ok();
}

FileIo& SystemFileIo() {
  static SystemIo io;
  return io;
}

Status WriteFileAtomically(FileIo& io, const std::string& path, std::string_view data) {
  // Through a link the file it points to is replaced; the link stays.
  Result<std::string> target = io.ResolveLinks(path);
  if (!target) return target.status();
  Result<std::string> temp = io.WriteTempFile(*target, data);
  if (!temp) return temp.status();
  // If the rename fails, the target still has its old content. The temporary file is removed, and
  // the rename's error is returned whatever becomes of that removal.
  if (Status renamed = io.Rename(*temp, *target); !renamed) {
    if (io.Exists(*temp)) (void)io.RemoveFile(*temp);
    return renamed;
  }
  // The new file is in place from here on: a failure says so.
  const std::string folder = FolderOf(*target);
  // A bare file name has no folder part, so the current folder is synced.
  if (Status synced = io.SyncDirectory(folder.empty() ? "." : folder); !synced) {
    return synced.WithMessage("“" + path + "”已写入，但" + synced.message() + "，断电后可能仍是原来的内容");
  }
  return Status::Ok();
}

// The source is read whole into memory before the target is touched, so a failed read changes
// nothing. The copy gets the permissions of the file it replaces, or those of a new file, not the
// source's.
Status CopyFile(FileIo& io, const std::string& from, const std::string& to) {
  Result<std::string> data = io.ReadFile(from);
  if (!data) return data.status();
  return WriteFileAtomically(io, to, *data);
}

// The result starts and ends with a slash, so a file name can be appended directly: "data" in
// "/srv" gives "/srv/data/". Links and ".." parts are left as they are, and the folder need not
// exist.
Result<std::string> AbsoluteFolder(std::string_view folder, std::string_view what) {
  if (folder.empty()) return Result<std::string>::Error(std::string(what) + "不能为空");
  std::string path(folder);
  if (path.front() != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
      return Result<std::string>::Error("无法确定当前文件夹，请给出" + std::string(what) + "的完整路径");
    }
    path = JoinPath(cwd, path);
  }
  if (path.back() != '/') path += '/';
  return path;
}

// Puts exactly one slash at the joint: "/srv/" and "/a" give "/srv/a". With an empty dir the name
// loses its leading slashes and stays relative.
std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (!out.empty() && out.back() != '/') out += '/';
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  out += name;
  return out;
}

std::string LowerExtension(std::string_view path) {
  const auto dot = path.rfind('.');
  // A slash after the last dot means the dot belongs to a folder: "/x.d/file" has no extension,
  // while "A.TXT" gives ".txt".
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return "";
  std::string ext(path.substr(dot));
  // tolower is undefined for negative values, which bytes of Chinese names would be where char is
  // signed.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace chengyao
