// The copying and field operations of the full piece table.
#include "engine/model/PieceTable.h"

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldHistoryItems.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelCopyManager.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/InsertContentCommand.h"
#include "engine/options/BehaviorOptions.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// Only KeepSourceFormatting copies paragraph numbering unconditionally and keeps the source
// formatting. Any other option falls through to the second return, which uses the destination's
// styles and copies numbering only if it was wholly selected.
std::unique_ptr<TdxDocumentModelCopyManager>
TdxPieceTable::GetCopyManager(TdxPieceTable* ASourcePieceTable,
                              TdxRichEditInsertOptions AInsertOptions) {
  if (AInsertOptions == TdxRichEditInsertOptions::KeepSourceFormatting)
    return std::make_unique<TdxDocumentModelCopyManager>(
        ASourcePieceTable, this, TdxParagraphNumerationCopyOptions::CopyAlways,
        TdxFormattingCopyOptions::KeepSourceFormatting);
  return std::make_unique<TdxDocumentModelCopyManager>(
      ASourcePieceTable, this, TdxParagraphNumerationCopyOptions::CopyIfWholeSelected,
      TdxFormattingCopyOptions::UseDestinationStyles);
}

void TdxPieceTable::InsertDocumentModelContent(TdxDocumentModel* ADocumentModel, int32_t APos,
                                               bool ASuppressParentFieldsUpdate,
                                               bool ASuppressFieldsUpdate,
                                               bool ACopyBetweenInternalModels) {
  TdxPieceTableInsertContentConvertedToDocumentModelCommand command(this, ADocumentModel, APos,
                                                                    false);
  // The flags have to be set before Execute, which performs the whole insertion.
  command.SetCopyBetweenInternalModels(ACopyBetweenInternalModels);
  command.SetSuppressParentFieldsUpdate(ASuppressParentFieldsUpdate);
  command.SetSuppressFieldsUpdate(ASuppressFieldsUpdate);
  command.Execute();
}

// Takes ownership of the field and hands it to a history item. The insertion happens by executing
// that item inside a transaction, so the field enters the table as a recorded step.
void TdxPieceTable::AddFieldToTable(std::unique_ptr<TdxField> AField, int32_t AIndex) {
  TdxDocumentHistory* history = DocumentModel()->History();
  TdxHistoryTransaction transaction(history);
  auto item = std::make_unique<TdxInsertFieldHistoryItem>(this);
  item->SetInsertedField(std::move(AField));
  item->SetInsertedFieldIndex(AIndex);
  AddAndExecute(history, std::move(item));
}

// Both bounds are run indexes and inclusive, and a field counts only if all its runs lie inside.
std::vector<TdxField*> TdxPieceTable::GetEntireFieldsFromInterval(int32_t AStart,
                                                                  int32_t AEnd) const {
  std::vector<TdxField*> result;
  TdxFieldCollectionBase* fields = Fields();
  // The fields ending before AStart start before it too: skipped by a
  // search, not read one by one (each read also applies the field's pending
  // run shifts), so updating every field of a document stays linear.
  for (int32_t i = FirstFieldEndingFrom(AStart); i < fields->Count(); ++i) {
    TdxField* field = fields->GetItem(i);
    if (field->FirstRunIndex() < AStart)
      continue;
    // Relies on the fields being ordered by last run, so no later field can fit either. For the
    // interval 5 to 20, a field 2 to 8 is skipped, 6 to 9 is taken, and 10 to 25 ends the loop.
    if (field->LastRunIndex() > AEnd)
      break;
    result.push_back(field);
  }
  return result;
}

// Returns direct children only; a null parent gives the top-level fields. The result is a separate
// list, so a caller can remove fields while walking it.
std::vector<TdxField*> TdxPieceTable::GetChildFields(const TdxField* AParent) const {
  std::vector<TdxField*> result;
  TdxFieldCollectionBase* fields = Fields();
  for (int32_t i = 0; i < fields->Count(); ++i)
    if (fields->GetItem(i)->Parent() == AParent)
      result.push_back(fields->GetItem(i));
  return result;
}

void TdxPieceTable::DeleteFieldKeepResult(TdxField* AField) {
  if (!AField || AField->PieceTable() != this)
    RaiseInvalidArgumentObject(u"AField", AField);
  TdxDocumentModel* model = DocumentModel();
  model->BeginUpdate();
  ScopeClose endUpdate([model] { model->EndUpdate(); });
  // Positions are read while the field is still in the table, since they come from its run
  // indexes.
  const int32_t first = GetRunLogPosition(AField->FirstRunIndex());
  const int32_t resultStart = GetRunLogPosition(AField->Result().Start());
  const int32_t last = GetRunLogPosition(AField->LastRunIndex());
  RemoveField(AField);
  // The end mark goes first so that the earlier positions stay valid. With first 10, resultStart
  // 17 and last 21, this deletes position 21, then the next call deletes 10 to 16, leaving the
  // four result characters at 10.
  DeleteContent(last, 1, false, true);
  DeleteContent(first, resultStart - first, false, true);
}

void TdxPieceTable::ProcessFieldsRecursive(
    TdxField* AParent, const std::function<bool(const TdxField*)>& AValidateField) {
  BeforeProcessFields();
  bool removed = true;
  // A removal changes the field table, so the children are read again until a pass removes none.
  // AValidateField can therefore see the same field more than once.
  while (removed) {
    removed = false;
    for (TdxField* child : GetChildFields(AParent)) {
      // Such a field is neither validated nor removed, and its nested fields are not visited from
      // here.
      if (child->DisableUpdate())
        continue;
      if (AValidateField(child)) {
        ProcessFieldsRecursive(child, AValidateField);
      } else {
        DeleteFieldKeepResult(child);
        removed = true;
      }
    }
  }
}

} // namespace zendrel
