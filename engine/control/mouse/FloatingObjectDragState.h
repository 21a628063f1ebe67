// Moving a selected floating object by hand: a translucent copy follows the
// mouse (over the page margin too), and the release re-anchors the object
// under its new top-left corner in one undo step. Esc leaves it where it
// was; a read-only control shows no copy and changes nothing; an anchor in
// a protected range shows the copy but does not move.
#pragma once

#include <memory>

#include "engine/control/mouse/CancellableDragState.h"

namespace zendrel {

class TdxDragFloatingObjectManuallyMouseHandlerState;
class TdxFloatingObjectAnchorRun;
class TdxGPMatrix;
class TdxOfficeImage;
class TdxShadowedFloatingObjectPainter;

class TdxDragFloatingObjectManuallyMouseHandlerStateStrategy
    : public TdxRichEditMouseHandlerStateStrategyBase {
public:
  explicit TdxDragFloatingObjectManuallyMouseHandlerStateStrategy(
      TdxDragFloatingObjectManuallyMouseHandlerState* AState);
  virtual void ShowVisualFeedbackCore(const TRect& ABounds, TdxPageViewInfo* APageViewInfo,
                                      TdxOfficeImage* AImage) = 0;
  virtual void HideVisualFeedbackCore(const TRect& ABounds, TdxPageViewInfo* APageViewInfo,
                                      TdxOfficeImage* AImage) = 0;
  virtual void BeginVisualFeedback() = 0;
  virtual void EndVisualFeedback() = 0;

protected:
  TdxDragFloatingObjectManuallyMouseHandlerState* State() const;
};

// The window's preview: the object's fill and border at three fifths of
// their alpha (to the nearest) and its picture at three fifths of its
// opacity, as a deferred draw.
class TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy
    : public TdxDragFloatingObjectManuallyMouseHandlerStateStrategy {
public:
  using TdxDragFloatingObjectManuallyMouseHandlerStateStrategy::
      TdxDragFloatingObjectManuallyMouseHandlerStateStrategy;
  ~TdxWinFormsDragFloatingObjectManuallyMouseHandlerStateStrategy() override;
  void ShowVisualFeedbackCore(const TRect& ABounds, TdxPageViewInfo* APageViewInfo,
                              TdxOfficeImage* AImage) override;
  void HideVisualFeedbackCore(const TRect& ABounds, TdxPageViewInfo* APageViewInfo,
                              TdxOfficeImage* AImage) override;
  void BeginVisualFeedback() override;
  void EndVisualFeedback() override;
  TdxShadowedFloatingObjectPainter* Painter() const { return FPainter.get(); }

private:
  std::unique_ptr<TdxShadowedFloatingObjectPainter> FPainter;
};

class TdxDragFloatingObjectManuallyMouseHandlerState
    : public TdxCancellableDragMouseHandlerStateBase {
public:
  // The hit test is of a press on a floating object whose anchor run the
  // selection holds.
  TdxDragFloatingObjectManuallyMouseHandlerState(TdxRichEditMouseController* AController,
                                                 TdxRichEditHitTestResultCore* AHitTestResult);
  ~TdxDragFloatingObjectManuallyMouseHandlerState() override;

  // A drag needs the object's anchor run at the selection's start; a
  // framed paragraph has none.
  static bool CanDrag(TdxDocumentModel* AModel);

  TdxFloatingObjectAnchorRun* Run() const { return FRun; }
  const TRect& InitialShapeBounds() const { return FInitialShapeBounds; }
  const TRect& InitialContentBounds() const { return FInitialContentBounds; }
  float RotationAngle() const { return FRotationAngle; }
  // The object's place at the mouse; nil until one is known.
  std::unique_ptr<TdxGPMatrix> CreateVisualFeedbackTransform() const;
  TdxDragFloatingObjectManuallyMouseHandlerStateStrategy* PlatformStrategy() const {
    return FPlatformStrategy.get();
  }

  TdxDocumentLayoutDetailsLevel GetHitTestDetailsLevel() override;
  TdxRichEditCursors CalculateMouseCursor(TShiftState) override;
  void Start() override;
  void BeginVisualFeedback() override { FPlatformStrategy->BeginVisualFeedback(); }
  void EndVisualFeedback() override { FPlatformStrategy->EndVisualFeedback(); }
  void ShowVisualFeedback() override;
  void HideVisualFeedback() override;
  bool CommitDrag(TPoint APoint, TShiftState AKeyState, IdxDataObject* ADataObject) override;
  TdxDragDropEffects ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                  TShiftState AKeyState, IdxDataObject* ADataObject) override;

private:
  bool HasCorner() const;
  TRect CurrentBounds() const;
  bool UpdateCurrentHitTest(TPoint APoint);

  TPoint FCurrentTopLeftCorner;
  TPoint FInitialLogicalClickPoint;
  // The picture the copy shows (not owned); FHasFeedback when a copy shows.
  TdxOfficeImage* FImage = nullptr;
  bool FHasFeedback = false;
  TPoint FClickPointLogicalOffset;
  std::unique_ptr<TdxRichEditHitTestResultCore> FCurrentHitTestResult;
  TdxFloatingObjectAnchorRun* FRun = nullptr;
  int32_t FFloatingObjectAnchorRunIndex = 0;
  TPoint FOldTopLeftCorner;
  TRect FInitialShapeBounds;
  TRect FInitialContentBounds;
  int32_t FMinAffectedRunIndex = 0;
  std::unique_ptr<TdxDragFloatingObjectManuallyMouseHandlerStateStrategy> FPlatformStrategy;
  float FRotationAngle = 0;
};

} // namespace zendrel
