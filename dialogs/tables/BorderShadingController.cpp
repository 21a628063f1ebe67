/*
 * Reads the borders and shading of a cell selection into copies, lets the dialog change the
 * copies, and writes them back in ApplyChanges. The constructor does the reading: it seeds each
 * line from a corner cell, drops those on which the cells differ, and then finds the matching
 * preset. A null line or an empty FillColor means no common value, and the writing half skips it.
 * The preset is worked out once, from the state read, and later SetBorderLine calls do not change
 * it.
 */
#include "dialogs/tables/BorderShadingController.h"

#include <exception>

#include "dialogs/tables/TableWrites.h"
// The command header leans on the commands' texts being declared.
#include "engine/commands/Command.h"
#include "engine/commands/CommandStrings.h"
#include "engine/commands/TableCellsFormattingCommands.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

using TLine = TdxTableCellBorderLine;

std::unique_ptr<TdxBorderInfo> CopyOf(const TdxBorderInfo* ABorder) {
  if (!ABorder)
    return nullptr;
  auto copy = std::make_unique<TdxBorderInfo>();
  copy->CopyFrom(ABorder);
  return copy;
}

std::unique_ptr<TdxBorderInfo> CopyOf(const TdxBorderBase* ABorder) {
  return CopyOf(ABorder->Info());
}

// A line that draws nothing: None, or Nil (no border set anywhere).
bool IsNone(const TdxBorderInfo* ABorder) {
  return ABorder && (ABorder->Style() == TdxBorderLineStyle::None ||
                     ABorder->Style() == TdxBorderLineStyle::Nil);
}

// Null is neither none nor visible, so a line the cells disagree on fails both tests.
bool IsVisible(const TdxBorderInfo* ABorder) {
  return ABorder && !IsNone(ABorder);
}

// Two unknown lines are not the same: null on either side gives false. Only style, colour and
// width count here, while Agree asks the border's own Equals.
bool IsSameBorderLine(const TdxBorderInfo* A, const TdxBorderInfo* B) {
  return A && B && A->Style() == B->Style() && A->Color() == B->Color() && A->Width() == B->Width();
}

// Forgets the line at the first cell that shows another.
void Agree(std::unique_ptr<TdxBorderInfo>& ALine, const TdxBorderBase* ABorder) {
  if (ALine && !ALine->Equals(ABorder->Info()))
    ALine.reset();
}

TdxTableCell* CellAt(const TdxSelectedCellsIntervalInRow* AInterval, int32_t AIndex) {
  return AInterval->Row()->Cells().GetItem(AIndex);
}

// AEndOffset leaves cells off the end: for cells 1 to 3, an offset of 1 visits 1 and 2, and a row
// with one cell visits none.
template <class F>
void ForEachNormalizedCell(const TdxSelectedCellsIntervalInRow* AInterval, int32_t AEndOffset,
                           F&& AAction) {
  for (int32_t i = AInterval->NormalizedStartCellIndex();
       i <= AInterval->NormalizedEndCellIndex() - AEndOffset; ++i)
    AAction(CellAt(AInterval, i));
}

} // namespace

// None of the three pointers is owned, and ApplyChanges uses them again, so they must stay valid
// until then. The control may be null.
TdxBorderShadingFormController::TdxBorderShadingFormController(
    TdxBorderShadingFormControllerParameters* AParameters)
    : FSelectedCells(AParameters->SelectedCells()), FDocumentModel(AParameters->DocumentModel()),
      FRichEditControl(AParameters->Control()) {
  InitializeBorderLines();
}

TdxBorderShadingFormController::~TdxBorderShadingFormController() = default;

const TdxBorderInfo* TdxBorderShadingFormController::BorderLine(TLine ALine) const {
  return FBorderLines[static_cast<int>(ALine)].get();
}

// Stores a copy and deletes the former one, so a pointer got earlier from BorderLine for this side
// is no longer valid. Null makes ApplyChanges skip the side.
void TdxBorderShadingFormController::SetBorderLine(TLine ALine, const TdxBorderInfo* AValue) {
  FBorderLines[static_cast<int>(ALine)] = CopyOf(AValue);
}

void TdxBorderShadingFormController::InitializeBorderLines() {
  // The corner cells give the seeds, which the loop further down can only confirm or drop. The
  // selection must hold a cell, as the first and last rows are read unchecked.
  const TdxSelectedCellsIntervalInRow* firstRow = FSelectedCells->NormalizedFirst();
  const TdxSelectedCellsIntervalInRow* lastRow = FSelectedCells->NormalizedLast();
  TdxTableCell* firstStart = CellAt(firstRow, firstRow->NormalizedStartCellIndex());
  TdxTableCell* firstEnd = CellAt(firstRow, firstRow->NormalizedEndCellIndex());
  TdxTableCell* lastStart = CellAt(lastRow, lastRow->NormalizedStartCellIndex());
  auto& lines = FBorderLines;
  lines[int(TLine::Up)] = CopyOf(firstStart->GetActualTopCellBorder());
  lines[int(TLine::Down)] = CopyOf(lastStart->GetActualBottomCellBorder());
  lines[int(TLine::HorizontalIn)] = CopyOf(firstStart->GetActualBottomCellBorder());
  lines[int(TLine::Left)] = CopyOf(firstStart->GetActualLeftCellBorder());
  lines[int(TLine::Right)] = CopyOf(firstEnd->GetActualRightCellBorder());
  lines[int(TLine::VerticalIn)] = CopyOf(firstStart->GetActualRightCellBorder());
  const int32_t rows = FSelectedCells->RowsCount();
  for (int32_t i = 0; i < rows; ++i) {
    const TdxSelectedCellsIntervalInRow* interval = FSelectedCells->GetItem(i);
    if (interval->NormalizedEndCellIndex() - interval->NormalizedStartCellIndex() + 1 > 1)
      FBorderLineVerticalInVisible = true;
  }
  FBorderLineHorizontalInVisible = rows > 1;
  FillColor = firstStart->GetActualBackgroundColor();
  const int32_t bottomMost = FSelectedCells->GetNormalizedBottomRowIndex();
  for (int32_t i = 0; i < rows; ++i) {
    const TdxSelectedCellsIntervalInRow* interval = FSelectedCells->GetItem(i);
    ForEachNormalizedCell(interval, 0, [&](TdxTableCell* ACell) {
      if (FillColor && *FillColor != ACell->GetActualBackgroundColor())
        FillColor.reset();
      // The first and last rows are found by pointer, not by the loop index, so the order in which
      // the collection holds its rows does not matter.
      if (interval == firstRow)
        Agree(lines[int(TLine::Up)], ACell->GetActualTopCellBorder());
      if (interval == lastRow)
        Agree(lines[int(TLine::Down)], ACell->GetActualBottomCellBorder());
      // The bottom row is left out, as the lower border of its cells is the outer line Down, not
      // an inside one.
      if (rows > 1 && i != bottomMost)
        Agree(lines[int(TLine::HorizontalIn)], ACell->GetActualBottomCellBorder());
    });
    // The right border of the last cell in a row belongs to Right, compared below, so this walk
    // stops one cell short.
    ForEachNormalizedCell(interval, 1, [&](TdxTableCell* ACell) {
      Agree(lines[int(TLine::VerticalIn)], ACell->GetActualRightCellBorder());
    });
    Agree(lines[int(TLine::Left)],
          CellAt(interval, interval->NormalizedStartCellIndex())->GetActualLeftCellBorder());
    Agree(lines[int(TLine::Right)],
          CellAt(interval, interval->NormalizedEndCellIndex())->GetActualRightCellBorder());
  }
  // 15 twips are three quarters of a point. Set before CalculateSetMode runs, which compares the
  // inside lines with it.
  FGridWidth = FDocumentModel->UnitConverter()->TwipsToModelUnits(15);
  FSetModeButton = CalculateSetMode();
}

// The first match wins, and the order matters: a single cell with four equal sides is a Box, since
// All needs inside lines, and a thin single line used everywhere is All before Grid is tried.
TdxSetMode TdxBorderShadingFormController::CalculateSetMode() const {
  const TdxBorderInfo* up = BorderLine(TLine::Up);
  const TdxBorderInfo* down = BorderLine(TLine::Down);
  const TdxBorderInfo* left = BorderLine(TLine::Left);
  const TdxBorderInfo* right = BorderLine(TLine::Right);
  const TdxBorderInfo* vertical = BorderLine(TLine::VerticalIn);
  const TdxBorderInfo* horizontal = BorderLine(TLine::HorizontalIn);
  bool none = true;
  for (const auto& line : FBorderLines)
    none = none && (!line || IsNone(line.get()));
  if (none)
    return TdxSetMode::None;
  const bool insideVisible = FBorderLineVerticalInVisible || FBorderLineHorizontalInVisible;
  if (IsVisible(up) && insideVisible && IsSameBorderLine(up, right) && IsSameBorderLine(up, down) &&
      IsSameBorderLine(up, left) && IsSameBorderLine(up, vertical) &&
      IsSameBorderLine(up, horizontal))
    return TdxSetMode::All;
  const bool box = IsVisible(up) && IsSameBorderLine(up, right) && IsSameBorderLine(up, down) &&
                   IsSameBorderLine(up, left);
  // Where the selection has inside lines, both must be known to be absent: an unknown one is not
  // None and rules Box out.
  if (box && (!insideVisible || (IsNone(vertical) && IsNone(horizontal))))
    return TdxSetMode::Box;
  // Reads up without a null check, so it may only be called after box has shown that up is
  // visible.
  const auto isGridLine = [this, up](const TdxBorderInfo* ALine) {
    return ALine && ALine->Style() == TdxBorderLineStyle::Single && ALine->Color() == up->Color() &&
           ALine->Width() == FGridWidth;
  };
  if (box && insideVisible && isGridLine(vertical) && isGridLine(horizontal))
    return TdxSetMode::Grid;
  return TdxSetMode::Custom;
}

const TdxBorderInfo* TdxBorderShadingFormController::GetInitialBorder() const {
  for (TLine line :
       {TLine::Up, TLine::Right, TLine::Down, TLine::Left, TLine::VerticalIn, TLine::HorizontalIn})
    if (IsVisible(BorderLine(line)))
      return BorderLine(line);
  return FDocumentModel->TableBorderInfoRepository()->CurrentItem();
}

// Without a control the check is skipped and no line is written, but the shading still is.
void TdxBorderShadingFormController::ApplyChanges() {
  // The lines go through the border commands, the shading straight to the
  // cells: both only where those commands may run, so that a read-only
  // control or protected cells change nothing.
  if (FRichEditControl && !TdxToggleTableCellsTopBorderCommand(FRichEditControl).CanExecute())
    return;
  InOneModelUpdate(FDocumentModel, [this] {
    // Each side in turn; a side that fails leaves the others to be written.
    std::exception_ptr failure;
    for (int i = 0; i < TableCellBorderLineCount; ++i)
      try {
        ApplyBorderLine(static_cast<TLine>(i));
      } catch (...) {
        if (!failure)
          failure = std::current_exception();
      }
    // Runs even after a failed line. The first failure is thrown again only afterwards; later ones
    // are dropped.
    ApplyShading();
    if (failure)
      std::rethrow_exception(failure);
  });
}

void TdxBorderShadingFormController::ApplyBorderLine(TLine ALine) {
  const TdxBorderInfo* line = BorderLine(ALine);
  if (!line || !FRichEditControl)
    return;
  std::unique_ptr<TdxToggleTableCellsBordersCommandBase> command;
  // Every line needs a case here: without one, command stays null and the call after the switch
  // fails.
  switch (ALine) {
  case TLine::Up:
    command = std::make_unique<TdxToggleTableCellsTopBorderCommand>(FRichEditControl);
    break;
  case TLine::Down:
    command = std::make_unique<TdxToggleTableCellsBottomBorderCommand>(FRichEditControl);
    break;
  case TLine::HorizontalIn:
    command = std::make_unique<TdxToggleTableCellsInsideHorizontalBorderCommand>(FRichEditControl);
    break;
  case TLine::Left:
    command = std::make_unique<TdxToggleTableCellsLeftBorderCommand>(FRichEditControl);
    break;
  case TLine::Right:
    command = std::make_unique<TdxToggleTableCellsRightBorderCommand>(FRichEditControl);
    break;
  case TLine::VerticalIn:
    command = std::make_unique<TdxToggleTableCellsInsideVerticalBorderCommand>(FRichEditControl);
    break;
  }
  command->SetNewBorder(line);
  // ApplyChanges asked the commands' state; this one is not checked, so the
  // line is written even where the cells show it already.
  std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
  state->SetEnabled(true);
  command->ForceExecute(state.get());
}

// The empty colour 0 is still a value and gets written; only a missing one is skipped.
void TdxBorderShadingFormController::ApplyShading() {
  if (!FillColor)
    return;
  // For a whole table the colour is set once on the table, and each cell stops using its own,
  // which would otherwise hide it.
  if (FSelectedCells->IsSelectedEntireTable()) {
    TdxTable* table = FSelectedCells->FirstSelectedCell()->Table();
    table->SetBackgroundColor(*FillColor);
    for (int32_t i = 0; i < FSelectedCells->RowsCount(); ++i)
      ForEachNormalizedCell(FSelectedCells->GetItem(i), 0, [](TdxTableCell* ACell) {
        ACell->Properties()->ResetUse(TdxTableCellPropertiesOptions::MaskUseBackgroundColor);
      });
    return;
  }
  // In a part of a table each selected cell gets a colour of its own, and the table's stays as it
  // is.
  for (int32_t i = 0; i < FSelectedCells->RowsCount(); ++i)
    ForEachNormalizedCell(FSelectedCells->GetItem(i), 0,
                          [this](TdxTableCell* ACell) { ACell->SetBackgroundColor(*FillColor); });
}

} // namespace zendrel
