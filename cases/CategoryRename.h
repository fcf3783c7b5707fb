// Renaming a category in the store: the category field of each of its
// records rewritten under one hold of the store's exclusive lock
// (MDataBase::ChangeRecords), so that no other program's change to those
// records falls between a read and its write, and a failure puts back every
// record already renamed.
//
//   Result<std::vector<CaseRecord>> renamed =
//       RenameCategoryInStore(store, {3, 8, 12}, "朋友", "老朋友");
#pragma once

#include <string>
#include <vector>

#include "cases/CaseRecord.h"
#include "cases/Database.h"
#include "platform/Status.h"

namespace chengyao {

// Gives every live record of the slots whose category is still `from`
// (same-category rule) the category `to`, or none of them. A slot deleted
// since, or whose case another program has moved to another category, is
// left as it is. Returns the records as written, in slot-list order.
Result<std::vector<CaseRecord>> RenameCategoryInStore(MDataBase& store, const std::vector<int>& slots,
                                                      const std::string& from, const std::string& to);

}  // namespace chengyao
