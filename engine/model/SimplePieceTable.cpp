/*
 * Builds a simple piece table's text buffer, fields, hyperlink infos and inserters on top of the
 * base class, and keeps them in step with structural edits. Runs are read through one checked
 * accessor and are handed the shared text buffer. A run notification first corrects the paragraph
 * it fell in and the ones after it, then the field intervals if the number of runs changed, and
 * then goes on to intervals, tables and the model, which so meet corrected indexes. Between the
 * begin and end of a multiple run split, shifts of later paragraphs pile up and are handed out in
 * index order.
 */
#include "engine/model/SimplePieceTable.h"

#include "engine/model/RunInserter.h"
#include "engine/model/StructuralHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/ModelChangeSerial.h"
#include "engine/model/ParagraphTree.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextRun.h"
#include "engine/model/VisibleTextFilter.h"
#include "platform/core/Construct.h"

namespace zendrel {

namespace {

// The fan-out of the paragraph tree of a piece table.
constexpr int32_t ParagraphTreeMaxChildrenCount = 16;

// A field that would start before the first run breaks the piece table.
void ShiftInterval(TdxFieldRunInterval& AInterval, int32_t ADeltaStart, int32_t ADeltaEnd) {
  // Added in 64 bits, so the test sees the true start and not a wrapped one.
  int64_t start = int64_t(AInterval.Start()) + ADeltaStart;
  if (start < 0)
    RaiseInternalError();
  AInterval.SetInterval(static_cast<int32_t>(start), AInterval.End() + ADeltaEnd);
}

} // namespace

// ---- Last-inserted-run records ----------------------------------------------

TdxLastInsertedRunInfoBase::~TdxLastInsertedRunInfoBase() = default;

// A run index of -1 with a nil run means that nothing has been recorded for the table yet.
void TdxLastInsertedRunInfoBase::Reset(TdxSimplePieceTable* APieceTable) {
  FPieceTable = APieceTable;
  FRun = nullptr;
  FRunIndex = -1;
}

void TdxLastInsertedRunInfo::Reset(TdxSimplePieceTable* APieceTable) {
  TdxLastInsertedRunInfoBase::Reset(APieceTable);
  FLogPosition = -1;
}

// ---- TdxRichEditHistoryItem -------------------------------------------------

TdxRichEditHistoryItem::TdxRichEditHistoryItem(TdxSimplePieceTable* APieceTable)
    : TdxHistoryItem(APieceTable) {}

// The constructor accepts only a TdxSimplePieceTable, which is why the cast needs no test.
TdxSimplePieceTable* TdxRichEditHistoryItem::PieceTable() const {
  return static_cast<TdxSimplePieceTable*>(TdxHistoryItem::PieceTable());
}

// Nil for an item without a piece table, so callers must be ready for it.
TdxSimpleDocumentModel* TdxRichEditHistoryItem::DocumentModel() const {
  TdxSimplePieceTable* pieceTable = PieceTable();
  return pieceTable ? pieceTable->DocumentModel() : nullptr;
}

// ---- Construction -----------------------------------------------------------

TdxSimplePieceTable::TdxSimplePieceTable(ConstructKey AKey, TdxCustomDocumentModel* ADocumentModel,
                                         TdxContentTypeBase* AContentType)
    : TdxCustomPieceTable(AKey, ADocumentModel, AContentType) {}

TdxSimplePieceTable::~TdxSimplePieceTable() = default;

// The base goes first, then the parts made by the Create methods. A nil field collection is
// refused at once because later code, such as Clear and the run notifications, uses FFields
// without testing it.
void TdxSimplePieceTable::AfterConstruction() {
  TdxCustomPieceTable::AfterConstruction();
  FTextBuffer = std::make_unique<TdxChunkedStringBuilder>();
  FFields = CreateFieldCollection();
  if (!FFields)
    RaiseInternalError();
  FTextInserter = CreateTextInserter();
  FHyperlinkInfos = std::make_unique<TdxHyperlinkInfoCollection>();
  FParagraphInserter = std::make_unique<TdxParagraphInserter>(this);
}

std::unique_ptr<TdxObjectInserter> TdxSimplePieceTable::CreateTextInserter() {
  return std::make_unique<TdxSimpleTextInserter>(this);
}

// Paragraphs() casts to this type without a test, so a replacement must return this class or one
// derived from it.
std::unique_ptr<TdxParagraphBaseCollection> TdxSimplePieceTable::CreateParagraphCollection() {
  return std::make_unique<TdxSimpleParagraphCollection>(ParagraphTreeMaxChildrenCount);
}

// Runs() relies on this type in the same unchecked way.
std::unique_ptr<TdxRunCollection> TdxSimplePieceTable::CreateRunCollection() {
  return std::make_unique<TdxTextRunCollection>();
}

std::unique_ptr<TdxSimpleParagraph> TdxSimplePieceTable::CreateParagraph() {
  return Construct<TdxSimpleParagraph>(this);
}

std::unique_ptr<TdxFieldCollectionBase> TdxSimplePieceTable::CreateFieldCollection() {
  return std::make_unique<TdxFieldCollectionBase>(this);
}

std::unique_ptr<TdxSimpleTextRunsDeletedHistoryItem>
TdxSimplePieceTable::CreateRunsDeletedHistoryItem() {
  return std::make_unique<TdxSimpleTextRunsDeletedHistoryItem>(this);
}

std::unique_ptr<TdxCustomDeleteContentOperation>
TdxSimplePieceTable::CreateDeleteContentOperation() {
  RaiseNotImplemented();
}

// ---- Properties -------------------------------------------------------------

TdxSimpleDocumentModel* TdxSimplePieceTable::DocumentModel() const {
  return static_cast<TdxSimpleDocumentModel*>(TdxCustomPieceTable::DocumentModel());
}

// For callers that cannot go on without a model: they get a usable pointer or the internal error,
// never nil.
TdxSimpleDocumentModel* TdxSimplePieceTable::ModelOrRaise() const {
  TdxSimpleDocumentModel* model = DocumentModel();
  if (!model)
    RaiseInternalError();
  return model;
}

TdxSimpleParagraphCollection* TdxSimplePieceTable::Paragraphs() const {
  return static_cast<TdxSimpleParagraphCollection*>(TdxCustomPieceTable::Paragraphs());
}

TdxTextRunCollection* TdxSimplePieceTable::Runs() const {
  return static_cast<TdxTextRunCollection*>(TdxCustomPieceTable::Runs());
}

// The record is asked of the model, with this table as the key, so a table without a model raises
// the internal error here. The const cast is needed because the model takes a table it may change.
TdxLastInsertedRunInfo* TdxSimplePieceTable::LastInsertedRunInfo() const {
  return ModelOrRaise()->GetLastInsertedRunInfo(const_cast<TdxSimplePieceTable*>(this));
}

TdxLastInsertedInlinePictureRunInfo* TdxSimplePieceTable::LastInsertedInlinePictureRunInfo() const {
  return ModelOrRaise()->GetLastInsertedInlinePictureRunInfo(
      const_cast<TdxSimplePieceTable*>(this));
}

TdxLastInsertedSeparatorRunInfo* TdxSimplePieceTable::LastInsertedSeparatorRunInfo() const {
  return ModelOrRaise()->GetLastInsertedSeparatorRunInfo(const_cast<TdxSimplePieceTable*>(this));
}

void TdxSimplePieceTable::Clear() {
  TdxCustomPieceTable::Clear();
  FFields->Clear();
  FHyperlinkInfos->Clear();
  FTextBuffer->Clear();
}

// Visits every paragraph, so the cost grows with the document. Each one decides by the type what
// to drop; its layout boxes are invalidated whatever the type.
void TdxSimplePieceTable::ResetFormattingCaches(
    TdxResetFormattingCacheType AResetFormattingCacheType) {
  TdxSimpleParagraphCollection* paragraphs = Paragraphs();
  for (int32_t i = 0; i < paragraphs->Count(); ++i)
    paragraphs->GetItem(i)->ResetCachedIndices(AResetFormattingCacheType);
}

// Makes a new filter on each call, even when the setting stays the same, so a pointer to the
// earlier filter must not be kept across it.
void TdxSimplePieceTable::SetShowHiddenText(bool AValue) {
  // The new filter may take the old one's place in memory.
  NoteModelChange();
  FVisibleTextFilter.reset();
  if (AValue)
    FVisibleTextFilter = std::make_unique<TdxEmptyTextFilter>(this);
  else
    FVisibleTextFilter = std::make_unique<TdxVisibleTextFilter>(this);
}

// ---- Text of runs -----------------------------------------------------------

TdxTextRunBase* TdxSimplePieceTable::TextRun(int32_t ARunIndex) const {
  // A run that is not a TdxTextRunBase gives nil from the cast and ends in the internal error, so
  // the text readers below can use the result directly.
  auto result = RememberedCast<TdxTextRunBase>(TdxCustomPieceTable::Runs()->GetItem(ARunIndex));
  if (!result)
    RaiseInternalError();
  return result;
}

String TdxSimplePieceTable::GetRunText(int32_t ARunIndex) const {
  return TextRun(ARunIndex)->GetTextFast(*FTextBuffer);
}

String TdxSimplePieceTable::GetRunPlainText(int32_t ARunIndex) const {
  return TextRun(ARunIndex)->GetPlainText(*FTextBuffer);
}

String TdxSimplePieceTable::GetRunNonEmptyText(int32_t ARunIndex) const {
  return TextRun(ARunIndex)->GetNonEmptyText(*FTextBuffer);
}

String TdxSimplePieceTable::GetTextFromSingleRun(const TdxFormatterPosition& AStartPos,
                                                 const TdxFormatterPosition& AEndPos) const {
  // Offsets count within one run and mean nothing across two, so positions in different runs are
  // refused.
  if (AStartPos.RunIndex != AEndPos.RunIndex)
    RaiseInternalError();
  return TextRun(AStartPos.RunIndex)->GetText(*FTextBuffer, AStartPos.Offset, AEndPos.Offset);
}

// ---- Keeping paragraphs and fields up to date -------------------------------

void TdxSimplePieceTable::ShiftParagraphs(int32_t AFrom, int32_t ATo, int32_t ADeltaLength,
                                          int32_t ADeltaRunIndex) {
  // An empty range is normal: an edit in the last paragraph, index Count - 1, asks for a shift
  // from Count on. Zero deltas are also common, for instance at the first split of a batch, and
  // save the call into the tree.
  if (AFrom > ATo || (ADeltaLength == 0 && ADeltaRunIndex == 0))
    return;
  Paragraphs()->RecalcParagraphsPositionsCore(AFrom, ATo, ADeltaLength, ADeltaRunIndex);
}

void TdxSimplePieceTable::ShiftFollowingParagraphs(int32_t AFrom, int32_t ADeltaLength,
                                                   int32_t ADeltaRunIndex) {
  ShiftParagraphs(AFrom, Paragraphs()->Count() - 1, ADeltaLength, ADeltaRunIndex);
}

// The edited paragraph keeps its start and changes its length and last run, while the paragraphs
// after it move as a whole. Inserting a run of 5 characters into paragraph 2 makes that paragraph
// 5 longer with its last run one higher, and shifts paragraphs 3 and later by 5 positions and 1
// run.
void TdxSimplePieceTable::ApplyParagraphDelta(int32_t AParagraphIndex, int32_t ADeltaLength,
                                              int32_t ADeltaRunIndex) {
  if (FMultipleRunSplitCount > 0) {
    // Within one multiple run split the edited paragraphs come in index
    // order; the ones skipped so far receive what has piled up.
    if (AParagraphIndex < FLastShiftedParagraphIndex)
      RaiseInternalError();
    // The range includes the edited paragraph, which must first receive the earlier splits' shift
    // before its own change. With splits in paragraphs 3, 3 and 7, the first two shift nothing
    // here and pile up 2 runs; the third moves paragraphs 4 to 7 by 2, and the end of the batch
    // moves those from 8 on by 3.
    ShiftParagraphs(FLastShiftedParagraphIndex + 1, AParagraphIndex, FLastDeltaLength,
                    FLastDeltaRunIndex);
  }
  TdxCustomParagraph* paragraph = Paragraphs()->GetItem(AParagraphIndex);
  paragraph->SetLength(paragraph->Length() + ADeltaLength);
  paragraph->ShiftLastRunIndex(ADeltaRunIndex);
  // In a batch the change is only added to the pile. Later paragraphs have not received it until a
  // further edit or the outermost end reaches them.
  if (FMultipleRunSplitCount > 0) {
    FLastShiftedParagraphIndex = AParagraphIndex;
    FLastDeltaLength += ADeltaLength;
    FLastDeltaRunIndex += ADeltaRunIndex;
  } else
    ShiftFollowingParagraphs(AParagraphIndex + 1, ADeltaLength, ADeltaRunIndex);
}

// ADelta is the change in the number of runs, +1 or -1 from the handlers below, and ARunIndex is
// the run's index before any field is moved. Take a field with code 3..6 and result 7..9. A run
// inserted at 5 gives code 3..7 and result 8..10; one inserted at 8 leaves the code alone and
// gives result 7..10.
void TdxSimplePieceTable::ShiftFieldsRunIndexes(int32_t ARunIndex, int32_t ADelta) {
  // The last field has the greatest end, so when even that lies before the run, no field is
  // affected.
  if (FFields->Count() == 0 || FFields->Last()->LastRunIndex() < ARunIndex)
    return;
  // The collection is in the order of the fields' ends: the fields ending
  // before the run come first and stay as they are. Of the later ones, all
  // but those holding the run lie wholly after it and move with it; the
  // holders, each an ancestor of the first later field, are mended below.
  const int32_t first = FirstFieldEndingFrom(ARunIndex);
  // A field starts before each field it holds, so once one holder is found
  // its ancestors hold the run too and need no reading. Deeply nested fields
  // make this chain long: it is walked once per edit.
  FShiftHolders.clear();
  TdxField* field = FFields->GetItem(first);
  // Climbs from the first later field past those starting at or after the run, as they move whole.
  // If it runs out of parents, no field holds the run and the list stays empty.
  while (field && field->FirstRunIndex() >= ARunIndex)
    field = field->Parent();
  for (; field; field = field->Parent())
    FShiftHolders.push_back(field);
  if (ARunIndex + ADelta < 0) {
    // Only a field starting at the very first run could move before it.
    const TdxField* top = FFields->GetItem(first)->GetTopLevelParent();
    // Tested before any field is moved, so a raise here leaves the field intervals as they were.
    if (top->FirstRunIndex() + ADelta < 0)
      RaiseInternalError();
  }
  // Moves the holders too, although their starts should stay, and the loop below takes that part
  // back. The holders have to be gathered before this call, because the search compares their old
  // starts with ARunIndex.
  FFields->ShiftRunIndexesFrom(first, ADelta);
  int32_t clearFrom = -1;
  // Holders come innermost first, so the last value written to clearFrom belongs to the outermost
  // field holding the run in its code.
  for (TdxField* holder : FShiftHolders) {
    TdxFieldRunInterval& code = holder->Code();
    // The code has already been moved by ADelta, so the run index is moved as well to compare like
    // with like. In the example above, the insertion at 5 tests 6 <= 7 and falls in the code; the
    // one at 8 tests 9 <= 7 and falls in the result.
    if (ARunIndex + ADelta <= code.End()) {
      // Inside the code: the code grows or shrinks, the result moves.
      ShiftInterval(code, -ADelta, 0);
      // The field's start lies before ARunIndex and stays.
      clearFrom = code.Start();
    } else {
      // Inside the result: only its end moves.
      ShiftInterval(code, -ADelta, -ADelta);
      ShiftInterval(holder->Result(), -ADelta, 0);
    }
  }
  // Counters are dropped from a run on: clearing once from the outermost
  // code holder's start drops what the inner ones would.
  if (clearFrom >= 0)
    FFields->ClearCountersFrom(clearFrom);
}

// Renumbers the stored indexes after the collection has changed. When field 2 of five is removed,
// the fields now at places 2 and 3 still say 3 and 4, and each goes down by one.
void TdxSimplePieceTable::ShiftFieldIndexes(int32_t AFrom, int32_t ADelta) {
  for (int32_t i = std::max(AFrom, 0); i < FFields->Count(); ++i) {
    TdxField* field = FFields->GetItem(i);
    field->SetIndex(field->Index() + ADelta);
  }
}

// False only while the deferred changes are in set-content mode and the model does not force the
// notice. The answer governs the interval hooks alone: tables and the model are told in either
// case.
bool TdxSimplePieceTable::ShouldNotifyIntervals() const {
  TdxSimpleDocumentModel* model = ModelOrRaise();
  TdxCustomDocumentModelDeferredChanges* deferredChanges = model->DeferredChanges();
  return !deferredChanges || !deferredChanges->IsSetContentMode() ||
         model->ForceNotifyStructureChanged();
}

// ---- Structure-changed listener ---------------------------------------------

void TdxSimplePieceTable::OnParagraphInserted(TdxCustomPieceTable*, int32_t ASectionIndex,
                                              int32_t AParagraphIndex, int32_t ARunIndex,
                                              TdxTableCell* ACell, bool AIsParagraphMerged,
                                              int32_t AActualParagraphIndex,
                                              int32_t AHistoryNotificationId) {
  // Paragraph notices change no run indexes or positions here; those corrections belong to the run
  // notices. This one only passes the event on to intervals, tables and the model, in that order.
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnParagraphInserted(ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                                       AIsParagraphMerged, AActualParagraphIndex,
                                       AHistoryNotificationId);
  NotifyTablesOnParagraphInserted(ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                                  AIsParagraphMerged, AActualParagraphIndex,
                                  AHistoryNotificationId);
  ModelOrRaise()->OnParagraphInserted(this, ASectionIndex, AParagraphIndex, ARunIndex, ACell,
                                      AIsParagraphMerged, AActualParagraphIndex,
                                      AHistoryNotificationId);
}

void TdxSimplePieceTable::OnParagraphRemoved(TdxCustomPieceTable*, int32_t ASectionIndex,
                                             int32_t AParagraphIndex, int32_t ARunIndex,
                                             int32_t AHistoryNotificationId) {
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnParagraphRemoved(ASectionIndex, AParagraphIndex, ARunIndex,
                                      AHistoryNotificationId);
  NotifyTablesOnParagraphRemoved(ASectionIndex, AParagraphIndex, ARunIndex, AHistoryNotificationId);
  ModelOrRaise()->OnParagraphRemoved(this, ASectionIndex, AParagraphIndex, ARunIndex,
                                     AHistoryNotificationId);
}

void TdxSimplePieceTable::OnParagraphMerged(TdxCustomPieceTable*, int32_t ASectionIndex,
                                            int32_t AParagraphIndex, int32_t ARunIndex,
                                            int32_t AHistoryNotificationId) {
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnParagraphMerged(ASectionIndex, AParagraphIndex, ARunIndex,
                                     AHistoryNotificationId);
  NotifyTablesOnParagraphMerged(ASectionIndex, AParagraphIndex, ARunIndex, AHistoryNotificationId);
  ModelOrRaise()->OnParagraphMerged(this, ASectionIndex, AParagraphIndex, ARunIndex,
                                    AHistoryNotificationId);
}

void TdxSimplePieceTable::OnRunInserted(TdxCustomPieceTable*, int32_t AParagraphIndex,
                                        int32_t ANewRunIndex, int32_t ALength,
                                        int32_t AHistoryNotificationId) {
  // Paragraphs and fields are corrected before anyone else hears of the run, so that a hook
  // looking up a paragraph or field by index finds the new numbering.
  ApplyParagraphDelta(AParagraphIndex, ALength, 1);
  ShiftFieldsRunIndexes(ANewRunIndex, 1);
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnRunInserted(AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
  NotifyTablesOnRunInserted(AParagraphIndex, ANewRunIndex, ALength, AHistoryNotificationId);
  ModelOrRaise()->OnRunInserted(this, AParagraphIndex, ANewRunIndex, ALength,
                                AHistoryNotificationId);
}

void TdxSimplePieceTable::OnRunRemoved(TdxCustomPieceTable*, int32_t AParagraphIndex,
                                       int32_t ARunIndex, int32_t ALength,
                                       int32_t AHistoryNotificationId) {
  // ALength is the length of the removed run as a positive number, and it is negated here.
  ApplyParagraphDelta(AParagraphIndex, -ALength, -1);
  ShiftFieldsRunIndexes(ARunIndex, -1);
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnRunRemoved(AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
  NotifyTablesOnRunRemoved(AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
  ModelOrRaise()->OnRunRemoved(this, AParagraphIndex, ARunIndex, ALength, AHistoryNotificationId);
}

void TdxSimplePieceTable::OnRunSplit(TdxCustomPieceTable*, int32_t AParagraphIndex,
                                     int32_t ARunIndex, int32_t ASplitOffset) {
  // A split adds a run but no characters, so the length change is 0 and following paragraphs move
  // by run index only.
  ApplyParagraphDelta(AParagraphIndex, 0, 1);
  ShiftFieldsRunIndexes(ARunIndex, 1);
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnRunSplit(AParagraphIndex, ARunIndex, ASplitOffset);
  NotifyTablesOnRunSplit(AParagraphIndex, ARunIndex, ASplitOffset);
  ModelOrRaise()->OnRunSplit(this, AParagraphIndex, ARunIndex, ASplitOffset);
}

void TdxSimplePieceTable::OnRunJoined(TdxCustomPieceTable*, int32_t AParagraphIndex,
                                      int32_t AJoinedRunIndex, int32_t ASplitOffset,
                                      int32_t ATailRunLength) {
  // The reverse of a split: the characters stay and one run goes.
  ApplyParagraphDelta(AParagraphIndex, 0, -1);
  ShiftFieldsRunIndexes(AJoinedRunIndex, -1);
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnRunJoined(AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength);
  NotifyTablesOnRunJoined(AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength);
  ModelOrRaise()->OnRunJoined(this, AParagraphIndex, AJoinedRunIndex, ASplitOffset, ATailRunLength);
}

// A merge changes only the length of one run: the model hears of it before
// the hooks.
void TdxSimplePieceTable::OnRunMerged(TdxCustomPieceTable*, int32_t AParagraphIndex,
                                      int32_t ARunIndex, int32_t ADeltaRunLength) {
  // The number of runs is unchanged, so no field interval needs a shift; only the paragraph's
  // length and the positions after it change.
  ApplyParagraphDelta(AParagraphIndex, ADeltaRunLength, 0);
  ModelOrRaise()->OnRunMerged(this, AParagraphIndex, ARunIndex, ADeltaRunLength);
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnRunMerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  NotifyTablesOnRunMerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void TdxSimplePieceTable::OnRunUnmerged(TdxCustomPieceTable*, int32_t AParagraphIndex,
                                        int32_t ARunIndex, int32_t ADeltaRunLength) {
  // The delta is added as given, not negated as on removal, so the caller must pass a negative
  // value for a run that gets shorter.
  ApplyParagraphDelta(AParagraphIndex, ADeltaRunLength, 0);
  ModelOrRaise()->OnRunUnmerged(this, AParagraphIndex, ARunIndex, ADeltaRunLength);
  if (ShouldNotifyIntervals())
    NotifyIntervalsOnRunUnmerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
  NotifyTablesOnRunUnmerged(AParagraphIndex, ARunIndex, ADeltaRunLength);
}

void TdxSimplePieceTable::OnFieldRemoved(TdxCustomPieceTable*, int32_t AFieldIndex) {
  ShiftFieldIndexes(AFieldIndex, -1);
  FHyperlinkInfos->RecalcKeys(AFieldIndex, -1);
  NotifyTablesOnFieldRemoved(AFieldIndex);
  ModelOrRaise()->OnFieldRemoved(this, AFieldIndex);
}

void TdxSimplePieceTable::OnFieldInserted(TdxCustomPieceTable*, int32_t AFieldIndex) {
  // The new field already stands at AFieldIndex with its own index, so renumbering starts with the
  // one after it.
  ShiftFieldIndexes(AFieldIndex + 1, 1);
  FHyperlinkInfos->RecalcKeys(AFieldIndex, 1);
  NotifyTablesOnFieldInserted(AFieldIndex);
  ModelOrRaise()->OnFieldInserted(this, AFieldIndex);
}

void TdxSimplePieceTable::OnBeginMultipleRunSplit(TdxCustomPieceTable*) {
  // Batches can nest, and only the outermost begin clears the pile; clearing it in an inner one
  // would lose shifts not yet handed out. Starting at -1 makes the first range begin at paragraph
  // 0. The paragraphs and the model are told of inner begins too.
  if (FMultipleRunSplitCount++ == 0) {
    FLastShiftedParagraphIndex = -1;
    FLastDeltaLength = 0;
    FLastDeltaRunIndex = 0;
  }
  Paragraphs()->OnBeginMultipleRunSplit();
  ModelOrRaise()->OnBeginMultipleRunSplit(this);
}

void TdxSimplePieceTable::OnEndMultipleRunSplit(TdxCustomPieceTable*) {
  // An end without a begin is refused before the count or any paragraph changes.
  if (FMultipleRunSplitCount <= 0)
    RaiseInternalError();
  // Only the outermost end hands the rest of the pile to the paragraphs after the last edited one,
  // and it does so before the collection and the model hear that the batch is over. A batch
  // without splits has zero deltas and shifts nothing.
  if (--FMultipleRunSplitCount == 0)
    ShiftFollowingParagraphs(FLastShiftedParagraphIndex + 1, FLastDeltaLength, FLastDeltaRunIndex);
  Paragraphs()->OnEndMultipleRunSplit();
  ModelOrRaise()->OnEndMultipleRunSplit(this);
}

} // namespace zendrel
