/*
 * Times Utf8ToGbk on one short sentence; DoNotOptimize keeps the unused result computed.
 */
#include <benchmark/benchmark.h>

#include "platform/Gbk.h"

namespace {

void BM_Utf8ToGbk(benchmark::State& state) {
  const std::string text = "澄曜天文占星：福建省厦门市，东经118度5分。";
  for (auto _ : state) benchmark::DoNotOptimize(chengyao::Utf8ToGbk(text));
}
BENCHMARK(BM_Utf8ToGbk);

}  // namespace
