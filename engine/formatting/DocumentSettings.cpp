#include "engine/formatting/DocumentSettings.h"

#include "engine/core/UnitConverter.h"

namespace zendrel {

std::unique_ptr<TdxDocumentInfo>
TdxDocumentInfo::CreateDefaultItem(IdxDocumentModelUnitConverter& AUnitConverter) {
  auto result = std::make_unique<TdxDocumentInfo>();
  result->SetDefaultTabWidth(AUnitConverter.TwipsToModelUnits(DefaultTabWidthInTwips));
  return result;
}

std::unique_ptr<TdxCloneable> TdxDocumentInfo::CreateInstance() const {
  return std::make_unique<TdxDocumentInfo>();
}

void TdxDocumentInfo::CopyFrom(const TdxCloneable* ASource) {
  auto source = dynamic_cast<const TdxDocumentInfo*>(ASource);
  if (!source)
    return;
  FDefaultTabWidth = source->FDefaultTabWidth;
  FHyphenateDocument = source->FHyphenateDocument;
  FDifferentOddAndEvenPages = source->FDifferentOddAndEvenPages;
  FPageBackColor = source->FPageBackColor;
  FDisplayBackgroundShape = source->FDisplayBackgroundShape;
  FUpdateDocVariablesBeforePrint = source->FUpdateDocVariablesBeforePrint;
}

bool TdxDocumentInfo::Equals(const TdxCloneable* AObj) const {
  auto other = dynamic_cast<const TdxDocumentInfo*>(AObj);
  return other && FDefaultTabWidth == other->FDefaultTabWidth &&
         FHyphenateDocument == other->FHyphenateDocument &&
         FDifferentOddAndEvenPages == other->FDifferentOddAndEvenPages &&
         FPageBackColor == other->FPageBackColor &&
         FDisplayBackgroundShape == other->FDisplayBackgroundShape &&
         FUpdateDocVariablesBeforePrint == other->FUpdateDocVariablesBeforePrint;
}

} // namespace zendrel
