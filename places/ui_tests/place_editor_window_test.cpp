/*
 * Drives the place editor dialog through its own widgets and checks three things after each step:
 * the controls, the last message shown, and the table file read back with Disk(). The fixture
 * supplies the home folder with its starting table, and ui_ answers the dialog's questions, so no
 * test waits for a person. Each test builds its own dialog on that folder.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "places/UntDiLi.h"
#include "places/testing/DiliFixture.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/UiChecks.h"

namespace chengyao {
namespace {

class PlaceEditorWindow : public test_support::DiliFixture {
 protected:
  test_support::ScriptedDialogs ui_;
};

TEST_F(PlaceEditorWindow, OpensOnTheFirstProvinceWithEveryControlNamed) {
  TFrmDiLi dialog(home_.path() + "/", ui_);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("经纬度设置"));
  EXPECT_EQ(dialog.CboSheng->count(), 34);
  EXPECT_EQ(dialog.CboSheng->currentText(), QString::fromUtf8("福建省"));
  EXPECT_EQ(dialog.CboShi->count(), 2);
  EXPECT_EQ(dialog.CboShi->currentText(), QString::fromUtf8("福州市"));
  EXPECT_EQ(dialog.LedtJingDu->text(), "119");
  EXPECT_EQ(dialog.LedtWeiFen->text(), "5");
  EXPECT_EQ(dialog.LedtShiName->text(), QString::fromUtf8("市县名"));
  EXPECT_EQ(dialog.LedtJingDu->maxLength(), 3);
  EXPECT_EQ(dialog.LedtWeiDu->maxLength(), 2);
  EXPECT_EQ(test_support::UnnamedControls(&dialog), QStringList());

  dialog.CboSheng->setCurrentIndex(1);
  // The test calls the handler itself after setting the index, and only then reads the city and
  // coordinate fields.
  dialog.CboShengClick();
  EXPECT_EQ(dialog.CboShi->currentText(), QString::fromUtf8("北京市"));
  EXPECT_EQ(dialog.LedtJingFen->text(), "24");
}

TEST_F(PlaceEditorWindow, ChangeAddAndDeleteReachTheFile) {
  TFrmDiLi dialog(home_.path() + "/", ui_);
  dialog.CboShi->setCurrentIndex(1);
  dialog.CboShiClick();
  dialog.LedtWeiFen->setText("30");
  QTest::mouseClick(dialog.BtoEdit, Qt::LeftButton);
  EXPECT_EQ(ui_.LastText(), "完成");
  // An entry reads name=longitude degrees:minutes*latitude degrees:minutes, so the 30 typed into
  // LedtWeiFen is the last number.
  EXPECT_NE(Disk().find("厦门市=118:5*24:30"), std::string::npos);

  // 180 itself is refused, and the entry from the first change must still be in the file.
  dialog.LedtJingDu->setText("180");
  QTest::mouseClick(dialog.BtoEdit, Qt::LeftButton);
  EXPECT_EQ(ui_.LastText(), "经度在-180到180之间，分数在0-60之间");
  EXPECT_NE(Disk().find("厦门市=118:5*24:30"), std::string::npos);

  // A valid longitude goes back first, since the refused 180 is still in the field.
  dialog.LedtJingDu->setText("118");
  dialog.LedtShiName->setText(QString::fromUtf8("泉州市"));
  QTest::mouseClick(dialog.BtoAdd, Qt::LeftButton);
  EXPECT_EQ(dialog.CboShi->count(), 3);
  EXPECT_EQ(dialog.CboShi->itemText(2), QString::fromUtf8("泉州市"));

  // The one scripted answer serves the first click on delete; the second click is answered yes.
  ui_.answers = {false};
  QTest::mouseClick(dialog.BtoDel, Qt::LeftButton);  // No
  EXPECT_EQ(ui_.LastText(), "确定要删除\"福建省厦门市\"吗？");
  EXPECT_EQ(dialog.CboShi->count(), 3);
  QTest::mouseClick(dialog.BtoDel, Qt::LeftButton);  // Yes
  EXPECT_EQ(dialog.CboShi->count(), 2);
  EXPECT_EQ(dialog.CboShi->currentIndex(), -1);
  EXPECT_EQ(Disk().find("厦门市"), std::string::npos);
}

TEST_F(PlaceEditorWindow, ANameOfTenChineseCharactersIsRefusedWithAMessage) {
  TFrmDiLi dialog(home_.path() + "/", ui_);
  // Ten characters fit the field but are 20 GBK bytes.
  dialog.LedtShiName->setText(QString::fromUtf8("十个汉字的一个县城名"));
  ASSERT_EQ(dialog.LedtShiName->text(), QString::fromUtf8("十个汉字的一个县城名"));
  QTest::mouseClick(dialog.BtoAdd, Qt::LeftButton);
  EXPECT_EQ(ui_.LastText(), "城市名最多10个字节（5个汉字）");
  EXPECT_EQ(dialog.CboShi->count(), 2);
  // The refusal must leave the whole table as it was, not just lack the new name.
  EXPECT_EQ(Disk(), test_support::kDiliTable);
}

}  // namespace
}  // namespace chengyao
