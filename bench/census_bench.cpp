// Micro-benchmarks of the two steps each value costs: its tally and its line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "digit_tally.h"
#include "line_formatter.h"

namespace {

std::vector<std::uint32_t> random_values(std::uint32_t max) {
  // The fixed seed gives both benchmarks the same values.
  std::mt19937 rng(1);
  std::uniform_int_distribution<std::uint32_t> value(0, max);
  // The size must stay a power of two matching the 4095 masks below, which wrap the index: 4096 &
  // 4095 is 0.
  std::vector<std::uint32_t> values(4096);
  for (auto& v : values) v = value(rng);
  return values;
}

void count_digits_random(benchmark::State& state) {
  const auto values = random_values(max_exact_value);
  std::size_t i = 0;
  for (auto _ : state) {
    count_digits(values[i++ & 4095]);
    benchmark::DoNotOptimize(digit_counts);
    // count_digits adds to the table, so without this clearing each tally would pile onto the
    // last; its cost is timed too.
    std::memset(digit_counts, 0, sizeof digit_counts);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(count_digits_random);

void format_line_of_random_value(benchmark::State& state) {
  const auto values = random_values(max_exact_value);
  std::vector<std::uint32_t> tables(values.size() * 10);
  // Tallies are made before the timed loop, so that only formatting is measured; value v owns
  // entries v * 10 to v * 10 + 9.
  for (std::size_t v = 0; v < values.size(); ++v) {
    std::memset(digit_counts, 0, sizeof digit_counts);
    count_digits(values[v]);
    std::memcpy(&tables[v * 10], digit_counts, sizeof digit_counts);
  }
  char line[max_line_size];
  std::size_t i = 0;
  for (auto _ : state) {
    const std::uint32_t* counts = &tables[(i++ & 4095) * 10];
    benchmark::DoNotOptimize(format_line(counts, line));
    // Makes the compiler treat the bytes stored in line as read, so the stores cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(format_line_of_random_value);

}  // namespace

BENCHMARK_MAIN();
