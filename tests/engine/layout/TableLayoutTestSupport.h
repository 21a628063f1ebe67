// Tables for the table layout tests: a model whose layout unit is the twip,
// so that model and layout units agree, cells with borders and margins set
// by the test, and the layout grid equal to the model grid unless a test
// aligns it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/formatting/Borders.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/TablesControllerTableState.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableGrid.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "tests/engine/tables/TableWidthsTestSupport.h"

namespace zendrel::test {

constexpr TdxAlphaColor BlackColor = 0xFF000000;

class TTableLayoutDocument : public TMeasuredDocument {
public:
  TTableLayoutDocument(int32_t ARows, int32_t ACells) : TMeasuredDocument(ARows, ACells) {
    Model->SetLayoutUnit(TdxDocumentLayoutUnit::Twip);
    CopyModelGridToLayout();
  }

  void CopyModelGridToLayout() const {
    Table->ForEachRow([](TdxTableRow* ARow) {
      ARow->LayoutProperties().GridBefore = ARow->GridBefore();
      ARow->Cells().ForEach(
          [](TdxTableCell* ACell) { ACell->LayoutProperties().ColumnSpan = ACell->ColumnSpan(); });
    });
  }
  static void SetBorder(TdxBorderBase* ABorder, TdxBorderLineStyle AStyle, int32_t AWidth,
                        TdxAlphaColor AColor = BlackColor) {
    ABorder->SetStyle(AStyle);
    ABorder->SetWidth(AWidth);
    ABorder->SetColor(AColor);
  }
  TdxTableCellBorders* Borders(int32_t ARow, int32_t ACell) const {
    return At(ARow, ACell)->Properties()->Borders();
  }
  // Every side of every cell.
  void SetAllBorders(TdxBorderLineStyle AStyle, int32_t AWidth) const {
    Table->ForEachCell([&](TdxTableCell* ACell) {
      TdxTableCellBorders* b = ACell->Properties()->Borders();
      for (TdxBorderBase* border :
           {b->LeftBorder(), b->RightBorder(), b->TopBorder(), b->BottomBorder()})
        SetBorder(border, AStyle, AWidth);
    });
  }
  void SetTopMargin(int32_t ARow, int32_t ACell, int32_t AValue) const {
    SetWidth(At(ARow, ACell)->Properties()->CellMargins()->Top(), TdxWidthUnitType::ModelUnits,
             AValue);
  }
  void MergeVertically(int32_t AFirstRow, int32_t ALastRow, int32_t ACell) const {
    At(AFirstRow, ACell)->SetVerticalMerging(TdxMergingState::Restart);
    for (int32_t r = AFirstRow + 1; r <= ALastRow; ++r)
      At(r, ACell)->SetVerticalMerging(TdxMergingState::Continue);
  }
};

// A table state whose grid columns and row anchors the test gives, as the
// table view info manager would.
class TTestTableState : public TdxTablesControllerTableState {
public:
  TTestTableState(TdxTableCell* AStartCell, const std::vector<int32_t>& AColumnWidths,
                  int32_t AMaxTableWidth = 0)
      : TdxTablesControllerTableState(nullptr, AStartCell) {
    for (int32_t width : AColumnWidths)
      Grid.Columns().Add(std::make_unique<TdxTableGridColumn>(width, false));
    FMaxTableWidth = AMaxTableWidth;
  }

  TdxCanFitCurrentRowToColumnResult CanFitRowToColumn(int32_t, TdxColumn*) override {
    return TdxCanFitCurrentRowToColumnResult::RowFitted;
  }
  TdxCanFitCurrentRowToColumnResult CanFitFloatingObjectInTableRow(int32_t, TdxColumn*) override {
    return TdxCanFitCurrentRowToColumnResult::RowFitted;
  }

  TdxTableGrid Grid;
  std::map<int32_t, std::unique_ptr<TdxTableCellVerticalAnchor>> Anchors;

protected:
  const TdxTableGrid* GetTableGrid() const override { return &Grid; }
  TdxTableCellVerticalAnchor* GetRowStartAnchor(int32_t ARowIndex) const override {
    auto it = Anchors.find(ARowIndex);
    return it == Anchors.end() ? nullptr : it->second.get();
  }
};

} // namespace zendrel::test
