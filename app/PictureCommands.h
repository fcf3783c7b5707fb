// The rules of the chart picture's popup menu: the file name a save writes
// and the rectangle a print fills.
#pragma once

#include <string>

namespace chengyao {

// The chosen name with the filter's extension appended, always: filter 0
// (bmp) adds ".bmp", filter 1 (jpg) ".jpg". "picture.bmp" with the bmp
// filter becomes "picture.bmp.bmp".
std::string PictureFileName(const std::string& chosen, int filter_index);

// "另存为SVG/PDF": the chosen name with the filter's extension (0 ".svg",
// 1 ".pdf") unless it already ends with it, in any case.
std::string VectorPictureFileName(const std::string& chosen, int filter_index);
// "导出报告(PDF)…": the chosen name ending in ".pdf".
std::string ReportFileName(const std::string& chosen);

struct PrintRect {
  int left, top, right, bottom;
  bool operator==(const PrintRect&) const = default;
};

// The picture stretched across a page `page_width` device pixels wide: 8
// pixels off each side, from 30 down, keeping the picture's shape
// (568 / 665, rounded to 0.8541). 4800 gives (8, 30) to (4792, 4116).
PrintRect PrintRectangle(int page_width);

}  // namespace chengyao
