// Helpers shared by the store tests: sample records, stores made by hand
// and a snapshot of what a store holds.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cases/CaseRecord.h"
#include "cases/Database.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {

inline CaseRecord SampleRecord(const std::string& name, int year = 1980,
                               const std::string& category = "朋友") {
  CaseRecord r;
  r.name.Set(name);
  r.category.Set(category);
  r.year = static_cast<std::int16_t>(year);
  r.month = 5;
  r.day = 17;
  r.hour = 9;
  r.minute = 30;
  r.province = 12;
  r.longitude = 118.1f;
  r.latitude = 24.5f;
  r.memo.Set("第一行\r\n第二行");
  return r;
}

// A folder holding skydat/ for one store.
struct StoreHome {
  TempDir dir;
  std::string home() const { return dir.path() + "/"; }
  std::string skydat() const { return dir.path() + "/skydat/"; }
  std::string File(const std::string& name) const { return skydat() + name; }
};

// Writes a header and grows the data files so that they hold slot_count
// slots (zero bytes: live records with empty texts), without writing them
// one by one.
inline void WriteHandMadeStore(const StoreHome& home, const StoreHeader& header,
                               std::int64_t slot_count) {
  WriteFixture(home.File("drune0.dat"), EncodeStoreHeader(header));
  for (int file = 0; file < DataFilesFor(slot_count); ++file) {
    std::int64_t in_file = std::min<std::int64_t>(kSlotsPerFile, slot_count - file * kSlotsPerFile);
    if (in_file <= 0) break;
    std::string path = home.File(DataFileName(kThisProgramKind, file));
    if (file > 0) WriteFixture(path, "");
    ASSERT_OK(SystemFileIo().Truncate(path, FirstSlotOffset(file) + in_file * kCaseRecordSize));
  }
}

// Live records by slot, as a fresh store object reads them.
inline std::map<int, std::string> LiveRecords(const std::string& home) {
  MDataBase store;
  EXPECT_OK(store.Open(home, kThisProgramKind));
  std::map<int, std::string> live;
  SearchCriteria all;
  std::vector<int> slots;
  Status found = store.Search(all, slots);
  EXPECT_OK(found);
  for (int slot : slots) {
    CaseRecord r;
    Result<bool> read = store.ReadRecord(slot, r);
    EXPECT_TRUE(read && *read) << slot;
    live[slot] = EncodeCaseRecord(r);
  }
  return live;
}

}  // namespace chengyao::test_support
