/*
 * Turns a cell selection into the values of a table, row, column and cell properties dialog, and
 * writes the edited ones back. Read runs in the constructor and gathers three lists: the selected
 * cells, the selected rows, and the cells of every row that lie in the selected columns. Most
 * settings become an optional that is empty where the items differ, and ApplyChangesCore leaves
 * such settings alone. Percent widths are held as whole percents here and as fiftieths of a
 * percent in the model, so they are converted on the way in and out. Column widths are written
 * before cell widths, and the original cell width is remembered to decide whether the second write
 * is due.
 */
#include "dialogs/tables/TablePropertiesController.h"

#include <algorithm>

#include "dialogs/tables/TableSizeHelpers.h"
#include "dialogs/tables/TableWrites.h"
#include "engine/base/TextDirection.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/sections/Section.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableCellVerticalBorderCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// A stored 2500 shows as 50 percent; the division drops fractions, so 2525 shows as 50 too. Other
// types show their value unchanged.
int32_t ShownWidth(const TdxWidthUnit& AWidth) {
  return AWidth.Type() == TdxWidthUnitType::FiftiethsOfPercent ? AWidth.Value() / 50
                                                               : AWidth.Value();
}

// The common preferred width of the cells: use-default, value and type of
// the first; undetermined use-default when two differ.
void ReadCellsWidth(const TdxTableCellList& ACells, std::optional<bool>& AUseDefault,
                    int32_t& AWidth, TdxWidthUnitType& AType) {
  // Leaves the three outputs at their previous values when there are no cells.
  if (ACells.empty())
    return;
  const TdxWidthUnit& first = *ACells.front()->PreferredWidth();
  const bool same = std::all_of(ACells.begin(), ACells.end(), [&first](TdxTableCell* ACell) {
    return SameUnit<TdxWidthUnit>(first, *ACell->PreferredWidth());
  });
  // When the widths differ, the first cell's value and type are still handed out, but the empty
  // use-default makes WidthUnitInfo return nothing, so they are not written unless a choice is
  // made.
  AUseDefault = same ? std::optional<bool>(first.Type() == TdxWidthUnitType::Auto) : std::nullopt;
  AWidth = ShownWidth(first);
  AType = first.Type();
}

// The width of the first text column of the cell's section, in model units.
int32_t CalculatePageFirstColumnWidth(TdxTableCell* ACell) {
  auto* model = static_cast<TdxDocumentModel*>(ACell->DocumentModel());
  TdxSectionCollection* sections = model->Sections();
  if (sections->Count() == 0)
    return 0;
  int32_t index = 0;
  // The section lookup goes by paragraph index in the main piece table, so a cell in another piece
  // table falls back to the first section.
  if (ACell->PieceTable() == model->MainPieceTable())
    index = model->LookupSectionIndexByParagraphIndex(ACell->StartParagraphIndex());
  // Keeps the index valid whatever the lookup returns; the count is at least 1 here.
  index = std::clamp(index, 0, sections->Count() - 1);
  auto* section = static_cast<TdxSection*>((*sections)[index]);
  TdxDocumentModelTwipsToLayoutTwipsConverter converter;
  const TRect page = TdxPageBoundsCalculator(&converter).CalculatePageClientBounds(section);
  const TdxRectList columns = TdxColumnsBoundsCalculator(&converter).Calculate(section, page);
  // Falls back to the full client width of the page if no columns were calculated.
  return columns.empty() ? page.Width() : columns.front().Width();
}

} // namespace

TdxTablePropertiesFormController::TdxTablePropertiesFormController(
    TdxTablePropertiesFormControllerParameters* AParameters)
    : TdxTablePropertiesFormController(AParameters->SelectedCells()) {}

// Only the pointer is kept, and Table() goes through it again on OK, so the collection must
// outlive the controller.
TdxTablePropertiesFormController::TdxTablePropertiesFormController(
    TdxSelectedCellsCollection* ASelectedCells)
    : FSourceSelectedCells(ASelectedCells) {
  Read();
}

TdxTable* TdxTablePropertiesFormController::Table() const {
  // The table is that of the first selected cell, which must exist: neither Read nor ApplyChanges
  // checks for an empty selection.
  return FSourceSelectedCells->FirstSelectedCell()->Table();
}

void TdxTablePropertiesFormController::Read() {
  for (int32_t i = 0; i < FSourceSelectedCells->RowsCount(); ++i) {
    TdxSelectedCellsIntervalInRow* interval = FSourceSelectedCells->GetItem(i);
    // The normalized indexes run from low to high and the end is inclusive, so an interval from 1
    // to 3 adds three cells.
    for (int32_t cell = interval->NormalizedStartCellIndex();
         cell <= interval->NormalizedEndCellIndex(); ++cell)
      FSelectedCells.push_back(interval->Row()->Cells().GetItem(cell));
  }
  TdxTable* table = Table();
  if (TdxSelectedCellsIntervalInRow* first = FSourceSelectedCells->First()) {
    TdxTableRow* row = first->Row();
    // The columns are those spanned by the first interval alone. They are grid columns and not
    // cell indexes, because rows with merged cells place the same index at different columns.
    const int32_t startColumn = row->Cells()
                                    .GetItem(first->NormalizedStartCellIndex())
                                    ->GetStartColumnIndexConsiderRowGrid();
    const int32_t endColumn =
        row->Cells().GetItem(first->NormalizedEndCellIndex())->GetEndColumnIndexConsiderRowGrid();
    // Walks the whole table, so a selection in one row also collects the cells above and below it;
    // a column width applies to all of them.
    table->ForEachRow([&](TdxTableRow* ARow) {
      for (TdxTableCell* cell : TdxTableCellVerticalBorderCalculator::GetCellsByIntervalColumnIndex(
               ARow, startColumn, endColumn))
        FCellsInSelectedColumns.push_back(cell);
    });
  }
  // The table.
  const TdxWidthUnit& width = *table->PreferredWidth();
  // Nil and Auto both mean that no width was set.
  UseDefaultTableWidth =
      width.Type() == TdxWidthUnitType::Auto || width.Type() == TdxWidthUnitType::Nil;
  TableWidth = ShownWidth(width);
  // Auto and Nil are turned into model units, so that the dialog has a real unit to offer once a
  // width is entered.
  TableWidthUnitType = width.Type() == TdxWidthUnitType::FiftiethsOfPercent
                           ? TdxWidthUnitType::FiftiethsOfPercent
                           : TdxWidthUnitType::ModelUnits;
  // Taken from the rows and not from the table; one differing row leaves TableAlignment empty.
  std::optional<TdxRichEditTableRowAlignment> alignment;
  bool sameAlignment = true;
  table->ForEachRow([&](TdxTableRow* ARow) {
    if (!alignment)
      alignment = ARow->TableRowAlignment();
    else if (*alignment != ARow->TableRowAlignment())
      sameAlignment = false;
  });
  TableAlignment = sameAlignment ? alignment : std::nullopt;
  // An indent in any other unit is shown as 0.
  TableIndent = table->TableIndent()->Type() == TdxWidthUnitType::ModelUnits
                    ? table->TableIndent()->Value()
                    : 0;
  // The rows.
  FSelectedRows = FSourceSelectedCells->GetSelectedTableRows();
  if (!FSelectedRows.empty()) {
    TdxTableRow* first = FSelectedRows.front();
    const TdxRowHeight& height = *first->Height();
    bool sameHeight = true, sameCantSplit = true, sameHeader = true;
    for (TdxTableRow* row : FSelectedRows) {
      // Type and value both have to match: a minimum of 300 and an exact 300 count as different.
      sameHeight = sameHeight && row->Height()->Type() == height.Type() &&
                   row->Height()->Value() == height.Value();
      sameCantSplit = sameCantSplit && row->CantSplit() == first->CantSplit();
      sameHeader = sameHeader && row->Header() == first->Header();
    }
    // A common height of 0 is shown as the default. Differing heights leave the choice empty and
    // RowHeight at 0, and then no height is written.
    UseDefaultRowHeight = sameHeight ? std::optional<bool>(height.Value() == 0) : std::nullopt;
    RowHeight = sameHeight ? height.Value() : 0;
    // Only Exact and Minimum are offered, so any other type, Auto included, becomes Minimum.
    RowHeightType = height.Type() == TdxHeightUnitType::Exact ? TdxHeightUnitType::Exact
                                                              : TdxHeightUnitType::Minimum;
    RowCantSplit = sameCantSplit ? std::optional<bool>(first->CantSplit()) : std::nullopt;
    RowHeader = sameHeader ? std::optional<bool>(first->Header()) : std::nullopt;
  }
  ReadCellsWidth(FCellsInSelectedColumns, UseDefaultColumnWidth, ColumnWidth, ColumnWidthUnitType);
  ReadCellsWidth(FSelectedCells, UseDefaultCellWidth, CellWidth, CellWidthUnitType);
  if (!FSelectedCells.empty()) {
    TdxTableCell* first = FSelectedCells.front();
    // Kept as the model stores it, with percents in fiftieths, because IsCellWidthChanged compares
    // it with a width already converted back to that form.
    FOldCellWidth = {first->PreferredWidth()->Type(), first->PreferredWidth()->Value()};
    const bool same =
        std::all_of(FSelectedCells.begin(), FSelectedCells.end(), [first](TdxTableCell* ACell) {
          return ACell->VerticalAlignment() == first->VerticalAlignment();
        });
    CellVerticalAlignment =
        same ? std::optional<TdxVerticalAlignment>(first->VerticalAlignment()) : std::nullopt;
    // The reference for converting between percent and model units in CalculateValue, which
    // IsCellWidthChanged relies on as well.
    FPageFirstColumnWidth = CalculatePageFirstColumnWidth(first);
  }
}

std::optional<int32_t>
TdxTablePropertiesFormController::CalculateValue(std::optional<int32_t> AWidth,
                                                 std::optional<TdxWidthUnitType> AType) const {
  // AType is the unit to convert into, not the unit AWidth is in; without it there is no result.
  if (!AType)
    return std::nullopt;
  if (*AType == TdxWidthUnitType::FiftiethsOfPercent)
    return CalculateValueInPercent(AWidth, FPageFirstColumnWidth);
  return CalculateValueInModelUnits(AWidth, FPageFirstColumnWidth);
}

int32_t TdxTablePropertiesFormController::GetTableWidthMaxValueConsiderWidthUnitType() const {
  // The limit is in the unit shown, so 600 means percent and not fiftieths. A table may exceed the
  // full width, while columns and cells stop at 100.
  return TableWidthUnitType == TdxWidthUnitType::FiftiethsOfPercent ? 600 : MaxLengthInTwips;
}

int32_t TdxTablePropertiesFormController::GetColumnWidthMaxValueConsiderWidthUnitType() const {
  return ColumnWidthUnitType == TdxWidthUnitType::FiftiethsOfPercent ? 100 : MaxLengthInTwips;
}

int32_t TdxTablePropertiesFormController::GetCellWidthMaxValueConsiderWidthUnitType() const {
  return CellWidthUnitType == TdxWidthUnitType::FiftiethsOfPercent ? 100 : MaxLengthInTwips;
}

bool TdxTablePropertiesFormController::IsSelectedFirstRowInTable() const {
  // True if any selected row is the table's first, not only when the selection starts there; false
  // without selected rows.
  return std::any_of(FSelectedRows.begin(), FSelectedRows.end(),
                     [](TdxTableRow* ARow) { return ARow->IsFirstRowInTable(); });
}

std::optional<TdxTablePropertiesFormController::TWidth>
TdxTablePropertiesFormController::WidthUnitInfo(std::optional<bool> AUseDefault, int32_t AWidth,
                                                TdxWidthUnitType AType) {
  // An empty result means "do not write"; writeWidth and IsCellWidthChanged both treat it that
  // way.
  if (!AUseDefault)
    return std::nullopt;
  // The default is written as Auto with value 0, whatever width is still in the field.
  if (*AUseDefault)
    return TWidth{TdxWidthUnitType::Auto, 0};
  // Back to the stored form: 50 percent becomes 2500, the reverse of ShownWidth.
  return TWidth{AType, AType == TdxWidthUnitType::FiftiethsOfPercent
                           ? PercentToFiftiethsOfPercent(AWidth)
                           : AWidth};
}

bool TdxTablePropertiesFormController::IsCellWidthChanged(const std::optional<TWidth>& ANew) const {
  if (!ANew)
    return false;
  const bool newPercent = ANew->Type == TdxWidthUnitType::FiftiethsOfPercent;
  const bool oldPercent = FOldCellWidth.Type == TdxWidthUnitType::FiftiethsOfPercent;
  // Both values are in the same stored unit here, so they compare directly and without rounding.
  if (ANew->Type == FOldCellWidth.Type)
    return ANew->Value != FOldCellWidth.Value;
  // A change of unit alone is no change of width: the old value is converted to percent and
  // compared with the new one in whole percents, so 2500 is compared as 50.
  if (newPercent)
    return CalculateValue(FOldCellWidth.Value, TdxWidthUnitType::FiftiethsOfPercent) !=
           ANew->Value / 50;
  // The same comparison the other way round, with the new width converted to percent.
  if (oldPercent)
    return CalculateValue(ANew->Value, TdxWidthUnitType::FiftiethsOfPercent) !=
           FOldCellWidth.Value / 50;
  // The types differ and neither is a percent, such as Auto to model units, which always counts as
  // a change.
  return true;
}

void TdxTablePropertiesFormController::ApplyChanges() {
  InOneModelUpdate(Table()->DocumentModel(), [this] { ApplyChangesCore(); });
}

void TdxTablePropertiesFormController::ApplyChangesCore() {
  TdxTable* table = Table();
  TdxTableProperties* properties = table->TableProperties();
  // Compares with the resolved width but writes to the own properties, so an item that already
  // shows the wanted width gets no setting of its own.
  const auto writeWidth = [](TdxWidthUnit& AOwn, const TdxWidthUnit& AResolved,
                             const std::optional<TWidth>& AWidth) {
    if (AWidth && (AResolved.Type() != AWidth->Type || AResolved.Value() != AWidth->Value))
      SetUnit(AOwn, AWidth->Type, AWidth->Value);
  };
  writeWidth(*properties->PreferredWidth(), *table->PreferredWidth(),
             WidthUnitInfo(UseDefaultTableWidth, TableWidth, TableWidthUnitType));
  if (TableAlignment) {
    if (table->TableAlignment() != *TableAlignment)
      table->SetTableAlignment(*TableAlignment);
    // The rows have alignments of their own, and Read takes the alignment from them, so setting
    // the table's alone would leave rows that differ.
    table->ForEachRow([this](TdxTableRow* ARow) {
      if (ARow->TableRowAlignment() != *TableAlignment)
        ARow->SetTableRowAlignment(*TableAlignment);
    });
  }
  // An indent goes with left alignment only; anything else, an empty alignment included, writes 0.
  const int32_t indent = TableAlignment == TdxRichEditTableRowAlignment::Left ? TableIndent : 0;
  if (table->TableIndent()->Type() != TdxWidthUnitType::ModelUnits ||
      table->TableIndent()->Value() != indent)
    SetUnit(*properties->TableIndent(), TdxWidthUnitType::ModelUnits, indent);
  for (TdxTableRow* row : FSelectedRows) {
    if (UseDefaultRowHeight) {
      // The default is stored as Auto with 0, and RowHeight and RowHeightType are ignored then.
      const TdxHeightUnitType type = *UseDefaultRowHeight ? TdxHeightUnitType::Auto : RowHeightType;
      const int32_t value = *UseDefaultRowHeight ? 0 : RowHeight;
      if (row->Height()->Type() != type || row->Height()->Value() != value)
        SetUnit(*row->Properties()->Height(), type, value);
    }
    if (RowCantSplit && row->CantSplit() != *RowCantSplit)
      row->SetCantSplit(*RowCantSplit);
    if (RowHeader && row->Header() != *RowHeader)
      row->SetHeader(*RowHeader);
  }
  const std::optional<TWidth> columnWidth =
      WidthUnitInfo(UseDefaultColumnWidth, ColumnWidth, ColumnWidthUnitType);
  // Has to come before the cell widths: selected cells can be in these columns too, and a width
  // entered for the cells should win over the column's.
  for (TdxTableCell* cell : FCellsInSelectedColumns)
    writeWidth(*cell->Properties()->PreferredWidth(), *cell->PreferredWidth(), columnWidth);
  const std::optional<TWidth> cellWidth =
      WidthUnitInfo(UseDefaultCellWidth, CellWidth, CellWidthUnitType);
  // Without this test an untouched cell width would undo the column width. If cells of 1500 get a
  // column width of 2000 above, the unchanged 1500 would differ from the new 2000 and be written
  // back.
  const bool cellWidthChanged = IsCellWidthChanged(cellWidth);
  for (TdxTableCell* cell : FSelectedCells) {
    if (cellWidthChanged)
      writeWidth(*cell->Properties()->PreferredWidth(), *cell->PreferredWidth(), cellWidth);
    if (CellVerticalAlignment && cell->VerticalAlignment() != *CellVerticalAlignment)
      cell->SetVerticalAlignment(*CellVerticalAlignment);
  }
}

} // namespace zendrel
