// Reading the words of one run against a command's declaration (Command.h).
#include <algorithm>
#include <cfloat>
#include <climits>
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/HelpText.h"

namespace chengyao::cli {
namespace {

bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }

// "-5" and "-1-03-04" are values; "-time" is a mistyped option.
bool LooksLikeShortOption(std::string_view word) {
  // A lone "-" is too short and stays a value, while "-.5" counts as an option because its second
  // character is not a digit.
  return word.size() >= 2 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

// Puts " 或 " before the last choice and "、" before the others: A, B, O gives "A、B 或 O", and m, f
// gives "m 或 f".
std::string ChoiceList(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) text += i + 1 == choices.size() ? " 或 " : "、";
    text += choices[i];
  }
  return text;
}

// The value read by the declaration's kind; an error carries the reason alone.
Result<ParsedValue> ReadValue(const OptionDeclaration& decl, const std::string& text) {
  using R = Result<ParsedValue>;
  ParsedValue value;
  value.text = text;
  // A value that reads well but breaks the bounds gets the declaration's range_message if it has
  // one. Malformed text keeps the reader's own reason.
  auto out_of_range = [&](const std::string& reason) {
    return R::Error(decl.range_message.empty() ? reason : decl.range_message);
  };
  switch (decl.kind) {
    case ValueKind::Flag:
    case ValueKind::Text:
      return value;
    case ValueKind::Choice:
      if (std::find(decl.choices.begin(), decl.choices.end(), text) != decl.choices.end()) return value;
      return R::Error("应为 " + ChoiceList(decl.choices));
    case ValueKind::Integer: {
      Result<long long> within = ReadInteger(text, decl.min, decl.max);
      if (within) {
        value.integer = *within;
        return value;
      }
      // Reading again with the widest bounds tells the two failures apart: with bounds 0 to 23,
      // "24" reads here and is reported as out of range, while "abc" fails again and is reported
      // as malformed.
      if (ReadInteger(text, LLONG_MIN, LLONG_MAX)) return out_of_range(within.message());
      return R::Error(within.message());
    }
    case ValueKind::Real: {
      Result<double> within = ReadReal(text, decl.real_min, decl.real_max);
      if (within) {
        value.real = *within;
        return value;
      }
      // -DBL_MAX is the lowest finite double. DBL_MIN is the smallest positive normal one and
      // would shut out negative numbers and zero.
      if (ReadReal(text, -DBL_MAX, DBL_MAX)) return out_of_range(within.message());
      return R::Error(within.message());
    }
    case ValueKind::Time: {
      Result<ClockTime> time = ReadTime(text);
      if (!time) return time.status();
      value.moment.time = *time;
      return value;
    }
    case ValueKind::Date:
    case ValueKind::DateFields:
    case ValueKind::Moment: {
      Result<CalendarMoment> moment = CalendarMoment{};
      // Only a Moment has a time in its text. For Date and DateFields the time keeps ClockTime's
      // defaults.
      if (decl.kind == ValueKind::Moment) {
        moment = ReadMomentParts(text);
      } else if (Result<CalendarDate> date = ReadDateParts(text); date) {
        moment = CalendarMoment{*date, {}};
      } else {
        moment = date.status();
      }
      if (!moment) return moment.status();
      // The year is checked before the day, so a year outside the bounds gets the range message
      // and not the one for a missing day.
      if (Status years = CheckYear(moment->date.year, static_cast<int>(decl.min), static_cast<int>(decl.max));
          !years) {
        return out_of_range(years.message());
      }
      // DateFields may hold a lunar date, so the Gregorian check is left out: 2001-2-30 passes
      // here, and the command that knows the calendar has to check it.
      if (decl.kind != ValueKind::DateFields) {
        if (Status exists = CheckSolarDate(moment->date); !exists) {
          return R::Error(decl.no_such_day_message.empty() ? exists.message() : decl.no_such_day_message);
        }
      }
      value.moment = *moment;
      return value;
    }
    case ValueKind::Coordinate: {
      Result<Coordinate> coordinate = ReadCoordinateParts(text);
      if (!coordinate) return coordinate.status();
      if (Status within = CheckCoordinate(*coordinate, static_cast<int>(decl.max)); !within) {
        return out_of_range(within.message());
      }
      value.real = coordinate->value;
      return value;
    }
  }
  return value;
}

// Returns the first entry of that name, or nullptr. The pointer leads into decls, so the list must
// outlive it.
const OptionDeclaration* FindDeclaration(const std::vector<OptionDeclaration>& decls, std::string_view name) {
  for (const OptionDeclaration& decl : decls) {
    if (decl.name == name) return &decl;
  }
  return nullptr;
}

// One option as split from the words, its text not yet read against the declaration. A flag has an
// empty text.
struct GivenOption {
  std::string name;
  std::string text;
};

}  // namespace

// Parses one run in a fixed order: look for help, split the words, find the verb, then store
// options, arguments and defaults. The order matters because the verb decides which options and
// arguments are allowed, and the defaults need to know what was given. The command is held by
// reference and must outlive the parser.
class ArgumentParser {
 public:
  explicit ArgumentParser(const CommandDeclaration& command) : command_(command) {}

  Result<Invocation> Parse(const std::vector<std::string>& words) {
    Invocation invocation;
    for (const std::string& word : words) {
      // Words after "--" are plain values, so a --help there does not ask for help.
      if (word == "--") break;
      if (IsHelpWord(word)) invocation.help = true;
    }
    std::vector<GivenOption> options;
    std::vector<std::string> positionals;
    // With --help the words are only looked at for the verb; errors wait.
    if (Status s = Split(words, options, positionals); !s && !invocation.help) return s;
    if (invocation.help) {
      // An unknown verb leaves the pointer null, and RunCommand() then prints the help of the
      // whole command.
      if (!positionals.empty()) invocation.verb = FindVerb(positionals.front());
      return invocation;
    }

    const std::vector<OptionDeclaration>* arguments = &command_.arguments;
    if (!command_.verbs.empty()) {
      const std::string more = "，请用 chengyao-cli " + command_.name + " --help 查看用法";
      if (positionals.empty()) return Status::Error("缺少子命令" + more);
      invocation.verb = FindVerb(positionals.front());
      if (invocation.verb == nullptr) return Status::Error("未知子命令“" + positionals.front() + "”" + more);
      // The verb is taken off so that the rest lines up with its arguments: "calendar terms 2000"
      // leaves "2000" for YEAR.
      positionals.erase(positionals.begin());
      arguments = &invocation.verb->arguments;
      invocation.arguments.verb_ = invocation.verb->name;
    }
    const VerbDeclaration* verb = invocation.verb;
    Arguments& args = invocation.arguments;

    for (const GivenOption& given : options) {
      // Split() takes an option that any verb knows; here it must belong to this verb or to the
      // command. "calendar terms 2000 --leap" splits without error and is refused at this point.
      const OptionDeclaration* decl = AllowedOption(given.name, verb);
      if (decl == nullptr) return Status::Error(Context(verb) + " 不接受选项 --" + given.name);
      // Defaults and arguments are stored later, so a hit here means the option was given twice.
      if (args.Has(given.name)) return Status::Error("选项 --" + given.name + " 重复");
      if (Status s = Store(args.given_, *decl, true, given.text); !s) return s;
    }
    // Surplus words are refused before any argument is read, and the message names the first of
    // them.
    if (positionals.size() > arguments->size()) {
      return Status::Error("多余的参数“" + positionals[arguments->size()] + "”");
    }
    // Words fill the arguments in declared order, so only those at the end can be left out. That
    // is why CheckDeclaration() wants the optional ones last.
    for (std::size_t i = 0; i < arguments->size(); ++i) {
      const OptionDeclaration& decl = (*arguments)[i];
      if (i < positionals.size()) {
        if (Status s = Store(args.given_, decl, false, positionals[i]); !s) return s;
      } else if (!decl.optional) {
        return Status::Error("缺少参数 " + decl.name + "（用法：" + UsageLine(command_, verb) + "）");
      }
    }
    for (const std::vector<OptionDeclaration>* decls : {&command_.options, verb ? &verb->options : nullptr}) {
      if (decls == nullptr) continue;
      for (const OptionDeclaration& decl : *decls) {
        // This runs after all given options are stored, because unless names another option whose
        // presence lifts the requirement, wherever it stood among the words.
        if (decl.required && !args.Has(decl.name) && (decl.unless.empty() || !args.Has(decl.unless))) {
          return Status::Error("缺少选项 --" + decl.name + " " + decl.Form());
        }
        if (decl.default_text && !args.Has(decl.name)) {
          // A default is read by the same rules as typed text but goes into defaults_, apart from
          // what the user gave.
          if (Status s = Store(args.defaults_, decl, true, *decl.default_text); !s) return s;
        }
      }
    }
    return invocation;
  }

 private:
  // Options (with their texts) and positional words, in order.
  Status Split(const std::vector<std::string>& words, std::vector<GivenOption>& options,
               std::vector<std::string>& positionals) const {
    Status first_error;
    auto note = [&](std::string message) {
      // A Status without an error tests true, so only the first message is kept. Splitting goes on
      // after it, so that the verb is still found when help was asked for.
      if (first_error) first_error = Status::Error(std::move(message));
    };
    bool options_done = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      if (!options_done && word == "--") {
        options_done = true;
        continue;
      }
      if (options_done || !LooksLikeShortOption(word)) {
        positionals.push_back(word);
        continue;
      }
      if (IsHelpWord(word)) continue;
      if (word.compare(0, 2, "--") != 0) {
        note("未知选项 " + word + "（选项以 -- 开头）");
        continue;
      }
      std::string name = word.substr(2);
      std::optional<std::string> inline_value;
      // Only the first "=" splits: "--name=a=b" gives the text "a=b". "--name=" gives an empty
      // text and does not take the next word. The value is copied before resize() cuts it off.
      if (auto eq = name.find('='); eq != std::string::npos) {
        inline_value = name.substr(eq + 1);
        name.resize(eq);
      }
      // The verb may come after its options, so the lookup covers all verbs. Its kind decides
      // whether the next word is a value.
      const OptionDeclaration* decl = AnyOption(name);
      if (decl == nullptr) {
        note("未知选项 --" + name);
      } else if (decl->kind == ValueKind::Flag) {
        if (inline_value) note("选项 --" + name + " 不带参数值");
        options.push_back({name, ""});
      } else if (inline_value) {
        options.push_back({name, *inline_value});
      } else if (i + 1 < words.size()) {
        // The next word is taken whatever it looks like, so a value may begin with a dash. The
        // increment keeps the loop from seeing it again.
        options.push_back({name, words[++i]});
      } else {
        note("选项 --" + name + " 缺少参数值");
      }
    }
    return first_error;
  }

  const VerbDeclaration* FindVerb(std::string_view name) const {
    for (const VerbDeclaration& verb : command_.verbs) {
      if (verb.name == name) return &verb;
    }
    return nullptr;
  }

  // Known to the command at all (any verb), so that its value is taken.
  const OptionDeclaration* AnyOption(std::string_view name) const {
    if (const OptionDeclaration* decl = FindDeclaration(command_.options, name)) return decl;
    for (const VerbDeclaration& verb : command_.verbs) {
      if (const OptionDeclaration* decl = FindDeclaration(verb.options, name)) return decl;
    }
    return nullptr;
  }

  // Narrower than AnyOption(): other verbs' options are not found. Without a verb only the
  // command's own options count.
  const OptionDeclaration* AllowedOption(std::string_view name, const VerbDeclaration* verb) const {
    if (const OptionDeclaration* decl = FindDeclaration(command_.options, name)) return decl;
    return verb ? FindDeclaration(verb->options, name) : nullptr;
  }

  std::string Context(const VerbDeclaration* verb) const {
    return command_.name + (verb ? " " + verb->name : "");
  }

  // Nothing is stored when reading fails. The error is worded here because ReadValue() gives the
  // reason alone, without the name or the text.
  static Status Store(std::map<std::string, ParsedValue, std::less<>>& values, const OptionDeclaration& decl,
                      bool is_option, const std::string& text) {
    Result<ParsedValue> value = ReadValue(decl, text);
    if (!value) return Status::Error(InvalidValue(decl.Title(is_option), text, value.message()));
    values[decl.name] = std::move(*value);
    return Status::Ok();
  }

  const CommandDeclaration& command_;
};

// The verb in the result points into command, so command must outlive the Invocation.
Result<Invocation> ParseArguments(const CommandDeclaration& command, const std::vector<std::string>& words) {
  return ArgumentParser(command).Parse(words);
}

// Checks the declaration itself, not a user's words. Parsing leans on these rules: names are
// unique, optional arguments come last and defaults can be read.
Status CheckDeclaration(const CommandDeclaration& command) {
  auto fault = [&](const std::string& what) { return Status::Error(command.name + "：" + what); };
  auto check_list = [&](const std::vector<OptionDeclaration>& decls, bool options) -> Status {
    bool optional_seen = false;
    for (const OptionDeclaration& decl : decls) {
      // The lookup returns the first entry of that name, so another address means an earlier entry
      // already has it.
      if (FindDeclaration(decls, decl.name) != &decl) return fault(decl.name + " 声明了两次");
      if (decl.default_text) {
        // Reading the default now reports a bad one as a fault of the declaration, before a user's
        // run meets it.
        if (Result<ParsedValue> v = ReadValue(decl, *decl.default_text); !v) {
          return fault(decl.name + " 的默认值不合它的类型：" + v.message());
        }
      }
      if (options && decl.required && decl.default_text) return fault(decl.name + " 必填却有默认值");
      if (!options && optional_seen && !decl.optional) return fault(decl.name + " 排在可省略的参数之后");
      optional_seen = optional_seen || decl.optional;
      if (decl.kind == ValueKind::Choice && decl.choices.empty()) return fault(decl.name + " 没有可选值");
    }
    return Status::Ok();
  };
  // Exactly one of the two must be there. With neither, true is compared with false; with both,
  // false with true; each is a fault.
  if (command.verbs.empty() != static_cast<bool>(command.run)) return fault("须有 run 或子命令之一");
  if (Status s = check_list(command.options, true); !s) return s;
  if (Status s = check_list(command.arguments, false); !s) return s;
  for (const VerbDeclaration& verb : command.verbs) {
    if (!verb.run) return fault(verb.name + " 没有 run");
    if (Status s = check_list(verb.arguments, false); !s) return s;
    if (Status s = check_list(verb.options, true); !s) return s;
    for (const OptionDeclaration& decl : verb.options) {
      if (FindDeclaration(command.options, decl.name)) return fault(decl.name + " 既是共同选项又是 " + verb.name + " 的选项");
      // Words are split before the verb is known: one name, one way of taking a value.
      for (const VerbDeclaration& other : command.verbs) {
        const OptionDeclaration* same = FindDeclaration(other.options, decl.name);
        // The verb is also compared with itself, which does no harm as the kinds are then equal.
        // Two kinds that both take a value may differ.
        if (same && (same->kind == ValueKind::Flag) != (decl.kind == ValueKind::Flag)) {
          return fault(decl.name + " 在 " + verb.name + " 与 " + other.name + " 中取值方式不同");
        }
      }
    }
  }
  return Status::Ok();
}

// Returns the exit code. A parse error goes to Fail() and help returns 0, in both cases before any
// run function is called.
int RunCommand(const CommandDeclaration& command, const std::vector<std::string>& words, CliOutput& out) {
  Result<Invocation> invocation = ParseArguments(command, words);
  if (!invocation) return Fail(out, invocation.message());
  if (invocation->help) {
    out.out << (invocation->verb ? VerbHelp(command, *invocation->verb) : CommandHelp(command));
    return 0;
  }
  // Parsing refuses a missing verb when the command has verbs, so a null verb means command.run is
  // the one to call.
  const RunFunction& run = invocation->verb ? invocation->verb->run : command.run;
  return run(invocation->arguments, out);
}

}  // namespace chengyao::cli
