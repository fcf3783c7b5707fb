/*
 * Holds the dialog's values in controls_ between loading and confirming. The window edits them
 * through controls(), and only Confirm passes them on to SaveChartSettings. The model keeps a
 * reference to the IniFile, which must outlive it.
 */
#include "chart/ChartSettingsModel.h"

#include <algorithm>

namespace chengyao {

ChartSettingsModel::ChartSettingsModel(IniFile& ini) : ini_(ini) {
  // The whole values, not the engine's low bytes: the dialog shows what the
  // file says.
  const StoredChartSettings stored = ReadStoredChartSettings(ini);
  // A stored 300 shows as 10 here, although LoadChartSettings would make it 44.
  controls_.orb = std::clamp(stored.orb, kLowestOrb, kHighestOrb);
  controls_.boundary_lines = stored.boundary_lines != 0;
  controls_.color = static_cast<std::uint32_t>(stored.background_color);
  controls_.precise_houses = (stored.precise_houses & 0xFF) != 0;
  controls_.pillars_by_solar_time = (stored.pillars_by_solar_time & 0xFF) != 0;
}

void ChartSettingsModel::ChooseColor(UserDialogs& ui) {
  // An empty result leaves the swatch unchanged.
  if (std::optional<std::uint32_t> chosen = ui.PickColor(controls_.color)) controls_.color = *chosen;
}

void ChartSettingsModel::Defaults() { controls_ = Controls(); }

Status ChartSettingsModel::Confirm() {
  ChartSettings settings;
  // Clamped again because controls() lets callers set any int; the cast to a byte then cannot
  // wrap.
  settings.orb = static_cast<std::uint8_t>(std::clamp(controls_.orb, kLowestOrb, kHighestOrb));
  settings.background_color = controls_.color;
  settings.boundary_lines = controls_.boundary_lines ? 1 : 0;
  settings.precise_houses = controls_.precise_houses;
  settings.pillars_by_solar_time = controls_.pillars_by_solar_time;
  return SaveChartSettings(ini_, settings);
}

}  // namespace chengyao
