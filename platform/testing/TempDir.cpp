/*
 * Gives tests a uniquely named folder that is deleted with its owner, and moves fixture files in
 * and out as raw bytes. Failing to create the folder, or to open a fixture for reading, throws.
 */
#include "platform/testing/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace chengyao::test_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "chengyao-test-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
  // holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restore write permission first: tests make folders read-only.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  // The iterator above yields only what lies inside path_, so the top folder needs a call of its
  // own.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void WriteFixture(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + path);
}

std::string ReadFixture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read fixture " + path);
  std::ostringstream text;
  // An empty file inserts nothing and sets the failbit of text, yet str() still returns "".
  text << in.rdbuf();
  return text.str();
}

std::string SourceDir() {
  const char* dir = std::getenv("CHENGYAO_SOURCE_DIR");
  return dir != nullptr ? dir : CHENGYAO_DEFAULT_SOURCE_DIR;
}

}  // namespace chengyao::test_support
