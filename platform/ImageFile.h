// Picture files of the chart: 24-bit BMP (our own writer) and JPEG
// (through libjpeg's compression interface).
//
//   RgbImage image = canvas.Snapshot();
//   if (Status s = WriteJpeg(io, "chart.jpg", image); !s) Show(s.message());
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// Top row first, three bytes per pixel in the order red, green, blue.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height × 3

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, 0) {}
  std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 3; }
  const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 3; }
};

inline constexpr int kDefaultJpegQuality = 90;

// Whole files in memory, for the clipboard and for tests.
std::string EncodeBmp(const RgbImage& image);
Result<std::string> EncodeJpeg(const RgbImage& image, int quality = kDefaultJpegQuality);

// Written atomically; a failure names the file and the reason.
Status WriteBmp(FileIo& io, const std::string& path, const RgbImage& image);
Status WriteJpeg(FileIo& io, const std::string& path, const RgbImage& image,
                 int quality = kDefaultJpegQuality);

// Reads the 24-bit BMP files EncodeBmp writes (bottom-up, padded rows).
Result<RgbImage> DecodeBmp(const std::string& bytes);
Result<RgbImage> DecodeJpeg(const std::string& bytes);

}  // namespace chengyao
