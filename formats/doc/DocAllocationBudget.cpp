/*
 * Deducts bytes from a load's budget, throwing with the balance unchanged when they exceed it.
 */
#include "formats/doc/DocAllocationBudget.h"

#include "formats/doc/DocImporter.h"

namespace zendrel {

void TdxDocAllocationBudget::Spend(int64_t ABytes) {
  if (ABytes > FRemaining)
    TdxDocImporter::ThrowInvalidDocFile();
  FRemaining -= ABytes;
}

} // namespace zendrel
