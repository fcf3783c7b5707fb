// Replacing a store by an imported one without ever losing the current one.
//
// The imported files are first copied into a staging folder inside the
// store folder and checked there (header, and that the files hold every
// slot the header counts). Only then are the current files of that kind
// moved into a backup folder and the staged files moved into place, data
// file 0 last. A failure at any step, or a crash found by the next Open,
// puts the backed-up files back unless the new data file 0 has arrived.
#pragma once

#include <string>

#include "platform/FileIo.h"
#include "platform/Status.h"

namespace chengyao {

// Folders below the store folder ("skydat/") used while importing.
inline constexpr char kImportStagingFolder[] = "import-staging/";
inline constexpr char kImportBackupFolder[] = "import-backup/";

// Finishes an import whose new data file 0 is in place (drops the backup),
// or undoes one cut short before that (puts the backup back).
Status RecoverInterruptedImport(FileIo& io, const std::string& store_dir);

}  // namespace chengyao
