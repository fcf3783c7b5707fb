// Results of operations that can fail.
//
// The core never throws for expected failures (a missing file, a date that
// does not exist): it returns a Status, or a Result<T> holding either a value
// or a failed Status. A failed Status carries a message, UTF-8 and meant for
// the user (in Chinese where the user sees it), and a StatusCode that tells
// callers what kind of failure it was, so that they choose an exit code or a
// message-box icon without reading the text.
//
//   Result<std::string> text = ReadWholeFile(io, path);
//   if (!text) return text.status();            // passes message and code on
//   if (text.status().code() == StatusCode::NotFound) ...
//   return Status::DamagedData("“" + path + "”已损坏");
//
// Misuse is a programming error and stops the program with a message on
// standard error: building a Result from a successful Status (it would hold
// neither a value nor a reason), or reading the value of a failed Result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace chengyao {

enum class StatusCode : std::uint8_t {
  Ok = 0,
  BadInput,     // the request cannot be met as asked: a date that does not
                // exist, a value out of range, a text GBK cannot hold
  NotFound,     // a file, folder, record or entry the request names is missing
  Io,           // the file system refused or failed an operation
  DamagedData,  // stored data is not what the program writes (a damaged
                // store, bytes that are not GBK)
};

// "ok", "bad input", "not found", "I/O", "damaged data" (for logs and tests).
const char* StatusCodeName(StatusCode code);

class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  static Status Ok() { return Status(); }
  // A failure. Without a code it counts as bad input, the commonest kind:
  // the request itself cannot be met. Ok is taken as BadInput too, since
  // a failure must not read as success.
  static Status Error(std::string message, StatusCode code = StatusCode::BadInput) {
    return Status(std::move(message), code == StatusCode::Ok ? StatusCode::BadInput : code);
  }
  static Status BadInput(std::string message) {
    return Error(std::move(message), StatusCode::BadInput);
  }
  static Status NotFound(std::string message) {
    return Error(std::move(message), StatusCode::NotFound);
  }
  static Status IoError(std::string message) { return Error(std::move(message), StatusCode::Io); }
  static Status DamagedData(std::string message) {
    return Error(std::move(message), StatusCode::DamagedData);
  }

  bool ok() const { return code_ == StatusCode::Ok; }
  explicit operator bool() const { return ok(); }
  StatusCode code() const { return code_; }
  const std::string& message() const { return message_; }
  // The same failure with its message replaced (the code is kept), for a
  // caller that puts the reason into a sentence of its own.
  Status WithMessage(std::string message) const {
    return ok() ? Status() : Status(std::move(message), code_);
  }

 private:
  Status(std::string message, StatusCode code) : message_(std::move(message)), code_(code) {}
  std::string message_;
  StatusCode code_ = StatusCode::Ok;
};

namespace status_internal {
// Prints what went wrong to standard error and aborts.
[[noreturn]] void ResultFromOkStatus();
[[noreturn]] void ValueOfFailedResult(const Status& status);
}  // namespace status_internal

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  // A failure; a successful Status here is a programming error.
  Result(Status error) : status_(std::move(error)) {  // NOLINT: implicit by design
    if (status_.ok()) status_internal::ResultFromOkStatus();
  }
  static Result Error(std::string message, StatusCode code = StatusCode::BadInput) {
    return Result(Status::Error(std::move(message), code));
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Ok for a value, else the failure.
  const Status& status() const { return status_; }
  const std::string& message() const { return status_.message(); }

  // The value; reading it from a failed Result is a programming error.
  T& value() & { return Checked(); }
  const T& value() const& { return Checked(); }
  T&& value() && { return std::move(Checked()); }
  T& operator*() & { return Checked(); }
  const T& operator*() const& { return Checked(); }
  T&& operator*() && { return std::move(Checked()); }
  T* operator->() { return &Checked(); }
  const T* operator->() const { return &Checked(); }

 private:
  T& Checked() {
    if (!value_) status_internal::ValueOfFailedResult(status_);
    return *value_;
  }
  const T& Checked() const {
    if (!value_) status_internal::ValueOfFailedResult(status_);
    return *value_;
  }

  std::optional<T> value_;
  Status status_;
};

}  // namespace chengyao
