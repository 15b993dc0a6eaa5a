// The floor of a run: writes as many bytes to out.txt as digit_census would,
// from one block in memory, through the same unbuffered binary stream and
// in the same whole blocks, and does nothing else:
//   write_floor BYTES
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {
constexpr std::size_t block_size = 128 * 1024;  // digit_census's out block
char block[block_size];
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  unsigned long long left = std::strtoull(argv[1], nullptr, 10);
  // Text as the program writes it: digits, spaces and line ends.
  static const char line[] =
      "96021948  130589849  100589849  96589849  96089849  96029849  96022849  "
      "96022049  96021959  96021949  \r\n";
  for (std::size_t i = 0; i < block_size; ++i)
    block[i] = line[i % (sizeof line - 1)];
  static char buffer[1];
  std::ofstream out;
  out.rdbuf()->pubsetbuf(buffer, sizeof buffer);
  out.open("out.txt", std::ios::out | std::ios::binary);
  while (left > 0) {
    const std::size_t size =
        left < block_size ? static_cast<std::size_t>(left) : block_size;
    out.write(block, static_cast<std::streamsize>(size));
    left -= size;
  }
  out.close();
  return out.fail() ? 1 : 0;
}
