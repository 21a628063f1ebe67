/*
 * Loads the values two dialogs edit from a table's rows or a list of cells, and writes them back
 * on OK. Each constructor runs Read, which reduces many rows or cells to one optional per setting;
 * an optional without a value means they disagree, and the margin, flag and spacing writes skip
 * it. ApplyChanges wraps ApplyChangesCore in a single model update. Both controllers walk the four
 * margins through one table of member pointers, so their local margin arrays have to keep its
 * order. Reads go through the resolved values of rows and cells, while writes go to the own
 * properties of the table, row or cell.
 */
#include "dialogs/tables/TableOptionsControllers.h"

#include "dialogs/tables/TableWrites.h"

#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/tables/TableStyle.h"

namespace zendrel {

namespace {

// One margin side: where the value sits in a set of margins, the row's
// resolved margin, the cell's resolved margin and the use bits.
struct TMarginSide {
  // Reaches the stored unit that gets written; the two resolved accessors below serve only reading
  // and comparing.
  TdxMarginUnitBase* (TdxCellMargins::*Margin)() const;
  TdxMarginUnitBase* (TdxTableRow::*RowMargin)() const;
  TdxMarginUnitBase* (TdxTableCell::*CellMargin)() const;
  // Tested on a row's table properties exception; CellMask is tested on a cell's own properties
  // and on the cell properties of the table style.
  int32_t TableMask;
  int32_t CellMask;
};

using TTableOptions = TdxTablePropertiesOptions;
using TCellOptions = TdxTableCellPropertiesOptions;

// Left, right, top, bottom.
const TMarginSide MarginSides[4] = {
    {&TdxCellMargins::Left, &TdxTableRow::GetLeftCellMarginConsiderExceptions,
     &TdxTableCell::GetActualLeftMargin, TTableOptions::MaskUseLeftMargin,
     TCellOptions::MaskUseLeftMargin},
    {&TdxCellMargins::Right, &TdxTableRow::GetRightCellMarginConsiderExceptions,
     &TdxTableCell::GetActualRightMargin, TTableOptions::MaskUseRightMargin,
     TCellOptions::MaskUseRightMargin},
    {&TdxCellMargins::Top, &TdxTableRow::GetTopCellMarginConsiderExceptions,
     &TdxTableCell::GetActualTopMargin, TTableOptions::MaskUseTopMargin,
     TCellOptions::MaskUseTopMargin},
    {&TdxCellMargins::Bottom, &TdxTableRow::GetBottomCellMarginConsiderExceptions,
     &TdxTableCell::GetActualBottomMargin, TTableOptions::MaskUseBottomMargin,
     TCellOptions::MaskUseBottomMargin},
};

// Writes (ModelUnits, AValue) where the unit holds anything else.
void SetModelUnits(TdxWidthUnit& AUnit, int32_t AValue) {
  SetUnit(AUnit, TdxWidthUnitType::ModelUnits, AValue);
}

// The value every item shows, or nothing when two differ.
template <class TItems, class TRead>
std::optional<int32_t> CommonMargin(const TItems& AItems, TRead ARead) {
  // Every item is compared with the first by SameUnit, and only the value is returned, so a caller
  // that cares about the unit type has to check it itself. Rows showing 100, 100 give 100; 100,
  // 120 give nothing, and so does an empty list.
  const TdxWidthUnit* first = nullptr;
  for (auto* item : AItems) {
    const TdxWidthUnit* unit = ARead(item);
    if (!first)
      first = unit;
    else if (!SameUnit(*first, *unit))
      return std::nullopt;
  }
  if (!first)
    return std::nullopt;
  return first->Value();
}

template <class TItems, class TRead>
std::optional<bool> CommonFlag(const TItems& AItems, TRead ARead) {
  // Still empty after the loop when there are no items, so "no items" and "items differ" look the
  // same to the caller.
  std::optional<bool> result;
  for (auto* item : AItems) {
    const bool value = ARead(item);
    if (!result)
      result = value;
    else if (*result != value)
      return std::nullopt;
  }
  return result;
}

std::vector<TdxTableRow*> RowsOf(TdxTable* ATable) {
  std::vector<TdxTableRow*> rows;
  ATable->ForEachRow([&rows](TdxTableRow* ARow) { rows.push_back(ARow); });
  return rows;
}

} // namespace

// ---- Table options ------------------------------------------------------------

TdxTableOptionsFormController::TdxTableOptionsFormController(
    TdxTableOptionsFormControllerParameters* AParameters)
    : TdxTableOptionsFormController(AParameters->Table()) {}

TdxTableOptionsFormController::TdxTableOptionsFormController(TdxTable* ATable)
    : FSourceTable(ATable) {
  Read();
}

void TdxTableOptionsFormController::Read() {
  const std::vector<TdxTableRow*> rows = RowsOf(FSourceTable);
  // Same order as MarginSides: left, right, top, bottom. Swapping two entries would load one
  // side's margin into another.
  std::optional<int32_t>* margins[4] = {&LeftMargin, &RightMargin, &TopMargin, &BottomMargin};
  for (int side = 0; side < 4; ++side)
    *margins[side] = CommonMargin(
        rows, [&](TdxTableRow* ARow) { return (ARow->*MarginSides[side].RowMargin)(); });
  std::optional<int32_t> spacing = CommonMargin(
      rows, [](TdxTableRow* ARow) -> const TdxWidthUnit* { return ARow->CellSpacing(); });
  // A common spacing held in any unit other than model units counts as no spacing. Checking the
  // first row is enough, as a common value was found.
  if (spacing && !rows.empty() &&
      rows.front()->CellSpacing()->Type() != TdxWidthUnitType::ModelUnits)
    spacing = 0;
  // The stored value is half of what the dialog shows: 15 in the model becomes 30 here, and
  // ApplyChangesCore halves it again.
  if (spacing)
    CellSpacing = *spacing * 2;
  // False only for a known spacing of zero; rows that disagree leave this true with CellSpacing
  // empty.
  AllowCellSpacing = !(CellSpacing && *CellSpacing == 0);
  // Comes from the table itself and not its rows, so it has a value after every read.
  ResizeToFitContent = FSourceTable->TableLayout() == TdxRichEditTableLayoutType::Autofit;
}

void TdxTableOptionsFormController::ApplyChanges() {
  InOneModelUpdate(FSourceTable->DocumentModel(), [this] { ApplyChangesCore(); });
}

// Margins go to the table first, then the rows' exceptions for those sides are cleared, then
// layout and spacing follow. Spacing comes last because both of its early returns end the method.
void TdxTableOptionsFormController::ApplyChangesCore() {
  auto* model = static_cast<TdxDocumentModel*>(FSourceTable->DocumentModel());
  TdxTableProperties* defaults = model->DefaultTableProperties();
  TdxTableProperties* properties = FSourceTable->TableProperties();
  const std::vector<TdxTableRow*> rows = RowsOf(FSourceTable);
  const std::optional<int32_t> margins[4] = {LeftMargin, RightMargin, TopMargin, BottomMargin};
  for (int side = 0; side < 4; ++side)
    if (margins[side])
      SetModelUnits(*(properties->CellMargins()->*MarginSides[side].Margin)(), *margins[side]);
  // The table's margins govern every row again.
  for (TdxTableRow* row : rows) {
    // An exception in a row would hide the margin just written to the table. Sides without an
    // entered value are skipped, so rows that differ there keep their differences.
    TdxTableProperties* exception = row->TablePropertiesException();
    for (int side = 0; side < 4; ++side) {
      const TMarginSide& accessor = MarginSides[side];
      if (!margins[side] || !exception->GetUse(accessor.TableMask))
        continue;
      (exception->CellMargins()->*accessor.Margin)()->CopyFrom(
          *(defaults->CellMargins()->*accessor.Margin)());
      // Clearing the use bit is what makes the row follow the table; the copy before it puts the
      // default back into the unit that is no longer used.
      exception->ResetUse(accessor.TableMask);
    }
  }
  // No value counts as false and gives Fixed.
  const TdxRichEditTableLayoutType layout = ResizeToFitContent.value_or(false)
                                                ? TdxRichEditTableLayoutType::Autofit
                                                : TdxRichEditTableLayoutType::Fixed;
  if (FSourceTable->TableLayout() != layout)
    FSourceTable->SetTableLayout(layout);
  // Rows with differing spacing and no new entry keep what they have.
  if (!CellSpacing)
    return;
  // A missing AllowCellSpacing counts as allowed, so an entered nonzero spacing is still written.
  // A spacing of 0 takes the path below, like a cleared check box.
  if (AllowCellSpacing.value_or(true) && *CellSpacing != 0) {
    // Integer division: 30 is stored as 15, and 31 also as 15, which reads back as 30.
    const int32_t stored = *CellSpacing / 2;
    SetModelUnits(*properties->CellSpacing(), stored);
    // Rows carry a spacing of their own, and Read takes the spacing from them, so the table's
    // value alone would not be enough.
    for (TdxTableRow* row : rows)
      SetModelUnits(*row->Properties()->CellSpacing(), stored);
    return;
  }
  // Without spacing nothing is stored as zero: the table and the rows that set a spacing go back
  // to the model's defaults with their use bits cleared.
  properties->CellSpacing()->CopyFrom(*defaults->CellSpacing());
  properties->ResetUse(TTableOptions::MaskUseCellSpacing);
  TdxTableRowProperties* rowDefaults = model->DefaultTableRowProperties();
  for (TdxTableRow* row : rows) {
    TdxTableRowProperties* own = row->Properties();
    if (!own->UseCellSpacing())
      continue;
    own->CellSpacing()->CopyFrom(*rowDefaults->CellSpacing());
    own->ResetUse(TdxTableRowPropertiesOptions::MaskUseCellSpacing);
  }
}

// ---- Cell options -------------------------------------------------------------

TdxTableCellOptionsFormController::TdxTableCellOptionsFormController(IdxRichEditControl* AControl,
                                                                     const TdxTableCellList& ACells)
    : FRichEditControl(AControl), FSourceCells(ACells) {
  Read();
}

void TdxTableCellOptionsFormController::Read() {
  std::optional<int32_t>* margins[4] = {&LeftMargin, &RightMargin, &TopMargin, &BottomMargin};
  for (int side = 0; side < 4; ++side)
    *margins[side] = CommonMargin(FSourceCells, [&](TdxTableCell* ACell) {
      return (ACell->*MarginSides[side].CellMargin)();
    });
  // Holds until one cell, or the style of its table, sets any of the four margins; a single such
  // side clears it for the whole selection.
  CellMarginsSameAsTable = true;
  for (TdxTableCell* cell : FSourceCells) {
    TdxTableStyle* style = cell->Table()->TableStyle();
    for (const TMarginSide& side : MarginSides)
      if (cell->Properties()->GetUse(side.CellMask) ||
          (style && style->TableCellProperties()->GetUse(side.CellMask)))
        CellMarginsSameAsTable = false;
  }
  NoWrap = CommonFlag(FSourceCells, [](TdxTableCell* ACell) { return ACell->NoWrap(); });
  FitText = CommonFlag(FSourceCells, [](TdxTableCell* ACell) { return ACell->FitText(); });
}

void TdxTableCellOptionsFormController::ApplyChanges() {
  // The model is taken from the first cell, so an empty list has to stop here.
  if (FSourceCells.empty())
    return;
  InOneModelUpdate(FSourceCells.front()->DocumentModel(), [this] { ApplyChangesCore(); });
}

void TdxTableCellOptionsFormController::ApplyChangesCore() {
  auto* model = static_cast<TdxDocumentModel*>(FSourceCells.front()->DocumentModel());
  TdxTableCellProperties* defaults = model->DefaultTableCellProperties();
  const std::optional<int32_t> margins[4] = {LeftMargin, RightMargin, TopMargin, BottomMargin};
  for (TdxTableCell* cell : FSourceCells) {
    TdxTableCellProperties* own = cell->Properties();
    // Without a common value each cell keeps its own flag; with one, only the cells that differ
    // are written.
    if (NoWrap && *NoWrap != own->NoWrap())
      own->SetNoWrap(*NoWrap);
    if (FitText && *FitText != own->FitText())
      own->SetFitText(*FitText);
    for (int side = 0; side < 4; ++side) {
      const TMarginSide& accessor = MarginSides[side];
      // Takes precedence over the four margin values, which are ignored while it is set.
      if (CellMarginsSameAsTable) {
        // A side the cell does not set already follows the table.
        if (!own->GetUse(accessor.CellMask))
          continue;
        (own->CellMargins()->*accessor.Margin)()->CopyFrom(
            *(defaults->CellMargins()->*accessor.Margin)());
        own->ResetUse(accessor.CellMask);
        continue;
      }
      if (!margins[side])
        continue;
      // Compared with the resolved margin: a cell that already shows 100 through its table gets no
      // margin of its own when 100 is entered, and keeps following the table.
      const TdxMarginUnitBase* resolved = (cell->*accessor.CellMargin)();
      if (resolved->Type() != TdxWidthUnitType::ModelUnits || resolved->Value() != *margins[side])
        SetModelUnits(*(own->CellMargins()->*accessor.Margin)(), *margins[side]);
    }
  }
}

} // namespace zendrel
