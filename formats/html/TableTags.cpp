#include "formats/html/TableTags.h"

namespace zendrel {

bool TdxTdTag::ImportBorderWidth(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                 TdxHtmlBorderProperty& ABorder) {
  const TdxHtmlWidthUnit width = ImportBorderWidthCore(AUnitConverter, AValue);
  if (width.Type == TdxWidthUnitType::Nil)
    return false;
  ABorder.SetWidth(width.Value);
  return true;
}

bool TdxTdTag::ImportBorderColor(TdxDocumentModelUnitConverter* AUnitConverter, StringView AValue,
                                 TdxHtmlBorderProperty& ABorder) {
  const TdxAlphaColor color = ImportColor(AUnitConverter, AValue);
  if (color == 0)
    return false;
  ABorder.SetColor(color);
  return true;
}

} // namespace zendrel
