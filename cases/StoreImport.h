// Replacing a store by an imported one without ever losing the current one.
//
// The imported files are first copied into a staging folder inside the
// store folder and checked there (header, and that the files hold every
// slot the header counts). Only then are the current files of that kind
// moved into a backup folder (a marker "kind" first, then the files, then
// a marker "moved-out" that lists each arriving file with its size and
// checksum) and the staged files moved into place, data file 0 last.
//
// A failure at any step, or a crash found by the next Open, is mended from
// what the folders prove: a new store that is whole and made only of listed
// arrivals completes the import; otherwise the arrivals go back to staging
// and the backed-up files are put back, but only when what comes back is a
// whole store. Anything that cannot be proved (a stale marker, a file the
// import did not write, a backup missing slots) is left where it is and
// reported, never deleted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// Folders below the store folder ("skydat/") used while importing.
inline constexpr char kImportStagingFolder[] = "import-staging/";
inline constexpr char kImportBackupFolder[] = "import-backup/";

// Finishes or undoes an import cut short, as described above. What it did,
// or why it left the folders alone, is added to notes (Chinese sentences).
// An error only for a file operation that failed.
Status RecoverInterruptedImport(FileIo& io, const std::string& store_dir,
                                std::vector<std::string>& notes);

// The moved-out marker's line for an arriving data file with these bytes.
std::string ImportArrivalLine(const std::string& name, std::string_view bytes);

// True while an interrupted import is left unresolved (its markers remain).
bool ImportLeftUnresolved(FileIo& io, const std::string& store_dir);

}  // namespace chengyao
