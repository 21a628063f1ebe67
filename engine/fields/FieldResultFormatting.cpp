#include "engine/fields/FieldResultFormatting.h"

#include <utility>

namespace zendrel {

TdxFieldResultFormatting::TdxFieldResultFormatting(std::optional<String> ANumericFormatting,
                                                   std::vector<String> AGeneralFormatting)
    : FGeneralFormatting(std::move(AGeneralFormatting)),
      FNumericFormatting(std::move(ANumericFormatting)) {}

TdxFieldResultFormatting::~TdxFieldResultFormatting() = default;

String TdxFieldResultFormatting::ApplyImplicitFormatting(IdxParagraphBoxFormatter*,
                                                         const String& AValue, int32_t) {
  return AValue;
}

} // namespace zendrel
