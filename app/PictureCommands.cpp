/*
 * Works out the names that saved pictures and reports are written under, and the rectangle a
 * printed picture fills.
 */
#include "app/PictureCommands.h"

#include "platform/FileIo.h"

namespace chengyao {

std::string PictureFileName(const std::string& chosen, int filter_index) {
  return chosen + (filter_index == 1 ? ".jpg" : ".bmp");
}

namespace {

// ext must be lower case with its dot: it is compared with LowerExtension's result.
std::string WithExtension(const std::string& chosen, const std::string& ext) {
  return LowerExtension(chosen) == ext ? chosen : chosen + ext;
}

}  // namespace

std::string VectorPictureFileName(const std::string& chosen, int filter_index) {
  return WithExtension(chosen, filter_index == 1 ? ".pdf" : ".svg");
}

std::string ReportFileName(const std::string& chosen) { return WithExtension(chosen, ".pdf"); }

PrintRect PrintRectangle(int page_width) {
  const int width = page_width - 16;
  // The cast drops the fraction: page width 1000 gives 984 * 0.8541 = 840.43, so bottom is 870.
  return PrintRect{8, 30, page_width - 8, 30 + static_cast<int>(width * 0.8541)};
}

}  // namespace chengyao
