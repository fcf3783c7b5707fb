// The rules of the text page "天宫图解说", without a toolkit: the topic
// jump, the look of the text (font name, size, background) and its three
// settings, importing a file, the name a save writes, and the page's
// message boxes word for word. app/UntTextPage.h binds them to the page.
//
//   int at = FindTopic(box, "行星入12宫");      // position of "行星入12宫:" or -1
//   Result<RtfDocument> doc = ReadTextFile(SystemFileIo(), path);
//   TextSaveTarget t = TextSaveTargetFor("/home/u/chart.rtf", 0);  // chart.rtf.rtf, rich
#pragma once

#include <string>
#include <string_view>

#include "app/MainSettings.h"
#include "app/MessageBoxRequest.h"
#include "platform/ChartTextBox.h"
#include "platform/FileIo.h"
#include "platform/RtfDocument.h"
#include "platform/Status.h"

namespace chengyao {

// --- topics ---

// Position of the topic's heading (the title followed by ":") searched
// case-sensitively over the whole text, or -1 when the text has none.
int FindTopic(const ChartTextBox& box, const std::string& title);

// --- look: minggao fname, fsize, bcolor ---

struct TextLook {
  std::string fontName = "宋体";
  int fontSize = 10;                         // points
  int background = kDefaultTextBackground;   // blue*65536 + green*256 + red
  bool operator==(const TextLook&) const = default;
};

// "默认": 宋体, 10 points, 12635344.
inline TextLook DefaultTextLook() { return TextLook{}; }
TextLook LookOf(const MainSettings& settings);
void StoreLook(MainSettings& settings, const TextLook& look);

// --- files ---

// A plain-text file's bytes as UTF-8: taken as UTF-8 when they are valid
// UTF-8, else as GBK; a leading UTF-8 byte order mark is dropped either
// way. Line breaks (CR LF, CR) become '\n'.
std::string DecodePlainText(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

// A file to replace the text with: rich text when it holds RTF (whatever
// its name), else plain text in one unformatted run. Fails when the file
// cannot be read or its RTF cannot be.
Result<RtfDocument> ReadTextFile(FileIo& io, const std::string& path);

// Where "另存为" writes: the name chosen in the dialog with ".rtf" (first
// filter) or ".txt" (second) appended, always, also when the name already
// ends in it. Plain text is written as UTF-8 without a byte order mark.
struct TextSaveTarget {
  std::string path;
  bool plain = false;
  bool operator==(const TextSaveTarget&) const = default;
};
TextSaveTarget TextSaveTargetFor(const std::string& chosen, int filterIndex);

// --- the page's dialogs and boxes ---

inline constexpr const char* kImportFilter = "All.rtf (*.rtf);;All.txt (*.txt)";
inline constexpr const char* kSaveFilter = "Rtf格式 (*.rtf);;Txt格式 (*.txt)";
inline constexpr const char* kSavedMessage = "已保存！";
inline constexpr const char* kSettingDoneMessage = "设置完成";

inline MessageBoxRequest ImportErrorBox() {
  return {"导入文件出错,请重试一次", "重试一次", BoxIcon::None, BoxButtons::Ok};
}
inline MessageBoxRequest OverwriteBox() {
  return {"文件已存在，要覆盖吗？", "保存", BoxIcon::Warning, BoxButtons::YesNo};
}
inline MessageBoxRequest PrintConfirmBox() {
  return {"确定要打印了吗？", "打印", BoxIcon::Information, BoxButtons::YesNo};
}
inline MessageBoxRequest PrintErrorBox() {
  return {"打印错误，请检查打印设备！", "打印错误", BoxIcon::Error, BoxButtons::Ok};
}

}  // namespace chengyao
