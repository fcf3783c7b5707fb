#include "app/cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace chengyao::cli {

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

namespace {

// Appends the quoted text: runs without anything to escape go in whole.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  std::size_t run = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    const char* escape = nullptr;
    char code[8];
    switch (c) {
      case '"': escape = "\\\""; break;
      case '\\': escape = "\\\\"; break;
      case '\n': escape = "\\n"; break;
      case '\r': escape = "\\r"; break;
      case '\t': escape = "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          std::snprintf(code, sizeof code, "\\u%04x", c);
          escape = code;
        }
    }
    if (!escape) continue;
    out.append(text.substr(run, k - run));
    out += escape;
    run = k + 1;
  }
  out.append(text.substr(run));
  out += '"';
}

}  // namespace

std::string JsonQuote(std::string_view text) {
  std::string out;
  AppendQuoted(out, text);
  return out;
}

void Json::DumpTo(std::string& out) const {
  if (std::holds_alternative<std::nullptr_t>(value_)) {
    out += "null";
  } else if (auto* b = std::get_if<bool>(&value_)) {
    out += *b ? "true" : "false";
  } else if (auto* i = std::get_if<std::int64_t>(&value_)) {
    out += std::to_string(*i);
  } else if (auto* d = std::get_if<double>(&value_)) {
    if (!std::isfinite(*d)) {
      out += "null";
    } else {
      // to_chars ignores the locale: a comma must never stand for the point.
      char text[32];
      auto [end, ec] = std::to_chars(text, text + sizeof text, *d, std::chars_format::general, 12);
      out.append(text, ec == std::errc() ? end : text);
    }
  } else if (auto* s = std::get_if<std::string>(&value_)) {
    AppendQuoted(out, *s);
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
      AppendQuoted(out, members[k].first);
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
