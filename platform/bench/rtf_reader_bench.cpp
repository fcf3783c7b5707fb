/*
 * Measures how fast ReadRtf parses about a megabyte of RTF in two writing styles. The benchmark's
 * argument selects the style, and MegabyteOfRtf builds the input before the loop, so that only
 * parsing is timed.
 */
#include <benchmark/benchmark.h>

#include "platform/RichTextBox.h"
#include "platform/RtfReader.h"

namespace {

using chengyao::ReadRtf;

// About 1 MB of RTF. kind 0: our own exporter's (\uN escapes, coloured and
// bold headings); kind 1: a Chinese word processor's (\'hh GBK pairs).
std::string MegabyteOfRtf(int kind) {
  if (kind == 0) {
    chengyao::RichTextBox box;
    std::string text;
    const std::string paragraph =
        "【基本特质】白羊座的人热情、冲动，喜欢新鲜的事物，做事情总想抢先一步，行动力极强。\n";
    while (text.size() < 370'000) text += "星座分析:\n" + paragraph + paragraph + paragraph;
    box.SetText(text);
    // Each search starts one character after the last hit, and the remaining length shrinks with
    // it, so the loop ends at the last heading.
    for (int at = box.FindText("星座分析:", 0, box.TextLength()); at >= 0;
         at = box.FindText("星座分析:", at + 1, box.TextLength() - at - 1)) {
      // Five characters: the four of the heading and its colon.
      box.Select(at, 5);
      box.SetSelectionColor(0xFF0000);
      box.SetSelectionBold(true);
    }
    return box.ToRtf();
  }
  std::string rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                    "{\\colortbl ;\\red0\\green0\\blue255;}\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs21 ";
  const std::string line =
      "\\cf1\\b \\'d0\\'c7\\'d7\\'f9\\'b7\\'d6\\'ce\\'f6:\\cf0\\b0\\par\r\n"
      "\\'b0\\'d7\\'d1\\'f2\\'d7\\'f9\\'b5\\'c4\\'c8\\'cb\\'c8\\'c8\\'c7\\'e9\\'a3\\'ac\\'b3\\'e5\\'b6\\'af\\par\r\n";
  while (rtf.size() < 1'000'000) rtf += line;
  // Closes the group opened by {\rtf1.
  return rtf + "}";
}

void BM_ReadRtfMegabyte(benchmark::State& state) {
  const std::string rtf = MegabyteOfRtf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadRtf(rtf));
  // Total over all iterations, from which the library derives bytes per second.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rtf.size()));
  state.counters["bytes"] = static_cast<double>(rtf.size());
}
BENCHMARK(BM_ReadRtfMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
