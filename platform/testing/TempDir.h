// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes out of scope. Tests that touch settings or
// stores work inside one, never in the user's files.
#pragma once

#include <string>

namespace chengyao::test_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes bytes to a file, creating folders on the way; aborts the test
// program on failure (fixtures must exist).
void WriteFixture(const std::string& path, const std::string& bytes);
std::string ReadFixture(const std::string& path);

// The source tree's root (for fixtures and shipped data), from the
// environment variable CHENGYAO_SOURCE_DIR that CTest sets.
std::string SourceDir();

}  // namespace chengyao::test_support
