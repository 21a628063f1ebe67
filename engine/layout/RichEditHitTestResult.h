// A hit test's request (the point, the level wanted and the accuracy bits
// insisted on) and its result: the layout position of what lies under the
// point, with the accuracy bits reached.
#pragma once

#include <cstdint>

#include "engine/layout/DocumentLayoutPosition.h"
#include "platform/core/Types.h"

namespace zendrel {

class TdxCommentViewInfo;
class TdxFloatingObjectBox;
class TdxPieceTable;

struct TdxRichEditHitTestRequest {
  // TdxHitTestAccuracy bits: a set bit makes its level strict, a clear one
  // takes the nearest item.
  uint32_t Accuracy = 0;
  TdxDocumentLayoutDetailsLevel DetailsLevel = TdxDocumentLayoutDetailsLevel::Page;
  // In layout units relative to the page.
  TPoint LogicalPoint;
  // Skips the rules that reject points above or below a page area.
  bool IgnoreInvalidAreas = false;
  // In the view's client coordinates.
  TPoint PhysicalPoint;
  TdxPieceTable* PieceTable = nullptr;
  bool SearchAnyPieceTable = false;

  // Cleared, for APieceTable.
  static TdxRichEditHitTestRequest Create(TdxPieceTable* APieceTable) {
    TdxRichEditHitTestRequest result;
    result.PieceTable = APieceTable;
    return result;
  }
  // Never carries IgnoreInvalidAreas over.
  TdxRichEditHitTestRequest Clone() const {
    TdxRichEditHitTestRequest result = *this;
    result.IgnoreInvalidAreas = false;
    return result;
  }
};

enum class TdxCommentLocationType : uint8_t { CommentContent, CommentMoreButton, None };

class TdxRichEditHitTestResultCore : public TdxDocumentLayoutPosition {
public:
  TdxRichEditHitTestResultCore(TdxDocumentLayout* ADocumentLayout,
                               TdxCustomPieceTable* APieceTable);
  ~TdxRichEditHitTestResultCore() override;

  uint32_t Accuracy() const { return FAccuracy; }
  void SetAccuracy(uint32_t AValue) { FAccuracy = AValue; }
  const TPoint& LogicalPoint() const { return FLogicalPoint; }
  void SetLogicalPoint(const TPoint& AValue) { FLogicalPoint = AValue; }
  const TPoint& PhysicalPoint() const { return FPhysicalPoint; }
  void SetPhysicalPoint(const TPoint& AValue) { FPhysicalPoint = AValue; }
  // Counted; nil allowed.
  TdxFloatingObjectBox* FloatingObjectBox() const;
  void SetFloatingObjectBox(TdxFloatingObjectBox* AValue);
  TdxCommentViewInfo* CommentViewInfo() const { return FCommentViewInfo; }
  void SetCommentViewInfo(TdxCommentViewInfo* AValue) { FCommentViewInfo = AValue; }
  TdxCommentLocationType CommentLocation() const { return FCommentLocation; }
  void SetCommentLocation(TdxCommentLocationType AValue) { FCommentLocation = AValue; }

  // The position's copy, then the accuracy and both points; not the
  // floating object or the comment.
  void CopyFrom(const TdxCloneable* ASource) override;

protected:
  std::unique_ptr<TdxDocumentLayoutPosition> CreateEmptyClone() const override;

private:
  uint32_t FAccuracy = 0;
  TPoint FLogicalPoint;
  TPoint FPhysicalPoint;
  RefPtr<TdxBox> FFloatingObjectBox;
  TdxCommentViewInfo* FCommentViewInfo = nullptr;
  TdxCommentLocationType FCommentLocation = TdxCommentLocationType::None;
};

} // namespace zendrel
