/*
 * Keeps case records in fixed-size slots spread over numbered data files, with a header at the
 * start of the first file that counts the slots and the deleted ones. Open must come first, since
 * it sets the paths from which the data files and the lock are found. Each operation on records
 * then takes the lock once, reads the header afresh and works through slot helpers that take no
 * lock themselves. Adding and deleting order their steps so that an interrupted change either
 * stays uncounted or leaves a marker file that makes the next Open count again.
 */
#include "cases/Database.h"

#include <algorithm>
#include <limits>

#include "cases/SlotScan.h"
#include "cases/StoreCheck.h"
#include "cases/StoreFiles.h"
#include "cases/StoreImport.h"

namespace chengyao {
namespace {

std::string SlotText(int index) { return "第 " + std::to_string(index) + " 条记录"; }

}  // namespace

MDataBase::MDataBase(FileIo& io) : io_(io) {}
MDataBase::~MDataBase() = default;

std::string MDataBase::DataFilePath(int file) const {
  return store_dir_ + DataFileName(kind_, file);
}

// The lock path is derived from header_path_, so this is usable only once Open has set it.
Result<FileLock> MDataBase::Lock(LockMode mode) { return FileLock::Acquire(LockPathFor(header_path_), mode); }

std::string MDataBase::PendingPath() const { return store_dir_ + "." + DataFileName(kind_, 0) + ".pending"; }

// Must be on disk before a deleted byte of a counted slot changes: from then until the header is
// committed, the slots and the header's counts disagree. Open looks only at whether the file
// exists.
Status MDataBase::MarkPending() { return io_.WriteFile(PendingPath(), "1"); }

void MDataBase::ClearPending() {
  // Should this fail, the next Open only counts the marks once more.
  if (io_.Exists(PendingPath())) (void)io_.RemoveFile(PendingPath());
}

// Called when the first data file cannot be found, to tell a really new store from one that has
// lost that file. A dangling link, an unresolved import or any later data file refuses a fresh
// header, because a header with zero slots would let new records overwrite the old ones.
Status MDataBase::CheckNothingToStartOver() {
  if (io_.EntryExists(header_path_)) {
    return Status::NotFound("记录库文件“" + header_path_ + "”是指向不存在的文件的链接，无法打开；" +
                         "为免写到别处，没有新建记录库");
  }
  if (ImportLeftUnresolved(io_, store_dir_)) {
    return Status::NotFound("记录库缺少第一个数据文件“" + header_path_ + "”，而上次中断的导入留下的文件尚未处理；" +
                         "为免丢失记录，没有新建记录库");
  }
  Result<std::vector<int>> later = ExistingDataFiles(io_, store_dir_, kind_);
  if (!later) return later.status();
  if (!later->empty()) {
    return Status::NotFound("记录库缺少第一个数据文件“" + header_path_ + "”，而“" +
                         DataFileName(kind_, later->front()) + "”等后面的数据文件还在；" +
                         "为免覆盖这些记录，没有新建记录库。请放回“" + DataFileName(kind_, 0) +
                         "”，或清除数据文件后重新开始");
  }
  return Status::Ok();
}

// The order matters: the paths are set before the lock, an interrupted import is settled before
// the header is looked for, and a new header is written only when none exists and nothing hints at
// an earlier store.
Status MDataBase::Open(const std::string& program_dir, int kind) {
  notices_.clear();
  if (KindPrefix(kind).empty()) {
    return Status::Error("记录库的程序类型 " + std::to_string(kind) + " 无效（应为 0 到 6）");
  }
  kind_ = kind;
  program_dir_ = program_dir;
  if (!program_dir_.empty() && program_dir_.back() != '/') program_dir_ += '/';
  store_dir_ = program_dir_ + "skydat/";
  header_path_ = DataFilePath(0);
  if (!io_.IsDirectory(store_dir_)) {
    if (Status s = io_.MakeDirectories(store_dir_); !s) return s;
  }
  // Exclusive, because everything below may write; it also keeps another program that takes this
  // lock from creating the header between the check for it and its creation here.
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  if (Status s = RecoverInterruptedImport(io_, store_dir_, notices_); !s) return s;
  if (io_.Exists(header_path_)) {
    // A folder, device or pipe in its place is refused here, once.
    if (Result<std::uint64_t> size = io_.FileSize(header_path_); !size) return size.status();
    if (io_.Exists(PendingPath())) {
      // RepairCounts runs under the lock already held here. An empty text means there is nothing
      // to tell the user.
      Result<std::string> repaired = RepairCounts();
      if (!repaired) return repaired.status();
      if (!repaired->empty()) notices_.push_back("上次删除或保存记录时被中断：" + *repaired);
    }
    return Status::Ok();
  }
  if (Status s = CheckNothingToStartOver(); !s) return s;
  StoreHeader fresh;
  fresh.kind = static_cast<std::uint8_t>(kind);
  // Through a temporary file: a crash never leaves a header of fewer than 20 bytes.
  return WriteFileAtomically(io_, header_path_, EncodeStoreHeader(fresh));
}

// A short read alone does not prove damage, so the file size is asked as well: a file of 12 bytes
// is reported as damaged, while a file of at least 20 bytes that read short is an Io error worth a
// retry.
Result<StoreHeader> MDataBase::ReadHeader() {
  Result<std::string> bytes = io_.ReadAt(header_path_, 0, kStoreHeaderSize);
  if (!bytes) return bytes.status();
  if (bytes->size() == kStoreHeaderSize) return DecodeStoreHeader(*bytes);
  Result<std::uint64_t> size = io_.FileSize(header_path_);
  if (size && *size < kStoreHeaderSize) {
    return Result<StoreHeader>::Error(StoreDamage(header_path_, "文件头不完整（只有 " +
                                                                   std::to_string(*size) +
                                                                   " 字节）"), StatusCode::DamagedData);
  }
  return Result<StoreHeader>::Error("读取记录库文件“" + header_path_ + "”的文件头不完整，请重试", StatusCode::Io);
}

// Writers go through this check and readers use ReadHeader, so a store whose header looks foreign
// can still be read but is not changed.
Result<StoreHeader> MDataBase::ReadHeaderForWriting() {
  Result<StoreHeader> header = ReadHeader();
  if (!header) return header;
  const std::vector<std::string> problems = HeaderIdentityProblems(*header, kind_);
  if (!problems.empty()) {
    return Result<StoreHeader>::Error(StoreDamage(header_path_, JoinProblems(problems)) +
                                          "；为免损坏文件，不能写入。请检查这个文件，或导入、清除数据文件",
                                      StatusCode::DamagedData);
  }
  return header;
}

// A failed write may have left part of the new header behind, so the old one is written back. The
// caller gets the first failure whether or not that succeeds.
Status MDataBase::CommitHeader(const StoreHeader& before, const StoreHeader& after) {
  Status written = io_.WriteAt(header_path_, 0, EncodeStoreHeader(after));
  if (!written) (void)io_.WriteAt(header_path_, 0, EncodeStoreHeader(before));
  return written;
}

Result<std::string> MDataBase::ReadSlot(int index) {
  SlotAddress at = AddressOfSlot(index);
  const std::string path = DataFilePath(at.file);
  Result<std::string> bytes = io_.ReadAt(path, at.offset, kCaseRecordSize);
  if (bytes && bytes->size() == kCaseRecordSize) return bytes;
  // A missing file counts as size 0 and so as damage. When the size shows that the slot should be
  // there, the read's own error is returned instead.
  Result<std::uint64_t> size = io_.Exists(path) ? io_.FileSize(path) : Result<std::uint64_t>(0);
  if (size && *size < at.offset + kCaseRecordSize) {
    return Result<std::string>::Error(
        StoreDamage(path, SlotText(index) + "不在数据文件中（文件缺失或被截断）"), StatusCode::DamagedData);
  }
  if (!bytes) return bytes.status();
  return Result<std::string>::Error("读取数据文件“" + path + "”不完整，请重试", StatusCode::Io);
}

// Only the first slot's address is worked out, so bytes may hold several records in a row, as
// AppendRecords passes them, but the run must end within the same data file.
Status MDataBase::WriteSlot(int index, const std::string& bytes) {
  SlotAddress at = AddressOfSlot(index);
  return io_.WriteAt(DataFilePath(at.file), at.offset, bytes);
}

// Writes one byte, so hiding or showing a slot leaves the rest of its record untouched.
Status MDataBase::SetDeletedByte(int index, std::uint8_t value) {
  SlotAddress at = AddressOfSlot(index);
  const char byte = static_cast<char>(value);
  return io_.WriteAt(DataFilePath(at.file), at.offset + record_offset::kDeleted,
                     std::string_view(&byte, 1));
}

// Gives -1 when the scan ends without a deleted slot, which AddRecord takes as a sign that the
// header's counts are wrong.
Result<int> MDataBase::FindDeletedSlot(const StoreHeader& header) {
  int found = -1;
  Result<ScanTotals> scan = ScanSlots(
      io_, [this](int file) { return DataFilePath(file); }, header.slotCount,
      [&found](int slot, std::string_view bytes) {
        // Only the value 1 marks a slot for reuse. Other non-zero values hide a record from
        // readers too, but such a slot is passed over here. Returning false stops the scan at the
        // first hit.
        if (static_cast<std::uint8_t>(bytes[record_offset::kDeleted]) != 1) return true;
        found = slot;
        return false;
      });
  if (!scan) return scan.status();
  return found;
}

Result<int> MDataBase::AddRecord(CaseRecord& record) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeaderForWriting();
  if (!header) return header.status();
  // The header goes in twice: once as the state to restore should the commit fail, once as the
  // base of the new header.
  if (header->reuseFlag == 0) return Append(record, *header, *header);
  Result<int> slot = FindDeletedSlot(*header);
  if (!slot) return slot.status();
  if (*slot >= 0) return Reuse(record, *header, *slot);
  // The header counts deletions that no slot shows: append instead and set
  // the counts to what the slots say.
  StoreHeader mended = *header;
  mended.deletedCount = 0;
  mended.reuseFlag = 0;
  return Append(record, *header, mended);
}

// Writes the slot first and the header second. If either fails, slotCount still ends before the
// new slot, and the next append writes over it.
Result<int> MDataBase::Append(CaseRecord& record, const StoreHeader& header, StoreHeader after) {
  const int slot = header.slotCount;
  if (slot < 0) return Result<int>::Error(StoreDamage(header_path_, "文件头的记录数为负数"), StatusCode::DamagedData);
  // fileCount is a 16-bit field, so file number 32767 counted from 1 is the last; slot 32767 *
  // kSlotsPerFile is the first one refused.
  if (slot / kSlotsPerFile + 1 > std::numeric_limits<std::int16_t>::max()) {
    return Result<int>::Error("记录库已满，不能再添加记录");
  }
  // Appending past a gap would turn the gap's zero bytes into live records.
  SlotAddress at = AddressOfSlot(slot);
  const std::string path = DataFilePath(at.file);
  // The first slot of a data file has no earlier slots there that could be missing, and the file
  // need not exist yet. For a later slot the file must already reach at.offset.
  if (at.offset > FirstSlotOffset(at.file)) {
    Result<std::uint64_t> size = io_.Exists(path) ? io_.FileSize(path) : Result<std::uint64_t>(0);
    if (!size) return size.status();
    if (*size < at.offset) {
      return Result<int>::Error(
          StoreDamage(path, "文件头记载的记录多于数据文件所存，为免写入空记录，暂不能添加"), StatusCode::DamagedData);
    }
  }
  CaseRecord stored = record;
  stored.index = slot;
  stored.deleted = 0;
  // The slot lies beyond slotCount, so it stays invisible until the header counts it.
  if (Status s = WriteSlot(slot, EncodeCaseRecord(stored)); !s) return s;
  after.slotCount = slot + 1;
  after.fileCount = static_cast<std::int16_t>(slot / kSlotsPerFile + 1);
  if (Status s = CommitHeader(header, after); !s) return s;
  // The caller's record is changed only now, so after a failure it still has its old index.
  record.index = slot;
  record.deleted = 0;
  return slot;
}

// Adds the records as one run of consecutive slots and returns the first. The header is committed
// once, after all slots are written, so readers see either none of the new records or all of them.
// An empty list writes nothing and returns the slot that would come next.
Result<int> MDataBase::AppendRecords(std::vector<CaseRecord>& records) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeaderForWriting();
  if (!header) return header.status();
  // 64-bit arithmetic, so that adding the number of records cannot overflow before the limits are
  // checked.
  const std::int64_t first = header->slotCount;
  if (first < 0) return Result<int>::Error(StoreDamage(header_path_, "文件头的记录数为负数"), StatusCode::DamagedData);
  if (records.empty()) return static_cast<int>(first);
  const std::int64_t end = first + static_cast<std::int64_t>(records.size());
  if (end > std::numeric_limits<std::int32_t>::max() ||
      (end - 1) / kSlotsPerFile + 1 > std::numeric_limits<std::int16_t>::max()) {
    return Result<int>::Error("记录库放不下这 " + std::to_string(records.size()) + " 个记录");
  }
  // As for one append: writing past a gap would turn its zero bytes into live records.
  SlotAddress at = AddressOfSlot(static_cast<int>(first));
  if (at.offset > FirstSlotOffset(at.file)) {
    const std::string path = DataFilePath(at.file);
    Result<std::uint64_t> size = io_.Exists(path) ? io_.FileSize(path) : Result<std::uint64_t>(0);
    if (!size) return size.status();
    if (*size < at.offset) {
      return Result<int>::Error(
          StoreDamage(path, "文件头记载的记录多于数据文件所存，为免写入空记录，暂不能添加"), StatusCode::DamagedData);
    }
  }
  // One write per data file: the run of new slots it holds.
  std::int64_t slot = first;
  while (slot < end) {
    const int file = static_cast<int>(slot / kSlotsPerFile);
    // With first = kSlotsPerFile - 2 and five records, the first run covers the last two slots of
    // one file and the second run the first three of the next.
    const std::int64_t run_end = std::min<std::int64_t>(end, (file + 1) * std::int64_t{kSlotsPerFile});
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(run_end - slot) * kCaseRecordSize);
    for (std::int64_t s = slot; s < run_end; ++s) {
      CaseRecord stored = records[static_cast<std::size_t>(s - first)];
      stored.index = static_cast<std::int32_t>(s);
      stored.deleted = 0;
      bytes += EncodeCaseRecord(stored);
    }
    if (Status s = WriteSlot(static_cast<int>(slot), bytes); !s) return s;
    slot = run_end;
  }
  StoreHeader after = *header;
  after.slotCount = static_cast<std::int32_t>(end);
  after.fileCount = static_cast<std::int16_t>(DataFilesFor(end));
  if (Status s = CommitHeader(*header, after); !s) return s;
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].index = static_cast<std::int32_t>(first + static_cast<std::int64_t>(i));
    records[i].deleted = 0;
  }
  return static_cast<int>(first);
}

// Steps: set the marker, write the record while it is still hidden, show it by one byte, then
// commit the lower count. A crash during the long write thus never shows a half-written record.
Result<int> MDataBase::Reuse(CaseRecord& record, const StoreHeader& header, int slot) {
  if (Status s = MarkPending(); !s) return s;
  CaseRecord stored = record;
  stored.index = slot;
  stored.deleted = 1;  // still hidden while its bytes are written
  if (Status s = WriteSlot(slot, EncodeCaseRecord(stored)); !s) {
    ClearPending();  // the slot is still marked deleted, as the header counts it
    return s;
  }
  // A failed flip may or may not have reached the disk: the marker stays,
  // and the next Open counts.
  if (Status s = SetDeletedByte(slot, 0); !s) return s;
  StoreHeader after = header;
  // A count already at 0 or below stays at 0. Reuse goes on below the threshold that started it: 5
  // becomes 4 and the flag stays, 1 becomes 0 and the next record is appended again.
  after.deletedCount = std::max(0, header.deletedCount - 1);
  if (after.deletedCount == 0) after.reuseFlag = 0;
  if (Status s = CommitHeader(header, after); !s) {
    // Hides the slot again to match the old header. The marker goes only if that worked; otherwise
    // the next Open has to count.
    if (SetDeletedByte(slot, 1)) ClearPending();
    return s;
  }
  ClearPending();
  record.index = slot;
  record.deleted = 0;
  return slot;
}

// An index outside the store gives false and leaves out untouched. A deleted slot also gives
// false, but out then holds the deleted record's data, so check the result before using it.
Result<bool> MDataBase::ReadRecord(int index, CaseRecord& out) {
  Result<FileLock> lock = Lock(LockMode::kShared);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeader();
  if (!header) return header.status();
  if (index < 0 || index >= header->slotCount) return false;
  Result<std::string> bytes = ReadSlot(index);
  if (!bytes) return bytes.status();
  out = DecodeCaseRecord(*bytes);
  return out.deleted == 0;
}

// Replaces a live record in place. The index and deleted fields of the passed record are ignored
// in favour of the slot's own, so a record read from elsewhere cannot carry a wrong slot number
// in.
Status MDataBase::WriteRecord(int index, const CaseRecord& record) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeaderForWriting();
  if (!header) return header.status();
  if (index < 0 || index >= header->slotCount) {
    return Status::NotFound("没有" + SlotText(index) + "，无法改写");
  }
  Result<std::string> old = ReadSlot(index);
  if (!old) return old.status();
  if ((*old)[record_offset::kDeleted] != 0) {
    return Status::Error(SlotText(index) + "已删除，不能改写");
  }
  CaseRecord stored = record;
  stored.index = index;
  stored.deleted = 0;
  Status written = WriteSlot(index, EncodeCaseRecord(stored));
  // The old bytes were read beforehand so that a write that failed partway can be put right; the
  // caller still gets the original failure.
  if (!written) (void)WriteSlot(index, *old);
  return written;
}

// One slot through ChangeRecords, with a change that is never declined, so an empty result can
// only mean that the slot is out of range or deleted.
Result<std::optional<CaseRecord>> MDataBase::ChangeRecord(int index,
                                                          const std::function<void(CaseRecord&)>& change) {
  Result<std::vector<CaseRecord>> changed = ChangeRecords({index}, [&change](CaseRecord& r) {
    change(r);
    return true;
  });
  if (!changed) return changed.status();
  if (changed->empty()) return std::optional<CaseRecord>();
  return std::optional<CaseRecord>(std::move(changed->front()));
}

// Reads, changes and writes each slot under one exclusive lock. Slots out of range or deleted are
// skipped without an error. A slot listed twice is changed twice, the second time from its already
// changed record, and appears twice in the result.
Result<std::vector<CaseRecord>> MDataBase::ChangeRecords(const std::vector<int>& indices,
                                                         const std::function<bool(CaseRecord&)>& change) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeaderForWriting();
  if (!header) return header.status();
  std::vector<std::pair<int, std::string>> before;  // slot and its bytes, as written over
  std::vector<CaseRecord> changed;
  // Puts the old bytes back, newest first; only writes, so that a disk that
  // has stopped reading can still be set right.
  auto undo = [&](const Status& failure) {
    int not_undone = 0;
    // Newest first matters for a slot listed twice: its second saved copy is already changed, so
    // the first copy, the original, has to be written last. Each failed write adds 1 to the count
    // in the message.
    for (auto it = before.rbegin(); it != before.rend(); ++it) not_undone += !WriteSlot(it->first, it->second);
    if (not_undone == 0) return failure;
    return failure.WithMessage(failure.message() + "；另有 " + std::to_string(not_undone) +
                               " 个命例已经改写，未能改回");
  };
  for (int index : indices) {
    if (index < 0 || index >= header->slotCount) continue;
    Result<std::string> old = ReadSlot(index);
    if (!old) return undo(old.status());
    if ((*old)[record_offset::kDeleted] != 0) continue;
    CaseRecord record = DecodeCaseRecord(*old);
    // A declined record is neither written nor returned, and needs no undo.
    if (!change(record)) continue;
    // Whatever the callback did to these two fields, the record stays in its slot and stays live.
    record.index = index;
    record.deleted = 0;
    if (Status s = WriteSlot(index, EncodeCaseRecord(record)); !s) {
      (void)WriteSlot(index, *old);
      return undo(s);
    }
    before.emplace_back(index, std::move(*old));
    changed.push_back(std::move(record));
  }
  return changed;
}

// Marks the slot as deleted and raises the header's count; the record's other bytes remain until
// the slot is reused. The marker file covers the time between those two writes.
Status MDataBase::DeleteRecord(int index) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeaderForWriting();
  if (!header) return header.status();
  if (index < 0 || index >= header->slotCount) {
    return Status::NotFound("没有" + SlotText(index) + "，无法删除");
  }
  Result<std::string> old = ReadSlot(index);
  if (!old) return old.status();
  if ((*old)[record_offset::kDeleted] != 0) return Status::Error(SlotText(index) + "已经删除");
  if (Status s = MarkPending(); !s) return s;
  if (Status s = SetDeletedByte(index, 1); !s) {
    ClearPending();
    return s;
  }
  StoreHeader after = *header;
  // Brings a wrong count into range before adding one: with 10 slots, -3 becomes 1 and 14 becomes
  // 10. The index check above ensures slotCount is at least 1, so the clamp's bounds are in order.
  after.deletedCount = std::clamp(header->deletedCount, 0, header->slotCount - 1) + 1;
  // From here on AddRecord looks for a deleted slot before appending; Reuse switches the flag off
  // when the count reaches 0.
  if (after.deletedCount >= kReuseThreshold) after.reuseFlag = 1;
  if (Status s = CommitHeader(*header, after); !s) {
    if (SetDeletedByte(index, 0)) ClearPending();
    return s;
  }
  ClearPending();
  return Status::Ok();
}

// Counts slots, deleted ones included, so it is the upper bound for an index rather than the
// number of live cases.
Result<int> MDataBase::RecordCount() {
  Result<FileLock> lock = Lock(LockMode::kShared);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeader();
  if (!header) return header.status();
  return static_cast<int>(header->slotCount);
}

Status MDataBase::Search(SearchCriteria& criteria, std::vector<int>& indices) {
  return SearchInto(criteria, indices, nullptr);
}

Status MDataBase::Search(SearchCriteria& criteria, std::vector<int>& indices,
                         std::vector<CaseRecord>& records) {
  return SearchInto(criteria, indices, &records);
}

// Both Search forms end here; a null records asks for slots only and saves decoding each match.
// The outputs are emptied at the start, so after a failure they hold no results of an earlier
// search.
Status MDataBase::SearchInto(SearchCriteria& criteria, std::vector<int>& indices,
                             std::vector<CaseRecord>* records) {
  indices.clear();
  if (records) records->clear();
  Result<FileLock> lock = Lock(LockMode::kShared);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeader();
  if (!header) return header.status();
  // Changes the caller's criteria, not a copy, and has to happen before Compile reads them.
  if (header->kind < 3) criteria.textMode = kTextAny;
  Result<CompiledCriteria> compiled = CompiledCriteria::Compile(criteria);
  if (!compiled) return compiled.status();
  // Matches are collected locally and handed over only after the whole scan succeeded, so a read
  // error halfway yields no partial list. When both lists are filled, entry i of each belongs to
  // the same slot.
  std::vector<int> found;
  std::vector<CaseRecord> read;
  Result<ScanTotals> scan = ScanSlots(
      io_, [this](int file) { return DataFilePath(file); }, header->slotCount,
      [&](int slot, std::string_view bytes) {
        // Any deleted byte but 0 is not live, as ReadRecord has it.
        if (bytes[record_offset::kDeleted] == 0 && compiled->Matches(bytes)) {
          found.push_back(slot);
          if (records) read.push_back(DecodeCaseRecord(bytes));
        }
        return true;
      });
  if (!scan) return scan.status();
  indices = std::move(found);
  if (records) *records = std::move(read);
  return Status::Ok();
}

}  // namespace chengyao
