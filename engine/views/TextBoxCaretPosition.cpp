/*
 * Places the caret and the selection while a text box's own text is edited, by tying both to the
 * box's anchor run in the piece table that holds it. The caret's position has the view format the
 * text as far as the end of the anchor's paragraph, while the positions made for the selection use
 * the layout as it stands. The selection layout adds the box's frame to the items of the selected
 * text, and its update succeeds only when both parts do.
 */
#include "engine/views/TextBoxCaretPosition.h"

#include <algorithm>

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/views/RectangularObjectSelectionLayout.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

namespace {

// The cast is unchecked, so call this only while the active piece table belongs to a text box.
TdxTextBoxContentType* ActiveTextBox(TdxRichEditView* AView) {
  return static_cast<TdxTextBoxContentType*>(
      AView->DocumentModel()->ActivePieceTable()->ContentType());
}

} // namespace

TdxTextBoxCaretDocumentLayoutPosition::TdxTextBoxCaretDocumentLayoutPosition(
    TdxRichEditView* AView, TdxTextBoxContentType* ATextBox, int32_t APreferredPageIndex)
    : TdxTextBoxDocumentLayoutPosition(AView->DocumentLayout(),
                                       ATextBox ? ATextBox : ActiveTextBox(AView), 0,
                                       APreferredPageIndex),
      FView(AView) {}

void TdxTextBoxCaretDocumentLayoutPosition::EnsureFormattingComplete() {
  // The box is laid out with the paragraph of its anchor.
  TdxFloatingObjectAnchorRun* anchor = TextBox()->AnchorRun();
  // Without an anchor, or a paragraph around it, there is no log position to wait for, so nothing
  // is formatted.
  if (!anchor || !anchor->Paragraph())
    return;
  FView->EnsureFormattingCompleteForLogPosition(anchor->Paragraph()->EndLogPosition());
}

void TdxTextBoxCaretDocumentLayoutPosition::EnsurePageFormattingComplete(TdxPage* APage) {
  FView->EnsurePageSecondaryFormattingComplete(APage);
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxTextBoxCaretDocumentLayoutPosition::CreateEmptyClone() const {
  // Handing on the box already found keeps the clone on it even if another piece table has become
  // active since; nil would look the box up again.
  return std::make_unique<TdxTextBoxCaretDocumentLayoutPosition>(FView, TextBox(),
                                                                 PreferredPageIndex());
}

std::unique_ptr<TdxDragCaretPosition> TdxTextBoxCaretPosition::CreateDragCaretPosition() const {
  return std::make_unique<TdxTextBoxDragCaretPosition>(View(), PreferredPageIndex());
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxTextBoxSelectionLayout::CreateDocumentLayoutPosition(int32_t ALogPosition) {
  // The box comes from the selection's piece table, not the active one.
  auto* textBox = static_cast<TdxTextBoxContentType*>(
      View()->DocumentModel()->Selection()->PieceTable()->ContentType());
  return std::make_unique<TdxTextBoxDocumentLayoutPosition>(View()->DocumentLayout(), textBox,
                                                            ALogPosition, PreferredPageIndex());
}

// ---- Selection ----

bool TdxTextBoxDocumentSelectionLayout::AddTextBoxFrame() {
  TdxPieceTable* table = PieceTable();
  // Text outside a box has no frame to add, which counts as success and does not hold the update
  // back.
  if (!table->IsTextBox())
    return true;
  TdxFloatingObjectAnchorRun* anchor =
      static_cast<TdxTextBoxContentType*>(table->ContentType())->AnchorRun();
  auto* anchorTable = anchor ? static_cast<TdxPieceTable*>(anchor->PieceTable()) : nullptr;
  TdxPageCollection* pages = DocumentLayout()->Pages();
  if (!anchorTable || !Start()->Update(pages, TdxDocumentLayoutDetailsLevel::Page) ||
      !End()->Update(pages, TdxDocumentLayoutDetailsLevel::Page))
    return false;
  // The range is cut to pages that exist: for page indexes 2 to 5 with four pages laid out, only 2
  // and 3 are searched.
  const int32_t last = std::min(End()->Page()->PageIndex(), pages->Count() - 1);
  for (int32_t i = std::max(0, Start()->Page()->PageIndex()); i <= last; ++i) {
    TdxPage* page = pages->GetItem(i);
    if (TdxFloatingObjectBox* box = FindFloatingObjectBox(page, anchor, anchorTable)) {
      AddItem(
          page->PageIndex(),
          CreateFloatingObjectItem(box, anchorTable->GetRunLogPosition(anchor), table, true).Get());
      return true;
    }
  }
  return false;
}

bool TdxTextBoxDocumentSelectionLayout::UpdateItems() {
  // Kept in a variable so that the base class still builds the text's items when the frame is not
  // found.
  const bool framed = AddTextBoxFrame();
  return TdxDocumentSelectionLayout::UpdateItems() && framed;
}

void TdxTextBoxDocumentSelectionLayout::ForceUpdateForEmptySelection() {
  TdxDocumentSelectionLayout::ForceUpdateForEmptySelection();
  HotZones()->Clear();
  const bool framed = AddTextBoxFrame();
  // UpdateNestedItems stands first in the condition, so it runs even when the frame is missing.
  SetUpdatedSuccessfully(UpdateNestedItems() && framed);
}

std::unique_ptr<TdxDocumentSelectionLayout>
TdxTextBoxSelectionLayout::CreateDocumentSelectionLayout(
    std::unique_ptr<TdxDocumentLayoutPosition> AStart,
    std::unique_ptr<TdxDocumentLayoutPosition> AEnd) {
  return std::make_unique<TdxTextBoxDocumentSelectionLayout>(
      this, std::move(AStart), std::move(AEnd), View()->DocumentModel()->ActivePieceTable());
}

} // namespace zendrel
