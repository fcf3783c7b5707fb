/*
 * Converts between the three records of a moment by copying year, month, day, hour and minute,
 * with no change of zone or calendar; on the way back to DateTime, FromParts decides whether the
 * moment exists.
 */
#include "chart/Moments.h"

#include <cstdint>

namespace chengyao {

CivilMoment ToCivilMoment(const DateTime& moment) {
  const DateTimeParts p = moment.Parts();
  return CivilMoment{p.year, p.month, p.day, p.hour, p.minute};
}

LunarDate ToLunarDate(const CivilMoment& moment) {
  // The casts narrow to the record's 16-bit fields, which hold years up to 9999 with ease.
  return LunarDate{static_cast<std::int16_t>(moment.year), static_cast<std::int16_t>(moment.month),
                   static_cast<std::int16_t>(moment.day), static_cast<std::int16_t>(moment.hour),
                   static_cast<std::int16_t>(moment.minute)};
}

LunarDate ToLunarDate(const DateTime& moment) { return ToLunarDate(ToCivilMoment(moment)); }

std::optional<DateTime> ToDateTime(const LunarDate& gregorian) {
  return DateTime::FromParts(gregorian.year, gregorian.month, gregorian.day, gregorian.hour,
                             gregorian.minute);
}

std::optional<DateTime> ToDateTime(const CivilMoment& moment) {
  return DateTime::FromParts(moment.year, moment.month, moment.day, moment.hour, moment.minute);
}

}  // namespace chengyao
