/*
 * Works out where the caret stands on the laid-out pages, what formatting typed text takes there,
 * and how the caret is drawn. Update turns the selection's end into a log position, looks it up in
 * the layout and picks a second layout position whose character gives the caret its height;
 * CalculateCaretBounds then makes the rectangle from both. Invalidate drops these results until
 * the next Update. The input position is cached apart from them and is dropped by
 * ResetInputPosition. Drag positions replace the selection's end by a log position set from
 * outside.
 */
#include "engine/views/Caret.h"

#include <algorithm>

#include "engine/fields/Field.h"
#include "engine/fields/FieldRuns.h"
#include "engine/layout/DocumentFormattingController.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/HeaderFooterDocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/PageController.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/views/HeaderFooterCaretPosition.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "engine/views/TextBoxCaretPosition.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

using TLevel = TdxDocumentLayoutDetailsLevel;

namespace {

// The character's tight bounds inside its row; empty when they do not meet.
TRect BoxRectangle(const TdxDocumentLayoutPosition* APosition) {
  // Intersects the two rectangles: a character at 100..112 by 40..60 in a row at 0..500 by 45..70
  // gives 100..112 by 45..60. Both the character and the row must have been found by an earlier
  // update. Rectangles that just touch give a result of zero width or height, not the empty one.
  const TRect& tight = APosition->Character()->TightBounds();
  const TRect& row = APosition->Row()->Bounds();
  TRect result{std::max(tight.Left, row.Left), std::max(tight.Top, row.Top),
               std::min(tight.Right, row.Right), std::min(tight.Bottom, row.Bottom)};
  if (result.Left > result.Right || result.Top > result.Bottom)
    return TRect{};
  return result;
}

// The cast is unchecked: the caller must know that the table is a TdxSimplePieceTable.
TdxSimplePieceTable* SimpleTable(TdxCustomPieceTable* APieceTable) {
  return static_cast<TdxSimplePieceTable*>(APieceTable);
}

// A header's, footer's or text box's position finds its page by the page
// the caret prefers; a position of the main text has no preference.
void PassPreferredPageIndex(TdxDocumentLayoutPosition* APosition, int32_t AValue) {
  // A nil position is allowed, as dynamic_cast then gives nil and both branches are passed over.
  if (auto* headerFooter = dynamic_cast<TdxHeaderFooterDocumentLayoutPosition*>(APosition))
    headerFooter->SetPreferredPageIndex(AValue);
  else if (auto* textBox = dynamic_cast<TdxTextBoxDocumentLayoutPosition*>(APosition))
    textBox->SetPreferredPageIndex(AValue);
}

} // namespace

// ---- TdxCaretDocumentLayoutPosition -------------------------------------------------

TdxCaretDocumentLayoutPosition::TdxCaretDocumentLayoutPosition(TdxRichEditView* AView)
    : TdxDocumentLayoutPosition(AView->DocumentLayout(), AView->DocumentModel()->MainPieceTable(),
                                0),
      FView(AView) {}

// The constructor hands the main piece table to the base; this answers with the table active at
// the time of the call, so it follows the user into a header or a text box.
TdxCustomPieceTable* TdxCaretDocumentLayoutPosition::GetPieceTable() const {
  return FView->DocumentModel()->ActivePieceTable();
}

void TdxCaretDocumentLayoutPosition::EnsureFormattingComplete() {
  FView->EnsureFormattingCompleteForSelection();
}

void TdxCaretDocumentLayoutPosition::EnsurePageFormattingComplete(TdxPage* APage) {
  FView->EnsurePageSecondaryFormattingComplete(APage);
}

// Takes over the view alone; the log position and the layout found so far are not copied.
std::unique_ptr<TdxDocumentLayoutPosition>
TdxCaretDocumentLayoutPosition::CreateEmptyClone() const {
  return std::make_unique<TdxCaretDocumentLayoutPosition>(FView);
}

// ---- TdxCaretPosition ---------------------------------------------------------------

TdxCaretPosition::TdxCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex)
    : FView(AView), FModelPosition(TdxDocumentModelPosition::Null()),
      FPreferredPageIndex(APreferredPageIndex) {
  // A constructor does not dispatch to derived classes, so the position made here is of this
  // class's own kind.
  Initialize();
}

void TdxCaretPosition::SetPreferredPageIndex(int32_t AValue) {
  FPreferredPageIndex = AValue;
  PassPreferredPageIndex(FPosition.get(), AValue);
  // The height may come from a separate position, which must look on the same page; when both are
  // one object, a single call is enough.
  if (FCaretBoundsPosition != FPosition.get())
    PassPreferredPageIndex(FCaretBoundsPosition, AValue);
}

void FreeCaretPosition(TdxCaretPosition* APosition) {
  delete APosition;
}

// FCaretBoundsPosition does not own what it points to, so it must be set again whenever FPosition
// is replaced, or it would point to the destroyed object.
void TdxCaretPosition::Initialize() {
  FPosition = CreateCaretDocumentLayoutPosition();
  FCaretBoundsPosition = FPosition.get();
}

// Gives back the reference to the page's view info and frees the extra position through the
// setters.
TdxCaretPosition::~TdxCaretPosition() {
  SetPageViewInfo(nullptr);
  SetCaretBoundsPosition(nullptr);
}

TdxDocumentModel* TdxCaretPosition::DocumentModel() const {
  return FView->DocumentModel();
}

TdxPageCollection* TdxCaretPosition::Pages() const {
  return FView->FormattingController()->PageController()->Pages();
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxCaretPosition::CreateCaretDocumentLayoutPosition() const {
  return std::make_unique<TdxCaretDocumentLayoutPosition>(FView);
}

// Holds one reference to the current info. The test for the same object matters: releasing first
// could destroy it before the new reference is added.
void TdxCaretPosition::SetPageViewInfo(TdxPageViewInfo* AValue) {
  if (FPageViewInfo == AValue)
    return;
  TdxReferencedObject::Release(FPageViewInfo);
  FPageViewInfo = AValue;
  TdxReferencedObject::AddReference(FPageViewInfo);
}

// The pointer refers either to FPosition or to the extra position. The extra one is freed as soon
// as the pointer has moved elsewhere, and not earlier, so the pointer is valid throughout.
void TdxCaretPosition::SetCaretBoundsPosition(TdxDocumentLayoutPosition* AValue) {
  if (FCaretBoundsPosition == AValue)
    return;
  FCaretBoundsPosition = AValue;
  if (FExtraCaretBoundsPosition && FExtraCaretBoundsPosition.get() != AValue)
    FExtraCaretBoundsPosition.reset();
}

void TdxCaretPosition::Invalidate() {
  FPosition->Invalidate();
  SetCaretBoundsPosition(FPosition.get());
  SetPageViewInfo(nullptr);
}

void TdxCaretPosition::ResetInputPosition() {
  FInputPosition.reset();
}

// A backward selection counts up from its end by the left offset, a forward or empty one counts
// down by the right offset. From 20 back to 12 with a left offset of 2 gives 14, or 15 with the
// previous-box flag; from 5 to 12 with a right offset of 3 gives 9. The result stays between 0 and
// the document's end when the selection's end and offsets are not negative.
int32_t TdxCaretPosition::GetCaretVirtualLogPosition() const {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxSelectionItem* active = selection->ActiveSelection();
  const int32_t end = selection->VirtualEnd();
  int32_t result;
  if (selection->End() < selection->Start())
    result = end + active->LeftOffset() + (selection->UsePreviousBoxBounds() ? 1 : 0);
  else
    result = std::max(0, end - active->RightOffset());
  return std::min(result, selection->PieceTable()->DocumentEndLogPosition());
}

// The same sum on the real end instead of the virtual one. The input position is built from this
// value, the layout lookup from the virtual one.
int32_t TdxCaretPosition::GetCaretLogPosition() const {
  TdxSelection* selection = DocumentModel()->Selection();
  TdxSelectionItem* active = selection->ActiveSelection();
  const int32_t end = selection->End();
  int32_t result;
  if (end < selection->Start())
    result = end + active->LeftOffset() + (selection->UsePreviousBoxBounds() ? 1 : 0);
  else
    result = std::max(0, end - active->RightOffset());
  return std::min(result, selection->PieceTable()->DocumentEndLogPosition());
}

bool TdxCaretPosition::UsesPreviousBoxBounds() const {
  return DocumentModel()->Selection()->UsePreviousBoxBounds();
}

std::unique_ptr<TdxDragCaretPosition> TdxCaretPosition::CreateDragCaretPosition() const {
  return std::make_unique<TdxDragCaretPosition>(FView, FPreferredPageIndex);
}

std::unique_ptr<TdxCaretPosition>
TdxCaretPosition::CreateExplicitCaretPosition(int32_t ALogPosition) const {
  return std::make_unique<TdxExplicitCaretPosition>(FView, ALogPosition, FPreferredPageIndex);
}

void TdxCaretPosition::RefreshModelPosition(int32_t ALogPosition) {
  TdxPieceTable* active = DocumentModel()->ActivePieceTable();
  // When the active table has changed, for example from the main text to a header, the old
  // position belongs to another table and is made anew. Otherwise it is reused and just moved.
  if (!FModelPosition.IsValid() || FModelPosition.PieceTable() != active)
    FModelPosition = TdxDocumentModelPosition(active);
  FModelPosition.SetLogPosition(ALogPosition);
  FModelPosition.Update();
}

// Answers true when the layout position was found and its page has a place on the view. The guard
// has to live to the end of the method, since the lookups below read the pages too.
bool TdxCaretPosition::Update(TLevel ADetailsLevel) {
  // The worker must not change the pages while they are read.
  TdxRichEditView::TSuspendFormattingGuard guard(FView);
  FPosition->SetLogPosition(GetCaretVirtualLogPosition());
  // Must come before GetCaretBoundsPosition, which reads the run offset and paragraph from
  // FModelPosition.
  RefreshModelPosition(
      std::min(FPosition->LogPosition(), FPosition->PieceTable()->DocumentEndLogPosition()));
  if (!FPosition->Update(Pages(), ADetailsLevel)) {
    // Even when the wanted detail is missing, a page already found is passed on to the view info.
    // The height falls back to the caret's own position.
    if (FPosition->IsValid(TLevel::Page))
      SetPageViewInfo(FView->LookupPageViewInfoByPage(FPosition->Page()));
    SetCaretBoundsPosition(FPosition.get());
    return false;
  }
  TdxDocumentLayoutPosition* bounds = GetCaretBoundsPosition();
  SetCaretBoundsPosition(bounds);
  // The result is ignored on purpose: CalculateCaretBounds checks whether this position has a row
  // and a character and otherwise uses the caret's own box.
  bounds->Update(Pages(), ADetailsLevel);
  // The page's place on the view as the view has it now: the pages are
  // placed afresh when a layout completes them, and one kept from before
  // (an open page placed before it was complete, before the row of pages
  // was centred) put the rulers beside the page. One kept stays only while
  // the view has none for the page.
  if (FPosition->IsValid(TLevel::Page))
    if (TdxPageViewInfo* current = FView->LookupPageViewInfoByPage(FPosition->Page()))
      SetPageViewInfo(current);
  return FPageViewInfo != nullptr;
}

// Prefers the run of the character before the caret: at position 8, between a text run ending at 7
// and a new run, the earlier one is answered. If that is not a text run, the run at the caret
// itself counts. At position 0 both lookups fall on the same place.
int32_t TdxCaretPosition::GetRunIndexForCaret(int32_t ALogPosition) const {
  TdxPieceTable* table = DocumentModel()->ActivePieceTable();
  TdxDocumentModelPosition before = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
      table, std::max(0, ALogPosition - 1));
  if (dynamic_cast<TdxTextRun*>(table->Runs()->GetItem(before.RunIndex())))
    return before.RunIndex();
  return TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(table, ALogPosition)
      .RunIndex();
}

// The character before the caret gives its height, unless the caret is
// inside a run or at its paragraph's start.
TdxDocumentLayoutPosition* TdxCaretPosition::GetCaretBoundsPosition() {
  if (UsesPreviousBoxBounds() || FModelPosition.GetRunOffset() != 0 ||
      FModelPosition.LogPosition() == DocumentModel()
                                          ->ActivePieceTable()
                                          ->Paragraphs()
                                          ->GetItem(FModelPosition.ParagraphIndex())
                                          ->LogPosition())
    return FPosition.get();
  TdxPieceTable* table = DocumentModel()->ActivePieceTable();
  const int32_t caret = GetCaretVirtualLogPosition();
  const int32_t previous = table->VisibleTextFilter()->GetPrevVisibleLogPosition(caret, false);
  if (previous < 0)
    return FPosition.get();
  // The filter answers the visible position itself: the character before
  // it starts one earlier.
  const int32_t before = std::max(0, previous - 1);
  const int32_t runIndex =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(table, before).RunIndex();
  // If the filter answers 10, the character looked at is 9. When 9 does not lie in a text run, the
  // target goes back to the caret's own position.
  const int32_t target =
      dynamic_cast<TdxTextRun*>(table->Runs()->GetItem(runIndex)) ? before : caret;
  // A position already standing on the target is reused, which keeps the layout it has found.
  if (FCaretBoundsPosition && FCaretBoundsPosition->LogPosition() == target)
    return FCaretBoundsPosition;
  if (FPosition->LogPosition() == target)
    return FPosition.get();
  // Replacing the extra position destroys the old one, to which FCaretBoundsPosition may still
  // point. The caller must therefore hand the result to SetCaretBoundsPosition at once, as Update
  // does.
  FExtraCaretBoundsPosition = CreateCaretDocumentLayoutPosition();
  FExtraCaretBoundsPosition->SetLogPosition(target);
  return FExtraCaretBoundsPosition.get();
}

TRect TdxCaretPosition::CalculateCaretBounds() const {
  TRect result;
  if (UsesPreviousBoxBounds()) {
    result = BoxRectangle(FPosition.get());
    // Moves the box by its own width, so its left edge lands on the character's right side:
    // 100..112 becomes 112..124.
    result.Offset(result.Width(), 0);
  } else if (FCaretBoundsPosition == FPosition.get() || !FCaretBoundsPosition->Row() ||
             FCaretBoundsPosition->Row() != FPosition->Row() ||
             !FCaretBoundsPosition->Character()) {
    // A preceding character on another row, or one not found, cannot give the height here, so the
    // caret's own box serves.
    result = BoxRectangle(FPosition.get());
  } else {
    result = BoxRectangle(FCaretBoundsPosition);
    // Keeps the top and height of the preceding character but stands at the caret's own left edge:
    // a box at 88..100 with the caret at 100 is moved by 12.
    result.Offset(FPosition->Character()->TightBounds().Left - result.Left, 0);
  }
  // Whatever box was chosen, the caret is one screen pixel wide, converted to layout units.
  const int32_t width = DocumentModel()->LayoutUnitConverter()->PixelsToLayoutUnits(
      1, TdxCustomDocumentModel::GetDpiX());
  result.Right = result.Left + width;
  return result;
}

// Serves a forward selection that ends exactly where a row begins: the caret is then shown after
// the previous box instead of at the new row's start. A flag already set gives false, so the
// switch is made once.
bool TdxCaretPosition::TryUsePreviousBoxBounds(TLevel ADetailsLevel) {
  if (UsesPreviousBoxBounds())
    return false;
  TdxSelection* selection = DocumentModel()->Selection();
  if (selection->Length() == 0 || selection->Start() >= selection->End())
    return false;
  // The row has to be known before the next test asks it for its first position.
  if (!FPosition->IsValid(TLevel::Row))
    return false;
  if (FPosition->LogPosition() !=
      FPosition->Row()->GetFirstPosition(SimpleTable(FPosition->PieceTable())).LogPosition())
    return false;
  // The flag belongs to the selection, so whoever reads its caret position sees it. The layout
  // found without the flag is dropped before Update looks again.
  selection->SetUsePreviousBoxBounds(true);
  FPosition->Invalidate();
  return Update(ADetailsLevel);
}

TRect TdxCaretPosition::GetRowBoundsRelativeToPage() const {
  return FPosition->Row() ? FPosition->Row()->Bounds() : TRect{};
}

// Built at the first request and kept until ResetInputPosition. The caller gets a pointer that
// stays owned here and ends with that reset.
TdxInputPosition* TdxCaretPosition::GetInputPosition() {
  if (!FInputPosition)
    FInputPosition = CreateInputPosition();
  return FInputPosition.get();
}

std::unique_ptr<TdxInputPosition> TdxCaretPosition::CreateInputPosition() const {
  return CreateInputPosition(GetCaretLogPosition());
}

std::unique_ptr<TdxInputPosition>
TdxCaretPosition::CreateInputPosition(int32_t ALogPosition) const {
  TdxPieceTable* table = DocumentModel()->ActivePieceTable();
  int32_t runIndex = GetRunIndexForCaret(ALogPosition);
  TdxRunBase* found = table->Runs()->GetItem(runIndex);
  auto result = std::make_unique<TdxInputPosition>(table);
  result->SetLogPosition(ALogPosition);
  // Taken from the run found first: the steps below may move runIndex elsewhere for the
  // formatting, but the paragraph stays that of this run.
  result->SetParagraphIndex(found->Paragraph()->Index());
  const TdxVisibleTextFilterBase* filter = table->VisibleTextFilter();
  // Right after a field (a hyperlink) the text typed takes the formatting
  // from before the field, not the field result's own (the link style).
  if (dynamic_cast<TdxFieldResultEndRun*>(found)) {
    if (TdxField* field = table->FindFieldByRunIndex(runIndex))
      runIndex = field->FirstRunIndex();
  } else if (!filter->IsRunVisible(runIndex)) {
    // With run 6 hidden and visible text in run 4, the formatting comes from 4. If the previous
    // visible run is no text and the next visible one is 8, it comes from 8. The maximum keeps 6
    // when the filter answers a smaller index.
    const int32_t previous = filter->GetPrevVisibleRunIndex(runIndex);
    if (previous >= 0 && dynamic_cast<TdxTextRun*>(table->Runs()->GetItem(previous)))
      runIndex = previous;
    else
      runIndex = std::max(runIndex, filter->GetNextVisibleRunIndex(runIndex));
  }
  // A run of another kind leaves the new input position with the formatting it was created with.
  if (auto* run = dynamic_cast<TdxTextRunBase*>(table->Runs()->GetItem(runIndex))) {
    result->SetCharacterStyleIndex(run->CharacterStyleIndex());
    result->CharacterFormatting()->CopyFrom(run->CharacterProperties()->Info());
    result->MergedCharacterFormatting()->CopyFrom(run->MergedCharacterFormatting());
  }
  return result;
}

// ---- Explicit and drag positions ----------------------------------------------------

int32_t ClampToPieceTable(TdxRichEditView* AView, int32_t ALogPosition, bool AMainPieceTable) {
  TdxDocumentModel* model = AView->DocumentModel();
  TdxPieceTable* table = AMainPieceTable ? model->MainPieceTable() : model->ActivePieceTable();
  // With a document end of 50, 72 becomes 50 and -3 becomes 0.
  return std::clamp(ALogPosition, 0, table->DocumentEndLogPosition());
}

template <class TBase, class TLayoutPosition, class TExplicit>
std::unique_ptr<TdxCaretPosition>
TdxPieceTableCaretPositionBase<TBase, TLayoutPosition, TExplicit>::CreateExplicitCaretPosition(
    int32_t ALogPosition) const {
  // The members belong to a base that depends on a template parameter, so they must be named
  // through "this" to be found.
  return std::make_unique<TExplicit>(this->View(), ALogPosition, this->PreferredPageIndex());
}

// The member above is defined in a source file, so other source files can link just the
// combinations instantiated here. A new pair of base and layout position needs its own line.
template class TdxPieceTableCaretPositionBase<TdxCaretPosition,
                                              TdxHeaderFooterCaretDocumentLayoutPosition,
                                              TdxExplicitHeaderFooterCaretPosition>;
template class TdxPieceTableCaretPositionBase<TdxDragCaretPosition,
                                              TdxHeaderFooterCaretDocumentLayoutPosition,
                                              TdxExplicitHeaderFooterCaretPosition>;
template class TdxPieceTableCaretPositionBase<
    TdxCaretPosition, TdxTextBoxCaretDocumentLayoutPosition, TdxExplicitTextBoxCaretPosition>;
template class TdxPieceTableCaretPositionBase<
    TdxDragCaretPosition, TdxTextBoxCaretDocumentLayoutPosition, TdxExplicitTextBoxCaretPosition>;

TdxDragCaretPosition::TdxDragCaretPosition(TdxRichEditView* AView, int32_t APreferredPageIndex)
    : TdxCaretPosition(AView, APreferredPageIndex) {}

// Setting the same position again keeps the layout; a new one drops it, and the caller has to run
// Update before reading bounds.
void TdxDragCaretPosition::SetLogPosition(int32_t AValue) {
  if (FLogPosition == AValue)
    return;
  FLogPosition = AValue;
  Invalidate();
}

// ---- Carets -------------------------------------------------------------------------

void TdxCaret::SetBounds(const TRect& AValue) {
  if (FBounds == AValue)
    return;
  // Stored before the event, so that handlers already read the new bounds.
  FBounds = AValue;
  TdxEventArgs args;
  FOnChanged.Invoke(this, args);
}

// A selection of one character or more hides the caret.
bool TdxCaret::ShouldDrawCaret(TdxDocumentModel* ADocumentModel) const {
  return ADocumentModel->Selection()->Length() < 1;
}

TdxCaretPosition* TdxCaret::GetCaretPosition(TdxRichEditView* AView) const {
  return AView->CaretPosition();
}

void TdxCaret::DrawCore(TdxGraphics* AGraphics) {
  // Inverting the same rectangle again restores the pixels, so a caret is erased by drawing it
  // once more before its bounds change.
  AGraphics->InvertRectangle(TdxRectF{float(FBounds.Left), float(FBounds.Top), float(FBounds.Right),
                                      float(FBounds.Bottom)});
}

// The view's current caret position makes the drag position, which then keeps a log position of
// its own and leaves the selection alone.
TdxDragCaret::TdxDragCaret(TdxRichEditView* AView)
    : FPosition(AView->CaretPosition()->CreateDragCaretPosition()) {}

TdxDragCaret::~TdxDragCaret() = default;

void TdxDragCaret::SetLogPosition(int32_t AValue) {
  FPosition->SetLogPosition(AValue);
}

void TdxDragCaret::DrawCore(TdxGraphics* AGraphics) {
  const TRect& bounds = Bounds();
  const int32_t width = bounds.Width();
  // A width of 0 still steps by 1; otherwise the loop would never advance.
  const int32_t step = std::max(width, 1);
  // Draws a dashed line, twice the caret's width, with gaps as tall as the dashes. With left 50,
  // width 2 and a height from 10 to 20, the dashes cover 50..54 and start at 10, 14 and 18. The
  // last dash may reach past the bottom by at most step - 1.
  for (int32_t y = bounds.Top; y < bounds.Bottom; y += 2 * step)
    AGraphics->InvertRectangle(
        TdxRectF{float(bounds.Left), float(y), float(bounds.Left + 2 * width), float(y + step)});
}

} // namespace zendrel
