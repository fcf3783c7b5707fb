#include "cases/CategoryRename.h"

#include "cases/CaseTree.h"

namespace chengyao {

Result<std::vector<CaseRecord>> RenameCategoryInStore(MDataBase& store, const std::vector<int>& slots,
                                                      const std::string& from, const std::string& to) {
  return store.ChangeRecords(slots, [&from, &to](CaseRecord& record) {
    // Moved to another category by another program since the tree was built.
    if (!SameCategory(record.category.Utf8(), from)) return false;
    record.category.Set(to);
    return true;
  });
}

}  // namespace chengyao
