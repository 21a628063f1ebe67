/*
 * Implements undo and redo for field objects, their flags and their hyperlink info. An item that
 * moves a field in or out of the collection also repairs the parent links of the fields nested in
 * it, then notifies the piece table. Items mostly find their target by field index, so they rely
 * on the collection being in the same state as when the index was recorded, which means undoing
 * and redoing in strict order. Ownership of a field passes between the item and the collection,
 * while raw pointers keep track of it.
 */
#include "engine/fields/FieldHistoryItems.h"

#include "engine/base/Exceptions.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldRuns.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModelChangeType.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimpleParagraph.h"

namespace zendrel {

// ---- TdxRichEditFieldHistoryItem --------------------------------------------

void TdxRichEditFieldHistoryItem::AdoptChildren(TdxField* AField) {
  // The indexes are taken while AField is outside the collection. They stay valid once it is
  // inserted, because nested fields stand before the field that holds them.
  FChildFieldIndices = PieceTable()->GetChildFieldIndexes(AField);
  TdxFieldCollectionBase* fields = PieceTable()->Fields();
  for (int32_t index : FChildFieldIndices) {
    TdxField* child = fields->GetItem(index);
    // Deeper descendants have another parent and keep it; only the fields that become direct
    // children are relinked.
    if (child->Parent() == AField->Parent())
      child->SetParent(AField);
  }
}

void TdxRichEditFieldHistoryItem::ReleaseChildren(TdxField* AField, TdxField* AParent) {
  TdxFieldCollectionBase* fields = PieceTable()->Fields();
  for (int32_t index : FChildFieldIndices) {
    TdxField* child = fields->GetItem(index);
    if (child->Parent() == AField)
      child->SetParent(AParent);
  }
}

// ---- TdxInsertFieldHistoryItem ----------------------------------------------

TdxInsertFieldHistoryItem::~TdxInsertFieldHistoryItem() = default;

void TdxInsertFieldHistoryItem::SetInsertedField(std::unique_ptr<TdxField> AValue) {
  // The raw pointer outlives the transfer of ownership, so the item can still reach the field
  // while the collection owns it.
  FInsertedField = AValue.get();
  FOwnedField = std::move(AValue);
}

void TdxInsertFieldHistoryItem::Execute() {
  // Ownership is given away below, so a second insertion without an undo in between raises here.
  if (!FOwnedField)
    RaiseInternalError();
  FInsertedField->SetIndex(FInsertedFieldIndex);
  PieceTable()->Fields()->Insert(FInsertedFieldIndex, std::move(FOwnedField));
  PieceTable()->OnFieldInserted(PieceTable(), FInsertedFieldIndex);
}

void TdxInsertFieldHistoryItem::RedoCore() {
  // The parent is looked up while the field is still out of the collection.
  FInsertedField->SetParent(PieceTable()->FindFieldByRunIndex(FInsertedField->FirstRunIndex()));
  // AdoptChildren compares each child's parent with the field's own, so the parent must already be
  // set.
  AdoptChildren(FInsertedField);
  Execute();
  if (FInsertedField->DisableUpdate() != FDisableUpdate)
    FInsertedField->ToggleDisableUpdate();
}

void TdxInsertFieldHistoryItem::UndoCore() {
  // The flag may have been toggled since the insertion; it is saved here so that RedoCore can
  // restore it.
  FDisableUpdate = FInsertedField->DisableUpdate();
  FOwnedField = PieceTable()->Fields()->ExtractAt(FInsertedFieldIndex);
  // Raises when the index no longer leads to the field this item inserted.
  if (FOwnedField.get() != FInsertedField)
    RaiseInternalError();
  // The children move up to the field's parent, which has to be read before the next step clears
  // it.
  ReleaseChildren(FInsertedField, FInsertedField->Parent());
  FInsertedField->SetParent(nullptr);
  PieceTable()->OnFieldRemoved(PieceTable(), FInsertedFieldIndex);
}

// ---- TdxAddFieldHistoryItem -------------------------------------------------

void TdxAddFieldHistoryItem::RedoCore() {
  TdxSimplePieceTable* pieceTable = PieceTable();
  TdxFieldCollectionBase* fields = pieceTable->Fields();
  // Each redo makes a new object, so a pointer to the field from before an undo must not be used
  // afterwards.
  auto owned = std::make_unique<TdxField>(pieceTable);
  TdxField* field = owned.get();
  field->SetIsCodeView(true);
  // The two intervals adjoin. With code start 3, code end 6 and result end 9, the code takes runs
  // 3 to 6 and the result 7 to 9.
  field->Code().SetInterval(FCodeStartRunIndex, FCodeEndRunIndex);
  field->Result().SetInterval(FCodeEndRunIndex + 1, FResultEndRunIndex);

  // A result of 0 or more is the index of the parent field; a negative one is the complement of
  // the insert position.
  int32_t index = pieceTable->GetInsertIndex(field);
  if (index >= 0)
    field->SetParent(fields->GetItem(index));
  else {
    // For example, -5 becomes position 4.
    index = ~index;
    // The new field goes in front of the field at index; the first of that
    // field's ancestors that holds the new field is its parent.
    for (TdxField* candidate = index < fields->Count() ? fields->GetItem(index) : nullptr;
         candidate; candidate = candidate->Parent())
      if (candidate->FirstRunIndex() < field->FirstRunIndex() &&
          candidate->LastRunIndex() > field->LastRunIndex()) {
        field->SetParent(candidate);
        // The walk climbs from the inside out, so the first match is the innermost enclosing
        // field.
        break;
      }
  }
  AdoptChildren(field);
  // The field has to follow the fields it holds: if the last remembered child is at 3, it goes in
  // at 4, whatever position was found above.
  if (!ChildFieldIndices().empty())
    index = ChildFieldIndices().back() + 1;
  FInsertedFieldIndex = index;
  field->SetIndex(index);
  fields->Insert(index, std::move(owned));
  pieceTable->ApplyChanges(TdxDocumentModelChangeType::Fields, field->FirstRunIndex(),
                           field->LastRunIndex());
  pieceTable->OnFieldInserted(pieceTable, index);
}

void TdxAddFieldHistoryItem::UndoCore() {
  TdxSimplePieceTable* pieceTable = PieceTable();
  // The field is freed when this scope ends, also when a notification raises.
  std::unique_ptr<TdxField> field = pieceTable->Fields()->ExtractAt(FInsertedFieldIndex);
  // The extracted field still knows its parent, so its children can be handed back to it.
  ReleaseChildren(field.get(), field->Parent());
  pieceTable->ApplyChanges(TdxDocumentModelChangeType::Fields, 0, 0);
  pieceTable->OnFieldRemoved(pieceTable, FInsertedFieldIndex);
}

// ---- Flag items -------------------------------------------------------------

TdxField* TdxFieldFlagHistoryItem::Field() const {
  // The field is looked up on every call instead of being stored, so the item acts on the object
  // now at that index, even if undoing and redoing an addition has replaced it.
  TdxFieldCollectionBase* fields = PieceTable()->Fields();
  if (FFieldIndex < 0 || FFieldIndex >= fields->Count())
    RaiseInternalError();
  return fields->GetItem(FFieldIndex);
}

void TdxToggleFieldCodesHistoryItem::RedoCore() {
  TdxField* field = Field();
  field->SetIsCodeView(!field->IsCodeView());
  PieceTable()->ApplyChanges(TdxDocumentModelChangeType::ToggleFieldCodes, field->FirstRunIndex(),
                             field->LastRunIndex());
}

void TdxToggleFieldLockedHistoryItem::RedoCore() {
  TdxField* field = Field();
  field->SetLocked(!field->Locked());
  PieceTable()->ApplyChanges(TdxDocumentModelChangeType::ToggleFieldLocked, field->FirstRunIndex(),
                             field->LastRunIndex());
}

void TdxDisableUpdateChangedHistoryItem::RedoCore() {
  Field()->ToggleDisableUpdate();
}

// ---- TdxRemoveFieldHistoryItem ----------------------------------------------

TdxRemoveFieldHistoryItem::~TdxRemoveFieldHistoryItem() = default;

void TdxRemoveFieldHistoryItem::RedoCore() {
  TdxSimplePieceTable* pieceTable = PieceTable();
  TdxFieldCollectionBase* fields = pieceTable->Fields();
  FDeletedField = fields->ExtractAt(FRemovedFieldIndex);
  FChildFields.clear();
  // Nested fields stand before their holder, so the search runs down from the position just below
  // the removed one. Only direct children are remembered and moved up; deeper ones keep their
  // parent.
  for (int32_t i = FRemovedFieldIndex - 1; i >= 0; --i) {
    TdxField* field = fields->GetItem(i);
    if (field->Parent() == FDeletedField.get()) {
      FChildFields.push_back(field);
      field->SetParent(FDeletedField->Parent());
    }
  }
  pieceTable->ApplyChanges(TdxDocumentModelChangeType::Fields, 0, 0);
  pieceTable->OnFieldRemoved(pieceTable, FRemovedFieldIndex);
}

void TdxRemoveFieldHistoryItem::UndoCore() {
  TdxSimplePieceTable* pieceTable = PieceTable();
  // Raises when no field is held, as before the first redo or after an undo has already returned
  // it.
  if (!FDeletedField)
    RaiseInternalError();
  // The raw pointer is taken first because the move below empties FDeletedField. The field kept
  // its own parent while it was out, so only the children need relinking.
  TdxField* field = FDeletedField.get();
  field->SetIndex(FRemovedFieldIndex);
  pieceTable->Fields()->Insert(FRemovedFieldIndex, std::move(FDeletedField));
  for (TdxField* child : FChildFields)
    child->SetParent(field);
  pieceTable->ApplyChanges(TdxDocumentModelChangeType::Fields, field->FirstRunIndex(),
                           field->LastRunIndex());
  pieceTable->OnFieldInserted(pieceTable, FRemovedFieldIndex);
  FChildFields.clear();
}

// ---- Hyperlink info items ---------------------------------------------------

void TdxDeleteHyperlinkInfoHistoryItem::RedoCore() {
  TdxHyperlinkInfoCollection* infos = PieceTable()->HyperlinkInfos();
  // The info must be fetched before Remove, after which the index no longer leads to it.
  FDeletedHyperlinkInfo = infos->GetItem(FFieldIndex);
  infos->Remove(FFieldIndex);
  DocumentModel()->RaiseHyperlinkInfoDeleted(PieceTable(), FFieldIndex);
}

void TdxDeleteHyperlinkInfoHistoryItem::UndoCore() {
  PieceTable()->HyperlinkInfos()->SetItem(FFieldIndex, FDeletedHyperlinkInfo);
  DocumentModel()->RaiseHyperlinkInfoInserted(PieceTable(), FFieldIndex);
}

TdxReplaceHyperlinkInfoHistoryItem::~TdxReplaceHyperlinkInfoHistoryItem() = default;

void TdxReplaceHyperlinkInfoHistoryItem::SetNewInfo(std::unique_ptr<TdxHyperlinkInfo> AValue) {
  FNewInfo = AValue.get();
  FOwnedNewInfo = std::move(AValue);
}

void TdxReplaceHyperlinkInfoHistoryItem::RedoCore() {
  TdxHyperlinkInfoCollection* infos = PieceTable()->HyperlinkInfos();
  // Reset so that an index without info does not keep a pointer from an earlier redo; UndoCore
  // takes null to mean there was nothing to restore.
  FOldInfo = nullptr;
  infos->TryGetHyperlinkInfo(FFieldIndex, FOldInfo);
  // Only the first redo has ownership to hand over. After an undo, a further redo maps the index
  // to the same object again through the raw pointer.
  if (FOwnedNewInfo)
    infos->SetItem(FFieldIndex, std::move(FOwnedNewInfo));
  else
    infos->SetItem(FFieldIndex, FNewInfo);
}

void TdxReplaceHyperlinkInfoHistoryItem::UndoCore() {
  TdxHyperlinkInfoCollection* infos = PieceTable()->HyperlinkInfos();
  // An index that had no info before goes back to having none.
  if (FOldInfo)
    infos->SetItem(FFieldIndex, FOldInfo);
  else
    infos->Remove(FFieldIndex);
}

// ---- TdxFieldSymbolResultInsertedHistoryItem -------------------------------

std::unique_ptr<TdxTextRunBase>
TdxFieldSymbolResultInsertedHistoryItem::CreateTextRun(TdxSimpleParagraph* AParagraph) {
  // Only the kind of run is chosen here; its start and length come from the inherited item.
  return std::make_unique<TdxFieldSymbolRun>(AParagraph, StartIndex(), NewLength());
}

} // namespace zendrel
