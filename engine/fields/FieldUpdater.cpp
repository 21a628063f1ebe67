/*
 * Brings the fields of a piece table up to date by calculating them and swapping the old result
 * text for the new inside an undoable transaction. An update first prepares all its fields, nested
 * ones included, and then works through them recursively: the fields in the code, the field
 * itself, the fields in its new result. The updater keeps the limits, the documents being shown
 * and one spare result model across the fields of an update, while a short-lived operation object
 * handles a single field. Limits on depth, number of updates and document growth make sure that
 * fields producing further fields come to an end.
 */
#include "engine/fields/FieldUpdater.h"

#include <algorithm>
#include <vector>

#include "engine/fields/CalculatedFieldBase.h"
#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldTypes.h"
#include "engine/fields/GeneralFieldFormatter.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/ParagraphStyle.h"
#include "engine/model/Bookmark.h"
#include "engine/model/DeleteContentOperation.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectionBasedOperation.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleSelection.h"
#include "engine/model/TextRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/core/ScopeClose.h"
#include "platform/core/StringUtils.h"
#include "platform/core/UpdateScope.h"

namespace zendrel {

namespace {

// Opens a batch update of the model for the scope. (A close made inside the
// destructor would take an unwinding error for its own and let the end's
// error out during it.)
using TdxModelUpdateScope = UpdateScope<TdxDocumentModel>;

// The removal of the whole runs of a range inside one paragraph, short of
// its mark, in the walk's own update and transaction: all the general walk
// over sections and paragraphs does with such a range.
class TdxWholeRunsRemoval : public TdxSelectionBasedOperation {
public:
  using TdxSelectionBasedOperation::TdxSelectionBasedOperation;

  // Both ends name runs that go, hence the added one: runs 4 to 6 are 6 - 4 + 1 = 3 runs. The bool
  // has no name because this removal is the same with or without the document's last paragraph.
  bool ExecuteCore(const TdxRunInfo& AInfo, bool) override {
    const int32_t first = AInfo.NormalizedStart().RunIndex();
    PieceTable()->DocumentModel()->UnsafeEditor()->DeleteRuns(
        PieceTable(), first, AInfo.NormalizedEnd().RunIndex() - first + 1);
    return false;
  }
};

// The delete of a field, or of its result, with the fields inside it gone
// already. Its range is mostly whole runs of one paragraph short of the
// paragraph's mark (a merge field's, once for each field of each record):
// such a range goes without the walk over sections and paragraphs, any
// other takes it.
class TdxFieldContentDeleteOperation : public TdxDeleteContentOperation {
public:
  // DeleteFieldContent removes the field records before it runs this operation, so the base is
  // told not to deal with fields again.
  explicit TdxFieldContentDeleteOperation(TdxPieceTable* APieceTable)
      : TdxDeleteContentOperation(APieceTable) {
    SetSuppressFieldDelete(true);
  }

  // Chooses between the short removal and the base's general walk from the normalized ends of the
  // range.
  void DeleteContent(TdxRunInfo& ARunInfo, bool ADocumentLastParagraphSelected) override {
    TdxPieceTable* pieceTable = FullPieceTable();
    const TdxDocumentModelPosition& start = ARunInfo.NormalizedStart();
    const TdxDocumentModelPosition& end = ARunInfo.NormalizedEnd();
    // Three cases need the general walk: a range over several paragraphs, one whose start run lies
    // past its end run, and one that reaches the paragraph's mark. If the mark is run 9, a range
    // ending in run 8 takes the short way, while one ending in run 9 does not, since removing a
    // mark affects the paragraph itself.
    if (start.ParagraphIndex() != end.ParagraphIndex() || start.RunIndex() > end.RunIndex() ||
        end.RunIndex() >= pieceTable->Paragraphs()->GetItem(end.ParagraphIndex())->LastRunIndex()) {
      TdxDeleteContentOperation::DeleteContent(ARunInfo, ADocumentLastParagraphSelected);
      return;
    }
    TdxWholeRunsRemoval removal(pieceTable);
    // The end position is the last one inside the range, so positions 10 to 14 give a length of 5.
    removal.Execute(start.LogPosition(), end.LogPosition() - start.LogPosition() + 1,
                    ADocumentLastParagraphSelected);
  }
};

// Source and target may belong to different models, as when the old result formats a new one. A
// style index is only valid in its own model, so the style is copied into the target's model and
// the index returned there is set. Without a style on the source, the target keeps its own.
void CopyCharacterFormatting(TdxTextRunBase* ATarget, TdxTextRunBase* ASource) {
  ATarget->CharacterProperties()->CopyFrom(ASource->CharacterProperties()->Info());
  TdxCharacterStyle* style = ASource->CharacterStyle();
  if (style)
    ATarget->SetCharacterStyleIndex(style->Copy(ATarget->PieceTable()->DocumentModel()));
}

// Serves both directions: from the document into a result model before the insertion, and from the
// result model back for the last paragraph after it.
void CopyParagraphFormatting(TdxParagraph* ATarget, TdxParagraph* ASource) {
  ATarget->ParagraphProperties()->CopyFrom(ASource->ParagraphProperties()->Info());
  if (TdxParagraphStyle* style = ASource->ParagraphStyle())
    ATarget->SetParagraphStyleIndex(style->Copy(ATarget->PieceTable()->DocumentModel()));
}

TdxParagraph* ParagraphAt(TdxPieceTable* APieceTable, int32_t AIndex) {
  return static_cast<TdxParagraph*>(APieceTable->Paragraphs()->GetItem(AIndex));
}

TdxTextRunBase* RunAt(TdxPieceTable* APieceTable, int32_t AIndex) {
  return APieceTable->Runs()->GetItem(AIndex);
}

// The document model position one past the end of APos's group.
TdxDocumentModelPosition NextGroup(TdxPieceTable* APieceTable,
                                   const TdxDocumentModelPosition& APos) {
  return TdxCharactersGroupIterator(APieceTable).MoveNext(APos);
}

} // namespace

// ---- TdxUpdateFieldOperationResult ------------------------------------------

const TdxUpdateFieldOperationResult& TdxUpdateFieldOperationResult::DisabledUpdate() {
  // One shared, unchanging result. Its second value, true, suppresses inner updates, so
  // UpdateFieldRecursive does not go on to the fields in the result of a disabled field.
  static const TdxUpdateFieldOperationResult result(TdxUpdateFieldResult::FieldNotUpdated, true);
  return result;
}

// ---- TdxFieldUpdater --------------------------------------------------------

TdxFieldUpdater::TdxFieldUpdater(TdxPieceTable* APieceTable) : FPieceTable(APieceTable) {}

// Defined here, where the document model is a complete type, as deleting the spare model needs it.
TdxFieldUpdater::~TdxFieldUpdater() = default;

void TdxFieldUpdater::EndUpdateLevel() {
  // The kept model is for the fields of one update only: an idle document
  // holds none.
  if (--FUpdateLevel == 0)
    FSpareResultModel.reset();
}

// Gives the caller a model of its own, the spare one if there is one and otherwise a new one.
// Paired with KeepResultModel, this saves building a model for each field.
std::unique_ptr<TdxDocumentModel> TdxFieldUpdater::TakeResultModel() {
  if (!FSpareResultModel)
    return DocumentModel()->GetFieldResultModel();
  // Moving it out leaves the member empty, so a nested field that asks meanwhile gets another
  // model and never the one in use.
  std::unique_ptr<TdxDocumentModel> result = std::move(FSpareResultModel);
  // The document's settings may have changed since.
  DocumentModel()->PrepareFieldResultModel(*result);
  return result;
}

// Takes ownership in any case. Only one model is kept: a null pointer, a second model or one that
// is not a field result model returns early, and whatever was passed is destroyed on return.
void TdxFieldUpdater::KeepResultModel(std::unique_ptr<TdxDocumentModel> AModel) {
  if (!AModel || FSpareResultModel || !AModel->FieldResultModel())
    return;
  // Emptied as a new model is: the undo steps first, which may point at
  // what the clearing frees.
  AModel->History()->Clear();
  AModel->ClearDocument();
  FSpareResultModel = std::move(AModel);
}

// Returns false when ADocument is already being shown further up the chain of nested fields, which
// lets the caller stop a circle. If A shows B and B shows A again, the first two calls return true
// and the third returns false.
bool TdxFieldUpdater::BeginShowingDocument(const TdxDocumentModel* ADocument) {
  if (std::find(FShownDocuments.begin(), FShownDocuments.end(), ADocument) != FShownDocuments.end())
    return false;
  // Outside a field's update nothing would end the showing.
  if (FDepth > 0)
    FShownDocuments.push_back(ADocument);
  return true;
}

TdxDocumentModel* TdxFieldUpdater::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(FPieceTable->DocumentModel());
}

// Yields only the viewing mode or none. FinalMerging does not come from here, so a final merge has
// to pass that mode to UpdateField itself.
TdxMailMergeDataMode TdxFieldUpdater::GetMailMergeDataMode() const {
  const TdxMailMergeProperties* properties = DocumentModel()->MailMergeProperties();
  return properties && properties->ViewMergedData() ? TdxMailMergeDataMode::ViewMergedData
                                                    : TdxMailMergeDataMode::None;
}

// Collects direct children only, and a null parent selects the top-level fields. Deeper fields are
// left out because the recursion reaches them through their parents.
TdxFieldList TdxFieldUpdater::GetFieldsToUpdate(TdxField* AParent) const {
  TdxFieldList result;
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  for (int32_t i = 0; i < fields->Count(); ++i)
    if (fields->GetItem(i)->Parent() == AParent)
      result.push_back(fields->GetItem(i));
  return result;
}

// Drops the fields of the list that have another parent. A field listed together with the one it
// is nested in would otherwise be updated twice.
TdxFieldList TdxFieldUpdater::GetFieldsToUpdate(const TdxFieldList& AFields, TdxField* AParent) {
  TdxFieldList result;
  for (TdxField* field : AFields)
    if (field->Parent() == AParent)
      result.push_back(field);
  return result;
}

void TdxFieldUpdater::UpdateFields(TdxUpdateFieldOperationType AUpdateType) {
  UpdateFields(GetFieldsToUpdate(nullptr), AUpdateType);
}

void TdxFieldUpdater::UpdateFields(const TdxFieldList& AFields, TdxField* AParent,
                                   TdxUpdateFieldOperationType AUpdateType) {
  UpdateFields(GetFieldsToUpdate(AFields, AParent), AUpdateType);
}

void TdxFieldUpdater::UpdateFields(const TdxFieldList& AFieldsToUpdate,
                                   TdxUpdateFieldOperationType AUpdateType) {
  if (AFieldsToUpdate.empty())
    return;
  TdxModelUpdateScope update(DocumentModel());
  // Has to run before the level is raised, since it sets the limits only while the level is still
  // zero.
  BeginOutermostUpdate();
  ++FUpdateLevel;
  // Lowers the level on an exception too. Being declared after the update scope, it runs first, so
  // the spare model is freed while the batch update is still open.
  ScopeClose level([this] { EndUpdateLevel(); });
  // The whole list is prepared before the first result changes, because each new result can shift
  // the positions of the text behind it.
  PrepareFieldsCore(AFieldsToUpdate, AUpdateType);
  UpdateFieldsCore(AFieldsToUpdate, AUpdateType);
}

// Updates started from within another one return at once and so share its budget and length limit.
// Otherwise each nested call would get a fresh allowance and the limits would bound nothing.
void TdxFieldUpdater::BeginOutermostUpdate() {
  if (FUpdateLevel > 0)
    return;
  // Based on the number of fields at the start, so fields created during the update do not raise
  // the budget. The arithmetic is done in 64 bits, as the product could exceed 32 bits in a large
  // document.
  FUpdateBudget = int64_t(UpdatesPerField) * FPieceTable->Fields()->Count() + UpdateAllowance;
  FLengthLimit = int64_t(GrowthFactor) * FPieceTable->DocumentEndLogPosition() + GrowthAllowance;
  // The document is laid out at most once per update, for all the fields
  // that show page numbers.
  if (IntfPtr<IdxDocumentLayoutService> layout =
          DocumentModel()->GetService<IdxDocumentLayoutService>())
    layout->ResetLayout();
}

// Takes the same steps as the update of a list, for one field and always as a Normal update.
void TdxFieldUpdater::UpdateFieldAndNestedFields(TdxField* AField) {
  TdxModelUpdateScope update(DocumentModel());
  BeginOutermostUpdate();
  ++FUpdateLevel;
  ScopeClose level([this] { EndUpdateLevel(); });
  PrepareFieldAndNestedFields(AField, TdxUpdateFieldOperationType::Normal);
  UpdateFieldRecursive(AField, TdxUpdateFieldOperationType::Normal);
}

void TdxFieldUpdater::PrepareFieldsCore(const TdxFieldList& AFields,
                                        TdxUpdateFieldOperationType AUpdateType) {
  for (TdxField* field : AFields)
    PrepareFieldAndNestedFields(field, AUpdateType);
}

// Goes from the inside out, as the update does for the fields in a code.
void TdxFieldUpdater::PrepareFieldAndNestedFields(TdxField* AField,
                                                  TdxUpdateFieldOperationType AUpdateType) {
  PrepareNestedFieldsUpdate(AField, AUpdateType);
  PrepareFieldUpdate(AField, AUpdateType);
}

int32_t TdxFieldUpdater::FirstNestedFieldIndex(const TdxField* AField) const {
  // The collection is ordered by the last run: the fields nested in AField
  // end after its first run and come right before it.
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  const int32_t index = AField->Index();
  // The search relies on the field's stored index. A field that is no longer in the collection, or
  // whose index is out of date, ends in an error here instead of a wrong range.
  if (index < 0 || index >= fields->Count() || fields->GetItem(index) != AField)
    RaiseInternalError();
  int32_t low = 0;
  int32_t high = index;
  // Finds the first field whose last run is not before AField's first run. With last runs 8, 15,
  // 24, 30, 35 and AField at index 5 starting at run 20, it tests index 2 (24, go left), then 1
  // (15, go right), and returns 2, so fields 2 to 4 are nested. Without nested fields it returns
  // AField's own index and the callers' loops do not run.
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (fields->GetItem(middle)->LastRunIndex() >= AField->FirstRunIndex())
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

void TdxFieldUpdater::PrepareNestedFieldsUpdate(TdxField* AField,
                                                TdxUpdateFieldOperationType AUpdateType) {
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  // Takes nested fields of every depth, without a test of the parent, so there is no recursion
  // here. The update, by contrast, goes level by level.
  for (int32_t i = FirstNestedFieldIndex(AField); i < AField->Index(); ++i)
    PrepareFieldUpdate(fields->GetItem(i), AUpdateType);
}

void TdxFieldUpdater::PrepareFieldUpdate(TdxField* AField,
                                         TdxUpdateFieldOperationType AUpdateType) {
  // Without a calculator service nothing is prepared, and the update goes on.
  if (IntfPtr<IdxFieldCalculatorService> calculator =
          DocumentModel()->GetService<IdxFieldCalculatorService>())
    calculator->PrepareField(FPieceTable, AField, AUpdateType);
}

void TdxFieldUpdater::UpdateFieldsCore(const TdxFieldList& AFields,
                                       TdxUpdateFieldOperationType AUpdateType) {
  for (TdxField* field : AFields)
    UpdateFieldRecursive(field, AUpdateType);
}

// Returns direct children that lie wholly inside the code. The list is a copy, so updating one of
// them does not disturb the loop over the rest.
TdxFieldList TdxFieldUpdater::GetInnerCodeFields(TdxField* AParentField) const {
  TdxFieldList result;
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  for (int32_t i = FirstNestedFieldIndex(AParentField); i < AParentField->Index(); ++i) {
    TdxField* field = fields->GetItem(i);
    if (field->Parent() == AParentField && field->Result().End() < AParentField->Code().End())
      result.push_back(field);
  }
  return result;
}

// The counterpart for the result: direct children that begin at or after its first run. It must be
// called after the field's own update, which replaces the result and the fields in it.
TdxFieldList TdxFieldUpdater::GetInnerResultFields(TdxField* AParentField) const {
  TdxFieldList result;
  TdxFieldCollectionBase* fields = FPieceTable->Fields();
  for (int32_t i = FirstNestedFieldIndex(AParentField); i < AParentField->Index(); ++i) {
    TdxField* field = fields->GetItem(i);
    if (field->Parent() == AParentField && field->Code().Start() >= AParentField->Result().Start())
      result.push_back(field);
  }
  return result;
}

void TdxFieldUpdater::UpdateFieldRecursive(TdxField* AField,
                                           TdxUpdateFieldOperationType AUpdateType) {
  // Checked again on every level: a disabled field, too deep a nesting, a used-up budget or a
  // document grown past the limit all end the descent quietly, leaving the field as it is.
  if (AField->DisableUpdate() || FDepth >= MaxUpdateDepth || FUpdateBudget <= 0 ||
      FPieceTable->DocumentEndLogPosition() > FLengthLimit)
    return;
  --FUpdateBudget;
  ++FDepth;
  // Documents registered while this field is updated are cut off again when it ends, however it
  // ends. The same document can then be shown by a later field beside this one, just not inside
  // itself.
  const size_t shown = FShownDocuments.size();
  ScopeClose depth([this, shown] {
    --FDepth;
    FShownDocuments.resize(shown);
  });
  const TdxMailMergeDataMode mode = GetMailMergeDataMode();
  // The fields in the code come first because their results are part of the text this field is
  // calculated from. An IF that compares a nested MERGEFIELD has to see the current record's
  // value.
  for (TdxField* field : GetInnerCodeFields(AField))
    UpdateFieldRecursive(field, AUpdateType);
  const TdxUpdateFieldOperationResult result = UpdateField(AField, mode, AUpdateType);
  // Once the code is deleted the field no longer exists, so AField must not be used after this
  // point.
  if (result.UpdateFieldResult() == TdxUpdateFieldResult::FieldUpdatedAndCodeDeleted ||
      result.SuppressUpdateInnerCodeFields())
    return;
  IntfPtr<IdxFieldCalculatorService> service =
      DocumentModel()->GetService<IdxFieldCalculatorService>();
  // Parsing goes through the concrete class. With another implementation of the service the cast
  // gives null, nothing is parsed, and the fields in the result stay as they were inserted.
  auto* calculator = dynamic_cast<TdxFieldCalculatorService*>(service.Get());
  for (TdxField* field : GetInnerResultFields(AField)) {
    std::unique_ptr<TdxCalculatedFieldBase> parsed =
        calculator ? calculator->ParseField(FPieceTable, field) : nullptr;
    // PAGEREF fields in a new result keep the text they came with, and a field that cannot be
    // parsed is passed over.
    if (parsed && !dynamic_cast<TdxPageRefField*>(parsed.get()))
      UpdateFieldRecursive(field, AUpdateType);
  }
}

TdxUpdateFieldOperationResult
TdxFieldUpdater::UpdateField(TdxField* AField, TdxMailMergeDataMode AMailMergeDataMode,
                             TdxUpdateFieldOperationType AUpdateType) {
  // Tested here as well as in the recursion, since this method can also be called on its own.
  if (AField->DisableUpdate())
    return TdxUpdateFieldOperationResult::DisabledUpdate();
  TdxModelUpdateScope update(DocumentModel());
  TdxUpdateFieldOperation operation(FPieceTable, AMailMergeDataMode);
  return operation.Execute(AField, AUpdateType);
}

// ---- TdxUpdateFieldOperation ------------------------------------------------

TdxUpdateFieldOperation::TdxUpdateFieldOperation(TdxPieceTable* APieceTable,
                                                 TdxMailMergeDataMode AMailMergeDataMode)
    : FPieceTable(APieceTable), FMailMergeDataMode(AMailMergeDataMode) {}

TdxUpdateFieldOperation::~TdxUpdateFieldOperation() = default;

TdxDocumentModel* TdxUpdateFieldOperation::DocumentModel() const {
  return static_cast<TdxDocumentModel*>(FPieceTable->DocumentModel());
}

// Calculates the field, puts the result in place and hands its model back for reuse. Nothing has
// been edited if the calculation throws, and InsertResult undoes its own edits before it passes an
// error on.
TdxUpdateFieldOperationResult
TdxUpdateFieldOperation::Execute(TdxField* AField, TdxUpdateFieldOperationType AUpdateType) {
  std::unique_ptr<TdxCalculateFieldResult> result;
  TdxUpdateFieldOperationResult answer(TdxUpdateFieldResult::FieldNotUpdated, false);
  try {
    result = FPieceTable->CalculateFieldResult(AField, FMailMergeDataMode, AUpdateType);
    answer = InsertResult(AField, result.get(), AUpdateType);
  } catch (const Exception&) {
    // An error of the engine's Exception type costs only this field its update, and the remaining
    // fields of the batch still get theirs.
    return {TdxUpdateFieldResult::FieldNotUpdated, false};
  }
  // The result's model serves the next field whose result is a document.
  TdxCalculatedFieldValue* value = result ? result->Value() : nullptr;
  // Comes after the insertion, because KeepResultModel empties the model. A value that is plain
  // text has none to give back.
  if (value && value->IsDocumentModelValue())
    FPieceTable->FieldUpdater()->KeepResultModel(value->ReleaseDocumentModel());
  return answer;
}

TdxUpdateFieldOperationResult
TdxUpdateFieldOperation::InsertResult(TdxField* AField, TdxCalculateFieldResult* AResult,
                                      TdxUpdateFieldOperationType AUpdateType) {
  // Three cases leave the document untouched: nothing was calculated, the field does not allow
  // this kind of update, or it asked to keep its old result.
  if (!AResult || !AResult->UpdateType().Contains(AUpdateType) || AResult->KeepOldResult())
    return {TdxUpdateFieldResult::FieldNotUpdated, false};
  const bool suppressInner =
      AResult->Options().Contains(TdxFieldResultOption::SuppressUpdateInnerCodeFields);
  if (AResult->Options().Contains(TdxFieldResultOption::HyperlinkField)) {
    if (AField->IsCodeView())
      FPieceTable->ToggleFieldCodes(AField);
    return {TdxUpdateFieldResult::FieldUpdated, suppressInner};
  }
  // The result is not a hyperlink's at this point, but the field may still be recorded as one, for
  // instance after its code was changed from HYPERLINK to DATE. The record goes so that the new
  // text does not act as a link.
  if (FPieceTable->IsHyperlinkField(AField))
    FPieceTable->RemoveHyperlinkInfo(AField->Index());
  BeginFieldUpdate(AField);
  try {
    const TdxUpdateFieldOperationResult result = UpdateFieldResult(AResult, AUpdateType);
    // The order of the two tests matters: after the code has been deleted, AField must not be
    // asked for its view.
    if (result.UpdateFieldResult() != TdxUpdateFieldResult::FieldUpdatedAndCodeDeleted &&
        AField->IsCodeView())
      FPieceTable->ToggleFieldCodes(AField);
    EndFieldUpdate(false);
    return result;
  } catch (...) {
    // A failed update leaves the old result: its half-made edits go.
    EndFieldUpdate(true);
    throw;
  }
}

// Notes the old result's place while it still exists. The end is the last position inside it: a
// result at 50 of length 4 ends at 53, and an empty one at 49, just before its start, which later
// code reads as nothing to delete.
void TdxUpdateFieldOperation::BeginFieldUpdate(TdxField* AField) {
  FField = AField;
  FStartResultPos = TdxDocumentModelPosition::FromRunStart(FPieceTable, AField->Result().Start());
  FEndResultLogPos = FStartResultPos.LogPosition() + AField->GetResultLength(FPieceTable) - 1;
  TdxDocumentHistory* history = DocumentModel()->History();
  history->BeginTransaction();
  TdxCompositeHistoryItem* transaction = history->Transaction();
  // The transaction may already hold edits of an outer operation. The count marks where this
  // field's own begin, and -1 means there is no transaction to roll back.
  FTransactionStart = transaction ? transaction->Count() : -1;
}

void TdxUpdateFieldOperation::EndFieldUpdate(bool ARollBack) {
  TdxDocumentHistory* history = DocumentModel()->History();
  TdxCompositeHistoryItem* transaction = history->Transaction();
  if (ARollBack && transaction && FTransactionStart >= 0) {
    try {
      // Undoes from the last edit to the first, since each one was made on the state its
      // predecessor left. Stopping at the mark keeps the edits that came before this field.
      for (int32_t i = transaction->Count() - 1; i >= FTransactionStart; --i) {
        transaction->GetItem(i)->Undo();
        transaction->Items().Delete(i);
      }
    } catch (const Exception&) {
      // What cannot be undone stays recorded, so that it stays undoable.
    }
  }
  FField = nullptr;
  FEndResultLogPos = -1;
  FTransactionStart = -1;
  // Runs on success and on failure alike, so that each BeginTransaction has its end.
  history->EndTransaction();
}

// With the code to be deleted the range starts at the field's first run, otherwise at its result.
int32_t TdxUpdateFieldOperation::GetStartPosition(bool ADeleteCode) const {
  if (ADeleteCode)
    return TdxDocumentModelPosition::FromRunStart(FPieceTable, FField->Code().Start())
        .LogPosition();
  return FStartResultPos.LogPosition();
}

// The last position of the range. For a whole field that is its end mark, and for a result alone
// it is the character before the mark.
int32_t TdxUpdateFieldOperation::GetEndPosition(bool ADeleteCode) const {
  if (ADeleteCode)
    return TdxDocumentModelPosition::FromRunStart(FPieceTable, FField->Result().End())
        .LogPosition();
  return FEndResultLogPos;
}

// An empty selection covers nothing, so a mere caret inside a result does not grow into a
// selection of the new text.
bool TdxUpdateFieldOperation::SelectionCoversRange(int32_t AStart, int32_t AEnd) const {
  const TdxSimpleSelection* selection = DocumentModel()->TdxSimpleDocumentModel::Selection();
  return selection && selection->Length() > 0 && selection->NormalizedStart() <= AStart &&
         selection->NormalizedEnd() >= AEnd;
}

TdxInlinePictureRun* TdxUpdateFieldOperation::GetSinglePicture() const {
  // The result without its end mark is exactly one run.
  if (FField->Result().End() - FField->Result().Start() != 1)
    return nullptr;
  // Null for a run of any other kind. Called before the replacement for the old picture and after
  // it for the new one.
  return dynamic_cast<TdxInlinePictureRun*>(RunAt(FPieceTable, FField->Result().Start()));
}

TdxUpdateFieldOperationResult
TdxUpdateFieldOperation::UpdateFieldResult(TdxCalculateFieldResult* AResult,
                                           TdxUpdateFieldOperationType AUpdateType) {
  TdxCalculatedFieldValue* value = AResult->Value();
  auto* resultModel = static_cast<TdxDocumentModel*>(value->DocumentModel());
  std::unique_ptr<TdxDocumentModel> ownModel;
  const bool mergeFormat = AResult->MergeFormat();
  if (mergeFormat) {
    // Merge formatting copies from run to run, so plain text is first put into a model to have
    // runs that can take it. An empty text leaves that model empty.
    if (!resultModel) {
      ownModel = FPieceTable->FieldUpdater()->TakeResultModel();
      resultModel = ownModel.get();
      if (!value->Text().empty())
        resultModel->MainPieceTable()->InsertPlainText(0, value->Text(), false);
    }
    // Has to come before the old result is deleted, because its runs and paragraphs are the source
    // of the formatting.
    ApplyMergeFormatCharacterFormatting(resultModel);
    ApplyMergeFormatParagraphFormatting(resultModel);
  } else if (AResult->ApplyFieldCodeFormatting() && resultModel) {
    TdxPieceTable* target = resultModel->MainPieceTable();
    ApplyFieldCodeFormattingToModel(resultModel,
                                    TdxDocumentModelPosition::FromParagraphStart(target, 0));
  }
  const bool deleteCode =
      FMailMergeDataMode == TdxMailMergeDataMode::FinalMerging && AResult->MailMergeField();
  const int32_t start = GetStartPosition(deleteCode);
  const int32_t end = GetEndPosition(deleteCode);
  const bool suppress = AResult->SuppressMergeUseFirstParagraphStyle();
  TdxInlinePictureRun* oldPicture = GetSinglePicture();
  const TSize pictureSize = oldPicture ? oldPicture->ActualSize() : TSize();
  if (deleteCode) {
    // In a final merge the value goes in behind the field and the field is deleted afterwards.
    // Until then its code is still there to lend its formatting, and the positions start to end
    // are not moved by text inserted after them.
    const int32_t insertAt = end + 1;
    // A bookmark that ended right after the field ends after its value.
    std::vector<TdxBookmark*> endingAfter;
    for (TdxBookmark* bookmark : FPieceTable->GetBookmarks(true))
      if (bookmark->End() == insertAt)
        endingAfter.push_back(bookmark);
    const int32_t lengthBefore = FPieceTable->DocumentEndLogPosition();
    bool inCell = false;
    if (resultModel) {
      TdxPieceTable* source = resultModel->MainPieceTable();
      // Looked up before the insertion and used after it, when a value that begins in a table cell
      // takes one more position at the start with it.
      inCell = source->Paragraphs()->Count() > 0 &&
               source->IsParagraphInCell(source->Paragraphs()->GetItem(0));
      FPieceTable->InsertDocumentModelContent(resultModel, insertAt, true, false, true);
    } else {
      DocumentModel()->ResetMerging();
      const String& text = value->Text();
      if (!text.empty()) {
        FPieceTable->InsertPlainText(insertAt, text, false);
        if (!mergeFormat && AResult->ApplyFieldCodeFormatting())
          ApplyFieldCodeFormattingToRange(FPieceTable, GetFieldCodeFormattingRun(), insertAt,
                                          static_cast<int32_t>(text.size()));
      }
    }
    // Measures the value by the growth of the document, which works for text and for a model
    // alike. With the insertion at 120 and the document's end moving from 500 to 508, the value
    // ends at 128.
    const int32_t valueEnd = insertAt + FPieceTable->DocumentEndLogPosition() - lengthBefore;
    const TdxDocumentModelPosition valueEndPos =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, valueEnd);
    for (TdxBookmark* bookmark : endingAfter) {
      // A bookmark that was empty at this point moves with both ends and stays empty, instead of
      // stretching over the value.
      if (bookmark->Start() == insertAt)
        bookmark->SetStartCore(valueEndPos);
      bookmark->SetEndCore(valueEndPos);
    }
    DeleteFieldContent(start, end, suppress);
    if (inCell)
      DeleteFieldContent(start, start, suppress);
    FPieceTable->FieldUpdater()->KeepResultModel(std::move(ownModel));
    return {TdxUpdateFieldResult::FieldUpdatedAndCodeDeleted,
            AResult->Options().Contains(TdxFieldResultOption::SuppressUpdateInnerCodeFields)};
  }
  TdxTextRunBase* codeRun = GetFieldCodeFormattingRun();
  // Asked before the old result is deleted, as the deletion shrinks the selection.
  const bool covered = SelectionCoversRange(start, end);
  if (end >= start)
    DeleteFieldContent(start, end, suppress);
  if (resultModel) {
    FPieceTable->InsertDocumentModelContent(resultModel, start, true, true, true);
  } else {
    DocumentModel()->ResetMerging();
    const String& text = value->Text();
    if (!text.empty()) {
      FPieceTable->InsertPlainText(start, text, false);
      const int32_t length = static_cast<int32_t>(text.size());
      if (!mergeFormat && AResult->ApplyFieldCodeFormatting())
        ApplyFieldCodeFormattingToRange(FPieceTable, codeRun, start, length);
      TdxSimpleSelection* selection = DocumentModel()->TdxSimpleDocumentModel::Selection();
      // If the selection covered the old result, it is widened to cover the new one and never
      // narrowed. A selection reduced to position 10 becomes 10 to 18 after a text of 8 characters
      // is inserted there.
      if (covered && selection && !SelectionCoversRange(start, start + length)) {
        const int32_t from = std::min(selection->NormalizedStart(), start);
        const int32_t to = std::max(selection->NormalizedEnd(), start + length);
        selection->SetStart(from);
        selection->SetEnd(to);
      }
    }
  }
  // A picture field keeps its size when a document is loaded, copied or
  // exported.
  if (pictureSize != TSize() && AUpdateType != TdxUpdateFieldOperationType::Normal &&
      AUpdateType != TdxUpdateFieldOperationType::PasteFromIE)
    if (TdxInlinePictureRun* picture = GetSinglePicture())
      picture->SetActualSize(pictureSize);
  // Must come before the model is handed back below, since that empties it.
  if (mergeFormat)
    ApplyLastParagraphFormatting(resultModel, start);
  // A null pointer when no model was borrowed, which KeepResultModel ignores.
  FPieceTable->FieldUpdater()->KeepResultModel(std::move(ownModel));
  return {TdxUpdateFieldResult::FieldUpdated,
          AResult->Options().Contains(TdxFieldResultOption::SuppressUpdateInnerCodeFields)};
}

// Deletes from AStart to AEnd, the last included, so equal values remove one position. The change
// of the style option lasts only for this call and is taken back even if the deletion throws.
int32_t TdxUpdateFieldOperation::DeleteFieldContent(int32_t AStart, int32_t AEnd,
                                                    bool ASuppressMergeUseFirstParagraphStyle) {
  TdxModelUpdateScope update(DocumentModel());
  TdxRichEditEditingOptions* options = DocumentModel()->EditingOptions();
  const bool mergeUseFirst = options->MergeUseFirstParagraphStyle();
  if (ASuppressMergeUseFirstParagraphStyle)
    options->SetMergeUseFirstParagraphStyle(false);
  ScopeClose restore([&] { options->SetMergeUseFirstParagraphStyle(mergeUseFirst); });
  const TdxDocumentModelPosition start =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, AStart);
  const TdxDocumentModelPosition end =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, AEnd);
  // Field records are removed before the text, while the run indexes they hold still fit the
  // document. In a final merge the range spans the updated field too, so its own record goes here.
  for (TdxField* field : FPieceTable->GetEntireFieldsFromInterval(start.RunIndex(), end.RunIndex()))
    FPieceTable->RemoveField(field);
  TdxFieldContentDeleteOperation operation(FPieceTable);
  operation.Execute(AStart, AEnd - AStart + 1, false);
  return AStart;
}

// Finds the run whose formatting stands for the code: the one with the first character that is not
// white space. In a code of a plain blank and a bold DATE, that is the bold run. A blank code
// gives null, and the callers then leave the formatting alone.
TdxTextRunBase* TdxUpdateFieldOperation::GetFieldCodeFormattingRun() const {
  TdxDocumentModelPosition pos =
      TdxDocumentModelPosition::FromRunStart(FPieceTable, FField->Code().Start() + 1);
  const int32_t codeEnd = FField->Code().End();
  while (pos.RunIndex() < codeEnd) {
    const String text = FPieceTable->GetRunPlainText(pos.RunIndex());
    const int32_t offset = pos.LogPosition() - pos.RunStartLogPosition();
    if (offset < static_cast<int32_t>(text.size()) &&
        !IsWhiteSpace(text[static_cast<size_t>(offset)]))
      return RunAt(FPieceTable, pos.RunIndex());
    pos = TdxDocumentModelPosition::MoveForward(pos);
  }
  return nullptr;
}

// Sets the formatting on whole runs, so the text has to begin and end at run borders. The run at
// AStart + ALength is the first one after the text and is left out.
void TdxUpdateFieldOperation::ApplyFieldCodeFormattingToRange(TdxPieceTable* APieceTable,
                                                              TdxTextRunBase* ARun, int32_t AStart,
                                                              int32_t ALength) {
  if (!ARun || ALength == 0)
    return;
  const int32_t first =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, AStart)
          .RunIndex();
  const int32_t last =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(APieceTable, AStart + ALength)
          .RunIndex();
  for (int32_t i = first; i < last; ++i)
    CopyCharacterFormatting(RunAt(APieceTable, i), ARun);
}

// APosition lets the caller format only the rest of a model, as merge formatting does for words
// that have no counterpart in the old result.
void TdxUpdateFieldOperation::ApplyFieldCodeFormattingToModel(
    TdxDocumentModel* AResultModel, const TdxDocumentModelPosition& APosition) {
  TdxTextRunBase* codeRun = GetFieldCodeFormattingRun();
  if (!codeRun)
    return;
  TdxPieceTable* target = AResultModel->MainPieceTable();
  // The final paragraph mark keeps its own formatting.
  for (int32_t i = APosition.RunIndex(); i < target->Runs()->Count() - 1; ++i)
    CopyCharacterFormatting(RunAt(target, i), codeRun);
}

// Pairs the old and new results word by word: each new word takes the formatting of the run in
// which the matching old word begins. When "May 5" with a bold May becomes "June 12", June is bold
// and 12 looks like the 5. Words beyond the old result's count take the formatting of the field
// code.
void TdxUpdateFieldOperation::ApplyMergeFormatCharacterFormatting(TdxDocumentModel* AResultModel) {
  TdxPieceTable* target = AResultModel->MainPieceTable();
  TdxDocumentModelPosition old = FStartResultPos;
  TdxDocumentModelPosition next = TdxDocumentModelPosition::FromParagraphStart(target, 0);
  const int32_t nextEnd = target->DocumentEndLogPosition();
  // Where a run was split so that each word can take its own formatting.
  std::vector<int32_t> splits;
  while (old.LogPosition() <= FEndResultLogPos && next.LogPosition() < nextEnd) {
    TdxDocumentModelPosition groupEnd = NextGroup(target, next);
    if (groupEnd.LogPosition() > nextEnd)
      groupEnd = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(target, nextEnd);
    int32_t lastRun = groupEnd.RunIndex();
    // The word ends inside a run. Splitting it there gives the word runs of its own, as formatting
    // can only be set on whole runs.
    if (groupEnd.LogPosition() != groupEnd.RunStartLogPosition()) {
      TdxModelUpdateScope update(AResultModel);
      target->SplitTextRun(groupEnd.ParagraphIndex(), groupEnd.RunIndex(),
                           groupEnd.LogPosition() - groupEnd.RunStartLogPosition());
      splits.push_back(groupEnd.LogPosition());
      // The split has added a run, so the position is looked up again to get the current run
      // index.
      groupEnd = TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
          target, groupEnd.LogPosition());
      lastRun = groupEnd.RunIndex();
    }
    TdxTextRunBase* source = RunAt(FPieceTable, old.RunIndex());
    for (int32_t i = next.RunIndex(); i < lastRun; ++i)
      CopyCharacterFormatting(RunAt(target, i), source);
    next = groupEnd;
    old = NextGroup(FPieceTable, old);
  }
  if (next.LogPosition() < nextEnd)
    ApplyFieldCodeFormattingToModel(AResultModel, next);
  // Words that took the same formatting are one run again: a result of one
  // run ("1/1/2014") stays one run, as it was read and as a save writes it.
  TdxModelUpdateScope update(AResultModel);
  // The list holds log positions because joining runs does not move them, whereas it does change
  // run indexes. Each split is therefore looked up afresh.
  for (auto at = splits.rbegin(); at != splits.rend(); ++at) {
    const TdxDocumentModelPosition split =
        TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(target, *at);
    const int32_t index = split.RunIndex();
    // Only a place where a run begins, and which has a run before it, can be joined.
    if (split.LogPosition() != split.RunStartLogPosition() || index == 0)
      continue;
    TdxTextRunBase* before = RunAt(target, index - 1);
    if (before->Paragraph() == RunAt(target, index)->Paragraph() &&
        before->CanJoinWith(RunAt(target, index)))
      target->JoinTextRuns(split.ParagraphIndex(), index - 1);
  }
}

void TdxUpdateFieldOperation::ApplyMergeFormatParagraphFormatting(TdxDocumentModel* AResultModel) {
  TdxPieceTable* target = AResultModel->MainPieceTable();
  int32_t oldIndex = FStartResultPos.ParagraphIndex();
  // For an empty old result the last index is set one below the first, so the loop does not run
  // and nothing is copied.
  const int32_t oldLast = FEndResultLogPos >= FStartResultPos.LogPosition()
                              ? TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
                                    FPieceTable, FEndResultLogPos)
                                    .ParagraphIndex()
                              : oldIndex - 1;
  const int32_t newCount = target->Paragraphs()->Count();
  int32_t newIndex = 0;
  TdxParagraph* lastCopied = nullptr;
  while (oldIndex <= oldLast && newIndex < newCount) {
    lastCopied = ParagraphAt(FPieceTable, oldIndex);
    CopyParagraphFormatting(ParagraphAt(target, newIndex), lastCopied);
    ++oldIndex;
    ++newIndex;
  }
  // With more new paragraphs than old ones, the last takes the formatting of the last old one and
  // those between keep their own. From 2 old and 5 new, paragraphs 0 and 1 are paired, 4 gets the
  // format of the second old one, and 2 and 3 stay.
  if (lastCopied && newIndex < newCount)
    CopyParagraphFormatting(ParagraphAt(target, newCount - 1), lastCopied);
}

// Sets the format of a longer result's last paragraph again after the insertion, when it shares
// the paragraph mark of the text behind the field. A result of one paragraph has no such paragraph
// of its own and is left alone.
void TdxUpdateFieldOperation::ApplyLastParagraphFormatting(TdxDocumentModel* AResultModel,
                                                           int32_t AStart) {
  TdxPieceTable* source = AResultModel->MainPieceTable();
  const int32_t count = source->Paragraphs()->Count();
  if (count <= 1)
    return;
  const int32_t first =
      TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(FPieceTable, AStart)
          .ParagraphIndex();
  // A result of 3 paragraphs that starts in paragraph 7 ends in 7 + 3 - 1 = 9. The test below
  // guards against an index past the end of the document.
  const int32_t index = first + count - 1;
  if (index < FPieceTable->Paragraphs()->Count())
    CopyParagraphFormatting(ParagraphAt(FPieceTable, index), ParagraphAt(source, count - 1));
}

} // namespace zendrel
