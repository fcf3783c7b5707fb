/*
 * Checks the BMP and JPEG codecs, and the file writers for both formats, against one synthetic
 * picture. Pattern draws it, then the tests encode it, decode the bytes and compare: BMP must come
 * back exactly, JPEG only closely. The last test writes through SystemFileIo into a temporary
 * folder.
 */
#include "platform/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// An odd width exercises BMP row padding; the pattern has flat colour areas
// that JPEG keeps close.
RgbImage Pattern(int w, int h) {
  RgbImage image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.Row(y) + 3 * x;
      p[0] = x < w / 2 ? 255 : 0;
      p[1] = y < h / 2 ? 200 : 20;
      // A 16-pixel checkerboard: x = 20, y = 5 gives 1 + 0, odd, so 240; x = 20, y = 20 gives 2,
      // so 10.
      p[2] = static_cast<std::uint8_t>((x / 16 + y / 16) % 2 ? 240 : 10);
    }
  }
  return image;
}

TEST(ImageFile, BmpRoundTripsExactly) {
  RgbImage image = Pattern(665, 568);
  std::string bytes = EncodeBmp(image);
  EXPECT_EQ(bytes.size(), 54u + 1996u * 568u);  // 665 × 3 = 1995, padded to 1996
  Result<RgbImage> back = DecodeBmp(bytes);
  ASSERT_OK(back);
  EXPECT_EQ(back->width, 665);
  EXPECT_EQ(back->height, 568);
  EXPECT_EQ(back->pixels, image.pixels);
}

TEST(ImageFile, JpegDecodesBackCloseToTheOriginal) {
  RgbImage image = Pattern(97, 64);
  Result<std::string> bytes = EncodeJpeg(image, kDefaultJpegQuality);
  ASSERT_OK(bytes);
  EXPECT_EQ(bytes->substr(0, 2), "\xFF\xD8");
  Result<RgbImage> back = DecodeJpeg(*bytes);
  ASSERT_OK(back);
  // Fatal, because the loop below indexes back->pixels by the original's size.
  ASSERT_EQ(back->width, 97);
  ASSERT_EQ(back->height, 64);
  double error = 0;
  // Bytes are promoted to int before subtracting, so 10 - 240 is -230 and does not wrap.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) error += std::abs(image.pixels[i] - back->pixels[i]);
  EXPECT_LT(error / image.pixels.size(), 8.0);
}

TEST(ImageFile, BadJpegIsAnErrorNotACrash) {
  EXPECT_NOT_OK(DecodeJpeg("not a jpeg"));
  // Has the right "BM" signature but ends before the headers do.
  EXPECT_NOT_OK(DecodeBmp("BMxx"));
}

TEST(ImageFile, WritesFilesAndReportsAMissingFolder) {
  test_support::TempDir dir;
  RgbImage image = Pattern(10, 10);
  ASSERT_OK(WriteBmp(SystemFileIo(), dir.File("a.bmp"), image));
  ASSERT_OK(WriteJpeg(SystemFileIo(), dir.File("a.jpg"), image));
  EXPECT_EQ(DecodeBmp(*SystemFileIo().ReadFile(dir.File("a.bmp")))->pixels, image.pixels);
  Status s = WriteBmp(SystemFileIo(), dir.File("missing/a.bmp"), image);
  EXPECT_NOT_OK(s);
  EXPECT_NE(s.message().find("a.bmp"), std::string::npos) << s.message();
}

}  // namespace
}  // namespace chengyao
