// MZhanXingEx: the chart engine. One instance lives as long as the main
// window. A chart request hands it a BirthRecord; the engine validates and
// converts the date, asks the position service for the bodies, works out
// the angles and houses, then draws into its ChartCanvas and writes the
// interpretation into its ChartTextBox.
//
//   RichTextBox text;
//   RecordingCanvas canvas;
//   MZhanXingEx engine(text, canvas, program_dir);   // program_dir ends in '/'
//   if (!engine.ComputeNatal(birth)) Show(engine.ErrorMessage());
//   double asc = engine.chart().ascendant.longitude;
//
// Times: LocalMoment is the birth as entered, in its own zone;
// ReferenceMoment is the same instant as civil time of UTC+8, the time scale
// of the astronomy, the houses and the year and month pillars.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "astro/Astropos.h"
#include "calendar/LunarDate.h"
#include "calendar/Pillars.h"
#include "chart/ChartSettings.h"
#include "chart/ChartTypes.h"
#include "chart/Houses.h"
#include "chart/PreciseHouses.h"
#include "chart/WheelGeometry.h"
#include "platform/ChartCanvas.h"
#include "platform/ChartTextBox.h"
#include "platform/DateTime.h"

namespace chengyao {

inline constexpr const char* kNoSuchDateError = "不存在这个日期";
// A year as entered (Gregorian, or the lunar year) outside 1900..2050.
inline constexpr const char* kYearOutOfRangeError = "时间越界，年份在1900-2050之间";
inline constexpr const char* kNoNatalChartError = "请先排一个本命盘。";
inline constexpr const char* kNoSuchTransitDateError = "不存在这个流年时间";
inline constexpr const char* kTransitBeforeBirthError = "流年时间应大于出生时间。";

// How a date entered within 1900..2050 came to lie outside them.
enum class DateShift {
  LunarToGregorian,  // the lunar date falls on a Gregorian date of 2051
  ChineseDayAt23,    // from 23:00 the lunar date is that of the next day
};
// The refusal of such a date: it names the date the chart would have used,
// so that a user who typed 2050 is not told that the year must be 2050 at
// most. `shifted` is that date.
std::string ShiftedYearOutOfRangeError(DateShift shift, const LunarDate& shifted);

class MZhanXingEx {
 public:
  MZhanXingEx(ChartTextBox& text, ChartCanvas& canvas, std::string program_dir);
  ~MZhanXingEx();
  MZhanXingEx(const MZhanXingEx&) = delete;
  MZhanXingEx& operator=(const MZhanXingEx&) = delete;

  // The natal pipeline. False: ErrorMessage() says why and nothing was
  // drawn or written.
  bool ComputeNatal(const BirthRecord& birth);
  // The same computation without drawing and writing (the chart record,
  // dates and pillars only); the picture and text stay as they were.
  bool ComputeChart(const BirthRecord& birth);
  const std::string& ErrorMessage() const { return error_message_; }

  // Redraws the picture with the bodies of a second moment inside the natal
  // wheel; the interpretation text stays. Needs a natal chart first.
  bool ComputeTransit(const TransitMoment& when);
  // The hint for the mouse at (x, y) of the picture; " " for none. Always
  // about the natal chart, also while a transit chart is on show.
  std::string HoverText(int x, int y) const;
  const CanvasMetrics& metrics() const { return metrics_; }

  ChartMode mode() const { return mode_; }
  const ChartRecord& chart() const { return chart_; }
  // The engine's copy: zone in hours east of UTC, leap flag of the lunar date.
  const BirthRecord& birth() const { return birth_; }
  const FourPillars& pillars() const { return pillars_; }
  const LunarDate& gregorian_date() const { return gregorian_date_; }
  const LunarDate& lunar_date() const { return lunar_date_; }
  const DateTime& ReferenceMoment() const { return reference_moment_; }
  const DateTime& LocalMoment() const { return local_moment_; }
  const ChartSettings& settings() const { return settings_; }
  // The position service as the last chart set it (at ReferenceMoment).
  const MAstroPos& position() const { return astro_; }
  // The right ascension of the midheaven of the chart, degrees.
  double ramc() const { return ramc_; }
  // True when the last chart took its angles and cusps from the precise
  // rules: the setting in set.ini, or the override below.
  bool precise_houses() const { return precise_houses_; }
  // Asks for the precise rules whatever set.ini says (the command line's
  // --precise-houses); false gives the setting its say again.
  void ForcePreciseHouses(bool on) { force_precise_houses_ = on; }
  // Day and hour pillars from the true solar time of the birth (local mean
  // time plus the equation of time) instead of the clock, whatever set.ini
  // says (its "zhenshi" switch asks for the same); off by default.
  void SetPillarsBySolarTime(bool on) { pillars_by_solar_time_ = on; }
  // Takes these settings for every chart from now on instead of reading
  // set.ini at each one (a batch of charts reads the file once); nullopt
  // goes back to reading the file.
  void FixSettings(std::optional<ChartSettings> settings) { fixed_settings_ = settings; }
  bool pillars_by_solar_time() const { return pillars_by_solar_time_; }

 private:
  bool ResolveBirthMoment();
  // A Gregorian date-and-time record as the engine's date-time.
  bool SetMoments(const LunarDate& gregorian);
  bool ConvertWorkingCopyToLunar();
  // False with the year message when `date` (reached by `shift` from what
  // was entered) lies outside 1900..2050.
  bool InChartYearsAfter(DateShift shift, const LunarDate& date);
  void LoadSettings();
  void ComputePillars();
  void ComputeBodies();
  void PlaceInHouse(ChartBody& body) const;
  void DrawChart();  // wheel, bodies, houses and header in the current mode
  void WriteText();
  void ReadBodies(std::array<ChartBody, kBodyCount>& bodies);
  HouseInput HouseInputs() const;
  PreciseHouseInput PreciseHouseInputs() const;
  void ComputeTraditionalAngles();
  void ComputePreciseAnglesAndHouses();

  // The engine's state: the chart members in their documented order, with
  // the canvas metrics beside the pillars and the cusp flags and program
  // folder added.
  ChartMode mode_ = ChartMode::None;
  DateTime reference_moment_;
  DateTime local_moment_;
  MAstroPos astro_;
  FourPillars pillars_;
  CanvasMetrics metrics_;
  LunarDate gregorian_date_;
  LunarDate lunar_date_;
  BirthRecord birth_;
  ChartRecord chart_;
  HouseCusps cusps_;
  double ramc_ = 0;
  bool precise_houses_ = false;
  bool force_precise_houses_ = false;
  bool pillars_by_solar_time_ = false;
  ChartTextBox& text_;
  ChartCanvas& canvas_;
  ChartSettings settings_;
  std::optional<ChartSettings> fixed_settings_;
  std::string pending_text_;
  std::string error_message_;
  std::string program_dir_;
};

}  // namespace chengyao
