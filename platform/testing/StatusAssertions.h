// GoogleTest checks for Status and Result<T> that print the failure's code
// and message, where EXPECT_TRUE(status) would only say "false":
//
//   ASSERT_OK(store.Open(home, kThisProgramKind));
//   EXPECT_OK(ini.WriteInteger("pan", "pos", 5));
//   EXPECT_NOT_OK(ParseCoordinate("12"));
//   EXPECT_STATUS_CODE(io.ReadFile(missing), StatusCode::NotFound);
#pragma once

#include <gtest/gtest.h>

#include "platform/Status.h"

namespace chengyao::test_support {

// The two overloads let the checks below take either a Status or a Result<T>; the argument's type
// picks the one that supplies the Status. The caller must keep the argument alive while it uses
// the reference.
inline const Status& StatusOf(const Status& status) { return status; }
template <class T>
const Status& StatusOf(const Result<T>& result) {
  return result.status();
}

// Has the signature that EXPECT_PRED_FORMAT1 calls: the source text of the expression, then its
// value. That text opens the failure message.
template <class T>
::testing::AssertionResult IsOk(const char* expression, const T& value) {
  const Status& status = StatusOf(value);
  if (status.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << expression << " failed (" << StatusCodeName(status.code())
                                       << "): " << status.message();
}

template <class T>
::testing::AssertionResult IsNotOk(const char* expression, const T& value) {
  if (!StatusOf(value).ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << expression << " succeeded, a failure was expected";
}

// EXPECT_PRED_FORMAT2 passes the source text of both operands. The second stays unnamed because
// the message prints the expected code by its name.
template <class T>
::testing::AssertionResult HasCode(const char* expression, const char*, const T& value,
                                   StatusCode code) {
  const Status& status = StatusOf(value);
  if (status.code() == code) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << expression << " gave " << StatusCodeName(status.code())
                                       << " (" << status.message() << "), expected "
                                       << StatusCodeName(code);
}

}  // namespace chengyao::test_support

#define EXPECT_OK(expression) EXPECT_PRED_FORMAT1(::chengyao::test_support::IsOk, expression)
// On failure the ASSERT forms return from the calling function, so they fit only functions
// returning void. Use them before a Result is dereferenced, and the EXPECT forms where the test
// can go on.
#define ASSERT_OK(expression) ASSERT_PRED_FORMAT1(::chengyao::test_support::IsOk, expression)
#define EXPECT_NOT_OK(expression) EXPECT_PRED_FORMAT1(::chengyao::test_support::IsNotOk, expression)
#define ASSERT_NOT_OK(expression) ASSERT_PRED_FORMAT1(::chengyao::test_support::IsNotOk, expression)
#define EXPECT_STATUS_CODE(expression, code) \
  EXPECT_PRED_FORMAT2(::chengyao::test_support::HasCode, expression, code)
