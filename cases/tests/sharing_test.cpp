// Several processes on one store at once, and processes killed in the
// middle of an operation: nothing may be lost, and the next open must find
// a store whose header agrees with its data files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <set>

#include "cases/CategoryRename.h"
#include "cases/Database.h"
#include "cases/StoreCheck.h"
#include "cases/tests/store_fixture.h"
#include "platform/testing/ChildProcess.h"

namespace chengyao {
namespace {

using test_support::LiveRecords;
using test_support::SampleRecord;
using test_support::StoreHome;

using test_support::RunInChild;
using test_support::WaitForChild;  // children exit with the number of their calls that failed

// LiveRecords opens a fresh MDataBase, so these names come from the files and not from a writer's
// memory. A set folds equal names into one: a record stored twice would go unnoticed here, which
// is why the tests also compare the number of live slots.
std::set<std::string> LiveNames(const std::string& home) {
  std::set<std::string> names;
  for (const auto& [slot, bytes] : LiveRecords(home)) names.insert(DecodeCaseRecord(bytes).name.Utf8());
  return names;
}

// The name writer w gives its i-th record.
std::string WriterName(int w, int i) { return std::to_string(w) + "号-" + std::to_string(i); }

// Opens the store as a new program would, then compares the report with the header: live plus
// deleted records must give slotCount, since a deleted slot still counts as a slot. A failed
// ASSERT returns from this helper but not from the calling test, so `where` has to tell the
// failing case apart.
void ExpectSound(const std::string& home, const std::string& where) {
  MDataBase store;
  Status opened = store.Open(home, kThisProgramKind);
  ASSERT_TRUE(opened) << where << ": " << opened.message();
  Result<StoreReport> report = store.Check();
  ASSERT_TRUE(report) << where << ": " << report.message();
  EXPECT_TRUE(report->problems.empty()) << where << ": " << JoinProblems(report->problems);
  EXPECT_EQ(report->live_records + report->deleted_records, report->header.slotCount) << where;
}

// Two processes add 500 records each to one store. If both took the same slot, one record would
// overwrite the other, and the count, the highest slot or the set of names would show it.
TEST(StoreSharing, TwoProcessesAddingAtOnceLoseNothing) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  constexpr int kWriters = 2, kAdds = 500;
  // The block below opens the store once and lets it go before the children start, so neither
  // inherits an open MDataBase and each opens its own.
  StoreHome home;
  { MDataBase store; ASSERT_TRUE(store.Open(home.home(), kThisProgramKind)); }
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(RunInChild([&home, w] {
      MDataBase store;
      // 100 marks a store that could not be opened; otherwise the child returns its count of
      // failed adds, and 0 is the one value the parent accepts.
      if (!store.Open(home.home(), kThisProgramKind)) return 100;
      int failures = 0;
      for (int i = 0; i < kAdds; ++i) {
        CaseRecord r = SampleRecord(WriterName(w, i));
        failures += !store.AddRecord(r);
      }
      return failures;
    }));
  }
  // Both children must have ended before the store is read, or the reader would see a
  // half-finished run.
  for (pid_t pid : writers) EXPECT_EQ(WaitForChild(pid), 0);
  std::set<std::string> expected;
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kAdds; ++i) expected.insert(WriterName(w, i));
  }
  const auto live = LiveRecords(home.home());
  // Slots are the keys of the map, so 1000 entries with 999 as the highest key mean that slots 0
  // to 999 are each in use, with no gap and no slot shared.
  EXPECT_EQ(live.size(), static_cast<std::size_t>(kWriters * kAdds));
  EXPECT_EQ(live.rbegin()->first, kWriters * kAdds - 1) << "every slot handed out once";
  EXPECT_EQ(LiveNames(home.home()), expected);
  ExpectSound(home.home(), "after the writers");
}

// The same check for AppendRecords, which stores a whole batch in one call, beside a process
// calling AddRecord. The batches bring 20 * 40 = 800 records and the single adds 400.
TEST(StoreSharing, BatchAppendsBesideSingleAddsLoseNothing) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  constexpr int kBatches = 20, kBatchSize = 40, kAdds = 400;
  StoreHome home;
  { MDataBase store; ASSERT_TRUE(store.Open(home.home(), kThisProgramKind)); }
  // As "cases import" and the desktop's "从表格导入…" add, beside a program adding one by one.
  pid_t importer = RunInChild([&home] {
    MDataBase store;
    if (!store.Open(home.home(), kThisProgramKind)) return 100;
    int failures = 0;
    for (int b = 0; b < kBatches; ++b) {
      std::vector<CaseRecord> batch;
      // Numbers run on across batches so that no name repeats: batch 2, record 5 is 2 * 40 + 5 =
      // 85, giving "0号-85".
      for (int i = 0; i < kBatchSize; ++i) batch.push_back(SampleRecord(WriterName(0, b * kBatchSize + i)));
      // A batch that fails adds one to the count, however many of its 40 records are missing; the
      // comparison of names below finds those.
      failures += !store.AppendRecords(batch);
    }
    return failures;
  });
  pid_t adder = RunInChild([&home] {
    MDataBase store;
    if (!store.Open(home.home(), kThisProgramKind)) return 100;
    int failures = 0;
    for (int i = 0; i < kAdds; ++i) {
      CaseRecord r = SampleRecord(WriterName(1, i));
      failures += !store.AddRecord(r);
    }
    return failures;
  });
  EXPECT_EQ(WaitForChild(importer), 0);
  EXPECT_EQ(WaitForChild(adder), 0);
  std::set<std::string> expected;
  for (int i = 0; i < kBatches * kBatchSize; ++i) expected.insert(WriterName(0, i));
  for (int i = 0; i < kAdds; ++i) expected.insert(WriterName(1, i));
  const auto live = LiveRecords(home.home());
  EXPECT_EQ(live.size(), expected.size());
  // With 1200 names expected, the highest slot must be 1199.
  EXPECT_EQ(live.rbegin()->first, static_cast<int>(expected.size()) - 1) << "every slot handed out once";
  EXPECT_EQ(LiveNames(home.home()), expected);
  ExpectSound(home.home(), "after the batches and the adds");
}

// A record's year, read afresh.
int YearOf(const std::string& home, int slot) {
  MDataBase store;
  EXPECT_TRUE(store.Open(home, kThisProgramKind));
  CaseRecord r;
  // A read can succeed and still yield false, so both the result and its value are checked.
  Result<bool> read = store.ReadRecord(slot, r);
  EXPECT_TRUE(read && *read) << slot;
  return r.year;
}

// Adding one to the year depends on the value read before. If both processes read 1200 and both
// wrote 1201, one change would be gone, so the final year counts the changes that survived: 1000 +
// 2 * 500 = 2000.
TEST(StoreSharing, ChangesOfOneRecordFromTwoProcessesAreNeverLost) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  constexpr int kWriters = 2, kChanges = 500;
  StoreHome home;
  {
    MDataBase store;
    ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
    CaseRecord r = SampleRecord("张三", 1000);
    ASSERT_TRUE(store.AddRecord(r));
  }
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(RunInChild([&home] {
      MDataBase store;
      if (!store.Open(home.home(), kThisProgramKind)) return 100;
      int failures = 0;
      for (int i = 0; i < kChanges; ++i) {
        // The change is handed over as a function, to be applied to the record as ChangeRecord
        // finds it. A ReadRecord followed by a WriteRecord would leave a gap in which the other
        // process could write.
        Result<std::optional<CaseRecord>> changed = store.ChangeRecord(0, [](CaseRecord& r) { ++r.year; });
        // An error and an empty optional both count as failures: either way no changed record came
        // back.
        failures += !changed || !*changed;
      }
      return failures;
    }));
  }
  for (pid_t pid : writers) EXPECT_EQ(WaitForChild(pid), 0);
  EXPECT_EQ(YearOf(home.home(), 0), 1000 + kWriters * kChanges) << "no change written over";
}

// A rename rewrites the same records that the editor is changing. Had it written back copies read
// earlier, it would restore old years, and the sum of the years at the end would fall short.
TEST(StoreSharing, ARenamedCategoryKeepsChangesMadeMeanwhile) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  constexpr int kCases = 10, kChanges = 1500, kRenames = 150;
  StoreHome home;
  {
    MDataBase store;
    ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
    for (int i = 0; i < kCases; ++i) {
      CaseRecord r = SampleRecord("人" + std::to_string(i), 1000);
      ASSERT_TRUE(store.AddRecord(r));
    }
  }
  std::vector<int> slots;
  for (int i = 0; i < kCases; ++i) slots.push_back(i);
  // One program edits the cases (as a move or an edit would) while the
  // other renames their category back and forth.
  pid_t editor = RunInChild([&home] {
    MDataBase store;
    if (!store.Open(home.home(), kThisProgramKind)) return 100;
    int failures = 0;
    for (int i = 0; i < kChanges; ++i) {
      // The edits go round the ten cases, so 1500 changes add 150 years to each.
      Result<std::optional<CaseRecord>> changed = store.ChangeRecord(i % kCases, [](CaseRecord& r) { ++r.year; });
      failures += !changed || !*changed;
    }
    return failures;
  });
  pid_t renamer = RunInChild([&home, &slots] {
    MDataBase store;
    if (!store.Open(home.home(), kThisProgramKind)) return 100;
    int failures = 0;
    for (int i = 0; i < kRenames; ++i) {
      // Even rounds rename 朋友 to 老朋友 and odd rounds rename it back. The last round is 149, an odd
      // one, so the records end as 朋友; kRenames has to stay even for the check below.
      const bool back = i % 2 == 1;
      Result<std::vector<CaseRecord>> renamed =
          RenameCategoryInStore(store, slots, back ? "老朋友" : "朋友", back ? "朋友" : "老朋友");
      // Each rename must return all ten cases, also when an edit came between two of its writes.
      failures += !renamed || renamed->size() != slots.size();
    }
    return failures;
  });
  EXPECT_EQ(WaitForChild(editor), 0);
  EXPECT_EQ(WaitForChild(renamer), 0);
  int years = 0;
  for (const auto& [slot, bytes] : LiveRecords(home.home())) {
    const CaseRecord r = DecodeCaseRecord(bytes);
    // Every case began at 1000, so the sum of the differences is the number of edits kept: 10 *
    // 150 = 1500.
    years += r.year - 1000;
    EXPECT_EQ(r.category.Utf8(), "朋友") << slot;
  }
  EXPECT_EQ(years, kChanges) << "no edit written over by the rename";
}

TEST(StoreSharing, AddsAndDeletesAtOnceKeepTheCountsRight) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  StoreHome home;
  {
    MDataBase store;
    ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
    // In an empty store the slots are handed out in order, so 旧i lies in slot i. The deleter
    // relies on this when it removes 旧0 to 旧99 by slot.
    for (int i = 0; i < 150; ++i) {
      CaseRecord r = SampleRecord("旧" + std::to_string(i));
      ASSERT_TRUE(store.AddRecord(r));
    }
  }
  pid_t adder = RunInChild([&home] {
    MDataBase store;
    int failures = !store.Open(home.home(), kThisProgramKind);
    for (int i = 0; i < 200; ++i) {
      CaseRecord r = SampleRecord("新" + std::to_string(i));
      failures += !store.AddRecord(r);
    }
    return failures;
  });
  pid_t deleter = RunInChild([&home] {
    MDataBase store;
    int failures = !store.Open(home.home(), kThisProgramKind);
    // Each slot is deleted once and in rising order, so a record that the adder puts into a slot
    // already freed is not deleted in its turn.
    for (int slot = 0; slot < 100; ++slot) failures += !store.DeleteRecord(slot);
    return failures;
  });
  EXPECT_EQ(WaitForChild(adder), 0);
  EXPECT_EQ(WaitForChild(deleter), 0);
  const std::set<std::string> names = LiveNames(home.home());
  // 150 old records plus 200 new ones less 100 deleted leave 250, whether or not freed slots are
  // used again.
  EXPECT_EQ(names.size(), 250u);
  for (int i = 100; i < 150; ++i) EXPECT_TRUE(names.count("旧" + std::to_string(i))) << i;
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(names.count("新" + std::to_string(i))) << i;
  ExpectSound(home.home(), "after adding and deleting");
}

// A store of 60 records, of which the first 25 deleted (reuse not yet on),
// ready for a child that is killed at a random moment.
void Prepare(const StoreHome& home) {
  MDataBase store;
  ASSERT_TRUE(store.Open(home.home(), kThisProgramKind));
  for (int i = 0; i < 60; ++i) {
    CaseRecord r = SampleRecord("人" + std::to_string(i));
    ASSERT_TRUE(store.AddRecord(r));
  }
  // This leaves 35 live records in slots 25 to 59, the very range that the delete operations below
  // work through. Whoever changes 60 or 25 must change their bounds too.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(store.DeleteRecord(i));
}

TEST(StoreSharing, AKillAtAnyMomentOfAnOperationLeavesASoundStore) {
  if (!test_support::kCanForkChildren) GTEST_SKIP() << test_support::kNoForkReason;
  StoreHome other;  // the store that the import brings in
  {
    MDataBase store;
    ASSERT_TRUE(store.Open(other.home(), kThisProgramKind));
    for (int i = 0; i < 40; ++i) {
      CaseRecord r = SampleRecord("导入" + std::to_string(i));
      ASSERT_TRUE(store.AddRecord(r));
    }
  }
  // Taken once, before the rounds, to recognise a store that an import replaced completely.
  const std::set<std::string> imported = LiveNames(other.home());
  struct Operation {
    const char* name;
    std::function<void(MDataBase&)> loop;  // runs until killed
  };
  const Operation operations[] = {
      {"add", [](MDataBase& s) {
         // Results are dropped in these loops: what counts is the state of the files after the
         // kill, not what a call returned before it.
         for (int i = 0;; ++i) {
           CaseRecord r = SampleRecord("新" + std::to_string(i));
           (void)s.AddRecord(r);
         }
       }},
      {"delete", [](MDataBase& s) {
         // After the last slot the child waits in pause, so that it is still there to be killed
         // when the delay is longer than the deletes take.
         for (int slot = 25; slot < 60; ++slot) (void)s.DeleteRecord(slot);
         for (;;) ::pause();
       }},
      {"delete and reuse", [](MDataBase& s) {
         // i % 35 walks through slots 25 to 59 and starts again: i = 34 gives slot 59, i = 35
         // gives slot 25.
         for (int i = 0;; ++i) {
           (void)s.DeleteRecord(25 + i % 35);
           CaseRecord r = SampleRecord("新" + std::to_string(i));
           (void)s.AddRecord(r);
         }
       }},
      {"import", [&other](MDataBase& s) {
         for (;;) (void)s.ImportFiles(other.File("drune0.dat"));
       }},
  };
  // A fixed seed gives the same series of delays on each run; where in an operation the kill lands
  // still depends on how the processes are scheduled.
  std::mt19937 random(20261221);
  // From 0 to 40 ms. A very short delay can hit the child while it is still opening the store,
  // which must leave it sound as well.
  std::uniform_int_distribution<int> delay_us(0, 40000);
  for (const Operation& op : operations) {
    for (int round = 0; round < 12; ++round) {
      // Each round gets its own store, so damage from one kill cannot be blamed on a later one.
      StoreHome home;
      Prepare(home);
      const std::set<std::string> before = LiveNames(home.home());
      pid_t child = ::fork();
      if (child == 0) {
        MDataBase store;
        // The child leaves by _exit, not by returning, so it runs none of the destructors and test
        // code inherited from the parent.
        if (store.Open(home.home(), kThisProgramKind)) op.loop(store);
        ::_exit(1);
      }
      const int delay = delay_us(random);
      ::usleep(static_cast<useconds_t>(delay));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      // The child has been waited for by now, so no process is still writing when the store is
      // opened and checked.
      const std::string where = std::string(op.name) + " killed after " + std::to_string(delay) + " µs";
      ExpectSound(home.home(), where);
      // An import swaps the whole store, so the names must be those from before or those imported,
      // and no mixture. For the other operations the set depends on the moment of the kill, so
      // soundness is the whole check.
      if (std::string(op.name) == "import") {
        const std::set<std::string> after = LiveNames(home.home());
        EXPECT_TRUE(after == before || after == imported) << where;
      }
    }
  }
}

}  // namespace
}  // namespace chengyao
