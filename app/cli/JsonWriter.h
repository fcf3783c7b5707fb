// JSON text written straight into a string, for output made often enough
// (a batch of charts) that building a Json tree first would cost more than
// the charts. It writes exactly what Json::Dump writes for the same values.
//
//   std::string line;
//   {
//     JsonWriter w(line);
//     w.BeginObject().Member("name", "Sun").Member("lon", 280.3689);
//     w.Key("signs").BeginArray().Value(1).Value(2).EndArray().EndObject();
//   }  // line == {"name":"Sun","lon":280.3689,"signs":[1,2]}
//
// The string holds the whole text once each outermost value is complete
// (and when the writer goes); meanwhile its end is the writer's room.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/cli/Json.h"

namespace chengyao::cli {

// A member name written in the code: checked when the program is built to
// need no escape, so that writing it is one copy.
class JsonKey {
 public:
  template <std::size_t N>
  consteval JsonKey(const char (&key)[N]) : text_(key, N - 1) {  // NOLINT: literals convert
    for (char c : text_) {
      if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) throw "a JSON key must need no escape";
    }
  }
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out), end_(out.size()) {}
  ~JsonWriter() { Settle(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }

  // The key of the next member of an object.
  JsonWriter& Key(JsonKey key);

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
  JsonWriter& Member(JsonKey key, const T& value) {
    return Key(key).Value(value);
  }

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  // A comma before a value or key that follows another in its container.
  void Separate() {
    if (follows_) Put(',');
    follows_ = true;
  }
  // Room for n more bytes past end_: the string grows a few pages at a
  // time (its capacity geometrically, as strings do).
  char* Room(std::size_t n) {
    if (end_ + n > out_.size()) out_.resize(end_ + n + 4096);
    return out_.data() + end_;
  }
  void Put(char c) { *Room(1) = c, ++end_; }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    end_ += text.size();
  }
  void PutString(std::string_view text);
  // After an outermost value: the string ends where the text does.
  void Done() {
    if (depth_ == 0) Settle();
  }
  void Settle() { out_.resize(end_); }

  std::string& out_;
  std::size_t end_;  // where the text ends in out_
  int depth_ = 0;
  bool follows_ = false;
};

}  // namespace chengyao::cli
