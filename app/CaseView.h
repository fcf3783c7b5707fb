// Viewing a stored case, without a window: the checks of the view after
// the panel was filled from the record, and the BirthRecord it computes.
//
//   PanelFromCase p = PanelInputFromCase(record);   // fill the panel
//   RequestCheck check = CheckCaseView(ReadPanel());
//   if (!check.ok) { Show(check.box); ... }
//   BirthRecord birth = BirthFromCaseView(ReadPanel(), check, record);
#pragma once

#include "app/BirthPanel.h"
#include "cases/CaseRecord.h"
#include "chart/ChartTypes.h"

namespace chengyao {

// Name empty: "姓名不能为空"; year (no integer reads as -1000) outside
// 1900..2050: "年份必须在1900到2050年之间", focus to the year field.
RequestCheck CheckCaseView(const PanelInput& in);

// The panel's values with the stored coordinates (not re-read from the
// fields). A name longer than the BirthRecord holds is cut at a character
// boundary for the chart; the stored case keeps it whole.
BirthRecord BirthFromCaseView(const PanelInput& in, const RequestCheck& check, const CaseRecord& record);

}  // namespace chengyao
