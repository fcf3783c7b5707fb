// The case subsystem's own words, pinned letter for letter: the other tests
// compare with the constants the code uses, so a wrong text could pass them
// all. Full-width and ASCII punctuation differ ("！" is not "!").
#include <gtest/gtest.h>

#include <string_view>

#include "cases/CaseSave.h"
#include "cases/CaseTree.h"
#include "cases/CategoryList.h"
#include "cases/SearchForm.h"

namespace chengyao {
namespace {

TEST(CaseTexts, AreExactlyTheProgramsWords) {
  struct Case {
    std::string_view used, expected;
  } cases[] = {
      {kNeedChartMessage, "请先排一个正确的盘后再保存"},
      {kUpdatedMessage, "已保存编辑后的命例。"},
      {kCaseTreeRootText, "命例"},
      {kCategoryNameMessage, "类别名不能为空，并且最多可以有6个汉字！"},
      {kSelectCaseFirst, "请先选择一个命例！"},
      {kSavedCategoryDefault, "临时保存"},
      {kNoRecordsMessage, "没有记录，无从查找。"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.used, c.expected);
}

}  // namespace
}  // namespace chengyao
