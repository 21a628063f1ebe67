/*
 * Edits a piece table through command objects that share one sequence: open a model update and a
 * history transaction, find the place, make the edit, report the changed runs, then close both.
 * Execute drives that sequence, and the derived commands fill in its steps for text, paragraphs,
 * pictures, custom objects, fields and deletions. Constructors check their arguments, so a bad one
 * raises before an update is open. The paragraph or run index found in the preparing steps is kept
 * in the command and used again by the edit and the report. The TdxSimplePieceTable methods at the
 * end wrap the commands, and ReplaceText combines an insertion and a deletion under one update and
 * one transaction.
 */
#include "engine/model/PieceTableCommands.h"

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldHistoryItems.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DeleteContentOperation.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/InputPosition.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlineCustomObjectRun.h"
#include "engine/objects/OfficeImage.h"
#include "platform/core/CoreExceptions.h"
#include "platform/core/StringUtils.h"

namespace zendrel {

namespace {

// Calls AInsertLine for every line of AText and AInsertBreak for every line
// break: CR, LF and CR LF are one break each, LF CR two.
template <class TLine, class TBreak>
void ForEachLine(const String& AText, TLine AInsertLine, TBreak AInsertBreak) {
  const size_t count = AText.size();
  size_t i = 0;
  while (i < count) {
    // One round takes a line and the break after it. "a", CR, LF, LF, "b" gives line "a", break,
    // break, line "b"; a text that ends without a break ends with a line and no extra break.
    size_t j = i;
    while (j < count && AText[j] != 13 && AText[j] != 10)
      ++j;
    // Blank lines produce only their break. The callback must not get an empty string, because the
    // insert-text commands raise on one.
    if (j > i)
      AInsertLine(AText.substr(i, j - i));
    if (j < count) {
      // Two separate tests and not an either-or, so that CR followed by LF is consumed as a pair.
      // For LF CR the first test fails, LF is taken alone, and CR is met again in the next round
      // as a break of its own.
      if (AText[j] == 13)
        ++j;
      if (j < count && AText[j] == 10)
        ++j;
      AInsertBreak();
    }
    i = j;
  }
}

} // namespace

// ---- TdxCustomPieceTableCommand ----

TdxCustomPieceTableCommand::TdxCustomPieceTableCommand(TdxSimplePieceTable* APieceTable)
    : FPieceTable(APieceTable) {
  // Derived constructors run after this check and use APieceTable without testing it again.
  if (!APieceTable)
    RaiseArgumentNil(u"APieceTable");
}

TdxCustomPieceTableCommand::~TdxCustomPieceTableCommand() = default;

TdxSimpleDocumentModel* TdxCustomPieceTableCommand::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

// ExecuteCore is followed by AfterExecute whether it returns or raises, because a half-done edit
// has still changed runs that must be reported and has an update to close. If BeforeExecute
// raises, AfterExecute is not called: by then the update has been closed already. If AfterExecute
// itself raises after a failed edit, its exception replaces the first one, and merging is reset
// either way.
void TdxCustomPieceTableCommand::Execute() {
  try {
    BeforeExecute();
    try {
      ExecuteCore();
    } catch (...) {
      AfterExecute();
      throw;
    }
    AfterExecute();
  } catch (...) {
    // Whatever a failed edit left behind, typing must not continue the run
    // it last inserted.
    DocumentModel()->ResetMerging();
    throw;
  }
}

void TdxCustomPieceTableCommand::BeforeExecute() {
  FTransaction = BeginCommandUpdate(DocumentModel());
  // A position that fails here must not leave the update open.
  try {
    // The order matters: the insert commands set their paragraph index in PrepareExecution, and
    // PrepareChangeRange reads it.
    PrepareExecution();
    PrepareChangeRange();
  } catch (...) {
    CloseUpdate();
    throw;
  }
}

// Changes are reported while the update and the transaction are still open. A failing report still
// closes both, otherwise the BeginUpdate made at the start would stay without its EndUpdate.
void TdxCustomPieceTableCommand::AfterExecute() {
  try {
    ReportChanges();
  } catch (...) {
    CloseUpdate();
    throw;
  }
  CloseUpdate();
}

void TdxCustomPieceTableCommand::CloseUpdate() {
  EndCommandUpdate(DocumentModel(), FTransaction);
}

// Opens the update first and the transaction inside it. If the transaction cannot be made, the
// caller gets no object to close, so the update is ended here. A successful call must be matched
// by one EndCommandUpdate.
std::unique_ptr<TdxHistoryTransaction> BeginCommandUpdate(TdxCustomDocumentModel* AModel) {
  AModel->BeginUpdate();
  try {
    return std::make_unique<TdxHistoryTransaction>(AModel->History());
  } catch (...) {
    AModel->EndUpdate();
    throw;
  }
}

// Closes in the reverse order of BeginCommandUpdate: the transaction ends while the model is still
// being updated, then the update ends, even when the transaction raises. ATransaction is emptied
// by release before the delete runs, so a raising destructor cannot lead to a second delete.
void EndCommandUpdate(TdxCustomDocumentModel* AModel,
                      std::unique_ptr<TdxHistoryTransaction>& ATransaction) {
  try {
    // Ending the transaction may raise: the object goes through delete, not
    // through the unique pointer, whose reset may not throw.
    delete ATransaction.release();
  } catch (...) {
    AModel->EndUpdate();
    throw;
  }
  AModel->EndUpdate();
}

// ---- TdxPieceTableInsertObjectCommand ----

void TdxPieceTableInsertObjectCommand::PrepareExecution() {
  // FindInsertParagraphIndex is the step in which the insert commands differ: some search by log
  // position, others take the paragraph from an input position. The index is found once, before
  // anything is inserted, and stays fixed for the edit and for both change reports.
  FParagraphIndex = FindInsertParagraphIndex();
}

// Moves the start of the reported range back by one paragraph when the given one is the last of
// its section, except in the first section. With paragraphs 0 to 3 in section 0 and 4 to 6 in
// section 1, index 6 gives 5, while 5 and 3 stay as they are. A section index outside the
// collection leaves the paragraph unchanged, which also covers a table without sections.
int32_t GetApplyChangesParagraphIndex(TdxSimplePieceTable* APieceTable, int32_t AParagraphIndex) {
  const int32_t sectionIndex = APieceTable->LookupSectionIndexByParagraphIndex(AParagraphIndex);
  TdxCustomSectionCollection* sections = APieceTable->DocumentModel()->Sections();
  if (sectionIndex > 0 && sectionIndex < sections->Count() &&
      (*sections)[sectionIndex]->LastParagraphIndex() == AParagraphIndex && AParagraphIndex > 0)
    return AParagraphIndex - 1;
  return AParagraphIndex;
}

// Reports the range before the edit as well as after it. The start may lie one paragraph before
// the insertion, but the end is always taken from the paragraph of the insertion itself.
void TdxPieceTableInsertObjectCommand::PrepareChangeRange() {
  TdxSimplePieceTable* table = PieceTable();
  FApplyChangesParagraphIndex = GetApplyChangesParagraphIndex(table, FParagraphIndex);
  TdxSimpleParagraphCollection* paragraphs = table->Paragraphs();
  table->ApplyChanges(GetChangeType(),
                      paragraphs->GetItem(FApplyChangesParagraphIndex)->FirstRunIndex(),
                      paragraphs->GetItem(FParagraphIndex)->LastRunIndex() + 1);
}

// The paragraph indexes are those saved before the edit, but the run indexes are read again,
// because the insertion has added runs and the old numbers no longer bound the paragraph.
void TdxPieceTableInsertObjectCommand::ReportChanges() {
  TdxSimplePieceTable* table = PieceTable();
  TdxSimpleParagraphCollection* paragraphs = table->Paragraphs();
  table->ApplyChanges(GetChangeType(),
                      paragraphs->GetItem(FApplyChangesParagraphIndex)->FirstRunIndex(),
                      paragraphs->GetItem(FParagraphIndex)->LastRunIndex());
}

// ---- At a log position ----

TdxPieceTableInsertObjectAtLogPositionCommand::TdxPieceTableInsertObjectAtLogPositionCommand(
    TdxSimplePieceTable* APieceTable, int32_t ALogPosition, bool AForceVisible)
    : TdxPieceTableInsertObjectCommand(APieceTable), FForceVisible(AForceVisible),
      FLogPosition(ALogPosition) {
  // The document end itself is a valid place to insert; with the end at 20, position 20 passes and
  // 21 raises.
  if (ALogPosition < 0 || ALogPosition > APieceTable->DocumentEndLogPosition())
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

int32_t TdxPieceTableInsertObjectAtLogPositionCommand::FindInsertParagraphIndex() {
  return PieceTable()->FindParagraphIndex(FLogPosition, true);
}

TdxPieceTableInsertTextAtLogPositionCommand::TdxPieceTableInsertTextAtLogPositionCommand(
    TdxSimplePieceTable* APieceTable, int32_t ALogPosition, const String& AText, bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FText(AText) {
  if (AText.empty())
    RaiseInvalidArgument(u"text", AText);
}

void TdxPieceTableInsertTextAtLogPositionCommand::ExecuteCore() {
  PieceTable()->InsertTextCore(ParagraphIndex(), LogPosition(), FText, ForceVisible());
}

void TdxPieceTableInsertPlainTextAtLogPositionCommand::ExecuteCore() {
  InsertLines(LogPosition(), Text());
}

// Inserts through InsertText and InsertParagraph, which are commands of their own, nested in the
// update and transaction of this one. The position is tracked by hand: "ab", CR, LF, "cd" at 10
// puts "ab" at 10, the paragraph mark at 12 and "cd" at 13, and ends at 15. CR LF moves the
// position by one, not two, since it becomes a single mark.
void TdxPieceTableInsertPlainTextAtLogPositionCommand::InsertLines(int32_t APosition,
                                                                   const String& AText) {
  TdxSimplePieceTable* table = PieceTable();
  int32_t position = APosition;
  TdxTextRunBase* firstRun = nullptr;
  ForEachLine(
      AText,
      [&](const String& ALine) {
        table->InsertText(position, ALine, ForceVisible());
        // Must be read right after InsertText, before the next insertion replaces the last
        // inserted run.
        TdxTextRunBase* run = table->LastInsertedRunInfo()->Run();
        if (!firstRun)
          firstRun = run;
        else {
          // All lines look like the first one.
          const TdxCharacterFormattingBase* formatting = firstRun->CharacterProperties()->Info();
          run->ApplyFormatting(formatting->Info(), formatting->Options(),
                               firstRun->CharacterStyleIndex(), ForceVisible());
        }
        position += int32_t(ALine.size());
      },
      [&] {
        table->InsertParagraph(position, ForceVisible());
        ++position;
      });
}

// Numbering comes second because it works on the inserted paragraph, which has to exist under
// ParagraphIndex by then.
void TdxPieceTableInsertParagraphAtLogPositionCommand::ExecuteCore() {
  PieceTable()->InsertParagraphCore(ParagraphIndex(), LogPosition(), ForceVisible());
  PieceTable()->ApplyNumberingToInsertedParagraph(ParagraphIndex());
}

TdxPieceTableInsertParagraphAtInputPositionCommand::
    TdxPieceTableInsertParagraphAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                       int32_t ALogPosition, bool AForceVisible,
                                                       TdxInputPosition* AInputPosition)
    : TdxPieceTableInsertParagraphAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FInputPosition(AInputPosition) {
  if (!AInputPosition)
    RaiseArgumentNil(u"AInputPosition");
}

void TdxPieceTableInsertParagraphAtInputPositionCommand::ExecuteCore() {
  TdxSimplePieceTable* table = PieceTable();
  const int32_t runIndex =
      table->InsertParagraphCore(ParagraphIndex(), LogPosition(), ForceVisible());
  // InsertParagraphCore returns the index of the run it made, and that run takes its formatting
  // from the input position. The input position plays no part in choosing the place; LogPosition
  // alone does that.
  table->Runs()->GetItem(runIndex)->ApplyFormatting(*FInputPosition, false);
  table->ApplyNumberingToInsertedParagraph(ParagraphIndex());
}

TdxPieceTableInsertInlinePictureAtLogPositionCommand::
    TdxPieceTableInsertInlinePictureAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                                         int32_t ALogPosition,
                                                         const TdxOfficeImageReference* AImage,
                                                         int32_t AScaleX, int32_t AScaleY,
                                                         bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FScaleX(AScaleX), FScaleY(AScaleY) {
  if (!AImage)
    RaiseArgumentNil(u"AImage");
  // The clone is bound to the image cache of the document being edited, and ExecuteCore inserts
  // this clone and not the caller's reference. The null check has to come first because Clone is
  // called on AImage.
  FImage = AImage->Clone(DocumentModel()->ImageCache());
}

TdxPieceTableInsertInlinePictureAtLogPositionCommand::
    ~TdxPieceTableInsertInlinePictureAtLogPositionCommand() = default;

void TdxPieceTableInsertInlinePictureAtLogPositionCommand::ExecuteCore() {
  FResult = PieceTable()->InsertInlineImageCore(ParagraphIndex(), LogPosition(), FImage.get(),
                                                ForceVisible(), float(FScaleX), float(FScaleY));
}

TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand::
    TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand(TdxSimplePieceTable* APieceTable,
                                                              int32_t ALogPosition,
                                                              IdxInlineCustomObject* ACustomObject,
                                                              int32_t AScaleX, int32_t AScaleY,
                                                              bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FCustomObject(ACustomObject), FScaleX(AScaleX), FScaleY(AScaleY) {
  if (!ACustomObject)
    RaiseArgumentNil(u"ACustomObject");
}

TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand::
    ~TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand() = default;

void TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand::ExecuteCore() {
  // The scales come before the visibility flag here, while InsertInlineImageCore takes the flag
  // first. Bool and float convert to each other silently in C++, so arguments in the wrong order
  // may still compile.
  PieceTable()->InsertInlineCustomObjectCore(ParagraphIndex(), LogPosition(), FCustomObject.Get(),
                                             float(FScaleX), float(FScaleY), ForceVisible());
}

// ---- Fields ----

TdxPieceTableCreateFieldCommand::TdxPieceTableCreateFieldCommand(TdxSimplePieceTable* APieceTable,
                                                                 int32_t ALogPosition,
                                                                 int32_t ALength,
                                                                 bool AForceVisible)
    : TdxPieceTableInsertObjectAtLogPositionCommand(APieceTable, ALogPosition, AForceVisible),
      FLength(ALength) {
  // Zero is accepted and makes a field with empty code. A length that runs past the document is
  // not refused here but cut in ExecuteCore.
  if (ALength < 0)
    RaiseInvalidArgumentInt(u"length", ALength);
}

// Turns existing content into field code by putting marks around it; the result stays empty, as
// its end mark directly follows the code end mark. For position 5 and length 3 the code ends at 8,
// so the marks go to 5, 9 and 10.
void TdxPieceTableCreateFieldCommand::ExecuteCore() {
  TdxSimplePieceTable* table = PieceTable();
  // Added in 64 bits, since a large length would overflow 32 bits before the minimum could cut it
  // to the document end.
  const int32_t end =
      int32_t(std::min<int64_t>(int64_t(LogPosition()) + FLength, table->DocumentEndLogPosition()));
  const int32_t endParagraph = table->FindParagraphIndex(end);
  // Groups the three marks and the field item in the history, inside the transaction that Execute
  // has opened. The marks go in from front to back, so a later one does not shift the run indexes
  // already stored in the item.
  TdxHistoryTransaction transaction(DocumentModel()->History());
  auto item = std::make_unique<TdxAddFieldHistoryItem>(table);
  // Each mark moves the later positions by one.
  item->SetCodeStartRunIndex(
      table->InsertFieldCodeStartRunCore(ParagraphIndex(), LogPosition(), ForceVisible()));
  item->SetCodeEndRunIndex(table->InsertFieldCodeEndRunCore(endParagraph, end + 1, ForceVisible()));
  item->SetResultEndRunIndex(
      table->InsertFieldResultEndRunCore(endParagraph, end + 2, ForceVisible()));
  // The plain pointer is taken before the move, which leaves item empty. The field index can be
  // read only after AddAndExecute, because running the item is what adds the field.
  TdxAddFieldHistoryItem* added = item.get();
  AddAndExecute(DocumentModel()->History(), std::move(item));
  FInsertedField = table->Fields()->GetItem(added->InsertedFieldIndex());
}

TdxPieceTableCreateFieldWithResultCommand::TdxPieceTableCreateFieldWithResultCommand(
    TdxSimplePieceTable* APieceTable, int32_t AStartCode, int32_t AEndCode, int32_t AResultLength,
    bool AForceVisible)
    : TdxPieceTableInsertObjectCommand(APieceTable), FStartCode(AStartCode), FEndCode(AEndCode),
      FResultLength(AResultLength), FForceVisible(AForceVisible) {
  const int32_t documentEnd = APieceTable->DocumentEndLogPosition();
  if (AStartCode < 0 || AStartCode > documentEnd)
    RaiseInvalidArgumentInt(u"startCode", AStartCode);
  // The code end may equal its start, which gives an empty code, but may not lie before it. The
  // result length has no upper check because ExecuteCore cuts it to the document end.
  if (AEndCode < AStartCode || AEndCode > documentEnd)
    RaiseInvalidArgumentInt(u"endCode", AEndCode);
  if (AResultLength < 0)
    RaiseInvalidArgumentInt(u"resultLength", AResultLength);
}

int32_t TdxPieceTableCreateFieldWithResultCommand::FindInsertParagraphIndex() {
  return PieceTable()->FindParagraphIndex(FStartCode);
}

// Marks existing content as code and the content right after it as result. With code from 2 to 5
// and a result length of 4, the start mark goes to 2, the code end mark to 5 + 1 = 6 and the
// result end mark to 6 + 4 + 1 = 11. The document end is read anew for each limit because every
// mark inserted moves it.
void TdxPieceTableCreateFieldWithResultCommand::ExecuteCore() {
  TdxSimplePieceTable* table = PieceTable();
  TdxHistoryTransaction transaction(DocumentModel()->History());
  auto item = std::make_unique<TdxAddFieldHistoryItem>(table);
  item->SetCodeStartRunIndex(InsertCodeStartRun());
  // Each mark moves the later positions by one; a mark past the end lands
  // at the end.
  const int32_t codeEnd = std::min(FEndCode + 1, table->DocumentEndLogPosition());
  item->SetCodeEndRunIndex(InsertCodeEndRun(codeEnd));
  const int32_t resultEnd = int32_t(
      std::min<int64_t>(int64_t(codeEnd) + FResultLength + 1, table->DocumentEndLogPosition()));
  item->SetResultEndRunIndex(InsertResultEndRun(resultEnd));
  TdxAddFieldHistoryItem* added = item.get();
  AddAndExecute(DocumentModel()->History(), std::move(item));
  FInsertedField = table->Fields()->GetItem(added->InsertedFieldIndex());
}

int32_t TdxPieceTableCreateFieldWithResultCommand::InsertCodeStartRun() {
  return PieceTable()->InsertFieldCodeStartRunCore(ParagraphIndex(), FStartCode, FForceVisible);
}

// The paragraph is looked up at insertion time, so it matches a position that already counts the
// marks inserted before.
int32_t TdxPieceTableCreateFieldWithResultCommand::InsertCodeEndRun(int32_t ALogPosition) {
  TdxSimplePieceTable* table = PieceTable();
  return table->InsertFieldCodeEndRunCore(table->FindParagraphIndex(ALogPosition), ALogPosition,
                                          FForceVisible);
}

int32_t TdxPieceTableCreateFieldWithResultCommand::InsertResultEndRun(int32_t ALogPosition) {
  TdxSimplePieceTable* table = PieceTable();
  return table->InsertFieldResultEndRunCore(table->FindParagraphIndex(ALogPosition), ALogPosition,
                                            FForceVisible);
}

TdxPieceTableDeleteFieldWithoutResultCommand::TdxPieceTableDeleteFieldWithoutResultCommand(
    TdxSimplePieceTable* APieceTable, TdxField* AField)
    : TdxCustomPieceTableCommand(APieceTable), FField(AField) {
  // A field of another piece table is refused: its run indexes would point at unrelated runs here.
  if (!AField || AField->PieceTable() != APieceTable)
    RaiseInvalidArgumentObject(u"AField", AField);
}

void TdxPieceTableDeleteFieldWithoutResultCommand::PrepareChangeRange() {
  // Saved now because ReportChanges needs the start of the change after the field has been
  // removed.
  FRunIndex = FField->Code().Start();
}

// Removes the field and its code but keeps the result as ordinary content. The field objects leave
// the collection first and the runs follow, so the three run indexes are copied before FField is
// removed.
void TdxPieceTableDeleteFieldWithoutResultCommand::ExecuteCore() {
  TdxSimplePieceTable* table = PieceTable();
  const int32_t codeStart = FField->Code().Start();
  const int32_t codeEnd = FField->Code().End();
  const int32_t resultEnd = FField->Result().End();
  // Fields inside the code go with its runs; left in the collection they
  // would point at runs that are gone. The last first keeps the indexes.
  std::vector<int32_t> inner = table->GetChildFieldIndexes(FField);
  // The test separates fields nested in the code from those in the result, which must survive.
  // With the code end mark at run 9, a child ending at run 7 is removed and one ending at run 12
  // stays.
  for (auto i = inner.rbegin(); i != inner.rend(); ++i)
    if (table->Fields()->GetItem(*i)->LastRunIndex() < codeEnd)
      table->RemoveField(table->Fields()->GetItem(*i));
  table->RemoveField(FField);
  TdxUnsafeDocumentModelEditor* editor = DocumentModel()->UnsafeEditor();
  if (table->Runs()->GetItem(codeStart)->Paragraph() ==
      table->Runs()->GetItem(codeEnd)->Paragraph()) {
    // The count includes both code marks. With the code at runs 4 to 7 and the result end mark at
    // run 10, four runs are deleted from 4, the mark moves to 10 - 4 = 6, and one run is deleted
    // there.
    const int32_t codeRunCount = codeEnd - codeStart + 1;
    editor->DeleteRuns(table, codeStart, codeRunCount);
    editor->DeleteRuns(table, resultEnd - codeRunCount, 1);
    return;
  }
  // A code that holds paragraph marks: removing them joins paragraphs,
  // which only the delete-content operation does. The result end mark goes
  // first so that the code keeps its positions. The code's fields are gone
  // already; a field holding this one stays even when its result was only
  // this field's result.
  const int32_t codeStartPosition = table->GetRunLogPosition(codeStart);
  // The end mark takes up one position and belongs to the deleted range, hence the 1: a code
  // starting at 20 with its end mark at 31 has length 12.
  const int32_t codeLength = table->GetRunLogPosition(codeEnd) + 1 - codeStartPosition;
  editor->DeleteRuns(table, resultEnd, 1);
  std::unique_ptr<TdxCustomDeleteContentOperation> deletion = table->CreateDeleteContentOperation();
  deletion->SetAllowPartiallyDeletingField(true);
  deletion->SetLeaveFieldIfResultIsRemoved(true);
  deletion->Execute(codeStartPosition, codeLength, false);
}

void TdxPieceTableDeleteFieldWithoutResultCommand::ReportChanges() {
  // The report runs from the old code start to the end of the table, since everything behind the
  // removed runs has moved.
  PieceTable()->ApplyChanges(TdxDocumentModelChangeType::DeleteContent, FRunIndex, MaxInt);
}

// ---- At an input position ----

TdxPieceTableInsertObjectAtInputPositionCommand::TdxPieceTableInsertObjectAtInputPositionCommand(
    TdxSimplePieceTable* APieceTable, TdxInputPosition* APosition, bool AForceVisible)
    : TdxPieceTableInsertObjectCommand(APieceTable), FForceVisible(AForceVisible),
      FPosition(APosition) {
  if (!APosition)
    RaiseArgumentNil(u"APosition");
  // The position is checked when the command is made, but only its pointer is kept. It must
  // therefore outlive the command and still be valid when Execute runs.
  APieceTable->CheckInsertPosition(APosition->ParagraphIndex(), APosition->LogPosition());
}

int32_t TdxPieceTableInsertObjectAtInputPositionCommand::FindInsertParagraphIndex() {
  return FPosition->ParagraphIndex();
}

TdxPieceTableInsertTextAtInputPositionCommand::TdxPieceTableInsertTextAtInputPositionCommand(
    TdxSimplePieceTable* APieceTable, TdxInputPosition* AInputPosition, const String& AText,
    bool AForceVisible)
    : TdxPieceTableInsertObjectAtInputPositionCommand(APieceTable, AInputPosition, AForceVisible),
      FText(AText) {
  if (AText.empty())
    RaiseInvalidArgument(u"text", AText);
}

void TdxPieceTableInsertTextAtInputPositionCommand::ExecuteCore() {
  PieceTable()->InsertTextCore(*Position(), FText, ForceVisible());
}

TdxPieceTableInsertPlainTextAtInputPositionCommand::
    TdxPieceTableInsertPlainTextAtInputPositionCommand(TdxSimplePieceTable* APieceTable,
                                                       TdxInputPosition* AInputPosition,
                                                       const String& AText)
    : TdxPieceTableInsertObjectAtInputPositionCommand(APieceTable, AInputPosition, false),
      FText(AText) {
  if (AText.empty())
    RaiseInvalidArgument(u"text", AText);
}

void TdxPieceTableInsertPlainTextAtInputPositionCommand::ExecuteCore() {
  InsertLines(*Position(), FText);
}

// Unlike the log position variant, no position is counted here: the same APosition is handed to
// each insertion, and the loop relies on those calls to move it on. They are core calls and not
// nested commands, so changes are reported once for the whole text.
void TdxPieceTableInsertPlainTextAtInputPositionCommand::InsertLines(TdxInputPosition& APosition,
                                                                     const String& AText) {
  TdxSimplePieceTable* table = PieceTable();
  ForEachLine(
      AText, [&](const String& ALine) { table->InsertTextCore(APosition, ALine, false); },
      [&] { table->InsertParagraphCore(APosition); });
}

// ---- TdxPieceTableDeleteTextCommand ----

TdxPieceTableDeleteTextCommand::TdxPieceTableDeleteTextCommand(TdxSimplePieceTable* APieceTable,
                                                               int32_t ALogPosition,
                                                               int32_t ALength)
    : TdxCustomPieceTableCommand(APieceTable), FLogPosition(ALogPosition), FLength(ALength) {
  if (ALogPosition < 0)
    RaiseInvalidArgumentInt(u"logPosition", ALogPosition);
}

void TdxPieceTableDeleteTextCommand::PrepareChangeRange() {
  // Found before the deletion, while FLogPosition still refers to the old content; ReportChanges
  // corrects it when the paragraph is gone afterwards.
  FParagraphIndex = PieceTable()->FindParagraphIndex(FLogPosition);
}

TdxPieceTableDeleteTextCommand::~TdxPieceTableDeleteTextCommand() = default;

// Takes ownership of an operation made in advance. Without one, ExecuteCore asks the piece table
// for it.
void TdxPieceTableDeleteTextCommand::SetOperation(
    std::unique_ptr<TdxCustomDeleteContentOperation> AOperation) {
  FOperation = std::move(AOperation);
}

void TdxPieceTableDeleteTextCommand::ExecuteCore() {
  // A preset operation is used for one execution only: the move leaves FOperation empty.
  std::unique_ptr<TdxCustomDeleteContentOperation> operation =
      FOperation ? std::move(FOperation) : PieceTable()->CreateDeleteContentOperation();
  // The four options are set from the command in both cases, so values placed on a preset
  // operation beforehand are overwritten.
  operation->SetAllowPartiallyDeletingField(FAllowPartiallyDeletingField);
  operation->SetBackspacePressed(FBackspacePressed);
  operation->SetForceRemoveInnerFields(FForceRemoveInnerFields);
  operation->SetLeaveFieldIfResultIsRemoved(FLeaveFieldIfResultIsRemoved);
  FSectionBreakDeleted = operation->Execute(FLogPosition, FLength, FDocumentLastParagraphSelected);
}

// The saved paragraph index may no longer exist, so it is brought back into range before it is
// used. When a section break was deleted, the report starts at the first paragraph of the section
// that now holds the place.
void TdxPieceTableDeleteTextCommand::ReportChanges() {
  TdxSimplePieceTable* table = PieceTable();
  if (FSectionBreakDeleted) {
    // A paragraph past the last section's (the deletion took the end of the
    // document) belongs to the last section; a part without sections keeps
    // the paragraph.
    TdxCustomSectionCollection* sections = DocumentModel()->Sections();
    const int32_t sectionIndex =
        std::min(table->LookupSectionIndexByParagraphIndex(FParagraphIndex), sections->Count() - 1);
    if (sectionIndex >= 0)
      FParagraphIndex = (*sections)[sectionIndex]->FirstParagraphIndex();
  }
  // If the deletion leaves 5 paragraphs and the saved index is 7, the report starts at paragraph
  // 4.
  FParagraphIndex = std::min(FParagraphIndex, table->Paragraphs()->Count() - 1);
  table->ApplyChanges(TdxDocumentModelChangeType::DeleteContent,
                      table->Paragraphs()->GetItem(FParagraphIndex)->FirstRunIndex(), MaxInt);
}

// ---- TdxSimplePieceTable: the edits as commands ----

void TdxSimplePieceTable::InsertText(int32_t ALogPosition, const String& AText,
                                     bool AForceVisible) {
  TdxPieceTableInsertTextAtLogPositionCommand command(this, ALogPosition, AText, AForceVisible);
  command.Execute();
}

void TdxSimplePieceTable::InsertText(TdxInputPosition& APosition, const String& AText,
                                     bool AForceVisible) {
  // The command keeps a pointer to the caller's position, which is fine because it lives no longer
  // than this call.
  TdxPieceTableInsertTextAtInputPositionCommand command(this, &APosition, AText, AForceVisible);
  command.Execute();
}

void TdxSimplePieceTable::InsertPlainText(int32_t ALogPosition, const String& AText,
                                          bool AForceVisible) {
  TdxPieceTableInsertPlainTextAtLogPositionCommand command(this, ALogPosition, AText,
                                                           AForceVisible);
  command.Execute();
}

void TdxSimplePieceTable::InsertPlainText(TdxInputPosition& APosition, const String& AText) {
  TdxPieceTableInsertPlainTextAtInputPositionCommand command(this, &APosition, AText);
  command.Execute();
}

TdxSimpleParagraph* TdxSimplePieceTable::InsertParagraph(int32_t ALogPosition, bool AForceVisible) {
  TdxPieceTableInsertParagraphAtLogPositionCommand command(this, ALogPosition, AForceVisible);
  command.Execute();
  // The index was found before the insertion and is the one whose paragraph got the numbering as
  // the inserted one, so the same index returns it.
  return Paragraphs()->GetItem(command.ParagraphIndex());
}

TdxSimpleParagraph* TdxSimplePieceTable::InsertParagraph(TdxInputPosition& AInputPosition,
                                                         int32_t ALogPosition, bool AForceVisible) {
  TdxPieceTableInsertParagraphAtInputPositionCommand command(this, ALogPosition, AForceVisible,
                                                             &AInputPosition);
  command.Execute();
  return Paragraphs()->GetItem(command.ParagraphIndex());
}

TdxTextRunBase* TdxSimplePieceTable::InsertInlinePicture(int32_t ALogPosition,
                                                         const TdxOfficeImageReference* AImage,
                                                         int32_t AScaleX, int32_t AScaleY,
                                                         bool AForceVisible) {
  TdxPieceTableInsertInlinePictureAtLogPositionCommand command(this, ALogPosition, AImage, AScaleX,
                                                               AScaleY, AForceVisible);
  command.Execute();
  return command.Result();
}

TdxTextRunBase* TdxSimplePieceTable::InsertInlinePicture(int32_t ALogPosition,
                                                         std::unique_ptr<TdxOfficeImage>& AImage,
                                                         int32_t AScaleX, int32_t AScaleY,
                                                         bool AForceVisible) {
  // This reference lives only until the method returns. That is enough, because the command clones
  // it for the insertion.
  std::unique_ptr<TdxOfficeImageReference> image = DocumentModel()->CreateImage(AImage);
  return InsertInlinePicture(ALogPosition, image.get(), AScaleX, AScaleY, AForceVisible);
}

void TdxSimplePieceTable::InsertInlineCustomObject(int32_t ALogPosition,
                                                   IdxInlineCustomObject* ACustomObject,
                                                   int32_t AScaleX, int32_t AScaleY,
                                                   bool AForceVisible) {
  TdxPieceTableInsertInlineCustomObjectAtLogPositionCommand command(
      this, ALogPosition, ACustomObject, AScaleX, AScaleY, AForceVisible);
  command.Execute();
}

// Inserts the new text behind the old range and then deletes the range, so the deletion can use
// the original position and length. Replacing 2 characters at 3 inserts at 5 and then deletes from
// 3, which moves the new text to 3.
void TdxSimplePieceTable::ReplaceText(int32_t APosition, int32_t ALength, const String& AText) {
  if (APosition < 0)
    throw Exception(Format(u"position %d", {APosition}));
  // The new text goes to APosition + ALength: a negative length would put
  // it in front of the range, a huge one past every position.
  const int64_t rangeEnd = int64_t(APosition) + ALength;
  if (ALength < 0 || rangeEnd > MaxInt)
    RaiseInvalidArgumentInt(u"length", ALength);
  // Compared before the insertion, because the new text would move the document end.
  const bool lastSelected = rangeEnd > DocumentEndLogPosition();
  // Made before the insertion: a piece table that cannot delete refuses the
  // replacement while the document is still untouched.
  std::unique_ptr<TdxCustomDeleteContentOperation> deletion = CreateDeleteContentOperation();
  DocumentModel()->BeginUpdate();
  try {
    // Declared inside the try block so that it ends before EndUpdate on both ways out. It joins
    // the insertion and the deletion, whose own transactions are nested in it.
    TdxHistoryTransaction transaction(DocumentModel()->History());
    // An empty text makes this a plain deletion; the insert step is skipped because there is
    // nothing to insert.
    if (!AText.empty())
      InsertPlainText(APosition + ALength, AText, false);
    TdxPieceTableDeleteTextCommand command(this, APosition, ALength);
    command.SetOperation(std::move(deletion));
    command.SetDocumentLastParagraphSelected(lastSelected);
    command.SetLeaveFieldIfResultIsRemoved(true);
    command.Execute();
  } catch (...) {
    DocumentModel()->EndUpdate();
    throw;
  }
  DocumentModel()->EndUpdate();
}

} // namespace zendrel
