#include "app/cli/NatalSession.h"

#include "app/cli/BirthOptions.h"
#include "app/cli/HomeOption.h"

namespace chengyao::cli {

std::vector<ValueSpec> ChartOptions() {
  return Join(BirthOptions(BirthUse::kChart), {HomeOption()});
}

Result<std::unique_ptr<NatalSession>> NatalSession::Start(const Arguments& args, bool painted) {
  Result<BirthInput> birth = ReadBirth(args, BirthUse::kChart);
  if (!birth) return birth.status();
  Result<std::string> home = HomeDir(args);
  if (!home) return home.status();
  std::unique_ptr<NatalSession> session(new NatalSession(painted));
  session->engine_ = std::make_unique<MZhanXingEx>(session->text_, session->picture_.canvas(), *home);
  if (!session->engine_->ComputeNatal(ToBirthRecord(*birth))) {
    return Status::Error(session->engine_->ErrorMessage());
  }
  return session;
}

}  // namespace chengyao::cli
