// The commands of chengyao-cli, each declared once.
//
// A command is one CommandDeclaration: its name, a summary, its options (each with
// its kind, the form of its value, a default and a help line) and either its
// positional arguments or its verbs, each verb with its own arguments and
// options. Everything else is derived from that declaration:
//   - parsing: options may stand anywhere ("--zone 8" or "--zone=8", "--"
//     ends them); each value is read by its kind (ValueText.h) before the
//     command runs; an unknown option ("--bogus", "-time"), an option given
//     twice, one that belongs to another verb, a stray or missing word, a
//     missing required option and a malformed value are errors;
//   - `chengyao-cli COMMAND --help` and `chengyao-cli COMMAND VERB --help`
//     (exit 0), and the list of commands of `chengyao-cli --help`;
//   - the manual page, `chengyao-cli --manpage` (groff man(1) text).
// Every error is one line "错误：…" on standard error and exit status 2.
//
// Adding a command is one file app/cli/FooCommand.cpp holding the
// declaration and the function that runs it:
//
//   namespace chengyao::cli {
//   namespace {
//   int RunFoo(const Arguments& args, CliOutput& out) {
//     CalendarDate day = args.Date("date");  // already read and checked
//     out.out << DateText(day) << (args.Has("json") ? " json" : "") << '\n';
//     return 0;
//   }
//   CommandDeclaration FooCommand() {
//     return {.name = "foo", .summary = "示例 / an example",
//             .options = {Date("date", "日期 / the day").Required(),
//                         Flag("json", "JSON 输出 / JSON output")},
//             .run = RunFoo};
//   }
//   }  // namespace
//   CHENGYAO_CLI_COMMAND(FooCommand);
//   }  // namespace chengyao::cli
//
// A value is declared by its kind (Flag, Text, Choice, Integer, Real, Date,
// DateFields, Time, Moment, Longitude, Latitude) and refined with
// .Required(), .Default("8"), .Years(1900, 2100, "message"), .Label("日期")
// (the noun an argument's messages use) and the like. A command with verbs
// lists them in .verbs ({name, summary, arguments, options, run}); its own
// .options are common to every verb. Option groups shared by several
// commands are functions returning a vector of OptionDeclaration (BirthOptions.h,
// HomeOption.h); Join() puts lists together.
//
// The file is picked up by the build (cli/*.cpp). cli_tests then checks
// the declaration (CheckDeclaration), its --help and its manual-page entry
// by itself; add the command's row to the table of refused words in
// app/cli_tests/cli_test.cpp, which insists on one row per command.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/ValueText.h"
#include "platform/Status.h"

namespace chengyao::cli {

inline constexpr int kExitFailure = 2;

struct CliOutput {
  std::ostream& out;
  std::ostream& err;
};

// Prints "错误：message" to err and returns kExitFailure.
int Fail(CliOutput& out, const std::string& message);

// The message for a value that was refused: "--date 无效：2001-02-29（不存在这个日期）",
// "日期无效：…" (title "--date" or an argument's label).
std::string InvalidValue(const std::string& title, const std::string& text, const std::string& reason);

enum class ValueKind {
  Flag,         // an option without a value
  Text,         // any text
  Choice,       // one of `choices`
  Integer,      // ReadInteger within min..max
  Real,         // ReadReal within real_min..real_max
  Date,         // ReadDate: a Gregorian day that exists, years min..max
  DateFields,   // ReadDateParts: Y-M-D whose calendar the command decides
  Time,         // ReadTime
  Moment,       // ReadMoment, years min..max
  Coordinate,   // ReadCoordinate within -max..max degrees
};

// One option (name without "--") or one positional argument (name in
// capitals as usage shows it: "DATE", "N").
struct OptionDeclaration {
  std::string name;
  ValueKind kind = ValueKind::Text;
  std::string help;         // one line
  std::string placeholder;  // the value's form in usage; from the kind when empty
  std::string label;        // arguments: the noun naming it in messages ("记录序号")
  std::vector<std::string> choices;
  long long min = -32767, max = 32767;  // integers; years of dates; degrees of coordinates
  double real_min = 0, real_max = 0;
  std::string range_message;  // replaces the reader's reason when the value is out of range
  std::string no_such_day_message;  // dates: replaces "不存在这个日期"
  std::optional<std::string> default_text;  // taken when the option is not given
  bool required = false;  // options: must be given
  std::string unless;     // required options: not needed when this option is given
  bool optional = false;  // arguments: may be left out (trailing ones only)

  OptionDeclaration Required() const;
  // Required, except when the option named is given ("batch": --batch
  // brings the values itself).
  OptionDeclaration RequiredUnless(std::string option) const;
  OptionDeclaration Optional() const;
  OptionDeclaration Default(std::string text) const;
  OptionDeclaration Placeholder(std::string text) const;
  OptionDeclaration Label(std::string text) const;
  OptionDeclaration Years(int first, int last, std::string message = "") const;
  OptionDeclaration Limit(long long degrees, std::string message = "") const;
  OptionDeclaration NoSuchDay(std::string message) const;

  // "YYYY-MM-DD", "m|f", …
  std::string Form() const;
  // "--date" for options, the label (or name) for arguments.
  std::string Title(bool is_option) const;
};

OptionDeclaration Flag(std::string name, std::string help);
OptionDeclaration Text(std::string name, std::string placeholder, std::string help);
OptionDeclaration Choice(std::string name, std::vector<std::string> choices, std::string help);
OptionDeclaration Integer(std::string name, std::string placeholder, long long min, long long max,
                  std::string help);
OptionDeclaration Real(std::string name, std::string placeholder, double min, double max, std::string help);
OptionDeclaration Date(std::string name, std::string help);
OptionDeclaration DateFields(std::string name, std::string help);
OptionDeclaration Time(std::string name, std::string help);
OptionDeclaration Moment(std::string name, std::string help);
OptionDeclaration Longitude(std::string name, std::string help);
OptionDeclaration Latitude(std::string name, std::string help);

std::vector<OptionDeclaration> Join(std::vector<OptionDeclaration> first, const std::vector<OptionDeclaration>& second);

// A value as given (or defaulted) and as read by its kind.
struct ParsedValue {
  std::string text;
  long long integer = 0;
  double real = 0;  // reals and coordinates
  CalendarMoment moment;  // dates fill .date, times .time
};

// The options and arguments of one run, read and checked.
class Arguments {
 public:
  // Given on the command line (defaults do not count).
  bool Has(std::string_view name) const;
  // The value given, else the default; an empty value when neither.
  const std::string& Text(std::string_view name) const;
  long long Integer(std::string_view name) const;
  double Real(std::string_view name) const;
  CalendarDate Date(std::string_view name) const;
  ClockTime Time(std::string_view name) const;
  CalendarMoment Moment(std::string_view name) const;
  std::optional<std::string> Get(std::string_view name) const;  // given, or nullopt

  const std::string& verb() const { return verb_; }

 private:
  friend class ArgumentParser;
  const ParsedValue& Value(std::string_view name) const;
  std::string verb_;
  std::map<std::string, ParsedValue, std::less<>> given_;
  std::map<std::string, ParsedValue, std::less<>> defaults_;
};

using RunFunction = std::function<int(const Arguments& args, CliOutput& out)>;

struct VerbDeclaration {
  std::string name;
  std::string summary;
  std::vector<OptionDeclaration> arguments = {};
  std::vector<OptionDeclaration> options = {};  // besides the command's own
  RunFunction run = {};
};

struct CommandDeclaration {
  std::string name;
  std::string summary;                            // one line for the command list
  std::vector<std::string> notes = {};            // lines after the options in --help and the manual
  std::vector<OptionDeclaration> options = {};    // every verb's when there are verbs
  std::vector<OptionDeclaration> arguments = {};  // commands without verbs
  std::vector<VerbDeclaration> verbs = {};
  RunFunction run = {};                           // commands without verbs
};

// What the words of one run ask for: help, or a run with its arguments.
struct Invocation {
  bool help = false;
  const VerbDeclaration* verb = nullptr;  // the verb named, for help too (may be null)
  Arguments arguments;
};

// Reads the words after the command name against its declaration; an error
// names the word at fault.
Result<Invocation> ParseArguments(const CommandDeclaration& command, const std::vector<std::string>& words);

// Faults of a declaration itself: a name given twice, an option taking a
// value in one verb and none in another, a default its own kind refuses, an
// optional argument before a required one, a required option with a default.
Status CheckDeclaration(const CommandDeclaration& command);

// Parses and runs: prints help (exit 0) or the one-line error (exit 2).
int RunCommand(const CommandDeclaration& command, const std::vector<std::string>& words, CliOutput& out);

// Every registered command, in the order registered.
std::vector<CommandDeclaration>& CommandTable();
const CommandDeclaration* FindCommand(std::string_view name);

struct CommandRegistrar {
  explicit CommandRegistrar(CommandDeclaration (*declare)()) { CommandTable().push_back(declare()); }
};

#define CHENGYAO_CLI_COMMAND(declare) \
  static ::chengyao::cli::CommandRegistrar chengyao_cli_registrar_##declare(declare)

}  // namespace chengyao::cli
