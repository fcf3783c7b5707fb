/*
 * Builds JSON values in memory and writes them as compact text. Set and Push fill objects and
 * arrays and return the value itself for chaining; DumpTo walks the nested values depth first,
 * appending everything to one string.
 */
#include "app/cli/Json.h"

#include <charconv>
#include <cmath>

#include "app/TableText.h"
#include "app/cli/JsonNumber.h"

namespace chengyao::cli {

// Members are searched linearly, and a repeated key keeps its first position with the new value.
// Calling this on anything but an object makes std::get throw std::bad_variant_access; a null is
// not converted.
Json& Json::Set(const std::string& key, Json value) {
  auto& members = std::get<ObjectT>(value_);
  for (auto& member : members) {
    if (member.first == key) {
      member.second = std::move(value);
      return *this;
    }
  }
  members.emplace_back(key, std::move(value));
  return *this;
}

Json& Json::Push(Json value) {
  std::get<ArrayT>(value_).push_back(std::move(value));
  return *this;
}

void Json::DumpTo(std::string& out) const {
  if (std::holds_alternative<std::nullptr_t>(value_)) {
    out += "null";
  } else if (auto* b = std::get_if<bool>(&value_)) {
    out += *b ? "true" : "false";
  } else if (auto* i = std::get_if<std::int64_t>(&value_)) {
    // The longest 64-bit integer takes 20 characters with its sign, so the conversion cannot run
    // out of room.
    char text[24];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, *i);
    out.append(text, end);
  } else if (auto* d = std::get_if<double>(&value_)) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(*d)) {
      out += "null";
    } else {
      AppendDoubleG12(out, *d);  // never a comma for the point, whatever the locale
    }
  } else if (auto* s = std::get_if<std::string>(&value_)) {
    AppendJsonString(out, *s);
  } else if (auto* a = std::get_if<ArrayT>(&value_)) {
    out += '[';
    for (std::size_t k = 0; k < a->size(); ++k) {
      if (k) out += ',';
      (*a)[k].DumpTo(out);
    }
    out += ']';
  } else {
    const auto& members = std::get<ObjectT>(value_);
    out += '{';
    for (std::size_t k = 0; k < members.size(); ++k) {
      if (k) out += ',';
      AppendJsonString(out, members[k].first);
      out += ':';
      members[k].second.DumpTo(out);
    }
    out += '}';
  }
}

std::string Json::Dump() const {
  std::string out;
  DumpTo(out);
  return out;
}

}  // namespace chengyao::cli
