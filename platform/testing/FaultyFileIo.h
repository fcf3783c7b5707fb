// A FileIo for tests that passes calls to another one and makes chosen
// calls fail, to prove that no failing step loses data.
//
//   FaultyFileIo io(SystemFileIo());
//   io.FailFrom(3, FaultyFileIo::Mode::DiskFull, /*persistent=*/false);
//   ... run an operation, then check the files read back as before or after.
//
// Calls are counted from 1 over the mutating and reading operations
// (Exists, IsDirectory and ListDirectory are never failed).
#pragma once

#include <cstdint>
#include <string>

#include "platform/FileIo.h"

namespace chengyao::test_support {

class FaultyFileIo final : public FileIo {
 public:
  enum class Mode {
    Error,       // the call fails and does nothing
    DiskFull,    // a write stores half of its data, then fails with a full disk
    ShortRead,   // a read returns half of the bytes, successfully
    // The first names, while code written against them lands.
    kError [[deprecated("use Error")]] = Error,
    kDiskFull [[deprecated("use DiskFull")]] = DiskFull,
    kShortRead [[deprecated("use ShortRead")]] = ShortRead,
  };

  explicit FaultyFileIo(FileIo& inner) : inner_(inner) {}

  // Fails call number n (1-based); with persistent every later call fails too.
  void FailFrom(int n, Mode mode = Mode::Error, bool persistent = false);
  void Reset();
  int calls() const { return calls_; }
  bool fault_hit() const { return fault_hit_; }

  bool Exists(const std::string& path) override { return inner_.Exists(path); }
  bool EntryExists(const std::string& path) override { return inner_.EntryExists(path); }
  bool IsDirectory(const std::string& path) override { return inner_.IsDirectory(path); }
  Result<std::string> ReadFile(const std::string& path) override;
  Result<std::string> ReadAt(const std::string& path, std::uint64_t offset,
                             std::size_t length) override;
  Result<std::uint64_t> FileSize(const std::string& path) override;
  Status WriteFile(const std::string& path, std::string_view data) override;
  Status WriteAt(const std::string& path, std::uint64_t offset, std::string_view data) override;
  Status Truncate(const std::string& path, std::uint64_t size) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status RemoveFile(const std::string& path) override;
  Status MakeDirectories(const std::string& path) override;
  Result<std::vector<std::string>> ListDirectory(const std::string& path) override {
    return inner_.ListDirectory(path);
  }
  Result<std::string> ResolveLinks(const std::string& path) override;
  // A failure leaves no file, as the real one promises.
  Result<std::string> WriteTempFile(const std::string& path, std::string_view data) override;
  Status SyncDirectory(const std::string& dir) override;

 private:
  // Counts the call and tells whether it must fail.
  bool Trip();
  Status Injected(const std::string& path) const;

  FileIo& inner_;
  int calls_ = 0;
  int fail_at_ = 0;
  bool persistent_ = false;
  bool fault_hit_ = false;
  Mode mode_ = Mode::Error;
};

}  // namespace chengyao::test_support
