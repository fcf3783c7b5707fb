/*
 * Works out which folder holds the program's data and fills its `skydat/` with any shipped files
 * it lacks. ResolveProgramDir starts from the layout or CHENGYAO_HOME, creates that folder if
 * needed, tests it for writing, lets ChooseProgramHome keep it or fall back, and then seeds the
 * result. PrepareProgramDir is the stricter route for an explicitly named folder and shares only
 * the seeding. Paths are joined by plain concatenation, so folder strings must end in '/' before a
 * name is added.
 */
#include "platform/ProgramDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace chengyao {
namespace {

// The empty test comes first because back() on an empty string is undefined. "/opt/app" becomes
// "/opt/app/", and "/opt/app/" stays as it is.
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// A folder we can create skydat/ in, or whose skydat/ we can write.
bool Writable(const std::string& home) {
  // `home` must already end in '/'. An existing skydat decides alone, whatever the rights on home;
  // only when it is absent does home count. Creating entries in a folder takes both write and
  // search permission, hence W_OK | X_OK.
  std::string skydat = home + "skydat";
  if (::access(skydat.c_str(), F_OK) == 0) return ::access(skydat.c_str(), W_OK | X_OK) == 0;
  return ::access(home.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string UserDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG convention asks. "/data" gives
  // "/data/chengyao/"; with HOME unset as well, the result is "/tmp/.local/share/chengyao/".
  if (xdg != nullptr && xdg[0] == '/') return WithSlash(xdg) + "chengyao/";
  const char* home = std::getenv("HOME");
  return WithSlash(home != nullptr ? home : "/tmp") + ".local/share/chengyao/";
}

std::string ChooseProgramDir(const std::string& preferred, bool (*writable)(const std::string& dir)) {
  std::string home = WithSlash(preferred);
  // The callback gets the path with its slash already added. The fallback folder is returned
  // without being tested.
  return writable(home) ? home : UserDataDir();
}

std::string ExecutableDir() {
  std::error_code ec;
  // On Linux this link names the running binary, so the answer doesn't depend on the working
  // folder or on argv[0].
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  return WithSlash(exe.parent_path().string());
}

std::string ShippedDefaultsDirFor(const std::string& executable_dir) {
  // The ".." stays in the path: "/usr/bin" gives "/usr/bin/../share/chengyao/skydat/".
  return WithSlash(executable_dir) + "../share/chengyao/skydat/";
}

std::string ShippedDefaultsDir() { return ShippedDefaultsDirFor(ExecutableDir()); }

Status SeedDefaults(FileIo& io, const std::string& home, const std::string& defaults_dir) {
  std::string skydat = WithSlash(home) + "skydat/";
  // Made before the defaults are looked at, so skydat exists even when there is nothing to copy,
  // and equivalent() below has a real folder to compare.
  if (Status s = io.MakeDirectories(skydat); !s) return s;
  if (!io.IsDirectory(defaults_dir)) return Status::Ok();
  std::error_code ec;
  // Compares the folders themselves, not their spelling, so a link or a ".." can't make the
  // defaults be copied onto themselves.
  if (std::filesystem::equivalent(skydat, defaults_dir, ec)) return Status::Ok();
  Result<std::vector<std::string>> names = io.ListDirectory(defaults_dir);
  if (!names) return names.status();
  for (const std::string& name : *names) {
    std::string from = defaults_dir + name;
    std::string to = skydat + name;
    // Hidden files and subfolders are not seeded. A name already present is skipped, which keeps
    // the user's edits and makes repeated runs harmless.
    if (name.front() == '.' || io.IsDirectory(from) || io.Exists(to)) continue;
    if (Status s = CopyFile(io, from, to); !s) {
      // A file gone between the listing and the copy is no default to
      // seed (a defaults folder that someone else's run also writes).
      if (!io.Exists(from)) continue;
      return s;
    }
  }
  return Status::Ok();
}

Result<std::string> PrepareProgramDir(const std::string& dir, FileIo& io) {
  Result<std::string> home = AbsoluteFolder(dir, "--home 给出的数据文件夹");
  if (!home) return home;
  // A mistyped folder must not quietly start an empty store of its own.
  if (!io.IsDirectory(*home)) {
    // The trailing '/' is cut off because a path ending in one resolves only to a folder; a plain
    // file there would otherwise be reported as missing.
    const std::string what = io.EntryExists(home->substr(0, home->size() - 1)) ? "不是文件夹" : "不存在";
    return Result<std::string>::Error("--home 给出的数据文件夹“" + *home + "”" + what +
                                      "；请检查路径，或先创建这个文件夹");
  }
  const std::string skydat = *home + "skydat";
  if (io.EntryExists(skydat) && !io.IsDirectory(skydat)) {
    return Result<std::string>::Error("“" + skydat + "”不是文件夹，无法在其中保存数据；请移走它，"
                                      "或用 CHENGYAO_HOME 指定别的数据文件夹");
  }
  if (Status s = SeedDefaults(io, *home, ShippedDefaultsDir()); !s) return s;
  return home;
}

bool HoldsUserData(FileIo& io, const std::string& home, const std::string& defaults_dir) {
  const std::string skydat = WithSlash(home) + "skydat/";
  if (!io.IsDirectory(skydat)) return false;
  Result<std::vector<std::string>> names = io.ListDirectory(skydat);
  if (!names) return true;  // cannot tell: keep to it
  for (const std::string& name : *names) {
    if (name.front() == '.') continue;  // lock files
    // One differing file settles it. A file that can't be read on either side, including one with
    // no shipped counterpart, counts as user data, so doubt keeps the folder.
    Result<std::string> mine = io.ReadFile(skydat + name);
    Result<std::string> shipped = io.ReadFile(defaults_dir + name);
    if (!mine || !shipped || *mine != *shipped) return true;
  }
  return false;
}

Result<ProgramDirChoice> ChooseProgramHome(FileIo& io, const std::string& preferred, bool writable,
                                           const std::string& defaults_dir) {
  const std::string home = WithSlash(preferred);
  const std::string skydat = home + "skydat";
  if (io.EntryExists(skydat) && !io.IsDirectory(skydat)) {
    return Result<ProgramDirChoice>::Error("“" + skydat + "”不是文件夹，无法在其中保存数据；请移走它，"
                                           "或用 CHENGYAO_HOME 指定别的数据文件夹");
  }
  // The order matters: a writable folder wins outright, then an unwritable one holding user data
  // is kept for viewing, and only then is the fallback considered.
  if (writable) return ProgramDirChoice{home, ""};
  if (HoldsUserData(io, home, defaults_dir)) {
    return ProgramDirChoice{home, "数据文件夹“" + skydat + "/”不能写入：其中的记录和设置可以查看，但不能保存"};
  }
  const std::string fallback = UserDataDir();
  // Both strings end in '/', so a plain comparison is enough. When they match there is nowhere
  // else to go, and only the notice changes.
  if (fallback == home) {
    return ProgramDirChoice{home, "数据文件夹“" + skydat + "/”不能写入，数据无法保存"};
  }
  return ProgramDirChoice{fallback, "程序文件夹“" + home + "”不能写入，数据保存在“" + fallback + "skydat/”"};
}

bool IsInstalledLayout() { return !SystemFileIo().IsDirectory(ExecutableDir() + "skydat/"); }

Result<std::string> ResolveProgramDir(FileIo& io, std::string* notice) {
  if (notice != nullptr) notice->clear();
  const char* env = std::getenv("CHENGYAO_HOME");
  // An installed program keeps the user's files in the user's data folder;
  // the build tree keeps them beside the executable.
  std::string home = IsInstalledLayout() ? UserDataDir() : ExecutableDir();
  if (env != nullptr && env[0] != '\0') {
    Result<std::string> chosen = AbsoluteFolder(env, "CHENGYAO_HOME 给出的数据文件夹");
    if (!chosen) return chosen;
    home = *chosen;
  }
  // A named or user data folder is made when missing; the executable's is there.
  if (home != ExecutableDir() && !io.IsDirectory(home)) {
    if (Status s = io.MakeDirectories(home); !s) return s;
  }
  // Writable must run after the folder has been made, since it answers false for a missing one.
  Result<ProgramDirChoice> choice = ChooseProgramHome(io, home, Writable(home), ShippedDefaultsDir());
  if (!choice) return choice.status();
  if (notice != nullptr) *notice = choice->notice;
  // On a fallback, seeding goes to the new folder and also creates it; the preferred one is left
  // untouched.
  if (choice->dir != home) {
    if (Status s = SeedDefaults(io, choice->dir, ShippedDefaultsDir()); !s) return s;
    return choice->dir;
  }
  if (!Writable(home)) return home;  // reading only: nothing to seed
  if (Status s = SeedDefaults(io, home, ShippedDefaultsDir()); !s) return s;
  return home;
}

}  // namespace chengyao
