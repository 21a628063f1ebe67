// The mouse on a ruler: an idle state that shows cursors, makes new tab
// stops and starts drags; a begin-drag state that waits for the mouse to
// move far enough; a drag state that moves a hot zone snapped to the ticks,
// keeps a reversible line across the document where the hot zone stands
// and commits or cancels. While a drag runs, the keyboard goes to it: Esc
// cancels, Enter commits, no key reaches the document. The wheel does
// nothing and dragging never scrolls.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/control/keyboard/KeyboardController.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/control/rulers/RulerControl.h"

namespace zendrel {

class TdxPageViewInfo;
class TdxRulerControlBase;
class TdxRulerHotZone;
class TdxRulerMouseController;

class TdxRulerMouseState {
public:
  explicit TdxRulerMouseState(TdxRulerMouseController* AController) : FController(AController) {}
  virtual ~TdxRulerMouseState() = default;
  TdxRulerMouseController* Controller() const { return FController; }
  virtual void Start() {}
  virtual void Finish() {}
  virtual void HandleMouseDown(const TdxMouseEventArgs&) {}
  virtual void HandleMouseDoubleClick(const TdxMouseEventArgs&) {}
  virtual void HandleMouseMove(const TdxMouseEventArgs&) {}
  virtual void HandleMouseUp(const TdxMouseEventArgs&) {}

private:
  TdxRulerMouseController* FController;
};

class TdxDefaultRulerMouseHandlerState : public TdxRulerMouseState {
public:
  using TdxRulerMouseState::TdxRulerMouseState;
  std::shared_ptr<TdxRulerHotZone> FindHotZone(TPoint APoint) const;
  std::shared_ptr<TdxRulerHotZone> CreateNewTabHotZone(TPoint APoint) const;
  int32_t GetActiveAreaStartAt(TPoint APoint) const;
  void HandleMouseDown(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseDoubleClick(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
};

class TdxDragAndDropMouseHandlerState : public TdxRulerMouseState {
public:
  TdxDragAndDropMouseHandlerState(TdxRulerMouseController* AController,
                                  std::shared_ptr<TdxRulerHotZone> AHotZone,
                                  TPoint AStartMousePosition);
  ~TdxDragAndDropMouseHandlerState() override;
  void Start() override;
  void Finish() override;
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;
  void Commit();
  void Cancel();
  TdxRulerHotZone* HotZone() const { return FHotZone.get(); }
  TPoint Point() const { return FPoint; }
  // The feedback line's place in the document's layout units.
  int32_t GetVisualFeedbackValue() const;

  // The keys while the drag runs: Esc cancels, Enter commits, every key
  // is taken.
  bool HandleKeyDown(uint16_t AKey);

private:
  void MoveHotZone(TPoint APoint);
  TPoint Snapped(TPoint APoint) const;
  void DrawLine();

  std::shared_ptr<TdxRulerHotZone> FHotZone;
  const TdxPageViewInfo* FPageViewInfo = nullptr;
  TPoint FPoint;
  bool FLineShown = false;
  // Registered with the editor's keyboard between Start and Finish.
  IntfPtr<IdxKeyboardHandlerService> FKeyboardHandler;
};

// Waits until the mouse moved past the drag threshold.
class TdxBeginDragHotZoneMouseDragHelperState : public TdxRulerMouseState {
public:
  TdxBeginDragHotZoneMouseDragHelperState(
      TdxRulerMouseController* AController,
      std::shared_ptr<TdxDragAndDropMouseHandlerState> ADragState, TPoint APoint,
      std::shared_ptr<TdxRulerHotZone> AHotZone);
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;

private:
  std::shared_ptr<TdxDragAndDropMouseHandlerState> FDragState;
  TPoint FStartPoint;
  std::shared_ptr<TdxRulerHotZone> FHotZone;
};

class TdxRulerMouseController {
public:
  TdxRulerMouseController(TdxRulerControlBase* AControl, bool AHorizontal);
  ~TdxRulerMouseController();

  TdxRulerControlBase* Control() const { return FControl; }
  bool IsHorizontal() const { return FHorizontal; }
  TdxRulerMouseState* State() const { return FState.get(); }
  // The drag running now, or nil.
  TdxDragAndDropMouseHandlerState* DragState() const;
  void SwitchToDefaultState();
  void SwitchState(std::shared_ptr<TdxRulerMouseState> AState);

  // Events in pixels of the ruler; a double click carries Double.
  void MouseDown(const TdxMouseEventArgs& AArgs);
  void MouseMove(const TdxMouseEventArgs& AArgs);
  void MouseUp(const TdxMouseEventArgs& AArgs);
  void CancelDragAndDrop();
  void DoCancelMode() { CancelDragAndDrop(); }

  // Along the ruler: the middle of the nearest tickmark (the earlier on a
  // tie); the position itself with Alt, or before the first or after the
  // last tickmark.
  int32_t GetSnappedPosition(int32_t APos, TShiftState AShift) const;
  int32_t GetSnappedPositionCore(int32_t APos) const;
  TShiftState Shift() const { return FShift; }
  void SetMouseCursor(TdxRichEditCursors ACursor);
  int32_t GetPrimaryCoordinate(TPoint APoint) const;
  int32_t GetSecondaryCoordinate(TPoint APoint) const;
  TPoint CreatePoint(int32_t APrimary, int32_t ASecondary) const;
  // The editor's painter of reversible lines; nil draws no line.
  IdxRulerFeedbackPainter* FeedbackPainter() const { return FFeedbackPainter; }
  void SetFeedbackPainter(IdxRulerFeedbackPainter* AValue) { FFeedbackPainter = AValue; }

private:
  TdxMouseEventArgs ConvertMouseEventArgs(const TdxMouseEventArgs& AArgs) const;

  TdxRulerControlBase* FControl;
  bool FHorizontal;
  std::shared_ptr<TdxRulerMouseState> FState;
  IdxRulerFeedbackPainter* FFeedbackPainter = nullptr;
  TShiftState FShift;
};

} // namespace zendrel
