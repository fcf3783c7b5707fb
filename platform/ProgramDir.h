// Where the program's data lives.
//
// The program dir is the folder that holds `skydat/` (settings, city table,
// record store). It is the folder named by the environment variable
// CHENGYAO_HOME; else the executable's folder when `skydat/` lies beside it
// (the build tree); else, for an installed program whose shipped defaults
// are under PREFIX/share/chengyao, the user's data folder. When that folder cannot be written,
// the user's data folder `$XDG_DATA_HOME/chengyao` (default
// `~/.local/share/chengyao`) is used instead. A program dir whose `skydat/`
// lacks a shipped default file (dili.ini, set.ini, ...) gets a copy of it on
// first use; existing files are never overwritten.
//
// Every path ends in '/'; data paths are ProgramDir() + "skydat/...".
#pragma once

#include <string>

#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// The folder of the running executable, ending in '/'.
std::string ExecutableDir();

// The folder holding the shipped `skydat/` defaults: the executable's own
// `skydat/` (build tree) or `../share/chengyao/skydat/` (installed).
std::string ShippedDefaultsDir();
// True when no `skydat/` lies beside the executable: an installed program.
bool IsInstalledLayout();

// Chooses the program dir as described above and makes sure its `skydat/`
// exists and holds the shipped defaults. An error when no usable folder
// exists or seeding fails.
Result<std::string> ResolveProgramDir(FileIo& io = SystemFileIo());

// The same for an explicit folder (the --home option of chengyao-cli).
Result<std::string> PrepareProgramDir(const std::string& dir, FileIo& io = SystemFileIo());

// The folder ResolveProgramDir settles on: `preferred` when `writable`
// says so, else the user's data folder. Split out so that the choice can be
// tested for any answer of `writable`.
std::string ChooseProgramDir(const std::string& preferred, bool (*writable)(const std::string& dir));
// The user's data folder, $XDG_DATA_HOME/chengyao/ (default ~/.local/share/chengyao/).
std::string UserDataDir();

// Copies every shipped default file missing from home + "skydat/".
Status SeedDefaults(FileIo& io, const std::string& home, const std::string& defaults_dir);

}  // namespace chengyao
