/*
 * Produces the text of a number supplied by the layout. GetValue asks the derived class for the
 * number and passes it to FormatValue, which applies the numeric picture, then the general
 * arguments, then the implicit formatting if neither had an effect. Formatting errors end in
 * GetValue as text.
 */
#include "engine/fields/FieldResultFormatting.h"

#include <utility>

#include "engine/fields/GeneralFieldFormatter.h"
#include "engine/fields/NumericFieldFormatter.h"
#include "engine/model/DocumentModel.h"
#include "engine/options/DisplayOptions.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"
#include "platform/core/Variant.h"

namespace zendrel {

bool IsResultFormattingOptionArgument(const String& AArgument) {
  const String argument = UpperCase(AArgument);
  return argument == u"MERGEFORMAT" || argument == u"MERGEFORMATINET" || argument == u"CHARFORMAT";
}

TdxFieldResultFormatting::TdxFieldResultFormatting(std::optional<String> ANumericFormatting,
                                                   std::vector<String> AGeneralFormatting)
    : FGeneralFormatting(std::move(AGeneralFormatting)),
      FNumericFormatting(std::move(ANumericFormatting)) {}

TdxFieldResultFormatting::~TdxFieldResultFormatting() = default;

String TdxFieldResultFormatting::ApplyImplicitFormatting(IdxParagraphBoxFormatter*,
                                                         const String& AValue, int32_t) {
  return AValue;
}

String TdxFieldResultFormatting::GetValue(IdxParagraphBoxFormatter* AFormatter,
                                          TdxDocumentModel* ADocumentModel) {
  // Fetched outside the try block: an error raised while getting the number passes to the caller,
  // and the handler can rely on value being set.
  const int32_t value = GetIntegerValue(AFormatter, ADocumentModel);
  try {
    return FormatValue(AFormatter, value);
  } catch (const Exception& AError) {
    // The layout worker calls this: an error raised there would stop the
    // layout, so the run shows the error's text instead.
    const TdxFieldOptions* options = ADocumentModel ? ADocumentModel->FieldOptions() : nullptr;
    if (!options || options->ThrowExceptionOnInvalidFormatSwitch())
      return AError.Message();
    return IntToStr(value);
  }
}

String TdxFieldResultFormatting::FormatValue(IdxParagraphBoxFormatter* AFormatter, int32_t AValue) {
  // The formatter gets the text and a separate flag, so it can tell an absent picture from an
  // empty one.
  const std::optional<String>& picture = NumericFormatting();
  String text =
      TdxNumericFieldFormatter().Format(AValue, picture.value_or(String()), picture.has_value());
  bool formatted = false;
  TdxGeneralFieldFormatter general;
  for (const String& argument : GetGeneralFormatting()) {
    // Skipped arguments leave formatted false, so a field whose only argument is MERGEFORMAT still
    // gets its implicit formatting.
    if (IsResultFormattingOptionArgument(argument))
      continue;
    // Each argument works on the text left by the one before, so their order matters.
    text = general.Format(TValue(text), text, argument);
    formatted = true;
  }
  if (!formatted && (!picture || picture->empty()))
    text = ApplyImplicitFormatting(AFormatter, text, AValue);
  return text;
}

} // namespace zendrel
