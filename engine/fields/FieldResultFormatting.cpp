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

// Keywords that say how to keep the result's formatting, not how to write it.
bool IsFormattingKeepingKeyword(const String& AKeyword) {
  const String upper = UpperCase(AKeyword);
  return upper == u"MERGEFORMAT" || upper == u"MERGEFORMATINET" || upper == u"CHARFORMAT";
}

} // namespace

String TdxFieldResultFormatting::GetValue(IdxParagraphBoxFormatter* AFormatter,
                                          TdxDocumentModel* ADocumentModel) {
  const int32_t value = GetIntegerValue(AFormatter, ADocumentModel);
  try {
    TdxNumericFieldFormatter numeric;
    String result = numeric.Format(value, FNumericFormatting.value_or(String()),
                                   FNumericFormatting.has_value());
    bool keywordApplied = false;
    TdxGeneralFieldFormatter general;
    for (const String& keyword : GetGeneralFormatting()) {
      if (IsFormattingKeepingKeyword(keyword))
        continue;
      result = general.Format(TValue(result), result, keyword);
      keywordApplied = true;
    }
    if (!keywordApplied && (!FNumericFormatting || FNumericFormatting->empty()))
      result = ApplyImplicitFormatting(AFormatter, result, value);
    return result;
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
