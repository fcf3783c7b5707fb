/*
 * Forwards file operations to another FileIo, except the calls chosen to fail. Each operation here
 * asks Trip() once, which counts it and decides; the mode then settles what a chosen call does.
 * FailFrom arms the fault and restarts the count, so it comes just before the operation under
 * test, and fault_hit() tells afterwards whether the chosen call was reached.
 */
#include "platform/testing/FaultyFileIo.h"

namespace chengyao::test_support {

void FaultyFileIo::FailFrom(int n, Mode mode, bool persistent) {
  fail_at_ = n;
  mode_ = mode;
  persistent_ = persistent;
  calls_ = 0;
  fault_hit_ = false;
}

// Call number 0 never comes, so nothing fails; the count and fault_hit() start over too.
void FaultyFileIo::Reset() { FailFrom(0); }

bool FaultyFileIo::Trip() {
  ++calls_;
  // After FailFrom(3), calls 1 and 2 pass, 3 fails and 4 passes again; with persistent, 4 and
  // later fail as well.
  bool fail = fail_at_ > 0 && (calls_ == fail_at_ || (persistent_ && calls_ > fail_at_));
  if (fail) fault_hit_ = true;
  return fail;
}

Status FaultyFileIo::Injected(const std::string& path) const {
  return Status::IoError(mode_ == Mode::DiskFull ? "写入文件“" + path + "”失败：磁盘空间不足"
                                                  : "访问文件“" + path + "”失败：读写设备出错");
}

Result<std::string> FaultyFileIo::ReadFile(const std::string& path) {
  if (!Trip()) return inner_.ReadFile(path);
  if (mode_ == Mode::ShortRead) {
    Result<std::string> all = inner_.ReadFile(path);
    // Nine bytes become four. An error from the inner read is returned as it is.
    if (all) all->resize(all->size() / 2);
    return all;
  }
  return Injected(path);
}

Result<std::string> FaultyFileIo::ReadAt(const std::string& path, std::uint64_t offset,
                                         std::size_t length) {
  if (!Trip()) return inner_.ReadAt(path, offset, length);
  if (mode_ == Mode::ShortRead) return inner_.ReadAt(path, offset, length / 2);
  return Injected(path);
}

Result<std::uint64_t> FaultyFileIo::FileSize(const std::string& path) {
  // Trip() stands first so that the call is counted in each mode. A short read leaves the size
  // true, so a caller can notice that it got fewer bytes than the file has.
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.FileSize(path);
  return Injected(path);
}

Status FaultyFileIo::WriteFile(const std::string& path, std::string_view data) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.WriteFile(path, data);
  // Of ten bytes the first five are written. The inner status is dropped because the call reports
  // the injected error in either case.
  if (mode_ == Mode::DiskFull) (void)inner_.WriteFile(path, data.substr(0, data.size() / 2));
  return Injected(path);
}

Status FaultyFileIo::WriteAt(const std::string& path, std::uint64_t offset,
                             std::string_view data) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.WriteAt(path, offset, data);
  // The half goes to the same offset; the rest of the range is not touched by this call.
  if (mode_ == Mode::DiskFull) (void)inner_.WriteAt(path, offset, data.substr(0, data.size() / 2));
  return Injected(path);
}

Status FaultyFileIo::Truncate(const std::string& path, std::uint64_t size) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.Truncate(path, size);
  return Injected(path);
}

Status FaultyFileIo::Rename(const std::string& from, const std::string& to) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.Rename(from, to);
  // The error names the target, not the source.
  return Injected(to);
}

Status FaultyFileIo::RemoveFile(const std::string& path) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.RemoveFile(path);
  return Injected(path);
}

Status FaultyFileIo::MakeDirectories(const std::string& path) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.MakeDirectories(path);
  return Injected(path);
}

Result<std::string> FaultyFileIo::ResolveLinks(const std::string& path) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.ResolveLinks(path);
  return Injected(path);
}

Result<std::string> FaultyFileIo::WriteTempFile(const std::string& path, std::string_view data) {
  // Unlike WriteFile, a full disk passes no half of the data on here.
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.WriteTempFile(path, data);
  return Injected(path);
}

Status FaultyFileIo::SyncDirectory(const std::string& dir) {
  if (!Trip() || mode_ == Mode::ShortRead) return inner_.SyncDirectory(dir);
  // The folder message is the same in DiskFull mode as in Error mode.
  return Status::IoError("同步文件夹“" + dir + "”失败：读写设备出错");
}

}  // namespace chengyao::test_support
