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
  return word.size() >= 2 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

std::string ChoiceList(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) text += i + 1 == choices.size() ? " 或 " : "、";
    text += choices[i];
  }
  return text;
}

// The value read by the spec's kind; an error carries the reason alone.
Result<ParsedValue> ReadValue(const ValueSpec& spec, const std::string& text) {
  using R = Result<ParsedValue>;
  ParsedValue value;
  value.text = text;
  auto out_of_range = [&](const std::string& reason) {
    return R::Error(spec.range_message.empty() ? reason : spec.range_message);
  };
  switch (spec.kind) {
    case ValueKind::Flag:
    case ValueKind::Text:
      return value;
    case ValueKind::Choice:
      if (std::find(spec.choices.begin(), spec.choices.end(), text) != spec.choices.end()) return value;
      return R::Error("应为 " + ChoiceList(spec.choices));
    case ValueKind::Integer: {
      Result<long long> within = ReadInteger(text, spec.min, spec.max);
      if (within) {
        value.integer = *within;
        return value;
      }
      if (ReadInteger(text, LLONG_MIN, LLONG_MAX)) return out_of_range(within.message());
      return R::Error(within.message());
    }
    case ValueKind::Real: {
      Result<double> within = ReadReal(text, spec.real_min, spec.real_max);
      if (within) {
        value.real = *within;
        return value;
      }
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
      if (spec.kind == ValueKind::Moment) {
        moment = ReadMomentParts(text);
      } else if (Result<CalendarDate> date = ReadDateParts(text); date) {
        moment = CalendarMoment{*date, {}};
      } else {
        moment = date.status();
      }
      if (!moment) return moment.status();
      if (Status years = CheckYear(moment->date.year, static_cast<int>(spec.min), static_cast<int>(spec.max));
          !years) {
        return out_of_range(years.message());
      }
      if (spec.kind != ValueKind::DateFields) {
        if (Status exists = CheckSolarDate(moment->date); !exists) {
          return R::Error(spec.no_such_day_message.empty() ? exists.message() : spec.no_such_day_message);
        }
      }
      value.moment = *moment;
      return value;
    }
    case ValueKind::Coordinate: {
      Result<Coordinate> coordinate = ReadCoordinateParts(text);
      if (!coordinate) return coordinate.status();
      if (Status within = CheckCoordinate(*coordinate, static_cast<int>(spec.max)); !within) {
        return out_of_range(within.message());
      }
      value.real = coordinate->value;
      return value;
    }
  }
  return value;
}

const ValueSpec* FindSpec(const std::vector<ValueSpec>& specs, std::string_view name) {
  for (const ValueSpec& spec : specs) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

struct GivenOption {
  std::string name;
  std::string text;
};

}  // namespace

class ArgumentParser {
 public:
  explicit ArgumentParser(const CommandSpec& command) : command_(command) {}

  Result<Invocation> Parse(const std::vector<std::string>& words) {
    Invocation invocation;
    for (const std::string& word : words) {
      if (word == "--") break;
      if (IsHelpWord(word)) invocation.help = true;
    }
    std::vector<GivenOption> options;
    std::vector<std::string> positionals;
    // With --help the words are only looked at for the verb; errors wait.
    if (Status s = Split(words, options, positionals); !s && !invocation.help) return s;
    if (invocation.help) {
      if (!positionals.empty()) invocation.verb = FindVerb(positionals.front());
      return invocation;
    }

    const std::vector<ValueSpec>* arguments = &command_.arguments;
    if (!command_.verbs.empty()) {
      const std::string more = "，请用 chengyao-cli " + command_.name + " --help 查看用法";
      if (positionals.empty()) return Status::Error("缺少子命令" + more);
      invocation.verb = FindVerb(positionals.front());
      if (invocation.verb == nullptr) return Status::Error("未知子命令“" + positionals.front() + "”" + more);
      positionals.erase(positionals.begin());
      arguments = &invocation.verb->arguments;
      invocation.arguments.verb_ = invocation.verb->name;
    }
    const VerbSpec* verb = invocation.verb;
    Arguments& args = invocation.arguments;

    for (const GivenOption& given : options) {
      const ValueSpec* spec = AllowedOption(given.name, verb);
      if (spec == nullptr) return Status::Error(Context(verb) + " 不接受选项 --" + given.name);
      if (args.Has(given.name)) return Status::Error("选项 --" + given.name + " 重复");
      if (Status s = Store(args.given_, *spec, true, given.text); !s) return s;
    }
    if (positionals.size() > arguments->size()) {
      return Status::Error("多余的参数“" + positionals[arguments->size()] + "”");
    }
    for (std::size_t i = 0; i < arguments->size(); ++i) {
      const ValueSpec& spec = (*arguments)[i];
      if (i < positionals.size()) {
        if (Status s = Store(args.given_, spec, false, positionals[i]); !s) return s;
      } else if (!spec.optional) {
        return Status::Error("缺少参数 " + spec.name + "（用法：" + UsageLine(command_, verb) + "）");
      }
    }
    for (const std::vector<ValueSpec>* specs : {&command_.options, verb ? &verb->options : nullptr}) {
      if (specs == nullptr) continue;
      for (const ValueSpec& spec : *specs) {
        if (spec.required && !args.Has(spec.name) && (spec.unless.empty() || !args.Has(spec.unless))) {
          return Status::Error("缺少选项 --" + spec.name + " " + spec.Form());
        }
        if (spec.default_text && !args.Has(spec.name)) {
          if (Status s = Store(args.defaults_, spec, true, *spec.default_text); !s) return s;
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
      if (auto eq = name.find('='); eq != std::string::npos) {
        inline_value = name.substr(eq + 1);
        name.resize(eq);
      }
      const ValueSpec* spec = AnyOption(name);
      if (spec == nullptr) {
        note("未知选项 --" + name);
      } else if (spec->kind == ValueKind::Flag) {
        if (inline_value) note("选项 --" + name + " 不带参数值");
        options.push_back({name, ""});
      } else if (inline_value) {
        options.push_back({name, *inline_value});
      } else if (i + 1 < words.size()) {
        options.push_back({name, words[++i]});
      } else {
        note("选项 --" + name + " 缺少参数值");
      }
    }
    return first_error;
  }

  const VerbSpec* FindVerb(std::string_view name) const {
    for (const VerbSpec& verb : command_.verbs) {
      if (verb.name == name) return &verb;
    }
    return nullptr;
  }

  // Known to the command at all (any verb), so that its value is taken.
  const ValueSpec* AnyOption(std::string_view name) const {
    if (const ValueSpec* spec = FindSpec(command_.options, name)) return spec;
    for (const VerbSpec& verb : command_.verbs) {
      if (const ValueSpec* spec = FindSpec(verb.options, name)) return spec;
    }
    return nullptr;
  }

  const ValueSpec* AllowedOption(std::string_view name, const VerbSpec* verb) const {
    if (const ValueSpec* spec = FindSpec(command_.options, name)) return spec;
    return verb ? FindSpec(verb->options, name) : nullptr;
  }

  std::string Context(const VerbSpec* verb) const {
    return command_.name + (verb ? " " + verb->name : "");
  }

  static Status Store(std::map<std::string, ParsedValue, std::less<>>& values, const ValueSpec& spec,
                      bool is_option, const std::string& text) {
    Result<ParsedValue> value = ReadValue(spec, text);
    if (!value) return Status::Error(InvalidValue(spec.Title(is_option), text, value.message()));
    values[spec.name] = std::move(*value);
    return Status::Ok();
  }

  const CommandSpec& command_;
};

Result<Invocation> ParseArguments(const CommandSpec& command, const std::vector<std::string>& words) {
  return ArgumentParser(command).Parse(words);
}

Status CheckDeclaration(const CommandSpec& command) {
  auto fault = [&](const std::string& what) { return Status::Error(command.name + "：" + what); };
  auto check_list = [&](const std::vector<ValueSpec>& specs, bool options) -> Status {
    bool optional_seen = false;
    for (const ValueSpec& spec : specs) {
      if (FindSpec(specs, spec.name) != &spec) return fault(spec.name + " 声明了两次");
      if (spec.default_text) {
        if (Result<ParsedValue> v = ReadValue(spec, *spec.default_text); !v) {
          return fault(spec.name + " 的默认值不合它的类型：" + v.message());
        }
      }
      if (options && spec.required && spec.default_text) return fault(spec.name + " 必填却有默认值");
      if (!options && optional_seen && !spec.optional) return fault(spec.name + " 排在可省略的参数之后");
      optional_seen = optional_seen || spec.optional;
      if (spec.kind == ValueKind::Choice && spec.choices.empty()) return fault(spec.name + " 没有可选值");
    }
    return Status::Ok();
  };
  if (command.verbs.empty() != static_cast<bool>(command.run)) return fault("须有 run 或子命令之一");
  if (Status s = check_list(command.options, true); !s) return s;
  if (Status s = check_list(command.arguments, false); !s) return s;
  for (const VerbSpec& verb : command.verbs) {
    if (!verb.run) return fault(verb.name + " 没有 run");
    if (Status s = check_list(verb.arguments, false); !s) return s;
    if (Status s = check_list(verb.options, true); !s) return s;
    for (const ValueSpec& spec : verb.options) {
      if (FindSpec(command.options, spec.name)) return fault(spec.name + " 既是共同选项又是 " + verb.name + " 的选项");
      // Words are split before the verb is known: one name, one way of taking a value.
      for (const VerbSpec& other : command.verbs) {
        const ValueSpec* same = FindSpec(other.options, spec.name);
        if (same && (same->kind == ValueKind::Flag) != (spec.kind == ValueKind::Flag)) {
          return fault(spec.name + " 在 " + verb.name + " 与 " + other.name + " 中取值方式不同");
        }
      }
    }
  }
  return Status::Ok();
}

int RunCommand(const CommandSpec& command, const std::vector<std::string>& words, CliOutput& out) {
  Result<Invocation> invocation = ParseArguments(command, words);
  if (!invocation) return Fail(out, invocation.message());
  if (invocation->help) {
    out.out << (invocation->verb ? VerbHelp(command, *invocation->verb) : CommandHelp(command));
    return 0;
  }
  const RunFunction& run = invocation->verb ? invocation->verb->run : command.run;
  return run(invocation->arguments, out);
}

}  // namespace chengyao::cli
