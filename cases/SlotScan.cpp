/*
 * Walks the slots of a store in ascending order and hands each readable one to a callback. For
 * each data file it compares the slots the count asks for with those the file's size can hold,
 * reads the readable ones in blocks and adds the rest to the missing total. The callback can end
 * the walk early by returning false.
 */
#include "cases/SlotScan.h"

#include <algorithm>

#include "cases/CaseRecord.h"

namespace chengyao {
namespace {

// Slots of one data file that its bytes hold, counted from its first slot.
Result<std::int64_t> SlotsInFile(FileIo& io, const std::string& path, int file) {
  if (!io.Exists(path)) return std::int64_t{0};
  Result<std::uint64_t> size = io.FileSize(path);
  if (!size) return size.status();
  std::uint64_t first = FirstSlotOffset(file);
  // Both values are unsigned, so a file shorter than its first slot's offset must be caught before
  // the subtraction wraps to a huge number.
  if (*size <= first) return std::int64_t{0};
  // The division drops a cut-off last record: 3000 bytes after the offset hold 2 slots of 1212
  // bytes.
  return static_cast<std::int64_t>((*size - first) / kCaseRecordSize);
}

}  // namespace

Result<ScanTotals> ScanSlots(FileIo& io, const std::function<std::string(int)>& path_of_file,
                             std::int64_t slot_count,
                             const std::function<bool(int, std::string_view)>& visit) {
  ScanTotals totals;
  if (slot_count <= 0) return totals;
  const int files = DataFilesFor(slot_count);
  for (int file = 0; file < files; ++file) {
    const std::int64_t first_slot = static_cast<std::int64_t>(file) * kSlotsPerFile;
    const std::int64_t wanted = std::min<std::int64_t>(kSlotsPerFile, slot_count - first_slot);
    const std::string path = path_of_file(file);
    Result<std::int64_t> held = SlotsInFile(io, path, file);
    if (!held) return held.status();
    const std::int64_t readable = std::min(wanted, *held);
    totals.missing += static_cast<int>(wanted - readable);

    for (std::int64_t done = 0; done < readable;) {
      const std::int64_t count = std::min<std::int64_t>(kScanBlockSlots, readable - done);
      const std::size_t length = static_cast<std::size_t>(count) * kCaseRecordSize;
      Result<std::string> block =
          io.ReadAt(path, FirstSlotOffset(file) + static_cast<std::uint64_t>(done) * kCaseRecordSize,
                    length);
      if (!block) return block.status();
      if (block->size() != length) {
        return Result<ScanTotals>::Error("读取数据文件“" + path + "”不完整，请重试", StatusCode::Io);
      }
      // The view points into block, which lives for one round of the loop, so a visitor must copy
      // what it keeps.
      std::string_view bytes = *block;
      for (std::int64_t i = 0; i < count; ++i) {
        ++totals.visited;
        const int slot = static_cast<int>(first_slot + done + i);
        if (!visit(slot, bytes.substr(static_cast<std::size_t>(i) * kCaseRecordSize,
                                      kCaseRecordSize))) {
          return totals;
        }
      }
      done += count;
    }
  }
  return totals;
}

}  // namespace chengyao
