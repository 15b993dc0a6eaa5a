// Prints the stack protector's guard as main sees it, then as a
// constructor saw it, in hex: the guard's tests run it several times.
#include <cstdint>
#include <cstdio>

extern "C" void* __stack_chk_guard;

namespace {

std::uintptr_t seen_by_constructor = 1;

struct probe {
  probe() {
    seen_by_constructor = reinterpret_cast<std::uintptr_t>(__stack_chk_guard);
  }
} at_start;

}  // namespace

int main() {
  std::printf("%08lx %08lx\n",
              static_cast<unsigned long>(
                  reinterpret_cast<std::uintptr_t>(__stack_chk_guard)),
              static_cast<unsigned long>(seen_by_constructor));
  return 0;
}
