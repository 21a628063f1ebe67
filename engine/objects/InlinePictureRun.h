// A picture that flows with the text: one run of one character (U+FFFC)
// holding its own reference to a picture of the model's image cache, the
// undo item that inserts it and the inserter that puts it into a piece table.
#pragma once

#include <memory>

#include "engine/model/RunInserter.h"
#include "engine/model/StructuralHistoryItems.h"
#include "engine/model/TextRun.h"

namespace zendrel {

class TdxOfficeImageReference;

class TdxInlinePictureRun : public TdxTextRunBase {
public:
  // The run refers to the same picture in its own model's image cache; the
  // given reference stays the caller's. A nil picture raises
  // EArgumentNilException.
  TdxInlinePictureRun(TdxParagraphBase* AParagraph, const TdxOfficeImageReference* AImage);
  ~TdxInlinePictureRun() override;

  TdxOfficeImageReference* Image() const { return FImage.get(); }

  int32_t Length() const override { return 1; }
  void SetLength(int32_t) override {}
  bool IsValidLength(int32_t AValue) const override { return AValue == 1; }
  // A picture never merges with a neighbour.
  bool CanJoinWith(TdxTextRunBase*) override { return false; }
  bool CanPlaceCaretBefore() override { return true; }
  TdxTextRunBase* Copy(TdxCustomDocumentModelCopyManager* ACopyManager) override;
  void Measure(TdxBoxInfo* ABoxInfo, TdxBoxMeasurer* AMeasurer) override;
  bool TryAdjustEndPositionToFit(TdxBoxInfo*, int32_t, TdxBoxMeasurer*) override { return false; }

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
};

// Inserts a picture run; the picture keeps no neighbour's formatting. The
// piece table's inline picture record points at the new run.
class TdxInlinePictureRunInsertedHistoryItem : public TdxMarkRunInsertedHistoryItemBase {
public:
  using TdxMarkRunInsertedHistoryItemBase::TdxMarkRunInsertedHistoryItemBase;
  ~TdxInlinePictureRunInsertedHistoryItem() override;

  TdxOfficeImageReference* Image() const { return FImage.get(); }
  // Keeps a reference bound to the model's image cache.
  void SetImage(const TdxOfficeImageReference* AValue);

  virtual std::unique_ptr<TdxTextRunBase> CreatePictureRun(TdxSimpleParagraph* AParagraph,
                                                           const TdxOfficeImageReference* AImage);
  std::unique_ptr<TdxTextRunBase> CreateRun(TdxSimpleParagraph* AParagraph) override;
  void ApplyNeighbourFormatting(TdxTextRunCollection*, TdxTextRunBase*) override {}
  void UpdateLastInsertedRunInfo(TdxSimpleDocumentModel* ADocumentModel, TdxTextRunBase* ARun,
                                 int32_t ARunIndex) override;

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
};

class TdxInlinePictureInserter : public TdxObjectInserter {
public:
  // Keeps its own reference to the picture, bound to the model's cache.
  TdxInlinePictureInserter(TdxSimplePieceTable* APieceTable, const TdxOfficeImageReference* AImage);
  ~TdxInlinePictureInserter() override;

  void PerformInsert(TdxSimpleParagraph* AParagraph, int32_t ARunIndex, int32_t ALogPosition,
                     bool AForceVisible) override;

private:
  std::unique_ptr<TdxOfficeImageReference> FImage;
};

} // namespace zendrel
