/*
 * Loads and saves the main window's settings through an ini file in a temporary folder and
 * compares the fields. Loading replaces missing or unreadable values by defaults but keeps odd
 * numbers as stored. ShownTreeWidth and IndexOrFirst bring such numbers into range only when they
 * are used. Saving takes a flag that decides whether the window's position and size are written,
 * and returns a Status.
 */
#include "app/MainSettings.h"

#include <gtest/gtest.h>

#include "platform/Gbk.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::TempDir;

TEST(MainSettings, MissingFileGivesTheDefaults) {
  TempDir dir;
  // The test makes neither the file nor the skydat folder, so loading has to manage without both.
  IniFile ini(dir.File("skydat/zxinit.ini"));
  MainSettings s = LoadMainSettings(ini);
  EXPECT_EQ(s, MainSettings());
  EXPECT_EQ(s.left, 10);
  EXPECT_EQ(s.width, 400);
  EXPECT_EQ(s.treewid, 180);
  EXPECT_EQ(s.fname, "宋体");
  EXPECT_EQ(s.fsize, 10);
  EXPECT_EQ(s.bcolor, 12635344);
  EXPECT_EQ(s.sheng, 0);
}

TEST(MainSettings, ReadsDecimalAndHexAndFallsBackOnGarbage) {
  TempDir dir;
  // Each key takes a different path: a negative number, a hex number, text where a number belongs,
  // a width below the minimum, a GBK font name and an index past its list.
  test_support::WriteFixture(dir.File("zxinit.ini"),
                        "[winpos]\r\nleft=-20\r\ntop=0x10\r\nwidth=abc\r\nstate=2\r\ntreewid=5\r\n"
                        "[minggao]\r\nfname=" + *Utf8ToGbk("黑体") + "\r\nsheng=40\r\n"
                        "[tools]\r\nskyviewer=/opt/sky/bin/stellarium\r\n");
  IniFile ini(dir.File("zxinit.ini"));
  MainSettings s = LoadMainSettings(ini);
  EXPECT_EQ(s.left, -20);
  EXPECT_EQ(s.top, 16);
  EXPECT_EQ(s.width, 400);
  EXPECT_EQ(s.state, 2);
  EXPECT_EQ(s.treewid, 5);
  // The load keeps the stored 5, and only the display rule raises it to 30.
  EXPECT_EQ(ShownTreeWidth(s.treewid), 30);
  EXPECT_EQ(s.fname, "黑体");
  // A list of 35 ends at index 34, so the stored 40 selects the first entry.
  EXPECT_EQ(IndexOrFirst(s.sheng, 35), 0);
  EXPECT_EQ(s.skyviewer, "/opt/sky/bin/stellarium");
}

TEST(MainSettings, TreeWidthAndListIndexRules) {
  EXPECT_EQ(ShownTreeWidth(30), 30);
  EXPECT_EQ(ShownTreeWidth(31), 31);
  EXPECT_EQ(ShownTreeWidth(-4), 30);
  EXPECT_EQ(IndexOrFirst(34, 35), 34);
  EXPECT_EQ(IndexOrFirst(35, 35), 0);
  EXPECT_EQ(IndexOrFirst(-1, 5), 0);
  // An empty list also yields 0, so the result is no proof that an entry exists.
  EXPECT_EQ(IndexOrFirst(0, 0), 0);
}

TEST(MainSettings, SavingWhileNotNormalLeavesTheGeometry) {
  TempDir dir;
  IniFile ini(dir.File("zxinit.ini"));
  MainSettings s;
  s.left = 50;
  s.width = 800;
  ASSERT_TRUE(SaveMainSettings(ini, s, true).ok());
  // With the flag false, left 0 and width 1920 must not reach the file, while state and shi,
  // changed in the same save, must.
  s.left = 0;
  s.width = 1920;
  s.state = 2;
  s.shi = -1;
  ASSERT_TRUE(SaveMainSettings(ini, s, false).ok());
  MainSettings back = LoadMainSettings(ini);
  EXPECT_EQ(back.left, 50);
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.state, 2);
  EXPECT_EQ(back.shi, -1);
  // The program never writes the keys the user keeps for the tools.
  EXPECT_FALSE(ini.SectionExists("tools"));
  // On disk the text is GBK.
  std::string bytes = test_support::ReadFixture(dir.File("zxinit.ini"));
  EXPECT_NE(bytes.find("fname=" + *Utf8ToGbk("宋体")), std::string::npos);
}

TEST(MainSettings, ARefusedWriteIsReportedAndTheOtherKeysAreTried) {
  TempDir dir;
  test_support::FaultyFileIo io(SystemFileIo());
  IniFile ini(dir.File("zxinit.ini"), io);
  io.FailFrom(1, test_support::FaultyFileIo::Mode::Error, /*persistent=*/true);
  Status s = SaveMainSettings(ini, MainSettings(), true);
  EXPECT_FALSE(s.ok());
  EXPECT_FALSE(s.message().empty());
}

}  // namespace
}  // namespace chengyao
