// Copying a section into another model's main text.
#include "engine/sections/Section.h"

#include "engine/base/Exceptions.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/SectionHeadersFooters.h"

namespace zendrel {

TdxSection* TdxSection::Copy(TdxCustomDocumentModelCopyManager* ACopyManager) {
  auto target = dynamic_cast<TdxPieceTable*>(ACopyManager->TargetPieceTable());
  if (!target || !target->IsMain())
    RaiseInternalError();
  TdxDocumentModel* targetModel = target->DocumentModel();
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  const int32_t paragraphIndex = position.ParagraphIndex();
  if (targetModel->DocumentCapabilities()->SectionsAllowed())
    targetModel->SafeEditor()->InsertSectionCore(paragraphIndex, position.LogPosition());
  else
    target->InsertParagraph(position.LogPosition(), false);
  TdxSection* result =
      targetModel->Sections()->GetItem(target->LookupSectionIndexByParagraphIndex(paragraphIndex));
  result->CopyFromCore(this);
  auto sourceLast = static_cast<TdxParagraph*>(
      FullModel()->MainPieceTable()->Paragraphs()->GetItem(LastParagraphIndex()));
  auto targetLast =
      static_cast<TdxParagraph*>(target->Paragraphs()->GetItem(result->LastParagraphIndex()));
  sourceLast->CopyFrom(ACopyManager, targetLast);
  // The section's mark keeps its own character formatting, as a paragraph's
  // mark does.
  TdxDocumentCapabilitiesOptions* capabilities = targetModel->DocumentCapabilities();
  if (targetModel->DocumentCapabilities()->SectionsAllowed()) {
    TdxTextRunBase* sourceMark =
        FullModel()->MainPieceTable()->Runs()->GetItem(sourceLast->LastRunIndex());
    TdxTextRunBase* targetMark = target->Runs()->GetItem(targetLast->LastRunIndex());
    if (capabilities->CharacterFormattingAllowed())
      ACopyManager->CopyFormatting(*sourceMark->CharacterProperties(),
                                   *targetMark->CharacterProperties());
    if (capabilities->CharacterStyleAllowed())
      targetMark->SetCharacterStyleIndex(
          ACopyManager->CopiedStyleIndex(sourceMark->CharacterStyle()));
  }
  result->Headers()->CopyFrom(this);
  result->Footers()->CopyFrom(this);
  return result;
}

} // namespace zendrel
