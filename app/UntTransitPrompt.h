// A small prompt for the transit moment, used by the "流" button until the
// full transit-time dialog is installed (TFrmMain::SetTransitDialog): date,
// time and zone of the transit chart.
#pragma once

#include "chart/ChartTypes.h"

class QWidget;

namespace chengyao {

// Shows `moment`; on OK writes the date, time and zone back and returns true.
bool RunTransitPrompt(QWidget* owner, TransitMoment& moment);

}  // namespace chengyao
