#include "engine/model/DeleteContentOperation.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldsOperation.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/DeleteParagraphOperation.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/TextRun.h"

namespace zendrel {

TdxCustomDocumentModel* TdxCustomDeleteContentOperation::DocumentModel() const {
  return FPieceTable->DocumentModel();
}

// ---- TdxDeleteContentOperationBase ----

TdxDeleteContentOperationBase::TdxDeleteContentOperationBase(TdxPieceTable* APieceTable)
    : TdxCustomDeleteContentOperation(APieceTable) {}

TdxPieceTable* TdxDeleteContentOperationBase::FullPieceTable() const {
  return static_cast<TdxPieceTable*>(PieceTable());
}

bool TdxDeleteContentOperationBase::Execute(int32_t AStartLogPosition, int32_t ALength,
                                            bool ADocumentLastParagraphSelected) {
  if (ALength <= 0)
    return false;
  TdxPieceTable* pieceTable = FullPieceTable();
  // The final paragraph mark always stays: a range reaching it stops just
  // before it (the walks would otherwise look for a paragraph after it, or
  // delete the last section).
  const int64_t lastPosition = std::min<int64_t>(int64_t(AStartLogPosition) + ALength - 1,
                                                 pieceTable->DocumentEndLogPosition() - 1);
  const int32_t length = int32_t(lastPosition - AStartLogPosition + 1);
  if (AStartLogPosition < 0 || AStartLogPosition > pieceTable->DocumentEndLogPosition())
    RaiseInvalidArgumentInt(u"logPosition", AStartLogPosition);
  if (length <= 0)
    return false;
  std::unique_ptr<TdxRunInfo> info = pieceTable->ObtainAffectedRunInfo(AStartLogPosition, length);
  FDeletingResult = false;
  TdxHistoryTransaction transaction(DocumentModel()->History());
  BeforeDeleteContent(*info);
  DeleteContent(*info, ADocumentLastParagraphSelected);
  AfterDeleteContent(*info);
  return FDeletingResult;
}

void TdxDeleteContentOperationBase::DeleteRange(const TdxDocumentModelPosition& AStart,
                                                const TdxDocumentModelPosition& AEnd,
                                                bool ADocumentLastParagraphSelected) {
  DeleteCore(AStart.LogPosition(), AEnd.LogPosition() - AStart.LogPosition() + 1,
             ADocumentLastParagraphSelected);
}

void TdxDeleteContentOperationBase::DeleteCore(int32_t AStartLogPosition, int32_t ALength,
                                               bool ADocumentLastParagraphSelected) {
  std::unique_ptr<TdxSelectionBasedOperation> operation = CreateDeleteSectionOperation();
  if (operation->Execute(AStartLogPosition, ALength, ADocumentLastParagraphSelected))
    FDeletingResult = true;
}

// ---- TdxDeleteContentWithFieldsOperation ----

std::unique_ptr<TdxSelectionBasedOperation>
TdxDeleteContentWithFieldsOperation::CreateDeleteSectionOperation() {
  return std::make_unique<TdxDeleteSectionOperation>(FullPieceTable());
}

void TdxDeleteContentWithFieldsOperation::DeleteContent(TdxRunInfo& ARunInfo,
                                                        bool ADocumentLastParagraphSelected) {
  RemoveFieldsInRange(ARunInfo);
  DeleteContentKeepingFieldMarks(ARunInfo.Start(), ARunInfo.End(), ADocumentLastParagraphSelected);
}

void TdxDeleteContentWithFieldsOperation::RemoveFieldsInRange(const TdxRunInfo& ARunInfo) {
  for (TdxField* field : GetFieldsToRemove(ARunInfo))
    FullPieceTable()->RemoveField(field);
}

TdxFieldList
TdxDeleteContentWithFieldsOperation::GetFieldsToRemove(const TdxRunInfo& ARunInfo) const {
  std::vector<TdxField*> result;
  TdxPieceTable* pieceTable = FullPieceTable();
  TdxFieldCollectionBase* fields = pieceTable->Fields();
  // The collection is in the order of the fields' ends: only the fields
  // ending inside the range can lie in it.
  const int32_t first = pieceTable->FirstFieldEndingFrom(ARunInfo.Start().RunIndex());
  const int32_t last = pieceTable->FirstFieldEndingFrom(ARunInfo.End().RunIndex() + 1);
  for (int32_t i = last - 1; i >= first; --i) {
    TdxField* field = fields->GetItem(i);
    if (IsFieldInRange(ARunInfo, field) &&
        (ForceRemoveInnerFields() || !IsFieldInHiddenPartOfParent(field) ||
         IsParentFieldInRange(field, ARunInfo)))
      result.push_back(field);
  }
  return result;
}

bool TdxDeleteContentWithFieldsOperation::IsFieldInRange(const TdxRunInfo& ARunInfo,
                                                         const TdxField* AField) {
  return AField->FirstRunIndex() >= ARunInfo.Start().RunIndex() &&
         AField->LastRunIndex() <= ARunInfo.End().RunIndex();
}

bool TdxDeleteContentWithFieldsOperation::IsParentFieldInRange(const TdxField* AField,
                                                               const TdxRunInfo& ARunInfo) {
  return AField->Parent() && IsFieldInRange(ARunInfo, AField->Parent());
}

bool TdxDeleteContentWithFieldsOperation::IsFieldInHiddenPartOfParent(const TdxField* AField) {
  const TdxField* parent = AField->Parent();
  if (!parent)
    return false;
  return parent->IsCodeView() ? parent->Result().Contains(*AField)
                              : parent->Code().Contains(*AField);
}

void TdxDeleteContentWithFieldsOperation::DeleteContentKeepingFieldMarks(
    const TdxDocumentModelPosition& AStart, const TdxDocumentModelPosition& AEnd,
    bool ADocumentLastParagraphSelected) {
  if (AllowPartiallyDeletingField()) {
    DeleteRange(AStart, AEnd, ADocumentLastParagraphSelected);
    return;
  }
  // Backwards, so that what is still to come keeps its positions.
  TdxRunCollection* runs = FullPieceTable()->Runs();
  const int32_t startRun = AStart.RunIndex();
  int32_t runIndex = AEnd.RunIndex();
  int32_t position = AEnd.LogPosition();
  while (runIndex >= startRun) {
    int32_t length = 0;
    while (runIndex >= startRun && !IsRunProtectedByField(runIndex)) {
      length += runs->GetItem(runIndex)->Length();
      --runIndex;
    }
    if (length == 0) {
      position -= runs->GetItem(runIndex)->Length();
      --runIndex;
      continue;
    }
    position -= length;
    DeleteCore(position + 1, length, ADocumentLastParagraphSelected);
  }
}

bool TdxDeleteContentWithFieldsOperation::IsRunProtectedByField(int32_t ARunIndex) const {
  const TdxField* field = FullPieceTable()->FindFieldByRunIndex(ARunIndex);
  if (!field)
    return false;
  if (ARunIndex == field->Code().Start() || ARunIndex == field->Code().End() ||
      ARunIndex == field->Result().End())
    return true;
  if (IsFieldInHiddenPartOfParent(field))
    return true;
  return field->IsCodeView() ? field->Result().Contains(ARunIndex)
                             : field->Code().Contains(ARunIndex);
}

// ---- TdxDeleteContentOperation ----

std::unique_ptr<TdxSelectionBasedOperation>
TdxDeleteContentOperation::CreateDeleteSectionOperation() {
  auto result = std::make_unique<TdxDeleteSectionOperation>(FullPieceTable());
  result->SetBackspacePressed(BackspacePressed());
  return result;
}

void TdxDeleteContentOperation::BeforeDeleteContent(TdxRunInfo& ARunInfo) {
  DeleteCoveredIntervals(ARunInfo);
}

void TdxDeleteContentOperation::DeleteCoveredIntervals(const TdxRunInfo& ARunInfo) {
  TdxPieceTable* pieceTable = FullPieceTable();
  const int32_t start = ARunInfo.NormalizedStart().LogPosition();
  const int32_t end = ARunInfo.NormalizedEnd().LogPosition() + 1;
  TdxBookmarkCollection* bookmarks = pieceTable->Bookmarks();
  for (int32_t i = bookmarks->Count() - 1; i >= 0; --i)
    if (ShouldDeleteBookmark(start, end, bookmarks->Item(i)))
      bookmarks->Item(i)->Delete(i);
  TdxRangePermissionCollection* permissions = pieceTable->RangePermissions();
  for (int32_t i = permissions->Count() - 1; i >= 0; --i)
    if (ShouldDeleteRangePermission(start, end, permissions->Item(i)))
      permissions->Item(i)->Delete(i);
}

bool TdxDeleteContentOperation::ShouldDeleteBookmark(int32_t AStart, int32_t AEnd,
                                                     const TdxBookmarkBase* ABookmark) {
  if (ABookmark->CanExpand())
    return AStart <= ABookmark->Start() && ABookmark->End() <= AEnd;
  return AStart < ABookmark->Start() && ABookmark->End() < AEnd;
}

bool TdxDeleteContentOperation::ShouldDeleteRangePermission(
    int32_t AStart, int32_t AEnd, const TdxBookmarkBase* ARangePermission) {
  return AStart < ARangePermission->Start() && ARangePermission->End() < AEnd;
}

void TdxDeleteContentOperation::DeleteContent(TdxRunInfo& ARunInfo,
                                              bool ADocumentLastParagraphSelected) {
  if (SuppressFieldDelete() || !ProcessFieldsAtRangeEnds(ARunInfo, ADocumentLastParagraphSelected))
    DeleteRange(ARunInfo.Start(), ARunInfo.End(), ADocumentLastParagraphSelected);
}

bool TdxDeleteContentOperation::ProcessFieldsAtRangeEnds(TdxRunInfo& ARunInfo,
                                                         bool ADocumentLastParagraphSelected) {
  TdxPieceTable* pieceTable = FullPieceTable();
  TdxField* first = pieceTable->FindFieldByRunIndex(ARunInfo.Start().RunIndex());
  TdxField* last = pieceTable->FindFieldByRunIndex(ARunInfo.End().RunIndex());
  TdxDeleteContentWithFieldsOperation withFields(pieceTable);
  withFields.SetAllowPartiallyDeletingField(AllowPartiallyDeletingField());
  withFields.SetForceRemoveInnerFields(ForceRemoveInnerFields());
  if (first || last) {
    if (first == last && TdxFieldsOperation::IsEntireFieldResultAffected(ARunInfo, first) &&
        !LeaveFieldIfResultIsRemoved())
      TdxFieldsOperation::EnsureIntervalContainsField(ARunInfo, first);
    else {
      withFields.DeleteContent(ARunInfo, ADocumentLastParagraphSelected);
      return true;
    }
  }
  withFields.RemoveFieldsInRange(ARunInfo);
  return false;
}

} // namespace zendrel
