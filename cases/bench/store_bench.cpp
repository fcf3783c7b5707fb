// Record store speed: Search over 100 000 live records in two data files
// (warm caches), AddRecord and ReadRecord.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "cases/Database.h"
#include "platform/FileIo.h"

namespace chengyao {
namespace {

// Passes every call on and counts the bytes the store reads.
class CountingIo final : public FileIo {
 public:
  // The wrapped object is held by reference, so it must outlive this one.
  explicit CountingIo(FileIo& inner) : inner_(inner) {}
  std::uint64_t bytes_read = 0;
  bool Exists(const std::string& p) override { return inner_.Exists(p); }
  bool IsDirectory(const std::string& p) override { return inner_.IsDirectory(p); }
  // ReadFile and ReadAt go through Count because they return file contents; calls such as FileSize
  // and Exists pass straight through and add nothing to the total.
  Result<std::string> ReadFile(const std::string& p) override { return Count(inner_.ReadFile(p)); }
  Result<std::string> ReadAt(const std::string& p, std::uint64_t o, std::size_t n) override {
    return Count(inner_.ReadAt(p, o, n));
  }
  Result<std::uint64_t> FileSize(const std::string& p) override { return inner_.FileSize(p); }
  Status WriteFile(const std::string& p, std::string_view d) override { return inner_.WriteFile(p, d); }
  Status WriteAt(const std::string& p, std::uint64_t o, std::string_view d) override {
    return inner_.WriteAt(p, o, d);
  }
  Status Truncate(const std::string& p, std::uint64_t s) override { return inner_.Truncate(p, s); }
  Status Rename(const std::string& f, const std::string& t) override { return inner_.Rename(f, t); }
  Status RemoveFile(const std::string& p) override { return inner_.RemoveFile(p); }
  Status MakeDirectories(const std::string& p) override { return inner_.MakeDirectories(p); }
  Result<std::vector<std::string>> ListDirectory(const std::string& p) override {
    return inner_.ListDirectory(p);
  }

 private:
  // A failed read adds nothing and reaches the caller unchanged, so the store sees the same
  // results as without the counter.
  Result<std::string> Count(Result<std::string> r) {
    if (r) bytes_read += r->size();
    return r;
  }
  FileIo& inner_;
};

// A fresh folder under /tmp, removed at the end.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    char name[] = "/tmp/chengyao-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so name must be a writable array. It returns null on
    // failure, and path then falls back to /tmp itself.
    path = ::mkdtemp(name) ? name : "/tmp";
  }
  ~ScratchDir() {
    // After the fallback, path is the shared /tmp, which must not be deleted recursively; only a
    // folder made here is removed.
    if (path != "/tmp") std::filesystem::remove_all(path);
  }
};

// With 50 000 slots to a file this fills exactly two files: the last index, 99 999, gives 99 999 /
// 50 000 = 1. A larger count would run past the two-element arrays and loops in BigStore.
constexpr int kLiveRecords = 100000;

// A store of 100 000 named live records, written file by file.
struct BigStore {
  ScratchDir dir;
  // Built from dir.path, so dir has to be declared first. The closing slash is needed because
  // "skydat" is appended directly.
  std::string home = dir.path + "/";
  BigStore() {
    FileIo& io = SystemFileIo();
    (void)io.MakeDirectories(home + "skydat");
    StoreHeader header;
    header.slotCount = kLiveRecords;
    header.fileCount = static_cast<std::int16_t>(DataFilesFor(kLiveRecords));
    // Only file 0 begins with the header; file 1 starts with its first record.
    std::string files[2] = {EncodeStoreHeader(header), ""};
    for (int i = 0; i < kLiveRecords; ++i) {
      CaseRecord r;
      r.index = i;
      r.name.Set(i % 7 == 0 ? "张三" : "李四");
      r.category.Set("朋友");
      // Years run from 1900 to 2049. BM_Search100k asks for 1950 to 2000 and a name containing 张,
      // which 51 of every 1050 consecutive indices satisfy.
      r.year = static_cast<std::int16_t>(1900 + i % 150);
      files[i / kSlotsPerFile] += EncodeCaseRecord(r);
    }
    for (int f = 0; f < 2; ++f) {
      (void)io.WriteFile(home + "skydat/" + DataFileName(kThisProgramKind, f), files[f]);
    }
  }
};

// The store is built on the first call, which both users make before their timing loops, and is
// then shared until the program ends and its folder is removed.
BigStore& Store() {
  static BigStore store;
  return store;
}

void BM_Search100k(benchmark::State& state) {
  CountingIo io(SystemFileIo());
  MDataBase store(io);
  (void)store.Open(Store().home, kThisProgramKind);
  SearchCriteria criteria;
  criteria.name = "张";
  criteria.nameMode = kTextContains;
  criteria.yearFlag = 1;
  criteria.yearFrom = 1950;
  criteria.yearTo = 2000;
  std::vector<int> found;
  (void)store.Search(criteria, found);  // warm the caches
  // Reads made by Open and the warm-up search are dropped here, so the counter covers the timed
  // searches alone.
  io.bytes_read = 0;
  std::uint64_t searches = 0;
  for (auto _ : state) {
    if (!store.Search(criteria, found)) state.SkipWithError("search failed");
    ++searches;
  }
  state.counters["bytes_per_search"] = static_cast<double>(io.bytes_read / searches);
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_Search100k)->Unit(benchmark::kMillisecond);

void BM_AddRecord(benchmark::State& state) {
  ScratchDir dir;
  MDataBase store;
  (void)store.Open(dir.path + "/", kThisProgramKind);
  CaseRecord r;
  r.name.Set("张三");
  // No record is deleted here, so each iteration appends and the store grows as the run goes on.
  for (auto _ : state) benchmark::DoNotOptimize(store.AddRecord(r));
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMicrosecond);

// The lock alone, as every store operation takes it: the cost that the
// sharing adds to AddRecord (compare BM_AddRecord with a build without it).
void BM_StoreLockExclusive(benchmark::State& state) {
  ScratchDir dir;
  MDataBase store;
  (void)store.Open(dir.path + "/", kThisProgramKind);
  // The returned value is a temporary that is gone at the end of the statement, before the next
  // iteration asks for the lock again.
  for (auto _ : state) benchmark::DoNotOptimize(store.Lock(LockMode::kExclusive));
}
BENCHMARK(BM_StoreLockExclusive)->Unit(benchmark::kMicrosecond);

void BM_ReadRecord(benchmark::State& state) {
  MDataBase store;
  (void)store.Open(Store().home, kThisProgramKind);
  CaseRecord r;
  int slot = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.ReadRecord(slot, r));
    // 7919 shares no factor with 100 000, so the walk visits each slot once before repeating,
    // jumping about 9.6 MB at a time instead of reading neighbours.
    slot = (slot + 7919) % kLiveRecords;
  }
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chengyao
