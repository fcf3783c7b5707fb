// chengyao-cli bloodtest: the answers of the blood-type test.
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "tools/BloodType.h"

namespace chengyao::cli {
namespace {

int ParseBloodType(const std::string& text) {
  for (int t = 0; t < 4; ++t) {
    if (text == BloodTypeNames[t]) return t;
  }
  return -1;
}

int RunBloodTest(const std::vector<std::string>& words, CliOutput& out) {
  Result<CliArgs> args = CliArgs::Parse(words, {"mode"}, {"json"});
  if (!args) return Fail(out, args.message());
  if (args->positional().size() != 2) {
    return Fail(out, "用法：chengyao-cli bloodtest --mode character|transfusion|heredity 血型1 血型2");
  }
  int first = ParseBloodType(args->positional()[0]), second = ParseBloodType(args->positional()[1]);
  if (first < 0 || second < 0) return Fail(out, "血型应为 A、B、AB 或 O");
  std::string mode = args->GetOr("mode", "character");
  std::string answer;
  if (mode == "character") {
    answer = ShowPersonality(first, second);
  } else if (mode == "transfusion") {
    answer = ShowTransfusion(first, second);
  } else if (mode == "heredity") {
    answer = ShowHeredity(first, second);
  } else {
    return Fail(out, "--mode 应为 character、transfusion 或 heredity：" + mode);
  }
  if (args->Has("json")) {
    out.out << Json::Object().Set("mode", mode).Set("answer", answer).Dump() << "\n";
  } else {
    out.out << answer << "\n";
  }
  return 0;
}

}  // namespace

CHENGYAO_CLI_COMMAND("bloodtest", "血型测试 / blood-type test", RunBloodTest);

}  // namespace chengyao::cli
