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
  return std::make_unique<TdxHeaderFooterCaretDocumentLayoutPosition>(FView, PreferredPageIndex());
}

TdxHeaderFooterCaretPosition::TdxHeaderFooterCaretPosition(TdxRichEditView* AView,
                                                           int32_t APreferredPageIndex)
    : TdxCaretPosition(AView, APreferredPageIndex) {
  // The base built its own kind of position before this one existed.
  Initialize();
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxHeaderFooterCaretPosition::CreateCaretDocumentLayoutPosition() const {
  return std::make_unique<TdxHeaderFooterCaretDocumentLayoutPosition>(View(), PreferredPageIndex());
}

std::unique_ptr<TdxDragCaretPosition>
TdxHeaderFooterCaretPosition::CreateDragCaretPosition() const {
  return std::make_unique<TdxHeaderFooterDragCaretPosition>(View(), PreferredPageIndex());
}

std::unique_ptr<TdxCaretPosition>
TdxHeaderFooterCaretPosition::CreateExplicitCaretPosition(int32_t ALogPosition) const {
  return std::make_unique<TdxExplicitHeaderFooterCaretPosition>(View(), ALogPosition,
                                                                PreferredPageIndex());
}

TdxExplicitHeaderFooterCaretPosition::TdxExplicitHeaderFooterCaretPosition(
    TdxRichEditView* AView, int32_t ALogPosition, int32_t APreferredPageIndex)
    : TdxHeaderFooterCaretPosition(AView, APreferredPageIndex),
      FLogPosition(std::clamp(
          ALogPosition, 0, AView->DocumentModel()->ActivePieceTable()->DocumentEndLogPosition())) {}

TdxHeaderFooterDragCaretPosition::TdxHeaderFooterDragCaretPosition(TdxRichEditView* AView,
                                                                   int32_t APreferredPageIndex)
    : TdxDragCaretPosition(AView, APreferredPageIndex) {
  Initialize();
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxHeaderFooterDragCaretPosition::CreateCaretDocumentLayoutPosition() const {
  return std::make_unique<TdxHeaderFooterCaretDocumentLayoutPosition>(View(), PreferredPageIndex());
}

std::unique_ptr<TdxCaretPosition>
TdxHeaderFooterDragCaretPosition::CreateExplicitCaretPosition(int32_t ALogPosition) const {
  return std::make_unique<TdxExplicitHeaderFooterCaretPosition>(View(), ALogPosition,
                                                                PreferredPageIndex());
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxHeaderFooterSelectionLayout::CreateDocumentLayoutPosition(int32_t ALogPosition) {
  return std::make_unique<TdxHeaderFooterDocumentLayoutPosition>(
      View()->DocumentLayout(), View()->DocumentModel()->Selection()->PieceTable(), ALogPosition,
      PreferredPageIndex());
}

} // namespace zendrel
