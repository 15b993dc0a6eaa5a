// The yardstick: a plain stdio transcription of the same job, fscanf and
// fprintf per number, with the place-value count in 64 bits. Reads in.txt
// and writes out.txt in the current directory, like digit_census, and
// checks nothing.
#include <cstdint>
#include <cstdio>

int main() {
  std::FILE* in = std::fopen("in.txt", "r");
  if (in == nullptr) return 1;
  std::FILE* out = std::fopen("out.txt", "w");
  if (out == nullptr) return 1;
  unsigned count = 0;
  if (std::fscanf(in, "%u", &count) != 1) return 2;
  for (unsigned i = 0; i < count; ++i) {
    unsigned n = 0;
    if (std::fscanf(in, "%u", &n) != 1) return 2;
    std::uint32_t c[10] = {};
    for (std::uint64_t p = 1; n / p != 0; p *= 10) {
      const std::uint64_t high = n / (p * 10), cur = n / p % 10, low = n % p;
      c[cur] += static_cast<std::uint32_t>(low + 1);
      if (cur == 0) c[0] -= static_cast<std::uint32_t>(p);
      for (std::uint64_t k = 1; k < cur; ++k)
        c[k] += static_cast<std::uint32_t>(p);
      for (auto& x : c) x += static_cast<std::uint32_t>(high * p);
    }
    for (std::uint32_t x : c)
      std::fprintf(out, "%u  ", static_cast<unsigned>(x));
    std::fputs("\n", out);
  }
  std::fclose(in);
  return std::fclose(out) == 0 ? 0 : 1;
}
