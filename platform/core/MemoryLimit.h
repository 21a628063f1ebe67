// How much memory the program may count on when it loads a file: a file whose
// content would need more is refused with a message instead of the process
// being killed half-way.
#pragma once

#include <cstdint>

namespace zendrel {

// The least of the physical memory and the address-space and data limits
// the process runs under, unless a host (or a test) set its own.
int64_t MemoryLimit();
// A limit of the host's own; 0 or less goes back to the system's.
void SetMemoryLimit(int64_t ABytes);

} // namespace zendrel
