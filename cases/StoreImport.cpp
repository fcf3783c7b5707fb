#include "cases/StoreImport.h"

#include <algorithm>

#include "cases/CaseRecord.h"
#include "cases/Database.h"
#include "cases/StoreCheck.h"
#include "cases/StoreFiles.h"
#include "platform/FileIo.h"

namespace chengyao {
namespace {

// Marker files of the backup folder: the kind being replaced (written before
// the first move) and the proof that every current file was moved out.
constexpr char kKindMarker[] = "kind";
constexpr char kMovedOutMarker[] = "moved-out";

std::string StagingDir(const std::string& store_dir) { return store_dir + kImportStagingFolder; }
std::string BackupDir(const std::string& store_dir) { return store_dir + kImportBackupFolder; }

Status RemoveIfPresent(FileIo& io, const std::string& path) {
  return io.Exists(path) ? io.RemoveFile(path) : Status::Ok();
}

Status EmptyFolder(FileIo& io, const std::string& dir) {
  if (!io.IsDirectory(dir)) return io.MakeDirectories(dir);
  Result<std::vector<std::string>> names = io.ListDirectory(dir);
  if (!names) return names.status();
  for (const std::string& name : *names) {
    if (Status s = io.RemoveFile(dir + name); !s) return s;
  }
  return Status::Ok();
}

Status RestoreKind(FileIo& io, const std::string& store_dir, int kind, bool all_moved_out) {
  const std::string backup = BackupDir(store_dir);
  Result<std::vector<int>> saved = ExistingDataFiles(io, backup, kind);
  if (!saved) return saved.status();
  if (io.Exists(store_dir + DataFileName(kind, 0))) {
    // The new store is whole: the backup holds the old one, no longer needed.
    for (int file : *saved) {
      if (Status s = io.RemoveFile(backup + DataFileName(kind, file)); !s) return s;
    }
    return Status::Ok();
  }
  if (all_moved_out) {
    // Every old file had left, so the kind's files here are new ones.
    Result<std::vector<int>> arrived = ExistingDataFiles(io, store_dir, kind);
    if (!arrived) return arrived.status();
    for (int file : *arrived) {
      if (Status s = io.RemoveFile(store_dir + DataFileName(kind, file)); !s) return s;
    }
  }
  // Data file 0 last, so the old store reappears whole.
  for (auto it = saved->rbegin(); it != saved->rend(); ++it) {
    const std::string name = DataFileName(kind, *it);
    if (Status s = io.Rename(backup + name, store_dir + name); !s) return s;
  }
  return Status::Ok();
}

Result<StoreHeader> ReadImportedHeader(FileIo& io, const std::string& path) {
  Result<std::string> bytes = io.ReadAt(path, 0, kStoreHeaderSize);
  if (!bytes) return bytes.status();
  if (bytes->size() == kStoreHeaderSize) return DecodeStoreHeader(*bytes);
  Result<std::uint64_t> size = io.FileSize(path);
  if (size && *size < kStoreHeaderSize) {
    return Result<StoreHeader>::Error("“" + path + "”不是记录库的数据文件（文件头不完整）");
  }
  return Result<StoreHeader>::Error("读取文件“" + path + "”的文件头不完整，请重试");
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

bool IsImportWorkFolder(const std::string& folder) {
  return folder.ends_with(std::string("/") + kImportStagingFolder) ||
         folder.ends_with(std::string("/") + kImportBackupFolder);
}

// Copies the store's files into staging and checks that they are what the
// chosen header announced and hold every slot it counts.
Status StageStore(FileIo& io, const std::string& source_dir, const std::string& staging,
                  const StoreHeader& chosen) {
  if (Status s = EmptyFolder(io, staging); !s) return s;
  std::vector<std::optional<std::uint64_t>> sizes;
  for (int file = 0; file < chosen.fileCount; ++file) {
    const std::string name = DataFileName(chosen.kind, file);
    if (!io.Exists(source_dir + name)) {
      return Status::Error("找不到数据文件“" + source_dir + name + "”");
    }
    Result<std::string> data = ReadWholeFile(io, source_dir + name);
    if (!data) return data.status();
    if (Status s = io.WriteFile(staging + name, *data); !s) return s;
    sizes.push_back(data->size());
  }
  Result<StoreHeader> staged = ReadImportedHeader(io, staging + DataFileName(chosen.kind, 0));
  if (!staged) return staged.status();
  if (!(*staged == chosen)) {
    return Status::Error("所选文件与文件夹中的“" + DataFileName(chosen.kind, 0) + "”不一致");
  }
  const std::int64_t held = SlotsHeld(sizes, chosen.slotCount);
  if (held < chosen.slotCount) {
    return Status::Error("文件头记载 " + std::to_string(chosen.slotCount) +
                         " 个记录位置，数据文件只存有 " + std::to_string(held) + " 个");
  }
  return Status::Ok();
}

// Moves the current files of the kind into the backup folder and the staged
// ones into place, data file 0 last.
Status SwapInStaged(FileIo& io, const std::string& store_dir, const StoreHeader& imported) {
  const std::string backup = BackupDir(store_dir);
  const std::string staging = StagingDir(store_dir);
  const int kind = imported.kind;
  if (Status s = EmptyFolder(io, backup); !s) return s;
  if (Status s = io.WriteFile(backup + kKindMarker, std::to_string(kind)); !s) return s;
  Result<std::vector<int>> current = ExistingDataFiles(io, store_dir, kind);
  if (!current) return current.status();
  for (int file : *current) {
    const std::string name = DataFileName(kind, file);
    if (Status s = io.Rename(store_dir + name, backup + name); !s) return s;
  }
  if (Status s = io.WriteFile(backup + kMovedOutMarker, ""); !s) return s;
  for (int file = imported.fileCount - 1; file >= 0; --file) {
    const std::string name = DataFileName(kind, file);
    if (Status s = io.Rename(staging + name, store_dir + name); !s) return s;
  }
  return Status::Ok();
}

}  // namespace

Status RecoverInterruptedImport(FileIo& io, const std::string& store_dir) {
  const std::string backup = BackupDir(store_dir);
  if (!io.Exists(backup + kKindMarker)) return Status::Ok();
  Result<std::string> kind_text = io.ReadFile(backup + kKindMarker);
  if (!kind_text) return kind_text.status();
  // An empty marker is one whose write failed: nothing was moved yet.
  if (kind_text->empty()) return io.RemoveFile(backup + kKindMarker);
  const int kind = kind_text->size() == 1 ? (*kind_text)[0] - '0' : -1;
  if (KindPrefix(kind).empty()) {
    return Status::Error("导入中断后留下的文件夹“" + backup + "”无法识别，请检查其中的文件");
  }
  Status restored = RestoreKind(io, store_dir, kind, io.Exists(backup + kMovedOutMarker));
  if (!restored) {
    return Status::Error("未能恢复中断的导入（原有数据文件保存在“" + backup +
                         "”）：" + restored.message());
  }
  if (Status s = RemoveIfPresent(io, backup + kMovedOutMarker); !s) return s;
  return io.RemoveFile(backup + kKindMarker);
}

Result<StoreHeader> MDataBase::ImportFiles(const std::string& first_file) {
  if (Status s = RecoverInterruptedImport(io_, storeDir_); !s) return s;
  Result<StoreHeader> chosen = ReadImportedHeader(io_, first_file);
  if (!chosen) return chosen.status();
  const std::vector<std::string> problems = HeaderProblems(*chosen, -1);
  if (!problems.empty()) {
    return Result<StoreHeader>::Error("“" + first_file + "”不能导入：" + JoinProblems(problems));
  }
  const std::string source_dir = FolderOf(first_file);
  if (IsImportWorkFolder(source_dir)) {
    return Result<StoreHeader>::Error("不能从导入过程使用的文件夹“" + source_dir + "”导入");
  }
  const std::string staging = StagingDir(storeDir_);
  if (Status s = StageStore(io_, source_dir, staging, *chosen); !s) {
    (void)EmptyFolder(io_, staging);
    return Result<StoreHeader>::Error("导入失败，现有记录未改动：" + s.message());
  }
  if (Status s = SwapInStaged(io_, storeDir_, *chosen); !s) {
    Status undone = RecoverInterruptedImport(io_, storeDir_);
    (void)EmptyFolder(io_, staging);
    if (!undone) return Result<StoreHeader>::Error("导入失败：" + s.message() + "；" + undone.message());
    return Result<StoreHeader>::Error("导入失败，现有记录未改动：" + s.message());
  }
  // The new data file 0 is in place: this drops the backup of the old store
  // (should it fail, the next Open does it).
  (void)RecoverInterruptedImport(io_, storeDir_);
  return *chosen;
}

}  // namespace chengyao
