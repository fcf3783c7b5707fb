#include <gtest/gtest.h>

#include <QApplication>

#include "app/UntMain.h"

namespace chengyao {
namespace {

TEST(MainWindow, OpensWithTheProgramTitleAndCloses) {
  TFrmMain window;
  window.show();
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("澄曜天文占星v3.5"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace chengyao

int main(int argc, char** argv) {
  // Window tests need no display; a caller may still choose a platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
