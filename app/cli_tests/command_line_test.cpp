// The command declarations in process: the parser on a small declaration of
// its own, and every registered command's declaration, help and manual page.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "app/cli/HelpText.h"
#include "platform/testing/TempDir.h"

namespace chengyao::cli {
namespace {

// Gives the sample verbs a handler to declare. The tests on the sample stop after parsing, so it
// is not run.
int Noop(const Arguments&, CliOutput&) { return 0; }

// A command with verbs, common and verb options of several kinds.
CommandDeclaration Sample() {
  // Each verb lists its positional words first, then its options, then its handler. The home
  // option sits on the command, so it is accepted both before and after the verb, while json is
  // declared separately by the two verbs that take it. The label on N replaces the name in
  // messages about a bad value, but a missing word is still reported as N.
  return {
      .name = "sample",
      .summary = "示例",
      .options = {Text("home", "DIR", "文件夹")},
      .verbs = {
          {"show", "显示", {Integer("N", "N", 0, 99, "序号").Label("序号")},
           {Flag("json", "JSON"), Integer("zone", "CODE", 0, 23, "时区").Default("8")}, Noop},
          {"add", "增加", {},
           {Date("date", "日期").Required(), Time("time", "时间").Default("12:00"),
            Longitude("lon", "经度"), Flag("json", "JSON")},
           Noop},
          {"range", "范围", {Date("FROM", "起"), Date("TO", "止").Optional()}, {}, Noop},
      },
  };
}

// Splits on whitespace only and knows no quotes, so a test word cannot contain a space. An empty
// line gives no words, which is how the missing-verb case is made.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(CommandLine, ParsesWordsAgainstTheDeclaration) {
  const CommandDeclaration sample = Sample();
  // A faulty sample would make the rows below fail for the wrong reason, so the test ends here if
  // the declaration is not accepted.
  ASSERT_TRUE(CheckDeclaration(sample).ok()) << CheckDeclaration(sample).message();
  // Limits are tried just outside the range: 100 against 0 to 99, 24 against 0 to 23, 181:0
  // against 180:0. February 29 parses for 2000, a leap year, and is refused for 2001.
  const struct {
    const char* words;
    const char* error;  // nullptr: parses
  } kCases[] = {
      {"show 5", nullptr},
      {"--home /tmp show 5 --json", nullptr},
      {"show --zone=9 5", nullptr},
      {"add --date 2000-02-29", nullptr},
      {"range 2000-01-01", nullptr},
      {"range 2000-01-01 2000-01-02", nullptr},
      {"range -- -1-01-01", nullptr},
      {"range -1-01-01", nullptr},  // a negative year is a value, not an option
      {"", "缺少子命令"},
      {"frobnicate", "未知子命令“frobnicate”"},
      {"show", "缺少参数 N"},
      {"show 5 6", "多余的参数“6”"},
      {"show x", "序号无效：x（应为十进制整数）"},
      {"show 100", "序号无效：100（应在 0 至 99 之间）"},
      {"show 5 --bogus", "未知选项 --bogus"},
      {"show 5 -json", "未知选项 -json"},
      {"show 5 -j", "未知选项 -j"},
      {"show 5 --json --json", "选项 --json 重复"},
      {"show 5 --json=1", "选项 --json 不带参数值"},
      {"show 5 --zone", "选项 --zone 缺少参数值"},
      {"show 5 --zone 24", "--zone 无效：24（应在 0 至 23 之间）"},
      {"show 5 --date 2000-01-01", "sample show 不接受选项 --date"},
      {"add", "缺少选项 --date YYYY-MM-DD"},
      {"add --date 2001-02-29", "--date 无效：2001-02-29（不存在这个日期）"},
      {"add --date 2000-01-01 --time 24:00", "--time 无效：24:00"},
      {"add --date 2000-01-01 --lon 181:0", "--lon 无效：181:0（经度应在 -180:0 至 180:0 之间"},
      {"add --date 2000-01-01 stray", "多余的参数“stray”"},
      {"range 2000-01-01 2000-02-30", "TO 无效：2000-02-30（不存在这个日期）"},
  };
  for (const auto& c : kCases) {
    Result<Invocation> parsed = ParseArguments(sample, Words(c.words));
    if (c.error == nullptr) {
      EXPECT_TRUE(parsed.ok()) << c.words << ": " << parsed.message();
    } else {
      // A row that wrongly parses ends the test, as there is no error text to compare; a wrong
      // message is only recorded and the loop goes on.
      ASSERT_FALSE(parsed.ok()) << c.words;
      EXPECT_NE(parsed.message().find(c.error), std::string::npos) << c.words << ": " << parsed.message();
    }
  }
}

TEST(CommandLine, GivesTypedValuesAndDefaults) {
  const CommandDeclaration sample = Sample();
  Result<Invocation> show = ParseArguments(sample, Words("show 7 --home /x"));
  ASSERT_TRUE(show.ok()) << show.message();
  EXPECT_EQ(show->arguments.verb(), "show");
  EXPECT_EQ(show->arguments.Integer("N"), 7);
  EXPECT_EQ(show->arguments.Integer("zone"), 8);  // the default
  // Has tells whether the option was typed, not whether a value can be read: zone gives 8 from its
  // default and still counts as absent.
  EXPECT_FALSE(show->arguments.Has("zone"));
  EXPECT_EQ(show->arguments.Get("home"), "/x");
  // The value -0:30 begins with a dash yet belongs to --lon, and the date uses the "=" form with
  // an unpadded year.
  Result<Invocation> add = ParseArguments(sample, Words("add --lon -0:30 --date=1-02-03"));
  ASSERT_TRUE(add.ok()) << add.message();
  EXPECT_EQ(add->arguments.Date("date"), (CalendarDate{1, 2, 3}));
  EXPECT_EQ(add->arguments.Time("time"), (ClockTime{12, 0}));
  // The sign must survive a zero degree part: 30 minutes are 30/60 = 0.5 degrees, so -0:30 is -0.5
  // and not 0.5.
  EXPECT_DOUBLE_EQ(add->arguments.Real("lon"), -0.5);
}

TEST(CommandLine, HelpWinsOverEveryOtherWord) {
  const CommandDeclaration sample = Sample();
  // Some of these would be refused without the help word: --bogus is unknown, "show 5 6" has a
  // word too many, and x is no date. Help counts whether it comes before or after the fault.
  for (const char* words : {"--help", "-h", "show --help", "--bogus show 5 6 --help", "add -h --date x"}) {
    Result<Invocation> parsed = ParseArguments(sample, Words(words));
    ASSERT_TRUE(parsed.ok()) << words << ": " << parsed.message();
    EXPECT_TRUE(parsed->help) << words;
  }
  EXPECT_EQ(ParseArguments(sample, Words("show --help"))->verb->name, "show");
  // With no verb named the pointer is null, so code that handles help must test it before use.
  EXPECT_EQ(ParseArguments(sample, Words("--help"))->verb, nullptr);
  // After "--" it is a word like any other.
  EXPECT_FALSE(ParseArguments(sample, Words("range -- --help")).ok());
}

TEST(CommandLine, EveryRegisteredDeclarationIsSound) {
  // The loop below would pass on an empty table without checking anything; this floor prevents
  // that.
  ASSERT_GE(CommandTable().size(), 8u);
  for (const CommandDeclaration& command : CommandTable()) {
    Status s = CheckDeclaration(command);
    EXPECT_TRUE(s.ok()) << s.message();
    // Addresses are compared, not names. Of two entries with the same name, the lookup can return
    // only one, so the other fails here.
    EXPECT_EQ(FindCommand(command.name), &command) << command.name << " is registered twice";
  }
}

TEST(CommandLine, EveryCommandAndVerbHasHelp) {
  for (const CommandDeclaration& command : CommandTable()) {
    std::vector<std::vector<std::string>> asks = {{"--help"}};
    for (const VerbDeclaration& verb : command.verbs) asks.push_back({verb.name, "--help"});
    for (const auto& words : asks) {
      std::ostringstream out, err;
      CliOutput streams{out, err};
      // Runs in process with two separate string streams, so help is shown to go to standard
      // output and leave the error stream empty.
      EXPECT_EQ(RunCommand(command, words, streams), 0) << command.name << " " << words[0];
      EXPECT_EQ(out.str().rfind("用法 / usage: chengyao-cli " + command.name, 0), 0u) << out.str();
      EXPECT_EQ(err.str(), "");
      // Every option the command or verb takes is listed.
      const VerbDeclaration* verb = nullptr;
      // For a plain --help no verb has that name, so the pointer stays null and the command's own
      // options are checked instead.
      for (const VerbDeclaration& v : command.verbs) {
        if (v.name == words[0]) verb = &v;
      }
      for (const OptionDeclaration& decl : verb ? verb->options : command.options) {
        EXPECT_NE(out.str().find("--" + decl.name), std::string::npos) << command.name << " " << decl.name;
      }
    }
  }
}

TEST(CommandLine, ManualPageDescribesEveryCommandAndOption) {
  const std::string page = ManualPage("3.5.0");
  // The page must open with the coding tag, since groff's preconv looks for it only in the first
  // lines.
  EXPECT_EQ(page.rfind("'\\\" -*- coding: utf-8 -*-\n.TH CHENGYAO\\-CLI 1 ", 0), 0u) << page.substr(0, 80);
  for (const char* section : {"\n.SH NAME\n", "\n.SH SYNOPSIS\n", "\n.SH DESCRIPTION\n", "\n.SH COMMANDS\n",
                              "\n.SH EXIT STATUS\n", "\n.SH ENVIRONMENT\n", "\n.SH FILES\n"}) {
    EXPECT_NE(page.find(section), std::string::npos) << section;
  }
  // The page writes hyphens as \- so that roff prints a real minus sign; the searched text needs
  // the same form, with --home becoming \-\-home.
  auto escaped = [](std::string text) {
    std::string out;
    for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  for (const CommandDeclaration& command : CommandTable()) {
    EXPECT_NE(page.find("\n.SS " + escaped(command.name) + "\n"), std::string::npos) << command.name;
    // Collects the options of the command and of its verbs as pointers into the table, without
    // copying the declarations.
    std::vector<const OptionDeclaration*> options;
    for (const OptionDeclaration& decl : command.options) options.push_back(&decl);
    for (const VerbDeclaration& verb : command.verbs) {
      for (const OptionDeclaration& decl : verb.options) options.push_back(&decl);
    }
    for (const OptionDeclaration* decl : options) {
      EXPECT_NE(page.find(".B " + escaped("--" + decl->name)), std::string::npos) << command.name << " " << decl->name;
    }
  }
  // No line may start with a stray control character.
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '.') {
      // Roff reads a line beginning with an apostrophe as a control line, so text starting that
      // way would vanish from the page. Only the comment form '\" is let through.
      EXPECT_TRUE(line.empty() || line[0] != '\'' || line.rfind("'\\\"", 0) == 0) << line;
      continue;
    }
    // A line starting with a dot must be one of the expected requests. These are prefix tests, so
    // .B also admits .BR, while .br has to stand alone.
    EXPECT_TRUE(line.rfind(".TH", 0) == 0 || line.rfind(".SH", 0) == 0 || line.rfind(".SS", 0) == 0 ||
                line.rfind(".TP", 0) == 0 || line.rfind(".PP", 0) == 0 || line.rfind(".B", 0) == 0 ||
                line.rfind(".I", 0) == 0 || line.rfind(".RS", 0) == 0 || line.rfind(".RE", 0) == 0 ||
                line.rfind(".RI", 0) == 0 || line == ".br")
        << line;
  }
}

TEST(CommandLine, ManualPageRendersWithoutWarnings) {
  // The shell's command -v gives a nonzero status when groff is not found; the skip then leaves
  // the test at once.
  if (std::system("command -v groff > /dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  chengyao::test_support::TempDir dir;
  const std::string page = dir.File("chengyao-cli.1");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before groff opens it.
  std::ofstream(page) << ManualPage("3.5.0");
  // -k converts the UTF-8 input, -ww turns on all warnings and -z drops the formatted page, so
  // what reaches the pipe is diagnostics alone.
  const std::string command = "groff -k -man -Tutf8 -ww -z " + page + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string warnings;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) warnings.append(buffer, n);
  // The raw wait status is zero only for a normal exit with status 0.
  EXPECT_EQ(::pclose(pipe), 0);
  // The cut merely keeps a failure report short; the piece is empty exactly when there were no
  // warnings.
  EXPECT_EQ(warnings.substr(0, 2000), "");
}

}  // namespace
}  // namespace chengyao::cli
