/*
 * Keeps the chosen province, its city list, the chosen city and the typed texts together, and runs
 * the three commands on them. Choosing a province reads its cities and picks the first; choosing a
 * city loads its fields, which changing and adding then send to the editor. After a successful
 * change the list in memory is adjusted rather than read again.
 */
#include "places/PlaceEditorModel.h"

#include "places/ProvinceNames.h"
#include "platform/Gbk.h"

namespace chengyao {

PlaceEditorModel::PlaceEditorModel(IniFile& ini) : editor_(ini) { ChooseProvince(0); }

std::vector<std::string> PlaceEditorModel::Provinces() {
  // The copy stops before "未知地", so a position in this list is also the province index that
  // ChooseProvince takes.
  return std::vector<std::string>(ProvinceNames.begin(), ProvinceNames.begin() + kUnknownProvince);
}

const std::string& PlaceEditorModel::ProvinceName() const {
  static const std::vector<std::string> names = Provinces();
  return names[province_];
}

void PlaceEditorModel::ChooseProvince(int index) {
  if (index < 0 || index >= kUnknownProvince) return;
  province_ = index;
  cities_ = editor_.Cities(ProvinceName());
  // A province without cities keeps this -1, which makes Edit and Delete return at once; the
  // fields then hold their former texts.
  city_ = -1;
  if (!cities_.empty()) ChooseCity(0);
}

void PlaceEditorModel::ChooseCity(int index) {
  if (index < 0 || index >= static_cast<int>(cities_.size())) return;
  city_ = index;
  fields_ = editor_.FieldsOf(ProvinceName(), cities_[city_]);
}

void PlaceEditorModel::Report(UserDialogs& ui, const EditResult& result) {
  switch (result.outcome) {
    case EditOutcome::Done:
      ui.ShowPlain(result.message);
      return;
    case EditOutcome::InputError:
      ui.Show(result.message, std::string(kInputErrorTitle), MessageIcon::kError);
      return;
    case EditOutcome::WriteFailed:
      ui.ShowFailure(result.message);
      return;
    case EditOutcome::NothingToDo:
      return;
  }
}

void PlaceEditorModel::Edit(UserDialogs& ui) {
  if (city_ < 0) return;
  Report(ui, editor_.ChangeCity(ProvinceName(), cities_[city_], fields_));
}

void PlaceEditorModel::Delete(UserDialogs& ui) {
  if (city_ < 0) return;
  // A reference into cities_, good for the question and the delete; after the erase below it must
  // not be read.
  const std::string& city = cities_[city_];
  if (!ui.Ask(DeleteQuestion(ProvinceName(), city), std::string(kAttentionTitle), MessageIcon::kWarning)) {
    return;
  }
  const EditResult result = editor_.DeleteCity(ProvinceName(), city);
  if (result.ok()) {
    cities_.erase(cities_.begin() + city_);
    city_ = -1;  // the fields keep their values
  }
  Report(ui, result);
}

void PlaceEditorModel::Add(UserDialogs& ui) {
  if (new_name_.empty()) return;
  // The name as it will be stored (trimmed), or why it cannot be one,
  // before the question whether to overwrite it.
  Result<std::string> name = CheckCityName(new_name_);
  if (!name) {
    Report(ui, {EditOutcome::InputError, name.message()});
    return;
  }
  if (GbkLength(*name) > kNewCityNameBytes) {
    Report(ui, {EditOutcome::InputError, kNewCityNameTooLongMessage});
    return;
  }
  if (editor_.HasCity(ProvinceName(), *name) &&
      !ui.Ask(std::string(kOverwriteQuestion), std::string(kAttentionTitle), MessageIcon::kWarning)) {
    return;
  }
  const EditResult result = editor_.AddCity(ProvinceName(), *name, fields_);
  // Appended because a new key goes to the end of its section. city_ is left alone and still
  // points at the same city.
  if (result.added_new) cities_.push_back(*name);
  Report(ui, result);
}

}  // namespace chengyao
