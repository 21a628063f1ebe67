#include "engine/layout/HeaderFooterDocumentLayoutPosition.h"

#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/ContentType.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObjectAnchorRun.h"

namespace zendrel {

// ---- Headers and footers ----

TdxHeaderFooterDocumentLayoutPosition::TdxHeaderFooterDocumentLayoutPosition(
    TdxDocumentLayout* ADocumentLayout, TdxCustomPieceTable* APieceTable, int32_t ALogPosition,
    int32_t APreferredPageIndex)
    : TdxDocumentLayoutPosition(ADocumentLayout, APieceTable, ALogPosition),
      FPreferredPageIndex(APreferredPageIndex) {}

bool TdxHeaderFooterDocumentLayoutPosition::ShowsPieceTable(TdxPage* APage) const {
  TdxCustomPieceTable* pieceTable = GetPieceTable();
  if (TdxPageArea* header = APage->Header(); header && header->PieceTable() == pieceTable)
    return true;
  TdxPageArea* footer = APage->Footer();
  return footer && footer->PieceTable() == pieceTable;
}

TdxPage* TdxHeaderFooterDocumentLayoutPosition::LookupPage(TdxPageCollection* APages, int32_t) {
  TdxCustomPieceTable* pieceTable = GetPieceTable();
  if (!pieceTable || LogPosition() > pieceTable->DocumentEndLogPosition())
    return nullptr;
  if (FPreferredPageIndex >= 0 && FPreferredPageIndex < APages->Count() &&
      ShowsPieceTable(APages->GetItem(FPreferredPageIndex)))
    return APages->GetItem(FPreferredPageIndex);
  for (int32_t i = APages->Count() - 1; i >= 0; --i)
    if (ShowsPieceTable(APages->GetItem(i)))
      return APages->GetItem(i);
  return nullptr;
}

TdxPageArea* TdxHeaderFooterDocumentLayoutPosition::LookupPageArea(TdxPage* APage, int32_t) {
  TdxCustomPieceTable* pieceTable = GetPieceTable();
  // Text laid out in one of the header's or footer's frames lies in the
  // frame's own area.
  if (TdxPageArea* frame = APage->FindParagraphFrameArea(SimplePieceTable(), LogPosition()))
    return frame;
  if (TdxPageArea* header = APage->Header(); header && header->PieceTable() == pieceTable)
    return header;
  if (TdxPageArea* footer = APage->Footer(); footer && footer->PieceTable() == pieceTable)
    return footer;
  return nullptr;
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxHeaderFooterDocumentLayoutPosition::CreateEmptyClone() const {
  return std::make_unique<TdxHeaderFooterDocumentLayoutPosition>(DocumentLayout(), PieceTable(), 0,
                                                                 FPreferredPageIndex);
}

// ---- Text boxes ----

TdxTextBoxDocumentLayoutPosition::TdxTextBoxDocumentLayoutPosition(
    TdxDocumentLayout* ADocumentLayout, TdxTextBoxContentType* ATextBox, int32_t ALogPosition,
    int32_t APreferredPageIndex)
    : TdxDocumentLayoutPosition(ADocumentLayout, ATextBox->PieceTable(), ALogPosition),
      FTextBox(ATextBox), FPreferredPageIndex(APreferredPageIndex) {}

TdxCustomPieceTable* TdxTextBoxDocumentLayoutPosition::GetPieceTable() const {
  return FAnchorPieceTable ? FAnchorPieceTable : TdxDocumentLayoutPosition::GetPieceTable();
}

int32_t TdxTextBoxDocumentLayoutPosition::GetPageIndex(TdxPageCollection* APages,
                                                       int32_t AStartIndex, int32_t AEndIndex) {
  if (LogPosition() > FTextBox->PieceTable()->DocumentEndLogPosition())
    return -1;
  TdxFloatingObjectAnchorRun* anchor = FTextBox->AnchorRun();
  // A box whose anchor was deleted has no page to be on.
  if (!anchor || !anchor->PieceTable() || !anchor->Paragraph())
    return -1;
  TdxCustomPieceTable* anchorTable = anchor->PieceTable();
  if (anchorTable->CalculateRunIndex(anchor, -1) < 0)
    return -1;
  if (anchorTable->ContentType() && anchorTable->ContentType()->IsHeaderFooter())
    return FPreferredPageIndex;
  const int32_t ownLogPosition = LogPosition();
  FAnchorPieceTable = anchorTable;
  SetLogPosition(anchorTable->GetRunLogPosition(anchor));
  struct TRestore {
    TdxTextBoxDocumentLayoutPosition* Self;
    int32_t LogPosition;
    ~TRestore() {
      Self->FAnchorPieceTable = nullptr;
      Self->SetLogPosition(LogPosition);
    }
  } restore{this, ownLogPosition};
  return TdxDocumentLayoutPosition::GetPageIndex(APages, AStartIndex, AEndIndex);
}

TdxPageArea*
TdxTextBoxDocumentLayoutPosition::FindTextBoxPageArea(TdxFloatingObjectBoxList* AObjects,
                                                      TdxFloatingObjectAnchorRun* AAnchorRun) {
  if (!AObjects)
    return nullptr;
  for (int32_t i = 0; i < AObjects->Count(); ++i) {
    TdxFloatingObjectBox* box = AObjects->GetItem(i);
    if (box->GetFloatingObjectRun() != AAnchorRun)
      continue;
    TdxDocumentLayout* inner = box->DocumentLayout();
    if (!inner || inner->Pages()->Empty() || inner->Pages()->First()->Areas()->Empty())
      return nullptr;
    return inner->Pages()->First()->Areas()->First();
  }
  return nullptr;
}

TdxPageArea* TdxTextBoxDocumentLayoutPosition::LookupPageArea(TdxPage* APage, int32_t) {
  TdxFloatingObjectAnchorRun* anchor = FTextBox->AnchorRun();
  if (!anchor)
    return nullptr;
  for (TdxFloatingObjectBoxList* list :
       {APage->InnerFloatingObjects(), APage->InnerForegroundFloatingObjects(),
        APage->InnerBackgroundFloatingObjects()})
    if (TdxPageArea* area = FindTextBoxPageArea(list, anchor))
      return area;
  return nullptr;
}

std::unique_ptr<TdxDocumentLayoutPosition>
TdxTextBoxDocumentLayoutPosition::CreateEmptyClone() const {
  return std::make_unique<TdxTextBoxDocumentLayoutPosition>(DocumentLayout(), FTextBox, 0,
                                                            FPreferredPageIndex);
}

} // namespace zendrel
