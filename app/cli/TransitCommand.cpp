// chengyao-cli transit: the transit picture of a second moment inside the
// natal wheel; chengyao-cli hover: the hint under a point of the picture.
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/NatalSession.h"

namespace chengyao::cli {
namespace {

// The narrowing casts rely on the option declarations: --at allows years 1900 to 2100 and
// --at-zone codes 0 to 23, which fit 16 and 8 bits. Wider bounds there need a second look at these
// types.
TransitMoment TransitFromOptions(const Arguments& args) {
  const CalendarMoment at = args.Moment("at");
  TransitMoment t;
  t.year = static_cast<std::int16_t>(at.date.year);
  t.month = static_cast<std::int16_t>(at.date.month);
  t.day = static_cast<std::int16_t>(at.date.day);
  t.hour = static_cast<std::int16_t>(at.time.hour);
  t.minute = static_cast<std::int16_t>(at.time.minute);
  t.zone = static_cast<std::uint8_t>(args.Integer("at-zone"));
  return t;
}

// The file name is checked before the chart is computed, so a bad name costs no work. Save runs
// only after ComputeTransit has succeeded, so a failed transit writes no picture.
int RunTransit(const Arguments& args, CliOutput& out) {
  const std::string& picture = args.Text("picture");
  if (Status s = CheckPictureName(picture); !s) return Fail(out, s.message());
  // The session is started with painting on because its picture is saved below; hover starts it
  // with painting off.
  Result<std::unique_ptr<NatalSession>> session = NatalSession::Start(args, true);
  if (!session) return Fail(out, session.message());
  MZhanXingEx& engine = (*session)->engine();
  if (!engine.ComputeTransit(TransitFromOptions(args))) return Fail(out, engine.ErrorMessage());
  if (Status s = (*session)->picture().Save(picture); !s) return Fail(out, s.message());
  out.out << "流年盘已保存：" << picture << "\n";
  return 0;
}

// Only the natal chart is computed, so the hint belongs to the natal wheel and no file is written.
int RunHover(const Arguments& args, CliOutput& out) {
  Result<std::unique_ptr<NatalSession>> session = NatalSession::Start(args, false);
  if (!session) return Fail(out, session.message());
  // The declared bounds of ±100000 keep both casts within int.
  const int x = static_cast<int>(args.Integer("X")), y = static_cast<int>(args.Integer("Y"));
  out.out << (*session)->engine().HoverText(x, y) << "\n";
  return 0;
}

// The names at, at-zone and picture are the keys read by TransitFromOptions and RunTransit.
CommandDeclaration TransitCommand() {
  return {
      .name = "transit",
      .summary = "流年盘图片 / transit chart picture",
      .options = Join(ChartOptions(),
                      {// The transit-time dialog's own year bounds.
                       Moment("at", "流年时间（公历）/ the transit moment (Gregorian)")
                           .Years(1900, 2100, "年份最大范围1900-2100")
                           .NoSuchDay("不存在这个流年时间")
                           .Required(),
                       Integer("at-zone", "CODE", 0, 23, "流年时间的时区代码 / time-zone code of --at")
                           .Default("8"),
                       Text("picture", "FILE", "保存图片（.bmp、.jpg、.png、.svg、.pdf）/ the picture to write").Required()}),
      .run = RunTransit,
  };
}

// X and Y are positional arguments, unlike the chart options, and may be negative.
CommandDeclaration HoverCommand() {
  return {
      .name = "hover",
      .summary = "星盘提示 / hover hint at a picture point",
      .options = ChartOptions(),
      .arguments = {Integer("X", "X", -100000, 100000, "图片上的横坐标 / picture x").Label("X"),
                    Integer("Y", "Y", -100000, 100000, "图片上的纵坐标 / picture y").Label("Y")},
      .run = RunHover,
  };
}

}  // namespace

CHENGYAO_CLI_COMMAND(TransitCommand);
CHENGYAO_CLI_COMMAND(HoverCommand);

}  // namespace chengyao::cli
