// Consistency checks of a store's header against its data files, shared by
// MDataBase::Check (reporting damage of the open store) and by the import
// (refusing a store whose files cannot hold what its header counts).
//
//   std::vector<std::string> p = HeaderProblems(header, kThisProgramKind);
//   if (SlotsHeld(sizes, header.slotCount) < header.slotCount) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cases/CaseRecord.h"

namespace chengyao {

// "记录库文件“path”已损坏：what".
std::string StoreDamage(const std::string& path, const std::string& what);

// Problems of the header taken alone (invariants S1 and S2 of Database.h):
// a kind outside 0..6 (or other than expected_kind when that is >= 0), a
// negative slotCount, a fileCount that does not follow from slotCount, a
// deletedCount outside 0..slotCount.
std::vector<std::string> HeaderProblems(const StoreHeader& header, int expected_kind);

// The problems of those that say the file is no store of the kind at all
// (kind, slotCount, fileCount), as against counts that a repair can mend:
// such a header refuses every write.
std::vector<std::string> HeaderIdentityProblems(const StoreHeader& header, int expected_kind);

// How many of the first slot_count slots data files of these sizes hold
// (sizes[n] is data file n's size, nullopt when it is missing): the count up
// to the first slot that is missing (S3 holds when it is slot_count).
std::int64_t SlotsHeld(const std::vector<std::optional<std::uint64_t>>& sizes,
                       std::int64_t slot_count);

// Problems joined into one sentence.
std::string JoinProblems(const std::vector<std::string>& problems);

}  // namespace chengyao
