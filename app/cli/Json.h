// A small JSON value for the --json output of chengyao-cli.
//
//   Json body = Json::Object();
//   body.Set("name", "Sun").Set("lon", 280.3689).Set("house", 4);
//   Json list = Json::Array();
//   list.Push(std::move(body));
//   out << list.Dump() << '\n';
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace chengyao::cli {

class Json {
 public:
  Json() : value_(nullptr) {}
  Json(bool b) : value_(b) {}                       // NOLINT
  Json(int i) : value_(static_cast<std::int64_t>(i)) {}  // NOLINT
  Json(long i) : value_(static_cast<std::int64_t>(i)) {}  // NOLINT
  Json(long long i) : value_(static_cast<std::int64_t>(i)) {}  // NOLINT
  Json(unsigned i) : value_(static_cast<std::int64_t>(i)) {}  // NOLINT
  Json(double d) : value_(d) {}                     // NOLINT
  Json(const char* s) : value_(std::string(s)) {}   // NOLINT
  Json(std::string s) : value_(std::move(s)) {}     // NOLINT
  Json(std::string_view s) : value_(std::string(s)) {}  // NOLINT

  static Json Array() { Json j; j.value_ = ArrayT{}; return j; }
  static Json Object() { Json j; j.value_ = ObjectT{}; return j; }

  // For objects: adds or replaces a member, keeping insertion order.
  Json& Set(const std::string& key, Json value);
  // For arrays: appends.
  Json& Push(Json value);

  // Compact text; doubles with up to 12 significant digits.
  std::string Dump() const;
  // The same text appended to out.
  void DumpTo(std::string& out) const;

 private:
  using ArrayT = std::vector<Json>;
  using ObjectT = std::vector<std::pair<std::string, Json>>;
  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, ArrayT, ObjectT> value_;
};


}  // namespace chengyao::cli
