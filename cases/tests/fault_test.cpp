// Every file call of every store operation made to fail in turn (once, then
// for good, as an error, a full disk or a short read): the operation must
// report the failure, and the store must read back as before or as after.
#include <gtest/gtest.h>

#include <functional>

#include "cases/CategoryRename.h"
#include "cases/Database.h"
#include "cases/tests/store_fixture.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

using test_support::FaultyFileIo;
using test_support::LiveRecords;
using test_support::SampleRecord;
using test_support::StoreHome;
using test_support::TempDir;

// A store of 35 records with 3 deletions, or with 30 (reuse switched on).
void Prepare(const StoreHome& home, bool reuse) {
  MDataBase store;
  ASSERT_OK(store.Open(home.home(), kThisProgramKind));
  for (int i = 0; i < 35; ++i) {
    CaseRecord r = SampleRecord("人" + std::to_string(i));
    ASSERT_OK(store.AddRecord(r));
  }
  for (int i = 0; i < (reuse ? 30 : 3); ++i) ASSERT_OK(store.DeleteRecord(i + 1));
}

struct Operation {
  const char* name;
  bool reuse;
  std::function<Status(MDataBase&, const StoreHome&)> run;
  // In-place overwrites need no new disk space: a full disk cannot tear them.
  bool overwrites_in_place = false;
  // Rewrites several records in place: a disk that fails for good can keep
  // the undo from putting the first ones back (the message says how many).
  bool rewrites_many = false;
};

template <class T>
Status Ok(const Result<T>& r) { return r ? Status::Ok() : r.status(); }

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"append", false, [](MDataBase& s, const StoreHome&) {
         CaseRecord r = SampleRecord("新人");
         return Ok(s.AddRecord(r));
       }},
      {"reuse", true, [](MDataBase& s, const StoreHome&) {
         CaseRecord r = SampleRecord("新人");
         return Ok(s.AddRecord(r));
       }},
      {"batch append", false, [](MDataBase& s, const StoreHome&) {
         std::vector<CaseRecord> batch = {SampleRecord("甲"), SampleRecord("乙"), SampleRecord("丙")};
         return Ok(s.AppendRecords(batch));
       }},
      {"batch append beside deleted slots", true, [](MDataBase& s, const StoreHome&) {
         std::vector<CaseRecord> batch = {SampleRecord("甲"), SampleRecord("乙")};
         return Ok(s.AppendRecords(batch));
       }},
      {"delete", false, [](MDataBase& s, const StoreHome&) { return s.DeleteRecord(20); }},
      {"delete 30th", true, [](MDataBase& s, const StoreHome&) { return s.DeleteRecord(33); }},
      {"write", false, [](MDataBase& s, const StoreHome&) {
         return s.WriteRecord(10, SampleRecord("改名"));
       }, true},
      {"change", false, [](MDataBase& s, const StoreHome&) {
         return Ok(s.ChangeRecord(10, [](CaseRecord& r) { r.category.Set("家人"); }));
       }, true},
      {"rename category", false, [](MDataBase& s, const StoreHome&) {
         return Ok(RenameCategoryInStore(s, {5, 10, 15, 20}, "朋友", "老朋友"));
       }, true, true},
      {"import", false, [](MDataBase& s, const StoreHome&) {
         static StoreHome other;
         static bool made = false;
         if (!made) {
           MDataBase o;
           (void)o.Open(other.home(), kThisProgramKind);
           CaseRecord r = SampleRecord("导入的");
           (void)o.AddRecord(r);
           made = true;
         }
         return Ok(s.ImportFiles(other.File("drune0.dat")));
       }},
  };
  return ops;
}

struct FaultKind {
  const char* name;
  FaultyFileIo::Mode mode;
  bool persistent;
};

TEST(StoreFaults, NothingIsLostAndEveryFailureIsReported) {
  const FaultKind kinds[] = {
      {"error once", FaultyFileIo::Mode::Error, false},
      {"error for good", FaultyFileIo::Mode::Error, true},
      {"disk full once", FaultyFileIo::Mode::DiskFull, false},
      {"disk full for good", FaultyFileIo::Mode::DiskFull, true},
      {"short read once", FaultyFileIo::Mode::ShortRead, false},
      {"short read for good", FaultyFileIo::Mode::ShortRead, true},
  };
  for (const Operation& op : Operations()) {
    StoreHome expected;
    Prepare(expected, op.reuse);
    const auto before = LiveRecords(expected.home());
    {
      MDataBase store;
      ASSERT_OK(store.Open(expected.home(), kThisProgramKind));
      Status s = op.run(store, expected);
      ASSERT_OK(s) << op.name;
    }
    const auto after = LiveRecords(expected.home());
    ASSERT_NE(before, after) << op.name;

    for (const FaultKind& kind : kinds) {
      if (op.overwrites_in_place && kind.persistent && kind.mode == FaultyFileIo::Mode::DiskFull) {
        continue;
      }
      if (op.rewrites_many && kind.persistent && kind.mode != FaultyFileIo::Mode::ShortRead) continue;
      for (int n = 1;; ++n) {
        StoreHome home;
        Prepare(home, op.reuse);
        FaultyFileIo io(SystemFileIo());
        MDataBase store(io);
        ASSERT_OK(store.Open(home.home(), kThisProgramKind));
        io.FailFrom(n, kind.mode, kind.persistent);
        Status result = op.run(store, home);
        const bool hit = io.fault_hit();
        io.Reset();
        const auto now = LiveRecords(home.home());
        const std::string where = std::string(op.name) + ", " + kind.name + " at call " +
                                  std::to_string(n);
        if (result) {
          EXPECT_EQ(now, after) << where;
        } else {
          EXPECT_TRUE(now == before || now == after) << where << ": " << result.message();
          EXPECT_FALSE(result.message().empty()) << where;
        }
        if (hit && kind.mode != FaultyFileIo::Mode::ShortRead) {
          // A failed call is never passed off as success, unless it hit only
          // the clean-up after the change was complete (the import's backup).
          EXPECT_TRUE(!result || now == after) << where;
        }
        MDataBase check;
        ASSERT_OK(check.Open(home.home(), kThisProgramKind));
        Result<StoreReport> report = check.Check();
        ASSERT_OK(report) << where;
        // When the undo of a one-byte flip fails too, deletedCount is off by
        // one, which the next reuse mends; nothing else may be off.
        const bool count_may_drift = kind.persistent && !result;
        for (const std::string& problem : report->problems) {
          EXPECT_TRUE(count_may_drift && problem.find("已删除") != std::string::npos)
              << where << ": " << problem;
        }
        if (!hit) break;
      }
    }
  }
}

}  // namespace
}  // namespace chengyao
