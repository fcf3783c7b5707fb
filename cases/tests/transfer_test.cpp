// Clearing, exporting and importing whole stores.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "cases/Database.h"
#include "cases/StoreImport.h"
#include "cases/tests/store_fixture.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

using test_support::LiveRecords;
using test_support::ReadFixture;
using test_support::SampleRecord;
using test_support::StoreHome;
using test_support::TempDir;
using test_support::WriteFixture;
using test_support::WriteHandMadeStore;

// A store of two data files: slots 0..49999 zero, then two named records.
void MakeTwoFileStore(const StoreHome& home) {
  // The header claims a full first file and WriteHandMadeStore grows the file to match, which
  // spares 50000 single adds. The next record then has to start the second file.
  StoreHeader full;
  full.slotCount = kSlotsPerFile;
  WriteHandMadeStore(home, full, kSlotsPerFile);
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  // These go to slots 50000 and 50001, the first two of drune1.dat.
  CaseRecord a = SampleRecord("张三"), b = SampleRecord("李四");
  ASSERT_TRUE(store.AddRecord(a));
  ASSERT_TRUE(store.AddRecord(b));
  // A deleted record in the first file shows whether deletions survive the export and import.
  ASSERT_TRUE(store.DeleteRecord(3));
}

// A small store whose only live record is named `name`.
void MakeSmallStore(const StoreHome& home, const std::string& name) {
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  CaseRecord r = SampleRecord(name);
  ASSERT_TRUE(store.AddRecord(r));
}

// Sends a store of two files through a folder and into another store. The target holds a record of
// its own beforehand, so the comparison also shows that an import replaces and does not merge.
TEST(StoreTransfer, ExportAndImportTwoFiles) {
  StoreHome from;
  MakeTwoFileStore(from);
  MDataBase source;
  ASSERT_TRUE(source.Open(from.home(), kThisProgramKind));
  TempDir out;
  ASSERT_TRUE(source.ExportFiles(out.path() + "/"));
  // The listing must match exactly, so a temporary copy left behind would fail here as well.
  EXPECT_EQ(*SystemFileIo().ListDirectory(out.path()),
            (std::vector<std::string>{"drune0.dat", "drune1.dat"}));
  EXPECT_EQ(ReadFixture(out.File("drune1.dat")), ReadFixture(from.File("drune1.dat")));

  StoreHome to;
  MakeSmallStore(to, "旧记录");
  MDataBase target;
  ASSERT_TRUE(target.Open(to.home(), kThisProgramKind));
  // The import is given data file 0 alone and has to find drune1.dat beside it.
  Result<StoreHeader> imported = target.ImportFiles(out.File("drune0.dat"));
  ASSERT_TRUE(imported) << imported.message();
  EXPECT_EQ(imported->fileCount, 2);
  EXPECT_EQ(LiveRecords(to.home()), LiveRecords(from.home()));
  // RecordCount takes in the deleted slot 3: 50000 slots in the first file and 2 in the second.
  EXPECT_EQ(*target.RecordCount(), 50002);
  EXPECT_TRUE(target.Check()->problems.empty());
}

TEST(StoreTransfer, ExportOfOneFileAndOfAMissingFolder) {
  StoreHome home;
  MakeSmallStore(home, "张三");
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  TempDir out;
  ASSERT_TRUE(store.ExportFiles(out.path() + "/"));
  EXPECT_EQ(*SystemFileIo().ListDirectory(out.path()), std::vector<std::string>{"drune0.dat"});
  // ExportFiles does not create the folder; it fails with a message that it does not exist.
  Status missing = store.ExportFiles(out.path() + "/no/such/");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.message().find("不存在"), std::string::npos) << missing.message();
}

TEST(StoreTransfer, ExportIntoAnUnwritableFolderIsReportedAndLeavesNoFiles) {
  StoreHome home;
  MakeSmallStore(home, "张三");
  TempDir out;
  test_support::FaultyFileIo io(SystemFileIo());
  MDataBase store(io);
  // Opened before any fault is set, so the failures below fall into the export and not into
  // opening.
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  // From each call on, every file call fails, as in a folder we may not write.
  for (int n = 1;; ++n) {
    // n moves the first failing call one further each time: n = 1 fails from the start, n = 2 lets
    // one call through.
    io.FailFrom(n, test_support::FaultyFileIo::Mode::Error, /*persistent=*/true);
    Status exported = store.ExportFiles(out.path() + "/");
    const bool hit = io.fault_hit();
    io.Reset();
    // No fault hit means the export was done before its n-th file call. Each earlier stopping
    // point has then been tried, and the loop ends.
    if (!hit) break;
    EXPECT_FALSE(exported) << n;
    // At most a temporary copy ("drune0.dat.XXXXXX") that could not be removed
    // either, or the whole export when only the folder's sync failed after it.
    Result<std::vector<std::string>> names = SystemFileIo().ListDirectory(out.path());
    // This message says that the files could not be confirmed as stored on disk. In that case the
    // finished drune0.dat may be there although the export reports failure.
    const bool only_sync_failed = exported.message().find("未能确认已存到磁盘上") != std::string::npos;
    for (const std::string& name : *names) {
      // "drune0.dat." has 11 characters and the random ending 6, which makes 17.
      EXPECT_TRUE((name.starts_with("drune0.dat.") && name.size() == 17) ||
                  (only_sync_failed && name == "drune0.dat"))
          << n << ": " << name;
    }
  }
}

// A store of three data files whose bytes say which they are.
void MakeThreeFileStore(const StoreHome& home) {
  StoreHeader header;
  // One slot more than two files hold, so that the header calls for a third file.
  header.slotCount = 2 * kSlotsPerFile + 1;
  header.fileCount = 3;
  // The texts stand in place of records. That is enough to tell old files from new ones, but such
  // a store is fit for copying and not for reading.
  WriteFixture(home.File("drune0.dat"), EncodeStoreHeader(header) + "new0");
  WriteFixture(home.File("drune1.dat"), "new1");
  WriteFixture(home.File("drune2.dat"), "new2");
}

// Data file 0 carries the header that describes the others, so a header beside files of another
// export would pass for a store. The test fails the export at one call after another and allows
// three results: all files old, all files new, or no drune0.dat at all.
TEST(StoreTransfer, AnExportCutShortNeverLeavesAHeaderBesideFilesOfAnotherExport) {
  StoreHome home;
  MakeThreeFileStore(home);
  const std::string new_header = ReadFixture(home.File("drune0.dat"));
  TempDir out;
  test_support::FaultyFileIo io(SystemFileIo());
  MDataBase store(io);
  ASSERT_OK(store.Open(home.home(), kThisProgramKind));
  int failures = 0;
  for (int n = 1;; ++n) {
    // An earlier export of another store is in the folder.
    for (int file = 0; file < 3; ++file) WriteFixture(out.File("drune" + std::to_string(file) + ".dat"), "old");
    // The three files were just set back to "old", so each value of n starts from the same folder.
    io.FailFrom(n, test_support::FaultyFileIo::Mode::Error);
    Status exported = store.ExportFiles(out.path() + "/");
    const bool hit = io.fault_hit();
    io.Reset();
    // The first n that the export does not reach must succeed, and its files stay for the checks
    // after the loop.
    if (!hit) {
      ASSERT_OK(exported);
      break;
    }
    const std::string where = "call " + std::to_string(n) + ": " + exported.message();
    ASSERT_NOT_OK(exported) << where;
    ++failures;
    std::vector<std::string> names = *SystemFileIo().ListDirectory(out.path());
    const bool header_there = std::find(names.begin(), names.end(), "drune0.dat") != names.end();
    // Whether the header is there was noted above. With it taken out, the other two names must be
    // all that is left, which also catches forgotten temporary copies.
    std::erase(names, "drune0.dat");
    EXPECT_EQ(names, (std::vector<std::string>{"drune1.dat", "drune2.dat"})) << where << " (no copies left)";
    const std::string one = ReadFixture(out.File("drune1.dat")), two = ReadFixture(out.File("drune2.dat"));
    if (header_there) {
      const std::string zero = ReadFixture(out.File("drune0.dat"));
      // All old, or all new with only the folder's sync failed.
      EXPECT_TRUE((zero == "old" && one == "old" && two == "old") ||
                  (zero == new_header && one == "new1" && two == "new2"))
          << where;
      // A message beginning with 导出 must add that the files already in the folder were not
      // changed, since that is what the folder shows.
      if (zero == "old" && exported.message().starts_with("导出")) {
        EXPECT_NE(exported.message().find("目标文件夹中原有的文件未改动"), std::string::npos) << where;
      }
    } else {
      // Without a header the folder cannot be imported. The message has to say so, and also that
      // the earlier drune0.dat was deleted.
      EXPECT_NE(exported.message().find("缺少新的“drune0.dat”，这个文件夹中的文件不能作为记录库导入"),
                std::string::npos)
          << where;
      EXPECT_NE(exported.message().find("原有的“drune0.dat”已删除"), std::string::npos) << where;
      for (const auto& [name, bytes] : {std::pair{"drune1.dat", one}, std::pair{"drune2.dat", two}}) {
        // The message lists the files that are already new. A name is followed by 已是 at the end of
        // the list and by 、 before another name, so both forms are looked for.
        const bool named = exported.message().find(std::string("“") + name + "”已是") != std::string::npos ||
                           exported.message().find(std::string("“") + name + "”、") != std::string::npos;
        // A file must be named exactly when its content was replaced: naming an old one would
        // mislead the user as much as leaving out a new one.
        EXPECT_EQ(named, bytes != "old") << where << " about " << name;
      }
    }
  }
  // Guards the loop itself: if the faults stopped reaching the export, it would end at once and
  // check nothing.
  EXPECT_GE(failures, 10);
  EXPECT_EQ(ReadFixture(out.File("drune0.dat")), new_header);
  EXPECT_EQ(ReadFixture(out.File("drune2.dat")), "new2");
}

// A file put in place by way of a temporary copy would bring the mode of that copy. The user's
// 0600 has to be carried over, or private records could become readable to others.
TEST(StoreTransfer, ExportedFilesKeepTheModeOfTheFilesTheyReplace) {
  StoreHome home;
  MakeSmallStore(home, "张三");
  MDataBase store;
  ASSERT_OK(store.Open(home.home(), kThisProgramKind));
  TempDir out;
  WriteFixture(out.File("drune0.dat"), "old");
  ASSERT_EQ(::chmod(out.File("drune0.dat").c_str(), 0600), 0);
  ASSERT_OK(store.ExportFiles(out.path() + "/"));
  struct stat st;
  ASSERT_EQ(::stat(out.File("drune0.dat").c_str(), &st), 0);
  // The mask leaves the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFixture(out.File("drune0.dat")), ReadFixture(home.File("drune0.dat")));
}

TEST(StoreTransfer, ExportIntoAReadOnlyFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  StoreHome home;
  MakeSmallStore(home, "张三");
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  TempDir locked;
  // 0555 allows listing and entering the folder but not creating files in it.
  ASSERT_EQ(::chmod(locked.path().c_str(), 0555), 0);
  Status refused = store.ExportFiles(locked.path() + "/");
  ::chmod(locked.path().c_str(), 0755);
  // The folder is writable again before the checks, so that the temporary folder can be removed
  // even if one of them fails.
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.message().find("权限"), std::string::npos) << refused.message();
}

// Each row offers a single data file that breaks one rule of the header. The refusal must name the
// reason, and the current store must keep its records.
TEST(StoreTransfer, ImportRefusesBadStoresAndKeepsTheCurrentOne) {
  struct Row {
    const char* what;
    std::string header;  // data file 0 of the offered store
    const char* reason;
  };
  StoreHeader kind9;
  kind9.kind = 9;
  StoreHeader too_many;
  too_many.slotCount = 3;  // but no record follows
  StoreHeader files_wrong;
  files_wrong.fileCount = 3;
  // The last literal ends at its zero byte when it becomes a std::string, so that file holds one
  // byte, too little for a header.
  const Row rows[] = {
      {"kind 9", EncodeStoreHeader(kind9), "程序类型 9 无效"},
      {"counts", EncodeStoreHeader(too_many), "只存有 0 个"},
      {"fileCount", EncodeStoreHeader(files_wrong), "文件数为 3"},
      {"short header", "\x02\0", "文件头不完整"},
  };
  for (const Row& row : rows) {
    StoreHome home;
    MakeSmallStore(home, "张三");
    auto before = LiveRecords(home.home());
    TempDir offered;
    WriteFixture(offered.File("drune0.dat"), row.header);
    MDataBase store;
    ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
    Result<StoreHeader> imported = store.ImportFiles(offered.File("drune0.dat"));
    ASSERT_FALSE(imported) << row.what;
    EXPECT_NE(imported.message().find(row.reason), std::string::npos)
        << row.what << ": " << imported.message();
    EXPECT_EQ(LiveRecords(home.home()), before) << row.what;
  }
}

// Stores of different kinds lie side by side in skydat under different file names. Importing kind
// 0 therefore writes kemo0.dat and does not touch drune0.dat; the returned header tells the caller
// which kind arrived.
TEST(StoreTransfer, ImportOfAnotherKindLeavesThisStoreAsItWas) {
  StoreHome home;
  MakeSmallStore(home, "张三");
  auto before = LiveRecords(home.home());
  TempDir offered;
  StoreHeader kemo;
  kemo.kind = 0;
  WriteFixture(offered.File("kemo0.dat"), EncodeStoreHeader(kemo));
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  Result<StoreHeader> imported = store.ImportFiles(offered.File("kemo0.dat"));
  ASSERT_TRUE(imported) << imported.message();
  EXPECT_EQ(imported->kind, 0);
  EXPECT_EQ(ReadFixture(home.File("kemo0.dat")), EncodeStoreHeader(kemo));
  EXPECT_EQ(LiveRecords(home.home()), before);
}

// Source and target are the same file here. An import that cleared the old files before copying
// the new ones would destroy its own source.
TEST(StoreTransfer, ImportFromTheStoreFolderItselfLosesNothing) {
  StoreHome home;
  MakeSmallStore(home, "张三");
  auto before = LiveRecords(home.home());
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  Result<StoreHeader> imported = store.ImportFiles(home.File("drune0.dat"));
  ASSERT_TRUE(imported) << imported.message();
  EXPECT_EQ(LiveRecords(home.home()), before);
}

TEST(StoreTransfer, ImportReplacesALargerStoreWhole) {
  StoreHome home;
  MakeTwoFileStore(home);
  StoreHome other;
  MakeSmallStore(other, "新人");
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  ASSERT_TRUE(store.ImportFiles(other.File("drune0.dat")));
  // The imported store has one file. A drune1.dat left from the larger store would not belong to
  // the new header.
  EXPECT_FALSE(SystemFileIo().Exists(home.File("drune1.dat")));
  EXPECT_EQ(LiveRecords(home.home()), LiveRecords(other.home()));
}

TEST(StoreTransfer, OpenUndoesAnImportCutShort) {
  // A crash after the old files were moved out, before the new header arrived.
  StoreHome home;
  MakeSmallStore(home, "张三");
  auto before = LiveRecords(home.home());
  std::string backup = home.skydat() + "import-backup/";
  const std::string arrived(1212, 'x');  // a new file already moved in
  WriteFixture(backup + "kind", "2");
  // The line is made from the name and the bytes of the arrived file. It lets the undo tell a file
  // the import brought in from one that was there before.
  WriteFixture(backup + "moved-out", ImportArrivalLine("drune1.dat", arrived));
  ASSERT_TRUE(SystemFileIo().Rename(home.File("drune0.dat"), backup + "drune0.dat"));
  WriteFixture(home.File("drune1.dat"), arrived);
  // LiveRecords opens the store, and this open undoes the import. The checks below depend on it
  // having run.
  EXPECT_EQ(LiveRecords(home.home()), before);
  EXPECT_FALSE(SystemFileIo().Exists(home.File("drune1.dat")));
  EXPECT_FALSE(SystemFileIo().Exists(backup + "kind"));
  // Not deleted: back where the import had it from.
  EXPECT_EQ(ReadFixture(home.skydat() + "import-staging/drune1.dat"), arrived);
}

TEST(StoreTransfer, DeleteFilesEmptiesTheStore) {
  StoreHome home;
  MakeTwoFileStore(home);
  // A file in the same folder that is not part of the store and must survive.
  WriteFixture(home.File("dili.ini"), "[x]\r\n");
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  ASSERT_TRUE(store.DeleteFiles());
  // The lock file stays as well; the data file is gone until the store is opened again.
  EXPECT_EQ(*SystemFileIo().ListDirectory(home.skydat()),
            (std::vector<std::string>{".drune0.dat.lock", "dili.ini"}));
  MDataBase fresh;
  ASSERT_TRUE(fresh.Open(home.home(), kThisProgramKind));
  EXPECT_EQ(*fresh.RecordCount(), 0);
}

}  // namespace
}  // namespace chengyao
