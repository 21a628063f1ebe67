// Copying a paragraph of the full model into another piece table.
#include "engine/model/Paragraph.h"

#include "engine/formatting/FrameProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/formatting/TabProperties.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

TdxParagraph* TdxParagraph::Copy(TdxCustomDocumentModelCopyManager* ACopyManager) {
  auto target = static_cast<TdxPieceTable*>(ACopyManager->TargetPieceTable());
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  const int32_t paragraphIndex = position.ParagraphIndex();
  if (target->DocumentModel()->DocumentCapabilities()->ParagraphsAllowed())
    target->InsertParagraph(position.LogPosition(), false);
  auto result = static_cast<TdxParagraph*>(target->Paragraphs()->GetItem(paragraphIndex));
  CopyFrom(ACopyManager, result);
  return result;
}

void TdxParagraph::CopyFrom(TdxCustomDocumentModelCopyManager* ACopyManager,
                            TdxParagraph* AResultParagraph) {
  TdxDocumentCapabilitiesOptions* capabilities =
      AResultParagraph->DocumentModel()->DocumentCapabilities();
  if (capabilities->ParagraphFormattingAllowed())
    ACopyManager->CopyFormatting(*ParagraphProperties(), *AResultParagraph->ParagraphProperties());
  if (capabilities->ParagraphTabsAllowed() && (ExistingTabs() || AResultParagraph->ExistingTabs()))
    AResultParagraph->Tabs()->CopyFrom(Tabs()->Info());
  if (capabilities->ParagraphStyleAllowed())
    AResultParagraph->SetParagraphStyleIndex(ACopyManager->CopiedStyleIndex(ParagraphStyle()));
  if (IsInNonStyleList() || GetOwnNumberingListIndex() == -2)
    CopyNumberingListProperties(AResultParagraph);
  else if (TdxPieceTable::TdxPreCalculatedNumberingListTexts* texts =
               AResultParagraph->PieceTable()->PreCalculatedNumberingListTexts();
           texts && GetOwnNumberingListIndex() == -1 &&
           ParagraphStyle()->GetNumberingListIndex() >= 0)
    (*texts)[AResultParagraph] = GetNumberingListText();
  if (FrameProperties()) {
    AResultParagraph->CreateFrameProperties();
    AResultParagraph->FrameProperties()->CopyFrom(FrameProperties()->Info());
  }
}

void TdxParagraph::CopyNumberingListProperties(TdxParagraph* ATargetParagraph) {
  TdxNumberingOptions* numbering =
      ATargetParagraph->DocumentModel()->DocumentCapabilities()->Numbering();
  if (!numbering->BulletedAllowed() || !numbering->SimpleAllowed() ||
      !numbering->MultiLevelAllowed())
    return;
  TdxPieceTable* target = ATargetParagraph->PieceTable();
  if (ATargetParagraph->IsInNonStyleList())
    target->RemoveNumberingFromParagraph(ATargetParagraph);
  if (GetOwnNumberingListIndex() == -2) {
    // The paragraph's own level: the style's would stand for a list the
    // paragraph turned off.
    target->AddNumberingListToParagraph(ATargetParagraph, -2, GetOwnListLevelIndex());
    return;
  }
  const int32_t index = DocumentModel()->GetNumberingListIndex(
      ATargetParagraph->DocumentModel(), GetOwnNumberingListIndex(), 2147483647);
  target->AddNumberingListToParagraph(ATargetParagraph, index, GetListLevelIndex());
  if (TdxPieceTable::TdxPreCalculatedNumberingListTexts* texts =
          target->PreCalculatedNumberingListTexts())
    (*texts)[ATargetParagraph] = GetNumberingListText();
}

} // namespace zendrel
