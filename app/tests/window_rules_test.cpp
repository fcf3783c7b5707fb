/*
 * Pins small rules behind the window's commands, none of which needs a window here. Pictures get a
 * file name and a print rectangle, and a missing help page becomes a message box request. For the
 * sky viewer, one function picks the program through a lookup passed in, and another turns the
 * scene into that program's arguments. Because the lookup is a parameter, the tests don't depend
 * on what is installed.
 */
#include <gtest/gtest.h>

#include "app/HelpFiles.h"
#include "app/PictureCommands.h"
#include "app/SkyViewer.h"
#include "app/TopicTitles.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

TEST(PictureCommands, TheExtensionIsAlwaysAppended) {
  EXPECT_EQ(PictureFileName("/tmp/chart", 1), "/tmp/chart.jpg");
  EXPECT_EQ(PictureFileName("/tmp/picture.bmp", 0), "/tmp/picture.bmp.bmp");
  EXPECT_EQ(PictureFileName("/tmp/a.jpg", 1), "/tmp/a.jpg.jpg");
}

TEST(PictureCommands, PrintRectangleSpansThePageWidth) {
  // The right edge is 4800 - 8 = 4792, which leaves a width of 4784. Times 0.8541 that is 4086.01,
  // cut to 4086, and the top of 30 makes the bottom 4116.
  EXPECT_EQ(PrintRectangle(4800), (PrintRect{8, 30, 4792, 4116}));
  // This width tells cutting from rounding, which would give 568.
  EXPECT_EQ(PrintRectangle(681), (PrintRect{8, 30, 673, 30 + 567}));  // 665 × 0.8541 = 567.97
}

TEST(TopicTitles, AreTheSectionHeadingsWithoutTheirColon) {
  // The comparison covers the order of the titles as well as their wording.
  EXPECT_EQ(TopicTitles(), (std::vector<std::string>{"星座分析", "血型评说", "行星与星座", "行星相位断", "行星入12宫"}));
}

TEST(HelpFiles, AMissingFileIsNamedInABox) {
  test_support::TempDir dir;
  test_support::WriteFixture(dir.File("index.html"), "<html></html>");
  EXPECT_EQ(MissingFileBox(dir.File("index.html"), kHelpBoxTitle), std::nullopt);
  for (const std::string& path : {dir.File("about.html"), dir.path()}) {  // a folder is no page either
    EXPECT_EQ(MissingFileBox(path, kHelpBoxTitle),
              (MessageBoxRequest{"找不到文件“" + path + "”。请重新安装本程序。", "软件帮助", BoxIcon::Error,
                              BoxButtons::Ok}));
  }
}

TEST(SkyViewer, TheConfiguredProgramOrTheFirstOnThePath) {
  // Builds a lookup that knows a single program; an empty string means not found. The name is
  // captured by value because the returned lambda outlives the parameter.
  auto only = [](std::string present) {
    return [present](const std::string& name) { return name == present ? "/usr/bin/" + name : std::string(); };
  };
  EXPECT_EQ(FindSkyViewer("", only("stellarium")), "/usr/bin/stellarium");
  EXPECT_EQ(FindSkyViewer("", only("kstars")), "/usr/bin/kstars");
  EXPECT_EQ(FindSkyViewer("", only("nothing")), std::nullopt);
  // A configured bare name goes through the same lookup and comes back as a full path.
  EXPECT_EQ(FindSkyViewer("kstars", only("kstars")), "/usr/bin/kstars");
  // A configured program that is missing is not replaced by another.
  EXPECT_EQ(FindSkyViewer("kstars", only("stellarium")), std::nullopt);
}

TEST(SkyViewer, StellariumTakesMomentAndPlaceKStarsTheMoment) {
  SkyScene scene{*DateTime::FromParts(1980, 5, 20, 7, 30), 119.3, -26.0667};
  // Both coordinates carry an explicit sign and four decimals, so 119.3 becomes +119.3000.
  EXPECT_EQ(SkyViewerArguments("/usr/bin/stellarium", scene),
            (std::vector<std::string>{"--sky-date", "19800520", "--sky-time", "07:30:00", "--longitude",
                                      "+119.3000", "--latitude", "-26.0667"}));
  EXPECT_EQ(SkyViewerArguments("/usr/bin/kstars", scene),
            (std::vector<std::string>{"--date", "1980-05-20 07:30:00"}));
  // Without a scene there is nothing to pass, and a program that is neither of the two gets no
  // arguments even with one.
  EXPECT_TRUE(SkyViewerArguments("/usr/bin/stellarium", std::nullopt).empty());
  EXPECT_TRUE(SkyViewerArguments("/opt/other", scene).empty());
}

TEST(SkyViewer, NoViewerNamesTheDebianPackage) {
  MessageBoxRequest box = NoSkyViewerBox();
  // Only the parts the user must be able to act on are pinned, so the wording around them may
  // change.
  EXPECT_NE(box.text.find("apt install stellarium"), std::string::npos);
  EXPECT_NE(box.text.find("kstars"), std::string::npos);
  EXPECT_EQ(box.icon, BoxIcon::Information);
}

}  // namespace
}  // namespace chengyao
