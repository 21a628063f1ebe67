// The piece table's side of field calculation: its field collection with
// the SEQ counters, the first token of a field's code and the calculator's
// result for a field.
#include "engine/fields/CalculatedFieldValue.h"
#include "engine/fields/FieldCalculatorService.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldScanner.h"
#include "engine/fields/SequenceField.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"

namespace zendrel {

std::unique_ptr<TdxFieldCollectionBase> TdxPieceTable::CreateFieldCollection() {
  // The collection takes ownership of the SEQ counter manager.
  return std::make_unique<TdxFieldCollection>(this,
                                              std::make_unique<TdxSequentialFieldManager>(this));
}

// Scans just the first token of the field's code. The scanner works on the local iterator, so the
// iterator is declared first and outlives it.
IntfPtr<IdxToken> TdxPieceTable::GetFieldToken(TdxField* AField) {
  TdxDocumentFieldIterator iterator(this, AField);
  TdxFieldScanner scanner(&iterator, this);
  return IntfPtr<IdxToken>(scanner.Scan());
}

bool TdxPieceTable::IsTocField(TdxField* AField) {
  // Only the first token decides; any switches after it play no part. The code is scanned anew on
  // each call.
  return GetFieldToken(AField)->Value() == u"TOC";
}

std::vector<TdxField*> TdxPieceTable::GetTocFields() {
  // The result follows the order of the field collection, and its pointers are borrowed from
  // there.
  std::vector<TdxField*> result;
  for (int32_t i = 0; i < Fields()->Count(); ++i)
    if (IsTocField(Fields()->GetItem(i)))
      result.push_back(Fields()->GetItem(i));
  return result;
}

std::unique_ptr<TdxCalculateFieldResult>
TdxPieceTable::CalculateFieldResult(TdxField* AField, TdxMailMergeDataMode AMailMergeDataMode,
                                    TdxUpdateFieldOperationType AUpdateType) {
  IntfPtr<IdxFieldCalculatorService> calculator =
      static_cast<TdxDocumentModel*>(DocumentModel())->GetService<IdxFieldCalculatorService>();
  // Without a calculator service the field evaluates to the null value, with the operation type
  // Normal. The caller then still gets a result object, not a null pointer.
  if (!calculator)
    return std::make_unique<TdxCalculateFieldResult>(
        TdxCalculatedFieldValuePtr(TdxCalculatedFieldValue::NullValue()),
        TdxUpdateFieldOperationTypes{TdxUpdateFieldOperationType::Normal});
  return calculator->CalculateField(this, AField, AMailMergeDataMode, AUpdateType);
}

} // namespace zendrel
