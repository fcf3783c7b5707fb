/*
 * Moves the chart settings between set.ini and the program. Reading has two levels:
 * ReadStoredChartSettings returns the integers as stored, and LoadChartSettings narrows them to
 * what the engine uses. Saving writes key by key under one exclusive lock and stops at the first
 * failure.
 */
#include "chart/ChartSettings.h"

namespace chengyao {

namespace {

// A switch the traditional dialog does not know: written once it is on or
// already in the file.
Status WriteChosenSwitch(IniFile& ini, const ChartSettingKey& key, bool on) {
  // Off and absent needs no entry. Off but present must still be written as 0, or a switch once
  // turned on could not be turned off again.
  if (!on && !ini.ValueExists(kChartSettingsSection, key.name)) return Status::Ok();
  return ini.WriteInteger(kChartSettingsSection, key.name, on ? 1 : 0);
}

}  // namespace

std::string ChartSettingsPath(const std::string& program_dir) { return program_dir + "skydat/set.ini"; }

StoredChartSettings ReadStoredChartSettings(const IniFile& ini) {
  // One look at the file per chart, not one per key.
  std::vector<int> v = ini.ReadIntegers(kChartSettingsSection, {{kOrbKey.name, kOrbKey.fallback},
                                                                {kBoundaryKey.name, kBoundaryKey.fallback},
                                                                {kBackgroundKey.name, kBackgroundKey.fallback},
                                                                {kPreciseHousesKey.name, kPreciseHousesKey.fallback},
                                                                {kSolarTimePillarsKey.name, kSolarTimePillarsKey.fallback}});
  // Filled by position: the key list above and the fields of StoredChartSettings must keep the
  // same order, which differs from the order of saving.
  return {v[0], v[1], v[2], v[3], v[4]};
}

ChartSettings LoadChartSettings(const IniFile& ini) {
  const StoredChartSettings stored = ReadStoredChartSettings(ini);
  ChartSettings settings;
  // Only the low byte counts, so a stored 300 becomes an orb of 44.
  settings.orb = static_cast<std::uint8_t>(stored.orb & 0xFF);
  settings.boundary_lines = static_cast<std::uint8_t>(stored.boundary_lines & 0xFF);
  settings.background_color = static_cast<std::uint32_t>(stored.background_color);
  // The switches are reduced to a byte too: 256 reads as off.
  settings.precise_houses = (stored.precise_houses & 0xFF) != 0;
  settings.pillars_by_solar_time = (stored.pillars_by_solar_time & 0xFF) != 0;
  return settings;
}

Status SaveChartSettings(IniFile& ini, const ChartSettings& settings) {
  // One span: another program's save cannot mix its keys in with these.
  Result<FileLock> lock = ini.Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  // A failure here or below returns at once, with no attempt to restore keys already written.
  if (Status s = ini.WriteInteger(kChartSettingsSection, kOrbKey.name, settings.orb); !s) return s;
  if (Status s = ini.WriteInteger(kChartSettingsSection, kBackgroundKey.name,
                                  static_cast<int>(settings.background_color));
      !s) {
    return s;
  }
  if (Status s = ini.WriteInteger(kChartSettingsSection, kBoundaryKey.name, settings.boundary_lines ? 1 : 0); !s) {
    return s;
  }
  if (Status s = WriteChosenSwitch(ini, kPreciseHousesKey, settings.precise_houses); !s) return s;
  return WriteChosenSwitch(ini, kSolarTimePillarsKey, settings.pillars_by_solar_time);
}

}  // namespace chengyao
