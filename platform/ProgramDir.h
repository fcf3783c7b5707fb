// Where the program's data lives.
//
// The program dir is the folder that holds `skydat/` (settings, city table,
// record store). It is the folder named by the environment variable
// CHENGYAO_HOME (a relative one taken from the working folder); else the
// executable's folder when `skydat/` lies beside it (the build tree); else,
// for an installed program, the user's data folder. When that folder cannot
// be written and holds no user data yet (nothing in its `skydat/` but copies
// of the shipped defaults), the user's data folder `$XDG_DATA_HOME/chengyao`
// (default `~/.local/share/chengyao`) is used instead, and a notice says
// where the data is: the command line prints it on standard error, the
// window shows it. A folder that holds user data is never left for
// another: its records stay in view (and saving fails with its own
// message). A program dir whose `skydat/` lacks a shipped default file
// (dili.ini, ...) gets a copy of it on first use; existing files are never
// overwritten. The shipped defaults lie in `../share/chengyao/skydat/` from
// the executable's folder, in the build tree as when installed.
//
// Every path ends in '/'; data paths are ProgramDir() + "skydat/...".
#pragma once

#include <string>

#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// The folder of the running executable, ending in '/'.
std::string ExecutableDir();

// The folder holding the shipped `skydat/` defaults:
// `../share/chengyao/skydat/` from the executable's folder, in the build tree
// as when installed. It is never a program dir, so that seeding copies the
// shipped files only, never a run's own (cases, zxinit.ini) that the build
// tree's `skydat/` beside the executable holds.
std::string ShippedDefaultsDir();
std::string ShippedDefaultsDirFor(const std::string& executable_dir);
// True when no `skydat/` lies beside the executable: an installed program.
bool IsInstalledLayout();

// Chooses the program dir as described above and makes sure its `skydat/`
// exists and holds the shipped defaults. An error when no usable folder
// exists, `skydat` is no folder, or seeding fails. `notice`, when given,
// receives the sentence to show the user ("" when there is none); whoever
// calls this must show it.
Result<std::string> ResolveProgramDir(FileIo& io = SystemFileIo(), std::string* notice = nullptr);

// The same for an explicit folder (the --home option of chengyao-cli): an
// empty one is refused, a relative one taken from the working folder, and
// the folder must exist (its skydat/ is made when missing); unlike
// CHENGYAO_HOME, a missing one is never created.
Result<std::string> PrepareProgramDir(const std::string& dir, FileIo& io = SystemFileIo());

// The choice of ResolveProgramDir for a preferred folder, given whether it
// can be written; split out so that it can be tested for either answer.
struct ProgramDirChoice {
  std::string dir;     // ends in '/'
  std::string notice;  // Chinese, for the user; "" when there is nothing to say
};
Result<ProgramDirChoice> ChooseProgramHome(FileIo& io, const std::string& preferred, bool writable,
                                           const std::string& defaults_dir);

// Whether home's `skydat/` holds anything but copies of the shipped defaults.
bool HoldsUserData(FileIo& io, const std::string& home, const std::string& defaults_dir);

// The folder for a preferred one that holds no user data: `preferred` when
// `writable` says so, else the user's data folder. Split out so that the choice can be
// tested for any answer of `writable`.
std::string ChooseProgramDir(const std::string& preferred, bool (*writable)(const std::string& dir));
// The user's data folder, $XDG_DATA_HOME/chengyao/ (default ~/.local/share/chengyao/).
std::string UserDataDir();

// Copies every shipped default file missing from home + "skydat/".
Status SeedDefaults(FileIo& io, const std::string& home, const std::string& defaults_dir);

}  // namespace chengyao
