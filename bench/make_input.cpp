// Writes an in.txt of N values drawn uniformly from 0..MAX with a fixed seed
// (MAX the largest value taken unless given):
//   make_input N [MAX [SEED]] > in.txt
#include <cstdio>
#include <cstdlib>
#include <random>

#include "digit_tally.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: make_input N [MAX [SEED]]\n", stderr);
    return 2;
  }
  const unsigned long n = std::strtoul(argv[1], nullptr, 10);
  const unsigned long max =
      argc > 2 ? std::strtoul(argv[2], nullptr, 10) : max_exact_value;
  const unsigned long seed = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1;
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
  std::uniform_int_distribution<unsigned long> value(0, max);
  std::printf("%lu\n", n);
  for (unsigned long i = 0; i < n; ++i) std::printf("%lu\n", value(rng));
  return std::fflush(stdout) == 0 ? 0 : 1;
}
