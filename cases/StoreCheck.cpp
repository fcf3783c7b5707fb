/*
 * Compares what a store's header claims with what its data files hold. The header tests need the
 * header alone and SlotsHeld needs file sizes alone, so an import can apply both before it touches
 * the store. MDataBase::Check adds a scan of the deleted marks under a shared lock and reports
 * what differs. MDataBase::RepairCounts makes the same scan under an exclusive lock and rewrites
 * the header's counts, provided every slot was read and carried a mark of 0 or 1.
 */
#include "cases/StoreCheck.h"

#include <algorithm>

#include "cases/Database.h"
#include "cases/SlotScan.h"

namespace chengyao {
namespace {

std::string KindText(int kind) {
  std::string_view prefix = KindPrefix(kind);
  return std::to_string(kind) + (prefix.empty() ? "" : "（" + std::string(prefix) + "）");
}

}  // namespace

std::string StoreDamage(const std::string& path, const std::string& what) {
  return "记录库文件“" + path + "”已损坏：" + what;
}

std::vector<std::string> HeaderProblems(const StoreHeader& header, int expected_kind) {
  // With a negative slotCount the allowed range shrinks to 0..0, so a deletedCount of 0 adds no
  // second complaint.
  std::vector<std::string> problems = HeaderIdentityProblems(header, expected_kind);
  // S2: the deleted count within the slots.
  if (header.deletedCount < 0 || header.deletedCount > std::max(0, header.slotCount)) {
    problems.push_back("已删除记录数 " + std::to_string(header.deletedCount) + " 超出 0 到 " +
                       std::to_string(std::max(0, header.slotCount)));
  }
  return problems;
}

std::vector<std::string> HeaderIdentityProblems(const StoreHeader& header, int expected_kind) {
  std::vector<std::string> problems;
  // S2: the kind.
  if (KindPrefix(header.kind).empty()) {
    problems.push_back("程序类型 " + std::to_string(header.kind) + " 无效（应为 0 到 6）");
  } else if (expected_kind >= 0 && header.kind != expected_kind) {
    problems.push_back("程序类型为 " + KindText(header.kind) + "，本程序的记录库为 " +
                       KindText(expected_kind));
  }
  // S2: a count of slots; S1: the files it needs.
  if (header.slotCount < 0) {
    // A negative count ends the test here, since no file count follows from it.
    problems.push_back("记录数 " + std::to_string(header.slotCount) + " 为负数");
  } else if (header.fileCount != DataFilesFor(header.slotCount)) {
    problems.push_back("文件数为 " + std::to_string(header.fileCount) + "，按记录数 " +
                       std::to_string(header.slotCount) + " 应为 " +
                       std::to_string(DataFilesFor(header.slotCount)));
  }
  return problems;
}

// S3, from the file sizes alone.
std::int64_t SlotsHeld(const std::vector<std::optional<std::uint64_t>>& sizes,
                       std::int64_t slot_count) {
  // Adds file after file until one is short. With slot_count 120000 and files 0, 1 and 2 holding
  // 50000, 30000 and 20000 slots, the result is 80000: slots 80000 to 99999 are missing, so file 2
  // no longer counts. The loop goes on after a full file and stops at a short one, so held is the
  // first slot number of the file looked at next.
  std::int64_t held = 0;
  for (int file = 0; held < slot_count; ++file) {
    const std::int64_t wanted = std::min<std::int64_t>(kSlotsPerFile, slot_count - held);
    const std::size_t at = static_cast<std::size_t>(file);
    if (at >= sizes.size() || !sizes[at] || *sizes[at] < FirstSlotOffset(file)) return held;
    const auto in_file =
        static_cast<std::int64_t>((*sizes[at] - FirstSlotOffset(file)) / kCaseRecordSize);
    held += std::min(wanted, in_file);
    if (in_file < wanted) return held;
  }
  return held;
}

std::string JoinProblems(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += (out.empty() ? "" : "；") + p;
  return out;
}

Result<StoreReport> MDataBase::Check() {
  // The lock lives to the end of the method, so RepairCounts, DeleteFiles and ImportFiles, which
  // take it exclusively, cannot change the files between the header read and the end of the scan.
  Result<FileLock> lock = Lock(LockMode::kShared);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeader();
  if (!header) return header.status();
  StoreReport report;
  report.header = *header;
  report.problems = HeaderProblems(*header, kind_);
  int odd_marks = 0;
  Result<ScanTotals> scan = ScanSlots(
      io_, [this](int file) { return DataFilePath(file); }, header->slotCount,
      [&](int, std::string_view bytes) {
        switch (static_cast<std::uint8_t>(bytes[record_offset::kDeleted])) {
          case 0: ++report.live_records; break;
          case 1: ++report.deleted_records; break;
          default: ++odd_marks; break;
        }
        return true;
      });
  if (!scan) return scan.status();
  report.readable_slots = scan->visited;
  // S3: every counted slot is in the files.
  if (scan->missing > 0) {
    report.problems.push_back("文件头记载 " + std::to_string(header->slotCount) +
                              " 个记录位置，数据文件只存有 " + std::to_string(scan->visited) +
                              " 个");
  }
  // S4: the header counts the deleted bytes.
  if (header->deletedCount != report.deleted_records) {
    report.problems.push_back("文件头记载已删除 " + std::to_string(header->deletedCount) +
                              " 条，数据文件中实为 " + std::to_string(report.deleted_records) +
                              " 条");
  }
  // S5: no mark but 0 and 1.
  if (odd_marks > 0) {
    report.problems.push_back(std::to_string(odd_marks) + " 条记录的删除标记既非 0 也非 1");
  }
  // A repair derives the counts from the marks, so it needs every slot present and every mark 0 or
  // 1.
  const bool sound_slots = KindPrefix(header->kind) == KindPrefix(kind_) && header->slotCount >= 0 &&
                           scan->missing == 0 && odd_marks == 0;
  report.countsRepairable = sound_slots && !report.problems.empty();
  return report;
}

namespace {

// The counts a header should hold for these deleted marks.
StoreHeader WithCounts(StoreHeader header, int deleted) {
  // reuseFlag goes on at kReuseThreshold and off at 0. In between it keeps its old value, so a
  // count that falls below the threshold does not switch it off.
  header.deletedCount = deleted;
  if (deleted >= kReuseThreshold) header.reuseFlag = 1;
  if (deleted == 0) header.reuseFlag = 0;
  header.fileCount = static_cast<std::int16_t>(DataFilesFor(header.slotCount));
  return header;
}

}  // namespace

Result<std::string> MDataBase::RepairCounts() {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<StoreHeader> header = ReadHeader();
  if (!header) return header.status();
  // An empty result means that no count was changed, here because the header belongs to another
  // kind or has a negative slot count.
  if (header->kind != kind_ || header->slotCount < 0) return std::string();
  int deleted = 0;
  bool odd = false;
  Result<ScanTotals> scan = ScanSlots(
      io_, [this](int file) { return DataFilePath(file); }, header->slotCount,
      [&](int, std::string_view bytes) {
        // Read as unsigned, a byte of 0xFF is 255 and counts as odd; as a signed char it would be
        // -1 and slip past the test mark > 1.
        const auto mark = static_cast<std::uint8_t>(bytes[record_offset::kDeleted]);
        deleted += mark == 1;
        odd = odd || mark > 1;
        return true;
      });
  if (!scan) return scan.status();
  // Slots missing from the files, or marks that are neither: the marks
  // cannot be trusted as the count, so the header stays as it is.
  if (scan->missing > 0 || odd) return std::string();
  const StoreHeader mended = WithCounts(*header, deleted);
  std::string changes;
  if (mended.deletedCount != header->deletedCount) {
    changes = "已按数据文件把文件头的已删除记录数从 " + std::to_string(header->deletedCount) + " 改为 " +
              std::to_string(mended.deletedCount);
  }
  if (mended.fileCount != header->fileCount) {
    changes += (changes.empty() ? "已按数据文件把" : "，") + std::string("文件头的文件数从 ") +
               std::to_string(header->fileCount) + " 改为 " + std::to_string(mended.fileCount);
  }
  if (!(mended == *header)) {
    if (Status s = CommitHeader(*header, mended); !s) return s;
  }
  ClearPending();
  return changes;
}

}  // namespace chengyao
