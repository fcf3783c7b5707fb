/*
 * Writes JSON text at end_ inside a string kept longer than its text, so that pieces can be copied
 * into the spare room. A value runs Separate, writes itself and then runs Done, which trims the
 * string once depth_ is back at 0. Close sets follows_ because a finished container is itself a
 * value, and whatever comes next to it needs a comma.
 */
#include "app/cli/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "app/TableText.h"
#include "app/cli/JsonNumber.h"

namespace chengyao::cli {

JsonWriter& JsonWriter::Open(char bracket) {
  Separate();
  Put(bracket);
  ++depth_;
  follows_ = false;
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  Put(bracket);
  --depth_;
  follows_ = true;
  Done();
  return *this;
}

void JsonWriter::PutString(std::string_view text) {
  // AppendJsonString adds at the string's end, so the spare room has to go first or the text would
  // land behind it.
  Settle();
  AppendJsonString(out_, text);
  end_ = out_.size();
}

JsonWriter& JsonWriter::Key(JsonKey key) {
  Separate();
  const std::string_view text = key.text();
  char* p = Room(text.size() + 3);
  p[0] = '"';
  std::memcpy(p + 1, text.data(), text.size());
  p[text.size() + 1] = '"';
  p[text.size() + 2] = ':';
  end_ += text.size() + 3;
  follows_ = false;  // the value comes without a comma
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  Put("null");
  Done();
  return *this;
}

JsonWriter& JsonWriter::Value(bool b) {
  Separate();
  Put(b ? std::string_view("true") : std::string_view("false"));
  Done();
  return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t i) {
  Separate();
  char* p = Room(24);
  end_ = static_cast<std::size_t>(std::to_chars(p, p + 24, i).ptr - out_.data());
  Done();
  return *this;
}

JsonWriter& JsonWriter::Value(double d) {
  // Null runs Separate itself; reaching it after the one below would write a second comma.
  if (!std::isfinite(d)) return Null();
  Separate();
  end_ = static_cast<std::size_t>(WriteDoubleG12(Room(kDoubleG12Bytes), d) - out_.data());
  Done();
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view s) {
  Separate();
  PutString(s);
  Done();
  return *this;
}

JsonWriter& JsonWriter::Value(const Json& tree) {
  Separate();
  Settle();
  tree.DumpTo(out_);
  end_ = out_.size();
  Done();
  return *this;
}

}  // namespace chengyao::cli
