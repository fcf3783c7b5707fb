// What "保存命例" does, without a window.
//
// The window keeps, besides the viewing state (viewingStoredCase,
// viewedCaseIndex), the record as a view last read it from the store (the
// "shown record", refreshed after each write of this window to that slot).
// A save only writes over a slot that still holds the record the current
// case came from:
//   - viewing, and the current case came from the shown record, whose slot
//     still holds it: Update that slot (after the question);
//   - viewing, but that slot was deleted or now holds other data (deleted
//     from the tree, reused by a later case, changed by another program):
//     AddAsNew, keeping the case's category and memo;
//   - viewing, but a view refused by its checks has since copied another
//     record into the current case: the update goes to that record's own
//     slot under the same rules, never over the earlier viewed one;
//   - not viewing: Add (through the category dialog) when a chart is ready,
//     else NeedChart.
#pragma once

#include <optional>

#include "cases/CaseRecord.h"
#include "cases/Database.h"
#include "platform/Status.h"

namespace chengyao {

inline constexpr const char* kNeedChartMessage = "请先排一个正确的盘后再保存";
inline constexpr const char* kUpdatedMessage = "已保存编辑后的命例。";

enum class SaveAction { Update, AddAsNew, Add, NeedChart };

struct SaveInput {
  bool viewingStoredCase = false;
  bool chartReady = false;
  int currentCaseIndex = 0;             // the index field of the current case
  std::optional<CaseRecord> shown;      // the record a view last read, if any
  std::optional<CaseRecord> storedNow;  // that slot as the store holds it now; nullopt when not live
};

struct SaveDecision {
  SaveAction action = SaveAction::NeedChart;
  int slot = -1;  // for Update
};

SaveDecision DecideSave(const SaveInput& in);

// The Update itself: writes current over the slot only while the slot still
// holds shown, checked and written under one hold of the store's lock, so
// that a change another program made after the decision is never written
// over. false: the slot holds something else now, nothing was written (the
// case is then kept as new, as AddAsNew does).
Result<bool> UpdateIfUnchanged(MDataBase& store, int slot, const CaseRecord& shown, const CaseRecord& current);

}  // namespace chengyao
