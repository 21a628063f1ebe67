#include "engine/fields/FieldResultFormatting.h"

#include <utility>

#include "engine/fields/GeneralFieldFormatter.h"
#include "engine/fields/NumericFieldFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/Variant.h"

namespace zendrel {

TdxFieldResultFormatting::TdxFieldResultFormatting(std::optional<String> ANumericFormatting,
                                                   std::vector<String> AGeneralFormatting)
    : FGeneralFormatting(std::move(AGeneralFormatting)),
      FNumericFormatting(std::move(ANumericFormatting)) {}

TdxFieldResultFormatting::~TdxFieldResultFormatting() = default;

namespace {

// Keywords that say how the result keeps its formatting, not how it reads.
bool IsFormatKeepingKeyword(const String& AKeyword) {
  const String upper = UpperCase(AKeyword);
  return upper == u"MERGEFORMAT" || upper == u"MERGEFORMATINET" || upper == u"CHARFORMAT";
}

} // namespace

String TdxFieldResultFormatting::GetValue(IdxParagraphBoxFormatter* AFormatter,
                                          TdxDocumentModel* ADocumentModel) {
  const int32_t value = GetIntegerValue(AFormatter, ADocumentModel);
  try {
    TdxNumericFieldFormatter numeric;
    String text = numeric.Format(value, FNumericFormatting.value_or(String()),
                                 FNumericFormatting.has_value());
    bool applied = false;
    TdxGeneralFieldFormatter general;
    for (const String& keyword : GetGeneralFormatting()) {
      if (IsFormatKeepingKeyword(keyword))
        continue;
      text = general.Format(TValue(text), text, keyword);
      applied = true;
    }
    if (!applied && (!FNumericFormatting || FNumericFormatting->empty()))
      text = ApplyImplicitFormatting(AFormatter, text, value);
    return text;
  } catch (const Exception&) {
    if (!ADocumentModel || ADocumentModel->FieldOptions()->ThrowExceptionOnInvalidFormatSwitch())
      throw;
    return IntToStr(value);
  }
}

String TdxFieldResultFormatting::ApplyImplicitFormatting(IdxParagraphBoxFormatter*,
                                                         const String& AValue, int32_t) {
  return AValue;
}

} // namespace zendrel
