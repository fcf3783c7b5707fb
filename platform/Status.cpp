#include "platform/Status.h"

#include <cstdio>
#include <cstdlib>

namespace chengyao {

const char* StatusCodeName(StatusCode code) {
  switch (code) {
    case StatusCode::kOk: return "ok";
    case StatusCode::kBadInput: return "bad input";
    case StatusCode::kNotFound: return "not found";
    case StatusCode::kIo: return "I/O";
    case StatusCode::kDamagedData: return "damaged data";
  }
  return "unknown";
}

namespace status_internal {

void ResultFromOkStatus() {
  std::fputs("chengyao: programming error: a Result was built from a successful Status\n", stderr);
  std::abort();
}

void ValueOfFailedResult(const Status& status) {
  std::fprintf(stderr, "chengyao: programming error: the value of a failed Result was read (%s: %s)\n",
               StatusCodeName(status.code()), status.message().c_str());
  std::abort();
}

}  // namespace status_internal
}  // namespace chengyao
