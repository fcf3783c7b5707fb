/*
 * Names status codes for logs and stops the program when a Result is misused.
 */
#include "platform/Status.h"

#include <cstdio>
#include <cstdlib>

namespace chengyao {

const char* StatusCodeName(StatusCode code) {
  switch (code) {
    case StatusCode::Ok: return "ok";
    case StatusCode::BadInput: return "bad input";
    case StatusCode::NotFound: return "not found";
    case StatusCode::Io: return "I/O";
    case StatusCode::DamagedData: return "damaged data";
  }
  // Reached only by a value outside the enum; without a default case, compilers can warn about an
  // unnamed new code.
  return "unknown";
}

namespace status_internal {

void ResultFromOkStatus() {
  std::fputs("chengyao: programming error: a Result was built from a successful Status\n", stderr);
  std::abort();
}

void ValueOfFailedResult(const Status& status) {
  // Prints the failure's own reason, which the abort would otherwise lose.
  std::fprintf(stderr, "chengyao: programming error: the value of a failed Result was read (%s: %s)\n",
               StatusCodeName(status.code()), status.message().c_str());
  std::abort();
}

}  // namespace status_internal
}  // namespace chengyao
