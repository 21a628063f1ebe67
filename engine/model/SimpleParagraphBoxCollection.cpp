/*
 * Caches made through an optional factory are checked for validity here by comparing a global,
 * growing stamp with the one taken when the boxes were measured, and only an older stamp makes the
 * paragraph tree decide.
 */
#include "engine/model/SimpleParagraphBoxCollection.h"

#include <atomic>

#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleParagraph.h"
#include "platform/core/Types.h"

namespace zendrel {

namespace {

std::atomic<TdxSimpleParagraphBoxCollection::TFactory> GFactory{nullptr};
// Shared by every model: stamps only ever grow.
std::atomic<uint64_t> GStamp{1};

} // namespace

bool TdxSimpleParagraphBoxCollection::IsValid() const {
  if (FParagraphStartRunIndex < 0)
    return false;
  // Measured after the last reset of any paragraphs: up to date.
  if (!FOwner || FMeasuredStamp >= CurrentStamp())
    return true;
  auto* paragraphs =
      dynamic_cast<TdxSimpleParagraphCollection*>(FOwner->PieceTable()->Paragraphs());
  return !paragraphs || !paragraphs->BoxesOutdated(FOwner, FMeasuredStamp);
}

void TdxSimpleParagraphBoxCollection::SetParagraphStartRunIndex(int32_t AValue) {
  if (AValue == FParagraphStartRunIndex)
    return;
  // A valid cache moves by the difference, say from 12 to 15 by 3, and keeps its old stamp: moving
  // is not measuring, so an earlier reset still counts against it.
  if (FParagraphStartRunIndex >= 0)
    OffsetRunIndices(WrapSub(AValue, FParagraphStartRunIndex));
  else
    // Becoming valid: the boxes were just measured.
    FMeasuredStamp = CurrentStamp();
  FParagraphStartRunIndex = AValue;
}

uint64_t TdxSimpleParagraphBoxCollection::CurrentStamp() {
  return GStamp.load();
}

uint64_t TdxSimpleParagraphBoxCollection::NewStamp() {
  // fetch_add gives the value before the addition, so 1 is added to return the new stamp.
  return GStamp.fetch_add(1) + 1;
}

void TdxSimpleParagraphBoxCollection::SetFactory(TFactory AFactory) {
  GFactory.store(AFactory);
}

std::unique_ptr<TdxSimpleParagraphBoxCollection> TdxSimpleParagraphBoxCollection::Create() {
  if (TFactory factory = GFactory.load())
    return factory();
  return std::make_unique<TdxSimpleParagraphBoxCollection>();
}

} // namespace zendrel
