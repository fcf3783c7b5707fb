/*
 * Covers where the program keeps its data and how that folder gets its default files. The data
 * folder comes from an explicit path or CHENGYAO_HOME, and falls back to the user data folder when
 * it cannot be written and holds nothing of the user's. SeedDefaults then copies shipped files
 * into its skydat/ without replacing existing ones. Several tests change the environment or the
 * working directory, which the whole process shares, so they restore it before asserting on the
 * results.
 */
#include "platform/ProgramDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::ReadFixture;
using test_support::TempDir;
using test_support::WriteFixture;

TEST(ProgramDir, ExecutableDirEndsWithASlash) {
  std::string dir = ExecutableDir();
  ASSERT_FALSE(dir.empty());
  // Callers append names directly, as in ExecutableDir() + "skydat/", so the slash is part of the
  // contract.
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(SystemFileIo().IsDirectory(dir));
}

TEST(ProgramDir, SeedsMissingDefaultsWithoutOverwriting) {
  TempDir defaults, home;
  WriteFixture(defaults.File("dili.ini"), "shipped");
  WriteFixture(defaults.File("set.ini"), "shipped set");
  // The same name exists on both sides with different contents, which shows that the user's copy
  // wins.
  WriteFixture(home.File("skydat/set.ini"), "mine");
  ASSERT_OK(SeedDefaults(SystemFileIo(), home.path(), defaults.path() + "/"));
  EXPECT_EQ(ReadFixture(home.File("skydat/dili.ini")), "shipped");
  EXPECT_EQ(ReadFixture(home.File("skydat/set.ini")), "mine");
}

// Lists one more file than the folder holds: a temporary file that another
// run renamed away after the listing.
class ListsAVanishedFile final : public FileIo {
 public:
  // Keeps a reference only, so inner has to outlive this object. Apart from ListDirectory, the
  // overrides pass straight through.
  explicit ListsAVanishedFile(FileIo& inner) : inner_(inner) {}
  bool Exists(const std::string& p) override { return inner_.Exists(p); }
  bool IsDirectory(const std::string& p) override { return inner_.IsDirectory(p); }
  Result<std::string> ReadFile(const std::string& p) override { return inner_.ReadFile(p); }
  Result<std::string> ReadAt(const std::string& p, std::uint64_t o, std::size_t n) override {
    return inner_.ReadAt(p, o, n);
  }
  Result<std::uint64_t> FileSize(const std::string& p) override { return inner_.FileSize(p); }
  Status WriteFile(const std::string& p, std::string_view d) override { return inner_.WriteFile(p, d); }
  Status WriteAt(const std::string& p, std::uint64_t o, std::string_view d) override {
    return inner_.WriteAt(p, o, d);
  }
  Status Truncate(const std::string& p, std::uint64_t n) override { return inner_.Truncate(p, n); }
  Status Rename(const std::string& f, const std::string& t) override { return inner_.Rename(f, t); }
  Status RemoveFile(const std::string& p) override { return inner_.RemoveFile(p); }
  Status MakeDirectories(const std::string& p) override { return inner_.MakeDirectories(p); }
  Result<std::vector<std::string>> ListDirectory(const std::string& p) override {
    Result<std::vector<std::string>> names = inner_.ListDirectory(p);
    // Put at the front so that seeding meets the vanished file first. If it stopped there,
    // dili.ini would not be copied and the test would fail.
    if (names) names->insert(names->begin(), "zxinit.ini.tmp1296");
    return names;
  }

 private:
  FileIo& inner_;
};

TEST(ProgramDir, SeedingPassesOverAFileGoneSinceTheListing) {
  TempDir defaults, home;
  WriteFixture(defaults.File("dili.ini"), "shipped");
  ListsAVanishedFile io(SystemFileIo());
  ASSERT_OK(SeedDefaults(io, home.path(), defaults.path() + "/"));
  EXPECT_EQ(ReadFixture(home.File("skydat/dili.ini")), "shipped");
  EXPECT_FALSE(SystemFileIo().Exists(home.File("skydat/zxinit.ini.tmp1296")));
}

// The build tree's skydat/ beside the programs is a program dir like any
// other: after a run it holds cases, zxinit.ini and notes. Seeding copies
// only what ships.
TEST(ProgramDir, SeedingCopiesTheShippedFilesNotARunsOwn) {
  TempDir tree, home;
  for (const char* own : {"drune0.dat", "zxinit.ini", "set.ini", "dili.ini", "笔记.txt"}) {
    // dili.ini is in both folders with different contents, so the final check tells which folder
    // was read.
    WriteFixture(tree.File(std::string("bin/skydat/") + own), "a run's own");
  }
  WriteFixture(tree.File("share/chengyao/skydat/dili.ini"), "shipped");
  // Given the bin folder, the shipped files have to be found in share/chengyao/skydat beside it,
  // not in bin/skydat.
  ASSERT_OK(SeedDefaults(SystemFileIo(), home.path(), ShippedDefaultsDirFor(tree.File("bin"))));
  // Compares the whole listing, so one extra file copied from the run's own folder fails the test.
  EXPECT_EQ(*SystemFileIo().ListDirectory(home.File("skydat")), std::vector<std::string>{"dili.ini"});
  EXPECT_EQ(ReadFixture(home.File("skydat/dili.ini")), "shipped");
}

TEST(ProgramDir, TheBuildShipsTheSourcesDefaultsOutsideItsProgramDir) {
  const std::string shipped = ShippedDefaultsDir();
  std::error_code ec;
  // With an error_code the call returns false instead of throwing, so this also passes when the
  // program has no skydat/ beside it yet.
  EXPECT_FALSE(std::filesystem::equivalent(shipped, ExecutableDir() + "skydat/", ec)) << shipped;
  // Maps each file name to its contents, which makes the comparison independent of listing order.
  // Names with a leading dot, such as lock files, are skipped.
  auto files = [](const std::string& dir) {
    std::map<std::string, std::string> out;
    Result<std::vector<std::string>> names = SystemFileIo().ListDirectory(dir);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a map;
    // the next line leaves early instead.
    EXPECT_TRUE(names) << dir << ": " << names.message();
    if (!names) return out;
    for (const std::string& name : *names) {
      if (name.front() != '.') out[name] = ReadFixture(dir + "/" + name);
    }
    return out;
  };
  const std::map<std::string, std::string> source = files(test_support::SourceDir() + "/data/skydat");
  // Without this, two empty maps would compare equal and the test would prove nothing.
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(files(shipped), source);
  TempDir home;
  ASSERT_OK(SeedDefaults(SystemFileIo(), home.path(), shipped));
  EXPECT_EQ(files(home.File("skydat")), source);
}

TEST(ProgramDir, HomeFromTheEnvironment) {
  TempDir home;
  ::setenv("CHENGYAO_HOME", home.path().c_str(), 1);
  Result<std::string> dir = ResolveProgramDir();
  ::unsetenv("CHENGYAO_HOME");
  // The variable is already unset here. A failed ASSERT leaves the test at once and would
  // otherwise pass CHENGYAO_HOME on to the tests that follow.
  ASSERT_OK(dir);
  EXPECT_EQ(*dir, home.path() + "/");
  EXPECT_TRUE(SystemFileIo().IsDirectory(home.File("skydat")));
}

TEST(ProgramDir, FallsBackToTheUserDataFolderWhenNotWritable) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempDir home, xdg;
  // Read and enter only: the folder exists, but skydat/ cannot be made in it.
  ASSERT_EQ(::chmod(home.path().c_str(), 0555), 0);
  ::setenv("CHENGYAO_HOME", home.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
  Result<std::string> dir = ResolveProgramDir();
  ::unsetenv("CHENGYAO_HOME");
  ::unsetenv("XDG_DATA_HOME");
  ASSERT_OK(dir);
  EXPECT_EQ(*dir, xdg.path() + "/chengyao/");
  // Falling back also creates the folder, with its skydat/, and does not merely name it.
  EXPECT_TRUE(SystemFileIo().IsDirectory(xdg.File("chengyao/skydat")));
}

TEST(ProgramDir, AnUnwritableFolderGivesTheUserDataFolder) {
  TempDir xdg;
  ::setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
  // The predicate answers whether a folder can be written, so /opt/chengyao need not exist.
  EXPECT_EQ(ChooseProgramDir("/opt/chengyao", [](const std::string&) { return false; }),
            xdg.path() + "/chengyao/");
  EXPECT_EQ(ChooseProgramDir("/opt/chengyao", [](const std::string&) { return true; }), "/opt/chengyao/");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  const char* home = std::getenv("HOME");
  // Copied into a string because the setenv below may invalidate the pointer that getenv returned.
  std::string saved = home != nullptr ? home : "";
  ::setenv("HOME", "/home/someone", 1);
  // A relative XDG_DATA_HOME is ignored, and HOME supplies the usual .local/share.
  EXPECT_EQ(UserDataDir(), "/home/someone/.local/share/chengyao/");
  ::setenv("HOME", saved.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
}

TEST(ProgramDir, FallsBackOnlyForAFolderWithoutUserDataAndSaysWhere) {
  TempDir defaults, xdg;
  ::setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
  WriteFixture(defaults.File("dili.ini"), "shipped");
  const std::string shipped = defaults.path() + "/";
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;  // in skydat/
    bool falls_back;
    const char* notice;
  };
  // Moving away from a folder that holds user data would make that data seem lost. So the fallback
  // applies only when skydat/ is absent or holds nothing but unchanged shipped files; a lock file
  // does not count. Comparing names is not enough: in the last row dili.ini has a shipped name but
  // other contents, so the program stays and warns that it cannot save.
  const Row rows[] = {
      {"no skydat yet", {}, true, "数据保存在"},
      {"only the shipped defaults", {{"dili.ini", "shipped"}, {".dili.ini.lock", ""}}, true, "数据保存在"},
      {"a store", {{"dili.ini", "shipped"}, {"drune0.dat", "x"}}, false, "不能保存"},
      {"an edited city table", {{"dili.ini", "mine"}}, false, "不能保存"},
  };
  for (const Row& row : rows) {
    // A new folder for each row, so that files from one row do not count as user data in the next.
    TempDir home;
    for (const auto& [name, bytes] : row.files) WriteFixture(home.File(std::string("skydat/") + name), bytes);
    // The false says that the folder cannot be written; the call below passes true for the same
    // folder, which must then be chosen with no notice.
    Result<ProgramDirChoice> choice = ChooseProgramHome(SystemFileIo(), home.path(), false, shipped);
    ASSERT_TRUE(choice) << row.name << ": " << choice.message();
    EXPECT_EQ(choice->dir, row.falls_back ? xdg.path() + "/chengyao/" : home.path() + "/") << row.name;
    EXPECT_NE(choice->notice.find(row.notice), std::string::npos) << row.name << ": " << choice->notice;
    const std::string where = row.falls_back ? xdg.path() + "/chengyao/skydat/" : home.path() + "/skydat/";
    EXPECT_NE(choice->notice.find(where), std::string::npos) << choice->notice;
    Result<ProgramDirChoice> writable = ChooseProgramHome(SystemFileIo(), home.path(), true, shipped);
    EXPECT_EQ(writable->dir, home.path() + "/");
    EXPECT_EQ(writable->notice, "");
  }
  TempDir home;
  WriteFixture(home.File("skydat"), "a file");
  // A plain file named skydat is an error in both cases: it neither triggers the fallback nor gets
  // replaced.
  for (bool writable : {true, false}) {
    Result<ProgramDirChoice> choice = ChooseProgramHome(SystemFileIo(), home.path(), writable, shipped);
    ASSERT_FALSE(choice);
    EXPECT_NE(choice.message().find("不是文件夹"), std::string::npos) << choice.message();
  }
  ::unsetenv("XDG_DATA_HOME");
}

TEST(ProgramDir, AnExplicitFolderMustExistAnEnvironmentOneIsMade) {
  TempDir work;
  WriteFixture(work.File("file"), "x");
  struct Row {
    std::string dir;
    const char* refusal;
  };
  const Row rows[] = {
      {work.File("typo"), "不存在"},
      {work.File("typo/deeper"), "不存在"},
      {work.File("file"), "不是文件夹"},
  };
  for (const Row& row : rows) {
    Result<std::string> home = PrepareProgramDir(row.dir);
    ASSERT_FALSE(home) << row.dir;
    // The path in the message ends with a slash even when it names a file, because the slash is
    // added before the folder is checked.
    EXPECT_EQ(home.message(), "--home 给出的数据文件夹“" + row.dir + "/”" + row.refusal +
                                  "；请检查路径，或先创建这个文件夹");
  }
  // A mistyped path must not leave a new folder behind.
  EXPECT_FALSE(SystemFileIo().EntryExists(work.File("typo")));
  // An existing folder gets its skydat/; CHENGYAO_HOME still makes a missing one.
  ASSERT_OK(PrepareProgramDir(work.path()));
  EXPECT_TRUE(SystemFileIo().IsDirectory(work.File("skydat")));
  ::setenv("CHENGYAO_HOME", work.File("new/home").c_str(), 1);
  Result<std::string> from_env = ResolveProgramDir();
  ::unsetenv("CHENGYAO_HOME");
  ASSERT_OK(from_env);
  EXPECT_TRUE(SystemFileIo().IsDirectory(work.File("new/home/skydat")));
}

TEST(ProgramDir, AnExplicitFolderIsNeverTheRoot) {
  // With the usual slash appended, an empty name would become "/", the root folder.
  Result<std::string> empty = PrepareProgramDir("");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.message(), "--home 给出的数据文件夹不能为空");
  TempDir work;
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(::chdir(work.path().c_str()), 0);
  // An explicit folder has to exist, so it is made first; env-data is not, because the environment
  // variable may name a missing one.
  ASSERT_OK(SystemFileIo().MakeDirectories(work.File("data")));
  Result<std::string> relative = PrepareProgramDir("data");
  ::setenv("CHENGYAO_HOME", "env-data", 1);
  Result<std::string> from_env = ResolveProgramDir();
  ::unsetenv("CHENGYAO_HOME");
  // Goes back before the assertions, so a failure cannot leave later tests in a folder that is
  // about to be removed. The results must already be absolute, or they would now point somewhere
  // else.
  ASSERT_EQ(::chdir(saved), 0);
  ASSERT_TRUE(relative) << relative.message();
  EXPECT_EQ(*relative, work.path() + "/data/");
  EXPECT_TRUE(SystemFileIo().IsDirectory(work.File("data/skydat")));
  ASSERT_TRUE(from_env) << from_env.message();
  EXPECT_EQ(*from_env, work.path() + "/env-data/");
}

}  // namespace
}  // namespace chengyao
