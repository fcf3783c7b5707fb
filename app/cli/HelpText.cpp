/*
 * Turns command declarations into the text a user reads: the help pages for a terminal and the
 * groff source of the manual page. Both take their wording from the same pieces, UsageLine for the
 * synopsis and Detail or ArgumentDetail for an entry's help, so a declaration reads alike in
 * either. The terminal pages lay out their entries through Row, while the manual page passes
 * declared text through Roff and surrounds it with man macros. Nothing is cached: each call walks
 * the declarations afresh and returns a finished string.
 */
#include "app/cli/HelpText.h"

#include <algorithm>
#include <sstream>

namespace chengyao::cli {
namespace {

constexpr std::size_t kMaxListedOptions = 4;  // more are summed up as "[选项]"
constexpr std::size_t kHelpColumn = 26;

// CommandHelp and VerbHelp add this row after the declared options. They hold it by address, which
// static storage keeps valid.
const OptionDeclaration kHelpOption = Flag("help", "显示本帮助 / show this help");

std::string OptionToken(const OptionDeclaration& decl) {
  std::string token = "--" + decl.name;
  if (decl.kind != ValueKind::Flag) token.append(" ").append(decl.Form());
  return token;
}

std::string ArgumentToken(const OptionDeclaration& decl) {
  return decl.optional ? "[" + decl.name + "]" : decl.name;
}

// Required options as they must be written, the others listed or summed up.
std::string OptionTokens(const std::vector<const OptionDeclaration*>& options) {
  std::string required, optional;
  std::size_t optional_count = 0;
  for (const OptionDeclaration* decl : options) {
    // An option with an "unless" can be left out in some runs, so it is bracketed like an optional
    // one; Detail spells out the condition.
    if (decl->required && decl->unless.empty()) {
      required.append(" ").append(OptionToken(*decl));
    } else {
      ++optional_count;
      optional += " [" + OptionToken(*decl) + "]";
    }
  }
  // Four optional options are still listed one by one; a fifth replaces the whole list with the
  // summary. Required ones stay written out whatever their number.
  if (optional_count > kMaxListedOptions) optional = " [选项 / options]";
  return required + optional;
}

// The pointers refer into decls, so the list passed in must outlive the result. This lets VerbHelp
// mix options of the verb, of the command and kHelpOption without copying them.
std::vector<const OptionDeclaration*> Pointers(const std::vector<OptionDeclaration>& decls) {
  std::vector<const OptionDeclaration*> pointers;
  for (const OptionDeclaration& decl : decls) pointers.push_back(&decl);
  return pointers;
}

std::string Detail(const OptionDeclaration& decl) {
  std::string detail = decl.help;
  if (decl.required) detail += decl.unless.empty() ? "（必填）" : "（必填，除非给出 --" + decl.unless + "）";
  if (decl.default_text) detail += "（默认 " + *decl.default_text + "）";
  return detail;
}

// "  LEFT   help" with the help in one column (on the next line when LEFT is long).
void Row(std::ostringstream& os, const std::string& left, const std::string& help) {
  os << "  " << left;
  // The test also keeps the unsigned subtraction below from wrapping: a left part of up to 23
  // bytes gets at least one space, 24 or more moves the help to the next line. "--home DIR" is 10
  // bytes, so 14 spaces follow and the help starts after column 26. Bytes are counted, not display
  // width, so only ASCII left parts line up exactly.
  if (left.size() + 2 < kHelpColumn) {
    os << std::string(kHelpColumn - 2 - left.size(), ' ');
  } else {
    os << "\n" << std::string(kHelpColumn, ' ');
  }
  os << help << '\n';
}

// An argument's row also shows the form of its value ("YYYY-MM-DD").
std::string ArgumentDetail(const OptionDeclaration& decl) {
  const std::string form = decl.Form();
  // The form is left out where it would merely repeat the name, and for free text, which has no
  // particular form.
  return Detail(decl) + (form != decl.name && decl.kind != ValueKind::Text ? "：" + form : "");
}

void OptionRows(std::ostringstream& os, const std::vector<const OptionDeclaration*>& options) {
  for (const OptionDeclaration* decl : options) Row(os, OptionToken(*decl), Detail(*decl));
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
  // Going byte by byte is fine for UTF-8, since every byte of a multibyte character is above the
  // ASCII range and cannot match a backslash or hyphen.
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      // A bare hyphen may be typeset as a typographic one; the escaped form stays a plain minus,
      // so that "--zone" copied from the page still works.
      out += "\\-";
    } else {
      out += c;
    }
  }
  // groff takes a line starting with a dot or an apostrophe as a request; the zero-width \& in
  // front makes it ordinary text. Only the start of the text is guarded, so callers pass one line
  // at a time.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

void RoffOption(std::ostringstream& os, const OptionDeclaration& decl, bool is_option) {
  // .TP takes the next line as the tag and what follows as the indented body, so the tag must be
  // written as exactly one line before the help.
  os << ".TP\n";
  if (is_option) {
    os << ".B " << Roff("--" + decl.name);
    // The font changes stay outside Roff, which would escape their backslashes and print them
    // literally.
    if (decl.kind != ValueKind::Flag) os << " \\fI" << Roff(decl.Form()) << "\\fR";
    os << '\n';
  } else {
    os << ".I " << Roff(decl.name) << '\n';
  }
  os << Roff(is_option ? Detail(decl) : ArgumentDetail(decl)) << '\n';
}

void RoffCommand(std::ostringstream& os, const CommandDeclaration& command) {
  os << ".SS " << Roff(command.name) << "\n" << Roff(command.summary) << "\n.PP\n";
  if (command.verbs.empty()) {
    os << ".B " << Roff(UsageLine(command, nullptr)) << '\n';
    for (const OptionDeclaration& decl : command.arguments) RoffOption(os, decl, false);
    for (const OptionDeclaration& decl : command.options) RoffOption(os, decl, true);
  } else {
    // Options common to all verbs come before the first verb, matching their place in the usage
    // line.
    for (const OptionDeclaration& decl : command.options) RoffOption(os, decl, true);
    for (const VerbDeclaration& verb : command.verbs) {
      os << ".TP\n.B " << Roff(UsageLine(command, &verb)) << '\n' << Roff(verb.summary) << '\n';
      // Without entries to indent, the .RS and .RE pair is skipped.
      if (verb.arguments.empty() && verb.options.empty()) continue;
      // Indents the verb's arguments and options beneath the verb; the .RE after them must close
      // it, or later verbs would drift to the right.
      os << ".RS\n";
      for (const OptionDeclaration& decl : verb.arguments) RoffOption(os, decl, false);
      for (const OptionDeclaration& decl : verb.options) RoffOption(os, decl, true);
      os << ".RE\n";
    }
  }
  for (const std::string& line : command.notes) os << ".PP\n" << Roff(line) << '\n';
}

// Sorts pointers rather than the table, which keeps its registration order. Registrars in
// different source files run in no guaranteed order, so sorting by name gives the same listing in
// every build.
std::vector<const CommandDeclaration*> SortedCommands() {
  std::vector<const CommandDeclaration*> commands;
  for (const CommandDeclaration& command : CommandTable()) commands.push_back(&command);
  std::sort(commands.begin(), commands.end(),
            [](const CommandDeclaration* a, const CommandDeclaration* b) { return a->name < b->name; });
  return commands;
}

}  // namespace

std::string UsageLine(const CommandDeclaration& command, const VerbDeclaration* verb) {
  std::string line = "chengyao-cli " + command.name;
  // Without verbs the verb parameter is ignored, and arguments come before the options.
  if (command.verbs.empty()) {
    for (const OptionDeclaration& decl : command.arguments) line.append(" ").append(ArgumentToken(decl));
    return line + OptionTokens(Pointers(command.options));
  }
  line += OptionTokens(Pointers(command.options));
  // With no verb chosen, a placeholder stands for the verb and its own arguments and options.
  if (verb == nullptr) return line + " VERB ...";
  line += " " + verb->name;
  for (const OptionDeclaration& decl : verb->arguments) line.append(" ").append(ArgumentToken(decl));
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
  for (const CommandDeclaration* command : SortedCommands()) Row(os, command->name, command->summary);
  return os.str();
}

std::string CommandHelp(const CommandDeclaration& command) {
  std::ostringstream os;
  os << "用法 / usage: " << UsageLine(command, nullptr) << '\n' << command.summary << '\n';
  if (!command.arguments.empty()) {
    os << "\n参数 / arguments:\n";
    for (const OptionDeclaration& decl : command.arguments) Row(os, decl.name, ArgumentDetail(decl));
  }
  if (!command.verbs.empty()) {
    os << "\n子命令 / verbs:\n";
    for (const VerbDeclaration& verb : command.verbs) {
      // Only the verb's arguments are shown beside its name; its options are left to VerbHelp,
      // which the closing hint points to.
      std::string left = verb.name;
      for (const OptionDeclaration& decl : verb.arguments) left.append(" ").append(ArgumentToken(decl));
      Row(os, left, verb.summary);
    }
  }
  std::vector<const OptionDeclaration*> options = Pointers(command.options);
  options.push_back(&kHelpOption);
  os << (command.verbs.empty() ? "\n选项 / options:\n" : "\n共同选项 / common options:\n");
  OptionRows(os, options);
  if (!command.verbs.empty()) {
    os << "\n子命令的选项 / a verb's options: chengyao-cli " << command.name << " VERB --help\n";
  }
  Notes(os, command.notes);
  return os.str();
}

std::string VerbHelp(const CommandDeclaration& command, const VerbDeclaration& verb) {
  std::ostringstream os;
  os << "用法 / usage: " << UsageLine(command, &verb) << '\n' << verb.summary << '\n';
  if (!verb.arguments.empty()) {
    os << "\n参数 / arguments:\n";
    for (const OptionDeclaration& decl : verb.arguments) Row(os, decl.name, ArgumentDetail(decl));
  }
  // The verb's own options come first, then the common ones, then --help, so the specific ones are
  // seen at the top.
  std::vector<const OptionDeclaration*> options = Pointers(verb.options);
  for (const OptionDeclaration& decl : command.options) options.push_back(&decl);
  options.push_back(&kHelpOption);
  os << "\n选项 / options:\n";
  OptionRows(os, options);
  return os.str();
}

std::string ManualPage(const std::string& version) {
  // The fixed text below is already groff source and does not pass through Roff, so hyphens and
  // backslashes added to it must be escaped by hand.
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
  for (const CommandDeclaration* command : SortedCommands()) RoffCommand(os, *command);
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
