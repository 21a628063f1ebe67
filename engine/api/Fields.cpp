/*
 * Hands the fields of a piece table, and the document's variables, to callers of the API. A field
 * object keeps a pointer to its model field and reads it only after checking that the field still
 * exists; run indices become log positions on the way out, so callers see ranges and no runs. The
 * collection ties each model field to its API object, and parent lookup and field creation both go
 * through that search. Variables are not copied here: every call is forwarded to the model's own
 * collection.
 */
#include "engine/api/Fields.h"

#include "engine/api/ApiObject.h"
#include "engine/api/Positions.h"
#include "engine/api/SubDocument.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Messages.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/MailMergeProperties.h"
#include "engine/model/PieceTable.h"

namespace zendrel {

// The public methods of the field object call this before they touch FField, since the field may
// have been removed while a caller still holds the object.
void TdxNativeField::CheckValid() const {
  if (!FIsValid)
    RaiseInvalidOperation(GetResString(sdxRichEditExceptionUseDeletedFieldError));
}

// AEnd is exclusive: the range stops where that run starts. It does no validity check of its own,
// so callers must have made it.
IntfPtr<IdxRichEditDocumentRange> TdxNativeField::RunRange(int32_t AFirst, int32_t AEnd) const {
  TdxPieceTable* pieceTable = FDocument->PieceTable();
  const int32_t start = TdxDocumentModelPosition::FromRunStart(pieceTable, AFirst).LogPosition();
  const int32_t end = TdxDocumentModelPosition::FromRunStart(pieceTable, AEnd).LogPosition();
  return FDocument->CreateRangeCore(start, end - start);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeField::Range() {
  CheckValid();
  // LastRunIndex is inclusive, hence the + 1 to take in the field's last run.
  return RunRange(FField->FirstRunIndex(), FField->LastRunIndex() + 1);
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeField::CodeRange() {
  CheckValid();
  // Leaves out the runs at both ends of the code interval. With Code() from 10 to 13 the range
  // covers runs 11 and 12.
  return RunRange(FField->Code().Start() + 1, FField->Code().End());
}

IntfPtr<IdxRichEditDocumentRange> TdxNativeField::ResultRange() {
  CheckValid();
  return RunRange(FField->Result().Start(), FField->Result().End());
}

bool TdxNativeField::ShowCodes() {
  CheckValid();
  return FField->IsCodeView();
}

void TdxNativeField::SetShowCodes(bool AValue) {
  CheckValid();
  // The piece table only offers a toggle, so calling it when the state already matches would flip
  // it the wrong way. SetLocked compares first for the same reason.
  if (FField->IsCodeView() != AValue)
    FDocument->PieceTable()->ToggleFieldCodesFromCommandOrApi(FField);
}

bool TdxNativeField::Locked() {
  CheckValid();
  return FField->Locked();
}

void TdxNativeField::SetLocked(bool AValue) {
  CheckValid();
  if (FField->Locked() != AValue)
    FDocument->PieceTable()->ToggleFieldLocked(FField);
}

void TdxNativeField::Update() {
  CheckValid();
  TdxFieldUpdater updater(FDocument->PieceTable());
  updater.UpdateFieldAndNestedFields(FField);
}

IntfPtr<IdxRichEditField> TdxNativeField::Parent() {
  // The collection's own object, which the sub-document invalidates with
  // its field; a removed field has no parent to read.
  CheckValid();
  if (!FField->Parent())
    return nullptr;
  // Nil also when the collection holds no object for the parent.
  return FDocument->NativeFields()->Find(FField->Parent());
}

// ---- The collection ------------------------------------------------------------------

IntfPtr<IdxRichEditField> TdxNativeFieldCollection::Find(TdxField* AField) {
  // A linear search by pointer identity. The cast relies on the list holding nothing but
  // TdxNativeField objects.
  for (int32_t i = 0; i < Size(); ++i) {
    IntfPtr<IdxRichEditField> item = TdxIUnknownList::GetItem(i);
    if (static_cast<TdxNativeField*>(item.Get())->Field() == AField)
      return item;
  }
  return nullptr;
}

IntfPtr<IdxRichEditReadOnlyFieldCollection>
TdxNativeFieldCollection::Get(const IntfPtr<IdxRichEditDocumentRange>& ARange) {
  TdxNativeDocumentRange* range = FDocument->CheckDocumentRange(ARange.Get());
  // The result shares the field objects of this collection instead of making new ones, so a field
  // keeps one identity.
  IntfPtr<TdxNativeFieldCollection> result(new TdxNativeFieldCollection(FDocument.Get()));
  const int32_t start = range->NormalizedStart()->Position().RunIndex();
  const int32_t end = range->NormalizedEnd()->Position().RunIndex();
  for (int32_t i = 0; i < Size(); ++i) {
    IntfPtr<IdxRichEditField> item = TdxIUnknownList::GetItem(i);
    TdxField* field = static_cast<TdxNativeField*>(item.Get())->Field();
    // Whole runs are compared, both ends inclusive, and a field must fit entirely. For runs 4 to
    // 9, a field on 5 to 9 is taken and one on 3 to 6 is not.
    if (field->FirstRunIndex() >= start && field->LastRunIndex() <= end)
      result->Add(item.Get());
  }
  return IntfPtr<IdxRichEditReadOnlyFieldCollection>(result.Get());
}

IntfPtr<IdxRichEditField>
TdxNativeFieldCollection::CreateField(const IntfPtr<IdxRichEditDocumentRange>& ACodeRange) {
  // The range's own text: its normalized start and its length.
  TdxNativeDocumentRange* range = FDocument->CheckDocumentRange(ACodeRange.Get());
  const int32_t start = FDocument->NormalizeLogPosition(range->NormalizedStart()->LogPosition());
  // Cut at the document's end: with the end at 20, a range from 15 to 21 gives a length of 5. The
  // max below turns a start beyond that end into length 0.
  const int32_t end = std::min(range->NormalizedEnd()->LogPosition(),
                               FDocument->PieceTable()->DocumentEndLogPosition());
  TdxField* field = FDocument->PieceTable()->CreateField(start, std::max(end - start, 0), false);
  // Nothing is added to the list here, so the new field's object must already be in it when the
  // piece table returns.
  return Find(field);
}

IntfPtr<IdxRichEditField>
TdxNativeFieldCollection::CreateField(const IntfPtr<IdxRichEditDocumentPosition>& AStart,
                                      const String& ACode) {
  // Checked before the update opens, so a bad position changes nothing.
  FDocument->CheckDocumentPosition(AStart.Get());
  TdxModelUpdateScope update(FDocument->DocumentModel());
  // The inserted text becomes the field's code; the scope above joins both steps in one model
  // update.
  return CreateField(FDocument->InsertText(AStart, ACode));
}

void TdxNativeFieldCollection::Update() {
  FDocument->CheckValid();
  TdxModelUpdateScope update(FDocument->DocumentModel());
  TdxFieldUpdater updater(FDocument->PieceTable());
  updater.UpdateFields(TdxUpdateFieldOperationType::Normal);
}

// ---- Document variables -------------------------------------------------------------

TdxDocumentVariableCollection* TdxNativeDocumentVariableCollection::Variables() const {
  // Fetched anew on each call, so no pointer outlives the check.
  FDocument->CheckValid();
  return FDocument->DocumentModel()->Variables();
}

int32_t TdxNativeDocumentVariableCollection::Count() {
  return Variables()->Count();
}

TValue TdxNativeDocumentVariableCollection::GetItem(const String& AName) {
  return Variables()->GetItem(AName);
}

void TdxNativeDocumentVariableCollection::SetItem(const String& AName, const TValue& AValue) {
  Variables()->SetItem(AName, AValue);
}

void TdxNativeDocumentVariableCollection::Add(const String& AName, const TValue& AValue) {
  Variables()->Add(AName, AValue);
}

void TdxNativeDocumentVariableCollection::Clear() {
  Variables()->Clear();
}

std::vector<String> TdxNativeDocumentVariableCollection::GetVariableNames() {
  return Variables()->GetVariableNames();
}

TValue TdxNativeDocumentVariableCollection::GetVariableValue(const String& AName) {
  return Variables()->GetVariableValue(AName);
}

void TdxNativeDocumentVariableCollection::Remove(const String& AName) {
  Variables()->Remove(AName);
}

} // namespace zendrel
