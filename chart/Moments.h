// The three records of a moment, and the one place where they turn into
// each other:
//   DateTime     (platform/DateTime.h)  civil date-time arithmetic to the second
//   CivilMoment  (astro/Astropos.h)     what MAstroPos::SetMoment takes, UTC+8
//   LunarDate    (calendar/LunarDate.h) the calendar's record, here a Gregorian date
// All three carry the same civil time: nothing here shifts zones.
//
//   std::optional<DateTime> local = ToDateTime(LunarDate{2000, 1, 1, 20, 0});
//   astro.SetMoment(ToCivilMoment(local->AddHours(8 - zone_hours)));
//   LunarDate record = ToLunarDate(*local);
#pragma once

#include <optional>

#include "astro/Astropos.h"
#include "calendar/LunarDate.h"
#include "platform/DateTime.h"

namespace chengyao {

// Year, month, day, hour and minute of a moment; its seconds are dropped.
CivilMoment ToCivilMoment(const DateTime& moment);
// The same as a Gregorian date record (seconds dropped).
LunarDate ToLunarDate(const DateTime& moment);
LunarDate ToLunarDate(const CivilMoment& moment);
// The moment of a Gregorian date record, seconds 0; nullopt for a date or
// time that does not exist (2001-02-29, 24:00) or lies outside years 1..9999.
std::optional<DateTime> ToDateTime(const LunarDate& gregorian);
std::optional<DateTime> ToDateTime(const CivilMoment& moment);

}  // namespace chengyao
