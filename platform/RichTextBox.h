// A ChartTextBox that holds the text with its coloured and bold spans in
// memory, with no window: the chart engine writes into it from the command
// line and in tests, and it exports what it holds as plain text, HTML or RTF.
//
// Positions count Unicode characters (a line feed is one), like the
// desktop program's rich-text control.
//
//   RichTextBox box;
//   engine.ComputeNatal(birth);   // writes into box
//   WriteFile(path, box.ToRtf());
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ChartTextBox.h"

namespace chengyao {

class RichTextBox final : public ChartTextBox {
 public:
  struct Span {
    int start = 0;
    int length = 0;
    std::uint32_t color = 0;  // blue × 65536 + green × 256 + red
    bool bold = false;
  };

  explicit RichTextBox(int font_size = 10, std::string font_name = "宋体");

  void Clear() override;
  int FontSize() const override { return font_size_; }
  void SetDefaultAttributes(int size, std::uint32_t color, bool bold) override;
  void SetText(const std::string& text) override;
  int TextLength() const override { return static_cast<int>(text_.size()); }
  int FindText(const std::string& what, int start, int length) const override;
  void Select(int start, int length) override;
  void SetSelectionColor(std::uint32_t color) override;
  void SetSelectionBold(bool bold) override;

  std::string Text() const;  // UTF-8
  // Runs of equal attributes covering the whole text, in order.
  std::vector<Span> Runs() const;
  int selection_start() const { return selection_start_; }
  int selection_length() const { return selection_length_; }
  [[deprecated("use selection_start()")]] int SelectionStart() const { return selection_start_; }
  [[deprecated("use selection_length()")]] int SelectionLength() const { return selection_length_; }

  std::string ToPlainText() const { return Text(); }
  std::string ToHtml(const std::string& title) const;
  // RTF with a colour table and bold; every non-ASCII character written as
  // a \uN escape so that any RTF reader shows it.
  std::string ToRtf() const;

 private:
  struct Attributes {
    std::uint32_t color;
    bool bold;
    bool operator==(const Attributes&) const = default;
  };
  std::u32string text_;
  std::vector<Attributes> attributes_;  // one per character
  Attributes default_{0, false};
  int font_size_;
  std::string font_name_;
  int selection_start_ = 0;
  int selection_length_ = 0;
};

// UTF-8 ⇄ UTF-32 for positions in characters (invalid bytes become U+FFFD).
std::u32string Utf8ToUtf32(const std::string& utf8);
std::string Utf32ToUtf8(const std::u32string& text);
// Appends one character's UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace chengyao
