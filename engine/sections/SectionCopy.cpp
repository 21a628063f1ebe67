// Copying a section into another model's main text.
#include "engine/sections/Section.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SafeDocumentModelEditor.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/sections/SectionHeadersFooters.h"

namespace zendrel {

TdxSection* TdxSection::Copy(TdxCustomDocumentModelCopyManager* ACopyManager,
                             bool ASuppressFieldsUpdate) {
  auto target = dynamic_cast<TdxPieceTable*>(ACopyManager->TargetPieceTable());
  if (!target || !target->IsMain())
    RaiseInternalError();
  TdxDocumentModel* targetModel = target->DocumentModel();
  const TdxDocumentModelPosition& position = ACopyManager->TargetPosition();
  const int32_t paragraphIndex = position.ParagraphIndex();
  // No section mark stands in a table cell: copied into one (a paste into a
  // cell), the mark becomes a paragraph mark and the section around the
  // table keeps its page set-up.
  const bool inCell = target->Paragraphs()->GetItem(paragraphIndex)->IsInCell();
  if (targetModel->DocumentCapabilities()->SectionsAllowed() && !inCell)
    targetModel->SafeEditor()->InsertSectionCore(paragraphIndex, position.LogPosition());
  else
    target->InsertParagraph(position.LogPosition(), false);
  TdxSection* result =
      targetModel->Sections()->GetItem(target->LookupSectionIndexByParagraphIndex(paragraphIndex));
  if (inCell)
    return result;
  result->CopyFromCore(this);
  // The paragraph of the section mark takes its formatting once the
  // section's text stands before it (TdxDocumentModelCopyManager::
  // OnTargetSectionInserted).
  result->Headers()->CopyFrom(this, ASuppressFieldsUpdate);
  result->Footers()->CopyFrom(this, ASuppressFieldsUpdate);
  return result;
}

} // namespace zendrel
