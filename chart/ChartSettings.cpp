#include "chart/ChartSettings.h"

namespace chengyao {

std::string ChartSettingsPath(const std::string& programDir) { return programDir + "skydat/set.ini"; }

ChartSettings LoadChartSettings(const IniFile& ini) {
  auto read = [&ini](const ChartSettingKey& key) {
    return ini.ReadInteger(kChartSettingsSection, key.name, key.fallback);
  };
  ChartSettings settings;
  settings.orb = static_cast<std::uint8_t>(read(kOrbKey) & 0xFF);
  settings.boundaryLines = static_cast<std::uint8_t>(read(kBoundaryKey) & 0xFF);
  settings.backgroundColor = static_cast<std::uint32_t>(read(kBackgroundKey));
  return settings;
}

Status SaveChartSettings(IniFile& ini, const ChartSettings& settings) {
  if (Status s = ini.WriteInteger(kChartSettingsSection, kOrbKey.name, settings.orb); !s) return s;
  if (Status s = ini.WriteInteger(kChartSettingsSection, kBackgroundKey.name,
                                  static_cast<int>(settings.backgroundColor));
      !s) {
    return s;
  }
  return ini.WriteInteger(kChartSettingsSection, kBoundaryKey.name, settings.boundaryLines ? 1 : 0);
}

}  // namespace chengyao
