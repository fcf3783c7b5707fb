#include "app/cli/Command.h"

#include <cerrno>
#include <cstdlib>
#include <ostream>

namespace chengyao::cli {

std::vector<CommandInfo>& CommandTable() {
  static std::vector<CommandInfo> table;
  return table;
}

Result<CliArgs> CliArgs::Parse(const std::vector<std::string>& words,
                               const std::set<std::string>& value_options,
                               const std::set<std::string>& flags) {
  CliArgs args;
  bool options_done = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (options_done || word.size() < 3 || word.compare(0, 2, "--") != 0) {
      if (word == "--") {
        options_done = true;
        continue;
      }
      args.positional_.push_back(word);
      continue;
    }
    std::string name = word.substr(2);
    std::optional<std::string> inline_value;
    if (auto eq = name.find('='); eq != std::string::npos) {
      inline_value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (flags.count(name)) {
      if (inline_value) return Result<CliArgs>::Error("选项 --" + name + " 不带参数值");
      args.options_[name] = "";
    } else if (value_options.count(name)) {
      if (inline_value) {
        args.options_[name] = *inline_value;
      } else if (i + 1 < words.size()) {
        args.options_[name] = words[++i];
      } else {
        return Result<CliArgs>::Error("选项 --" + name + " 缺少参数值");
      }
    } else {
      return Result<CliArgs>::Error("未知选项 --" + name);
    }
  }
  return args;
}

std::optional<std::string> CliArgs::Get(const std::string& name) const {
  auto it = options_.find(name);
  if (it == options_.end()) return std::nullopt;
  return it->second;
}

std::string CliArgs::GetOr(const std::string& name, const std::string& fallback) const {
  return Get(name).value_or(fallback);
}

int Fail(CliOutput& out, const std::string& message) {
  out.err << "错误：" << message << '\n';
  return kExitFailure;
}

std::optional<long long> ParseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

}  // namespace chengyao::cli
