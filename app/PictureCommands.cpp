#include "app/PictureCommands.h"

namespace chengyao {

std::string PictureFileName(const std::string& chosen, int filter_index) {
  return chosen + (filter_index == 1 ? ".jpg" : ".bmp");
}

PrintRect PrintRectangle(int page_width) {
  const int width = page_width - 16;
  return PrintRect{8, 30, page_width - 8, 30 + static_cast<int>(width * 0.8541)};
}

}  // namespace chengyao
