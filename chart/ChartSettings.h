// Chart settings, section [pan] of skydat/set.ini:
//   pos      aspect orb in whole degrees          default 5 (dialog offers 1..10)
//   line     sign boundaries from the centre      default 0 (non-zero = yes)
//   bkcolor  picture background, blue×65536 + green×256 + red   default 16777215 (white)
//   jingque  precise angles and houses ("精确宫位")  default 0 (non-zero = yes)
//   zhenshi  day and hour pillars by true solar time   default 0 (non-zero = yes)
// The last two are this program's additions: written only once chosen, so
// a file that never had them stays as the traditional dialog writes it.
// Values edited by hand outside those ranges are used as read, with "pos"
// and "line" reduced to their low byte.
#pragma once

#include <cstdint>
#include <string>

#include "platform/IniFile.h"
#include "platform/Status.h"

namespace chengyao {

struct ChartSettings {
  std::uint8_t orb = 5;
  std::uint8_t boundary_lines = 0;
  std::uint32_t background_color = 16777215;
  // Angles and cusps from true sidereal time and the true obliquity instead
  // of the traditional rules.
  bool precise_houses = false;
  // Day and hour pillars from the true solar time of the birth.
  bool pillars_by_solar_time = false;
};

// Each key once: its section, name and default.
struct ChartSettingKey {
  const char* name;
  int fallback;
};
inline constexpr const char* kChartSettingsSection = "pan";
inline constexpr ChartSettingKey kOrbKey{"pos", 5};
inline constexpr ChartSettingKey kBoundaryKey{"line", 0};
inline constexpr ChartSettingKey kBackgroundKey{"bkcolor", 16777215};
inline constexpr ChartSettingKey kPreciseHousesKey{"jingque", 0};
inline constexpr ChartSettingKey kSolarTimePillarsKey{"zhenshi", 0};

// program_dir ends in '/'; the file is program_dir + "skydat/set.ini".
std::string ChartSettingsPath(const std::string& program_dir);
ChartSettings LoadChartSettings(const IniFile& ini);
// The values as the file holds them, before the engine takes the low bytes
// (the settings dialog shows these).
struct StoredChartSettings {
  int orb, boundary_lines, background_color, precise_houses, pillars_by_solar_time;
};
StoredChartSettings ReadStoredChartSettings(const IniFile& ini);
// Writes pos, bkcolor, line, jingque and zhenshi, in that order (the dialog's
// confirm); each of the last two only when it is on or already in the file.
Status SaveChartSettings(IniFile& ini, const ChartSettings& settings);

}  // namespace chengyao
