// The main window's own words, pinned letter for letter: the other tests
// compare with the constants the code uses, so a wrong text could pass them
// all. Full-width and ASCII punctuation differ ("！" is not "!").
#include <gtest/gtest.h>

#include <string_view>

#include "app/ApplicationTitle.h"
#include "app/BirthPanel.h"
#include "app/CaseTransfer.h"
#include "app/HelpFiles.h"
#include "app/TextPage.h"

namespace chengyao {
namespace {

TEST(MainWindowTexts, AreExactlyTheProgramsWords) {
  struct Case {
    std::string_view used, expected;
  } cases[] = {
      {kApplicationTitle, "澄曜天文占星v3.5"},
      {kDefaultName, "某人"},
      {kSavedMessage, "已保存！"},
      {kSettingDoneMessage, "设置完成"},
      {kSaveFilter, "Rtf格式 (*.rtf);;Txt格式 (*.txt)"},
      {kExportTableTitle, "导出为表格"},
      {kImportTableTitle, "从表格导入"},
      {kHelpBoxTitle, "软件帮助"},
      {kPageBoxTitle, "澄曜占星"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.used, c.expected);
}

}  // namespace
}  // namespace chengyao
