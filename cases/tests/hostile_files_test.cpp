// Data files that are not what they should be: devices, pipes, folders,
// links to nothing, another program's file, random bytes, a missing first
// file, a stale import marker. Nothing may hang, read without end, write
// into such a file or start an empty store over remaining records.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "cases/Database.h"
#include "cases/StoreCheck.h"
#include "cases/tests/store_fixture.h"

namespace chengyao {
namespace {

using test_support::ReadFixture;
using test_support::SampleRecord;
using test_support::StoreHome;
using test_support::WriteFixture;

// symlink() takes any target, even one that does not exist, which the "link to nothing" row needs.
// It fails when the link's own path is taken, so a file already there must be removed first.
void Link(const std::string& target, const std::string& link) {
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

// A store of two records.
void MakeStore(const StoreHome& home) {
  // Added to an empty store, the two records take slots 0 and 1. The store is closed again on
  // return, so a test can then alter the files by hand.
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  for (const char* name : {"张三", "李四"}) {
    CaseRecord r = SampleRecord(name);
    ASSERT_TRUE(store.AddRecord(r));
  }
}

// Each row puts one bad entry into a store folder that is otherwise empty, and Open itself must
// fail with the row's message. The last part then shows how a user gets out of such a state.
TEST(HostileStoreFiles, OpenRefusesAFirstFileThatIsNoRegularFile) {
  struct Row {
    const char* name;
    std::function<void(const StoreHome&)> make;
    const char* message;
  };
  const Row rows[] = {
      {"link to /dev/zero", [](const StoreHome& h) { Link("/dev/zero", h.File("drune0.dat")); },
       "不是普通文件"},
      {"pipe", [](const StoreHome& h) { ASSERT_EQ(::mkfifo(h.File("drune0.dat").c_str(), 0644), 0); },
       "不是普通文件"},
      {"folder", [](const StoreHome& h) { ASSERT_EQ(::mkdir(h.File("drune0.dat").c_str(), 0755), 0); },
       "文件夹"},
      {"link to nothing", [](const StoreHome& h) { Link(h.File("gone.dat"), h.File("drune0.dat")); },
       "链接"},
      {"missing beside drune1.dat",
       [](const StoreHome& h) { WriteFixture(h.File("drune1.dat"), std::string(1212, '\0')); },
       "缺少第一个数据文件"},
  };
  for (const Row& row : rows) {
    StoreHome home;
    // No store has been opened here yet, so the folder that the row's entry goes into has to be
    // made first.
    ASSERT_EQ(::mkdir(home.skydat().c_str(), 0755), 0);
    row.make(home);
    MDataBase store;
    Status opened = store.Open(home.home(), kThisProgramKind);
    ASSERT_FALSE(opened) << row.name;
    EXPECT_NE(opened.message().find(row.message), std::string::npos) << row.name << ": " << opened.message();
    // The message must name drune0.dat in every row, also in the last one, where the only file
    // present is drune1.dat.
    EXPECT_NE(opened.message().find("drune0.dat"), std::string::npos) << opened.message();
    // A store whose Open failed must stay unusable: adding and exporting on the same object are
    // refused too, not carried out on a half-opened store.
    CaseRecord r = SampleRecord("王五");
    EXPECT_FALSE(store.AddRecord(r)) << row.name;
    EXPECT_FALSE(store.ExportFiles(home.home())) << row.name;
  }
  StoreHome home;
  ASSERT_EQ(::mkdir(home.skydat().c_str(), 0755), 0);
  WriteFixture(home.File("drune1.dat"), std::string(1212, '\0'));
  MDataBase store;
  EXPECT_FALSE(store.Open(home.home(), kThisProgramKind));
  // Had the refused Open created drune0.dat, the next Open would find a first file and the
  // leftover drune1.dat would no longer be noticed.
  EXPECT_FALSE(SystemFileIo().EntryExists(home.File("drune0.dat"))) << "no empty store started";
  // DeleteFiles has to work although Open failed. It clears the stray drune1.dat, so the same
  // object can then open the folder as a new store.
  ASSERT_TRUE(store.DeleteFiles()) << "clearing is the way out";
  EXPECT_TRUE(store.Open(home.home(), kThisProgramKind));
}

// Unlike the entries above, these are regular files, so Open succeeds and the refusal has to come
// from each write: add, delete and overwrite.
TEST(HostileStoreFiles, AHeaderThatIsNoStoreOfOursRefusesEveryWrite) {
  StoreHeader other_kind;
  other_kind.kind = 0;
  std::string random_bytes(3000, '\0');
  std::uint32_t x = 12345;
  // Unsigned arithmetic wraps, so the sequence is the same on every run, and a failure can be
  // repeated. The top byte of each step becomes the next byte of the file.
  for (char& c : random_bytes) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  random_bytes[0] = 2;  // even with our kind byte
  struct Row {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Row rows[] = {
      {"another program's store", EncodeStoreHeader(other_kind) + std::string(1212, 'a'), "程序类型"},
      {"random bytes", random_bytes, "不能写入"},
      {"a short header", "\x02\0\0\0\x05", "文件头不完整"},
  };
  for (const Row& row : rows) {
    StoreHome home;
    // The bytes lie outside the store folder and are reached through a link. Reading foreign.bin
    // directly at the end shows whether any write went through that link.
    WriteFixture(home.dir.File("foreign.bin"), row.bytes);
    ASSERT_EQ(::mkdir(home.skydat().c_str(), 0755), 0);
    Link(home.dir.File("foreign.bin"), home.File("drune0.dat"));
    MDataBase store;
    ASSERT_TRUE(store.Open(home.home(), kThisProgramKind)) << row.name;
    CaseRecord r = SampleRecord("王五");
    Result<int> added = store.AddRecord(r);
    ASSERT_FALSE(added) << row.name;
    EXPECT_NE(added.message().find(row.message), std::string::npos) << row.name << ": " << added.message();
    EXPECT_FALSE(store.DeleteRecord(0)) << row.name;
    EXPECT_FALSE(store.WriteRecord(0, r)) << row.name;
    EXPECT_EQ(ReadFixture(home.dir.File("foreign.bin")), row.bytes) << row.name << " was written into";
  }
}

TEST(HostileStoreFiles, ALaterDataFileThatIsADeviceIsRefusedNotReadWithoutEnd) {
  StoreHome home;
  StoreHeader header;
  // One slot more than a data file holds, so the last slot, number kSlotsPerFile, is the only one
  // in drune1.dat.
  header.slotCount = kSlotsPerFile + 1;
  header.fileCount = 2;
  test_support::WriteHandMadeStore(home, header, kSlotsPerFile + 1);
  ASSERT_TRUE(SystemFileIo().RemoveFile(home.File("drune1.dat")));
  Link("/dev/zero", home.File("drune1.dat"));
  MDataBase store;
  // Open still succeeds, so the device has to be noticed by the operations that go on to the
  // second file. /dev/zero never reports an end, and a read up to end of file would not return.
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  test_support::TempDir out;
  Status exported = store.ExportFiles(out.path() + "/");
  ASSERT_FALSE(exported);
  EXPECT_NE(exported.message().find("不是普通文件"), std::string::npos) << exported.message();
  SearchCriteria all;
  std::vector<int> found;
  EXPECT_FALSE(store.Search(all, found));
}

TEST(HostileStoreFiles, AStaleImportMarkerDeletesNothing) {
  // A backup folder that says every old file moved out, but holds none, and
  // a store folder that has lost drune0.dat: drune1.dat is all that is left.
  StoreHome home;
  MakeStore(home);
  const std::string backup = home.skydat() + "import-backup/";
  WriteFixture(backup + "kind", "2");
  WriteFixture(backup + "moved-out", "");
  const std::string kept(1212 * 3, 'k');
  WriteFixture(home.File("drune1.dat"), kept);
  ASSERT_TRUE(SystemFileIo().RemoveFile(home.File("drune0.dat")));
  // The second attempt shows that the first refused Open changed nothing: the same error, the same
  // single notice, and the same files on disk.
  for (int attempt = 0; attempt < 2; ++attempt) {
    MDataBase store;
    Status opened = store.Open(home.home(), kThisProgramKind);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message().find("drune0.dat"), std::string::npos) << opened.message();
    ASSERT_EQ(store.notices().size(), 1u);
    EXPECT_NE(store.notices()[0].find("import-backup"), std::string::npos) << store.notices()[0];
    EXPECT_NE(store.notices()[0].find("没有自动恢复"), std::string::npos) << store.notices()[0];
    EXPECT_EQ(ReadFixture(home.File("drune1.dat")), kept);
    EXPECT_TRUE(SystemFileIo().Exists(backup + "kind"));
  }
}

TEST(HostileStoreFiles, ABackupMissingSlotsIsNotRestored) {
  // Cut short while the old files went out; but the backup's data file 0
  // counts more slots than the files hold: keep both folders as they are.
  StoreHome home;
  MakeStore(home);
  const std::string backup = home.skydat() + "import-backup/";
  WriteFixture(backup + "kind", "2");
  // Despite its name this holds the whole file: 20 header bytes and two slots of 1212 bytes each.
  std::string header = ReadFixture(home.File("drune0.dat"));
  // Keeps 1232 bytes. The header still counts two slots while only slot 0 follows it, which is how
  // the backup can be told to be incomplete.
  WriteFixture(backup + "drune0.dat", header.substr(0, 20 + 1212));  // one of two slots
  ASSERT_TRUE(SystemFileIo().RemoveFile(home.File("drune0.dat")));
  MDataBase store;
  // With drune0.dat gone from the store folder and the backup not usable, Open must fail and not
  // begin an empty store.
  EXPECT_FALSE(store.Open(home.home(), kThisProgramKind));
  ASSERT_EQ(store.notices().size(), 1u);
  EXPECT_NE(store.notices()[0].find("不完整"), std::string::npos) << store.notices()[0];
  EXPECT_TRUE(SystemFileIo().Exists(backup + "drune0.dat"));
}

TEST(HostileStoreFiles, CountsLeftWrongByAnOlderProgramAreMended) {
  StoreHome home;
  MakeStore(home);
  {
    MDataBase store;
    ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
    ASSERT_TRUE(store.DeleteRecord(1));
  }
  // The header as a killed delete of old left it: the mark set, the count not.
  std::string bytes = ReadFixture(home.File("drune0.dat"));
  // Only the first 20 bytes are decoded and replaced. The slots behind them go back unchanged, so
  // slot 1 keeps its deleted mark while the count falls from 1 to 0.
  StoreHeader header = DecodeStoreHeader(bytes.substr(0, 20));
  header.deletedCount = 0;
  WriteFixture(home.File("drune0.dat"), EncodeStoreHeader(header) + bytes.substr(20));
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  Result<StoreReport> report = store.Check();
  ASSERT_TRUE(report);
  // Exactly one problem: the wrong count must not make Check complain about the slots as well.
  ASSERT_EQ(report->problems.size(), 1u);
  EXPECT_EQ(report->problems[0], "文件头记载已删除 0 条，数据文件中实为 1 条");
  EXPECT_TRUE(report->countsRepairable);
  Result<std::string> repaired = store.RepairCounts();
  ASSERT_TRUE(repaired);
  EXPECT_EQ(*repaired, "已按数据文件把文件头的已删除记录数从 0 改为 1");
  EXPECT_TRUE(store.Check()->problems.empty());
  // An empty text means that nothing was changed, so a repair can be run again without harm.
  EXPECT_EQ(*store.RepairCounts(), "") << "nothing more to mend";
}

}  // namespace
}  // namespace chengyao
