#include "app/cli/NatalBatch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "app/CaseTable.h"
#include "app/cli/ChartFiles.h"
#include "app/cli/HomeOption.h"
#include "app/cli/NatalJson.h"
#include "app/cli/NatalSession.h"
#include "chart/ChartSettings.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"

namespace chengyao::cli {
namespace {

// Rows per block: enough to make taking one cheap, few enough that the
// threads finish close together and a block's text stays in the cache.
constexpr std::size_t kBlockRows = 32;
// About what a chart's line takes, so a block's text is allocated once.
constexpr std::size_t kLineBytes = 2800;

struct BatchSetup {
  std::string home;
  std::optional<ChartSettings> settings;
  DstMode dst = DstMode::Off;
  bool precise = false;
  bool solarTime = false;
  std::string pictureDir, textDir, pictureType, encoding;
};

// One thread's engine and what it draws into.
class BatchWorker {
 public:
  explicit BatchWorker(const BatchSetup& setup)
      : setup_(setup),
        picture_(!setup.pictureDir.empty()),
        engine_(text_, picture_.canvas(), setup.home) {
    engine_.FixSettings(setup.settings);
    engine_.ForcePreciseHouses(setup.precise);
    engine_.SetPillarsBySolarTime(setup.solarTime);
  }

  // Appends the output line of one row (without its line feed).
  void Chart(const TableRow& row, int number, std::string& out) {
    JsonWriter w(out);
    Result<CaseRecord> record = CaseFromRow(row, true);
    if (!record) return Error(w, row, number, record.message());
    BirthRecord birth = BirthFromCase(*record);
    Result<DaylightSavingDecision> dst = ApplyDaylightSaving(birth, setup_.dst);
    if (!dst) return Error(w, row, number, dst.message());
    const bool files = !setup_.pictureDir.empty() || !setup_.textDir.empty();
    if (!(files ? engine_.ComputeNatal(birth) : engine_.ComputeChart(birth))) {
      return Error(w, row, number, engine_.ErrorMessage());
    }
    const std::string name = std::to_string(number);
    if (!setup_.pictureDir.empty()) {
      if (Status s = picture_.Save(JoinPath(setup_.pictureDir, name + "." + setup_.pictureType)); !s) {
        return Error(w, row, number, s.message());
      }
    }
    if (!setup_.textDir.empty()) {
      const std::string path = JoinPath(setup_.textDir, name + ".txt");
      if (Status s = SaveText(text_, path, setup_.encoding, engine_.birth().name + "的本命盘解说"); !s) {
        return Error(w, row, number, s.message());
      }
    }
    w.BeginObject();
    WriteChartMembers(w, engine_);
    WriteBirthTime(w.Key("birthTime"), ReportBirthTime(engine_, *dst));
    w.EndObject();
  }

 private:
  static void Error(JsonWriter& w, const TableRow& row, int number, const std::string& message) {
    w.BeginObject().Member("row", number).Member("line", row.line).Member("error", message).EndObject();
  }

  const BatchSetup& setup_;
  RichTextBox text_;
  ChartPicture picture_;
  MZhanXingEx engine_;
};

// Blocks are taken in order by the threads and written in order by the
// caller; a thread waits while too many finished blocks are unwritten.
class BlockQueue {
 public:
  BlockQueue(std::size_t blocks, std::size_t window) : done_(blocks), texts_(blocks), window_(window) {}

  // The next block to work on, or nullopt when none is left.
  std::optional<std::size_t> Take() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return next_ >= done_.size() || next_ < written_ + window_; });
    if (next_ >= done_.size()) return std::nullopt;
    return next_++;
  }
  void Finish(std::size_t block, std::string text) {
    std::lock_guard lock(mutex_);
    texts_[block] = std::move(text);
    done_[block] = true;
    ready_.notify_all();
  }
  // Waits for the block, hands its text over and makes room for another.
  std::string Collect(std::size_t block) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return static_cast<bool>(done_[block]); });
    std::string text = std::move(texts_[block]);
    texts_[block] = std::string();
    written_ = block + 1;
    room_.notify_all();
    return text;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::vector<char> done_;
  std::vector<std::string> texts_;
  std::size_t window_;
  std::size_t next_ = 0;
  std::size_t written_ = 0;
};

Result<std::string> CheckedFolder(const Arguments& args, const char* option) {
  const std::optional<std::string> dir = args.Get(option);
  if (!dir) return std::string();
  if (!SystemFileIo().IsDirectory(*dir)) {
    return Status::Error(std::string("--") + option + " 的文件夹“" + *dir + "”不存在");
  }
  return *dir;
}

}  // namespace

std::vector<OptionDeclaration> BatchOptions() {
  return {
      Text("batch", "FILE",
           "逐行排盘：CSV 或 JSON 行（cases export 的列），每行输出一个 JSON 对象 / charts for every row"),
      Text("picture-dir", "DIR", "--batch：每行的星盘图片存入 DIR，以行号为名 / pictures named by row"),
      Choice("picture-type", {"png", "bmp", "jpg"}, "--picture-dir 的图片格式 / picture format").Default("png"),
      Text("text-dir", "DIR", "--batch：每行的解说存为 DIR/行号.txt / texts named by row"),
      Integer("threads", "N", 1, 1024, "--batch 使用的线程数（默认为处理器数）/ threads (default: every core)"),
  };
}

int RunNatalBatch(const Arguments& args, CliOutput& out) {
  // The rows bring the birth data; options of a single chart do not apply.
  for (const char* option : {"name", "date", "time", "lunar", "leap", "zone", "lon", "lat", "sex", "blood",
                             "province", "picture", "text", "sensitivity"}) {
    if (args.Has(option)) return Fail(out, std::string("--batch 的出生资料来自文件，不能同时给出 --") + option);
  }
  BatchSetup setup;
  Result<std::string> home = HomeDir(args);
  if (!home) return Fail(out, home.message());
  setup.home = *home;
  Result<std::string> pictures = CheckedFolder(args, "picture-dir");
  if (!pictures) return Fail(out, pictures.message());
  Result<std::string> texts = CheckedFolder(args, "text-dir");
  if (!texts) return Fail(out, texts.message());
  setup.pictureDir = *pictures;
  setup.textDir = *texts;
  setup.pictureType = args.Text("picture-type");
  setup.encoding = args.Text("encoding");
  setup.dst = DstModeOf(args.Text("dst"));
  setup.precise = args.Has("precise-houses");
  setup.solarTime = args.Has("solar-time");
  // Once for the whole run: the file is the same for every row.
  setup.settings = LoadChartSettings(IniFile(ChartSettingsPath(setup.home)));

  const std::string& path = args.Text("batch");
  Result<std::string> bytes = SystemFileIo().ReadFile(path);
  if (!bytes) return Fail(out, bytes.message());
  // No more threads than blocks the file can hold (a row takes a line at least).
  const std::size_t most_blocks = static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), '\n')) / kBlockRows + 1;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min(
      most_blocks, args.Has("threads") ? static_cast<std::size_t>(args.Integer("threads")) : std::size_t{cores});
  if (!setup.pictureDir.empty()) ChartPicture warm_up(true);  // the offscreen GUI, before any thread paints

  // The threads set up their engines while the file is checked;
  // they are then handed the queue of blocks, or nothing when the file fails.
  TableRowReader* rows_reader = nullptr;
  std::promise<BlockQueue*> handed;
  std::shared_future<BlockQueue*> queue_handed = handed.get_future().share();
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      BatchWorker worker(setup);
      BlockQueue* queue = queue_handed.get();
      if (queue == nullptr) return;
      while (std::optional<std::size_t> block = queue->Take()) {
        std::string text;
        text.reserve(kBlockRows * kLineBytes);
        // Opening checked the whole file, so a piece of it reads.
        Result<std::vector<TableRow>> rows = rows_reader->TakePiece(*block);
        if (rows) {
          for (std::size_t r = 0; r < rows->size(); ++r) {
            worker.Chart((*rows)[r], static_cast<int>(*block * kBlockRows + r + 1), text);
            text += '\n';
          }
        }
        queue->Finish(*block, std::move(text));
      }
    });
  }
  auto refuse = [&](const std::string& message) {
    handed.set_value(nullptr);
    for (std::thread& t : pool) t.join();
    return Fail(out, message);
  };

  // Only the file's text is held: each thread reads the rows of the block it charts.
  Result<std::unique_ptr<TableRowReader>> reader =
      TableRowReader::Open(std::move(*bytes), FormatOfFileName(path), kBlockRows);
  if (!reader) return refuse("“" + path + "”" + reader.message());
  if (!(*reader)->note().empty()) out.err << "提示：" << (*reader)->note() << '\n';
  rows_reader = reader->get();

  const std::size_t blocks = (*reader)->piece_count();
  BlockQueue queue(blocks, 4 * threads);
  handed.set_value(&queue);
  for (std::size_t b = 0; b < blocks; ++b) out.out << queue.Collect(b);
  for (std::thread& t : pool) t.join();
  out.out.flush();
  return 0;
}

}  // namespace chengyao::cli
