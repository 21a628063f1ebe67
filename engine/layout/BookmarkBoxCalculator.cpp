/*
 * Places the marks of bookmark and range permission boundaries in laid-out rows. Calculate clears
 * the row's marks, then walks one forward iterator of boundaries, turns those inside the row into
 * boxes and hands them to the row's list. The iterator keeps its place between calls, so rows are
 * expected in document order; ResetFrom moves it when layout starts again elsewhere. Each piece
 * table has an iterator of its own, parked in a cache while another piece table is current. The
 * range permission calculator supplies its own list, visibility test, iterator and color.
 */
#include "engine/layout/BookmarkBoxCalculator.h"

#include <vector>

#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentInterval.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisitableDocumentIntervalBoundary.h"
#include "engine/options/DisplayOptions.h"

namespace zendrel {

namespace {

// The offset counts from the start of the run: log position 25 in a run that starts at 20 gives
// offset 5.
TdxFormatterPosition FormatterPositionOf(const TdxDocumentModelPosition& APosition) {
  return TdxFormatterPosition::Create(APosition.RunIndex(),
                                      APosition.LogPosition() - APosition.RunStartLogPosition(), 0);
}

// The character before APos: the previous one of its run, or the last one
// of the run before when APos starts its run.
TdxFormatterPosition CharacterBefore(TdxPieceTable* APieceTable, const TdxFormatterPosition& APos) {
  if (APos.Offset > 0)
    return TdxFormatterPosition::Create(APos.RunIndex, APos.Offset - 1, 0);
  // At the very start there is no character before, and -1, -1 matches no character of a box.
  if (APos.RunIndex <= 0)
    return TdxFormatterPosition::Create(-1, -1, 0);
  // With offset 0 in run 3 and a run 2 of length 5, the result is run 2, offset 4.
  const int32_t previous = APos.RunIndex - 1;
  return TdxFormatterPosition::Create(previous,
                                      APieceTable->Runs()->GetItem(previous)->Length() - 1, 0);
}

// Compares run and offset only, leaving out the third value given to Create.
bool SameCharacter(const TdxFormatterPosition& A, const TdxFormatterPosition& B) {
  return A.RunIndex == B.RunIndex && A.Offset == B.Offset;
}

} // namespace

// Any order other than Start yields an end box.
std::unique_ptr<TdxVisitableDocumentIntervalBox>
CreateBoundaryBox(const TdxVisitableDocumentIntervalBoundary* ABoundary) {
  if (ABoundary->Order() == TdxBookmarkBoundaryOrder::Start)
    return std::make_unique<TdxBookmarkStartBox>();
  return std::make_unique<TdxBookmarkEndBox>();
}

TdxBookmarkBoxCalculator::TdxBookmarkBoxCalculator(TdxPieceTable* APieceTable,
                                                   IdxBoxMeasurerProvider* AMeasurerProvider)
    : FMeasurerProvider(AMeasurerProvider), FPieceTable(APieceTable) {}

TdxBookmarkBoxCalculator::~TdxBookmarkBoxCalculator() = default;

TdxDocumentModel* TdxBookmarkBoxCalculator::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

TdxBoxMeasurer* TdxBookmarkBoxCalculator::Measurer() const {
  return FMeasurerProvider->Measurer();
}

// Parks the iterator of the old piece table under its own key, so this must happen before
// FPieceTable changes. Coming back to that piece table then resumes where its rows stopped.
void TdxBookmarkBoxCalculator::SetPieceTable(TdxPieceTable* AValue) {
  if (AValue == FPieceTable)
    return;
  if (FBookmarkIterator) {
    // A finished iterator is not parked; Calculate creates a new one if this piece table becomes
    // current again.
    if (FBookmarkIterator->IsDone()) {
      FBookmarkIterator.reset();
      FBookmarkIteratorCache.erase(FPieceTable);
    } else {
      FBookmarkIteratorCache[FPieceTable] = std::move(FBookmarkIterator);
    }
  }
  FPieceTable = AValue;
  auto cached = FBookmarkIteratorCache.find(AValue);
  if (cached != FBookmarkIteratorCache.end()) {
    FBookmarkIterator = std::move(cached->second);
    // The moved-from entry must go: the current iterator lives in FBookmarkIterator alone.
    FBookmarkIteratorCache.erase(cached);
  }
}

void TdxBookmarkBoxCalculator::Calculate(TdxSimpleRow* ARow) {
  // A row formatted again keeps no mark of an interval gone since.
  ClearRowBoxes(ARow);
  if (!ShouldCalculateBoxes())
    return;
  if (!FBookmarkIterator)
    FBookmarkIterator = CreateBoundaryIterator();
  CalculateBoxes(ARow);
}

// Parked iterators go too, or a piece table made current later would resume in the middle of its
// boundaries.
void TdxBookmarkBoxCalculator::Reset() {
  FBookmarkIterator.reset();
  FBookmarkIteratorCache.clear();
}

void TdxBookmarkBoxCalculator::ResetFrom(const TdxDocumentModelPosition& APosition) {
  // Without an iterator there is nothing to move, since Calculate creates one on demand.
  if (FBookmarkIterator)
    FBookmarkIterator->MoveTo(APosition.LogPosition());
}

void TdxBookmarkBoxCalculator::CalculateBoxes(TdxSimpleRow* ARow) {
  const TdxBoxCollection* rowBoxes = ARow->Boxes();
  if (rowBoxes->Empty())
    return;
  const TdxFormatterPosition first = ARow->GetFirstFormatterPosition();
  const TdxFormatterPosition last = ARow->GetLastFormatterPosition();
  std::vector<std::unique_ptr<TdxVisitableDocumentIntervalBox>> boxes;
  for (; !FBookmarkIterator->IsDone(); FBookmarkIterator->MoveNext()) {
    const TdxVisitableDocumentIntervalBoundary* boundary = FBookmarkIterator->Current();
    const TdxFormatterPosition pos = FormatterPositionOf(boundary->Position());
    // A boundary after the row waits for the next row.
    if (pos > last)
      break;
    // Boundaries left behind by earlier rows are passed over, which lets a new iterator catch up
    // with a row in mid-document.
    if (pos < first)
      continue;
    const int32_t index = rowBoxes->BinarySearchBoxIndex(pos);
    // Leaving the loop here does not advance the iterator, so this boundary is looked at again for
    // the next row.
    if (index >= rowBoxes->Count())
      break;
    std::unique_ptr<TdxVisitableDocumentIntervalBox> box = CreateBoundaryBox(boundary);
    box->SetInterval(boundary->VisitableInterval());
    box->SetHorizontalPosition(CalculateHorizontalPosition(rowBoxes->GetItem(index), pos));
    box->SetColor(GetBoxColor());
    boxes.push_back(std::move(box));
  }
  // The row's list is asked for only when there is a mark to put in it.
  if (boxes.empty())
    return;
  ClearRowBoxes(ARow);
  TdxVisitableDocumentIntervalBoxCollection* list = GetRowBoxes(ARow);
  if (!list)
    return;
  for (std::unique_ptr<TdxVisitableDocumentIntervalBox>& box : boxes)
    list->Add(std::move(box));
}

// Returns the left edge, the right edge, or a measured point between. For a box from offset 4 to 9
// with Left 100, a boundary at offset 7 measures the text from 4 to 6; a width of 30 gives 130.
int32_t
TdxBookmarkBoxCalculator::CalculateHorizontalPosition(const TdxBox* ABox,
                                                      const TdxFormatterPosition& APosition) const {
  const TdxFormatterPosition& pos = APosition;
  const TdxFormatterPosition start = ABox->StartPos();
  if (start.RunIndex != pos.RunIndex || SameCharacter(start, pos))
    return ABox->Bounds().Left;
  const TdxFormatterPosition before = CharacterBefore(FPieceTable, pos);
  if (SameCharacter(before, ABox->EndPos()))
    return ABox->Bounds().Right;
  TdxBoxMeasurer* measurer = Measurer();
  TdxSimplePieceTable* saved = measurer->PieceTable();
  // The measurer comes from the provider and may be set to another piece table, so that one is put
  // back on both the normal and the failing path.
  measurer->SetPieceTable(FPieceTable);
  int32_t width = 0;
  try {
    const String text = FPieceTable->GetTextFromSingleRun(start, before);
    width = measurer->MeasureText(text, measurer->GetFontInfo(start)).cx;
  } catch (...) {
    measurer->SetPieceTable(saved);
    throw;
  }
  measurer->SetPieceTable(saved);
  // The sum is taken in 64 bits, so a far-right box cannot overflow before the clamp.
  return ClampToInt32(static_cast<int64_t>(ABox->Bounds().Left) + width);
}

TdxVisitableDocumentIntervalBoxCollection*
TdxBookmarkBoxCalculator::GetRowBoxes(TdxSimpleRow* ARow) {
  return ARow->GetBookmarkBoxesCore();
}

void TdxBookmarkBoxCalculator::ClearRowBoxes(TdxSimpleRow* ARow) {
  ARow->ClearBookmarkBoxes();
}

// An export to PDF calculates the marks even when the option hides them on screen.
bool TdxBookmarkBoxCalculator::ShouldCalculateBoxes() const {
  return FExportToPdf ||
         DocumentModel()->BookmarkOptions()->Visibility() == TdxRichEditBookmarkVisibility::Visible;
}

std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>
TdxBookmarkBoxCalculator::CreateBoundaryIterator() {
  return Construct<TdxVisitableDocumentIntervalBoundaryIterator>(FPieceTable, FExportToPdf);
}

TdxAlphaColor TdxBookmarkBoxCalculator::GetBoxColor() const {
  return DocumentModel()->BookmarkOptions()->Color();
}

TdxVisitableDocumentIntervalBoxCollection*
TdxRangePermissionBoxCalculator::GetRowBoxes(TdxSimpleRow* ARow) {
  return ARow->GetRangePermissionBoxesCore();
}

void TdxRangePermissionBoxCalculator::ClearRowBoxes(TdxSimpleRow* ARow) {
  ARow->ClearRangePermissionBoxes();
}

// Any setting except Hidden gives marks, whereas bookmarks need exactly Visible.
bool TdxRangePermissionBoxCalculator::ShouldCalculateBoxes() const {
  return DocumentModel()->RangePermissionOptions()->Visibility() !=
         TdxRichEditRangePermissionVisibility::Hidden;
}

std::unique_ptr<TdxVisitableDocumentIntervalBoundaryIterator>
TdxRangePermissionBoxCalculator::CreateBoundaryIterator() {
  return Construct<TdxRangePermissionBoundaryIterator>(PieceTable(), true);
}

// The color follows document protection at the time the row is calculated; boxes already made keep
// theirs until their row is calculated again.
TdxAlphaColor TdxRangePermissionBoxCalculator::GetBoxColor() const {
  TdxRangePermissionOptions* options = DocumentModel()->RangePermissionOptions();
  return DocumentModel()->ProtectionProperties()->EnforceProtection()
             ? options->HighlightBracketsColor()
             : options->BracketsColor();
}

} // namespace zendrel
