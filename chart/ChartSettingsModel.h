// The chart settings dialog without the window: the orb spin, the colour
// swatch and the boundary box, loaded from set.ini, reset by "默认值" and
// written by "确认". Nothing is written before "确认"; the chart on show
// keeps its look until the next chart is computed.
//
//   ChartSettingsModel model(ini);         // reads pos, bkcolor and line
//   model.ChooseColor(ui);                 // the colour picker
//   if (Status s = model.Confirm(); !s) ui.ShowFailure(s.message());
#pragma once

#include <cstdint>

#include "chart/ChartSettings.h"
#include "platform/IniFile.h"
#include "platform/Status.h"
#include "platform/UserDialogs.h"

namespace chengyao {

inline constexpr const char* kChartSettingsCaption = "排盘设置";
inline constexpr int kLowestOrb = 1;
inline constexpr int kHighestOrb = 10;

class ChartSettingsModel {
 public:
  struct Controls {
    int orb = 5;                        // UDownPos, 1..10
    std::uint32_t color = 16777215;     // LabColor
    bool boundary_lines = false;        // ChkLine
    bool precise_houses = false;        // ChkPrecise "精确宫位"
    bool pillars_by_solar_time = false; // ChkSolarTime "四柱按真太阳时"
  };

  // FormCreate: the file's values; the spin holds a hand-edited orb within
  // its range.
  explicit ChartSettingsModel(IniFile& ini);

  Controls& controls() { return controls_; }
  const Controls& controls() const { return controls_; }

  // "设置": the picker preset to the swatch; the swatch takes a confirmed colour.
  void ChooseColor(UserDialogs& ui);
  // "默认值": orb 5, white, no lines, the traditional houses and pillars;
  // nothing written.
  void Defaults();
  // "确认": writes pos, bkcolor and line, in that order, then the two
  // switches once they have been chosen.
  Status Confirm();

 private:
  IniFile& ini_;
  Controls controls_;
};

}  // namespace chengyao
