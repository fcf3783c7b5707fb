// chengyao-cli bloodtest: the answers of the blood-type test.
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "tools/BloodType.h"

namespace chengyao::cli {
namespace {

const std::vector<std::string> kBloodTypes = {"A", "B", "AB", "O"};

// Returns the index into BloodTypeNames, or -1 for other text. The declaration admits only the
// words in kBloodTypes, so the two lists must agree for a valid index to come back.
int BloodTypeIndex(const std::string& text) {
  for (int t = 0; t < 4; ++t) {
    if (text == BloodTypeNames[t]) return t;
  }
  return -1;
}

int RunBloodTest(const Arguments& args, CliOutput& out) {
  // The order of the two types matters: for a transfusion the first is the donor, for heredity the
  // father.
  const int first = BloodTypeIndex(args.Text("TYPE1")), second = BloodTypeIndex(args.Text("TYPE2"));
  const std::string& mode = args.Text("mode");
  std::string answer;
  if (mode == "character") {
    answer = ShowPersonality(first, second);
  } else if (mode == "transfusion") {
    answer = ShowTransfusion(first, second);
  } else {
    // Only heredity is left, since the declaration admits three modes. A mode added there needs
    // its own branch, or it would be answered as heredity.
    answer = ShowHeredity(first, second);
  }
  if (args.Has("json")) {
    out.out << Json::Object().Set("mode", mode).Set("answer", answer).Dump() << "\n";
  } else {
    out.out << answer << "\n";
  }
  return 0;
}

CommandDeclaration BloodTestCommand() {
  return {
      .name = "bloodtest",
      .summary = "血型测试 / blood-type test",
      .options = {Choice("mode", {"character", "transfusion", "heredity"},
                         "性格、输血或遗传 / character, transfusion or heredity")
                      .Default("character"),
                  Flag("json", "JSON 输出 / JSON output")},
      .arguments = {Choice("TYPE1", kBloodTypes, "自己的血型（输血：供血者；遗传：父亲）/ first type")
                        .Label("血型1"),
                    Choice("TYPE2", kBloodTypes, "对方的血型（输血：受血者；遗传：母亲）/ second type")
                        .Label("血型2")},
      .run = RunBloodTest,
  };
}

}  // namespace

CHENGYAO_CLI_COMMAND(BloodTestCommand);

}  // namespace chengyao::cli
