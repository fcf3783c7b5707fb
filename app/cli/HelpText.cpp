#include "app/cli/HelpText.h"

#include <algorithm>
#include <sstream>

namespace chengyao::cli {
namespace {

constexpr std::size_t kMaxListedOptions = 4;  // more are summed up as "[选项]"
constexpr std::size_t kHelpColumn = 26;

const ValueSpec kHelpOption = Flag("help", "显示本帮助 / show this help");

std::string OptionToken(const ValueSpec& spec) {
  std::string token = "--" + spec.name;
  if (spec.kind != ValueKind::Flag) token.append(" ").append(spec.Form());
  return token;
}

std::string ArgumentToken(const ValueSpec& spec) {
  return spec.optional ? "[" + spec.name + "]" : spec.name;
}

// Required options as they must be written, the others listed or summed up.
std::string OptionTokens(const std::vector<const ValueSpec*>& options) {
  std::string required, optional;
  std::size_t optional_count = 0;
  for (const ValueSpec* spec : options) {
    if (spec->required && spec->unless.empty()) {
      required.append(" ").append(OptionToken(*spec));
    } else {
      ++optional_count;
      optional += " [" + OptionToken(*spec) + "]";
    }
  }
  if (optional_count > kMaxListedOptions) optional = " [选项 / options]";
  return required + optional;
}

std::vector<const ValueSpec*> Pointers(const std::vector<ValueSpec>& specs) {
  std::vector<const ValueSpec*> pointers;
  for (const ValueSpec& spec : specs) pointers.push_back(&spec);
  return pointers;
}

std::string Detail(const ValueSpec& spec) {
  std::string detail = spec.help;
  if (spec.required) detail += spec.unless.empty() ? "（必填）" : "（必填，除非给出 --" + spec.unless + "）";
  if (spec.default_text) detail += "（默认 " + *spec.default_text + "）";
  return detail;
}

// "  LEFT   help" with the help in one column (on the next line when LEFT is long).
void Row(std::ostringstream& os, const std::string& left, const std::string& help) {
  os << "  " << left;
  if (left.size() + 2 < kHelpColumn) {
    os << std::string(kHelpColumn - 2 - left.size(), ' ');
  } else {
    os << "\n" << std::string(kHelpColumn, ' ');
  }
  os << help << '\n';
}

// An argument's row also shows the form of its value ("YYYY-MM-DD").
std::string ArgumentDetail(const ValueSpec& spec) {
  const std::string form = spec.Form();
  return Detail(spec) + (form != spec.name && spec.kind != ValueKind::Text ? "：" + form : "");
}

void OptionRows(std::ostringstream& os, const std::vector<const ValueSpec*>& options) {
  for (const ValueSpec* spec : options) Row(os, OptionToken(*spec), Detail(*spec));
}

void Notes(std::ostringstream& os, const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  os << '\n';
  for (const std::string& line : notes) os << line << '\n';
}

// ---- groff ----

// Text for a man page line: backslashes and hyphens escaped, a leading
// control character defused.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

void RoffOption(std::ostringstream& os, const ValueSpec& spec, bool is_option) {
  os << ".TP\n";
  if (is_option) {
    os << ".B " << Roff("--" + spec.name);
    if (spec.kind != ValueKind::Flag) os << " \\fI" << Roff(spec.Form()) << "\\fR";
    os << '\n';
  } else {
    os << ".I " << Roff(spec.name) << '\n';
  }
  os << Roff(is_option ? Detail(spec) : ArgumentDetail(spec)) << '\n';
}

void RoffCommand(std::ostringstream& os, const CommandSpec& command) {
  os << ".SS " << Roff(command.name) << "\n" << Roff(command.summary) << "\n.PP\n";
  if (command.verbs.empty()) {
    os << ".B " << Roff(UsageLine(command, nullptr)) << '\n';
    for (const ValueSpec& spec : command.arguments) RoffOption(os, spec, false);
    for (const ValueSpec& spec : command.options) RoffOption(os, spec, true);
  } else {
    for (const ValueSpec& spec : command.options) RoffOption(os, spec, true);
    for (const VerbSpec& verb : command.verbs) {
      os << ".TP\n.B " << Roff(UsageLine(command, &verb)) << '\n' << Roff(verb.summary) << '\n';
      if (verb.arguments.empty() && verb.options.empty()) continue;
      os << ".RS\n";
      for (const ValueSpec& spec : verb.arguments) RoffOption(os, spec, false);
      for (const ValueSpec& spec : verb.options) RoffOption(os, spec, true);
      os << ".RE\n";
    }
  }
  for (const std::string& line : command.notes) os << ".PP\n" << Roff(line) << '\n';
}

std::vector<const CommandSpec*> SortedCommands() {
  std::vector<const CommandSpec*> commands;
  for (const CommandSpec& command : CommandTable()) commands.push_back(&command);
  std::sort(commands.begin(), commands.end(),
            [](const CommandSpec* a, const CommandSpec* b) { return a->name < b->name; });
  return commands;
}

}  // namespace

std::string UsageLine(const CommandSpec& command, const VerbSpec* verb) {
  std::string line = "chengyao-cli " + command.name;
  if (command.verbs.empty()) {
    for (const ValueSpec& spec : command.arguments) line.append(" ").append(ArgumentToken(spec));
    return line + OptionTokens(Pointers(command.options));
  }
  line += OptionTokens(Pointers(command.options));
  if (verb == nullptr) return line + " VERB ...";
  line += " " + verb->name;
  for (const ValueSpec& spec : verb->arguments) line.append(" ").append(ArgumentToken(spec));
  return line + OptionTokens(Pointers(verb->options));
}

std::string ProgramHelp(const std::string& version) {
  std::ostringstream os;
  os << "澄曜天文占星 chengyao-cli " << version << "\n"
     << "用法 / usage: chengyao-cli COMMAND [OPTIONS]\n"
     << "       chengyao-cli COMMAND --help   一个命令的用法 / usage of one command\n\n";
  Row(os, "--help", "显示本帮助 / show this help");
  Row(os, "--version", "显示版本 / show the version");
  Row(os, "--manpage", "输出手册页 (groff) / print the manual page");
  os << "\n命令 / commands:\n";
  for (const CommandSpec* command : SortedCommands()) Row(os, command->name, command->summary);
  return os.str();
}

std::string CommandHelp(const CommandSpec& command) {
  std::ostringstream os;
  os << "用法 / usage: " << UsageLine(command, nullptr) << '\n' << command.summary << '\n';
  if (!command.arguments.empty()) {
    os << "\n参数 / arguments:\n";
    for (const ValueSpec& spec : command.arguments) Row(os, spec.name, ArgumentDetail(spec));
  }
  if (!command.verbs.empty()) {
    os << "\n子命令 / verbs:\n";
    for (const VerbSpec& verb : command.verbs) {
      std::string left = verb.name;
      for (const ValueSpec& spec : verb.arguments) left.append(" ").append(ArgumentToken(spec));
      Row(os, left, verb.summary);
    }
  }
  std::vector<const ValueSpec*> options = Pointers(command.options);
  options.push_back(&kHelpOption);
  os << (command.verbs.empty() ? "\n选项 / options:\n" : "\n共同选项 / common options:\n");
  OptionRows(os, options);
  if (!command.verbs.empty()) {
    os << "\n子命令的选项 / a verb's options: chengyao-cli " << command.name << " VERB --help\n";
  }
  Notes(os, command.notes);
  return os.str();
}

std::string VerbHelp(const CommandSpec& command, const VerbSpec& verb) {
  std::ostringstream os;
  os << "用法 / usage: " << UsageLine(command, &verb) << '\n' << verb.summary << '\n';
  if (!verb.arguments.empty()) {
    os << "\n参数 / arguments:\n";
    for (const ValueSpec& spec : verb.arguments) Row(os, spec.name, ArgumentDetail(spec));
  }
  std::vector<const ValueSpec*> options = Pointers(verb.options);
  for (const ValueSpec& spec : command.options) options.push_back(&spec);
  options.push_back(&kHelpOption);
  os << "\n选项 / options:\n";
  OptionRows(os, options);
  return os.str();
}

std::string ManualPage(const std::string& version) {
  std::ostringstream os;
  // The coding line lets man(1) hand the UTF-8 text to groff's preconv.
  os << "'\\\" -*- coding: utf-8 -*-\n"
     << ".TH CHENGYAO\\-CLI 1 \"\" \"chengyao\\-cli " << Roff(version) << "\" \"澄曜天文占星\"\n"
     << ".SH NAME\nchengyao\\-cli \\- 澄曜天文占星的命令行 / "
        "the chart engine, calendar, places and record store from a shell\n"
     << ".SH SYNOPSIS\n.B chengyao\\-cli\n.I COMMAND\n.RI [ OPTIONS ]\n.br\n"
     << ".B chengyao\\-cli\n.I COMMAND\n.RI [ VERB ]\n.B \\-\\-help\n.br\n"
     << ".B chengyao\\-cli\n.BR \\-\\-help \" | \" \\-\\-version \" | \" \\-\\-manpage\n"
     << ".SH DESCRIPTION\n"
     << "Every capability of the desktop program has its command. Options may stand anywhere "
        "after the command, as \\fB\\-\\-zone 8\\fR or \\fB\\-\\-zone=8\\fR; \\fB\\-\\-\\fR ends "
        "them. Dates are written YYYY\\-MM\\-DD, times HH:MM, moments \"YYYY\\-MM\\-DD HH:MM\", "
        "coordinates D:M (degrees and minutes, east and north positive, a minus sign before "
        "the degrees making the whole value negative). Numbers are plain decimals: no blanks, "
        "no \\(lq+\\(rq, no hexadecimal.\n"
     << ".SH COMMANDS\n";
  for (const CommandSpec* command : SortedCommands()) RoffCommand(os, *command);
  os << ".SH EXIT STATUS\n.TP\n.B 0\nsuccess, and every \\fB\\-\\-help\\fR\n.TP\n.B 2\n"
        "bad arguments or a failed operation; one line \\(lq错误：…\\(rq on standard error\n"
     << ".SH ENVIRONMENT\n.TP\n.B CHENGYAO_HOME\n"
        "the folder holding \\fIskydat/\\fR, in place of the executable's folder\n"
     << ".SH FILES\n.TP\n.I skydat/dili.ini\nthe cities and their coordinates, by province\n"
        ".TP\n.I skydat/set.ini\nthe chart settings\n.TP\n.I skydat/zxinit.ini\n"
        "the window state and the case categories\n.TP\n.I skydat/drune0.dat\n"
        "the record store of cases (with drune1.dat, ...)\n";
  return os.str();
}

}  // namespace chengyao::cli
