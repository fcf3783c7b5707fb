#include "app/cli/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "app/cli/JsonNumber.h"

namespace chengyao::cli {

JsonWriter& JsonWriter::Open(char bracket) {
  Separate();
  out_ += bracket;
  follows_ = false;
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  out_ += bracket;
  follows_ = true;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  AppendJsonString(out_, key);
  out_ += ':';
  follows_ = false;  // the value comes without a comma
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::Value(bool b) {
  Separate();
  out_ += b ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t i) {
  Separate();
  char text[24];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, i);
  out_.append(text, end);
  return *this;
}

JsonWriter& JsonWriter::Value(double d) {
  if (!std::isfinite(d)) return Null();
  Separate();
  AppendDoubleG12(out_, d);
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view s) {
  Separate();
  AppendJsonString(out_, s);
  return *this;
}

JsonWriter& JsonWriter::Value(const Json& tree) {
  Separate();
  tree.DumpTo(out_);
  return *this;
}

}  // namespace chengyao::cli
