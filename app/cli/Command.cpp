/*
 * Holds the vocabulary with which commands describe their arguments, the access to parsed values,
 * and the table of commands. Factories such as Integer or Choice make a declaration, and chained
 * modifiers return changed copies of it. A handler later reads its values by name through
 * Arguments, which looks among the given values first and then among the defaults. Failures are
 * reported through Fail, which prints the message and yields the exit code.
 */
#include "app/cli/Command.h"

#include <ostream>
#include <utility>

namespace chengyao::cli {

// Returns the code so that a handler can report and leave in one statement, return Fail(out, ...).
int Fail(CliOutput& out, const std::string& message) {
  out.err << "错误：" << message << '\n';
  return kExitFailure;
}

// The title "--year-from" gives "--year-from 无效：0（…）", while the label 年份 gives "年份无效：…". The cast
// to unsigned char matters where char is signed: the bytes of a Chinese character would then be
// negative and pass as ASCII.
std::string InvalidValue(const std::string& title, const std::string& text, const std::string& reason) {
  // An option name ends in ASCII and takes a blank; a Chinese label does not.
  const bool ascii_end = !title.empty() && static_cast<unsigned char>(title.back()) < 0x80;
  return title + (ascii_end ? " " : "") + "无效：" + text + "（" + reason + "）";
}

// ---- declarations ----

namespace {

// A copy of the declaration with one member changed.
template <class T, class V>
OptionDeclaration With(OptionDeclaration decl, T OptionDeclaration::*member, V value) {
  // The declaration came in by value, so the caller's own stays as it was. That is what lets one
  // declaration be the base of several variants, and why the result of a modifier must be used.
  decl.*member = std::move(value);
  return decl;
}

}  // namespace

OptionDeclaration OptionDeclaration::Required() const { return With(*this, &OptionDeclaration::required, true); }
OptionDeclaration OptionDeclaration::RequiredUnless(std::string option) const {
  // Sets required as well as unless, so Required() need not be called in addition.
  return With(Required(), &OptionDeclaration::unless, std::move(option));
}
OptionDeclaration OptionDeclaration::Optional() const { return With(*this, &OptionDeclaration::optional, true); }
OptionDeclaration OptionDeclaration::Default(std::string text) const {
  return With(*this, &OptionDeclaration::default_text, std::move(text));
}
OptionDeclaration OptionDeclaration::Placeholder(std::string text) const {
  return With(*this, &OptionDeclaration::placeholder, std::move(text));
}
OptionDeclaration OptionDeclaration::Label(std::string text) const { return With(*this, &OptionDeclaration::label, std::move(text)); }
OptionDeclaration OptionDeclaration::NoSuchDay(std::string message) const {
  return With(*this, &OptionDeclaration::no_such_day_message, std::move(message));
}

// Sets the bounds and the message for a value outside them together. Where Integer has already
// been given the same bounds, as for the year of the month verb, the message is what this adds.
OptionDeclaration OptionDeclaration::Years(int first, int last, std::string message) const {
  OptionDeclaration copy = With(With(*this, &OptionDeclaration::min, first), &OptionDeclaration::max, last);
  return With(copy, &OptionDeclaration::range_message, std::move(message));
}

// Only max is set and min is left alone, although the messages passed in describe a range on both
// sides of zero.
OptionDeclaration OptionDeclaration::Limit(long long degrees, std::string message) const {
  return With(With(*this, &OptionDeclaration::max, degrees), &OptionDeclaration::range_message, std::move(message));
}

// Gives the value's form for display. An explicit placeholder wins; otherwise the kind decides,
// and a choice of csv and json is shown as csv|json. A flag takes no value and has an empty form.
std::string OptionDeclaration::Form() const {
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
    // Text leaves the switch for the common ending. With no default label, a compiler can warn
    // when a new kind is not handled here.
    case ValueKind::Text: break;
  }
  return "TEXT";
}

// Options are named as they are typed, with two dashes; a positional argument goes by its label,
// or by its name when it has none.
std::string OptionDeclaration::Title(bool is_option) const {
  if (is_option) return "--" + name;
  return label.empty() ? name : label;
}

namespace {

// The common start of the factories below; members not set here keep the defaults of the type.
OptionDeclaration Declare(std::string name, ValueKind kind, std::string help) {
  OptionDeclaration decl;
  decl.name = std::move(name);
  decl.kind = kind;
  decl.help = std::move(help);
  return decl;
}

}  // namespace

OptionDeclaration Flag(std::string name, std::string help) {
  return Declare(std::move(name), ValueKind::Flag, std::move(help));
}

OptionDeclaration Text(std::string name, std::string placeholder, std::string help) {
  return Declare(std::move(name), ValueKind::Text, std::move(help)).Placeholder(std::move(placeholder));
}

OptionDeclaration Choice(std::string name, std::vector<std::string> choices, std::string help) {
  OptionDeclaration decl = Declare(std::move(name), ValueKind::Choice, std::move(help));
  decl.choices = std::move(choices);
  return decl;
}

OptionDeclaration Integer(std::string name, std::string placeholder, long long min, long long max,
                  std::string help) {
  OptionDeclaration decl = Declare(std::move(name), ValueKind::Integer, std::move(help));
  decl.placeholder = std::move(placeholder);
  decl.min = min;
  decl.max = max;
  return decl;
}

OptionDeclaration Real(std::string name, std::string placeholder, double min, double max, std::string help) {
  OptionDeclaration decl = Declare(std::move(name), ValueKind::Real, std::move(help));
  decl.placeholder = std::move(placeholder);
  decl.real_min = min;
  decl.real_max = max;
  return decl;
}

OptionDeclaration Date(std::string name, std::string help) {
  return Declare(std::move(name), ValueKind::Date, std::move(help));
}

OptionDeclaration DateFields(std::string name, std::string help) {
  return Declare(std::move(name), ValueKind::DateFields, std::move(help));
}

OptionDeclaration Time(std::string name, std::string help) {
  return Declare(std::move(name), ValueKind::Time, std::move(help));
}

OptionDeclaration Moment(std::string name, std::string help) {
  return Declare(std::move(name), ValueKind::Moment, std::move(help));
}

OptionDeclaration Longitude(std::string name, std::string help) {
  return Declare(std::move(name), ValueKind::Coordinate, std::move(help))
      .Limit(180, "经度应在 -180:0 至 180:0 之间，分为 0 至 59");
}

OptionDeclaration Latitude(std::string name, std::string help) {
  return Declare(std::move(name), ValueKind::Coordinate, std::move(help))
      .Limit(90, "纬度应在 -90:0 至 90:0 之间，分为 0 至 59");
}

std::vector<OptionDeclaration> Join(std::vector<OptionDeclaration> first, const std::vector<OptionDeclaration>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// ---- parsed arguments ----

const ParsedValue& Arguments::Value(std::string_view name) const {
  // Static because a reference to it is returned. A name that was neither given nor has a default
  // therefore reads as an empty value and not as an error, so a misspelt name in a handler goes
  // unnoticed.
  static const ParsedValue kEmpty;
  if (auto it = given_.find(name); it != given_.end()) return it->second;
  if (auto it = defaults_.find(name); it != defaults_.end()) return it->second;
  return kEmpty;
}

// Looks only at what was given, so an option filled by its default counts as absent: Time("time")
// may yield the default 00:00 while Has("time") is false.
bool Arguments::Has(std::string_view name) const { return given_.find(name) != given_.end(); }
const std::string& Arguments::Text(std::string_view name) const { return Value(name).text; }
long long Arguments::Integer(std::string_view name) const { return Value(name).integer; }
double Arguments::Real(std::string_view name) const { return Value(name).real; }
// Date, Time and Moment read the same parsed member, the first two taking one half of it each.
CalendarDate Arguments::Date(std::string_view name) const { return Value(name).moment.date; }
ClockTime Arguments::Time(std::string_view name) const { return Value(name).moment.time; }
CalendarMoment Arguments::Moment(std::string_view name) const { return Value(name).moment; }

// Ignores defaults, as Has does, and so tells an option that was not given from one given with
// empty text.
std::optional<std::string> Arguments::Get(std::string_view name) const {
  if (auto it = given_.find(name); it != given_.end()) return it->second.text;
  return std::nullopt;
}

// ---- the table ----

std::vector<CommandDeclaration>& CommandTable() {
  // Created at the first call, so code that runs during static initialisation can add commands in
  // whatever order the files are initialised.
  static std::vector<CommandDeclaration> table;
  return table;
}

// The name must match exactly, and the first match wins. The pointer leads into the table's
// vector, so adding a command later can make it invalid.
const CommandDeclaration* FindCommand(std::string_view name) {
  for (const CommandDeclaration& command : CommandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

}  // namespace chengyao::cli
