#include "engine/fields/PageFieldResultFormatting.h"

#include "engine/model/ParagraphFormattingContext.h"
#include "engine/numbering/NumberConverters.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"

namespace zendrel {

namespace {

// Page numbers are written in the English forms of their format.
constexpr uint16_t PageNumberLanguage = 1033;

} // namespace

TdxPageFieldResultFormatting::TdxPageFieldResultFormatting(std::optional<String> ANumericFormatting,
                                                           std::vector<String> AGeneralFormatting)
    : TdxFieldResultFormatting(std::move(ANumericFormatting), std::move(AGeneralFormatting)) {}

int32_t TdxPageFieldResultFormatting::GetIntegerValue(IdxParagraphBoxFormatter* AFormatter,
                                                      TdxDocumentModel*) {
  return AFormatter ? AFormatter->CurrentPageOrdinal() : 1;
}

std::unique_ptr<TdxFieldResultFormatting> TdxPageFieldResultFormatting::Clone() const {
  // The copy is built from both format settings, the numeric one and the general ones; the class
  // adds no state of its own here.
  return std::make_unique<TdxPageFieldResultFormatting>(NumericFormatting(),
                                                        GetGeneralFormatting());
}

String TdxPageFieldResultFormatting::ApplyImplicitFormatting(IdxParagraphBoxFormatter* AFormatter,
                                                             const String& AValue,
                                                             int32_t AIntValue) {
  TdxSection* section = AFormatter ? AFormatter->CurrentSection() : nullptr;
  // Without a section there is no page-numbering format to apply, so the caller's text passes
  // through unchanged.
  if (!section)
    return AValue;
  std::unique_ptr<TdxOrdinalBasedNumberConverter> converter =
      TdxOrdinalBasedNumberConverter::CreateConverter(section->PageNumbering()->NumberingFormat(),
                                                      PageNumberLanguage);
  // AValue also serves as the result when no converter exists for the section's format.
  return converter ? converter->ConvertNumber(AIntValue) : AValue;
}

} // namespace zendrel
