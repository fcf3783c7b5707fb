// The slot scan: every slot below slotCount, in ascending order, read from
// the data files in large blocks rather than one record per read.
//
//   ScanSlots(io, path_of_file, header.slotCount,
//             [&](int slot, std::string_view bytes) { ...; return true; });
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// Slots read per call of the file layer (about 2.4 MB).
inline constexpr int kScanBlockSlots = 2048;

struct ScanTotals {
  int visited = 0;  // slots handed to the visitor
  int missing = 0;  // slots below the count whose bytes are not in the files
};

// path_of_file(n) names data file n. visit(slot, 1212 bytes) returns false
// to stop early. Slots that a missing or truncated file does not hold are
// skipped and counted; a read that fails or comes up short is an error.
Result<ScanTotals> ScanSlots(FileIo& io, const std::function<std::string(int)>& path_of_file,
                             std::int64_t slot_count,
                             const std::function<bool(int, std::string_view)>& visit);

}  // namespace chengyao
