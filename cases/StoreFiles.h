// The data files of one kind that lie in a folder, found by name
// ("drune0.dat", "drune1.dat", ...), for clearing, exporting and importing
// whole stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/CaseRecord.h"
#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// The file number of a data file name of the kind ("drune12.dat" -> 12),
// nullopt for any other name (also "drune012.dat", which is never written).
std::optional<int> DataFileNumber(std::string_view name, int kind);

// No data file of a store is larger: data file 0 with 50000 slots.
inline constexpr std::uint64_t kLargestDataFile =
    kStoreHeaderSize + static_cast<std::uint64_t>(kSlotsPerFile) * kCaseRecordSize;

// The whole file, checked against its size and kLargestDataFile, so that a read that comes up
// short is an error and never a silently shorter copy.
Result<std::string> ReadWholeFile(FileIo& io, const std::string& path);

// Numbers of the kind's data files in dir, ascending; empty when dir is missing.
Result<std::vector<int>> ExistingDataFiles(FileIo& io, const std::string& dir, int kind);

}  // namespace chengyao
