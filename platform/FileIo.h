// File operations behind a small interface, so that tests can make any one
// of them fail (see platform/testing/FaultyFileIo.h).
//
// No file stays open between two operations: every call opens, acts, syncs
// and closes. Paths are plain UTF-8 paths with '/' separators. Every failure
// comes back as a Status whose message names the file and the reason in
// Chinese, ready to show to the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

namespace chengyao {

class FileIo {
 public:
  virtual ~FileIo() = default;

  virtual bool Exists(const std::string& path) = 0;
  // True also for a link whose target is missing (Exists says false).
  virtual bool EntryExists(const std::string& path) { return Exists(path); }
  virtual bool IsDirectory(const std::string& path) = 0;
  // Whole file; an error when it is missing or unreadable.
  virtual Result<std::string> ReadFile(const std::string& path) = 0;
  // Up to length bytes from offset; fewer at the end of the file.
  virtual Result<std::string> ReadAt(const std::string& path, std::uint64_t offset,
                                     std::size_t length) = 0;
  virtual Result<std::uint64_t> FileSize(const std::string& path) = 0;
  // Creates or truncates, writes everything, syncs to disk.
  virtual Status WriteFile(const std::string& path, std::string_view data) = 0;
  // Writes into an existing or new file at offset (the file grows as needed), then syncs.
  virtual Status WriteAt(const std::string& path, std::uint64_t offset, std::string_view data) = 0;
  virtual Status Truncate(const std::string& path, std::uint64_t size) = 0;
  // Replaces `to` atomically when both lie in one file system.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  virtual Status RemoveFile(const std::string& path) = 0;
  virtual Status MakeDirectories(const std::string& path) = 0;
  // Names (not paths) of the entries of a folder, sorted.
  virtual Result<std::vector<std::string>> ListDirectory(const std::string& path) = 0;

  // The steps of an atomic replacement (WriteFileAtomically). The defaults
  // act on the real file system; a wrapper passes them on.
  //
  // The file that path names once the links of its last component are
  // followed: path itself when it is no link, the missing target of a link
  // to nothing.
  virtual Result<std::string> ResolveLinks(const std::string& path);
  // Creates a file of a new unique name beside path (path + ".XXXXXX"),
  // writes data, gives it the permission bits of the file at path (those of
  // a new file when there is none), syncs it and returns its path. On
  // failure it leaves no file behind.
  virtual Result<std::string> WriteTempFile(const std::string& path, std::string_view data);
  // Syncs a folder's entries, so that a rename in it outlasts a crash.
  virtual Status SyncDirectory(const std::string& dir);
};

// The real file system.
FileIo& SystemFileIo();

// Writes through a temporary file of a unique name beside `path` and renames
// it over `path`, so that a crash or a failure at any point leaves either the
// old or the new file, never half of one, and two writers of one file never
// share a temporary file. The file keeps its permission bits; a `path` that
// is a link is kept and the file it points to is replaced. The file and then
// its folder are synced. The temporary file is removed on failure. A failure
// leaves the old file, except that of the folder's sync, which comes after
// the rename and says so ("……已写入，但同步文件夹……").
Status WriteFileAtomically(FileIo& io, const std::string& path, std::string_view data);

// Copies one file (atomically at the destination).
Status CopyFile(FileIo& io, const std::string& from, const std::string& to);

// "dir/name" with exactly one separator.
std::string JoinPath(std::string_view dir, std::string_view name);

// The file name's extension in lower case with its dot (".svg"), or "" when
// the last path component has none.
std::string LowerExtension(std::string_view path);

// A folder the user typed, as an absolute path ending in '/': a relative one
// is taken from the working folder; an empty one is refused (it would
// otherwise mean the root folder). `what` names it in the message ("导出的目标文件夹").
Result<std::string> AbsoluteFolder(std::string_view folder, std::string_view what);

}  // namespace chengyao
