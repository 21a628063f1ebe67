#include "engine/layout/RowsController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/FloatingObjectsHorizontalPositionController.h"
#include "engine/layout/FloatingObjectsLayout.h"
#include "engine/layout/LayoutTypeChecks.h"
#include "engine/layout/LineSpacingCalculator.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphBoxCollection.h"
#include "engine/layout/ParagraphFramesLayout.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableCellColumnController.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/TablesController.h"
#include "engine/layout/TablesControllerTableState.h"
#include "engine/layout/TabsController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/RectangularObject.h"
#include "engine/options/DisplayOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableGridCalculator.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

// A row's exact height, rounded to whole layout units once: what the
// rounding left goes on to the row below, so that no error adds up.
int64_t RoundCarryingRemainder(TdxRow& ARow, double AExact) {
  const int64_t rounded = std::max<int64_t>(0, std::llround(AExact));
  ARow.SetBottomRemainder(static_cast<float>(AExact - static_cast<double>(rounded)));
  return rounded;
}

int32_t Sum(int32_t A, int64_t B) {
  return ClampToInt32(A + B);
}

} // namespace

TdxRowsController::TdxRowsController(ConstructKey, TdxPieceTable* APieceTable,
                                     TdxCustomColumnController* AColumnController,
                                     bool AMatchHorizontalTableIndentsToTextEdge)
    : FColumnController(AColumnController), FPieceTable(APieceTable),
      FTabsController(std::make_unique<TdxTabsController>()),
      FMatchHorizontalTableIndentsToTextEdge(AMatchHorizontalTableIndentsToTextEdge) {}

void TdxRowsController::AfterConstruction() {
  FTablesController = CreateTablesController();
  if (TdxPageController* pages = PageController()) {
    FFloatingObjectsLayout = pages->FloatingObjectsLayout();
    FParagraphFramesLayout = pages->ParagraphFramesLayout();
  }
  FHorizontalPositionController = CreateCurrentHorizontalPositionController();
  FLastRestartDueToFloatingObjectModelPosition = TdxDocumentModelPosition(FPieceTable);
  FRestartModelPosition = TdxDocumentModelPosition(FPieceTable);
}

TdxRowsController::~TdxRowsController() = default;

TdxDocumentModel* TdxRowsController::GetDocumentModel() const {
  return FPieceTable->DocumentModel();
}

TdxPageController* TdxRowsController::PageController() const {
  // Asked for every box: a cell's column controller answers its parent's
  // page-area controller, so the walk up to the top level is not needed.
  TdxPageAreaController* areas = FColumnController->PageAreaController();
  return areas ? areas->PageController() : nullptr;
}

void TdxRowsController::SetCurrentRow(TdxRow* AValue) {
  FCurrentRow = AValue;
}

void TdxRowsController::SetCurrentColumn(TdxColumn* AValue) {
  FCurrentColumn = AValue;
  // Every cell of a table gets a column of its own: the look-up must not
  // grow with the table.
  if (AValue && FColumnSet.insert(AValue).second)
    FColumns.push_back(AValue);
}

std::unique_ptr<TdxCurrentHorizontalPositionController>
TdxRowsController::CreateCurrentHorizontalPositionController() {
  return std::make_unique<TdxCurrentHorizontalPositionController>(this);
}

std::unique_ptr<TdxCurrentHorizontalPositionController>
TdxRowsController::CreateCurrentHorizontalPositionController(int32_t APosition) {
  return std::make_unique<TdxCurrentHorizontalPositionController>(this, APosition);
}

std::unique_ptr<TdxTablesController> TdxRowsController::CreateTablesController() {
  return std::make_unique<TdxTablesController>(PageController(), this);
}

std::unique_ptr<TdxLineSpacingCalculatorBase> TdxRowsController::CreateLineSpacingCalculator() {
  return TdxLineSpacingCalculatorBase::GetLineSpacingCalculator(FParagraph);
}

TdxCanFitCurrentRowToColumnResult TdxRowsController::CanFitRowToColumn(int32_t ALastTextRowBottom,
                                                                       TdxColumn* AColumn) {
  return FTablesController->CanFitRowToColumn(ALastTextRowBottom, AColumn);
}

// ---- Sections ------------------------------------------------------------------------

void TdxRowsController::Reset(TdxSection* ASection, bool AKeepFloatingObjects) {
  FCurrentColumn = nullptr;
  FColumns.clear();
  FColumnSet.clear();
  FColumnController = GetTopLevelColumnController();
  FInitialLineNumber = ASection->LineNumbering()->StartingLineNumber();
  FLineNumber = FInitialLineNumber;
  FLineNumberStep = std::max(1, ASection->LineNumbering()->Step());
  BeginSectionFormatting(ASection);
  SetCurrentColumn(FColumnController->GetNextColumn(nullptr, AKeepFloatingObjects));
  RefPtr<TdxRow> row(FColumnController->CreateRow());
  const int32_t top = FCurrentColumn ? FCurrentColumn->Bounds().Top : 0;
  row->SetBounds(TRect{0, top, 0, top});
  SetCurrentRow(row.Get());
  RecreateHorizontalPositionController();
  FHorizontalPositionController->OnCurrentRowHeightChanged(false);
  FParagraph = static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->First());
  AssignCurrentRowLineNumber();
  FTablesController->Reset();
}

void TdxRowsController::BeginSectionFormatting(TdxSection* ASection) {
  ApplySectionStart(ASection, FColumnController->TopLevelColumnsCount());
  FSpacingAfterPrevParagraph = 0;
  FExactSpacingAfterPrevParagraph = 0;
  FIsSpacingAfterPrevParagraphValid = true;
}

void TdxRowsController::ApplySectionStart(TdxSection* ASection, int32_t ACurrentColumnsCount) {
  switch (ASection->GeneralSettings()->StartType()) {
  case TdxRichEditSectionStartType::NextPage:
  case TdxRichEditSectionStartType::OddPage:
  case TdxRichEditSectionStartType::EvenPage:
    EnforceNextRowToStartFromNewPage();
    break;
  case TdxRichEditSectionStartType::Column:
    // The row stays where it is unless the column layout changes.
    if (ACurrentColumnsCount != std::max(1, ASection->GetActualColumnsCount()))
      EnforceNextRowToStartFromNewPage();
    break;
  default:
    break;
  }
  switch (GetEffectiveLineNumberingRestartType(ASection)) {
  case TdxRichEditLineNumberingRestart::NewPage:
  case TdxRichEditLineNumberingRestart::NewSection:
    FInitialLineNumber = ASection->LineNumbering()->StartingLineNumber();
    FLineNumber = FInitialLineNumber;
    FLineNumberStep = std::max(1, ASection->LineNumbering()->Step());
    break;
  default:
    break;
  }
}

TdxRichEditLineNumberingRestart
TdxRowsController::GetEffectiveLineNumberingRestartType(TdxSection* ASection) {
  return ASection->LineNumbering()->NumberingRestartType();
}

void TdxRowsController::EnforceNextRowToStartFromNewPage() {
  if (!FCurrentColumn || !FCurrentRow)
    return;
  // A row at the column's bottom cannot fit: the next one goes on.
  FCurrentRow->SetBounds(CalcDefaultRowBounds(FCurrentColumn->Bounds().Bottom));
  FHorizontalPositionController->OnCurrentRowHeightChanged(false);
}

void TdxRowsController::EndSection() {
  EndParagraph();
  BeginSectionAfter(FParagraph ? FParagraph->Index() : -1);
}

void TdxRowsController::BeginSectionAfter(int32_t ALastParagraphIndex) {
  const int32_t next = ALastParagraphIndex >= 0 ? ALastParagraphIndex + 1 : -1;
  if (next > 0 && next < FPieceTable->Paragraphs()->Count())
    RaiseBeginNextSectionFormatting(GetDocumentModel()->LookupSectionIndexByParagraphIndex(next));
  if (TdxPageController* pages = PageController())
    pages->SetNextSection(true);
  CompleteCurrentColumnFormatting();
  MoveRowToNextColumn();
}

void TdxRowsController::RaiseBeginNextSectionFormatting(int32_t ASectionIndex) {
  if (FOnBeginNextSectionFormatting.Empty())
    return;
  TdxBeginNextSectionFormattingEventArgs args(ASectionIndex);
  FOnBeginNextSectionFormatting.Invoke(this, args);
}

void TdxRowsController::RaiseTableStarted() {
  if (FOnTableStarted.Empty())
    return;
  TdxEventArgs args;
  FOnTableStarted.Invoke(this, args);
}

// ---- Paragraphs ----------------------------------------------------------------------

void TdxRowsController::EnsureSpacingAfterPrevParagraphValid(TdxParagraph* AParagraph) {
  if (FIsSpacingAfterPrevParagraphValid)
    return;
  FSpacingAfterPrevParagraph = GetActualSpacingAfter(AParagraph->Index() - 1);
  FExactSpacingAfterPrevParagraph = 0;
  if (AParagraph->Index() > 0) {
    auto* previous =
        static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItem(AParagraph->Index() - 1));
    if (!ShouldIgnoreParagraphHeight(previous))
      FExactSpacingAfterPrevParagraph = GetExactParagraphSpacing(previous, false);
  }
  FIsSpacingAfterPrevParagraphValid = true;
}

void TdxRowsController::BeginParagraph(TdxParagraph* AParagraph, bool ABeginFromParagraphStart,
                                       bool AParagraphFrameStarted) {
  EnsureSpacingAfterPrevParagraphValid(AParagraph);
  FParagraph = AParagraph;
  PrepareCurrentRowBounds(AParagraph, ABeginFromParagraphStart);
  if (!AParagraphFrameStarted)
    FTablesController->BeginParagraph(AParagraph);
  else if (FTablesController->IsInsideTable())
    FTablesController->LeaveCurrentTableCore();
  PrepareCurrentRowBounds(AParagraph, ABeginFromParagraphStart);
  int32_t offset = GetActualSpacingBefore();
  double exactOffset =
      std::max(0.0, GetExactParagraphSpacing(AParagraph, true) - FExactSpacingAfterPrevParagraph);
  FInvisibleEmptyParagraphInCellAfterNestedTable = ShouldIgnoreParagraphHeight(AParagraph);
  TdxRowProcessingFlags flags = FCurrentRow->ProcessingFlags();
  if (FInvisibleEmptyParagraphInCellAfterNestedTable) {
    flags.Include(TdxRowProcessingFlag::LastInvisibleEmptyCellRowAfterNestedTable);
    FCurrentRow->SetHeight(0);
    offset = 0;
    exactOffset = 0;
  }
  flags.Include(TdxRowProcessingFlag::FirstParagraphRow);
  FCurrentRow->SetProcessingFlags(flags);
  if (ShouldApplySpacingBefore(AParagraph)) {
    FCurrentRow->SetSpacingBefore(offset);
    OffsetCurrentRow(offset);
    FSpacingBefore = offset;
    FExactSpacingBefore = exactOffset;
  }
  FHorizontalPositionController->OnCurrentRowHeightChanged(false);
  FHorizontalPositionController->SetCurrentRowInitialHorizontalPosition();
  AssignCurrentRowLineNumber();
  // A cell's only stop, a decimal one, aligns the row's number without a
  // tab typed before it.
  if (FTabsController->SingleDecimalTabInTable())
    AddSingleDecimalTabInTable();
  if (ABeginFromParagraphStart) {
    FParagraphFirstRowOnPage = FCurrentRow.Get();
    FParagraphFirstColumnOnPage = FCurrentColumn;
  }
}

void TdxRowsController::PrepareCurrentRowBounds(TdxParagraph* AParagraph,
                                                bool ABeginFromParagraphStart) {
  if (!FLineSpacingCalculator || !FLineSpacingCalculator->IsMadeFor(FParagraph)) {
    FLineSpacingCalculator.reset();
    FLineSpacingCalculator = CreateLineSpacingCalculator();
  }
  FDefaultRowHeight = FLineSpacingCalculator->DefaultRowHeight();
  ObtainRowIndents();
  if (!ABeginFromParagraphStart)
    FCurrentRowIndent = FRegularRowIndent;
  FTabsController->BeginParagraph(AParagraph);
  if (FCurrentColumn)
    ApplyCurrentColumnBounds(FCurrentColumn->Bounds());
  FCurrentRow->SetBounds(CalcDefaultRowBounds(FCurrentRow->Bounds().Top));
}

void TdxRowsController::ObtainRowIndents() {
  TdxDocumentModelUnitToLayoutUnitConverter* converter =
      GetDocumentModel()->ToDocumentLayoutUnitConverter();
  const int32_t firstLine = converter->ToLayoutUnits(FParagraph->FirstLineIndent());
  FRegularRowIndent = 0;
  switch (FParagraph->FirstLineIndentType()) {
  case TdxRichEditParagraphFirstLineIndent::Indented:
    FCurrentRowIndent = firstLine;
    FCurrentRowIndentAfterFloatingObject = firstLine;
    break;
  case TdxRichEditParagraphFirstLineIndent::Hanging:
    FCurrentRowIndent = -firstLine;
    FCurrentRowIndentAfterFloatingObject =
        std::max(0, Sum(converter->ToLayoutUnits(FParagraph->LeftIndent()), FCurrentRowIndent));
    break;
  default:
    FCurrentRowIndent = 0;
    FCurrentRowIndentAfterFloatingObject = 0;
    break;
  }
}

void TdxRowsController::ApplyCurrentColumnBounds(const TRect& ABounds) {
  TdxDocumentModelUnitToLayoutUnitConverter* converter =
      GetDocumentModel()->ToDocumentLayoutUnitConverter();
  const int32_t left = FParagraph ? converter->ToLayoutUnits(FParagraph->LeftIndent()) : 0;
  const int32_t right = FParagraph ? converter->ToLayoutUnits(FParagraph->RightIndent()) : 0;
  FParagraphLeft = Sum(ABounds.Left, left);
  FParagraphRight = Sum(ABounds.Right, -static_cast<int64_t>(right));
  FHorizontalPositionController->SetCurrentRowInitialHorizontalPosition();
  FTabsController->SetColumnLeft(ABounds.Left);
  FTabsController->SetParagraphRight(FParagraphRight);
}

TRect TdxRowsController::CalcDefaultRowBounds(int32_t AY) const {
  return TRect{Sum(FParagraphLeft, FCurrentRowIndent), AY, FParagraphRight,
               Sum(AY, FDefaultRowHeight)};
}

void TdxRowsController::RecalcRowBounds() {
  TRect bounds = FCurrentRow->Bounds();
  bounds.Left = Sum(FParagraphLeft, FCurrentRowIndent);
  bounds.Right = FParagraphRight;
  FCurrentRow->SetBounds(bounds);
}

void TdxRowsController::OnDeferredBeginParagraph() {
  ObtainRowIndents();
  RecalcRowBounds();
  FHorizontalPositionController->OnCurrentRowHeightChanged(false);
  FHorizontalPositionController->SetCurrentRowInitialHorizontalPosition();
}

int32_t TdxRowsController::GetParagraphSpacingBefore(TdxParagraph* AParagraph) {
  return GetDocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
      AParagraph->ContextualSpacingBefore());
}

int32_t TdxRowsController::GetParagraphSpacingAfter(TdxParagraph* AParagraph) {
  return GetDocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
      AParagraph->ContextualSpacingAfter());
}

int32_t TdxRowsController::GetActualSpacingBefore() {
  const int64_t spacing =
      static_cast<int64_t>(GetParagraphSpacingBefore(FParagraph)) - FSpacingAfterPrevParagraph;
  return ClampToInt32(std::max<int64_t>(0, spacing));
}

bool TdxRowsController::CarriesRowRemainders() const {
  return GetDocumentModel()->LayoutUnit() == TdxDocumentLayoutUnit::Pixel;
}

double TdxRowsController::GetExactParagraphSpacing(TdxParagraph* AParagraph, bool ABefore) {
  return GetDocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnitsAsPrinted(
      ABefore ? AParagraph->ContextualSpacingBefore() : AParagraph->ContextualSpacingAfter());
}

double TdxRowsController::GetCarriedRemainder(int32_t ATop, const TdxRow* AAbove) {
  if (AAbove && AAbove != FCurrentRow.Get() && AAbove->Bounds().Bottom == ATop)
    return AAbove->BottomRemainder();
  return GetColumnTopRemainder(ATop);
}

double TdxRowsController::GetExactSpacingBefore(const TdxRow* ARow) const {
  if (ARow->SpacingBefore() == 0)
    return 0;
  return ARow->SpacingBefore() == FSpacingBefore ? FExactSpacingBefore : ARow->SpacingBefore();
}

double TdxRowsController::GetColumnTopRemainder(int32_t ATop) {
  if (!FCurrentColumn || FCurrentColumn->Bounds().Top != ATop)
    return 0;
  if (dynamic_cast<TdxTableCellColumn*>(FCurrentColumn)) {
    auto* table = dynamic_cast<TdxTablesControllerTableState*>(FTablesController->State());
    return table ? table->GetCellTextTopRemainder(ATop) : 0;
  }
  if (!FPieceTable->IsMain())
    return 0;
  TdxPageController* pages = PageController();
  TdxSection* section = pages ? pages->CurrentSection() : nullptr;
  if (!section)
    return 0;
  const int32_t margin = section->Margins()->Top();
  const double remainder =
      GetDocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnitsAsPrinted(
          margin == MinInt ? MaxInt : std::abs(margin)) -
      ATop;
  // A header taller than the margin moved the column down: its top is
  // not the margin's.
  return std::abs(remainder) < 1 ? remainder : 0;
}

int32_t TdxRowsController::GetActualSpacingAfter(int32_t AParagraphIndex) {
  if (AParagraphIndex < 0)
    return 0;
  auto* paragraph = static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItem(AParagraphIndex));
  if (ShouldIgnoreParagraphHeight(paragraph))
    return 0;
  return GetParagraphSpacingAfter(paragraph);
}

bool TdxRowsController::ShouldIgnoreParagraphHeight(TdxParagraph* AParagraph) {
  // The empty paragraph a cell must end with after a nested table takes no
  // room, unless the caret stands in it and must be seen.
  TdxTableCell* cell = FTablesController->GetCurrentCell();
  if (!cell)
    return false;
  TdxDocumentModel* model = GetDocumentModel();
  return model->IsSpecialEmptyParagraphAfterInnerTable(AParagraph, cell) &&
         !model->IsCursorInParagraph(AParagraph);
}

bool TdxRowsController::ShouldApplySpacingBefore(TdxParagraph* AParagraph) {
  return FFrameParagraphIndex != -1 || !AParagraph->HasParagraphFrame();
}

void TdxRowsController::OffsetCurrentRow(int32_t ADelta) {
  TRect bounds = FCurrentRow->Bounds();
  bounds.Offset(0, ADelta);
  FCurrentRow->SetBounds(bounds);
}

void TdxRowsController::ResetSpacingBefore() {
  const int32_t spacing = FCurrentRow->SpacingBefore();
  if (spacing == 0)
    return;
  OffsetCurrentRow(-spacing);
  FCurrentRow->SetSpacingBefore(0);
  FHorizontalPositionController->OnCurrentRowHeightChanged(true);
}

void TdxRowsController::OnCellStart() {
  FSpacingAfterPrevParagraph = 0;
  FExactSpacingAfterPrevParagraph = 0;
  FIsSpacingAfterPrevParagraphValid = true;
}

void TdxRowsController::EndParagraph() {
  int32_t delta =
      FInvisibleEmptyParagraphInCellAfterNestedTable ? 0 : GetParagraphSpacingAfter(FParagraph);
  const double exactDelta = FInvisibleEmptyParagraphInCellAfterNestedTable
                                ? 0
                                : GetExactParagraphSpacing(FParagraph, false);
  TdxRow* last = FCurrentColumn ? FCurrentColumn->Rows()->Last() : nullptr;
  if (last && CarriesRowRemainders()) {
    delta = ClampToInt32(RoundCarryingRemainder(*last, last->BottomRemainder() + exactDelta));
  }
  if (last) {
    TRect bounds = last->Bounds();
    bounds.Bottom = Sum(bounds.Bottom, delta);
    last->SetBounds(bounds);
    last->SetLastParagraphRowOriginalHeight(last->Height() - delta);
    TdxRowProcessingFlags flags = last->ProcessingFlags();
    flags.Include(TdxRowProcessingFlag::LastParagraphRow);
    last->SetProcessingFlags(flags);
  }
  FTablesController->EndParagraph(last);
  OffsetCurrentRow(delta);
  FSpacingAfterPrevParagraph = delta;
  FExactSpacingAfterPrevParagraph = exactDelta;
  FIsSpacingAfterPrevParagraphValid = true;
}

// ---- Boxes and rows ------------------------------------------------------------------

void TdxRowsController::StartNewWord() {
  FStartWordBoxIndex = FCurrentRow->Boxes()->Count();
  FHeightBeforeWord = FCurrentRow->Height();
  FMaxAscentBeforeWord = FMaxAscentAndFree;
  FMaxPictureHeightBeforeWord = FMaxPictureHeight;
  FMaxDescentBeforeWord = FMaxDescent;
  FExactMaxAscentBeforeWord = FExactMaxAscentAndFree;
  FExactMaxDescentBeforeWord = FExactMaxDescent;
  FExactMaxPictureHeightBeforeWord = FExactMaxPictureHeight;
  FRunIndexBeforeWord = FCurrentRunIndex;
  FRowProcessingFlagsBeforeWord = FCurrentRow->ProcessingFlags();
}

RefPtr<TdxBox> TdxRowsController::GetBox(TdxBoxFactory ABoxType, TdxBoxInfo* ABoxInfo) {
  auto* existing = AsBox(ABoxInfo->Box());
  RefPtr<TdxBox> box;
  if (existing && !BoxAs<TdxFloatingObjectAnchorBox>(existing) &&
      !BoxAs<TdxParagraphFrameBox>(existing))
    return RefPtr<TdxBox>(existing);
  box = existing ? existing->CreateBox() : ABoxType();
  box->SetStartPos(ABoxInfo->StartPos());
  box->SetEndPos(ABoxInfo->EndPos());
  return box;
}

TdxBox* TdxRowsController::AddBox(TdxBoxFactory ABoxType, TdxBoxInfo* ABoxInfo) {
  RefPtr<TdxBox> box = GetBox(ABoxType, ABoxInfo);
  box->SetBounds(FHorizontalPositionController->CalculateBoxBounds(*ABoxInfo));
  box->SetMinWidth(ABoxInfo->Size().cx);
  FCurrentRow->Boxes()->Add(box.Get());
  FHorizontalPositionController->IncrementCurrentHorizontalPosition(ABoxInfo->Size().cx);
  TdxRowProcessingFlags flags = FCurrentRow->ProcessingFlags();
  flags = flags + FPieceTable->Runs()->GetItem(ABoxInfo->StartPos().RunIndex)->RowProcessingFlags();
  FCurrentRow->SetProcessingFlags(flags);
  return box.Get();
}

void TdxRowsController::AddSectionBreakBoxToPrevRow(TdxBoxFactory ABoxType, TdxBoxInfo* ABoxInfo) {
  TdxRow* last = FCurrentColumn ? FCurrentColumn->Rows()->Last() : nullptr;
  if (!last)
    return;
  RefPtr<TdxBox> box = GetBox(ABoxType, ABoxInfo);
  const int32_t left =
      last->Boxes()->Empty() ? last->Bounds().Left : last->Boxes()->Last()->Bounds().Right;
  box->SetBounds(TRect{left, 0, Sum(left, ABoxInfo->Size().cx), ABoxInfo->Size().cy});
  last->Boxes()->Add(box.Get());
}

void TdxRowsController::SetCurrentRowHeight(int32_t AHeight) {
  if (AHeight == FCurrentRow->Height())
    return;
  TRect bounds = FCurrentRow->Bounds();
  bounds.Bottom = Sum(bounds.Top, AHeight);
  FCurrentRow->SetBounds(bounds);
  FHorizontalPositionController->OnCurrentRowHeightChanged(false);
}

int32_t TdxRowsController::GetFontAscentAndFree(TdxBoxInfo* ABoxInfo) {
  TdxFontCache* fonts = GetDocumentModel()->FontCache();
  TdxRunBase* run = ABoxInfo->GetRun(FPieceTable);
  return fonts->GetItem(run->FontCacheIndex())->GetBaseAscentAndFree(fonts);
}

int32_t TdxRowsController::GetFontDescent(TdxBoxInfo* ABoxInfo) {
  TdxFontCache* fonts = GetDocumentModel()->FontCache();
  TdxRunBase* run = ABoxInfo->GetRun(FPieceTable);
  return fonts->GetItem(run->FontCacheIndex())->GetBaseDescent(fonts);
}

int32_t TdxRowsController::GetFontAscentAndFree(TdxRunBase* ARun) {
  TdxFontCache* fonts = GetDocumentModel()->FontCache();
  return fonts->GetItem(ARun->FontCacheIndex())->GetBaseAscentAndFree(fonts);
}

void TdxRowsController::UpdateMaxAscentAndDescent(TdxBoxInfo* ABoxInfo) {
  TdxFontCache* fonts = GetDocumentModel()->FontCache();
  const TdxFontInfo* font = fonts->GetItem(ABoxInfo->GetRun(FPieceTable)->FontCacheIndex());
  FMaxAscentAndFree = std::max(FMaxAscentAndFree, font->GetBaseAscentAndFree(fonts));
  FMaxDescent = std::max(FMaxDescent, font->GetBaseDescent(fonts));
  FExactMaxAscentAndFree =
      std::max(FExactMaxAscentAndFree, font->GetBasePrintedAscentAndFree(fonts));
  FExactMaxDescent = std::max(FExactMaxDescent, font->GetBasePrintedDescent(fonts));
}

void TdxRowsController::UpdateCurrentRowHeight(TdxBoxInfo* ABoxInfo) {
  const int32_t runIndex = ABoxInfo->StartPos().RunIndex;
  const bool force = ABoxInfo->ForceUpdateCurrentRowHeight();
  if (runIndex == FCurrentRunIndex && !force)
    return;
  if (!force)
    FCurrentRunIndex = runIndex;
  UpdateMaxAscentAndDescent(ABoxInfo);
  SetCurrentRowHeight(FLineSpacingCalculator->CalcRowHeight(FCurrentRow->Height(),
                                                            Sum(FMaxAscentAndFree, FMaxDescent)));
  FTablesController->UpdateCurrentCellHeight();
}

void TdxRowsController::UpdateCurrentRowHeightFromInlineObjectRun(TdxTextRunBase* ARun,
                                                                  TdxBox* ABox,
                                                                  TdxBoxMeasurer* AMeasurer) {
  FMaxAscentAndFree = std::max(FMaxAscentAndFree, GetFontAscentAndFree(ARun));
  {
    TdxFontCache* fonts = GetDocumentModel()->FontCache();
    FExactMaxAscentAndFree =
        std::max(FExactMaxAscentAndFree,
                 fonts->GetItem(ARun->FontCacheIndex())->GetBasePrintedAscentAndFree(fonts));
  }
  TdxBoxInfo boxInfo;
  boxInfo.SetStartPos(ABox->StartPos());
  boxInfo.SetEndPos(ABox->EndPos());
  ARun->Measure(&boxInfo, AMeasurer);
  FMaxPictureHeight = std::max(FMaxPictureHeight, boxInfo.Size().cy);
  if (IdxRectangularObject* object = ARun->GetRectangularObject())
    FExactMaxPictureHeight = std::max(
        FExactMaxPictureHeight,
        std::max(1.0, GetDocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnitsAsPrinted(
                          object->ActualSize().cy)));
  SetCurrentRowHeight(FLineSpacingCalculator->CalcRowHeightFromInlineObject(
      FCurrentRow->Height(), FMaxPictureHeight, FMaxDescent));
  FTablesController->UpdateCurrentCellHeight();
}

int32_t TdxRowsController::CalcNewRowContentHeight(TdxBoxInfo* ABoxInfo) {
  int32_t ascent = GetFontAscentAndFree(ABoxInfo);
  auto* box = AsBox(ABoxInfo->Box());
  if ((box && box->IsInlinePicture()) || RunAs<TdxInlineObjectRun>(ABoxInfo->GetRun(FPieceTable)))
    ascent = std::max(ascent, ABoxInfo->Size().cy);
  return Sum(std::max(FMaxAscentAndFree, ascent), std::max(FMaxDescent, GetFontDescent(ABoxInfo)));
}

int32_t TdxRowsController::CalcNewCurrentRowHeight(TdxBoxInfo* ABoxInfo) {
  return FLineSpacingCalculator->CalcRowHeight(FCurrentRow->Height(),
                                               CalcNewRowContentHeight(ABoxInfo));
}

bool TdxRowsController::IsLastPageEmpty() const {
  TdxPageController* pages = PageController();
  return !pages || !pages->Pages()->Last() || pages->Pages()->Last()->IsEmpty();
}

TdxCanFitCurrentRowToColumnResult
TdxRowsController::CanFitCurrentRowToColumn(TdxBoxInfo* ANewBoxInfo) {
  // Asked only where it decides: walking the last page for every box of
  // plain text costs more than the rest of this check.
  if (ANewBoxInfo->StartPos().RunIndex > FColumnController->PageLastRunIndex() &&
      !IsLastPageEmpty())
    return TdxCanFitCurrentRowToColumnResult::PlainRowNotFitted;
  if (!ANewBoxInfo->Box() && FParagraph) {
    auto* boxes = dynamic_cast<TdxParagraphBoxCollection*>(FParagraph->BoxCollection());
    const int32_t index = ANewBoxInfo->StartPos().BoxIndex;
    if (boxes && boxes->HasBox(index) && BoxAs<TdxFloatingObjectAnchorBox>((*boxes)[index]))
      ANewBoxInfo->SetBox((*boxes)[index]);
  }
  if (auto* anchor = BoxAs<TdxFloatingObjectAnchorBox>(ANewBoxInfo->Box())) {
    switch (ProcessFloatingObject(anchor, ANewBoxInfo, IsLastPageEmpty())) {
    case 0:
      return TdxCanFitCurrentRowToColumnResult::RowFitted;
    case 1:
      return TdxCanFitCurrentRowToColumnResult::RestartDueFloatingObject;
    default:
      return FTablesController->CanFitFloatingObjectInTableRow(anchor->ActualBounds().Bottom,
                                                               FCurrentColumn);
    }
  }
  if (BoxAs<TdxParagraphFrameBox>(ANewBoxInfo->Box()) && FParagraph &&
      FParagraph->HasFrameProperties())
    return ProcessParagraphFrame(ANewBoxInfo, IsLastPageEmpty()) == 0
               ? TdxCanFitCurrentRowToColumnResult::RestartDueFloatingObject
               : TdxCanFitCurrentRowToColumnResult::RowFitted;
  auto* box = AsBox(ANewBoxInfo->Box());
  // The first box of a row that is a section mark always fits.
  if (FCurrentRow->Boxes()->Empty() && box && box->IsSectionMarkBox())
    return TdxCanFitCurrentRowToColumnResult::RowFitted;
  return CanFitCurrentRowHeight(CalcNewCurrentRowHeight(ANewBoxInfo));
}

TdxCanFitCurrentRowToColumnResult
TdxRowsController::CanFitCurrentRowWithFrameToColumn(TdxBoxInfo* ANewBoxInfo) {
  if (ANewBoxInfo->StartPos().RunIndex > FColumnController->PageLastRunIndex() &&
      CurrentColumnHasRows())
    return TdxCanFitCurrentRowToColumnResult::PlainRowNotFitted;
  if (FParagraph && FParagraph->HasMergedFrameProperties() &&
      BoxAs<TdxParagraphFrameBox>(ANewBoxInfo->Box()) &&
      ProcessParagraphFrame(ANewBoxInfo, !CurrentColumnHasRows()) == 0)
    return TdxCanFitCurrentRowToColumnResult::RestartDueFloatingObject;
  return CanFitCurrentRowHeight(CalcNewCurrentRowHeight(ANewBoxInfo));
}

TdxCanFitCurrentRowToColumnResult TdxRowsController::CanFitCurrentRowToColumn() {
  const int32_t height = FCurrentRow->Height();
  return CanFitCurrentRowHeight(FLineSpacingCalculator->CalcRowHeight(height, height));
}

TdxCanFitCurrentRowToColumnResult TdxRowsController::CanFitCurrentRowHeight(int32_t AHeight) {
  if (CarriesRowRemainders()) {
    // The row's text ends where print's would, rounded once.
    const TdxRow* row = FCurrentRow.Get();
    const int64_t start = static_cast<int64_t>(row->Bounds().Top) - row->SpacingBefore();
    const double exact =
        static_cast<double>(start) +
        GetCarriedRemainder(ClampToInt32(start),
                            FCurrentColumn ? FCurrentColumn->Rows()->Last() : nullptr) +
        GetExactSpacingBefore(row) + AHeight;
    AHeight = ClampToInt32(std::llround(exact) - row->Bounds().Top);
  }
  return FHorizontalPositionController->CanFitCurrentRowToColumn(AHeight);
}

bool TdxRowsController::CanFitBoxToCurrentRow(const TSize& ABoxSize) {
  return FHorizontalPositionController->CanFitBoxToCurrentRow(ABoxSize);
}

bool TdxRowsController::CanFitNumberingListBoxToCurrentRow(const TSize& ABoxSize) {
  return FHorizontalPositionController->CanFitNumberingListBoxToCurrentRow(ABoxSize);
}

bool TdxRowsController::HaveAvailableSpaceInRow() const {
  return GetCurrentHorizontalPosition() < FParagraphRight;
}

int32_t TdxRowsController::GetMaxBoxWidth() {
  return FHorizontalPositionController->GetMaxBoxWidth();
}

int32_t TdxRowsController::GetCurrentHorizontalPosition() const {
  return FHorizontalPositionController->CurrentHorizontalPosition();
}

void TdxRowsController::RemoveLastTextBoxes() {
  TdxBoxCollection* boxes = FCurrentRow->Boxes();
  while (boxes->Count() > FStartWordBoxIndex)
    boxes->Delete(boxes->Count() - 1);
  SetCurrentRowHeight(FHeightBeforeWord);
  FMaxAscentAndFree = FMaxAscentBeforeWord;
  FMaxPictureHeight = FMaxPictureHeightBeforeWord;
  FMaxDescent = FMaxDescentBeforeWord;
  FExactMaxAscentAndFree = FExactMaxAscentBeforeWord;
  FExactMaxDescent = FExactMaxDescentBeforeWord;
  FExactMaxPictureHeight = FExactMaxPictureHeightBeforeWord;
  FCurrentRunIndex = FRunIndexBeforeWord;
  FCurrentRow->SetProcessingFlags(FRowProcessingFlagsBeforeWord);
  if (!boxes->Empty())
    FHorizontalPositionController->RollbackCurrentHorizontalPositionTo(
        boxes->Last()->Bounds().Right);
  else if (TdxNumberingListBox* number = FCurrentRow->NumberingListBox())
    FHorizontalPositionController->RollbackCurrentHorizontalPositionTo(number->Bounds().Right);
  else
    FHorizontalPositionController->SetCurrentRowInitialHorizontalPosition();
  FTabsController->UpdateLastTabPosition(boxes->Count());
}

bool TdxRowsController::TryToRemoveLastTabBox() {
  TdxBoxCollection* boxes = FCurrentRow->Boxes();
  TdxBox* last = boxes->Last();
  if (!last || !last->IsTabSpaceBox())
    return false;
  const int32_t index = boxes->Count() - 1;
  FHorizontalPositionController->RollbackCurrentHorizontalPositionTo(last->Bounds().Left);
  boxes->Delete(index);
  FTabsController->UpdateLastTabPosition(index);
  return true;
}

void TdxRowsController::ClearRow(bool AKeepTextAreas) {
  FCurrentRow->Boxes()->Clear();
  FCurrentRow->ClearBoxRanges();
  InitCurrentRow(AKeepTextAreas);
}

void TdxRowsController::InitCurrentRow(bool AKeepTextAreas) {
  FSuppressHorizontalOverfull = false;
  FHorizontalPositionController->OnCurrentRowHeightChanged(AKeepTextAreas);
  FHorizontalPositionController->SetCurrentRowInitialHorizontalPosition();
  FMaxAscentAndFree = 0;
  FMaxPictureHeight = 0;
  FMaxDescent = 0;
  FExactMaxAscentAndFree = 0;
  FExactMaxDescent = 0;
  FExactMaxPictureHeight = 0;
  FCurrentRunIndex = -1;
  FCurrentRow->SetProcessingFlags(
      FCurrentRow->ProcessingFlags() -
      TdxRowProcessingFlags{
          TdxRowProcessingFlag::ProcessCharacterLines, TdxRowProcessingFlag::ProcessHiddenText,
          TdxRowProcessingFlag::ProcessTextHighlight, TdxRowProcessingFlag::ProcessSpecialTextBoxes,
          TdxRowProcessingFlag::ProcessLayoutDependentText});
  FTabsController->ClearLastTabPosition();
  if (FTabsController->SingleDecimalTabInTable())
    AddSingleDecimalTabInTable();
  AssignCurrentRowLineNumber();
}

bool TdxRowsController::ShouldUseMaxDescent() const {
  const TdxBoxCollection* boxes = FCurrentRow->Boxes();
  const int32_t count = boxes->Count();
  if (count == 0 || count > 2)
    return true;
  if (!RunAs<TdxInlineObjectRun>(boxes->First()->GetRun(FPieceTable)))
    return true;
  return count == 2 && !dynamic_cast<TdxParagraphMarkBox*>(boxes->GetItem(1));
}

bool TdxRowsController::ShouldAddParagraphBackgroundFrameBox(TdxParagraph* AParagraph) {
  const TdxAlphaColor color = AParagraph->BackColor();
  // The frame box is where the painter draws a paragraph's background and
  // its borders: a paragraph with borders but no background needs one too.
  auto drawn = [](const TdxBorderInfo& ABorder) {
    return ABorder.Style() != TdxBorderLineStyle::None &&
           ABorder.Style() != TdxBorderLineStyle::Nil;
  };
  if ((color == 0x00000000 || color == 0x00FFFFFF) && !drawn(AParagraph->LeftBorder()) &&
      !drawn(AParagraph->RightBorder()) && !drawn(AParagraph->TopBorder()) &&
      !drawn(AParagraph->BottomBorder()))
    return false;
  return AParagraph->IsInCell() || !AParagraph->HasParagraphFrame();
}

void TdxRowsController::EndRow(TdxParagraphFormatterBase* AFormatter) {
  EndRowCore(FParagraph, AFormatter);
}

void TdxRowsController::EndRowCore(TdxParagraph* AParagraph,
                                   TdxParagraphFormatterBase* AFormatter) {
  FHorizontalPositionController->IncrementCurrentHorizontalPosition(
      FTabsController->CalcLastTabWidth(FCurrentRow.Get(), AFormatter));
  FCurrentRow->SetParagraph(AParagraph);
  if (ShouldAddParagraphBackgroundFrameBox(AParagraph) && FCurrentColumn)
    FCurrentColumn->AddParagraphFrame(AParagraph);
  FForceFormattingComplete = false;
  if (FCurrentColumn && !FCurrentColumn->Rows()->Empty() && !AParagraph->HasParagraphFrame() &&
      !AParagraph->IsInCell()) {
    TdxPageController* pages = PageController();
    TdxSection* section = pages ? pages->CurrentSection() : nullptr;
    if (section) {
      TdxDocumentModelUnitToLayoutUnitConverter* converter =
          GetDocumentModel()->ToDocumentLayoutUnitConverter();
      const TRect& page = pages->PageBounds();
      const int64_t bottom = FCurrentRow->Bounds().Bottom;
      if (FPieceTable->IsHeader())
        FForceFormattingComplete = converter->ToLayoutUnits(section->Margins()->HeaderOffset()) +
                                       static_cast<int64_t>(page.Height()) / 2 <
                                   bottom;
      else if (FPieceTable->IsFooter())
        FForceFormattingComplete =
            static_cast<int64_t>(page.Bottom) -
                converter->ToLayoutUnits(section->Margins()->FooterOffset()) <
            bottom;
    }
  }
  TdxRow* row = FCurrentRow.Get();
  if (!FForceFormattingComplete) {
    TdxRow* above = FCurrentColumn ? FCurrentColumn->Rows()->Last() : nullptr;
    if (FCurrentColumn)
      FCurrentColumn->Rows()->Add(row);
    if (!AParagraph->SuppressLineNumbers() && !FTablesController->IsInsideTable())
      ++FLineNumber;
    const int32_t descent = ShouldUseMaxDescent() ? FMaxDescent : 0;
    const int32_t spacing = FLineSpacingCalculator->CalculateSpacing(
        row->Height(), FMaxAscentAndFree, descent, FMaxPictureHeight);
    // The spacing before stays inside the row's bounds.
    TRect bounds = row->Bounds();
    bounds.Top = Sum(bounds.Top, -static_cast<int64_t>(row->SpacingBefore()));
    int64_t height = static_cast<int64_t>(spacing) + row->SpacingBefore();
    if (CarriesRowRemainders()) {
      const double exact =
          GetCarriedRemainder(bounds.Top, above) + GetExactSpacingBefore(row) +
          FLineSpacingCalculator->ExactSpacing(
              spacing, FMaxAscentAndFree, descent, FMaxPictureHeight, FExactMaxAscentAndFree,
              descent == 0 ? 0.0 : FExactMaxDescent, FExactMaxPictureHeight);
      height = RoundCarryingRemainder(*row, exact);
    }
    bounds.Bottom = Sum(bounds.Top, height);
    row->SetBounds(bounds);
  }
  FCurrentRowIndent = FRegularRowIndent;
  FCurrentRowIndentAfterFloatingObject = FRegularRowIndent;
  FTablesController->OnCurrentRowFinished();
  FHorizontalPositionController->OnCurrentRowFinished();
  if (!FForceFormattingComplete) {
    CreateNewCurrentRow(row, false);
    return;
  }
  // A header or footer row that would leave its band is dropped.
  RefPtr<TdxRow> fresh(new TdxRow());
  fresh->SetBounds(CalcDefaultRowBounds(row->Bounds().Top));
  SetCurrentRow(fresh.Get());
  InitCurrentRow(false);
}

void TdxRowsController::CreateNewCurrentRow(TdxRow* APrevCurrentRow, bool AAfterRestart) {
  RefPtr<TdxRow> row(FColumnController->CreateRow());
  // Room for the boxes at once instead of growing box by box: rows of a
  // column hold about as many boxes as the rows before them, but a
  // paragraph's last row is short, so the fuller of the last two counts.
  if (APrevCurrentRow) {
    const int32_t count = APrevCurrentRow->Boxes()->Count();
    row->Boxes()->SetCapacity(std::max(count, FPrevRowBoxCount));
    FPrevRowBoxCount = count;
  }
  row->SetBounds(CalcDefaultRowBounds(CalcPrevBottom(APrevCurrentRow, AAfterRestart, row.Get())));
  SetCurrentRow(row.Get());
  InitCurrentRow(false);
}

int32_t TdxRowsController::CalcPrevBottom(TdxRow* APrevCurrentRow, bool, TdxRow*) const {
  if (!APrevCurrentRow)
    return FCurrentColumn ? FCurrentColumn->Bounds().Top : 0;
  return APrevCurrentRow->Bounds().Bottom;
}

// A row shows its number when the number is a multiple of the step; the
// others keep it negated, so the count goes on across them.
void TdxRowsController::AssignCurrentRowLineNumber() {
  if (!FCurrentRow)
    return;
  const bool hidden = (FParagraph && FParagraph->SuppressLineNumbers()) ||
                      FTablesController->IsInsideTable() || FLineNumber % FLineNumberStep != 0;
  FCurrentRow->SetLineNumber(hidden ? -FLineNumber : FLineNumber);
}

void TdxRowsController::SetInitialLineNumber(int32_t AValue) {
  FInitialLineNumber = AValue;
  FLineNumber = AValue;
}

void TdxRowsController::SetLineNumberStep(int32_t AValue) {
  FLineNumberStep = std::max(1, AValue);
}

void TdxRowsController::OnPageFormattingComplete(TdxSection* ASection, TdxPage* APage) {
  if (FSuppressLineNumberingRecalculationForLastPage)
    return;
  TdxSection* section = ASection;
  if (FParagraph && section && FParagraph->Index() < section->FirstParagraphIndex()) {
    const int32_t index =
        FPieceTable->ContentType()->LookupSectionIndexByParagraphIndex(FParagraph->Index());
    if (index >= 0)
      section = GetDocumentModel()->Sections()->GetItem(index);
  }
  if (!section)
    return;
  if (GetEffectiveLineNumberingRestartType(section) == TdxRichEditLineNumberingRestart::NewPage) {
    // The current row is already the first of the next page.
    SetInitialLineNumber(section->LineNumbering()->StartingLineNumber());
    SetLineNumberStep(section->LineNumbering()->Step());
    AssignCurrentRowLineNumber();
  }
  CreateLineNumberBoxes(section, APage);
}

void TdxRowsController::CreateLineNumberBoxes(TdxSection* ASection, TdxPage* APage) {
  // A step of 0 or less means line numbering is off.
  if (ASection->LineNumbering()->Step() <= 0)
    return;
  TdxPageAreaCollection* areas = APage->Areas();
  for (int32_t i = 0; i < areas->Count(); ++i)
    CreateLineNumberBoxes(ASection, areas->GetItem(i));
}

void TdxRowsController::CreateLineNumberBoxes(TdxSection* ASection, TdxPageArea* APageArea) {
  APageArea->LineNumbers()->Clear();
  TdxColumnCollection* columns = APageArea->Columns();
  for (int32_t i = 0; i < columns->Count(); ++i)
    CreateLineNumberBoxes(ASection, APageArea, columns->GetItem(i));
}

void TdxRowsController::CreateLineNumberBoxes(TdxSection* ASection, TdxPageArea* APageArea,
                                              TdxColumn* AColumn) {
  TdxBoxMeasurer* measurer = FColumnController->Measurer();
  if (!measurer)
    return;
  TdxDocumentModel* model = GetDocumentModel();
  TdxDocumentModelUnitToLayoutUnitConverter* toLayout = model->ToDocumentLayoutUnitConverter();
  int32_t distance = toLayout->ToLayoutUnits(ASection->LineNumbering()->Distance());
  // No distance: a quarter inch.
  if (distance <= 0)
    distance = toLayout->ToLayoutUnits(model->UnitConverter()->DocumentsToModelUnits(75));
  TdxLineNumberCommonRun* run = model->LineNumberRun();
  TdxFontInfo* font = model->FontCache()->GetItem(run->FontCacheIndex());
  const int32_t columnLeft = AColumn->Bounds().Left;
  TdxRowCollection* rows = AColumn->Rows();
  for (int32_t i = 0; i < rows->Count(); ++i) {
    TdxRow* row = rows->GetItem(i);
    if (row->LineNumber() <= 0)
      continue;
    const String text = IntToStr(row->LineNumber());
    RefPtr<TdxLineNumberBox> box(new TdxLineNumberBox(run, row, text));
    const TSize size = measurer->MeasureText(text, font);
    const int32_t right = ClampToInt32(static_cast<int64_t>(columnLeft) - distance);
    box->SetBounds(TRect{ClampToInt32(static_cast<int64_t>(right) - size.cx), row->Bounds().Top,
                         right, row->Bounds().Bottom});
    APageArea->LineNumbers()->Add(box.Get());
  }
}

// ---- Numbering list boxes ------------------------------------------------------------

void TdxRowsController::AddNumberingListBox(TdxNumberingListBox* ABox,
                                            TdxListLevelProperties* AProperties,
                                            TdxParagraphFormatterBase* AFormatter) {
  FCurrentParagraphNumberingListBounds = ABox->Bounds();
  const TRect bounds = CalculateNumberingListBoxBounds(ABox, AProperties, AFormatter);
  ABox->SetBounds(bounds);
  FHorizontalPositionController->SetCurrentHorizontalPosition(bounds.Right);
}

TRect TdxRowsController::CalculateNumberingListBoxBounds(TdxNumberingListBox* ABox,
                                                         TdxListLevelProperties* AProperties,
                                                         TdxParagraphFormatterBase* AFormatter) {
  const int32_t rowLeft = FCurrentRow->Bounds().Left;
  int32_t position = GetCurrentHorizontalPosition();
  TRect bounds = CalculateNumberingListBoxBoundsCore(ABox, AProperties, AFormatter);
  FCurrentRow->SetTextOffset(ClampToInt32(static_cast<int64_t>(bounds.Right) - rowLeft));
  auto* floats = dynamic_cast<TdxFloatingObjectsCurrentHorizontalPositionController*>(
      FHorizontalPositionController.get());
  if (!floats)
    return bounds;
  // Beside an object the row is cut into text areas: the text starts from
  // the area the number sits in, and a number too wide for its area goes
  // on to the next one that holds it.
  auto fits = [&] {
    // The separator's tab moved the position: the number starts at P.
    FHorizontalPositionController->SetCurrentHorizontalPosition(position);
    return CanFitNumberingListBoxToCurrentRow(TSize{bounds.Width(), bounds.Height()});
  };
  if (!fits()) {
    while (floats->AdvanceHorizontalPositionToNextTextArea()) {
      position = GetCurrentHorizontalPosition();
      bounds = CalculateNumberingListBoxBoundsCore(ABox, AProperties, AFormatter);
      if (fits())
        break;
    }
  }
  FCurrentRow->SetTextOffset(ClampToInt32(static_cast<int64_t>(bounds.Right) - position));
  return bounds;
}

TRect TdxRowsController::CalculateNumberingListBoxBoundsCore(
    TdxNumberingListBox* ABox, TdxListLevelProperties* AProperties,
    TdxParagraphFormatterBase* AFormatter) {
  TRect bounds = ABox->Bounds();
  const int32_t width = bounds.Width();
  const int32_t height = bounds.Height();
  bounds.Left = CalculateNumberingListBoxLeft(width, AProperties->Alignment());
  bounds.Top = 0;
  bounds.Right = Sum(bounds.Left, width);
  bounds.Bottom = height;
  FCurrentRow->SetNumberingListBox(ABox);
  auto* withSeparator = dynamic_cast<TdxNumberingListBoxWithSeparator*>(ABox);
  if (!withSeparator)
    return bounds;
  TdxBox* separator = withSeparator->SeparatorBox();
  if (!separator->IsTabSpaceBox()) {
    bounds.Right = Sum(bounds.Right, separator->Bounds().Width());
    return bounds;
  }
  const int32_t separatorWidth =
      AProperties->Legacy()
          ? GetLegacyNumberingListBoxSeparatorWidth(withSeparator, bounds, AProperties)
          : GetNumberingListBoxSeparatorWidth(withSeparator, bounds, AProperties, AFormatter);
  bounds.Right = Sum(bounds.Right, separatorWidth);
  TRect separatorBounds = separator->Bounds();
  separatorBounds.Right = Sum(separatorBounds.Left, separatorWidth);
  separator->SetBounds(separatorBounds);
  return bounds;
}

int32_t TdxRowsController::CalculateNumberingListBoxLeft(int32_t ABoxWidth,
                                                         TdxListNumberAlignment AAlignment) const {
  const int64_t position = GetCurrentHorizontalPosition();
  switch (AAlignment) {
  case TdxListNumberAlignment::Right:
    return ClampToInt32(position - ABoxWidth);
  case TdxListNumberAlignment::Center:
    return ClampToInt32(static_cast<int64_t>(static_cast<double>(position) - ABoxWidth / 2.0));
  default:
    return ClampToInt32(position);
  }
}

int32_t
TdxRowsController::GetNumberingListBoxSeparatorWidth(TdxNumberingListBoxWithSeparator*,
                                                     const TRect& ABounds, TdxListLevelProperties*,
                                                     TdxParagraphFormatterBase* AFormatter) {
  FHorizontalPositionController->SetCurrentHorizontalPosition(ABounds.Right);
  const TdxTabInfo tab = GetNextTab(AFormatter);
  const TdxTabInfo actual = GetActualTabInfo(tab);
  const int64_t right = static_cast<int64_t>(ABounds.Right) - FCurrentColumn->Bounds().Left;
  const int64_t width = GetTabLayoutPosition(actual) - right;
  if (width >= 0)
    return ClampToInt32(width);
  return ClampToInt32(GetTabLayoutPosition(tab) - right);
}

int32_t TdxRowsController::GetLegacyNumberingListBoxSeparatorWidth(
    TdxNumberingListBoxWithSeparator*, const TRect& ABounds, TdxListLevelProperties* AProperties) {
  const int64_t position = GetCurrentHorizontalPosition();
  FHorizontalPositionController->SetCurrentHorizontalPosition(ABounds.Right);
  TdxDocumentModelUnitToLayoutUnitConverter* toLayout =
      GetDocumentModel()->ToDocumentLayoutUnitConverter();
  int64_t end = std::max<int64_t>(position + toLayout->ToLayoutUnits(AProperties->LegacyIndent()),
                                  static_cast<int64_t>(ABounds.Right) +
                                      toLayout->ToLayoutUnits(AProperties->LegacySpace()));
  if (FParagraph->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging)
    end = std::max<int64_t>(end, position + toLayout->ToLayoutUnits(FParagraph->FirstLineIndent()));
  return ClampToInt32(std::max<int64_t>(end - ABounds.Right, 0));
}

// ---- Tabs ----------------------------------------------------------------------------

int32_t TdxRowsController::GetTabLayoutPosition(const TdxTabInfo& ATab) const {
  return GetDocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATab.Position());
}

TdxTabSpaceBox* TdxRowsController::AddTabBox(const TdxTabInfo& ATab, TdxBoxInfo* ABoxInfo) {
  const int64_t position = GetCurrentHorizontalPosition();
  int64_t target = position;
  if (ATab.Alignment() == TdxRichEditTabAlignmentType::Left) {
    target = static_cast<int64_t>(GetTabLayoutPosition(ATab)) + FCurrentColumn->Bounds().Left;
    ABoxInfo->SetSize(
        TSize{ClampToInt32(std::max<int64_t>(0, target - position)), ABoxInfo->Size().cy});
  }
  if (target > FParagraphRight && !ATab.IsDefault())
    FSuppressHorizontalOverfull = true;
  FTabsController->SaveLastTabPosition(FCurrentRow->Boxes()->Count());
  auto* box = static_cast<TdxTabSpaceBox*>(AddBox(nullptr, ABoxInfo));
  box->SetTabInfo(ATab);
  box->SetLeaderCount(TdxTabsController::CalculateLeaderCount(box, FPieceTable));
  return box;
}

void TdxRowsController::AddSingleDecimalTabInTable() {
  if (GetCurrentHorizontalPosition() > FParagraphRight)
    FSuppressHorizontalOverfull = true;
  FTabsController->SaveLastTabPosition(-1);
}

void TdxRowsController::ExpandLastTab(TdxParagraphFormatterBase* AFormatter) {
  FHorizontalPositionController->IncrementCurrentHorizontalPosition(
      FTabsController->CalcLastTabWidth(FCurrentRow.Get(), AFormatter));
}

TdxTabInfo TdxRowsController::GetNextTab(TdxParagraphFormatterBase* AFormatter) {
  ExpandLastTab(AFormatter);
  const int32_t columnLeft = FCurrentColumn->Bounds().Left;
  const int64_t current = GetCurrentHorizontalPosition();
  TdxDocumentModelUnitToLayoutUnitConverter* toLayout =
      GetDocumentModel()->ToDocumentLayoutUnitConverter();
  int64_t position = toLayout->ToModelUnits(ClampToInt32(current - columnLeft));
  // Rounding to model units may land on a stop at or left of the current
  // position: ask again a model unit further on.
  for (;;) {
    const TdxTabInfo tab = FTabsController->GetNextTab(ClampToInt32(position));
    if (static_cast<int64_t>(GetTabLayoutPosition(tab)) + columnLeft > current)
      return tab;
    position = std::max<int64_t>(position + 1, tab.Position());
    if (position >= MaxInt)
      return tab;
  }
}

TdxTabInfo TdxRowsController::GetActualTabInfo(const TdxTabInfo& ATabInfo) {
  if (!FParagraph ||
      FParagraph->FirstLineIndentType() != TdxRichEditParagraphFirstLineIndent::Hanging)
    return ATabInfo;
  const int32_t leftIndent = FParagraph->LeftIndent();
  if (ATabInfo.IsDefault() || ATabInfo.Position() > leftIndent)
    return TdxTabInfo(leftIndent);
  return ATabInfo;
}

// ---- Columns and pages ---------------------------------------------------------------

void TdxRowsController::AddPageBreakBeforeRow() {
  if (FCurrentColumn) {
    TdxColumn* column = FCurrentColumn->TopLevelColumn();
    TRect bounds = column->Bounds();
    bounds.Bottom =
        Sum(bounds.Top,
            std::max<int64_t>(0, static_cast<int64_t>(FCurrentRow->Bounds().Top) - bounds.Top));
    column->SetBounds(bounds);
  }
  OnPageBreakBeforeParagraph();
}

void TdxRowsController::OnPageBreakBeforeParagraph() {
  FColumnController->ResetToFirstColumn();
}

void TdxRowsController::CompleteCurrentColumnFormatting() {
  FColumnController->CompleteCurrentColumnFormatting(FCurrentColumn);
}

void TdxRowsController::MoveRowToNextColumn() {
  FTablesController->BeforeMoveRowToNextColumn();
  MoveCurrentRowToNextColumnCore();
  FTablesController->AfterMoveRowToNextColumn();
}

void TdxRowsController::MoveRowToNextPage() {
  FTablesController->BeforeMoveRowToNextPage();
  FColumnController->ResetToFirstColumn();
  MoveCurrentRowToNextColumnCore();
  FTablesController->AfterMoveRowToNextPage();
}

void TdxRowsController::MoveCurrentRowToNextColumnCore() {
  ClearRow(false);
  SetCurrentColumn(FColumnController->GetNextColumn(FCurrentColumn, false));
  if (!FCurrentColumn)
    RaiseInternalError();
  ApplyCurrentColumnBounds(FCurrentColumn->Bounds());
  FCurrentRow->SetBounds(CalcDefaultRowBounds(FCurrentColumn->Bounds().Top));
  if (FColumnController->ShouldZeroSpacingBeforeWhenMoveRowToNextColumn())
    FCurrentRow->SetSpacingBefore(0);
  else
    OffsetCurrentRow(FCurrentRow->SpacingBefore());
  FHorizontalPositionController->OnCurrentRowHeightChanged(false);
  if (TdxNumberingListBox* number = FCurrentRow->NumberingListBox()) {
    number->SetBounds(FCurrentParagraphNumberingListBounds);
    FCurrentRow->SetNumberingListBox(nullptr);
  }
}

bool TdxRowsController::CurrentColumnHasRows() const {
  return FCurrentColumn && !FCurrentColumn->Rows()->Empty();
}

// ---- Restarts and invalidation -------------------------------------------------------

void TdxRowsController::RestartFormattingFromTheStartOfSection(TdxSection* ASection,
                                                               TdxColumn* AColumn) {
  SetCurrentColumn(AColumn);
  CreateNewCurrentRowAfterRestart(ASection, AColumn);
  ApplySectionStart(ASection, FColumnController->TopLevelColumnsCount());
  if (FSuppressLineNumberingRecalculationForLastPage) {
    CompleteCurrentColumnFormatting();
    MoveRowToNextColumn();
  }
  FSuppressLineNumberingRecalculationForLastPage = false;
}

void TdxRowsController::RestartFormattingFromTheMiddleOfSection(TdxSection* ASection,
                                                                TdxColumn* AColumn) {
  FIsSpacingAfterPrevParagraphValid = false;
  SetCurrentColumn(AColumn);
  CreateNewCurrentRowAfterRestart(ASection, AColumn);
  RecreateHorizontalPositionController();
}

void TdxRowsController::RestartFormattingFromTheStartOfRowAtCurrentPage(TdxSection* ASection,
                                                                        TdxColumn* AColumn) {
  FIsSpacingAfterPrevParagraphValid = false;
  if (!dynamic_cast<TdxTableCellColumn*>(FCurrentColumn))
    SetCurrentColumn(AColumn ? AColumn : FColumnController->GetNextColumn(nullptr, true));
  CreateNewCurrentRowAfterRestart(ASection, FCurrentColumn);
}

void TdxRowsController::CreateNewCurrentRowAfterRestart(TdxSection* ASection, TdxColumn* AColumn) {
  FInitialLineNumber = ASection->LineNumbering()->StartingLineNumber();
  FLineNumber = FInitialLineNumber;
  TdxRow* last = AColumn ? AColumn->GetOwnRows()->Last() : nullptr;
  // Rows that show no number keep it negated.
  if (last)
    FLineNumber = std::abs(last->LineNumber());
  else if (TdxColumn* previous = FColumnController->GetPreviousColumn(AColumn))
    FLineNumber = previous->Rows()->Empty() ? FInitialLineNumber
                                            : std::abs(previous->Rows()->Last()->LineNumber());
  if (FParagraph && FParagraph->Index() > 0) {
    auto* before =
        static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItem(FParagraph->Index() - 1));
    if (!before->SuppressLineNumbers() && !before->IsInCell())
      ++FLineNumber;
  }
  FLineNumberStep = std::max(1, ASection->LineNumbering()->Step());
  CreateNewCurrentRow(last, true);
}

void TdxRowsController::ClearInvalidatedContentCore(TdxColumn* AColumn,
                                                    const TdxFormatterPosition& APos,
                                                    int32_t AParagraphIndex) {
  AColumn->ClearInvalidatedParagraphFrames(AParagraphIndex);
  TdxRowCollection* rows = AColumn->Rows();
  int32_t index = rows->BinarySearchBoxIndex(APos);
  if (index < 0)
    index = ~index;
  while (rows->Count() > index)
    rows->Delete(rows->Count() - 1);
  // Formatting restarts at a table's start at the latest: the parts of the
  // tables from there on are laid out anew. A table an undo emptied of its
  // rows is no longer in the text: its parts go too.
  if (TdxTableViewInfoCollection* tables = AColumn->InnerTables())
    for (int32_t i = tables->Count() - 1; i >= 0; --i) {
      TdxTable* table = (*tables)[i]->Table();
      if (table->Rows().Count() == 0 || table->StartParagraphIndex() >= AParagraphIndex)
        AColumn->RemoveTableViewInfoWithContent((*tables)[i]);
    }
  FParagraph = static_cast<TdxParagraph*>(FPieceTable->Paragraphs()->GetItem(AParagraphIndex));
  ApplyCurrentColumnBounds(FSavedCurrentColumnBounds);
}

void TdxRowsController::ClearInvalidatedContent(TdxColumn* AColumn,
                                                const TdxFormatterPosition& APos,
                                                int32_t AParagraphIndex) {
  ClearInvalidatedContentCore(AColumn, APos, AParagraphIndex);
  // Before the table states go: they detach their cell column controllers.
  FColumnController = GetTopLevelColumnController();
  FTablesController->ClearInvalidatedContent();
  RecreateHorizontalPositionController();
}

void TdxRowsController::ClearInvalidatedContentFromTheStartOfRowAtCurrentPage(
    TdxColumn* AColumn, const TdxFormatterPosition& APos, int32_t AParagraphIndex) {
  ClearInvalidatedContentCore(AColumn, APos, AParagraphIndex);
  RecreateHorizontalPositionController();
}

void TdxRowsController::SaveCurrentInfo() {
  if (FCurrentColumn)
    FSavedCurrentColumnBounds = FCurrentColumn->Bounds();
}

void TdxRowsController::SetColumnController(TdxCustomColumnController* ANewColumnController) {
  if (!FCurrentRow->Boxes()->Empty())
    RaiseInternalError();
  RefPtr<TdxRow> row(ANewColumnController->CreateRow());
  row->SetBounds(FCurrentRow->Bounds());
  row->SetLineNumber(FCurrentRow->LineNumber());
  FColumnController = ANewColumnController;
  SetCurrentRow(row.Get());
}

TdxCustomColumnController* TdxRowsController::GetTopLevelColumnController() const {
  // Asked for every box the row pass places: a cell's controller is known
  // by its exact type, without a cast that walks the class hierarchy of
  // every other controller.
  TdxCustomColumnController* result = FColumnController.Get();
  while (result && typeid(*result) == typeid(TdxTableCellColumnController))
    result = static_cast<TdxTableCellColumnController*>(result)->Parent();
  return result;
}

std::unique_ptr<TdxTableGridCalculator>
TdxRowsController::CreateTableGridCalculator(TdxDocumentModel* ADocumentModel,
                                             TdxTableWidthsCalculatorBase* AWidthsCalculator,
                                             int32_t AMaxTableWidth) {
  // The print layout view's option: whether a table whose content cannot
  // shrink to the text area may reach into the margins.
  const TdxRichEditLayoutOptions* options =
      ADocumentModel ? ADocumentModel->LayoutOptions() : nullptr;
  return std::make_unique<TdxTableGridCalculator>(
      AWidthsCalculator, AMaxTableWidth,
      options && options->PrintLayoutView()->AllowTablesToExtendIntoMargins(), false);
}

void TdxRowsController::OnFloatingObjectsLayoutChanged() {
  if (TdxPageController* pages = PageController())
    FFloatingObjectsLayout = pages->FloatingObjectsLayout();
}

void TdxRowsController::OnParagraphFramesLayoutChanged() {
  if (TdxPageController* pages = PageController())
    FParagraphFramesLayout = pages->ParagraphFramesLayout();
}

void TdxRowsController::RecreateHorizontalPositionController() {
  const int32_t position = FHorizontalPositionController
                               ? FHorizontalPositionController->CurrentHorizontalPosition()
                               : 0;
  const bool objects = (FFloatingObjectsLayout && !FFloatingObjectsLayout->IsEmpty()) ||
                       (FParagraphFramesLayout && !FParagraphFramesLayout->IsEmpty());
  const TdxCurrentHorizontalPositionController* current = FHorizontalPositionController.get();
  if (objects) {
    if (!current ||
        typeid(*current) != typeid(TdxFloatingObjectsCurrentHorizontalPositionController))
      FHorizontalPositionController =
          std::make_unique<TdxFloatingObjectsCurrentHorizontalPositionController>(this, position);
  } else if (!current || typeid(*current) != typeid(TdxCurrentHorizontalPositionController))
    FHorizontalPositionController = CreateCurrentHorizontalPositionController(position);
  if (FCurrentRow)
    FHorizontalPositionController->OnCurrentRowHeightChanged(false);
}

} // namespace zendrel
