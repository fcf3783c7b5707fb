// chengyao-cli transit: the transit picture of a second moment inside the
// natal wheel.
#include <ostream>

#include "app/cli/BirthOptions.h"
#include "app/cli/Command.h"
#include "app/cli/NatalSession.h"

namespace chengyao::cli {
namespace {

Result<TransitMoment> ParseTransitMoment(const CliArgs& args) {
  auto at = args.Get("at");
  if (!at) return Result<TransitMoment>::Error("缺少 --at \"YYYY-MM-DD HH:MM\"");
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  auto space = at->find(' ');
  if (space == std::string::npos || !ParseDate(at->substr(0, space), y, mo, d) ||
      !ParseTime(at->substr(space + 1), h, mi) || y < 1 || y > 9999) {
    return Result<TransitMoment>::Error("--at 应为 \"YYYY-MM-DD HH:MM\"：" + *at);
  }
  auto zone = ParseInteger(args.GetOr("at-zone", "8"));
  if (!zone || *zone < 0 || *zone > 23) {
    return Result<TransitMoment>::Error("--at-zone 应为 0 至 23 的时区代码：" + args.GetOr("at-zone", ""));
  }
  TransitMoment t;
  t.year = static_cast<std::int16_t>(y);
  t.month = static_cast<std::int16_t>(mo);
  t.day = static_cast<std::int16_t>(d);
  t.hour = static_cast<std::int16_t>(h);
  t.minute = static_cast<std::int16_t>(mi);
  t.zone = static_cast<std::uint8_t>(*zone);
  return t;
}

int RunTransit(const std::vector<std::string>& words, CliOutput& out) {
  std::set<std::string> options = BirthValueOptions();
  options.insert({"at", "at-zone", "picture"});
  Result<CliArgs> args = CliArgs::Parse(words, options, BirthFlags());
  if (!args) return Fail(out, args.message());
  Result<TransitMoment> when = ParseTransitMoment(*args);
  if (!when) return Fail(out, when.message());
  auto picture = args->Get("picture");
  if (!picture) return Fail(out, "缺少 --picture FILE（.bmp、.jpg 或 .png）");
  if (Status s = CheckPictureName(*picture); !s) return Fail(out, s.message());
  Result<std::unique_ptr<NatalSession>> session = NatalSession::Start(*args, true);
  if (!session) return Fail(out, session.message());
  MZhanXingEx& engine = (*session)->engine();
  if (!engine.ComputeTransit(*when)) return Fail(out, engine.ErrorMessage());
  if (Status s = (*session)->picture().Save(*picture); !s) return Fail(out, s.message());
  out.out << "流年盘已保存：" << *picture << "\n";
  return 0;
}

int RunHover(const std::vector<std::string>& words, CliOutput& out) {
  Result<CliArgs> args = CliArgs::Parse(words, BirthValueOptions(), BirthFlags());
  if (!args) return Fail(out, args.message());
  if (args->positional().size() != 2) return Fail(out, "用法：chengyao-cli hover X Y 与出生资料选项");
  auto x = ParseInteger(args->positional()[0]), y = ParseInteger(args->positional()[1]);
  if (!x || !y || *x < -100000 || *x > 100000 || *y < -100000 || *y > 100000) {
    return Fail(out, "X 与 Y 应为图片上的整数坐标");
  }
  Result<std::unique_ptr<NatalSession>> session = NatalSession::Start(*args, false);
  if (!session) return Fail(out, session.message());
  out.out << (*session)->engine().HoverText(static_cast<int>(*x), static_cast<int>(*y)) << "\n";
  return 0;
}

}  // namespace

CHENGYAO_CLI_COMMAND("transit", "流年盘图片 / transit chart picture", RunTransit);
CHENGYAO_CLI_COMMAND("hover", "星盘提示 / hover hint at a picture point", RunHover);

}  // namespace chengyao::cli
