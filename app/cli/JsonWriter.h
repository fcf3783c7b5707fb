// JSON text written straight into a string, for output made often enough
// (a batch of charts) that building a Json tree first would cost more than
// the charts. It writes exactly what Json::Dump writes for the same values.
//
//   std::string line;
//   JsonWriter w(line);
//   w.BeginObject().Member("name", "Sun").Member("lon", 280.3689);
//   w.Key("signs").BeginArray().Value(1).Value(2).EndArray().EndObject();
//   // {"name":"Sun","lon":280.3689,"signs":[1,2]}
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/cli/Json.h"

namespace chengyao::cli {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }

  // The key of the next member of an object.
  JsonWriter& Key(std::string_view key);

  JsonWriter& Null();
  JsonWriter& Value(bool b);
  JsonWriter& Value(int i) { return Value(static_cast<std::int64_t>(i)); }
  JsonWriter& Value(std::int64_t i);
  JsonWriter& Value(double d);  // null unless finite
  JsonWriter& Value(std::string_view s);
  JsonWriter& Value(const char* s) { return Value(std::string_view(s)); }
  JsonWriter& Value(const std::string& s) { return Value(std::string_view(s)); }
  // A value built as a tree.
  JsonWriter& Value(const Json& tree);

  template <class T>
  JsonWriter& Member(std::string_view key, const T& value) {
    return Key(key).Value(value);
  }

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  // A comma before a value or key that follows another in its container.
  void Separate() {
    if (follows_) out_ += ',';
    follows_ = true;
  }

  std::string& out_;
  bool follows_ = false;
};

}  // namespace chengyao::cli
