// The real desktop's message boxes (QtMainWindowServices): the buttons a
// declaration asks for, the captions it gives them, and the answer each way of
// closing the box means.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "app/UntMainServices.h"
#include "platform/testing/UiChecks.h"

namespace chengyao {
namespace {

using test_support::WhenOpened;

// Opens real message boxes through QtMainWindowServices and checks which answer each way out of
// them gives. ShowBox blocks until its box is closed, so a test first registers an action with
// WhenOpened, which clicks a button or rejects the box, and only then calls ShowBox. The question
// built here, with its own captions for yes and no, serves both tests.
MessageBoxRequest ThreeWays() {
  MessageBoxRequest box{"只导出查找到的，还是全部？", "导出为表格", BoxIcon::Question, BoxButtons::YesNoCancel};
  box.yesText = "只导出查找结果";
  box.noText = "导出全部命例";
  return box;
}

TEST(QtMainWindowServices, ThreeWayBoxCarriesTheCaptionsAndAnswersByButton) {
  QtMainWindowServices services;
  const std::pair<QMessageBox::StandardButton, BoxAnswer> ways[] = {
      {QMessageBox::Yes, BoxAnswer::Yes}, {QMessageBox::No, BoxAnswer::No}, {QMessageBox::Cancel, BoxAnswer::Cancel}};
  for (const auto& [button, answer] : ways) {
    QStringList captions;
    WhenOpened<QMessageBox>([&captions, button](QMessageBox& box) {
      // The captions are gathered before the click, because the click closes the box and ends
      // ShowBox.
      for (QAbstractButton* b : box.buttons()) captions << b->accessibleName();
      box.button(button)->click();
    });
    EXPECT_EQ(services.ShowBox(nullptr, ThreeWays()), answer);
    EXPECT_TRUE(captions.contains(QString::fromUtf8("只导出查找结果"))) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains(QString::fromUtf8("导出全部命例")));
    EXPECT_EQ(captions.size(), 3);
  }
}

TEST(QtMainWindowServices, ClosingABoxWithoutAChoiceIsCancelOrNo) {
  QtMainWindowServices services;
  WhenOpened<QMessageBox>([](QMessageBox& box) { box.reject(); });
  EXPECT_EQ(services.ShowBox(nullptr, ThreeWays()), BoxAnswer::Cancel);
  WhenOpened<QMessageBox>([](QMessageBox& box) {
    // A YesNo box has no Cancel button, and button() returns null for one that is absent. No is
    // then the answer that refuses.
    EXPECT_EQ(box.button(QMessageBox::Cancel), nullptr);
    box.button(QMessageBox::No)->click();
  });
  EXPECT_EQ(services.ShowBox(nullptr, {"要继续吗？", "注意了", BoxIcon::Warning, BoxButtons::YesNo}), BoxAnswer::No);
}

}  // namespace
}  // namespace chengyao
