#include "cases/StoreFiles.h"

#include <algorithm>
#include <charconv>

#include "cases/CaseRecord.h"
#include "cases/Database.h"

namespace chengyao {

std::optional<int> DataFileNumber(std::string_view name, int kind) {
  const std::string_view prefix = KindPrefix(kind);
  constexpr std::string_view kExtension = ".dat";
  if (prefix.empty() || name.size() <= prefix.size() + kExtension.size() ||
      name.substr(0, prefix.size()) != prefix || !name.ends_with(kExtension)) {
    return std::nullopt;
  }
  std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - kExtension.size());
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || number < 0) {
    return std::nullopt;
  }
  return number;
}

Result<std::string> ReadWholeFile(FileIo& io, const std::string& path) {
  Result<std::uint64_t> size = io.FileSize(path);
  if (!size) return size.status();
  if (*size > kLargestDataFile) {
    return Result<std::string>::Error("“" + path + "”有 " + std::to_string(*size) +
                                      " 字节，比记录库的数据文件大，不是记录库文件");
  }
  Result<std::string> data = io.ReadFile(path);
  if (data && data->size() != *size) {
    return Result<std::string>::Error("读取文件“" + path + "”不完整，请重试", StatusCode::Io);
  }
  return data;
}

Result<std::vector<int>> ExistingDataFiles(FileIo& io, const std::string& dir, int kind) {
  std::vector<int> numbers;
  if (!io.IsDirectory(dir)) return numbers;
  Result<std::vector<std::string>> names = io.ListDirectory(dir);
  if (!names) return names.status();
  for (const std::string& name : *names) {
    if (std::optional<int> n = DataFileNumber(name, kind)) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

Status MDataBase::DeleteFiles() {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  ClearPending();
  Result<std::vector<int>> files = ExistingDataFiles(io_, store_dir_, kind_);
  if (!files) return files.status();
  // File 0 (the header) goes first: from then on the store is empty, and
  // leftover higher files lie beyond any slot count and are never read.
  std::string not_deleted;
  for (int file : *files) {
    Status removed = io_.RemoveFile(DataFilePath(file));
    if (!removed && file == 0) return removed;
    if (!removed) not_deleted += (not_deleted.empty() ? "" : "、") + DataFileName(kind_, file);
  }
  if (!not_deleted.empty()) {
    return Status::IoError("记录已清除，但以下数据文件未能删除：" + not_deleted);
  }
  return Status::Ok();
}

Status MDataBase::ExportFiles(const std::string& destination) {
  // A relative or empty folder would depend on where the program was started.
  if (destination.empty() || destination.front() != '/') {
    return Status::Error("导出的目标文件夹“" + destination + "”须是完整路径");
  }
  if (!io_.IsDirectory(destination)) {
    return Status::NotFound("导出的目标文件夹“" + destination + "”不存在");
  }
  Result<FileLock> lock = Lock(LockMode::kShared);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeader();
  if (!header) return header.status();
  const int files = std::max<int>(header->fileCount, DataFilesFor(header->slotCount));
  std::vector<std::string> names;
  for (int file = 0; file < files; ++file) {
    if (io_.Exists(DataFilePath(file))) {
      names.push_back(DataFileName(kind_, file));
    } else if (file < DataFilesFor(header->slotCount)) {
      return Status::DamagedData("记录库不完整，缺少数据文件“" + DataFilePath(file) + "”，未导出");
    }
  }
  // Every file is written under a temporary name first, so that a failure
  // never leaves a mix of new and old files under the real names.
  auto discard = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string part = JoinPath(destination, names[i] + ".part");
      if (io_.Exists(part)) (void)io_.RemoveFile(part);
    }
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    Result<std::string> data = ReadWholeFile(io_, store_dir_ + names[i]);
    Status written = data ? io_.WriteFile(JoinPath(destination, names[i] + ".part"), *data)
                          : data.status();
    if (!written) {
      discard(i + 1);
      return written.WithMessage("导出失败：" + written.message());
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    Status renamed = io_.Rename(JoinPath(destination, names[i] + ".part"),
                                JoinPath(destination, names[i]));
    if (!renamed) {
      discard(names.size());
      return renamed.WithMessage("导出未完成：" + renamed.message());
    }
  }
  return Status::Ok();
}

}  // namespace chengyao
