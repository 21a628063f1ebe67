// How the layout turns a number only it knows (a page number, a page count,
// a note number) into the text of a layout-dependent run. A layout-dependent
// run owns one; the kinds that take their value from a field or a note
// derive from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class TdxDocumentModel;
class IdxParagraphBoxFormatter;

// "MERGEFORMAT", "MERGEFORMATINET" and "CHARFORMAT" in any letter case:
// \* arguments that say how a result keeps its formatting and do not format
// the text.
bool IsResultFormattingOptionArgument(const String& AArgument);

class TdxFieldResultFormatting {
public:
  TdxFieldResultFormatting(std::optional<String> ANumericFormatting,
                           std::vector<String> AGeneralFormatting);
  TdxFieldResultFormatting(const TdxFieldResultFormatting&) = default;
  TdxFieldResultFormatting& operator=(const TdxFieldResultFormatting&) = delete;
  virtual ~TdxFieldResultFormatting();

  // The \# picture, absent when the field has none.
  const std::optional<String>& NumericFormatting() const { return FNumericFormatting; }
  // The \* arguments.
  virtual const std::vector<String>& GetGeneralFormatting() const { return FGeneralFormatting; }
  // Whether the layout must compute the text again in its secondary pass.
  virtual bool RecalculateOnSecondaryFormatting() const = 0;
  // The number the layout supplies.
  virtual int32_t GetIntegerValue(IdxParagraphBoxFormatter* AFormatter,
                                  TdxDocumentModel* ADocumentModel) = 0;
  // A new object of the same kind with the same switches.
  virtual std::unique_ptr<TdxFieldResultFormatting> Clone() const = 0;
  // The text of the number when no switch formats it; AValue here.
  virtual String ApplyImplicitFormatting(IdxParagraphBoxFormatter* AFormatter, const String& AValue,
                                         int32_t AIntValue);

  // The run's text each time the layout formats it: the number through the
  // \# picture, then through each \* argument in turn; with neither (an
  // empty picture counts as none) through ApplyImplicitFormatting. A
  // formatter's error shows its text when the model's field options ask
  // for errors (the default, also without a model); otherwise the plain
  // number is shown.
  String GetValue(IdxParagraphBoxFormatter* AFormatter, TdxDocumentModel* ADocumentModel);

private:
  String FormatValue(IdxParagraphBoxFormatter* AFormatter, int32_t AValue);

  std::vector<String> FGeneralFormatting;
  std::optional<String> FNumericFormatting;
};

} // namespace zendrel
