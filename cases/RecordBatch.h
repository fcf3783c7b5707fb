// Many records of the store read at once, for filling the case tree: the
// live records among a list of slots, in list order. Runs of consecutive
// slots are read with one call of the file layer each, so that showing
// 100,000 cases reads the files in large blocks rather than a header and a
// slot per case.
//
//   Result<std::vector<CaseRecord>> shown = ReadLiveRecords(store, {0, 1, 2, 7});
#pragma once

#include <vector>

#include "cases/CaseRecord.h"
#include "cases/Database.h"
#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// Slots outside 0..slotCount-1, deleted ones and ones no data file holds
// are left out; a read that fails is an error naming the file.
Result<std::vector<CaseRecord>> ReadLiveRecords(MDataBase& store, const std::vector<int>& slots,
                                                FileIo& io = SystemFileIo());

}  // namespace chengyao
