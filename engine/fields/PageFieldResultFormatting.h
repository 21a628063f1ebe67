// The text of a PAGE field: the number of the page being laid out, written
// by default in the page-numbering format of the current section. The row
// pass computes it with the page known, so it needs no second pass.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/fields/FieldResultFormatting.h"

namespace zendrel {

class TdxPageFieldResultFormatting : public TdxFieldResultFormatting {
public:
  TdxPageFieldResultFormatting(std::optional<String> ANumericFormatting,
                               std::vector<String> AGeneralFormatting);

  bool RecalculateOnSecondaryFormatting() const override { return false; }
  // The current page's number; 1 without a formatter.
  int32_t GetIntegerValue(IdxParagraphBoxFormatter* AFormatter,
                          TdxDocumentModel* ADocumentModel) override;
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override;
  String ApplyImplicitFormatting(IdxParagraphBoxFormatter* AFormatter, const String& AValue,
                                 int32_t AIntValue) override;
};

} // namespace zendrel
