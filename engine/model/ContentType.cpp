/*
 * A content type links a piece table to its document model. One made from a model goes through
 * Register, which hands it to the model and then creates the piece table it owns; one made from an
 * existing piece table only refers to it. Formatting changes and section lookups are forwarded to
 * the model, which is reached through the piece table.
 */
#include "engine/model/ContentType.h"

#include "engine/base/Exceptions.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/model/PieceTableBase.h"

namespace zendrel {

TdxContentTypeBase::TdxContentTypeBase(TdxCustomDocumentModel* ADocumentModel)
    : FRegisteredModel(ADocumentModel) {
  if (!ADocumentModel)
    RaiseInvalidArgumentObject(u"ADocumentModel", nullptr);
}

TdxContentTypeBase::TdxContentTypeBase(TdxCustomPieceTable* APieceTable)
    : FPieceTable(APieceTable) {}

TdxContentTypeBase::~TdxContentTypeBase() {
  // The model's owning pointer is released, not reset, because this object is already being
  // destroyed and must not be deleted twice.
  if (FRegisteredModel)
    (void)FRegisteredModel->ExtractContentType(this).release();
  // The piece table goes first: it may still look at its content type.
  FOwnPieceTable.reset();
}

void TdxContentTypeBase::Register(std::unique_ptr<TdxContentTypeBase> AContentType) {
  // The raw pointer is taken first, as AContentType is null once it has been moved into the model.
  TdxContentTypeBase* contentType = AContentType.get();
  TdxCustomDocumentModel* model = contentType->FRegisteredModel;
  model->AddContentType(std::move(AContentType));
  try {
    // The piece table is made once the content type is complete: creating it
    // may ask the content type what it is.
    contentType->FOwnPieceTable = model->CreatePieceTable(contentType);
    // Raised inside the try block, so a missing piece table is rolled back like an exception from
    // CreatePieceTable.
    if (!contentType->FOwnPieceTable)
      RaiseInternalError();
    contentType->FPieceTable = contentType->FOwnPieceTable.get();
  } catch (...) {
    // Takes the content type back out and destroys it, so a failed registration leaves no
    // half-made entry in the model. The caller's pointer is gone by then.
    model->ExtractContentType(contentType).reset();
    throw;
  }
}

// FRegisteredModel is not consulted, so the result is null while there is no piece table, even if
// the model is known.
TdxCustomDocumentModel* TdxContentTypeBase::DocumentModel() const {
  return FPieceTable ? FPieceTable->DocumentModel() : nullptr;
}

TdxCustomDocumentModel* TdxContentTypeBase::ModelOrRaise() const {
  TdxCustomDocumentModel* model = DocumentModel();
  if (!model)
    RaiseInternalError();
  return model;
}

void TdxContentTypeBase::ApplyChanges(TdxDocumentModelChangeType AChangeType,
                                      int32_t AStartRunIndex, int32_t AEndRunIndex) {
  // ModelOrRaise also guarantees that FPieceTable is not null, since the model is found through
  // it.
  ModelOrRaise()->ApplyChanges(FPieceTable, AChangeType, AStartRunIndex, AEndRunIndex);
}

void TdxContentTypeBase::ApplyChangesCore(const TdxDocumentModelChangeActions& AActions,
                                          int32_t AStartRunIndex, int32_t AEndRunIndex) {
  ModelOrRaise()->ApplyChangesCore(FPieceTable, AActions, AStartRunIndex, AEndRunIndex);
}

void TdxContentTypeBase::ApplySectionFormatting(int32_t ALogPositionStart, int32_t ALength,
                                                TdxSectionPropertyModifierBase* AModifier) {
  ModelOrRaise()->ApplySectionFormatting(ALogPositionStart, ALength, AModifier);
}

int32_t TdxContentTypeBase::LookupSectionIndexByParagraphIndex(int32_t AParagraphIndex) {
  return ModelOrRaise()->LookupSectionIndexByParagraphIndex(AParagraphIndex);
}

void TdxContentTypeBase::SetPageCount(int32_t) {}

} // namespace zendrel
