#include "app/cli/NatalSession.h"

#include "app/cli/BirthOptions.h"
#include "platform/ProgramDir.h"

namespace chengyao::cli {

Result<std::unique_ptr<NatalSession>> NatalSession::Start(const CliArgs& args, bool painted) {
  Result<BirthRecord> birth = ParseBirthOptions(args);
  if (!birth) return birth.status();
  Result<std::string> home = args.Has("home") ? PrepareProgramDir(*args.Get("home")) : ResolveProgramDir();
  if (!home) return home.status();
  std::unique_ptr<NatalSession> session(new NatalSession(painted));
  session->engine_ = std::make_unique<MZhanXingEx>(session->text_, session->picture_.canvas(), *home);
  if (!session->engine_->ComputeNatal(*birth)) return Status::Error(session->engine_->ErrorMessage());
  return session;
}

}  // namespace chengyao::cli
