// The rich-text box the chart engine writes the interpretation into.
// Positions and lengths are in the box's own units (characters of the text
// it holds); colours are blue × 65536 + green × 256 + red.
#pragma once

#include <cstdint>
#include <string>

namespace chengyao {

class ChartTextBox {
 public:
  virtual ~ChartTextBox() = default;

  virtual void Clear() = 0;
  virtual int FontSize() const = 0;  // the box's own character size, points
  virtual void SetDefaultAttributes(int size, std::uint32_t color, bool bold) = 0;
  virtual void SetText(const std::string& text) = 0;  // UTF-8, lines broken by '\n'
  virtual int TextLength() const = 0;
  // Case-sensitive search within [start, start + length); position or -1.
  virtual int FindText(const std::string& what, int start, int length) const = 0;
  virtual void Select(int start, int length) = 0;
  virtual void SetSelectionColor(std::uint32_t color) = 0;
  virtual void SetSelectionBold(bool bold) = 0;
};

}  // namespace chengyao
