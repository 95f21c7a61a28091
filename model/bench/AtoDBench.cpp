// AtoD over a million coordinate texts as a .pnt file holds them
// ("-12345.678": a sign, five integer digits, three decimals).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "mensor/Mensor.h"

namespace {

std::vector<std::string> CoordinateTexts(size_t n) {
  std::mt19937 rng(2000);
  std::uniform_int_distribution<int> whole(-99999, 99999);
  std::uniform_int_distribution<int> part(0, 999);
  std::vector<std::string> texts;
  texts.reserve(n);
  char buf[32];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%d.%03d", whole(rng), part(rng));
    texts.emplace_back(buf);
  }
  return texts;
}

void BM_AtoD(benchmark::State& state) {
  const std::vector<std::string> texts = CoordinateTexts(1000000);
  for (auto _ : state) {
    double sum = 0;
    for (const std::string& t : texts) sum += AtoD(t);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_AtoD)->Unit(benchmark::kMillisecond);

}  // namespace
