/*
 * Turns the texts typed for a place into one stored table value and back, and changes the table
 * under its file lock. Going in, the field texts become integers, the integers pass range checks,
 * and the result is formatted and written; going out, a stored value is cut into field texts
 * without any check. Changing and adding share one private write step that takes no lock itself,
 * so they lock before calling it; deleting locks in the same way. Outcomes go back as a code and a
 * message, so nothing here talks to the user.
 */
#include "places/PlaceEditor.h"

#include "places/CityList.h"
#include "places/CoordinateText.h"
#include "platform/IniFile.h"
#include "platform/IniText.h"

namespace chengyao {
namespace {

// The sign is set aside for the digit check alone; ParseIniInteger then gets the whole text. So
// "-75" gives -75, while "", "-", "+-5" and "7 5" give the fallback, as does a number the parser
// refuses.
int FieldValue(const std::string& text, int fallback) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return fallback;
  }
  int value = fallback;
  return ParseIniInteger(text, value) ? value : fallback;
}

// What a field that holds no integer counts as, so that it fails its check.
constexpr int kBadDegrees = -300;
constexpr int kBadMinutes = -1;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

Result<std::string> CheckCityName(std::string_view name) { return CheckIniKey(name, "城市名"); }

std::string DeleteQuestion(std::string_view province, std::string_view city) {
  return "确定要删除\"" + std::string(province) + std::string(city) + "\"吗？";
}

// Each half is split again, so "117:48*25:42" gives "117", "48", "25" and "42". A missing
// separator leaves the later part empty. The parts are not judged here; CheckFields refuses bad
// ones when they are to be written.
CoordinateFields FieldsFromValue(std::string_view value) {
  std::string_view longitude, latitude, part_a, part_b;
  CoordinateFields fields;
  SplitAtFirst(value, '*', longitude, latitude);
  SplitAtFirst(longitude, ':', part_a, part_b);
  fields.lon_degrees = std::string(part_a);
  fields.lon_minutes = std::string(part_b);
  SplitAtFirst(latitude, ':', part_a, part_b);
  fields.lat_degrees = std::string(part_a);
  fields.lat_minutes = std::string(part_b);
  return fields;
}

// Longitude is judged first, so 117 degrees and 60 minutes report the longitude message even if
// the latitude is wrong too. An empty minute field arrives as -1 and fails 0..59, so it does not
// pass for zero.
Result<CheckedCoordinates> CheckFields(const CoordinateFields& fields) {
  CheckedCoordinates c;
  c.lon_degrees = FieldValue(fields.lon_degrees, kBadDegrees);
  c.lon_minutes = FieldValue(fields.lon_minutes, kBadMinutes);
  c.lat_degrees = FieldValue(fields.lat_degrees, kBadDegrees);
  c.lat_minutes = FieldValue(fields.lat_minutes, kBadMinutes);
  if (!Within(c.lon_degrees, -179, 179) || !Within(c.lon_minutes, 0, 59)) {
    return Result<CheckedCoordinates>::Error(std::string(kLongitudeRangeMessage));
  }
  if (!Within(c.lat_degrees, -89, 89) || !Within(c.lat_minutes, 0, 59)) {
    return Result<CheckedCoordinates>::Error(std::string(kLatitudeRangeMessage));
  }
  return c;
}

std::string PlaceValue(const CheckedCoordinates& c) {
  return FormatPlaceValue(c.lon_degrees, c.lon_minutes, c.lat_degrees, c.lat_minutes);
}

std::vector<std::string> PlaceEditor::Cities(const std::string& province) const {
  return ini_.ReadSection(province);
}

bool PlaceEditor::HasCity(const std::string& province, const std::string& city) const {
  return ini_.ValueExists(province, city);
}

CoordinateFields PlaceEditor::FieldsOf(const std::string& province, const std::string& city) const {
  return FieldsFromValue(ini_.ReadString(province, city, kDefaultPlaceValue));
}

// Expects the caller to hold the exclusive lock. The fields are checked before the file is
// touched, so an input error leaves the stored value as it was.
EditResult PlaceEditor::Write(const std::string& province, const std::string& city,
                              const CoordinateFields& fields) {
  Result<CheckedCoordinates> checked = CheckFields(fields);
  if (!checked) return {EditOutcome::InputError, checked.message()};
  if (Status written = ini_.WriteString(province, city, PlaceValue(*checked)); !written) {
    return {EditOutcome::WriteFailed, written.message()};
  }
  return {EditOutcome::Done, std::string(kDoneMessage)};
}

EditResult PlaceEditor::ChangeCity(const std::string& province, const std::string& city,
                                   const CoordinateFields& fields) {
  if (city.empty()) return {EditOutcome::NothingToDo, ""};
  // Kept in a local so that the lock lasts through the write below.
  Result<FileLock> lock = ini_.Lock(LockMode::kExclusive);
  if (!lock) return {EditOutcome::WriteFailed, lock.message()};
  return Write(province, city, fields);
}

EditResult PlaceEditor::AddCity(const std::string& province, const std::string& name,
                                const CoordinateFields& fields) {
  if (name.empty()) return {EditOutcome::NothingToDo, ""};
  Result<std::string> checked = CheckCityName(name);
  if (!checked) return {EditOutcome::InputError, checked.message()};
  Result<FileLock> lock = ini_.Lock(LockMode::kExclusive);
  if (!lock) return {EditOutcome::WriteFailed, lock.message()};
  // Looked up before the write, since afterwards the key is there in either case, and under the
  // lock, so that another holder of it cannot add the name in between.
  bool is_new = !HasCity(province, *checked);
  EditResult result = Write(province, *checked, fields);
  // Stays false for an overwritten city or a failed write, which keeps PlaceEditorModel from
  // listing a name twice or listing one that was not stored.
  result.added_new = result.ok() && is_new;
  return result;
}

EditResult PlaceEditor::DeleteCity(const std::string& province, const std::string& city) {
  if (city.empty()) return {EditOutcome::NothingToDo, ""};
  Result<FileLock> lock = ini_.Lock(LockMode::kExclusive);
  if (!lock) return {EditOutcome::WriteFailed, lock.message()};
  // Reported, unlike a silent "完成", so the list never shows a city as gone
  // that is still in the file.
  if (Status removed = ini_.DeleteKey(province, city); !removed) {
    return {EditOutcome::WriteFailed, removed.message()};
  }
  return {EditOutcome::Done, std::string(kDoneMessage)};
}

}  // namespace chengyao
