// A full model with a table and helpers to make table styles and their
// areas, for the tests of table styles and property resolution.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/formatting/CharacterProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/tables/TableCellStyle.h"
#include "engine/tables/TableStyle.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/tables/TableObjectsTestSupport.h"

namespace zendrel::test {

using TArea = TdxConditionalTableArea;
using TRow = TdxConditionalRowType;
using TColumn = TdxConditionalColumnType;
using TLook = TdxRichEditTableLookType;

// Character lookups name the option by its ordinal.
constexpr int32_t CharacterOption(TdxRichEditUsedCharacterFormattingOption AOption) {
  return static_cast<int32_t>(AOption);
}

class TTableStyleDocument : public TTableObjectsDocument {
public:
  explicit TTableStyleDocument(int32_t AParagraphCount = 1)
      : TTableObjectsDocument(AParagraphCount) {}

  TdxTableStyleCollection* TableStyles() const { return Model->TableStyles(); }
  TdxTableCellStyleCollection* CellStyles() const { return Model->TableCellStyles(); }
  TdxDocumentHistory* History() const { return Model->History(); }
  int32_t TwipsToModel(int32_t ATwips) const {
    return Model->UnitConverter()->TwipsToModelUnits(ATwips);
  }

  // A new table style based on "Normal Table" (or AParent); its index.
  int32_t AddTableStyle(const String& AName, TdxTableStyle* AParent = nullptr) {
    return TableStyles()->Add(std::make_unique<TdxTableStyle>(
        Model.get(), AParent ? AParent : TableStyles()->GetItem(0), AName));
  }
  TdxTableStyle* TableStyle(int32_t AIndex) const { return TableStyles()->GetItem(AIndex); }
  TdxTableConditionalStyle* Area(TdxTableStyle* AStyle, TArea AArea) const {
    return AStyle->ConditionalStyleProperties()->GetStyleSafe(AArea);
  }
};

} // namespace zendrel::test
