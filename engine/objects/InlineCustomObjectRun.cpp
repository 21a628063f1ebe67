#include "engine/objects/InlineCustomObjectRun.h"

#include "engine/base/Exceptions.h"
#include "engine/model/ChunkedStringBuilder.h"
#include "engine/model/ObjectMeasurer.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/objects/InlineObjectProperties.h"
#include "platform/core/CoreExceptions.h"

namespace zendrel {

// ---- TdxInlineCustomObjectRun ----

TdxInlineCustomObjectRun::TdxInlineCustomObjectRun(TdxParagraphBase* AParagraph,
                                                   IdxInlineCustomObject* ACustomObject)
    : TdxTextRunBase(AParagraph, 0, 1), FCustomObject(ACustomObject) {
  if (!ACustomObject)
    RaiseArgumentNil(u"ACustomObject");
  FProperties = std::make_unique<TdxInlineCustomObjectProperties>(PieceTable());
}

TdxInlineCustomObjectRun::~TdxInlineCustomObjectRun() = default;

float TdxInlineCustomObjectRun::ScaleX() const {
  return FProperties->ScaleX();
}

float TdxInlineCustomObjectRun::ScaleY() const {
  return FProperties->ScaleY();
}

void TdxInlineCustomObjectRun::SetScaleX(float AValue) {
  FProperties->SetScaleX(AValue);
}

void TdxInlineCustomObjectRun::SetScaleY(float AValue) {
  FProperties->SetScaleY(AValue);
}

void TdxInlineCustomObjectRun::InitScales(float AScaleX, float AScaleY) {
  FProperties->BeginInit();
  FProperties->SetScaleX(AScaleX);
  FProperties->SetScaleY(AScaleY);
  FProperties->EndInit();
}

TdxTextRunBase* TdxInlineCustomObjectRun::Copy(TdxCustomDocumentModelCopyManager*) {
  RaiseNotImplemented(u"TdxInlineCustomObjectRun.Copy");
}

void TdxInlineCustomObjectRun::Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) {
  AMeasurer->SetBoxInfoSize(ABoxInfo, AMeasurer->MeasureRectangularObject(GetRectangularObject()));
}

// ---- TdxInlineCustomObjectRunInsertedHistoryItem ----

std::unique_ptr<TdxTextRunBase>
TdxInlineCustomObjectRunInsertedHistoryItem::CreateRun(TdxSimpleParagraph* AParagraph) {
  auto result = std::make_unique<TdxInlineCustomObjectRun>(AParagraph, FCustomObject.Get());
  result->InitScales(FScaleX, FScaleY);
  return result;
}

// ---- TdxInlineCustomObjectInserter ----

TdxInlineCustomObjectInserter::TdxInlineCustomObjectInserter(TdxSimplePieceTable* APieceTable,
                                                             IdxInlineCustomObject* ACustomObject,
                                                             float AScaleX, float AScaleY)
    : TdxObjectInserter(APieceTable), FCustomObject(ACustomObject), FScaleX(AScaleX),
      FScaleY(AScaleY) {
  if (!ACustomObject)
    RaiseArgumentNil(u"ACustomObject");
  SetTextLength(1);
}

void TdxInlineCustomObjectInserter::PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex,
                                                  int32_t, bool AForceVisible) {
  auto item = std::make_unique<TdxInlineCustomObjectRunInsertedHistoryItem>(PieceTable());
  item->SetCustomObject(FCustomObject.Get());
  item->SetScaleX(FScaleX);
  item->SetScaleY(FScaleY);
  InsertSingleCharacterRun(std::move(item), AParagraph, ARunIndex, AForceVisible);
}

// ---- TdxSimplePieceTable ----

void TdxSimplePieceTable::InsertInlineCustomObjectCore(int32_t AParagraphIndex,
                                                       int32_t ALogPosition,
                                                       IdxInlineCustomObject* ACustomObject,
                                                       float AScaleX, float AScaleY,
                                                       bool AForceVisible) {
  // The inserter checks the object before anything enters the buffer.
  TdxInlineCustomObjectInserter inserter(this, ACustomObject, AScaleX, AScaleY);
  CheckInsertPosition(AParagraphIndex, ALogPosition);
  TextBuffer()->Append(String(1, Char(0xFFFC)));
  InsertObjectCore(&inserter, AParagraphIndex, ALogPosition, AForceVisible);
}

} // namespace zendrel
