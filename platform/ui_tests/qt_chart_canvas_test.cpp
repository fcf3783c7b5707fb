/*
 * Draws on small in-memory canvases and inspects single pixels, ink counts and saved files. The
 * drawing tests fix the edge rules that callers depend on: rectangles and lines leave out their
 * far end. The saving tests read pictures back from a temporary folder and check that failed saves
 * leave nothing behind. The last test encodes images with EncodePng directly and lets Qt decode
 * them.
 */
#include "platform/qt/QtChartCanvas.h"

#include <gtest/gtest.h>

#include "platform/qt/PngWriter.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

int InkPixels(const QImage& image, QRect area) {
  // QRect's right() and bottom() are the last pixels inside, hence the inclusive loops: a left of
  // 2 and a width of 90 scan 2 to 91. The area must lie within the image, as pixels outside it
  // would not compare equal to white.
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
  }
  return ink;
}

TEST(QtChartCanvas, NinePointCharacterMeasuresAboutTwelvePixels) {
  QtChartCanvas canvas;
  canvas.SetFontName("宋体");
  canvas.SetFontSize(9);
  // At 96 dots per inch, 9 points are 9 * 96 / 72 = 12 pixels, the width of one full-width
  // character.
  EXPECT_NEAR(canvas.TextWidth("字"), 12, 1);
  EXPECT_GE(canvas.TextHeight("字"), 11);
  EXPECT_LE(canvas.TextHeight("字"), 18);
  EXPECT_FALSE(QtChartCanvas::FamilyFor("宋体").isEmpty()) << "no CJK font installed";
}

TEST(QtChartCanvas, DrawsTextOnABrushCellAndZodiacSigns) {
  QtChartCanvas canvas(200, 100);
  // The cell behind the text is white too, so only the glyphs count as ink.
  canvas.SetBrushColor(0xFFFFFF);
  canvas.SetFontColor(0x0000FF);  // red
  canvas.SetFontSize(11);
  canvas.TextOut(2, 2, "澄曜天文占星");
  EXPECT_GT(InkPixels(canvas.image(), QRect(2, 2, 90, 16)), 40);
  // This area lies to the right of and below the text, and proves that drawing stayed where it was
  // asked for.
  EXPECT_EQ(InkPixels(canvas.image(), QRect(120, 40, 70, 50)), 0);

  canvas.SetFontName("Wingdings");
  canvas.SetFontSize(14);
  canvas.TextOut(10, 50, std::string(1, static_cast<char>(0x5E)));  // ♈
  EXPECT_GT(InkPixels(canvas.image(), QRect(10, 50, 20, 20)), 10);
}

TEST(QtChartCanvas, RectanglesKeepTheirRightAndBottomEdgesOpen) {
  QtChartCanvas canvas(50, 50);
  canvas.SetPenColor(0);
  canvas.SetBrushColor(0x00FF00);
  canvas.Rectangle(10, 10, 20, 20);
  const QImage& img = canvas.image();
  EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::black));
  // The far corner (20, 20) is exclusive, so the border's last row and column are 19.
  EXPECT_EQ(img.pixelColor(19, 19), QColor(Qt::black));
  EXPECT_EQ(img.pixelColor(15, 15), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::white));
}

TEST(QtChartCanvas, LinesStopBeforeTheirEndPoint) {
  QtChartCanvas canvas(40, 40);
  canvas.SetPenColor(0);
  canvas.MoveTo(10, 10);
  canvas.LineTo(20, 10);
  canvas.LineTo(20, 30);  // continues from the end point
  const QImage& img = canvas.image();
  // The first line covers x 10 to 19. The pixel at (20, 10) belongs to the second line, which
  // starts there and runs down to y 29.
  EXPECT_NE(img.pixelColor(12, 10), QColor(Qt::white));
  EXPECT_NE(img.pixelColor(20, 25), QColor(Qt::white));
  EXPECT_EQ(img.pixelColor(20, 30), QColor(Qt::white)) << "the last pixel is not drawn";
  EXPECT_EQ(img.pixelColor(22, 10), QColor(Qt::white));
}

TEST(QtChartCanvas, SavesEveryPictureFormatAndRefusesOthers) {
  test_support::TempDir dir;
  QtChartCanvas canvas(64, 48);
  // Red is the low byte, so this is red 0xCC, green 0x66, blue 0x33; swapped channels would fail
  // the checks below.
  canvas.SetBrushColor(0x3366CC);
  canvas.Rectangle(0, 0, 64, 48);
  for (const char* name : {"c.bmp", "c.jpg", "c.png"}) {
    ASSERT_OK(canvas.Save(dir.File(name))) << name;
    QImage back(QString::fromStdString(dir.File(name)));
    ASSERT_FALSE(back.isNull()) << name;
    EXPECT_EQ(back.size(), QSize(64, 48));
    QColor mid = back.pixelColor(32, 24);
    // The margin of 6 allows for the loss in JPEG compression.
    EXPECT_NEAR(mid.red(), 0xCC, 6) << name;
    EXPECT_NEAR(mid.blue(), 0x33, 6) << name;
  }
  EXPECT_NOT_OK(canvas.Save(dir.File("c.gif")));
}

TEST(QtChartCanvas, AFailedSaveLeavesNoTemporaryFile) {
  test_support::TempDir dir;
  QtChartCanvas canvas(16, 16);
  for (const char* name : {"d.bmp", "d.jpg", "d.png"}) {
    // A folder of the picture's name: the final rename must fail.
    ASSERT_TRUE(SystemFileIo().MakeDirectories(dir.File(name)));
    EXPECT_FALSE(canvas.Save(dir.File(name))) << name;
  }
  // The list must match exactly: a temporary file left by one of the saves would show up as a
  // further entry.
  EXPECT_EQ(*SystemFileIo().ListDirectory(dir.path()),
            (std::vector<std::string>{"d.bmp", "d.jpg", "d.png"}));
}

// Our PNG writer: every pixel of a busy picture comes back as it was, for
// widths of every remainder of the filter's three-byte steps and one pixel.
TEST(PngWriter, DecodesToTheSamePixels) {
  for (QSize size : {QSize(1, 1), QSize(65, 3), QSize(301, 211), QSize(302, 7)}) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
      // Each channel follows its own pattern, cut to a byte. At x = 40, y = 2: red 282 & 255 = 26,
      // green 80, blue 215.
      for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb((x * 7 + y) & 255, (x * y) & 255, (255 - x) & 255));
    }
    const QByteArray png = EncodePng(image);
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(png, "PNG")) << size.width();
    ASSERT_EQ(back.size(), size);
    // QImage equality also depends on the pixel format, and the decoder chooses its own, so both
    // sides are converted first.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB888), image.convertToFormat(QImage::Format_RGB888))
        << size.width();
    EXPECT_EQ(back.dotsPerMeterX(), image.dotsPerMeterX());
  }
}

}  // namespace
}  // namespace chengyao
