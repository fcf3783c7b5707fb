/*
 * Checks how chart settings are read from and written to the [pan] section of set.ini. Loading
 * supplies defaults and narrows odd values; saving is compared with the exact bytes on disk, so
 * key order, line ends and the presence of optional keys all count.
 */
#include "chart/ChartSettings.h"

#include <gtest/gtest.h>

#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::ReadFixture;
using test_support::TempDir;
using test_support::WriteFixture;

TEST(ChartSettings, NoFileGivesOrbFiveNoLinesWhite) {
  TempDir home;
  ChartSettings s = LoadChartSettings(IniFile(ChartSettingsPath(home.path() + "/")));
  EXPECT_EQ(s.orb, 5);
  EXPECT_EQ(s.boundary_lines, 0);
  EXPECT_EQ(s.background_color, 16777215u);
}

TEST(ChartSettings, HandEditedValuesAreReducedToTheirLowByte) {
  TempDir home;
  WriteFixture(home.File("skydat/set.ini"), "[pan]\r\npos=261\r\nline=256\r\nbkcolor=0x00C0C0C0\r\n");
  ChartSettings s = LoadChartSettings(IniFile(ChartSettingsPath(home.path() + "/")));
  // 261 is 256 + 5, so its low byte is 5; likewise 256 becomes 0. The colour keeps its three bytes
  // and may be given in hexadecimal.
  EXPECT_EQ(s.orb, 5);
  EXPECT_EQ(s.boundary_lines, 0);
  EXPECT_EQ(s.background_color, 0xC0C0C0u);
}

TEST(ChartSettings, SavesInTheDialogsOrder) {
  TempDir home;
  ASSERT_OK(SystemFileIo().MakeDirectories(home.File("skydat")));
  IniFile ini(ChartSettingsPath(home.path() + "/"));
  // The initialiser runs orb, lines, colour, whereas the file has the colour before the lines.
  ASSERT_OK(SaveChartSettings(ini, ChartSettings{1, 1, 255}));
  EXPECT_EQ(ReadFixture(home.File("skydat/set.ini")), "[pan]\r\npos=1\r\nbkcolor=255\r\nline=1\r\n");
  ChartSettings s = LoadChartSettings(ini);
  EXPECT_EQ(s.orb, 1);
  EXPECT_EQ(s.boundary_lines, 1);
  EXPECT_EQ(s.background_color, 255u);
}

TEST(ChartSettings, ThePreciseHousesKeyIsWrittenOnlyOnceItHasBeenChosen) {
  TempDir home;
  ASSERT_OK(SystemFileIo().MakeDirectories(home.File("skydat")));
  IniFile ini(ChartSettingsPath(home.path() + "/"));
  ChartSettings s;
  s.precise_houses = true;
  ASSERT_OK(SaveChartSettings(ini, s));
  EXPECT_EQ(ReadFixture(home.File("skydat/set.ini")), "[pan]\r\npos=5\r\nbkcolor=16777215\r\nline=0\r\njingque=1\r\n");
  EXPECT_TRUE(LoadChartSettings(ini).precise_houses);
  // Once the key is in the file, turning the option off writes 0 instead of dropping the key.
  s.precise_houses = false;
  ASSERT_OK(SaveChartSettings(ini, s));
  EXPECT_EQ(ReadFixture(home.File("skydat/set.ini")), "[pan]\r\npos=5\r\nbkcolor=16777215\r\nline=0\r\njingque=0\r\n");
  EXPECT_FALSE(LoadChartSettings(ini).precise_houses);
}

}  // namespace
}  // namespace chengyao
