// The category rule of "从表格导入…", without a window: every row keeps the
// category its table gives (the default), or every row goes into one
// category, picked from the category list or typed, and checked as the
// category commands check a name: trimmed, then 1 to 12 GBK bytes, what
// the command line's --category takes too.
//
//   ImportCategoryChoice choice(ReadCategoryList(ini, kSavedCategoryDefault));
//   choice.SetMode(ImportCategoryMode::kIntoOne);
//   choice.SetTyped(" 朋友 ");
//   ImportCategoryCheck c = choice.Check();       // c.category == "朋友"
//   if (c.ok) ImportCaseTable(store, bytes, format, c.category, false);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/MessageBoxRequest.h"

namespace chengyao {

enum class ImportCategoryMode { kKeepRows, kIntoOne };

struct ImportCategoryCheck {
  bool ok = true;
  std::optional<std::string> category;  // the one for every row; nullopt: each keeps its own
  MessageBoxRequest refusal;               // when !ok
};

class ImportCategoryChoice {
 public:
  // category_list: the names of the settings file's category list, in order.
  explicit ImportCategoryChoice(const std::vector<std::string>& category_list);

  // What the category box offers: the listed names trimmed, blank ones and
  // repeats (the same category) left out. The typed text starts as the first.
  const std::vector<std::string>& offered() const { return offered_; }

  ImportCategoryMode mode() const { return mode_; }
  void SetMode(ImportCategoryMode mode) { mode_ = mode; }
  // The category box takes part only when every row goes into one category.
  bool CategoryEnabled() const { return mode_ == ImportCategoryMode::kIntoOne; }
  const std::string& typed() const { return typed_; }
  void SetTyped(std::string text) { typed_ = std::move(text); }

  ImportCategoryCheck Check() const;

 private:
  std::vector<std::string> offered_;
  ImportCategoryMode mode_ = ImportCategoryMode::kKeepRows;
  std::string typed_;
};

}  // namespace chengyao
