/*
 * Checks the corrections applied to a birth's clock time and how sensitive the chart is to that
 * time. Daylight saving is compared with the system's zdump, solar time with a reference table and
 * hand-worked values, and the sensitivity scan with a plain minute-by-minute search. The zdump
 * text is parsed into transitions, and clock readings are derived from each one and put to
 * CheckDaylightSaving. The engine tests share one fixture whose engine keeps the last computed
 * chart and its settings, so the order of calls within a test matters.
 */
#include "chart/BirthTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// The result of FromParts is dereferenced unchecked, so callers must pass a date and time that
// exist.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *DateTime::FromParts(y, mo, d, h, mi, s);
}

// One change of the zone's clock as `zdump -v` prints it: the last second
// before and the first after, in UT, with the offsets and daylight flags.
struct Transition {
  DateTime ut;  // first second of the new offset
  int offset_before, offset_after;  // seconds east of UT
  bool dst_before, dst_after;
};

// Returns 0 for an unknown name, which the zdump parser uses to reject a line.
int MonthNumber(const std::string& name) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i) {
    if (name == kMonths[i]) return i + 1;
  }
  return 0;
}

// Lines: "Asia/Shanghai  Sat Apr 16 17:59:59 1988 UT = Sun Apr 17 01:59:59 1988 CST isdst=0 gmtoff=28800"
std::vector<Transition> ZdumpTransitions(const std::string& zone, int from_year, int to_year) {
  std::string command = "zdump -v -c " + std::to_string(from_year) + "," + std::to_string(to_year) + " " + zone;
  // If zdump cannot be run the list simply stays empty, and the transition counts asserted by the
  // caller then fail.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::pair<DateTime, std::pair<int, bool>>> lines;
  char buf[512];
  while (pipe && std::fgets(buf, sizeof buf, pipe.get())) {
    std::istringstream in(buf);
    std::string name, weekday, month, clock, ut;
    int day = 0, year = 0;
    in >> name >> weekday >> month >> day >> clock >> year >> ut;
    const std::string line(buf);
    auto dst = line.find("isdst="), off = line.find("gmtoff=");
    // Lines of another shape are dropped whole, before anything is stored. The pairing below
    // relies on this: one stray entry would shift every later pair and mix the two sides of
    // different changes.
    if (ut != "UT" || dst == std::string::npos || off == std::string::npos || MonthNumber(month) == 0) continue;
    int h = 0, m = 0, s = 0;
    std::sscanf(clock.c_str(), "%d:%d:%d", &h, &m, &s);
    // The 7 and 6 skip the lengths of "gmtoff=" and "isdst=", so "gmtoff=28800" is read as 28800.
    lines.push_back({At(year, MonthNumber(month), day, h, m, s),
                     {std::atoi(line.c_str() + off + 7), line[dst + 6] == '1'}});
  }
  std::vector<Transition> out;
  // Entries come in twos, the last second before a change and the first second after it. The
  // moment is taken from the second entry, the old offset and flag from the first; an unpaired
  // last line is ignored.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    out.push_back({lines[i + 1].first, lines[i].second.first, lines[i + 1].second.first, lines[i].second.second,
                   lines[i + 1].second.second});
  }
  return out;
}

// Every clock change of the spans, checked on both sides and inside the
// skipped or repeated hour, against what zdump says of the same zone.
TEST(DaylightSaving, AgreesWithZdumpAroundEveryClockChange) {
  struct Span {
    const char* zone;
    int from, to;
    // Zero does not mean that no change is expected: it drops the exact count and asks for at
    // least two.
    std::size_t transitions;
  } spans[] = {
      {"Asia/Shanghai", 1986, 1992, 12},  // 1986–1991, two changes a year
      {"Asia/Shanghai", 1940, 1950, 0},   // the 1940s (zdump's count varies with tzdata)
      {"Asia/Taipei", 1974, 1976, 4},
      {"Asia/Hong_Kong", 1979, 1980, 2},
  };
  int checked = 0;
  for (const Span& span : spans) {
    const std::vector<Transition> changes = ZdumpTransitions(span.zone, span.from, span.to);
    if (span.transitions) {
      EXPECT_EQ(changes.size(), span.transitions) << span.zone << " " << span.from;
    } else {
      EXPECT_GE(changes.size(), 2u) << span.zone << " " << span.from;
    }
    // Adding an offset to the UT moment gives a local clock reading. For the change at 18:00 UT on
    // 16 April 1988, with offsets 28800 and 32400, the clock jumps from 02:00 to 03:00:
    // last_before is 01:59 and first_after is 03:00. Taking the smaller offset before and the
    // larger after keeps both readings outside the disputed hour when the clock goes back as well.
    for (const Transition& t : changes) {
      SCOPED_TRACE(::testing::Message() << span.zone << " change at UT " << t.ut.ShortDate() << " "
                                        << t.ut.Parts().hour << ":" << t.ut.Parts().minute);
      // The last clock minute before the change that is neither skipped nor repeated.
      const DateTime last_before = t.ut.AddSeconds(std::min(t.offset_before, t.offset_after) - 60);
      // The first clock minute after the change that is neither skipped nor repeated.
      const DateTime first_after = t.ut.AddSeconds(std::max(t.offset_before, t.offset_after));
      const DaylightSavingCheck before = CheckDaylightSaving(span.zone, last_before).value();
      const DaylightSavingCheck after = CheckDaylightSaving(span.zone, first_after.AddSeconds(60)).value();
      EXPECT_EQ(before.kind, ClockTimeKind::Unique);
      EXPECT_EQ(after.kind, ClockTimeKind::Unique);
      EXPECT_EQ(before.in_force, t.dst_before);
      EXPECT_EQ(after.in_force, t.dst_after);
      // Half an hour past the smaller offset's reading lies in the middle of the skipped or
      // repeated hour, 02:30 in the April example. This presumes changes of more than thirty
      // minutes.
      const DateTime inside = t.ut.AddSeconds(std::min(t.offset_before, t.offset_after) + 30 * 60);
      const DaylightSavingCheck gap = CheckDaylightSaving(span.zone, inside).value();
      if (t.offset_after > t.offset_before) {
        EXPECT_EQ(gap.kind, ClockTimeKind::Skipped);
        EXPECT_FALSE(gap.in_force);
        // A skipped reading never occurred on the daylight clock, so it is taken as standard time
        // and left unshifted.
        EXPECT_EQ(gap.standard_time, inside);
      } else {
        EXPECT_EQ(gap.kind, ClockTimeKind::Repeated);
        EXPECT_TRUE(gap.in_force);  // the first, daylight, reading
        // The difference is negative here: with a one-hour change, 01:30 read as daylight time
        // becomes 00:30 standard.
        EXPECT_EQ(gap.standard_time, inside.AddSeconds(t.offset_after - t.offset_before));
      }
      // Only a change into daylight time has a standard time that follows from the two offsets:
      // 03:01 goes back to 02:01. Changes without that switch of flags are left out.
      if (!t.dst_before && t.dst_after) {
        EXPECT_EQ(after.standard_time, first_after.AddSeconds(60 + t.offset_before - t.offset_after));
      }
      checked += 3;
    }
  }
  // Twenty is the least the table allows: 12 + 2 + 4 + 2 changes, three readings each. It guards
  // against loops that passed because they had nothing to check.
  EXPECT_GE(checked, 3 * 20);
  const DaylightSavingCheck later = CheckDaylightSaving("Asia/Shanghai", At(2000, 7, 1, 12)).value();
  EXPECT_FALSE(later.in_force);
  EXPECT_EQ(later.kind, ClockTimeKind::Unique);
  EXPECT_NOT_OK(CheckDaylightSaving("Nowhere/Atlantis", At(2000, 7, 1)));
}

TEST(DaylightSaving, ProvincesMapToTheirZonesAndTheModesMoveTheBirth) {
  EXPECT_EQ(TzZoneOfProvince(0), "Asia/Shanghai");
  EXPECT_EQ(TzZoneOfProvince(31), "Asia/Taipei");
  EXPECT_EQ(TzZoneOfProvince(32), "Asia/Hong_Kong");
  EXPECT_EQ(TzZoneOfProvince(33), "Asia/Macau");
  EXPECT_EQ(TzZoneOfProvince(34), "Asia/Shanghai");

  // Half past midnight on the first of a month makes a one-hour shift carry through the day and
  // the month, to 23:30 on 30 June.
  BirthRecord summer;
  summer.province = 1;  // 北京市
  summer.year = 1988;
  summer.month = 7;
  summer.day = 1;
  summer.hour = 0;
  summer.minute = 30;
  struct Case {
    DstMode mode;
    bool applied;
    int day, hour, minute;
  } cases[] = {{DstMode::Off, false, 1, 0, 30}, {DstMode::Auto, true, 30, 23, 30}, {DstMode::On, true, 30, 23, 30}};
  for (const Case& c : cases) {
    // ApplyDaylightSaving rewrites the record it is given, so each mode needs its own copy.
    BirthRecord b = summer;
    DaylightSavingDecision d = ApplyDaylightSaving(b, c.mode).value();
    // The check reports daylight time even in mode Off; the mode decides only whether the record
    // is moved.
    EXPECT_TRUE(d.check.in_force);
    EXPECT_EQ(d.applied, c.applied);
    EXPECT_EQ(b.day, c.day);
    EXPECT_EQ(b.hour, c.hour);
    EXPECT_EQ(b.minute, c.minute);
    EXPECT_EQ(b.month, c.applied ? 6 : 7);
  }
  EXPECT_FALSE(DescribeDaylightSaving(ApplyDaylightSaving(summer, DstMode::Off).value().check).empty());

  BirthRecord winter = summer;
  winter.month = 12;
  BirthRecord copy = winter;
  // Auto leaves a winter birth alone, so the same copy can go on to the next call. On then takes
  // off an hour although no daylight time was in force.
  EXPECT_FALSE(ApplyDaylightSaving(copy, DstMode::Auto).value().applied);
  EXPECT_EQ(copy.hour, 0);
  EXPECT_EQ(ApplyDaylightSaving(copy, DstMode::On).value().applied_minutes, 60);
  EXPECT_TRUE(DescribeDaylightSaving(ApplyDaylightSaving(winter, DstMode::Off).value().check).empty());

  // A lunar birth is checked on its Gregorian date: 1988 五月十八 = 1988-07-01.
  BirthRecord lunar = summer;
  lunar.lunar = 1;
  lunar.month = 5;
  lunar.day = 18;
  // The record comes back as a Gregorian one: the lunar flag is cleared and the date is replaced
  // by the shifted Gregorian date, 30 June.
  DaylightSavingDecision d = ApplyDaylightSaving(lunar, DstMode::Auto).value();
  EXPECT_TRUE(d.applied);
  EXPECT_EQ(lunar.lunar, 0);
  EXPECT_EQ(lunar.month, 6);
  EXPECT_EQ(lunar.day, 30);
}

TEST(SolarTime, EquationOfTimeAgreesWithAnIndependentComputationWithinTenSeconds) {
  // Without the variable the data file is looked for under the current directory.
  const char* source = std::getenv("CHENGYAO_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/chart/tests/data/equation_of_time_reference.txt");
  std::string line;
  int rows = 0;
  MAstroPos pos;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int y, mo, d, h, mi;
    double expected;
    fields >> y >> mo >> d >> h >> mi >> expected;
    // The reference moments are UT; the zone-0 standard clock is UT.
    SolarTime t = ComputeSolarTime(pos, At(y, mo, d, h, mi), 0, 0);
    EXPECT_NEAR(t.equation_of_time_minutes, expected, 10.0 / 60) << y << "-" << mo << "-" << d;
    ++rows;
  }
  // An unreadable file yields no rows and no failed comparison, so the minimum is what catches it.
  EXPECT_GE(rows, 8);
}

TEST(SolarTime, TheLongitudeCorrectionIsZeroOnTheZonesMeridian) {
  MAstroPos pos;
  SolarTime at120 = ComputeSolarTime(pos, At(1990, 5, 17, 14, 30), 8, 120);
  EXPECT_EQ(at120.longitude_minutes, 0);
  EXPECT_EQ(at120.local_mean_time, At(1990, 5, 17, 14, 30));
  // 87°36′E (乌鲁木齐) on Beijing time: 32.4° west of 120°E, 129.6 minutes.
  SolarTime west = ComputeSolarTime(pos, At(1990, 5, 17, 14, 30), 8, 87.6);
  EXPECT_NEAR(west.longitude_minutes, -129.6, 1e-9);
  // 129.6 minutes are 2 h 9 min 36 s, and 14:30:00 less that is 12:20:24.
  EXPECT_EQ(west.local_mean_time, At(1990, 5, 17, 12, 20, 24));
  EXPECT_EQ(west.true_solar_time, west.local_mean_time.AddSeconds(std::llround(west.equation_of_time_minutes * 60)));
  // Mid-May the equation of time is near its small maximum, about +3.7 minutes.
  EXPECT_NEAR(west.equation_of_time_minutes, 3.7, 0.3);
}

class Sensitivity : public ::testing::Test {
 protected:
  BirthRecord Birth(int y, int mo, int d, int h, int mi) { return GregorianBirth("核对", y, mo, d, h, mi, 116.4f, 39.9f); }
  std::vector<SensitivityChange> Scan(const BirthRecord& b, int window = 30) {
    return ScanTimeSensitivity(engine_, b, window).value();
  }
  // Returns the first change of the item, or null. The pointer leads into the caller's vector,
  // which must outlive it; a temporary from Scan would leave it dangling.
  const SensitivityChange* Find(const std::vector<SensitivityChange>& changes, SensitiveItem item) {
    for (const SensitivityChange& c : changes) {
      if (c.item == item) return &c;
    }
    return nullptr;
  }
  test_support::TempDir home_;
  RichTextBox text_;
  RecordingCanvas canvas_;
  // Must stay the last member: its initialiser uses the text box, the canvas and the home
  // directory, and members are built in order of declaration.
  MZhanXingEx engine_{text_, canvas_, home_.path() + "/"};
};

TEST_F(Sensitivity, TheAscendantsSignChangeIsFoundAtTheMinuteSteppingFinds) {
  // Step minute by minute to find where the ascendant changes sign.
  const DateTime start = At(1990, 5, 17, 9, 0);
  int change_minute = -1;
  int previous = -1;
  // Stops at the first minute that already shows the new sign. The first pass has no previous sign
  // to compare with, so a change can be found from minute 1 onwards.
  for (int m = 0; m <= 180 && change_minute < 0; ++m) {
    DateTimeParts p = start.AddSeconds(60 * m).Parts();
    ASSERT_TRUE(engine_.ComputeChart(Birth(p.year, p.month, p.day, p.hour, p.minute)));
    const int sign = engine_.chart().ascendant.sign;
    if (previous >= 0 && sign != previous) change_minute = m;
    previous = sign;
  }
  ASSERT_GT(change_minute, 0);
  // A birth one minute before the change must find it at +1, and a birth one minute after at -1,
  // hence the negated side. Both must name the same moment.
  for (int side : {-1, +1}) {
    DateTimeParts p = start.AddSeconds(60 * (change_minute + side)).Parts();
    const std::vector<SensitivityChange> changes = Scan(Birth(p.year, p.month, p.day, p.hour, p.minute));
    const SensitivityChange* c = Find(changes, SensitiveItem::AscendantSign);
    ASSERT_NE(c, nullptr) << side;
    EXPECT_EQ(c->offset_minutes, -side) << side;
    EXPECT_EQ(c->moment, start.AddSeconds(60 * change_minute));
    // Before and after follow the clock, not the direction from the birth, so the sign advances by
    // one even where the offset is negative. The remainder covers the step from the last sign to
    // the first.
    EXPECT_EQ(c->after, (c->before + 1) % 12);
  }
  // The engine is left with the birth's own chart.
  EXPECT_EQ(engine_.gregorian_date().minute, start.AddSeconds(60 * (change_minute + 1)).Parts().minute);
}

TEST_F(Sensitivity, TheDayPillarChangesAtElevenAndTheHourPillarAtTheOddHour) {
  // The offset is the signed distance to the boundary: 14:45 reaches 15:00 after 15 minutes, 23:01
  // lies one minute past 23:00, and a birth exactly at 01:00 reports 0. Double hours last 120
  // minutes, so a window of 30 either side holds at most one hour boundary.
  struct Case {
    int hour, minute;
    SensitiveItem item;
    int offset;
  } cases[] = {
      {22, 59, SensitiveItem::DayPillar, 1},  {23, 1, SensitiveItem::DayPillar, -1},
      {22, 59, SensitiveItem::HourPillar, 1}, {0, 59, SensitiveItem::HourPillar, 1},
      {1, 0, SensitiveItem::HourPillar, 0},   {14, 45, SensitiveItem::HourPillar, 15},
  };
  for (const Case& c : cases) {
    const std::vector<SensitivityChange> changes = Scan(Birth(2000, 3, 10, c.hour, c.minute));
    const SensitivityChange* found = Find(changes, c.item);
    ASSERT_NE(found, nullptr) << c.hour << ":" << c.minute;
    EXPECT_EQ(found->offset_minutes, c.offset) << c.hour << ":" << c.minute;
    EXPECT_EQ(found->moment.Parts().minute, 0);
  }
  // Ten minutes either side of 12:00 no pillar changes.
  for (const SensitivityChange& c : Scan(Birth(2000, 3, 10, 12, 0), 10)) {
    EXPECT_NE(c.item, SensitiveItem::HourPillar);
    EXPECT_NE(c.item, SensitiveItem::DayPillar);
  }
}

TEST_F(Sensitivity, PillarsBySolarTimeMoveTheHourBoundaryByTheCorrections) {
  // At 87.6°E on Beijing time the solar clock runs about two hours behind, so
  // 14:30 by the clock is about 12:24 true solar time: 午 hour, not 未.
  BirthRecord b = Birth(1990, 5, 17, 14, 30);
  b.longitude = 87.6f;
  ASSERT_TRUE(engine_.ComputeChart(b));
  const FourPillars by_clock = engine_.pillars();
  // The setting affects charts computed afterwards, so the birth has to be computed again.
  engine_.SetPillarsBySolarTime(true);
  ASSERT_TRUE(engine_.ComputeChart(b));
  const FourPillars by_sun = engine_.pillars();
  EXPECT_EQ(by_sun.day, by_clock.day);
  EXPECT_EQ(by_sun.year, by_clock.year);
  // Adding 59 modulo 60 steps back by one in the sixty-term cycle without going negative.
  EXPECT_EQ((by_clock.hour + 59) % 60, by_sun.hour);  // one hour pillar earlier
  // Switched off again so that the settings file alone has to bring about the solar pillars.
  engine_.SetPillarsBySolarTime(false);
  // The chart settings' switch asks for the same.
  test_support::WriteFixture(home_.File("skydat/set.ini"), "[pan]\r\nzhenshi=1\r\n");
  // The file was written after the engine was built, so the switch has to be picked up while the
  // chart is computed.
  ASSERT_TRUE(engine_.ComputeChart(b));
  EXPECT_EQ(engine_.pillars(), by_sun);
}

}  // namespace
}  // namespace chengyao
