// The leak checker over a thread-local block of a library opened at run time
// that starts 16 bytes past a page start, the place where the run-time's
// guess of the block's bounds goes wrong (tests/SanitizerOptions.cpp). A
// program rather than a test case: the check it guards runs when the
// program exits, and a failure is the checker's fatal error and exit status.
//
//   zendrel_dynamic_tls_leak_check MODULE
//
// Exit status 0 when the block was placed there (the checker then passes at
// exit, and reports no leak of the block only the thread-local pointer
// holds); 77 when this allocator places blocks otherwise and the case could
// not be set up; 2 when the module does not open.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Blocks of the size class of the module's thread-local block (eight bytes
// come 32 apart), allocated until the last one ends 16 bytes before a page
// start; kept reachable here until freed.
constexpr std::size_t MaxFillers = 1 << 16;
void* Fillers[MaxFillers];

} // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  auto hold = reinterpret_cast<void** (*)()>(dlsym(module, "zendrel_tls_module_hold"));
  if (!hold)
    return 2;
  std::size_t count = 0;
  while (count < MaxFillers) {
    void* block = std::malloc(8);
    Fillers[count++] = block;
    if ((reinterpret_cast<std::uintptr_t>(block) & 4095) == 4096 - 16)
      break;
  }
  // The first use in this thread allocates the module's block: the next one
  // of that size class, 16 bytes past the page start.
  void** slot = hold();
  for (std::size_t i = 0; i < count; ++i)
    std::free(Fillers[i]);
  if ((reinterpret_cast<std::uintptr_t>(slot) & 4095) != 16) {
    std::fprintf(stderr,
                 "the module's thread-local block is at %p, not 16 bytes past a page start\n",
                 static_cast<void*>(slot));
    return 77;
  }
  return 0;
}
