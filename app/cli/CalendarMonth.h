// chengyao-cli calendar month YEAR MONTH [--day D] [--time HH:MM] [--lunar-months] [--json]:
// the perpetual calendar's month, from the same month model the calendar
// window draws: each day with its weekday and lunar day, the two solar
// terms, and the four pillars of the chosen moment (default day 1, 00:00).
#pragma once

#include "app/cli/Command.h"

namespace chengyao::cli {

// The verb of the calendar command.
VerbDeclaration CalendarMonthVerb();

}  // namespace chengyao::cli
