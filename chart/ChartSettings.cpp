#include "chart/ChartSettings.h"

namespace chengyao {

namespace {

// A switch the traditional dialog does not know: written once it is on or
// already in the file.
Status WriteChosenSwitch(IniFile& ini, const ChartSettingKey& key, bool on) {
  if (!on && !ini.ValueExists(kChartSettingsSection, key.name)) return Status::Ok();
  return ini.WriteInteger(kChartSettingsSection, key.name, on ? 1 : 0);
}

}  // namespace

std::string ChartSettingsPath(const std::string& programDir) { return programDir + "skydat/set.ini"; }

StoredChartSettings ReadStoredChartSettings(const IniFile& ini) {
  // One look at the file per chart, not one per key.
  std::vector<int> v = ini.ReadIntegers(kChartSettingsSection, {{kOrbKey.name, kOrbKey.fallback},
                                                                {kBoundaryKey.name, kBoundaryKey.fallback},
                                                                {kBackgroundKey.name, kBackgroundKey.fallback},
                                                                {kPreciseHousesKey.name, kPreciseHousesKey.fallback},
                                                                {kSolarTimePillarsKey.name, kSolarTimePillarsKey.fallback}});
  return {v[0], v[1], v[2], v[3], v[4]};
}

ChartSettings LoadChartSettings(const IniFile& ini) {
  const StoredChartSettings stored = ReadStoredChartSettings(ini);
  ChartSettings settings;
  settings.orb = static_cast<std::uint8_t>(stored.orb & 0xFF);
  settings.boundaryLines = static_cast<std::uint8_t>(stored.boundaryLines & 0xFF);
  settings.backgroundColor = static_cast<std::uint32_t>(stored.backgroundColor);
  settings.preciseHouses = (stored.preciseHouses & 0xFF) != 0;
  settings.pillarsBySolarTime = (stored.pillarsBySolarTime & 0xFF) != 0;
  return settings;
}

Status SaveChartSettings(IniFile& ini, const ChartSettings& settings) {
  // One span: another program's save cannot mix its keys in with these.
  Result<FileLock> lock = ini.Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  if (Status s = ini.WriteInteger(kChartSettingsSection, kOrbKey.name, settings.orb); !s) return s;
  if (Status s = ini.WriteInteger(kChartSettingsSection, kBackgroundKey.name,
                                  static_cast<int>(settings.backgroundColor));
      !s) {
    return s;
  }
  if (Status s = ini.WriteInteger(kChartSettingsSection, kBoundaryKey.name, settings.boundaryLines ? 1 : 0); !s) {
    return s;
  }
  if (Status s = WriteChosenSwitch(ini, kPreciseHousesKey, settings.preciseHouses); !s) return s;
  return WriteChosenSwitch(ini, kSolarTimePillarsKey, settings.pillarsBySolarTime);
}

}  // namespace chengyao
