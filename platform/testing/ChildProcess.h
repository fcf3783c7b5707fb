// Child processes for tests of several programs sharing files.
//
//   pid_t writer = RunInChild([&] { return WriteMany(); });  // failures
//   EXPECT_EQ(WaitForChild(writer), 0);
#pragma once

#include <sys/types.h>

#include <functional>

namespace chengyao::testing {

// Runs body in a forked child that exits with body's result (capped at 100).
// Fork only while this process holds no file lock.
pid_t RunInChild(const std::function<int()>& body);

// The child's exit status; 1000 when it did not exit normally.
int WaitForChild(pid_t pid);

}  // namespace chengyao::testing
