/*
 * Asks the registered converter for the model behind a value and, when there is none or it answers
 * nil, tries the value's own interface.
 */
#include "engine/fields/DocumentServerValue.h"

#include <atomic>

#include "engine/model/DocumentModel.h"
#include "platform/core/Variant.h"

namespace zendrel {

namespace {

std::atomic<TdxDocumentServerValueConverter> Converter{nullptr};

} // namespace

void SetDocumentServerValueConverter(TdxDocumentServerValueConverter AConverter) {
  Converter.store(AConverter);
}

TdxDocumentModel* DocumentServerValueModel(const TValue& AValue) {
  // Loaded once, so the pointer tested is the one called.
  if (TdxDocumentServerValueConverter converter = Converter.load())
    if (TdxDocumentModel* model = converter(AValue))
      return model;
  return AValue.Kind() == TValue::TKind::Interface
             ? dynamic_cast<TdxDocumentModel*>(AValue.AsInterface())
             : nullptr;
}

} // namespace zendrel
