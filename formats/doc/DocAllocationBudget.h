// What one load of a .doc file may keep of the records it builds from counts
// the file gives: a file whose runs would make the reader keep more than its
// budget is refused instead of exhausting memory.
#pragma once

#include <cstdint>

namespace zendrel {

class TdxDocAllocationBudget {
public:
  explicit TdxDocAllocationBudget(int64_t ABytes) : FRemaining(ABytes) {}

  // "Invalid Doc file" once the load would keep more than the budget.
  void Spend(int64_t ABytes);
  int64_t Remaining() const { return FRemaining; }

private:
  int64_t FRemaining;
};

} // namespace zendrel
