/*
 * Turns RGB pixels into BMP or JPEG bytes in memory and such bytes back into pixels. The BMP side
 * lays out and reads the header field by field, while the JPEG side drives libjpeg, whose fatal
 * errors jump back into the encoding or decoding function and become an error result. The write
 * functions encode the whole picture before WriteFileAtomically sees it, so a failed encoding
 * leaves the target file alone.
 */
#include "platform/ImageFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace chengyao {
namespace {

void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first, so 3780 (0x0EC4) is written as C4 0E 00 00 whatever the host's byte order.
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// The caller makes sure that at + 3 lies inside s. Each byte passes through uint8_t because a
// signed char of 0x80 or more would spread its sign over the higher bytes.
std::uint32_t Get32(const std::string& s, std::size_t at) {
  return static_cast<std::uint8_t>(s[at]) | static_cast<std::uint8_t>(s[at + 1]) << 8 |
         static_cast<std::uint8_t>(s[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24;
}

// libjpeg reports errors through a callback that must not return; we jump
// back to the caller with the message.
struct JpegError {
  // Must stay the first member: OnJpegError casts the manager's address back to the whole
  // JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which would end the process. The message is formatted before
// the jump, into an object owned by the function that called setjmp.
void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

}  // namespace

std::string EncodeBmp(const RgbImage& image) {
  // Rows are padded to a multiple of four bytes: a width of 5 gives (15 + 3) & ~3 = 16.
  const std::uint32_t row_bytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
  const std::uint32_t data_bytes = row_bytes * static_cast<std::uint32_t>(image.height);
  std::string out;
  out.reserve(54 + data_bytes);
  out += "BM";
  Put32(out, 54 + data_bytes);
  Put32(out, 0);
  Put32(out, 54);  // offset of the pixels
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, static_cast<std::uint32_t>(image.height));  // positive: bottom-up
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // no compression
  Put32(out, data_bytes);
  Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  // Reused for each row; the padding bytes past 3 * width are never written and stay zero.
  std::string row(row_bytes, '\0');
  for (int y = image.height - 1; y >= 0; --y) {
    const std::uint8_t* src = image.Row(y);
    for (int x = 0; x < image.width; ++x) {  // BMP stores blue, green, red
      row[3 * x] = static_cast<char>(src[3 * x + 2]);
      row[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
      row[3 * x + 2] = static_cast<char>(src[3 * x]);
    }
    out += row;
  }
  return out;
}

Result<RgbImage> DecodeBmp(const std::string& bytes) {
  // 54 bytes cover both headers, so the fixed-offset reads below stay in range.
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return Result<RgbImage>::Error("不是BMP图片");
  int width = static_cast<int>(Get32(bytes, 18));
  int height = static_cast<int>(Get32(bytes, 22));
  std::uint32_t offset = Get32(bytes, 10);
  if (static_cast<std::uint8_t>(bytes[28]) != 24 || width <= 0 || height <= 0) {
    return Result<RgbImage>::Error("只支持24位BMP图片");
  }
  std::size_t row_bytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // A 5 by 2 picture with its pixels at 54 needs 54 + 16 * 2 = 86 bytes.
  if (bytes.size() < offset + row_bytes * height) return Result<RgbImage>::Error("BMP图片数据不完整", StatusCode::DamagedData);
  RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    const char* src = bytes.data() + offset + row_bytes * (height - 1 - y);
    std::uint8_t* dst = image.Row(y);
    for (int x = 0; x < width; ++x) {
      dst[3 * x] = static_cast<std::uint8_t>(src[3 * x + 2]);
      dst[3 * x + 1] = static_cast<std::uint8_t>(src[3 * x + 1]);
      dst[3 * x + 2] = static_cast<std::uint8_t>(src[3 * x]);
    }
  }
  return image;
}

Result<std::string> EncodeJpeg(const RgbImage& image, int quality) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  // Starting from null makes jpeg_mem_dest allocate with malloc, hence the std::free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return Result<std::string>::Error(std::string("JPEG编码失败：") + error.message);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads in_color_space, so it follows that field; it also resets the quality, so
  // jpeg_set_quality comes after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(image.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Destroying the compressor does not free the output buffer, so it can still be copied here.
  std::string out(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return out;
}

Result<RgbImage> DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  RgbImage image;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return Result<RgbImage>::Error(std::string("JPEG解码失败：") + error.message,
                                   StatusCode::DamagedData);
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&info, TRUE);
  // Set between jpeg_read_header, which picks a default, and jpeg_start_decompress, which fixes
  // the output size and format.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image = RgbImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.Row(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

Status WriteBmp(FileIo& io, const std::string& path, const RgbImage& image) {
  return WriteFileAtomically(io, path, EncodeBmp(image));
}

Status WriteJpeg(FileIo& io, const std::string& path, const RgbImage& image, int quality) {
  Result<std::string> bytes = EncodeJpeg(image, quality);
  if (!bytes) return bytes.status();
  return WriteFileAtomically(io, path, *bytes);
}

}  // namespace chengyao
