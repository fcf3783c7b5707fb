// Build tool: turns the string-library files (data/texts/*.txt) into a C++
// source holding every entry, sorted by id.
//
//   embed_texts OUTPUT.cpp FILE.txt...   (data/build_tools)
//
// File format: lines before the first entry that start with '#' are
// comments; a line "@<id>" starts an entry; the entry's text is every line
// up to the next "@<id>" line, joined with '\n', trailing blank lines
// dropped. A duplicate id, an empty entry or text outside an entry stops
// the build with the file and line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

bool ParseMarker(const std::string& line, int& id) {
  if (line.size() < 2 || line[0] != '@') return false;
  int value = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9' || value > 6553) return false;
    value = value * 10 + (line[i] - '0');
  }
  id = value;
  return true;
}

std::string CEscape(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c >= 0x80) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("embed_texts", "usage: embed_texts OUTPUT.cpp FILE.txt...");
  std::map<int, std::string> entries;
  for (int f = 2; f < argc; ++f) {
    std::ifstream in(argv[f], std::ios::binary);
    if (!in) return Fail(argv[f], "cannot read");
    std::string line;
    int line_number = 0;
    int current = -1;
    std::string where;
    auto finish = [&]() -> bool {
      if (current < 0) return true;
      std::string& text = entries[current];
      while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
      return !text.empty();
    };
    while (std::getline(in, line)) {
      ++line_number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      int id = 0;
      if (ParseMarker(line, id)) {
        if (!finish()) return Fail(where, "empty entry");
        if (entries.count(id)) {
          return Fail(std::string(argv[f]) + ":" + std::to_string(line_number),
                      "duplicate id " + std::to_string(id));
        }
        entries[id];
        current = id;
        where = std::string(argv[f]) + ":" + std::to_string(line_number);
        continue;
      }
      if (current < 0) {
        if (line.empty() || line[0] == '#') continue;
        return Fail(std::string(argv[f]) + ":" + std::to_string(line_number), "text before the first @id");
      }
      std::string& text = entries[current];
      if (!text.empty()) text += '\n';
      text += line;
    }
    if (!finish()) return Fail(where, "empty entry");
  }

  std::ostringstream out;
  out << "// Generated from data/texts/*.txt by embed_texts; do not edit.\n"
      << "#include \"data/TextLibrary.h\"\n\nnamespace chengyao {\nnamespace {\n"
      << "using namespace std::string_view_literals;\n"
      << "const EmbeddedText kTexts[] = {\n";
  for (const auto& [id, text] : entries) {
    out << "    {" << id << ", \"" << CEscape(text) << "\"sv},\n";
  }
  if (entries.empty()) out << "    {0, \"\"sv},\n";
  out << "};\n}  // namespace\n\n"
      << "const EmbeddedText* EmbeddedTextsBegin() { return kTexts; }\n"
      << "const EmbeddedText* EmbeddedTextsEnd() { return kTexts + "
      << (entries.empty() ? 0 : entries.size()) << "; }\n\n}  // namespace chengyao\n";

  std::string path = argv[1];
  std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) return Fail(temp, "cannot write");
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) return Fail(path, "cannot replace");
  return 0;
}
