// MDataBase: the record store of saved cases ("命例").
//
// Records live in fixed 1212-byte slots of numbered data files in
// ProgramDir + "skydat/" (layout in cases/CaseRecord.h). A slot index is a
// record's identity; deleting only marks the slot, and after 30 deletions
// new records fill deleted slots in ascending order until none is left.
//
// No file stays open and nothing is cached between calls: every operation
// reads the header afresh, so the files are the only truth. Every operation
// reports a failure as a Status whose message (Chinese) names the file and
// what went wrong; nothing is written from data that failed to read.
//
// Invariants of a sound store (StoreCheck.cpp checks S1 to S5 and names
// them; the import refuses a store that breaks S1 to S3):
//   S1  fileCount = (slotCount - 1) / 50000 + 1, and 1 for an empty store.
//   S2  kind is 0..6; 0 <= deletedCount <= slotCount.
//   S3  every slot below slotCount lies whole in the data files.
//   S4  deletedCount equals the number of slots below slotCount whose
//       deleted byte is 1 (off by one after a crash between W2's or W3's flip
//       and its header; the next reuse corrects it).
//   S5  every deleted byte is 0 or 1.
//   S6  reuseFlag turns 1 when deletedCount reaches 30 and back to 0 when
//       reuse brings deletedCount to 0.
//   S7  a record's index field is its slot; records never move.
//
// Write order. Each change writes the record data first and the header
// last, so the header is the commit point:
//   W1  an append writes the slot beyond slotCount (invisible), then raises
//       slotCount; a crash before the header leaves the old store;
//   W2  a reuse writes the new record into the deleted slot still marked
//       deleted, flips the one deleted byte to 0, then lowers deletedCount;
//   W3  a delete flips the one deleted byte to 1, then raises deletedCount;
//   W4  when a header write fails, the flip of W2 or W3 is undone.
// So the header never counts a record that was not written (S3), a
// half-written record is never live, and a live record is never lost.
// A delete and a reuse write a marker file (skydat/.drune0.dat.pending)
// first and remove it after the header: the next Open that finds it counts
// the deleted slots and sets the header's counts to them (S4), and says so
// in notices().
//
// Sharing. The desktop program and chengyao-cli may work on one store at
// once: every operation holds the store's lock (skydat/.drune0.dat.lock,
// see platform/FileLock.h), shared for reading and exclusive for changing,
// for its whole span. A caller that reads and then writes (a case moved to
// another category) uses ChangeRecord, or holds Lock(LockMode::kExclusive)
// across both.
//
// Damage. Data file 0 must be a regular file: a folder, device, pipe or a
// link to nothing is refused by Open. A missing data file 0 beside later
// data files is refused too, naming the file, rather than starting over. A
// header that fails its checks (another program's file, random bytes)
// refuses every write; reading and clearing still work.
//
//   MDataBase store;
//   if (Status s = store.Open(ProgramDir(), kThisProgramKind); !s) Show(s.message());
//   CaseRecord r;  r.name.Set("张三");  r.year = 1980;
//   Result<int> slot = store.AddRecord(r);
//   std::vector<int> found;
//   SearchCriteria all = SearchCriteria::Everything();
//   Status s = store.Search(all, found);   // every live slot, ascending
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cases/CaseRecord.h"
#include "cases/SearchCriteria.h"
#include "platform/FileIo.h"
#include "platform/FileLock.h"
#include "platform/Status.h"

namespace chengyao {

// What a check of the store found; problems is empty for a sound store.
struct StoreReport {
  StoreHeader header;
  int live_records = 0;     // readable slots marked live
  int deleted_records = 0;  // readable slots marked deleted
  int readable_slots = 0;   // slots below slotCount whose bytes are in the files
  std::vector<std::string> problems;  // one Chinese sentence each
  // Only the header's counts disagree with sound data files:
  // RepairCounts() can set them right.
  bool countsRepairable = false;
};

class MDataBase {
 public:
  explicit MDataBase(FileIo& io = SystemFileIo());
  virtual ~MDataBase();
  MDataBase(const MDataBase&) = delete;
  MDataBase& operator=(const MDataBase&) = delete;

  // Sets the paths (program_dir ends in '/'; kind 0..6) and creates a new
  // empty store when there is no data file at all. An existing store is not
  // changed, except that an operation cut short by a crash is finished or
  // undone first (an import; the counts after a delete); notices() tells
  // what was done, or what was left for the user to look at. Fails for a
  // data file 0 that is no regular file or is missing beside later files.
  Status Open(const std::string& program_dir, int kind);
  // Sentences (Chinese) the last Open has for the user; empty as a rule.
  const std::vector<std::string>& notices() const { return notices_; }

  // Holds the store's lock until the returned object goes (see above).
  Result<FileLock> Lock(LockMode mode);

  // Stores the record in a reused or new slot; sets record.index and
  // record.deleted = 0 and returns the slot.
  Result<int> AddRecord(CaseRecord& record);
  // Adds every record in one change, after the last slot (deleted slots are
  // not reused, so the batch has a single commit point): the slots are
  // written beyond slotCount, where nothing reads them, then one header
  // write counts them all. A failure or a crash before that header leaves
  // the store as it was. Sets each record's index and deleted byte and
  // returns the first slot (slotCount when records is empty).
  Result<int> AppendRecords(std::vector<CaseRecord>& records);
  // true: a live record was read into out; false: the slot is outside
  // 0..slotCount-1 (out untouched) or deleted (out holds its bytes).
  Result<bool> ReadRecord(int index, CaseRecord& out);
  // Overwrites a live record. The stored index and deleted bytes stay those
  // of the slot: a deleted slot cannot be made live this way.
  Status WriteRecord(int index, const CaseRecord& record);
  // Reads a live record, lets change alter it and writes it back, all under
  // the exclusive lock, so that no other program's write falls between the
  // read and the write (a case moved, a category renamed). nullopt: the slot
  // holds no live record, and nothing is written. Returns the record as
  // written; its index and deleted bytes stay those of the slot.
  Result<std::optional<CaseRecord>> ChangeRecord(int index, const std::function<void(CaseRecord&)>& change);
  // The same for many records under one hold of the lock: change returns
  // false to leave a record as it is; slots without a live record are passed
  // over. Every record is changed or none: a failure puts back the ones
  // written (and says how many it could not). Returns the records written.
  Result<std::vector<CaseRecord>> ChangeRecords(const std::vector<int>& indices,
                                                const std::function<bool(CaseRecord&)>& change);
  // Marks a live record deleted; a slot out of range or already deleted is
  // refused, so deletedCount keeps matching the slots.
  Status DeleteRecord(int index);
  // slotCount: live and deleted slots.
  Result<int> RecordCount();
  // Fills indices with the live slots meeting criteria, ascending. On a store
  // of kind 0..2 sets criteria.textMode to 0 (such stores have no extra text).
  Status Search(SearchCriteria& criteria, std::vector<int>& indices);
  // The same, also reading each record found (in the same scan) into records.
  Status Search(SearchCriteria& criteria, std::vector<int>& indices, std::vector<CaseRecord>& records);

  // Deletes every data file of the store (data file 0 first, so that the
  // store is empty from the first step on).
  Status DeleteFiles();
  // Copies the data files into an existing folder (ending in '/'),
  // overwriting files of the same names. The folder's data file 0 is
  // replaced last, so a half export holds no header; a failure says which
  // files are new.
  Status ExportFiles(const std::string& destination);
  // Replaces the store with the one whose data file 0 is first_file; see
  // StoreImport.cpp. Returns the imported header. A store of another kind is
  // copied under its own prefix and leaves this store as it was.
  Result<StoreHeader> ImportFiles(const std::string& first_file);

  // Compares the header with the data files (invariants S1 to S5) and
  // counts the records.
  Result<StoreReport> Check();
  // Sets deletedCount, reuseFlag and fileCount from the data files when every
  // slot the header counts is there (the deleted marks are then the truth).
  // Returns what was changed, "" when nothing needed to be.
  Result<std::string> RepairCounts();

  const std::string& store_dir() const { return store_dir_; }
  const std::string& header_path() const { return header_path_; }

 private:
  std::string DataFilePath(int file) const;
  Result<StoreHeader> ReadHeader();
  // With no data file 0: refuses a new store over a link to nothing, an
  // unresolved import or later data files that are still there.
  Status CheckNothingToStartOver();
  // The header, refused when its checks fail (nothing may be written then).
  Result<StoreHeader> ReadHeaderForWriting();
  Status MarkPending();
  void ClearPending();
  std::string PendingPath() const;
  // Writes the new header; on failure tries to put the old one back.
  Status CommitHeader(const StoreHeader& before, const StoreHeader& after);
  Result<std::string> ReadSlot(int index);
  Status WriteSlot(int index, const std::string& bytes);
  Status SetDeletedByte(int index, std::uint8_t value);
  // First slot below slotCount whose deleted byte is 1, or -1.
  Result<int> FindDeletedSlot(const StoreHeader& header);
  Result<int> Append(CaseRecord& record, const StoreHeader& header, StoreHeader after);
  Result<int> Reuse(CaseRecord& record, const StoreHeader& header, int slot);
  // Renames the written copies (temps) into place under their names.
  Status PlaceExportedFiles(const std::string& destination, const std::vector<std::string>& names,
                            const std::vector<std::string>& temps);
  Status SearchInto(SearchCriteria& criteria, std::vector<int>& indices, std::vector<CaseRecord>* records);

  FileIo& io_;
  int kind_ = kThisProgramKind;
  std::string program_dir_;
  std::string store_dir_;    // program_dir_ + "skydat/"
  std::string header_path_;  // store_dir_ + prefix + "0.dat"
  std::vector<std::string> notices_;
};

}  // namespace chengyao
