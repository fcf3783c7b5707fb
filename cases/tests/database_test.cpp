/*
 * Runs the record store against real files and checks both what its calls return and what lies on
 * disk. Adding, deleting, rewriting and searching are followed through the header's counts, the
 * reuse of deleted slots and the step from data file 0 to file 1. Later tests damage or truncate a
 * file behind an open store and expect reading to go on with what is left, writing to refuse, and
 * Check to name the problem. Exact slot numbers matter, because each test starts from an empty
 * store and adds in a known order.
 */
#include "cases/Database.h"

#include <gtest/gtest.h>

#include "cases/StoreCheck.h"
#include "cases/tests/store_fixture.h"
#include "platform/Gbk.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

using test_support::LiveRecords;
using test_support::ReadFixture;
using test_support::SampleRecord;
using test_support::StoreHome;
using test_support::WriteHandMadeStore;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_OK(store.Open(home.home(), kThisProgramKind)); }
  // Reads the header from disk, not through the store, so a test sees what was really written.
  StoreHeader Header() { return DecodeStoreHeader(ReadFixture(home.File("drune0.dat"))); }
  // AddRecord returns the slot and also writes it into the record's index; both are compared here.
  int Add(const std::string& name, int year = 1980) {
    CaseRecord r = SampleRecord(name, year);
    Result<int> slot = store.AddRecord(r);
    EXPECT_OK(slot);
    EXPECT_EQ(r.index, *slot);
    return *slot;
  }
  // The criteria are taken by value because Search may change them, as the text condition in
  // SearchConditions shows.
  std::vector<int> Find(SearchCriteria c) {
    std::vector<int> slots;
    Status s = store.Search(c, slots);
    EXPECT_OK(s);
    return slots;
  }
  StoreHome home;
  MDataBase store;
};

TEST_F(StoreTest, NewStoreIsOneHeaderOfTwentyBytes) {
  EXPECT_EQ(ReadFixture(home.File("drune0.dat")), EncodeStoreHeader(StoreHeader()));
  EXPECT_EQ(*store.RecordCount(), 0);
  // Opening again leaves an existing store untouched.
  Add("张三");
  MDataBase again;
  ASSERT_OK(again.Open(home.home(), kThisProgramKind));
  EXPECT_EQ(*again.RecordCount(), 1);
}

TEST_F(StoreTest, FirstRecordLiesAtByteTwenty) {
  EXPECT_EQ(Add("张三"), 0);
  std::string file = ReadFixture(home.File("drune0.dat"));
  ASSERT_EQ(file.size(), 20u + 1212u);
  CaseRecord stored = DecodeCaseRecord(std::string_view(file).substr(20));
  EXPECT_EQ(stored.index, 0);
  EXPECT_EQ(stored.name.Utf8(), "张三");
  EXPECT_EQ(Header().slotCount, 1);
}

TEST_F(StoreTest, Record50001CreatesFileOne) {
  StoreHeader full;
  // A header that already counts 50 000 slots brings the store to the file boundary without adding
  // them one by one. The next record is slot 50000, at offset 0 of file 1, and fileCount goes from
  // 1 to 2.
  full.slotCount = kSlotsPerFile;
  WriteHandMadeStore(home, full, kSlotsPerFile);
  EXPECT_EQ(Add("李四"), 50000);
  std::string file1 = ReadFixture(home.File("drune1.dat"));
  ASSERT_EQ(file1.size(), 1212u);
  EXPECT_EQ(DecodeCaseRecord(file1).name.Utf8(), "李四");
  EXPECT_EQ(Header().fileCount, 2);
  EXPECT_EQ(Header().slotCount, 50001);
  CaseRecord back;
  ASSERT_TRUE(*store.ReadRecord(50000, back));
  EXPECT_EQ(back.name.Utf8(), "李四");
}

// A batch lands exactly where one-by-one appends would, across the end of
// data file 0, and leaves deleted slots to later single adds.
TEST_F(StoreTest, BatchAppendEqualsAppendsOneByOne) {
  StoreHeader nearly_full;
  // Two places are left in file 0, so of the five records slots 49998 and 49999 go there and 50000
  // to 50002 open file 1.
  nearly_full.slotCount = kSlotsPerFile - 2;
  nearly_full.fileCount = 1;
  StoreHome single;
  WriteHandMadeStore(home, nearly_full, kSlotsPerFile - 2);
  WriteHandMadeStore(single, nearly_full, kSlotsPerFile - 2);
  MDataBase one_by_one;
  ASSERT_TRUE(one_by_one.Open(single.home(), kThisProgramKind));
  std::vector<CaseRecord> batch;
  for (int i = 0; i < 5; ++i) {
    batch.push_back(SampleRecord("批" + std::to_string(i), 1970 + i));
    // A copy is added because AddRecord writes the slot into its argument; the batch must still be
    // as it was made when it is appended.
    CaseRecord r = batch.back();
    ASSERT_TRUE(one_by_one.AddRecord(r));
  }
  Result<int> first = store.AppendRecords(batch);
  ASSERT_TRUE(first) << first.message();
  EXPECT_EQ(*first, kSlotsPerFile - 2);
  EXPECT_EQ(batch[4].index, kSlotsPerFile + 2);
  EXPECT_EQ(Header(), DecodeStoreHeader(ReadFixture(single.File("drune0.dat"))));
  EXPECT_EQ(Header().fileCount, 2);
  // Whole files are compared byte for byte, so the batch must also store the same index in each
  // record as single adds do.
  EXPECT_EQ(ReadFixture(home.File("drune0.dat")), ReadFixture(single.File("drune0.dat")));
  EXPECT_EQ(ReadFixture(home.File("drune1.dat")), ReadFixture(single.File("drune1.dat")));
}

TEST_F(StoreTest, BatchAppendLeavesDeletedSlotsAlone) {
  for (int i = 0; i < 31; ++i) Add("人" + std::to_string(i));
  // The thirtieth deletion turns reuse on, so from here a single add would take slot 0, while the
  // batch still goes to 31 and 32.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(store.DeleteRecord(i));
  ASSERT_EQ(Header().reuseFlag, 1);
  std::vector<CaseRecord> batch = {SampleRecord("甲"), SampleRecord("乙")};
  ASSERT_EQ(*store.AppendRecords(batch), 31);
  EXPECT_EQ(Header().slotCount, 33);
  EXPECT_EQ(Header().deletedCount, 30);
  EXPECT_EQ(Header().reuseFlag, 1);
  std::vector<CaseRecord> none;
  // An empty batch is no failure: it returns the slot the next append would get and leaves the
  // count at 33.
  EXPECT_EQ(*store.AppendRecords(none), 33);
  EXPECT_EQ(Add("丙"), 0);  // a single add still fills the first deleted slot
}

TEST_F(StoreTest, ReadRecordOutOfRangeLeavesTheRecordAlone) {
  Add("张三");
  CaseRecord out = SampleRecord("原样");
  // These are the nearest indices outside a store of one record. Such a read succeeds with the
  // value false, which a caller must tell apart from a failed read.
  for (int index : {-1, 1}) {
    Result<bool> read = store.ReadRecord(index, out);
    ASSERT_OK(read);
    EXPECT_FALSE(*read);
    EXPECT_EQ(out, SampleRecord("原样"));
  }
}

TEST_F(StoreTest, TwentyNineDeletionsAppendAndTheThirtiethTurnsOnReuse) {
  for (int i = 0; i < 40; ++i) Add("人" + std::to_string(i));
  // The slots are deleted out of order, so the ascending refill below cannot come from the order
  // of deletion.
  const int deleted[] = {3, 7, 1, 20, 5, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27,
                         29, 31, 33, 35, 37, 39, 2, 4, 6, 8, 10, 12, 14, 16};  // 29 slots
  for (int slot : deleted) ASSERT_OK(store.DeleteRecord(slot));
  EXPECT_EQ(Header().reuseFlag, 0);
  EXPECT_EQ(Add("追加"), 40);  // 29 deletions: still appends
  // This is the thirtieth deletion. The add before it went to slot 40, so the store has 41 slots,
  // 30 of them deleted.
  ASSERT_OK(store.DeleteRecord(18));
  EXPECT_EQ(Header().deletedCount, 30);
  EXPECT_EQ(Header().reuseFlag, 1);
  // Deleted slots are filled in ascending order, deletions in between included.
  EXPECT_EQ(Add("a"), 1);
  EXPECT_EQ(Add("b"), 2);
  // Slot 0 lies below the last one filled and is still taken next, so the lowest deleted slot is
  // chosen anew each time. Reuse also stays on although fewer than 30 are left.
  ASSERT_OK(store.DeleteRecord(0));
  EXPECT_EQ(Add("c"), 0);
  EXPECT_EQ(Add("d"), 3);
  // Thirty-one deletions less the four refills leave 27. Filling them brings the count to 0, and
  // only then does reuse end and appending resume at slot 41.
  for (int i = 0; i < 27; ++i) Add("填" + std::to_string(i));
  EXPECT_EQ(Header().deletedCount, 0);
  EXPECT_EQ(Header().reuseFlag, 0);
  EXPECT_EQ(Add("之后"), 41);
  EXPECT_EQ(Find(SearchCriteria()).size(), 42u);
}

TEST_F(StoreTest, DeletedSlotStaysHiddenWhileAppending) {
  for (int i = 0; i < 8; ++i) Add("人" + std::to_string(i));
  ASSERT_OK(store.DeleteRecord(5));
  EXPECT_EQ(Add("新"), 8);
  CaseRecord out;
  // Reading a deleted slot gives false like an index out of range, but here the record is filled
  // in, so its deleted mark can be seen.
  EXPECT_FALSE(*store.ReadRecord(5, out));
  EXPECT_EQ(out.deleted, 1);
  std::vector<int> live = Find(SearchCriteria());
  EXPECT_EQ(live, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8}));
  // A deleted slot is neither deleted twice nor brought back by WriteRecord.
  EXPECT_NOT_OK(store.DeleteRecord(5));
  EXPECT_NOT_OK(store.WriteRecord(5, SampleRecord("复活")));
  EXPECT_NOT_OK(store.DeleteRecord(9));
  // The refused calls must not have changed the header: only the first deletion counts.
  EXPECT_EQ(Header().deletedCount, 1);
}

TEST_F(StoreTest, WriteRecordKeepsTheSlotsIdentity) {
  Add("张三");
  Add("李四");
  CaseRecord changed = SampleRecord("王五");
  // The caller's index and deleted mark are ignored; slot 1 keeps its own, so a rewrite can
  // neither move nor delete a record.
  changed.index = 77;
  changed.deleted = 1;
  changed.category.Set("同事");
  ASSERT_OK(store.WriteRecord(1, changed));
  CaseRecord back;
  ASSERT_TRUE(*store.ReadRecord(1, back));
  EXPECT_EQ(back.index, 1);
  EXPECT_EQ(back.name.Utf8(), "王五");
  EXPECT_EQ(back.category.Utf8(), "同事");
  // Slot 2 is one past the last record: WriteRecord only replaces and does not append.
  EXPECT_NOT_OK(store.WriteRecord(2, changed));
}

TEST_F(StoreTest, ReuseWithoutAnyDeletedSlotAppendsAndMendsTheHeader) {
  Add("张三");
  StoreHeader damaged = Header();
  // The header claims 30 deleted slots, but none exists. The add finds nothing to fill, appends at
  // slot 1 and resets both fields.
  damaged.deletedCount = 30;
  damaged.reuseFlag = 1;
  test_support::WriteFixture(home.File("drune0.dat"),
                        EncodeStoreHeader(damaged) + ReadFixture(home.File("drune0.dat")).substr(20));
  EXPECT_EQ(Add("李四"), 1);
  EXPECT_EQ(Header().deletedCount, 0);
  EXPECT_EQ(Header().reuseFlag, 0);
  EXPECT_TRUE(store.Check()->problems.empty());
}

TEST_F(StoreTest, SearchConditions) {
  Add("张三", 1980);    // 0
  Add("小张", 1981);    // 1
  Add("张", 1979);      // 2
  Add("佌乓", 1980);    // 3: GBK 81 D5 C5 D2 holds the bytes of 张 across two characters
  // Stored year 0 is 1 BC and an ordinary year, so the range from 0 to 1980 includes this record.
  Add("Zhang", 0);      // 4
  CaseRecord woman = SampleRecord("李丽", 1980, "同事");
  woman.male = 0;
  woman.province = 3;
  ASSERT_OK(store.AddRecord(woman));  // 5
  // Slot 2 is the only record named exactly 张, so once it is deleted the "equals" row finds
  // nothing.
  ASSERT_OK(store.DeleteRecord(2));

  struct Row {
    const char* what;
    SearchCriteria criteria;
    std::vector<int> slots;
  };
  // Builds criteria from the defaults and one change, so each row sets only the condition it
  // tests.
  auto with = [](auto change) {
    SearchCriteria c;
    change(c);
    return c;
  };
  const Row rows[] = {
      {"everything", SearchCriteria(), {0, 1, 3, 4, 5}},
      {"name contains 张", with([](SearchCriteria& c) { c.name = "张"; c.nameMode = 1; }), {0, 1}},
      {"name equals 张", with([](SearchCriteria& c) { c.name = "张"; c.nameMode = 2; }), {}},
      {"name equals 张三", with([](SearchCriteria& c) { c.name = "张三"; c.nameMode = 2; }), {0}},
      {"case counts", with([](SearchCriteria& c) { c.name = "zhang"; c.nameMode = 2; }), {}},
      {"empty criterion", with([](SearchCriteria& c) { c.nameMode = 1; }), {0, 1, 3, 4, 5}},
      {"year 1980", with([](SearchCriteria& c) { c.yearFlag = 1; c.yearFrom = c.yearTo = 1980; }),
       {0, 3, 5}},
      {"years 0 to 1980",
       with([](SearchCriteria& c) { c.yearFlag = 1; c.yearFrom = 0; c.yearTo = 1980; }),
       {0, 3, 4, 5}},
      {"women", with([](SearchCriteria& c) { c.sexFlag = 1; c.male = 0; }), {5}},
      {"province 3", with([](SearchCriteria& c) { c.province = 3; }), {5}},
      {"category", with([](SearchCriteria& c) { c.category = "同事"; c.categoryMode = 2; }), {5}},
  };
  for (const Row& row : rows) EXPECT_EQ(Find(row.criteria), row.slots) << row.what;

  // A store of this kind has no extra text: the text condition is switched off.
  SearchCriteria text;
  text.text = "任何";
  text.textMode = 1;
  // Find works on a copy, so text keeps its mode here; the direct call below passes text itself
  // and shows that Search switches the mode off in it.
  EXPECT_EQ(Find(text).size(), 5u);
  std::vector<int> slots;
  ASSERT_OK(store.Search(text, slots));
  EXPECT_EQ(text.textMode, 0);
}

TEST_F(StoreTest, CategoriesThatFillTheirFieldAreFoundWhole) {
  // 14 GBK bytes fill the field but for its NUL; stores made elsewhere hold such names.
  const std::string full = "七个字的类别名", shorter = "七个字的类别";
  ASSERT_EQ(GbkLength(full), 14u);
  for (const std::string& category : {full, shorter}) {
    CaseRecord r = SampleRecord("张三", 1980, category);
    ASSERT_OK(store.AddRecord(r));
  }
  // 20 + 17 skips the header and the record's bytes before the category, so this shows that all 14
  // bytes reached the disk.
  ASSERT_EQ(*GbkToUtf8(std::string(ReadFixture(home.File("drune0.dat")).substr(20 + 17, 14))), full);
  struct Row {
    std::string criterion;
    std::uint8_t mode;
    std::vector<int> slots;
  };
  // The two names differ only in the last character. If it were lost while reading, the shorter
  // criterion would match slot 0 too and 类别名 would match nothing.
  const Row rows[] = {
      {full, kTextEquals, {0}},   {shorter, kTextEquals, {1}},  {"类别名", kTextContains, {0}},
      {full, kTextContains, {0}}, {"类别", kTextContains, {0, 1}},
  };
  for (const Row& row : rows) {
    SearchCriteria c;
    c.category = row.criterion;
    c.categoryMode = row.mode;
    EXPECT_EQ(Find(c), row.slots) << row.criterion << " mode " << int(row.mode);
  }
}

TEST_F(StoreTest, TruncatedDataKeepsEveryReadableRecord) {
  for (int i = 0; i < 5; ++i) Add("人" + std::to_string(i));
  // Three whole records and 100 bytes of the fourth remain, while the header still counts five.
  // Slots 0 to 2 stay readable and slot 4 lies past the end.
  ASSERT_OK(SystemFileIo().Truncate(home.File("drune0.dat"), 20 + 3 * 1212 + 100));
  EXPECT_EQ(Find(SearchCriteria()), (std::vector<int>{0, 1, 2}));
  CaseRecord out;
  Result<bool> missing = store.ReadRecord(4, out);
  ASSERT_NOT_OK(missing);
  EXPECT_NE(missing.message().find("已损坏"), std::string::npos) << missing.message();
  // The header's count would place this record at slot 5, beyond the slots that were cut off, so
  // the add must be refused.
  Result<int> added = store.AddRecord(out);
  EXPECT_NOT_OK(added);  // appending past the gap would invent live records
  Result<StoreReport> report = store.Check();
  ASSERT_OK(report);
  EXPECT_EQ(report->live_records, 3);
  ASSERT_EQ(report->problems.size(), 1u);
  EXPECT_NE(report->problems[0].find("只存有 3 个"), std::string::npos) << report->problems[0];
}

TEST_F(StoreTest, FailuresCarryTheirKindBesideTheMessage) {
  StoreHome h;
  MDataBase s;
  ASSERT_OK(s.Open(h.home(), kThisProgramKind));
  CaseRecord a = SampleRecord("甲");
  ASSERT_OK(s.AddRecord(a));
  // One record exists, so slot 7 is merely absent and gives NotFound; a damaged header gives a
  // different code, by which callers can tell the two apart.
  EXPECT_EQ(s.WriteRecord(7, a).code(), StatusCode::NotFound);
  EXPECT_EQ(s.DeleteRecord(7).code(), StatusCode::NotFound);
  // A header that is not ours: nothing is written into it, and the failure
  // says the data is damaged.
  std::string bytes = ReadFixture(h.File("drune0.dat"));
  StoreHeader header = DecodeStoreHeader(bytes);
  header.slotCount = -7;
  test_support::WriteFixture(h.File("drune0.dat"), EncodeStoreHeader(header) + bytes.substr(20));
  Result<int> added = s.AddRecord(a);
  ASSERT_FALSE(added);
  EXPECT_EQ(added.status().code(), StatusCode::DamagedData) << added.message();
}

TEST_F(StoreTest, DamagedHeadersAreReportedAndReadSafely) {
  struct Row {
    const char* what;
    // A plain function pointer is enough because the lambdas in the rows capture nothing.
    void (*damage)(StoreHeader&);
    const char* problem;
    std::size_t found;
  };
  // found is how many of the two records a search still returns. With a wrong kind, file count or
  // deleted count, or too high a slot count, both are found; a negative slot count leaves no slots
  // to visit.
  const Row rows[] = {
      {"kind 9", [](StoreHeader& h) { h.kind = 9; }, "程序类型 9 无效", 2},
      {"fileCount 5", [](StoreHeader& h) { h.fileCount = 5; }, "文件数为 5", 2},
      {"fileCount 0", [](StoreHeader& h) { h.fileCount = 0; }, "文件数为 0", 2},
      {"slotCount beyond", [](StoreHeader& h) { h.slotCount = 100000; }, "只存有 2 个", 2},
      {"negative slotCount", [](StoreHeader& h) { h.slotCount = -7; }, "为负数", 0},
      {"deletedCount", [](StoreHeader& h) { h.deletedCount = 4; }, "已删除记录数 4", 2},
  };
  for (const Row& row : rows) {
    // Each row damages a new store, so one row's damage does not carry over to the next.
    StoreHome h;
    MDataBase s;
    ASSERT_OK(s.Open(h.home(), kThisProgramKind));
    CaseRecord a = SampleRecord("甲"), b = SampleRecord("乙");
    ASSERT_OK(s.AddRecord(a));
    ASSERT_OK(s.AddRecord(b));
    std::string bytes = ReadFixture(h.File("drune0.dat"));
    StoreHeader header = DecodeStoreHeader(bytes);
    row.damage(header);
    // Only the 20 header bytes are replaced; the records behind them stay intact, and s was opened
    // before the damage.
    test_support::WriteFixture(h.File("drune0.dat"), EncodeStoreHeader(header) + bytes.substr(20));
    Result<StoreReport> report = s.Check();
    ASSERT_OK(report) << row.what;
    std::string all = JoinProblems(report->problems);
    // The row's text only has to appear somewhere in the joined report, so other problems may be
    // listed beside it.
    EXPECT_NE(all.find(row.problem), std::string::npos) << row.what << ": " << all;
    SearchCriteria c;
    std::vector<int> slots;
    ASSERT_OK(s.Search(c, slots)) << row.what;
    EXPECT_EQ(slots.size(), row.found) << row.what;
  }
}

TEST_F(StoreTest, ShortHeaderIsReported) {
  // Only 3 of the header's 20 bytes are left, and the store is already open, so RecordCount has to
  // notice the change on its own.
  test_support::WriteFixture(home.File("drune0.dat"), std::string("\x02\0\0", 3));
  Result<int> count = store.RecordCount();
  ASSERT_NOT_OK(count);
  EXPECT_NE(count.message().find("文件头不完整"), std::string::npos) << count.message();
  CaseRecord r = SampleRecord("张三");
  EXPECT_NOT_OK(store.AddRecord(r));
  EXPECT_EQ(ReadFixture(home.File("drune0.dat")).size(), 3u);  // nothing written
}

}  // namespace
}  // namespace chengyao
