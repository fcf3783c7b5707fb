/*
 * Forks a child to run a function and passes its result back as the exit status.
 */
#include "platform/testing/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace chengyao::test_support {

pid_t RunInChild(const std::function<int()>& body) {
  pid_t pid = ::fork();
  // A status keeps eight bits, so 256 failures uncapped would read as 0.
  if (pid == 0) ::_exit(std::min(body(), 100));
  return pid;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return 1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
}

}  // namespace chengyao::test_support
