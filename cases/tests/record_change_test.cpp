// Commands that read a case and write it back (moving, renaming its
// category, the information dialog, saving the viewed case): read and write
// under one lock, a change another program made meanwhile kept, and every
// record or none renamed.
#include <gtest/gtest.h>

#include "cases/CaseSave.h"
#include "cases/CategoryRename.h"
#include "cases/InfoForm.h"

#include "cases/tests/store_fixture.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

using test_support::FaultyFileIo;
using test_support::SampleRecord;
using test_support::StoreHome;

// Slots 0..4 in "朋友".
void Prepare(const StoreHome& home) {
  MDataBase store;
  ASSERT_OK(store.Open(home.home(), kThisProgramKind));
  for (int i = 0; i < 5; ++i) {
    CaseRecord r = SampleRecord("人" + std::to_string(i));
    ASSERT_OK(store.AddRecord(r));
  }
}

// The prepared store opened by two programs: the window, and another
// program that changes the store while the window shows it.
class TwoPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    Prepare(home);
    ASSERT_OK(window.Open(home.home(), kThisProgramKind));
    ASSERT_OK(other.Open(home.home(), kThisProgramKind));
  }
  StoreHome home;
  MDataBase window, other;
};

std::vector<std::string> Categories(const std::string& home) {
  MDataBase store;
  EXPECT_OK(store.Open(home, kThisProgramKind));
  std::vector<std::string> names;
  for (int slot = 0; slot < 5; ++slot) {
    CaseRecord r;
    Result<bool> read = store.ReadRecord(slot, r);
    EXPECT_OK(read);
    names.push_back(read && *read ? r.category.Utf8() : "-");
  }
  return names;
}

TEST_F(TwoPrograms, ARenameLeavesCasesMovedOrDeletedElsewhereMeanwhile) {
  // The tree was built by the window before the other program acted.
  ASSERT_OK(other.ChangeRecord(1, [](CaseRecord& r) { r.category.Set("家人"); }));
  ASSERT_OK(other.DeleteRecord(3));
  Result<std::vector<CaseRecord>> renamed = RenameCategoryInStore(window, {0, 1, 2, 3, 4}, "朋友", "老朋友");
  ASSERT_OK(renamed);
  std::vector<int> slots;
  for (const CaseRecord& r : *renamed) {
    slots.push_back(r.index);
    EXPECT_EQ(r.category.Utf8(), "老朋友");
    EXPECT_EQ(r.name.Utf8(), "人" + std::to_string(r.index));
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(Categories(home.home()), (std::vector<std::string>{"老朋友", "家人", "老朋友", "-", "老朋友"}));
}

TEST(CategoryRename, TheCategoryRuleIgnoresLetterCase) {
  StoreHome home;
  MDataBase store;
  ASSERT_OK(store.Open(home.home(), kThisProgramKind));
  CaseRecord r = SampleRecord("甲", 1980, "VIP");
  ASSERT_OK(store.AddRecord(r));
  ASSERT_OK(RenameCategoryInStore(store, {0}, "vip", "贵宾"));
  CaseRecord now;
  ASSERT_TRUE(*store.ReadRecord(0, now));
  EXPECT_EQ(now.category.Utf8(), "贵宾");
}

TEST(CategoryRename, ADiskThatFailsForGoodIsReportedWithTheRecordsNotPutBack) {
  StoreHome home;
  Prepare(home);
  FaultyFileIo io(SystemFileIo());
  MDataBase store(io);
  ASSERT_OK(store.Open(home.home(), kThisProgramKind));
  // Count the calls of one rename, then fail the last write for good.
  io.Reset();
  ASSERT_OK(RenameCategoryInStore(store, {0, 1, 2}, "朋友", "老朋友"));
  const int calls = io.calls();
  ASSERT_OK(RenameCategoryInStore(store, {0, 1, 2}, "老朋友", "朋友"));
  io.FailFrom(calls, FaultyFileIo::Mode::Error, /*persistent=*/true);
  Result<std::vector<CaseRecord>> renamed = RenameCategoryInStore(store, {0, 1, 2}, "朋友", "老朋友");
  io.Reset();
  ASSERT_NOT_OK(renamed);
  EXPECT_NE(renamed.message().find("另有 2 个命例已经改写，未能改回"), std::string::npos)
      << renamed.message();
}

TEST(ChangeRecord, ChangesOnlyALiveRecordAndKeepsItsSlotBytes) {
  StoreHome home;
  Prepare(home);
  MDataBase store;
  ASSERT_OK(store.Open(home.home(), kThisProgramKind));
  ASSERT_OK(store.DeleteRecord(2));
  Result<std::optional<CaseRecord>> gone = store.ChangeRecord(2, [](CaseRecord& r) { r.category.Set("家人"); });
  ASSERT_OK(gone);
  EXPECT_FALSE(*gone);
  EXPECT_FALSE(*store.ChangeRecord(99, [](CaseRecord&) { ADD_FAILURE() << "called for no record"; }));
  Result<std::optional<CaseRecord>> moved = store.ChangeRecord(4, [](CaseRecord& r) {
    r.category.Set("家人");
    r.index = 7;  // not the change's to make
    r.deleted = 1;
  });
  ASSERT_OK(moved);
  ASSERT_TRUE(*moved);
  EXPECT_EQ((*moved)->index, 4);
  EXPECT_EQ((*moved)->deleted, 0);
  EXPECT_EQ(Categories(home.home()), (std::vector<std::string>{"朋友", "朋友", "-", "朋友", "家人"}));
}

TEST_F(TwoPrograms, AnInfoEditKeepsAMoveMadeWhileTheDialogWasOpen) {
  InfoFields fields;  // what the dialog's controls give
  fields.name = "张三丰";
  fields.yearText = "1990";
  fields.monthIndex = 2;
  fields.memo = "新的附加信息";
  ASSERT_OK(other.ChangeRecord(1, [](CaseRecord& r) { r.category.Set("家人"); }));
  Result<std::optional<CaseRecord>> edited =
      window.ChangeRecord(1, [&fields](CaseRecord& r) { (void)ApplyInfoFields(fields, r); });
  ASSERT_OK(edited);
  ASSERT_TRUE(*edited);
  EXPECT_EQ((*edited)->name.Utf8(), "张三丰");
  EXPECT_EQ((*edited)->year, 1990);
  EXPECT_EQ((*edited)->month, 3);
  EXPECT_EQ((*edited)->memo.Utf8(), "新的附加信息");
  EXPECT_EQ((*edited)->category.Utf8(), "家人") << "the move is kept";
  EXPECT_EQ((*edited)->longitude, 118.1f) << "fields the dialog does not edit pass through";
}

TEST_F(TwoPrograms, ASaveUpdatesOnlyTheRecordItWasDecidedOn) {
  CaseRecord shown;
  ASSERT_TRUE(*window.ReadRecord(2, shown));
  CaseRecord current = shown;
  current.name.Set("改过的");

  // Changed by another program after the decision (while "要修改…吗？" was open).
  ASSERT_OK(other.ChangeRecord(2, [](CaseRecord& r) { r.memo.Set("别处写的"); }));
  Result<bool> updated = UpdateIfUnchanged(window, 2, shown, current);
  ASSERT_OK(updated);
  EXPECT_FALSE(*updated);
  CaseRecord now;
  ASSERT_TRUE(*window.ReadRecord(2, now));
  EXPECT_EQ(now.memo.Utf8(), "别处写的");
  EXPECT_EQ(now.name.Utf8(), "人2");

  // Unchanged since: written.
  updated = UpdateIfUnchanged(window, 2, now, current);
  ASSERT_OK(updated);
  EXPECT_TRUE(*updated);
  ASSERT_TRUE(*window.ReadRecord(2, now));
  EXPECT_EQ(now.name.Utf8(), "改过的");

  // Deleted since: nothing written.
  ASSERT_OK(other.DeleteRecord(2));
  updated = UpdateIfUnchanged(window, 2, now, current);
  ASSERT_OK(updated);
  EXPECT_FALSE(*updated);
}

}  // namespace
}  // namespace chengyao
