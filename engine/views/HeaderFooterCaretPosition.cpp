/*
 * Ties header and footer layout positions to a view: the caret's position takes its text from the
 * active piece table and asks the view to finish formatting, while the selection's position takes
 * the selection's own piece table. Both carry the preferred page index along.
 */
#include "engine/views/HeaderFooterCaretPosition.h"

#include <algorithm>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/views/RichEditView.h"

namespace zendrel {

TdxHeaderFooterCaretDocumentLayoutPosition::TdxHeaderFooterCaretDocumentLayoutPosition(
    TdxRichEditView* AView, int32_t APreferredPageIndex)
    : TdxHeaderFooterDocumentLayoutPosition(AView->DocumentLayout(),
                                            AView->DocumentModel()->MainPieceTable(), 0,
                                            APreferredPageIndex),
      FView(AView) {}

// Asked of the model on each call, so the main piece table given to the base constructor is not
// the one used here.
TdxCustomPieceTable* TdxHeaderFooterCaretDocumentLayoutPosition::GetPieceTable() const {
  return FView->DocumentModel()->ActivePieceTable();
}

void TdxHeaderFooterCaretDocumentLayoutPosition::EnsureFormattingComplete() {
  FView->EnsureFormattingCompleteForPreferredPage(PreferredPageIndex());
}

void TdxHeaderFooterCaretDocumentLayoutPosition::EnsurePageFormattingComplete(TdxPage* APage) {
  FView->EnsurePageSecondaryFormattingComplete(APage);
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxHeaderFooterCaretDocumentLayoutPosition::CreateEmptyClone() const {
  // The clone shares the view and the preferred page, and starts again at log position 0.
  return std::make_unique<TdxHeaderFooterCaretDocumentLayoutPosition>(FView, PreferredPageIndex());
}

std::unique_ptr<TdxDragCaretPosition>
TdxHeaderFooterCaretPosition::CreateDragCaretPosition() const {
  return std::make_unique<TdxHeaderFooterDragCaretPosition>(View(), PreferredPageIndex());
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxHeaderFooterSelectionLayout::CreateDocumentLayoutPosition(int32_t ALogPosition) {
  // The selection's piece table is used rather than the active one, so the position matches the
  // text that ALogPosition counts in.
  return std::make_unique<TdxHeaderFooterDocumentLayoutPosition>(
      View()->DocumentLayout(), View()->DocumentModel()->Selection()->PieceTable(), ALogPosition,
      PreferredPageIndex());
}

} // namespace zendrel
