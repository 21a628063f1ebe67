/*
 * Makes text box content parts and passes on the changes reported inside them. While a box has an
 * anchor run, a change goes to the piece table of that run and covers the anchor's whole
 * paragraph; without one, the base class handles it on the box's own runs. Only the character-set
 * split is kept on the box's runs in both cases.
 */
#include "engine/model/TextBoxContentType.h"

#include "engine/model/DocumentModel.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/spelling/SpellCheckerManager.h"

namespace zendrel {

TdxTextBoxContentType* TdxTextBoxContentType::Create(TdxDocumentModel* ADocumentModel) {
  auto* result = TdxContentTypeBase::Create<TdxTextBoxContentType>(ADocumentModel);
  auto* pieceTable = static_cast<TdxPieceTable*>(result->PieceTable());
  ADocumentModel->UnsafeEditor()->InsertFirstParagraph(pieceTable);
  if (TdxRichEditSpellCheckerManager* mainManager =
          ADocumentModel->MainPieceTable()->SpellCheckerManager()) {
    // The manager is attached to the piece table before Initialize is called on it. When the main
    // piece table has no manager, the box is left without one too.
    pieceTable->SetSpellCheckerManager(mainManager->CreateInstance(pieceTable));
    pieceTable->SpellCheckerManager()->Initialize();
  }
  return result;
}

namespace {

// The first and last run of the anchor's paragraph.
void AnchorParagraphRuns(const TdxFloatingObjectAnchorRun* AAnchorRun, int32_t& AFirst,
                         int32_t& ALast) {
  const TdxParagraphBase* paragraph = AAnchorRun->Paragraph();
  AFirst = paragraph->FirstRunIndex();
  ALast = paragraph->LastRunIndex();
}

} // namespace

void TdxTextBoxContentType::ApplyChanges(TdxDocumentModelChangeType AChangeType,
                                         int32_t AStartRunIndex, int32_t AEndRunIndex) {
  if (!FAnchorRun) {
    TdxContentTypeBase::ApplyChanges(AChangeType, AStartRunIndex, AEndRunIndex);
    return;
  }
  int32_t first = 0;
  int32_t last = 0;
  // The run indexes passed in count runs of the box and mean nothing in the anchor's piece table,
  // so they are replaced by those of the anchor's paragraph.
  AnchorParagraphRuns(FAnchorRun, first, last);
  FAnchorRun->PieceTable()->ApplyChanges(AChangeType, first, last);
}

void TdxTextBoxContentType::ApplyChangesCore(const TdxDocumentModelChangeActions& AActions,
                                             int32_t AStartRunIndex, int32_t AEndRunIndex) {
  if (!FAnchorRun) {
    TdxContentTypeBase::ApplyChangesCore(AActions, AStartRunIndex, AEndRunIndex);
    return;
  }
  TdxDocumentModelChangeActions actions = AActions;
  if (actions.Contains(TdxDocumentModelChangeAction::SplitRunByCharset)) {
    // The split needs the box's own run indexes, so it is applied here first and then taken out of
    // the local copy. Otherwise the anchor's paragraph would be split as well.
    TdxContentTypeBase::ApplyChangesCore({TdxDocumentModelChangeAction::SplitRunByCharset},
                                         AStartRunIndex, AEndRunIndex);
    actions.Exclude(TdxDocumentModelChangeAction::SplitRunByCharset);
  }
  int32_t first = 0;
  int32_t last = 0;
  AnchorParagraphRuns(FAnchorRun, first, last);
  FAnchorRun->PieceTable()->ApplyChangesCore(actions, first, last);
}

} // namespace zendrel
