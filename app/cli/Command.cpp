#include "app/cli/Command.h"

#include <ostream>
#include <utility>

namespace chengyao::cli {

int Fail(CliOutput& out, const std::string& message) {
  out.err << "错误：" << message << '\n';
  return kExitFailure;
}

std::string InvalidValue(const std::string& title, const std::string& text, const std::string& reason) {
  // An option name ends in ASCII and takes a blank; a Chinese label does not.
  const bool ascii_end = !title.empty() && static_cast<unsigned char>(title.back()) < 0x80;
  return title + (ascii_end ? " " : "") + "无效：" + text + "（" + reason + "）";
}

// ---- declarations ----

namespace {

// A copy of the spec with one member changed.
template <class T, class V>
ValueSpec With(ValueSpec spec, T ValueSpec::*member, V value) {
  spec.*member = std::move(value);
  return spec;
}

}  // namespace

ValueSpec ValueSpec::Required() const { return With(*this, &ValueSpec::required, true); }
ValueSpec ValueSpec::RequiredUnless(std::string option) const {
  return With(Required(), &ValueSpec::unless, std::move(option));
}
ValueSpec ValueSpec::Optional() const { return With(*this, &ValueSpec::optional, true); }
ValueSpec ValueSpec::Default(std::string text) const {
  return With(*this, &ValueSpec::default_text, std::move(text));
}
ValueSpec ValueSpec::Placeholder(std::string text) const {
  return With(*this, &ValueSpec::placeholder, std::move(text));
}
ValueSpec ValueSpec::Label(std::string text) const { return With(*this, &ValueSpec::label, std::move(text)); }
ValueSpec ValueSpec::NoSuchDay(std::string message) const {
  return With(*this, &ValueSpec::no_such_day_message, std::move(message));
}

ValueSpec ValueSpec::Years(int first, int last, std::string message) const {
  ValueSpec copy = With(With(*this, &ValueSpec::min, first), &ValueSpec::max, last);
  return With(copy, &ValueSpec::range_message, std::move(message));
}

ValueSpec ValueSpec::Limit(long long degrees, std::string message) const {
  return With(With(*this, &ValueSpec::max, degrees), &ValueSpec::range_message, std::move(message));
}

std::string ValueSpec::Form() const {
  if (!placeholder.empty()) return placeholder;
  switch (kind) {
    case ValueKind::Flag: return "";
    case ValueKind::Choice: {
      std::string form;
      for (const std::string& choice : choices) form += (form.empty() ? "" : "|") + choice;
      return form;
    }
    case ValueKind::Date:
    case ValueKind::DateFields: return "YYYY-MM-DD";
    case ValueKind::Time: return "HH:MM";
    case ValueKind::Moment: return "\"YYYY-MM-DD HH:MM\"";
    case ValueKind::Coordinate: return "D:M";
    case ValueKind::Integer: return "N";
    case ValueKind::Real: return "X";
    case ValueKind::Text: break;
  }
  return "TEXT";
}

std::string ValueSpec::Title(bool is_option) const {
  if (is_option) return "--" + name;
  return label.empty() ? name : label;
}

namespace {

ValueSpec Spec(std::string name, ValueKind kind, std::string help) {
  ValueSpec spec;
  spec.name = std::move(name);
  spec.kind = kind;
  spec.help = std::move(help);
  return spec;
}

}  // namespace

ValueSpec Flag(std::string name, std::string help) {
  return Spec(std::move(name), ValueKind::Flag, std::move(help));
}

ValueSpec Text(std::string name, std::string placeholder, std::string help) {
  return Spec(std::move(name), ValueKind::Text, std::move(help)).Placeholder(std::move(placeholder));
}

ValueSpec Choice(std::string name, std::vector<std::string> choices, std::string help) {
  ValueSpec spec = Spec(std::move(name), ValueKind::Choice, std::move(help));
  spec.choices = std::move(choices);
  return spec;
}

ValueSpec Integer(std::string name, std::string placeholder, long long min, long long max,
                  std::string help) {
  ValueSpec spec = Spec(std::move(name), ValueKind::Integer, std::move(help));
  spec.placeholder = std::move(placeholder);
  spec.min = min;
  spec.max = max;
  return spec;
}

ValueSpec Real(std::string name, std::string placeholder, double min, double max, std::string help) {
  ValueSpec spec = Spec(std::move(name), ValueKind::Real, std::move(help));
  spec.placeholder = std::move(placeholder);
  spec.real_min = min;
  spec.real_max = max;
  return spec;
}

ValueSpec Date(std::string name, std::string help) {
  return Spec(std::move(name), ValueKind::Date, std::move(help));
}

ValueSpec DateFields(std::string name, std::string help) {
  return Spec(std::move(name), ValueKind::DateFields, std::move(help));
}

ValueSpec Time(std::string name, std::string help) {
  return Spec(std::move(name), ValueKind::Time, std::move(help));
}

ValueSpec Moment(std::string name, std::string help) {
  return Spec(std::move(name), ValueKind::Moment, std::move(help));
}

ValueSpec Longitude(std::string name, std::string help) {
  return Spec(std::move(name), ValueKind::Coordinate, std::move(help))
      .Limit(180, "经度应在 -180:0 至 180:0 之间，分为 0 至 59");
}

ValueSpec Latitude(std::string name, std::string help) {
  return Spec(std::move(name), ValueKind::Coordinate, std::move(help))
      .Limit(90, "纬度应在 -90:0 至 90:0 之间，分为 0 至 59");
}

std::vector<ValueSpec> Join(std::vector<ValueSpec> first, const std::vector<ValueSpec>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// ---- parsed arguments ----

const ParsedValue& Arguments::Value(std::string_view name) const {
  static const ParsedValue kEmpty;
  if (auto it = given_.find(name); it != given_.end()) return it->second;
  if (auto it = defaults_.find(name); it != defaults_.end()) return it->second;
  return kEmpty;
}

bool Arguments::Has(std::string_view name) const { return given_.find(name) != given_.end(); }
const std::string& Arguments::Text(std::string_view name) const { return Value(name).text; }
long long Arguments::Integer(std::string_view name) const { return Value(name).integer; }
double Arguments::Real(std::string_view name) const { return Value(name).real; }
CalendarDate Arguments::Date(std::string_view name) const { return Value(name).moment.date; }
ClockTime Arguments::Time(std::string_view name) const { return Value(name).moment.time; }
CalendarMoment Arguments::Moment(std::string_view name) const { return Value(name).moment; }

std::optional<std::string> Arguments::Get(std::string_view name) const {
  if (auto it = given_.find(name); it != given_.end()) return it->second.text;
  return std::nullopt;
}

// ---- the table ----

std::vector<CommandSpec>& CommandTable() {
  static std::vector<CommandSpec> table;
  return table;
}

const CommandSpec* FindCommand(std::string_view name) {
  for (const CommandSpec& command : CommandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace chengyao::cli
