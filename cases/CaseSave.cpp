#include "cases/CaseSave.h"

namespace chengyao {

SaveDecision DecideSave(const SaveInput& in) {
  if (!in.viewingStoredCase) return {in.chartReady ? SaveAction::Add : SaveAction::NeedChart, -1};
  // The current case belongs to the shown record only when it carries its
  // slot; anything else has no slot of its own to update.
  if (!in.shown || in.currentCaseIndex != in.shown->index) return {SaveAction::AddAsNew, -1};
  if (!in.storedNow || !(*in.storedNow == *in.shown)) return {SaveAction::AddAsNew, -1};
  return {SaveAction::Update, in.shown->index};
}

Result<bool> UpdateIfUnchanged(MDataBase& store, int slot, const CaseRecord& shown, const CaseRecord& current) {
  Result<std::vector<CaseRecord>> written = store.ChangeRecords({slot}, [&](CaseRecord& stored) {
    if (!(stored == shown)) return false;
    stored = current;
    return true;
  });
  if (!written) return written.status();
  return !written->empty();
}

}  // namespace chengyao
