#include "engine/formatting/DocumentSettings.h"

#include "engine/units/UnitConverter.h"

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

int32_t TdxDocumentInfo::GetHashCode() const {
  uint32_t flags = static_cast<uint32_t>(FHyphenateDocument) |
                   static_cast<uint32_t>(FDifferentOddAndEvenPages) << 1 |
                   static_cast<uint32_t>(FDisplayBackgroundShape) << 2 |
                   static_cast<uint32_t>(FUpdateDocVariablesBeforePrint) << 3;
  uint32_t h = static_cast<uint32_t>(FDefaultTabWidth);
  h = h * 31 + FPageBackColor;
  return static_cast<int32_t>(h * 31 + flags);
}

} // namespace zendrel
