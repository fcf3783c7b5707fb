/*
 * Declares the options for a single chart and turns parsed arguments into a session holding a
 * computed engine. Start reads the birth, sets the province, decides daylight saving and only then
 * computes, each step working on the session's own birth_. A failed step returns its error, and
 * the half-built session is freed with its pointer.
 */
#include "app/cli/NatalSession.h"

#include "app/cli/BirthOptions.h"
#include "app/cli/HomeOption.h"
#include "places/ProvinceNames.h"

namespace chengyao::cli {

std::vector<OptionDeclaration> ChartOptions() {
  return Join(BirthOptions(BirthUse::Chart),
              {HomeOption(),
               Flag("precise-houses",
                    "精确宫位：真恒星时与真黄赤交角 / angles and cusps from true sidereal time and obliquity")});
}

std::vector<OptionDeclaration> BirthTimeOptions() {
  std::vector<std::string> provinces;
  for (std::string_view name : ProvinceNames) provinces.emplace_back(name);
  return {
      Choice("province", provinces, "出生省份，定夏令时所用时区 / province, for the tz database zone")
          .Default(std::string(ProvinceNames[0]))
          .Placeholder("PROVINCE"),
      Choice("dst", {"auto", "on", "off"},
             "夏令时校正：auto 按时区数据库，on 一律减一小时，off 不校正 / daylight-saving correction")
          .Default("off"),
      Flag("solar-time", "日柱与时柱按真太阳时 / day and hour pillars by true solar time"),
  };
}

// Any text but "auto" and "on" means no correction, the empty one included.
DstMode DstModeOf(const std::string& text) {
  if (text == "auto") return DstMode::Auto;
  if (text == "on") return DstMode::On;
  return DstMode::Off;
}

namespace {

// An unknown name falls back to entry 0, the same one --province has as its default.
int ProvinceIndex(const std::string& name) {
  for (int i = 0; i < kProvinceCount; ++i) {
    if (ProvinceNames[i] == name) return i;
  }
  return 0;
}

}  // namespace

Result<std::unique_ptr<NatalSession>> NatalSession::Start(const Arguments& args, bool painted) {
  Result<BirthInput> birth = ReadBirth(args, BirthUse::Chart);
  if (!birth) return birth.status();
  Result<std::string> home = HomeDir(args);
  if (!home) return home.status();
  std::unique_ptr<NatalSession> session(new NatalSession(painted));
  session->birth_ = ToBirthRecord(*birth);
  // An empty text means the command does not declare the option; birth_ then keeps its province.
  if (!args.Text("province").empty()) {
    session->birth_.province = static_cast<std::int16_t>(ProvinceIndex(args.Text("province")));
  }
  // Only the natal command declares the birth-time options; "dst" then has
  // its default, so the check runs (and warns) even when nothing is applied.
  if (!args.Text("dst").empty()) {
    Result<DaylightSavingDecision> decision =
        ApplyDaylightSaving(session->birth_, DstModeOf(args.Text("dst")));
    if (!decision) return decision.status();
    session->daylight_saving_ = *decision;
  }
  // The engine is built on the session's own text and canvas, so the session has to hold all three
  // together.
  session->engine_ = std::make_unique<MZhanXingEx>(session->text_, session->picture_.canvas(), *home);
  // Both switches are set before ComputeNatal, as they affect what it computes.
  session->engine_->ForcePreciseHouses(args.Has("precise-houses"));
  session->engine_->SetPillarsBySolarTime(args.Has("solar-time"));
  if (!session->engine_->ComputeNatal(session->birth_)) {
    return Status::Error(session->engine_->ErrorMessage());
  }
  return session;
}

}  // namespace chengyao::cli
