// A library DynamicTlsLeakCheck.cpp opens at run time: its thread-local
// pointer lives in a block the dynamic loader allocates when a thread first
// uses it.
#include <cstdlib>

namespace {
thread_local void* Held = nullptr;
}

// The slot of this thread's pointer, holding the only pointer to a block.
extern "C" void** zendrel_tls_module_hold() {
  if (!Held)
    Held = std::malloc(24);
  return &Held;
}
