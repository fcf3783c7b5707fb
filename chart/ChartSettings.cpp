#include "chart/ChartSettings.h"

namespace chengyao {

std::string ChartSettingsPath(const std::string& programDir) { return programDir + "skydat/set.ini"; }

StoredChartSettings ReadStoredChartSettings(const IniFile& ini) {
  // One look at the file per chart, not one per key.
  std::vector<int> v = ini.ReadIntegers(kChartSettingsSection, {{kOrbKey.name, kOrbKey.fallback},
                                                                {kBoundaryKey.name, kBoundaryKey.fallback},
                                                                {kBackgroundKey.name, kBackgroundKey.fallback},
                                                                {kPreciseHousesKey.name, kPreciseHousesKey.fallback}});
  return {v[0], v[1], v[2], v[3]};
}

ChartSettings LoadChartSettings(const IniFile& ini) {
  const StoredChartSettings stored = ReadStoredChartSettings(ini);
  ChartSettings settings;
  settings.orb = static_cast<std::uint8_t>(stored.orb & 0xFF);
  settings.boundaryLines = static_cast<std::uint8_t>(stored.boundaryLines & 0xFF);
  settings.backgroundColor = static_cast<std::uint32_t>(stored.backgroundColor);
  settings.preciseHouses = (stored.preciseHouses & 0xFF) != 0;
  return settings;
}

Status SaveChartSettings(IniFile& ini, const ChartSettings& settings) {
  if (Status s = ini.WriteInteger(kChartSettingsSection, kOrbKey.name, settings.orb); !s) return s;
  if (Status s = ini.WriteInteger(kChartSettingsSection, kBackgroundKey.name,
                                  static_cast<int>(settings.backgroundColor));
      !s) {
    return s;
  }
  if (Status s = ini.WriteInteger(kChartSettingsSection, kBoundaryKey.name, settings.boundaryLines ? 1 : 0); !s) {
    return s;
  }
  // A file that never had the precise setting stays as the traditional
  // dialog writes it.
  if (!settings.preciseHouses && !ini.ValueExists(kChartSettingsSection, kPreciseHousesKey.name)) {
    return Status::Ok();
  }
  return ini.WriteInteger(kChartSettingsSection, kPreciseHousesKey.name, settings.preciseHouses ? 1 : 0);
}

}  // namespace chengyao
