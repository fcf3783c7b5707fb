// Child processes for tests of several programs sharing files.
//
//   pid_t writer = RunInChild([&] { return WriteMany(); });  // failures
//   EXPECT_EQ(WaitForChild(writer), 0);
#pragma once

#include <sys/types.h>

#include <functional>

namespace chengyao::test_support {

// False in test programs built to run under an emulator (qemu-user for
// arm64), where a forked child hangs; tests of several processes skip there:
//   if (!kCanForkChildren) GTEST_SKIP() << kNoForkReason;
#ifdef CHENGYAO_TESTS_EMULATED
inline constexpr bool kCanForkChildren = false;
#else
inline constexpr bool kCanForkChildren = true;
#endif
inline constexpr const char* kNoForkReason = "a forked child hangs under qemu-user";
// Likewise two threads replacing one file at once never finish there
// (natively the test takes a fifth of a second):
//   if (!kCanRaceThreads) GTEST_SKIP() << kNoThreadRaceReason;
inline constexpr bool kCanRaceThreads = kCanForkChildren;
inline constexpr const char* kNoThreadRaceReason = "two threads replacing one file spin under qemu-user";

// Runs body in a forked child that exits with body's result (capped at 100).
// Fork only while this process holds no file lock.
pid_t RunInChild(const std::function<int()>& body);

// The child's exit status; 1000 when it did not exit normally.
int WaitForChild(pid_t pid);

}  // namespace chengyao::test_support
