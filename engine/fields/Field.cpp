/*
 * Keeps the run intervals of a field valid and carries its flags, its copies and the object
 * prepared for its next calculation. Reads go through Code() and Result(), which first fold in the
 * shifts the collection has recorded; ShiftStoredRunIndexes is the step that writes such a shift
 * into the stored ends. A change of the disable-update flag goes through the model's history once
 * the field has an index.
 */
#include "engine/fields/Field.h"

#include "engine/fields/FieldHistoryItems.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/PieceTableBase.h"
#include "engine/model/SimpleDocumentModel.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/model/TextRun.h"

namespace zendrel {

// ---- TdxFieldRunInterval ----------------------------------------------------

void TdxFieldRunInterval::SetInterval(int32_t AStart, int32_t AEnd) {
  if (AStart < 0)
    RaiseInvalidArgumentInt(u"start", AStart);
  if (AEnd < 0 || AEnd < AStart)
    RaiseInvalidArgumentInt(u"end", AEnd);
  FStart = AStart;
  FEnd = AEnd;
}

// The sum is taken in 64 bits so that it cannot wrap before the test. (4, 9) shifted by -4 gives
// (0, 5); by -5 it raises with nothing written.
void TdxFieldRunInterval::ShiftRunIndex(int32_t AOffset) {
  const int64_t start = int64_t(FStart) + AOffset;
  if (start < 0)
    RaiseInvalidArgumentInt(u"offset", AOffset);
  FStart = int32_t(start);
  FEnd = int32_t(int64_t(FEnd) + AOffset);
}

// An end equal to the start is allowed, as the interval then holds one run: (4, 9) by -5 gives (4,
// 4), by -6 raises.
void TdxFieldRunInterval::ShiftEndRunIndex(int32_t AOffset) {
  const int64_t end = int64_t(FEnd) + AOffset;
  if (end < FStart)
    RaiseInvalidArgumentInt(u"offset", AOffset);
  FEnd = int32_t(end);
}

bool TdxFieldRunInterval::Contains(const TdxField& AField) const {
  return FStart <= AField.FirstRunIndex() && AField.LastRunIndex() <= FEnd;
}

String TdxFieldRunInterval::GetText(const TdxCustomPieceTable* APieceTable) const {
  String result;
  const TdxChunkedStringBuilder* buffer = APieceTable->TextBuffer();
  // The end run is included, so marks inside the interval add their plain text too. The interval
  // must have been set.
  for (int32_t i = FStart; i <= FEnd; ++i) {
    auto* run = dynamic_cast<TdxTextRunBase*>(APieceTable->Runs()->GetItem(i));
    if (!run || !buffer)
      RaiseInternalError();
    result += run->GetPlainText(*buffer);
  }
  return result;
}

void TdxFieldRunInterval::CopyFrom(const TdxFieldRunInterval& ASource) {
  FStart = ASource.FStart;
  FEnd = ASource.FEnd;
}

std::unique_ptr<TdxFieldRunInterval> TdxFieldRunInterval::Clone() const {
  return std::make_unique<TdxFieldRunInterval>(FStart, FEnd);
}

// ---- TdxField ---------------------------------------------------------------

TdxField::TdxField(TdxCustomPieceTable* APieceTable, int32_t AIndex)
    : FPieceTable(APieceTable), FIndex(AIndex) {}

TdxField::~TdxField() = default;

TdxCustomDocumentModel* TdxField::DocumentModel() const {
  return FPieceTable ? FPieceTable->DocumentModel() : nullptr;
}

TdxField* TdxField::GetTopLevelParent() const {
  TdxField* result = const_cast<TdxField*>(this);
  while (result->Parent())
    result = result->Parent();
  return result;
}

void TdxField::SetDisableUpdate(bool AValue) {
  // The paths below may flip the flag rather than assign it, so an equal value has to stop here.
  if (AValue == FDisableUpdate)
    return;
  if (FIndex < 0) {
    ToggleDisableUpdate();
    return;
  }
  // Tested before BeginUpdate, so raising here leaves no update open.
  auto* pieceTable = dynamic_cast<TdxSimplePieceTable*>(FPieceTable);
  if (!pieceTable)
    RaiseInternalError();
  TdxCustomDocumentModel* model = pieceTable->DocumentModel();
  model->BeginUpdate();
  try {
    auto item = std::make_unique<TdxDisableUpdateChangedHistoryItem>(pieceTable);
    item->SetFieldIndex(FIndex);
    // The history takes ownership and item is empty afterwards, hence the call through the
    // returned pointer. The flag is not touched here; that is left to Execute.
    TdxHistoryItem* added = model->History()->Add(std::move(item));
    added->Execute();
  } catch (...) {
    model->EndUpdate();
    throw;
  }
  model->EndUpdate();
}

void TdxField::SetPreparedCalculatedField(std::unique_ptr<TdxCustomCalculatedField> AValue) {
  FPreparedCalculatedField = std::move(AValue);
}

// Leaves the field without a prepared object, so each one serves a single calculation.
std::unique_ptr<TdxCustomCalculatedField> TdxField::ExtractPreparedCalculatedField() {
  return std::move(FPreparedCalculatedField);
}

bool TdxField::ContainsField(const TdxField* AField) const {
  return FirstRunIndex() < AField->FirstRunIndex() && AField->LastRunIndex() < LastRunIndex();
}

int32_t TdxField::GetResultLength(const TdxCustomPieceTable* APieceTable) const {
  int32_t result = 0;
  const TdxFieldRunInterval& interval = Result();
  // Stops before End, the result end mark: for a result of 7..10 the runs 7, 8 and 9 count.
  for (int32_t i = interval.Start(); i < interval.End(); ++i)
    result += APieceTable->Runs()->GetItem(i)->Length();
  return result;
}

void TdxField::CopyFrom(const TdxField* ASource) {
  // The accessors fold pending shifts on both sides first; a shift still pending here would
  // otherwise be added to the copied ends later.
  Code().CopyFrom(ASource->Code());
  Result().CopyFrom(ASource->Result());
  FBitProperties = ASource->FBitProperties;
  FDisableUpdate = ASource->FDisableUpdate;
  FHideByParent = ASource->FHideByParent;
}

std::unique_ptr<TdxField> TdxField::Clone() const {
  return CloneToNewPieceTable(FPieceTable);
}

std::unique_ptr<TdxField> TdxField::CloneToNewPieceTable(TdxCustomPieceTable* APieceTable) const {
  auto result = std::make_unique<TdxField>(APieceTable, -1);
  result->CopyFrom(this);
  return result;
}

void TdxField::ShiftStoredRunIndexes(int32_t ADelta) {
  if (ADelta == 0)
    return;
  // Uses the stored intervals directly, since Code() and Result() would lead back into
  // ApplyPendingShifts. A delta of 3 turns code 4..6 into 7..9.
  FCode.CopyFrom(TdxFieldRunInterval(FCode.Start() + ADelta, FCode.End() + ADelta));
  FResult.CopyFrom(TdxFieldRunInterval(FResult.Start() + ADelta, FResult.End() + ADelta));
}

String TdxField::ToString() const {
  return u"TdxField";
}

// ---- TdxCustomCalculatedField -----------------------------------------------

TdxUpdateFieldOperationTypes
TdxCustomCalculatedField::GetAllowedUpdateFieldTypes(TdxFieldUpdateOnLoadOptions*) const {
  // Types that should also update on load, copy or export must override this; the options are
  // ignored here.
  return {TdxUpdateFieldOperationType::Normal};
}

} // namespace zendrel
