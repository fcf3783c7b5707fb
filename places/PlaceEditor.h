// The rules of the place editor: reading a city into the four coordinate
// fields, checking them, and changing, adding and deleting cities of
// skydat/dili.ini. The dialog only wires its widgets to these calls and
// shows the returned messages.
//
// Each field is read as a decimal integer; a degree field that is no integer
// counts as -300 and a minute field as -1, so both fail the checks: longitude
// degrees -179..179, latitude degrees -89..89, minutes 0..59. Nothing is
// written when a check fails.
//
//   PlaceEditor editor(ini);
//   EditResult r = editor.AddCity("福建省", "漳州市", {"117", "39", "24", "31"});
//   if (r.outcome == EditOutcome::InputError) Box(r.message, kInputErrorTitle);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Status.h"

namespace chengyao {

inline constexpr std::string_view kLongitudeRangeMessage = "经度在-180到180之间，分数在0-60之间";
inline constexpr std::string_view kLatitudeRangeMessage = "纬度在-90到90之间，分数在0-60之间";
inline constexpr std::string_view kInputErrorTitle = "输入错误";
inline constexpr std::string_view kDoneMessage = "完成";
inline constexpr std::string_view kOverwriteQuestion = "已有这个地方的地理数据，要覆盖吗？";
inline constexpr std::string_view kAttentionTitle = "注意";

// A typed city name, trimmed, or why it cannot be a name in the table
// (a line break, "[" at the start, "=", a leading ";" or "#", control
// characters, nothing but blanks); shown in a box titled kInputErrorTitle.
Result<std::string> CheckCityName(std::string_view name);

// "确定要删除"福建省福州市"吗？" (ASCII double quotes).
std::string DeleteQuestion(std::string_view province, std::string_view city);

// The texts of the four fields: degrees and minutes of longitude and latitude.
struct CoordinateFields {
  std::string lon_degrees, lon_minutes, lat_degrees, lat_minutes;
};

// A stored value split at the first "*" and each half at its first ":".
CoordinateFields FieldsFromValue(std::string_view value);

struct CheckedCoordinates {
  int lon_degrees = 0;  // -179..179
  int lon_minutes = 0;  // 0..59
  int lat_degrees = 0;  // -89..89
  int lat_minutes = 0;  // 0..59
};

// The checks in order; the error carries kLongitudeRangeMessage or
// kLatitudeRangeMessage.
Result<CheckedCoordinates> CheckFields(const CoordinateFields& fields);

// The stored value "%d:%d*%d:%d".
std::string PlaceValue(const CheckedCoordinates& coordinates);

enum class EditOutcome {
  Done,          // written; show kDoneMessage
  NothingToDo,   // e.g. an empty name when adding
  InputError,    // a check failed; message for a box titled kInputErrorTitle
  WriteFailed,   // the file refused the write; message for the error box
  // The first names, while code written against them lands.
  kDone [[deprecated("use Done")]] = Done,
  kNothingToDo [[deprecated("use NothingToDo")]] = NothingToDo,
  kInputError [[deprecated("use InputError")]] = InputError,
  kWriteFailed [[deprecated("use WriteFailed")]] = WriteFailed,
};

struct EditResult {
  EditOutcome outcome = EditOutcome::Done;
  std::string message;
  bool added_new = false;  // AddCity: the name was not in the section before
  bool ok() const { return outcome == EditOutcome::Done; }
};

class PlaceEditor {
 public:
  explicit PlaceEditor(IniFile& ini) : ini_(ini) {}

  // Keys of the province's section in file order.
  std::vector<std::string> Cities(const std::string& province) const;
  bool HasCity(const std::string& province, const std::string& city) const;
  // The fields for a city (its value, or the default "120:0*30:0").
  CoordinateFields FieldsOf(const std::string& province, const std::string& city) const;

  // "修改": checks the fields and writes them under the city's key.
  EditResult ChangeCity(const std::string& province, const std::string& city,
                        const CoordinateFields& fields);
  // "增加": adds the name at the end of the section, or rewrites an existing
  // key in place (the caller has asked kOverwriteQuestion). An empty name
  // does nothing; a name CheckCityName refuses is an input error. Each
  // change holds the file's lock from its first read to its write.
  EditResult AddCity(const std::string& province, const std::string& name,
                     const CoordinateFields& fields);
  // "删除": removes the key. A delete the file refuses is reported.
  EditResult DeleteCity(const std::string& province, const std::string& city);

 private:
  EditResult Write(const std::string& province, const std::string& city,
                   const CoordinateFields& fields);
  IniFile& ini_;
};

}  // namespace chengyao
