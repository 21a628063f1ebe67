#include "engine/model/SimpleParagraphBoxCollection.h"

#include <atomic>

#include "platform/Types.h"

namespace zendrel {

namespace {

std::atomic<TdxSimpleParagraphBoxCollection::TFactory> GFactory{nullptr};

} // namespace

void TdxSimpleParagraphBoxCollection::SetParagraphStartRunIndex(int32_t AValue) {
  if (AValue == FParagraphStartRunIndex)
    return;
  if (IsValid())
    OffsetRunIndices(WrapSub(AValue, FParagraphStartRunIndex));
  FParagraphStartRunIndex = AValue;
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
