/*
 * Replaces the data files of one kind in a store folder with those of another folder, in steps
 * that a later run can pick up after an interruption. ImportFiles copies and checks the new files
 * in the staging folder, then SwapInStaged moves the current ones to the backup folder and the
 * staged ones into place. Two marker files in the backup folder record how far the swap came.
 * RecoverInterruptedImport reads them and finishes the import, restores the old files or leaves
 * the decision to the user; it runs before an import and again after the swap, failed or not.
 */
#include "cases/StoreImport.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "cases/CaseRecord.h"
#include "cases/Database.h"
#include "cases/StoreCheck.h"
#include "cases/StoreFiles.h"
#include "platform/FileIo.h"

namespace chengyao {
namespace {

// Marker files of the backup folder: the kind being replaced (written before
// the first move) and the proof that every current file was moved out,
// listing the files about to arrive.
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

// FNV-1a, enough to tell a file the import wrote from any other.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    // Where char is signed, a byte of 0x80 or more would otherwise spread its sign over the upper
    // bits and change the checksum.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// One arriving file: "name size checksum" per line of the moved-out marker.
struct Arrival {
  std::string name;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

std::string EncodeArrivals(const std::vector<Arrival>& arrivals) {
  std::string text;
  for (const Arrival& a : arrivals) {
    text += a.name + " " + std::to_string(a.size) + " " + std::to_string(a.checksum) + "\n";
  }
  return text;
}

std::vector<Arrival> DecodeArrivals(const std::string& text) {
  std::vector<Arrival> arrivals;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // The name ends at the first space and the checksum starts after the last: "drune1.dat 6000
    // 77" gives size 6000 and checksum 77. A line with fewer than two spaces is dropped, so its
    // file later counts as one the import did not write.
    const std::size_t a = line.find(' '), b = line.rfind(' ');
    if (a == std::string::npos || a == b) continue;
    Arrival arrival;
    arrival.name = line.substr(0, a);
    arrival.size = std::strtoull(line.c_str() + a + 1, nullptr, 10);
    arrival.checksum = std::strtoull(line.c_str() + b + 1, nullptr, 10);
    arrivals.push_back(arrival);
  }
  return arrivals;
}

// Whether the file at path is the listed arrival of its name.
Result<bool> IsArrival(FileIo& io, const std::string& path, const std::string& name,
                       const std::vector<Arrival>& arrivals) {
  for (const Arrival& a : arrivals) {
    if (a.name != name) continue;
    Result<std::uint64_t> size = io.FileSize(path);
    if (!size) return size.status();
    if (*size != a.size) return false;
    Result<std::string> data = ReadWholeFile(io, path);
    if (!data) return data.status();
    return Checksum(*data) == a.checksum;
  }
  return false;
}

// Why the files (folder of each file number) make no whole store of the
// kind, or "" when they do: data file 0 with a sound header, every slot held.
Result<std::string> WholeStoreProblem(FileIo& io, const std::map<int, std::string>& folders, int kind) {
  // An error status means the files could not be examined; a non-empty text means they were
  // examined and make no whole store. The map lets a store be judged while its files are split
  // between the store and backup folders.
  auto first = folders.find(0);
  if (first == folders.end()) return std::string("缺少“" + DataFileName(kind, 0) + "”");
  Result<std::string> bytes = io.ReadAt(first->second + DataFileName(kind, 0), 0, kStoreHeaderSize);
  if (!bytes) return bytes.status();
  if (bytes->size() < kStoreHeaderSize) return std::string("文件头不完整");
  const StoreHeader header = DecodeStoreHeader(*bytes);
  if (auto problems = HeaderProblems(header, kind); !problems.empty()) return JoinProblems(problems);
  std::vector<std::optional<std::uint64_t>> sizes;
  for (int file = 0; file < DataFilesFor(header.slotCount); ++file) {
    auto at = folders.find(file);
    if (at == folders.end()) {
      sizes.emplace_back();
      continue;
    }
    Result<std::uint64_t> size = io.FileSize(at->second + DataFileName(kind, file));
    if (!size) return size.status();
    sizes.emplace_back(*size);
  }
  const std::int64_t held = SlotsHeld(sizes, header.slotCount);
  if (held < header.slotCount) {
    return std::string("文件头记载 " + std::to_string(header.slotCount) + " 个记录位置，数据文件只存有 " +
                       std::to_string(held) + " 个");
  }
  return std::string();
}

Status MoveFiles(FileIo& io, const std::vector<int>& files, int kind, const std::string& from,
                 const std::string& to) {
  // Data file 0 last, so that a store reappears whole or not at all.
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    const std::string name = DataFileName(kind, *it);
    if (Status s = io.Rename(from + name, to + name); !s) return s;
  }
  return Status::Ok();
}

Status DropMarkers(FileIo& io, const std::string& backup) {
  // The kind marker goes last because it is what RecoverInterruptedImport looks for first. If the
  // program stops between the two removals, the next recovery finds a kind marker without a
  // moved-out marker and no saved files, and drops it.
  if (Status s = RemoveIfPresent(io, backup + kMovedOutMarker); !s) return s;
  return io.RemoveFile(backup + kKindMarker);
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

// StageStore empties the staging folder and SwapInStaged the backup folder, so neither can be the
// source of an import. The slash in front makes the whole folder name match and not just its
// ending.
bool IsImportWorkFolder(const std::string& folder) {
  return folder.ends_with(std::string("/") + kImportStagingFolder) ||
         folder.ends_with(std::string("/") + kImportBackupFolder);
}

// Copies the store's files into staging and checks that they are what the
// chosen header announced and hold every slot it counts. Returns the list
// of arriving files for the moved-out marker.
Result<std::vector<Arrival>> StageStore(FileIo& io, const std::string& source_dir,
                                        const std::string& staging, const StoreHeader& chosen) {
  if (Status s = EmptyFolder(io, staging); !s) return s;
  std::vector<std::optional<std::uint64_t>> sizes;
  std::vector<Arrival> arrivals;
  for (int file = 0; file < chosen.fileCount; ++file) {
    const std::string name = DataFileName(chosen.kind, file);
    if (!io.Exists(source_dir + name)) {
      return Status::Error("找不到数据文件“" + source_dir + name + "”");
    }
    Result<std::string> data = ReadWholeFile(io, source_dir + name);
    if (!data) return data.status();
    if (Status s = io.WriteFile(staging + name, *data); !s) return s;
    sizes.push_back(data->size());
    arrivals.push_back({name, data->size(), Checksum(*data)});
  }
  // The picked file may be a data file other than 0, or a copy under another name. Comparing its
  // header with that of the staged data file 0 makes sure that the files copied by name belong to
  // the store that was picked.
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
  return arrivals;
}

// Moves the current files of the kind into the backup folder and the staged
// ones into place, data file 0 last.
Status SwapInStaged(FileIo& io, const std::string& store_dir, const StoreHeader& imported,
                    const std::vector<Arrival>& arrivals) {
  const std::string backup = BackupDir(store_dir);
  const std::string staging = StagingDir(store_dir);
  const int kind = imported.kind;
  if (Status s = EmptyFolder(io, backup); !s) return s;
  if (Status s = io.WriteFile(backup + kKindMarker, std::to_string(kind)); !s) return s;
  Result<std::vector<int>> current = ExistingDataFiles(io, store_dir, kind);
  if (!current) return current.status();
  // Files leave in ascending order, so the header goes first and the files left behind are no
  // store by themselves.
  for (int file : *current) {
    const std::string name = DataFileName(kind, file);
    if (Status s = io.Rename(store_dir + name, backup + name); !s) return s;
  }
  // Once this marker exists, recovery takes the files in the store folder for new ones and
  // compares them with the list. It must therefore be written after the last old file has left and
  // before the first new one arrives.
  if (Status s = io.WriteFile(backup + kMovedOutMarker, EncodeArrivals(arrivals)); !s) return s;
  for (int file = imported.fileCount - 1; file >= 0; --file) {
    const std::string name = DataFileName(kind, file);
    if (Status s = io.Rename(staging + name, store_dir + name); !s) return s;
  }
  return Status::Ok();
}

}  // namespace

std::string ImportArrivalLine(const std::string& name, std::string_view bytes) {
  return EncodeArrivals({{name, bytes.size(), Checksum(bytes)}});
}

bool ImportLeftUnresolved(FileIo& io, const std::string& store_dir) {
  return io.Exists(BackupDir(store_dir) + kKindMarker);
}

// Judges the state by the moved-out marker, by whether the files in the store folder are listed
// arrivals, and by data file 0. Without the marker, files already in the backup come back. With
// marker, arrivals and data file 0, the import is complete and the backup is deleted. With marker
// and arrivals but no data file 0, the new files return to staging and the old ones come back. An
// Ok status with the kind marker still present means that no file was moved and notes says why, so
// callers must also ask ImportLeftUnresolved.
Status RecoverInterruptedImport(FileIo& io, const std::string& store_dir,
                                std::vector<std::string>& notes) {
  const std::string backup = BackupDir(store_dir);
  const std::string staging = StagingDir(store_dir);
  if (!io.Exists(backup + kKindMarker)) return Status::Ok();
  Result<std::string> kind_text = io.ReadFile(backup + kKindMarker);
  if (!kind_text) return kind_text.status();
  // An empty marker is one whose write failed: nothing was moved yet.
  if (kind_text->empty()) return DropMarkers(io, backup);
  const int kind = kind_text->size() == 1 ? (*kind_text)[0] - '0' : -1;
  const std::string keep_all = "上次导入中断后留下了文件夹“" + backup + "”，";
  const std::string left_alone =
      "；为免丢失数据，没有自动恢复，现有文件都保留未动。请检查“" + store_dir + "”和“" + backup +
      "”中的数据文件，处理后删除“" + backup + "”";
  if (KindPrefix(kind).empty()) {
    notes.push_back(keep_all + "但其中的标记无法识别" + left_alone);
    return Status::Ok();
  }
  Result<std::vector<int>> saved = ExistingDataFiles(io, backup, kind);
  if (!saved) return saved.status();
  Result<std::vector<int>> present = ExistingDataFiles(io, store_dir, kind);
  if (!present) return present.status();
  const bool moved_out = io.Exists(backup + kMovedOutMarker);

  // Whether every file of the kind in the store folder is one the import wrote.
  bool all_arrivals = moved_out;
  std::string stranger;
  if (moved_out) {
    Result<std::string> listed = io.ReadFile(backup + kMovedOutMarker);
    if (!listed) return listed.status();
    // If writing the marker failed, the list may be empty or cut short. SwapInStaged then stopped
    // before any new file came in, and with no file present all_arrivals stays true.
    const std::vector<Arrival> arrivals = DecodeArrivals(*listed);
    for (int file : *present) {
      const std::string name = DataFileName(kind, file);
      Result<bool> arrived = IsArrival(io, store_dir + name, name, arrivals);
      if (!arrived) return arrived.status();
      if (!*arrived) {
        all_arrivals = false;
        stranger = name;
        break;
      }
    }
  }
  const bool new_first_file = !present->empty() && present->front() == 0;
  std::map<int, std::string> in_store;
  for (int file : *present) in_store[file] = store_dir;

  if (moved_out && all_arrivals && new_first_file) {
    // Data file 0 arrives last, so its presence points to a finished import; header and sizes are
    // still checked before the backup of the old store is deleted.
    Result<std::string> problem = WholeStoreProblem(io, in_store, kind);
    if (!problem) return problem.status();
    if (problem->empty()) {
      // The import had finished: the backup holds the replaced store.
      for (int file : *saved) {
        // If this is cut short, the next run takes the same path with the files still left.
        if (Status s = io.RemoveFile(backup + DataFileName(kind, file)); !s) return s;
      }
      if (!saved->empty()) notes.push_back("上次导入的数据文件已全部就位，已删除导入前记录的备份");
      return DropMarkers(io, backup);
    }
    notes.push_back(keep_all + "导入的记录不完整（" + *problem + "）" + left_alone);
    return Status::Ok();
  }
  if (!moved_out && saved->empty()) return DropMarkers(io, backup);  // nothing had moved

  if (moved_out && all_arrivals) {
    // Cut short while the new files came in: they go back to staging, the
    // old ones come back, if they make a whole store.
    std::map<int, std::string> restored;
    for (int file : *saved) restored[file] = backup;
    // With no saved files the folder held no data files of the kind before the import, and moving
    // the arrivals out restores that state.
    if (!saved->empty()) {
      Result<std::string> problem = WholeStoreProblem(io, restored, kind);
      if (!problem) return problem.status();
      if (!problem->empty()) {
        notes.push_back(keep_all + "但其中导入前的记录不完整（" + *problem + "）" + left_alone);
        return Status::Ok();
      }
    }
    if (Status s = io.MakeDirectories(staging); !s) return s;
    // The new files must leave first, since the old ones return under the same names.
    if (Status s = MoveFiles(io, *present, kind, store_dir, staging); !s) return s;
    if (Status s = MoveFiles(io, *saved, kind, backup, store_dir); !s) return s;
    notes.push_back("上次导入数据文件时被中断，已恢复导入前的记录");
    return DropMarkers(io, backup);
  }
  if (!moved_out) {
    // Cut short while the old files went out: those gone and those left
    // must together make the old store.
    std::map<int, std::string> restored = in_store;
    for (int file : *saved) {
      // emplace refuses a number that the store folder already has. Two files of the same name
      // leave open which is the old one, and moving one back could overwrite the other.
      if (!restored.emplace(file, backup).second) {
        notes.push_back(keep_all + "两处都有“" + DataFileName(kind, file) + "”" + left_alone);
        return Status::Ok();
      }
    }
    Result<std::string> problem = WholeStoreProblem(io, restored, kind);
    if (!problem) return problem.status();
    if (!problem->empty()) {
      notes.push_back(keep_all + "但导入前的记录不完整（" + *problem + "）" + left_alone);
      return Status::Ok();
    }
    // If this is cut short, the next run comes here again with fewer files in the backup and more
    // in the store folder, which together still make the old store.
    if (Status s = MoveFiles(io, *saved, kind, backup, store_dir); !s) return s;
    notes.push_back("上次导入数据文件时被中断，已恢复导入前的记录");
    return DropMarkers(io, backup);
  }
  notes.push_back(keep_all + "但“" + stranger + "”不是那次导入写入的文件" + left_alone);
  return Status::Ok();
}

Result<StoreHeader> MDataBase::ImportFiles(const std::string& first_file) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  std::vector<std::string> notes;
  // An earlier interrupted import must be settled first, because SwapInStaged empties the backup
  // folder, which may hold the one copy of the old records.
  if (Status s = RecoverInterruptedImport(io_, store_dir_, notes); !s) return s;
  if (ImportLeftUnresolved(io_, store_dir_)) {
    return Result<StoreHeader>::Error("现在不能导入：" + JoinProblems(notes));
  }
  Result<StoreHeader> chosen = ReadImportedHeader(io_, first_file);
  if (!chosen) return chosen.status();
  // -1 accepts every valid kind, so the import replaces the files of the chosen header's kind,
  // which need not be kind_.
  const std::vector<std::string> problems = HeaderProblems(*chosen, -1);
  if (!problems.empty()) {
    return Result<StoreHeader>::Error("“" + first_file + "”不能导入：" + JoinProblems(problems));
  }
  const std::string source_dir = FolderOf(first_file);
  if (IsImportWorkFolder(source_dir)) {
    return Result<StoreHeader>::Error("不能从导入过程使用的文件夹“" + source_dir + "”导入");
  }
  const std::string staging = StagingDir(store_dir_);
  Result<std::vector<Arrival>> arrivals = StageStore(io_, source_dir, staging, *chosen);
  if (!arrivals) {
    (void)EmptyFolder(io_, staging);
    return Result<StoreHeader>::Error("导入失败，现有记录未改动：" + arrivals.message());
  }
  if (Status s = SwapInStaged(io_, store_dir_, *chosen, *arrivals); !s) {
    // The routine for interrupted imports also undoes a failed swap in the same run. If it leaves
    // the kind marker behind, the old records were not put back, and the message carries the
    // reason from notes.
    Status undone = RecoverInterruptedImport(io_, store_dir_, notes);
    if (!undone) return Result<StoreHeader>::Error("导入失败：" + s.message() + "；" + undone.message());
    if (ImportLeftUnresolved(io_, store_dir_)) {
      return Result<StoreHeader>::Error("导入失败：" + s.message() + "；" + JoinProblems(notes));
    }
    (void)EmptyFolder(io_, staging);
    return Result<StoreHeader>::Error("导入失败，现有记录未改动：" + s.message());
  }
  // The new data file 0 is in place: this drops the backup of the old store
  // (should it fail, the next Open does it).
  (void)RecoverInterruptedImport(io_, store_dir_, notes);
  return *chosen;
}

}  // namespace chengyao
