// Resizing and rotating a selected picture or floating object by one of
// its handles: while the mouse moves the state computes the new bounds (or
// angle) and shows a preview; the release writes the size, moves a
// floating object whose anchored corner moved, and writes a rotation, as
// one undo step. Esc leaves without a change; Shift toggles the aspect
// lock at once; no key reaches the document meanwhile and the wheel does
// not scroll.
#pragma once

#include <memory>

#include "engine/control/keyboard/KeyboardController.h"
#include "engine/control/mouse/CancellableDragState.h"
#include "engine/control/mouse/MouseController.h"
#include "platform/core/Types.h"
#include "platform/drawing/Graphics.h"

namespace zendrel {

class IdxRectangularObject;
class TdxFloatingObjectAnchorRun;
class TdxGPMatrix;
class TdxOfficeImage;
class TdxPageViewInfo;
class TdxRectangularObjectHotZone;
class TdxRichEditRectangularObjectResizeMouseHandlerState;
class TdxRunBase;
class TdxShadowedFloatingObjectPainter;
class TdxDocumentLayoutUnitConverter;
enum class TdxImageSizeMode : uint8_t;
enum class TdxResizingShadowDisplayMode : uint8_t;

// A translucent copy of an object (its fill, border strips and picture)
// drawn at any rectangle, rotated by an extra transform.
class TdxShadowedFloatingObjectPainter {
public:
  explicit TdxShadowedFloatingObjectPainter(const TdxDocumentLayoutUnitConverter* AUnitConverter);
  ~TdxShadowedFloatingObjectPainter();

  TdxOfficeImage* Image() const { return FImage; }
  void SetImage(TdxOfficeImage* AValue) { FImage = AValue; }
  const TdxGPMatrix* Transform() const { return FTransform.get(); }
  void SetTransform(std::unique_ptr<TdxGPMatrix> AValue);
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  void SetInitialShapeBounds(const TRect& AValue) { FInitialShapeBounds = AValue; }
  void SetInitialContentBounds(const TRect& AValue) { FInitialContentBounds = AValue; }
  TdxAlphaColor FillColor() const { return FFillColor; }
  void SetFillColor(TdxAlphaColor AValue) { FFillColor = AValue; }
  TdxAlphaColor OutlineColor() const { return FOutlineColor; }
  void SetOutlineColor(TdxAlphaColor AValue) { FOutlineColor = AValue; }
  float Alpha() const { return FAlpha; }
  void SetAlpha(float AValue) { FAlpha = AValue; }
  void SetSizeMode(TdxImageSizeMode AValue) { FSizeMode = AValue; }
  TdxResizingShadowDisplayMode ShadowDisplayMode() const { return FShadowDisplayMode; }
  void SetShadowDisplayMode(TdxResizingShadowDisplayMode AValue) { FShadowDisplayMode = AValue; }

  void Paint(TdxGraphics* AGraphics) const;

private:
  void PaintCore(TdxGraphics* AGraphics) const;

  const TdxDocumentLayoutUnitConverter* FUnitConverter;
  TdxOfficeImage* FImage = nullptr;
  std::unique_ptr<TdxGPMatrix> FTransform;
  TRect FBounds;
  TRect FInitialShapeBounds;
  TRect FInitialContentBounds;
  TdxAlphaColor FFillColor = 0;
  TdxAlphaColor FOutlineColor = 0;
  float FAlpha = 1;
  TdxImageSizeMode FSizeMode;
  TdxResizingShadowDisplayMode FShadowDisplayMode;
};

// AAlpha times the colour's alpha byte, truncated or to the nearest
// (halves to even).
TdxAlphaColor ScaleAlpha(TdxAlphaColor AColor, float AFactor, bool ATruncate);
// The share of an object's alpha its previews keep.
inline constexpr float PreviewAlpha = 0.6f;

class TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy {
public:
  explicit TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy(
      TdxRichEditRectangularObjectResizeMouseHandlerState* AState)
      : FState(AState) {}
  TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy(
      const TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy&) = delete;
  TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy&
  operator=(const TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy&) = delete;
  virtual ~TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy() = default;
  virtual void BeginVisualFeedback() = 0;
  virtual void ShowVisualFeedback() = 0;
  virtual void HideVisualFeedback() = 0;
  virtual void EndVisualFeedback() = 0;

protected:
  TdxRichEditRectangularObjectResizeMouseHandlerState* FState;
};

// The window's preview: a translucent copy of a floating object or inline
// picture as a deferred draw, else a reversible frame of the new bounds.
class TdxVCLRectangularObjectResizeMouseHandlerStateStrategy
    : public TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy {
public:
  using TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy::
      TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy;
  ~TdxVCLRectangularObjectResizeMouseHandlerStateStrategy() override;
  void BeginVisualFeedback() override;
  void ShowVisualFeedback() override;
  void HideVisualFeedback() override;
  void EndVisualFeedback() override;
  TdxShadowedFloatingObjectPainter* Painter() const { return FPainter.get(); }
  bool UseReversibleFrame() const { return FUseReversibleFrame; }

private:
  bool SetUpFloatingObject();
  bool SetUpInlinePicture();
  void DrawReversibleFrame();

  std::unique_ptr<TdxShadowedFloatingObjectPainter> FPainter;
  bool FUseReversibleFrame = false;
  TRect FFrame;
  bool FFrameShown = false;
};

class TdxRichEditRectangularObjectResizeMouseHandlerState : public TdxRichEditMouseCustomState,
                                                            public IdxKeyboardHandlerService {
public:
  TdxRichEditRectangularObjectResizeMouseHandlerState(TdxRichEditMouseController* AController,
                                                      TdxRectangularObjectHotZone* AHotZone,
                                                      TdxRichEditHitTestResultCore* AHitTestResult);
  ~TdxRichEditRectangularObjectResizeMouseHandlerState() override;

  TdxRectangularObjectHotZone* HotZone() const { return FHotZone; }
  TdxPageViewInfo* PageViewInfo() const { return FPageViewInfo; }
  const TRect& ObjectActualBounds() const { return FObjectActualBounds; }
  const TRect& InitialActualSizeBounds() const { return FInitialActualSizeBounds; }
  const TRect& InitialBounds() const { return FInitialBounds; }
  float RotationAngle() const { return FRotationAngle; }
  TdxVCLRectangularObjectResizeMouseHandlerStateStrategy* PlatformStrategy() const;

  // The bounds again at the last point (Shift went down or up).
  void Update();
  // The box bounds (with outline) that follow the new actual-size bounds.
  TRect CalculateBoxBounds() const;
  // The object's rotation about its initial bounds' centre; nil upright.
  std::unique_ptr<TdxGPMatrix> CreateVisualFeedbackTransform() const;
  // The shift of the top-left corner that keeps the fixed corner of a
  // rotated object where it is on screen.
  TPoint CalculateTopLeftShift() const;

  bool AutoScrollEnabled() override { return false; }
  bool SuppressDefaultMouseWheelProcessing() override { return true; }
  void Start() override;
  void Finish() override;
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseWheel(const TdxMouseEventArgs&) override {}

  // ---- IdxKeyboardHandlerService: Esc leaves, Shift re-applies the
  // aspect rule, no key reaches the document ----
  bool CanKeyDownModifyEdit(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyDown(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyUp(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyPress(TdxKeyPressEventArgs&) override { return true; }

protected:
  virtual void UpdateCursor();
  virtual void UpdateObjectBounds(const TPoint& ALogicalPoint);
  virtual void ApplyObjectSize(IdxRectangularObject* AObject);
  virtual void ApplyRotation(TdxFloatingObjectAnchorRun*) {}
  TRect KeepAspectRatio(const TRect& ABounds) const;
  void UpdateLogicalPoint(const TPoint& APhysicalPoint);
  void ApplyChanges();
  void ApplyFloatingObjectChanges(TdxFloatingObjectAnchorRun* ARun);
  void ApplyFloatingObjectSize(TdxFloatingObjectAnchorRun* ARun);
  void MoveFloatingObject(TdxFloatingObjectAnchorRun* ARun, const TPoint& AShift);

public:
  // Inside the update of a move: the size, the fit-to-text flag of a text
  // box and the rotation.
  void ApplyFloatingObjectSizeCore(TdxFloatingObjectAnchorRun* ARun);

protected:
  TdxRectangularObjectHotZone* FHotZone;
  TRect FObjectActualBounds;
  TPoint FInitialOffset;
  TPoint FLastLogicalPoint;
  TRect FInitialBounds;
  TRect FInitialActualSizeBounds;
  float FRotationAngle = 0;
  int32_t FMinAffectedRunIndex = 0;

private:
  void SetPageViewInfo(TdxPageViewInfo* AValue);

  std::unique_ptr<TdxRichEditRectangularObjectResizeMouseHandlerStateStrategy> FPlatformStrategy;
  TdxPageViewInfo* FPageViewInfo = nullptr;
  TPoint FPressLogicalPoint;
  bool FShiftPressed = false;
  bool FKeyboardServiceAdded = false;
};

class TdxRichEditRectangularObjectRotateMouseHandlerState
    : public TdxRichEditRectangularObjectResizeMouseHandlerState {
public:
  TdxRichEditRectangularObjectRotateMouseHandlerState(TdxRichEditMouseController* AController,
                                                      TdxRectangularObjectHotZone* AHotZone,
                                                      TdxRichEditHitTestResultCore* AHitTestResult);
  // In [0, 360).
  static float NormalizeAngle(float AAngle);
  static float CalculateSnap(float AAngle, float ABase, float ADelta);
  // Right angles capture within 3 degrees; with Shift 15-degree steps
  // within 7.5.
  static float SnapAngle(float AAngle, bool AShift);

protected:
  void UpdateCursor() override;
  void UpdateObjectBounds(const TPoint& ALogicalPoint) override;
  void ApplyObjectSize(IdxRectangularObject*) override {}
  void ApplyRotation(TdxFloatingObjectAnchorRun* ARun) override;

private:
  float FInitialRotationAngle;
};

} // namespace zendrel
