/*
 * Turns the fields inside a copied run range into fields of the target piece table.
 * RecalculateRunInfo widens the range before the runs are copied, Execute clones the fields once
 * the runs are in place, and UpdateCopiedFields then deletes disallowed hyperlinks and updates the
 * rest. Execute hands its lists over through FUpdateFieldsParameters, whose plain pointers refer
 * to clones owned by the target table, so the update must come while those fields still exist.
 */
#include "engine/fields/CopyFieldsOperation.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldUpdater.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/options/CapabilitiesOptions.h"

namespace zendrel {

TdxCopyFieldsOperation::TdxCopyFieldsOperation(TdxPieceTable* ASourcePieceTable,
                                               TdxPieceTable* ATargetPieceTable)
    : FSourcePieceTable(ASourcePieceTable), FTargetPieceTable(ATargetPieceTable),
      FUpdateFieldOperationType(TdxUpdateFieldOperationType::Copy) {
  if (!ASourcePieceTable)
    RaiseArgumentNil(u"ASourcePieceTable");
  if (!ATargetPieceTable)
    RaiseArgumentNil(u"ATargetPieceTable");
}

TdxCopyFieldsOperation::~TdxCopyFieldsOperation() = default;

TdxDocumentModel* TdxCopyFieldsOperation::SourceModel() const {
  return FSourcePieceTable->DocumentModel();
}

TdxDocumentModel* TdxCopyFieldsOperation::TargetModel() const {
  return FTargetPieceTable->DocumentModel();
}

bool TdxCopyFieldsOperation::ShouldIncludeWholeField(const TdxRunInfo& ARunInfo,
                                                     const TdxField* AField) {
  if (IsEntireFieldAffected(ARunInfo, AField) || IsFieldCodeTextAffectedOnly(ARunInfo, AField))
    return false;
  // A selection within the result needs no widening, unless it covers the whole result and copying
  // a bare result is not allowed.
  if (IsFieldResultTextAffectedOnly(ARunInfo, AField))
    return !FAllowCopyWholeFieldResult && IsEntireFieldResultAffected(ARunInfo, AField);
  return true;
}

void TdxCopyFieldsOperation::IncludeField(TdxRunInfo& ARunInfo, TdxField* AField) {
  // Each parent is tested against the range as its children have already left it, so widening for
  // an inner field can make an outer one count as cut.
  for (TdxField* field = AField; field; field = field->Parent())
    if (ShouldIncludeWholeField(ARunInfo, field))
      EnsureIntervalContainsField(ARunInfo, field);
}

void TdxCopyFieldsOperation::RecalculateRunInfo(TdxRunInfo& ARunInfo) {
  if (TdxField* field = FSourcePieceTable->FindFieldByRunIndex(ARunInfo.End().RunIndex()))
    IncludeField(ARunInfo, field);
  if (TdxField* field = FSourcePieceTable->FindFieldByRunIndex(ARunInfo.Start().RunIndex()))
    IncludeField(ARunInfo, field);
}

void TdxCopyFieldsOperation::Execute(const TdxRunInfo& ARunInfo, int32_t ARunIndex) {
  // Cleared before the early return, so a copy without fields cannot leave the lists of the
  // previous one to be updated.
  FUpdateFieldsParameters.reset();
  const int32_t startRun = ARunInfo.NormalizedStart().RunIndex();
  const std::vector<TdxField*> sources =
      FSourcePieceTable->GetEntireFieldsFromInterval(startRun, ARunInfo.NormalizedEnd().RunIndex());
  if (sources.empty())
    return;
  // With startRun 10 and ARunIndex 25 the shift is 15, so a field code starting at run 12 starts
  // at run 27 in the target.
  const int32_t delta = ARunIndex - startRun;
  std::vector<std::unique_ptr<TdxField>> clones;
  clones.reserve(sources.size());
  for (TdxField* source : sources) {
    std::unique_ptr<TdxField> clone = source->CloneToNewPieceTable(FTargetPieceTable);
    clone->Code().ShiftRunIndex(delta);
    clone->Result().ShiftRunIndex(delta);
    clones.push_back(std::move(clone));
  }
  const int32_t parentIndex = FTargetPieceTable->FindFieldIndexByRunIndex(ARunIndex);
  TdxFieldCollectionBase* targetFields = FTargetPieceTable->Fields();
  TdxField* parent = parentIndex >= 0 ? targetFields->GetItem(parentIndex) : nullptr;
  // The copied source fields are in collection order; a parent comes after
  // its children, so its clone is found by its place among the sources.
  for (size_t i = 0; i < sources.size(); ++i) {
    TdxField* sourceParent = sources[i]->Parent();
    auto found = std::find(sources.begin(), sources.end(), sourceParent);
    clones[i]->SetParent(sourceParent && found != sources.end()
                             ? clones[size_t(found - sources.begin())].get()
                             : parent);
  }
  // A negative lookup is the complement of the insertion place: -4 gives 3. Otherwise the clones
  // must precede the enclosing field, and also those before it that end at or after ARunIndex;
  // with the parent at 5 and fields 3 and 4 ending there, index becomes 3.
  int32_t index;
  if (parentIndex < 0)
    index = ~parentIndex;
  else {
    index = parentIndex;
    while (index > 0 && targetFields->GetItem(index - 1)->LastRunIndex() >= ARunIndex)
      --index;
  }
  const bool hyperlinksAllowed = TargetModel()->DocumentCapabilities()->HyperlinksAllowed();
  std::vector<TdxField*> fields;
  std::vector<TdxField*> fieldsToDelete;
  for (size_t i = 0; i < sources.size(); ++i, ++index) {
    TdxField* clone = clones[i].get();
    clone->SetIndex(index);
    // Moving the owner keeps the clone's address, so the pointers taken for parents and lists stay
    // valid.
    FTargetPieceTable->AddFieldToTable(std::move(clones[i]), index);
    fields.push_back(clone);
    TdxHyperlinkInfo* info = nullptr;
    if (!FSourcePieceTable->HyperlinkInfos()->TryGetHyperlinkInfo(sources[i]->Index(), info) ||
        !info)
      continue;
    if (hyperlinksAllowed)
      FTargetPieceTable->InsertHyperlinkInfo(index, info->Clone());
    else
      fieldsToDelete.push_back(clone);
  }
  FUpdateFieldsParameters = std::make_unique<TdxUpdateFieldsParameters>(
      std::move(fields), std::move(fieldsToDelete), parent);
}

void TdxCopyFieldsOperation::UpdateCopiedFields() {
  if (!FUpdateFieldsParameters)
    return;
  std::vector<TdxField*>& fields = FUpdateFieldsParameters->Fields();
  std::vector<TdxField*>& toDelete = FUpdateFieldsParameters->FieldsToDelete();
  // Children come before parents in the list, so walking backwards deletes outer fields first.
  // Each one leaves the update list beforehand, since its pointer must not reach the updater after
  // deletion.
  for (auto it = toDelete.rbegin(); it != toDelete.rend(); ++it) {
    fields.erase(std::remove(fields.begin(), fields.end(), *it), fields.end());
    FTargetPieceTable->DeleteFieldWithoutResult(*it);
  }
  toDelete.clear();
  if (!FSuppressFieldsUpdate)
    FTargetPieceTable->FieldUpdater()->UpdateFields(fields, FUpdateFieldsParameters->Parent(),
                                                    FUpdateFieldOperationType);
}

} // namespace zendrel
