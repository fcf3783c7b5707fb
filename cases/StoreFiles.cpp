/*
 * Finds, reads, deletes and exports the data files of one kind of store. DataFileNumber decides
 * from the name alone which files belong, and ExistingDataFiles returns their numbers in ascending
 * order, which DeleteFiles relies on to remove the header first. An export runs in two stages:
 * ExportFiles copies the files to temporary names in the destination, then PlaceExportedFiles
 * renames the copies, the header last. Both stages run under the shared lock that ExportFiles
 * holds, and a failure in either removes the temporary files still left.
 */
#include "cases/StoreFiles.h"

#include <algorithm>
#include <charconv>

#include "cases/CaseRecord.h"
#include "cases/Database.h"

namespace chengyao {
namespace {

// "“drune1.dat”、“drune2.dat”", ascending.
std::string JoinNames(std::vector<std::string> names) {
  // A shorter name has the smaller number, so drune2.dat sorts before drune10.dat, which plain
  // text order would reverse.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "“" : "、“") + name + "”";
  return text;
}

}  // namespace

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
  // from_chars stops at the first character that does not belong to the number, so "12x" shows up
  // as an end before the last character; a number too large for int sets error.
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
    // The numbers ascend, so when file 0 cannot be removed nothing has been deleted yet. For a
    // later file the loop goes on and collects the name for the message.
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
  // The header may name more files than its slots need. Those extra files are exported when they
  // exist and skipped when they do not; a missing file that the slots need ends the export.
  const int files = std::max<int>(header->fileCount, DataFilesFor(header->slotCount));
  std::vector<std::string> names;
  for (int file = 0; file < files; ++file) {
    if (io_.Exists(DataFilePath(file))) {
      names.push_back(DataFileName(kind_, file));
    } else if (file < DataFilesFor(header->slotCount)) {
      return Status::DamagedData("记录库不完整，缺少数据文件“" + DataFilePath(file) + "”，未导出");
    }
  }
  // Every file is written under a temporary name of its own first, so that
  // a failure while copying leaves the folder as it was.
  std::vector<std::string> temps;
  auto discard = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (io_.Exists(temps[i])) (void)io_.RemoveFile(temps[i]);
    }
  };
  for (const std::string& name : names) {
    Result<std::string> data = ReadWholeFile(io_, store_dir_ + name);
    // A failed read is passed on as the status of temp, so one branch handles both read and write
    // failures.
    Result<std::string> temp = data ? io_.WriteTempFile(JoinPath(destination, name), *data)
                                    : Result<std::string>(data.status());
    if (!temp) {
      discard(temps.size());
      return temp.status().WithMessage("导出失败：" + temp.message() + "；目标文件夹中原有的文件未改动");
    }
    temps.push_back(*temp);
  }
  return PlaceExportedFiles(destination, names, temps);
}

// names must not be empty and must start with data file 0; temps[i] is the copy that becomes
// names[i].
Status MDataBase::PlaceExportedFiles(const std::string& destination, const std::vector<std::string>& names,
                                     const std::vector<std::string>& temps) {
  // Data file 0, the header, comes last, as in the import: until it is in
  // place the folder holds no header, so files of a half export are never
  // taken for a store. An old header would make a store of old and new
  // files: it goes first.
  const std::string first = JoinPath(destination, names.front());
  bool old_header_removed = false;
  std::vector<std::string> placed;
  // left is the number of temporary files not yet renamed, counted from index 0. With three files
  // and a failure at i = 1, temps[2] is already in place, left is 2, and temps[0] and temps[1] are
  // removed.
  auto unfinished = [&](const Status& failure, std::size_t left) {
    for (std::size_t i = 0; i < left; ++i) {
      if (io_.Exists(temps[i])) (void)io_.RemoveFile(temps[i]);
    }
    std::string state;
    if (placed.empty() && !old_header_removed) {
      state = "目标文件夹中原有的文件未改动";
    } else {
      if (!placed.empty()) state = "只有" + JoinNames(placed) + "已是新导出的文件，";
      if (old_header_removed) state += "原有的“" + names.front() + "”已删除，";
      state += "缺少新的“" + names.front() + "”，这个文件夹中的文件不能作为记录库导入，请重新导出";
    }
    return failure.WithMessage("导出未完成：" + failure.message() + "；" + state);
  };
  // A lone header cannot mix with files of an older export, so with one name the old header is
  // left for the rename to replace.
  if (names.size() > 1 && io_.EntryExists(first)) {
    if (Status s = io_.RemoveFile(first); !s) return unfinished(s, names.size());
    old_header_removed = true;
  }
  for (std::size_t i = names.size(); i-- > 0;) {
    if (Status s = io_.Rename(temps[i], JoinPath(destination, names[i])); !s) return unfinished(s, i + 1);
    placed.push_back(names[i]);
  }
  // The renames are all done by now, so a failed sync is reported without undoing anything.
  if (Status s = io_.SyncDirectory(destination); !s) {
    return s.WithMessage("导出的文件都已写好，但未能确认已存到磁盘上：" + s.message());
  }
  return Status::Ok();
}

}  // namespace chengyao
