#include "cases/RecordBatch.h"

#include <algorithm>

namespace chengyao {
namespace {

// Slots read per call at most (about 2.4 MB).
constexpr int kBatchSlots = 2048;

}  // namespace

Result<std::vector<CaseRecord>> ReadLiveRecords(MDataBase& store, const std::vector<int>& slots,
                                                FileIo& io) {
  Result<int> count = store.RecordCount();
  if (!count) return count.status();
  const std::string& header = store.header_path();
  const std::string base = header.substr(0, header.size() - std::string("0.dat").size());
  std::vector<CaseRecord> records;
  records.reserve(slots.size());
  std::size_t i = 0;
  while (i < slots.size()) {
    const int first = slots[i];
    if (first < 0 || first >= *count) {
      ++i;
      continue;
    }
    // The run of consecutive slots from first inside one data file.
    const int file = first / kSlotsPerFile;
    const int file_end = std::min(*count, (file + 1) * kSlotsPerFile);
    std::size_t run = 1;
    while (i + run < slots.size() && run < kBatchSlots && slots[i + run] == first + static_cast<int>(run) &&
           slots[i + run] < file_end) {
      ++run;
    }
    const std::string path = base + std::to_string(file) + ".dat";
    Result<std::string> bytes = io.ReadAt(path, AddressOfSlot(first).offset, run * kCaseRecordSize);
    if (!bytes) {
      if (!io.Exists(path)) {  // a data file that was never written holds no slot
        i += run;
        continue;
      }
      return bytes.status();
    }
    const std::size_t held = bytes->size() / kCaseRecordSize;
    for (std::size_t k = 0; k < held; ++k) {
      const std::string_view slot(bytes->data() + k * kCaseRecordSize, kCaseRecordSize);
      if (slot[record_offset::kDeleted] != 0) continue;
      CaseRecord record = DecodeCaseRecord(slot);
      record.index = first + static_cast<int>(k);  // the slot is the identity, whatever the bytes say
      records.push_back(std::move(record));
    }
    i += run;
  }
  return records;
}

}  // namespace chengyao
