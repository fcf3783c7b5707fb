/*
 * Holds the choice between keeping each row's category and putting all rows into one, and
 * validates the typed name only when it will be used.
 */
#include "app/ImportCategoryChoice.h"

#include <algorithm>

#include "app/CaseTransfer.h"
#include "cases/CaseTree.h"
#include "platform/Gbk.h"

namespace chengyao {

ImportCategoryChoice::ImportCategoryChoice(const std::vector<std::string>& category_list) {
  for (const std::string& listed : category_list) {
    const std::string name = TrimBlanks(listed);
    if (name.empty()) continue;
    const bool repeated = std::any_of(offered_.begin(), offered_.end(),
                                      [&name](const std::string& o) { return SameCategory(o, name); });
    // Of several spellings of the same category the first listed one is kept.
    if (!repeated) offered_.push_back(name);
  }
  if (!offered_.empty()) typed_ = offered_.front();
}

ImportCategoryCheck ImportCategoryChoice::Check() const {
  // The typed text is not looked at here, so an invalid name cannot block this mode.
  if (mode_ == ImportCategoryMode::kKeepRows) return {};
  const std::string name = TrimBlanks(typed_);
  const auto refuse = [](std::string text) {
    return ImportCategoryCheck{false, std::nullopt, {std::move(text), kImportTableTitle, BoxIcon::Warning}};
  };
  // Tested before the general name check, so that the message can name the real cause; an empty
  // name goes on to the general message.
  if (!name.empty() && !Utf8ToGbk(name)) return refuse("类别名“" + name + "”中有 GBK 无法保存的字符");
  const std::optional<std::string> checked = CheckCategoryName(name);
  if (!checked) return refuse(kCategoryNameMessage);
  return {true, *checked, {}};
}

}  // namespace chengyao
