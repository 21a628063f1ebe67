/*
 * Applies paragraph styles and outline levels across the selection, and inserts or refreshes TOC
 * fields and captions. A style command widens each selection item to whole paragraphs, walks them
 * by index and asks its subclass which style each one gets. Heading commands answer with a level,
 * and a negative level diverts to the paragraph's own outline level. The table commands go through
 * the piece table's field updater and drop the temporary layout between updates, so that page
 * numbers are worked out afresh.
 */
#include "engine/commands/TableOfContentsCommands.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/ControlOptions.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/options/CapabilitiesOptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Caps both the heading styles and a paragraph's own outline level; 0 below this range stands for
// body text.
constexpr int32_t MaxHeadingLevel = 9;

// The caret-free editable state of the insertion commands, narrowed to the
// main text.
void EnableInMainTextOnly(TdxRichEditCommand* ACommand, IdxCommandUIState* AState) {
  // Can only switch the state off, so the enabled flag must already hold its final value for the
  // other conditions when this is called.
  if (AState->Enabled())
    AState->SetEnabled(ACommand->ActivePieceTable()->IsMain());
}

} // namespace

// ---- Heading levels ------------------------------------------------------------------

TdxDocumentModelPosition
TdxChangeParagraphStyleCommandBase::CalculateStartPosition(TdxSelectionItem* AItem, bool) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  // The selection may reach past the document's end position, so the start is clamped before the
  // paragraph lookup.
  const int32_t start = std::min(AItem->Interval()->NormalizedStart().LogPosition(),
                                 pieceTable->DocumentEndLogPosition());
  return TdxDocumentModelPosition::FromParagraphStart(pieceTable,
                                                      pieceTable->FindParagraphIndex(start));
}

TdxDocumentModelPosition
TdxChangeParagraphStyleCommandBase::CalculateEndPosition(TdxSelectionItem* AItem, bool) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  const int32_t end = AItem->Interval()->NormalizedEnd().LogPosition();
  const int32_t count = pieceTable->Paragraphs()->Count();
  // The result is an exclusive end index. With paragraphs starting at 0, 10 and 20, an end of 10
  // gives index 1 and leaves paragraph 1 out, while an end of 12 gives index 2 and takes it in.
  int32_t index = count;
  if (end <= pieceTable->DocumentEndLogPosition()) {
    index = pieceTable->FindParagraphIndex(end);
    if (pieceTable->Paragraphs()->GetItem(index)->LogPosition() != end)
      ++index;
  }
  if (index < count)
    return TdxDocumentModelPosition::FromParagraphStart(pieceTable, index);
  // After the last paragraph.
  TdxDocumentModelPosition result(pieceTable);
  // No paragraph exists at this index, so the position is filled in by hand, one past the
  // document's end, with paragraph and run indexes equal to their counts.
  result.SetLogPosition(pieceTable->DocumentEndLogPosition() + 1);
  result.SetParagraphIndex(count);
  result.SetRunIndex(pieceTable->Runs()->Count());
  result.SetRunStartLogPosition(result.LogPosition());
  return result;
}

TdxDocumentModelChangeActions
TdxChangeParagraphStyleCommandBase::ModifyDocumentRange(const TdxDocumentModelPosition& AStart,
                                                        const TdxDocumentModelPosition& AEnd,
                                                        IdxCommandUIState*) {
  TdxPieceTable* pieceTable = ActivePieceTable();
  auto paragraph = [pieceTable](int32_t AIndex) {
    // A paragraph of an unexpected type raises an error instead of being skipped silently.
    auto* result = dynamic_cast<TdxParagraph*>(pieceTable->Paragraphs()->GetItem(AIndex));
    if (!result)
      RaiseInternalError();
    return result;
  };
  const int32_t first = AStart.ParagraphIndex();
  // A caret at a paragraph's start gives equal start and end indexes. Raising the end to first + 1
  // still changes that one paragraph: 1 and 1 become the range 1 to 2.
  const int32_t end = std::max(AEnd.ParagraphIndex(), first + 1);
  for (int32_t i = first; i < end; ++i)
    ChangeParagraphStyle(paragraph(i));
  return {};
}

void TdxChangeParagraphStyleCommandBase::UpdateUIStateCore(IdxCommandUIState* AState) {
  ApplyCommandRestrictionOnEditableControl(AState,
                                           Options()->DocumentCapabilities()->ParagraphStyle());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxChangeParagraphStyleCommandBase::ChangeParagraphStyle(TdxParagraph* AParagraph) {
  // The style is chosen before the reset, because a subclass may read the paragraph's own
  // properties to decide, as SteppedHeadingLevel does.
  const int32_t styleIndex = CalculateParagraphStyleIndex(AParagraph);
  // Formatting set on the paragraph itself would otherwise keep overriding the new style.
  AParagraph->ParagraphProperties()->ResetAllUse();
  AParagraph->SetParagraphStyleIndex(styleIndex);
}

void TdxChangeHeadingLevelCommandBase::ChangeParagraphStyle(TdxParagraph* AParagraph) {
  // The base method asks for the level again through CalculateParagraphStyleIndex, so
  // CalculateHeadingLevel must give the same answer until the paragraph is changed.
  if (CalculateHeadingLevel(AParagraph) >= 0) {
    TdxChangeParagraphStyleCommandBase::ChangeParagraphStyle(AParagraph);
    return;
  }
  const int32_t outlineLevel = CalculateOutlineLevel(AParagraph);
  // A level outside 0 to 9 is ignored and the paragraph stays as it was.
  if (outlineLevel >= 0 && outlineLevel <= MaxHeadingLevel)
    AParagraph->SetOutlineLevel(outlineLevel);
}

int32_t TdxChangeHeadingLevelCommandBase::CalculateParagraphStyleIndex(TdxParagraph* AParagraph) {
  const int32_t level = CalculateHeadingLevel(AParagraph);
  if (level > 0)
    return DocumentModel()->ParagraphStyles()->GetHeadingParagraphStyle(level);
  if (level == 0)
    return DocumentModel()->ParagraphStyles()->DefaultItemIndex();
  return AParagraph->ParagraphStyleIndex();
}

int32_t TdxChangeHeadingLevelCommandBase::SteppedHeadingLevel(TdxParagraph* AParagraph,
                                                              int32_t ADelta) {
  // A paragraph with its own outline level is stepped by SteppedOutlineLevel; -1 sends the caller
  // there.
  if (AParagraph->ParagraphProperties()->OutlineLevel() != 0)
    return -1;
  const int32_t styleLevel = AParagraph->ParagraphStyle()->ParagraphProperties()->OutlineLevel();
  // Text whose style has no level becomes heading 1 in either direction. Otherwise the result
  // stays within 1 to 9: 9 stepped up remains 9, and 1 stepped down remains 1.
  if (styleLevel == 0)
    return 1;
  return std::min(MaxHeadingLevel, std::max(styleLevel + ADelta, 1));
}

int32_t TdxChangeHeadingLevelCommandBase::SteppedOutlineLevel(TdxParagraph* AParagraph,
                                                              int32_t ADelta) {
  // The floor here is 0, not 1: an own level of 1 stepped down gives 0, which SteppedHeadingLevel
  // treats as having no own level.
  return std::min(MaxHeadingLevel,
                  std::max(AParagraph->ParagraphProperties()->OutlineLevel() + ADelta, 0));
}

int32_t TdxIncrementParagraphOutlineLevelCommand::CalculateHeadingLevel(TdxParagraph* AParagraph) {
  return SteppedHeadingLevel(AParagraph, 1);
}

int32_t TdxIncrementParagraphOutlineLevelCommand::CalculateOutlineLevel(TdxParagraph* AParagraph) {
  return SteppedOutlineLevel(AParagraph, 1);
}

int32_t TdxDecrementParagraphOutlineLevelCommand::CalculateHeadingLevel(TdxParagraph* AParagraph) {
  return SteppedHeadingLevel(AParagraph, -1);
}

int32_t TdxDecrementParagraphOutlineLevelCommand::CalculateOutlineLevel(TdxParagraph* AParagraph) {
  return SteppedOutlineLevel(AParagraph, -1);
}

String HeadingLevelCaption(int32_t ALevel) {
  return Format(GetResString(sdxRichEditCommandSetParagraphHeadingLevelMenuCaption), {ALevel});
}

// ---- Tables -------------------------------------------------------------------------------

void TdxInsertTableOfContentsCoreBaseCommand::AfterFieldCreated(TdxField* AField) {
  TdxDocumentModel* model = DocumentModel();
  TdxFieldUpdater* updater = ActivePieceTable()->FieldUpdater();
  // Layout from before the field existed must not supply page numbers, so it is dropped before
  // each update and once more after the last.
  model->ResetTemporaryLayout();
  updater->UpdateFieldAndNestedFields(AField);
  model->ResetTemporaryLayout();
  // If the first pass fills two pages with entries, a heading it found on page 3 now lies on page
  // 5; this pass picks up the shifted number.
  updater->UpdateFieldAndNestedFields(AField);
  model->ResetTemporaryLayout();
}

void TdxInsertTableOfContentsCoreBaseCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  TdxInsertFieldCoreCommand::UpdateUIStateCore(AState);
  EnableInMainTextOnly(this, AState);
}

void TdxUpdateTableOfContentsCommand::ExecuteCore() {
  TdxDocumentModel* model = DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  // Groups the updates of all tables into one undo step.
  TdxHistoryTransaction transaction(model->History());
  model->ResetTemporaryLayout();
  for (TdxField* field : main->GetTocFields()) {
    main->FieldUpdater()->UpdateFieldAndNestedFields(field);
    // A rebuilt table may change length and move later pages, so the next table must not read the
    // old layout.
    model->ResetTemporaryLayout();
  }
}

void TdxUpdateTableOfContentsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  CheckExecutedAtUIThread();
  AState->SetEnabled(IsContentEditable() && ActivePieceTable()->CanContainCompositeContent());
  AState->SetVisible(true);
}

// ---- Captions -----------------------------------------------------------------------------

void TdxInsertCaptionCommandBase::AddCoreCommands() {
  // Queued ahead of the base class's commands, so that the field follows the label and the blank.
  Commands().Add(std::make_unique<TdxInsertTextCoreCommand>(Control(), GetCaptionPrefix() + u" "));
  TdxTransactedInsertObjectCommand::AddCoreCommands();
}

// ---- The drop-down and gallery entries -------------------------------------------------

void TdxAddParagraphsToTableOfContentsCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  if (!ActivePieceTable()->CanContainCompositeContent()) {
    AState->SetEnabled(false);
    return;
  }
  AState->SetEnabled(IsContentEditable());
  AState->SetVisible(true);
  // Passing the current flag carries the editability result into the capability check.
  ApplyCommandRestrictionOnEditableControl(
      AState, Options()->DocumentCapabilities()->ParagraphStyle(), AState->Enabled());
  ApplyDocumentProtectionToSelectedParagraphs(AState);
}

void TdxInsertTableOfFiguresPlaceholderCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  AState->SetEnabled(ActivePieceTable()->IsMain());
}

void TdxInsertCaptionPlaceholderCommand::UpdateUIStateCore(IdxCommandUIState* AState) {
  EnableInMainTextOnly(this, AState);
}

} // namespace zendrel
