#include "platform/qt/PngWriter.h"

#include <array>
#include <cstdint>

namespace chengyao {
namespace {

// The CRC of PNG chunks (ISO 3309, polynomial 0xEDB88320).
std::uint32_t Crc32(const char* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ static_cast<std::uint8_t>(data[i])) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void AppendBigEndian(QByteArray& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

void AppendChunk(QByteArray& out, const char (&type)[5], const QByteArray& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const qsizetype start = out.size();
  out.append(type, 4);
  out.append(data);
  AppendBigEndian(out, Crc32(out.constData() + start, static_cast<std::size_t>(out.size() - start)));
}

}  // namespace

QByteArray EncodePng(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB888);
  const int width = image.width();
  const int height = image.height();
  const qsizetype row_bytes = static_cast<qsizetype>(width) * 3;

  // Each row: the filter byte 1 ("Sub"), then each byte less the byte of the pixel to its left.
  QByteArray filtered(static_cast<qsizetype>(height) * (row_bytes + 1), Qt::Uninitialized);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(image.constScanLine(y));
    auto* out = reinterpret_cast<std::uint8_t*>(filtered.data() + static_cast<qsizetype>(y) * (row_bytes + 1));
    out[0] = 1;
    for (qsizetype i = 0; i < row_bytes; ++i) {
      out[i + 1] = static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0));
    }
  }
  // qCompress gives a zlib stream behind four bytes of length, which PNG does not have.
  const QByteArray zlib = qCompress(filtered, 1).mid(4);

  QByteArray header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits a sample, RGB, deflate, filters of type 0, no interlace
  QByteArray density;  // pixels per metre, as the image says (96 dpi unless set)
  AppendBigEndian(density, static_cast<std::uint32_t>(image.dotsPerMeterX()));
  AppendBigEndian(density, static_cast<std::uint32_t>(image.dotsPerMeterY()));
  density.append('\x01');  // the unit is the metre

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "pHYs", density);
  AppendChunk(png, "IDAT", zlib);
  AppendChunk(png, "IEND", QByteArray());
  return png;
}

}  // namespace chengyao
