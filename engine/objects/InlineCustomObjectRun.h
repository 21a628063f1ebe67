// An object of the application that flows with the text: one run of one
// character (U+FFFC) holding a counted reference to the object, the undo
// item that inserts it and the inserter that puts it into a piece table.
#pragma once

#include <memory>

#include "engine/model/RunInserter.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxInlineCustomObjectProperties;

// What the application places in the text; the layout asks it for its
// size and painting, the model only keeps it alive.
class IdxInlineCustomObject : public virtual IInterface {};

class TdxInlineCustomObjectRun : public TdxTextRunBase {
public:
  // A nil object raises EArgumentNilException.
  TdxInlineCustomObjectRun(TdxParagraphBase* AParagraph, IdxInlineCustomObject* ACustomObject);
  ~TdxInlineCustomObjectRun() override;

  IdxInlineCustomObject* CustomObject() const { return FCustomObject.Get(); }
  TdxInlineCustomObjectProperties* Properties() const { return FProperties.get(); }
  // Percent, kept in the run's formatting. Changing a scale of a run in a
  // document is not supported yet ("Not implemented" once the change is
  // recorded); a new run takes its scales with InitScales.
  float ScaleX() const;
  void SetScaleX(float AValue);
  float ScaleY() const;
  void SetScaleY(float AValue);
  void InitScales(float AScaleX, float AScaleY);

  int32_t Length() const override { return 1; }
  void SetLength(int32_t) override {}
  bool IsValidLength(int32_t AValue) const override { return AValue == 1; }
  // The object's character is no text.
  String GetPlainText(const TdxChunkedStringBuilder&) const override { return String(); }
  String GetPlainText(const TdxChunkedStringBuilder&, int32_t, int32_t) const override {
    return String();
  }
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return true; }
  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  void Measure(TdxBoxInfo* ABoxInfo, IdxObjectMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, IdxObjectMeasurer*) override {
    return false;
  }

private:
  IntfPtr<IdxInlineCustomObject> FCustomObject;
  std::unique_ptr<TdxInlineCustomObjectProperties> FProperties;
};

// Inserts a custom object run; it takes no neighbour's formatting and
// leaves no last-inserted record. Its redo and undo are those of the
// one-character mark runs, like the picture item's.
class TdxInlineCustomObjectRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;

  IdxInlineCustomObject* CustomObject() const { return FCustomObject.Get(); }
  void SetCustomObject(IdxInlineCustomObject* AValue) { FCustomObject = AValue; }
  float ScaleX() const { return FScaleX; }
  void SetScaleX(float AValue) { FScaleX = AValue; }
  float ScaleY() const { return FScaleY; }
  void SetScaleY(float AValue) { FScaleY = AValue; }

  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
  void ApplyNeighbourFormatting(TdxTextRunCollection*, TdxTextRunBase*) override {}

private:
  IntfPtr<IdxInlineCustomObject> FCustomObject;
  float FScaleX = 100;
  float FScaleY = 100;
};

class TdxInlineCustomObjectInserter : public TdxObjectInserter {
public:
  // A nil object raises EArgumentNilException.
  TdxInlineCustomObjectInserter(TdxSimplePieceTable* APieceTable,
                                IdxInlineCustomObject* ACustomObject, float AScaleX, float AScaleY);

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;

private:
  IntfPtr<IdxInlineCustomObject> FCustomObject;
  float FScaleX;
  float FScaleY;
};

} // namespace zendrel
