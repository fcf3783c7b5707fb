/*
 * Checks reading a list of slots in one go. Records come back in the order asked for, also across
 * two data files, and slots that are deleted or out of range are left out without an error. A data
 * file that vanished after Open is an error instead, and its message names the file.
 */
#include <gtest/gtest.h>

#include "cases/RecordBatch.h"
#include "store_fixture.h"

namespace chengyao {
namespace {

using test_support::SampleRecord;
using test_support::StoreHome;

TEST(ReadLiveRecords, LiveRecordsInListOrderAcrossDataFiles) {
  StoreHome home;
  StoreHeader header;
  // The last two slots, kSlotsPerFile and kSlotsPerFile + 1, fall into the second data file.
  header.slotCount = kSlotsPerFile + 2;
  header.fileCount = 2;
  test_support::WriteHandMadeStore(home, header, header.slotCount);
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  for (int slot : {3, kSlotsPerFile + 1}) {
    CaseRecord r = SampleRecord("第" + std::to_string(slot));
    ASSERT_TRUE(store.WriteRecord(slot, r));
  }
  ASSERT_TRUE(store.DeleteRecord(4));
  // Of eight slots asked for, five come back: 4 is deleted, while -1 and kSlotsPerFile + 2 lie
  // just outside the range.
  Result<std::vector<CaseRecord>> read =
      ReadLiveRecords(store, {kSlotsPerFile + 1, 3, 4, 5, -1, kSlotsPerFile + 2, kSlotsPerFile - 1, kSlotsPerFile});
  ASSERT_TRUE(read) << read.message();
  std::vector<int> slots;
  for (const CaseRecord& r : *read) slots.push_back(r.index);
  EXPECT_EQ(slots, (std::vector<int>{kSlotsPerFile + 1, 3, 5, kSlotsPerFile - 1, kSlotsPerFile}));
  EXPECT_EQ((*read)[0].name.Utf8(), "第" + std::to_string(kSlotsPerFile + 1));
  CaseRecord one;
  ASSERT_TRUE(*store.ReadRecord(3, one));
  EXPECT_EQ(EncodeCaseRecord((*read)[1]), EncodeCaseRecord(one));
}

TEST(ReadLiveRecords, AnUnreadableStoreIsAnErrorNamingTheFile) {
  StoreHome home;
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  ASSERT_TRUE(SystemFileIo().RemoveFile(home.File("drune0.dat")));
  Result<std::vector<CaseRecord>> read = ReadLiveRecords(store, {0});
  ASSERT_FALSE(read);
  EXPECT_NE(read.message().find("drune0.dat"), std::string::npos) << read.message();
}

}  // namespace
}  // namespace chengyao
