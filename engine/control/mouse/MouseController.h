// Mouse input of the editor: one controller owned by the inner control
// forwards every press, move, release and drag to its current state,
// counting clicks (double and triple clicks on one pixel within the
// double-click time, a long press when the time passes) and converting
// positions into the view's layout units. States replace each other
// through the controller: the old one finishes before the new one starts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/control/mouse/DragDropEffects.h"
#include "platform/core/EnumSet.h"
#include "platform/core/Interface.h"
#include "platform/core/Types.h"
#include "platform/desktop/ShiftState.h"

namespace zendrel {

class IdxDataObject;
class IdxRichEditControl;
class TdxAutoScroller;
class TdxDragContentMouseHandlerStateCalculator;
class TdxDocumentModel;
class TdxField;
class TdxInnerRichEditControl;
class TdxPieceTable;
class TdxRichEditHitTestResultCore;
class TdxRichEditMouseController;
class TdxRichEditCommand;
class TdxTableViewInfo;
class Timer;

enum class TdxMouseButton : uint8_t { Left, Right, Middle };
using TdxMouseButtons = EnumSet<TdxMouseButton, 3>;

struct TdxMouseEventArgs {
  TdxMouseEventArgs() = default;
  TdxMouseEventArgs(TdxMouseButtons AButtons, TShiftState AShift, TPoint AMousePos)
      : Buttons(AButtons), Shift(AShift), MousePos(AMousePos) {}
  TdxMouseEventArgs(TShiftState AShift, TPoint AMousePos, int32_t AWheelDelta, bool AHorizontal)
      : Shift(AShift), MousePos(AMousePos), WheelDelta(AWheelDelta), Horizontal(AHorizontal) {}

  TdxMouseButtons Buttons;
  TShiftState Shift;
  TPoint MousePos;
  int32_t WheelDelta = 0;
  bool Horizontal = false;
};

// A drag over the control. The window hands the dragged data over as a
// data object: the one a drag of this process carries, else a view of the
// window system's data; not owned.
struct TdxDragEventArgs {
  TdxDragEventArgs(IdxDataObject* AData, TShiftState AKeyState, TPoint APoint,
                   TdxDragDropEffects AAllowedEffect)
      : AllowedEffect(AAllowedEffect), Data(AData), KeyState(AKeyState), X(APoint.X), Y(APoint.Y) {}

  TdxDragDropEffects AllowedEffect;
  IdxDataObject* Data = nullptr;
  // The handler's answer.
  TdxDragDropEffects Effect;
  TShiftState KeyState;
  // Screen coordinates when built.
  int32_t X = 0;
  int32_t Y = 0;
};

enum class TdxDragAction : uint8_t { Cancel, Continue, Drop };

struct TdxQueryContinueDragEventArgs {
  TdxDragAction Action = TdxDragAction::Continue;
  bool EscapePressed = false;
  TShiftState KeyStates;
};

struct TdxGiveFeedbackEventArgs {
  TdxDragDropEffects Effect;
  bool UseDefaultCursors = true;
};

class IdxRichEditMouseState : public virtual IInterface {
public:
  static constexpr Guid IID = Guid::Parse("{5E7A2C1B-93D4-4F0A-8B6E-2C71D0F4A913}");
  virtual void HandleLongMouseDown() = 0;
  virtual void HandleMouseDown(const TdxMouseEventArgs& AArgs) = 0;
  virtual void HandleMouseDoubleClick(const TdxMouseEventArgs& AArgs) = 0;
  virtual void HandleMouseTripleClick(const TdxMouseEventArgs& AArgs) = 0;
  virtual void HandleMouseMove(const TdxMouseEventArgs& AArgs) = 0;
  virtual void HandleMouseUp(const TdxMouseEventArgs& AArgs) = 0;
  virtual void HandleMouseWheel(const TdxMouseEventArgs& AArgs) = 0;
  virtual void DoCancelMode() = 0;
  virtual void DoDragEnter(TdxDragEventArgs& AArgs) = 0;
  virtual void DoDragOver(TdxDragEventArgs& AArgs) = 0;
  virtual void DoDragDrop(TdxDragEventArgs& AArgs) = 0;
  virtual void DoDragLeave() = 0;
  virtual void GiveFeedback(TdxGiveFeedbackEventArgs& AArgs) = 0;
  virtual void QueryContinueDrag(TdxQueryContinueDragEventArgs& AArgs) = 0;
};

// The base of every mouse state: it does nothing with the events but
// note, as the mouse moves, the field under it (a hyperlink's), which the
// controller keeps as its active object.
class TdxRichEditMouseCustomState : public InterfacedObject, public IdxRichEditMouseState {
public:
  explicit TdxRichEditMouseCustomState(TdxRichEditMouseController* AController);
  ~TdxRichEditMouseCustomState() override;

  TdxRichEditMouseController* Controller() const { return FController; }
  IdxRichEditControl* Control() const;
  TdxDocumentModel* DocumentModel() const;
  bool IsFinished() const { return FIsFinished; }

  virtual bool AutoScrollEnabled() { return true; }
  // Whether starting this state stops the click timer.
  virtual bool StopClickTimerOnStart() { return true; }
  virtual bool CanShowToolTip() { return false; }
  virtual void Start();
  virtual void Finish() { FIsFinished = true; }
  // A release reaches the state only for the left button alone.
  virtual bool CanHandleMouseUp(const TdxMouseEventArgs& AArgs);
  virtual bool HandlePopupMenu(const TdxMouseEventArgs&) { return false; }
  virtual bool SuppressDefaultMouseWheelProcessing() { return false; }
  // Extends what the gesture does to the pointer: after each auto-scroll
  // step; nothing here.
  virtual void ContinueSelection(const TdxMouseEventArgs&) {}
  // A drag of document content (the wheel does not scroll while one is
  // about to start).
  virtual bool IsContentDrag() { return false; }

  // ---- Hover ----
  // The field of the box hit exactly (of its character when that was hit
  // exactly too); nil for a hit above the box level or beside the text.
  virtual TdxField* CalculateActiveObject(TdxRichEditHitTestResultCore* AHitTestResult);
  // The active piece table's innermost field holding the run, or nil.
  virtual TdxField* FindFieldByRunIndex(int32_t ARunIndex);
  // The nearest character of the active piece table at the view's point;
  // nil without a view.
  virtual std::unique_ptr<TdxRichEditHitTestResultCore> CalculateHitTest(TPoint APoint);
  virtual void UpdateHover(const TdxMouseEventArgs& AArgs, TPoint APoint,
                           TdxRichEditHitTestResultCore* AHitTestResult);

  void HandleLongMouseDown() override {}
  void HandleMouseDown(const TdxMouseEventArgs&) override {}
  void HandleMouseDoubleClick(const TdxMouseEventArgs&) override {}
  void HandleMouseTripleClick(const TdxMouseEventArgs&) override {}
  // Finds what lies under the mouse (UpdateHover).
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseUp(const TdxMouseEventArgs&) override {}
  void HandleMouseWheel(const TdxMouseEventArgs&) override {}
  void DoCancelMode() override {}
  void DoDragEnter(TdxDragEventArgs&) override {}
  void DoDragOver(TdxDragEventArgs&) override {}
  void DoDragDrop(TdxDragEventArgs&) override {}
  void DoDragLeave() override {}
  void GiveFeedback(TdxGiveFeedbackEventArgs&) override {}
  void QueryContinueDrag(TdxQueryContinueDragEventArgs&) override {}

private:
  TdxRichEditMouseController* FController;
  bool FIsFinished = false;
};

class TdxRichEditMouseController {
public:
  TdxRichEditMouseController(TdxInnerRichEditControl* AInnerControl);
  TdxRichEditMouseController(const TdxRichEditMouseController&) = delete;
  TdxRichEditMouseController& operator=(const TdxRichEditMouseController&) = delete;
  virtual ~TdxRichEditMouseController();

  TdxInnerRichEditControl* InnerControl() const { return FInnerControl; }
  IdxRichEditControl* Control() const;
  TdxRichEditMouseCustomState* State() const { return FState.Get(); }
  int32_t ClickCount() const { return FClickCount; }
  TSize DragSize() const { return FDragSize; }
  Timer* ClickTimer() const { return FTimer.get(); }
  // The model object under the mouse (a hyperlink's field); not owned.
  void* ActiveObject() const { return FActiveObject; }
  void SetActiveObject(void* AValue) {
    FActiveObject = AValue;
    FActiveField = nullptr;
  }
  // The active object when it is a field, else nil.
  TdxField* ActiveField() const { return FActiveField; }
  void SetActiveField(TdxField* AValue) {
    FActiveObject = AValue;
    FActiveField = AValue;
  }
  // The table under a drag from outside, so that its hover marks follow
  // the drag; counted, nil allowed.
  TdxTableViewInfo* TableViewInfo() const { return FTableViewInfo.Get(); }
  void SetTableViewInfo(TdxTableViewInfo* AValue);

  // ---- From the window: client pixels ----
  void MouseDown(TdxMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
  void MouseMove(TShiftState AShift, int32_t X, int32_t Y);
  void MouseUp(TdxMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
  // Ctrl zooms, else the wheel scrolls; the state sees the wheel after.
  // Always handled.
  bool MouseWheel(TShiftState AShift, int32_t AWheelDelta, int32_t X, int32_t Y);
  // The last pointer position the window reported, as a move now.
  TdxMouseEventArgs CreateFakeMouseMoveEventArgs();
  TdxAutoScroller* AutoScroller() const { return FAutoScroller.get(); }
  bool DoContextPopup(const TdxMouseEventArgs& AArgs);
  void DoCancelMode();
  // Drag events carry screen points in their arguments; AClientPoint is
  // the same point in the control's client area.
  void DoDragEnter(TdxDragEventArgs& AArgs, TPoint AClientPoint);
  void DoDragOver(TdxDragEventArgs& AArgs, TPoint AClientPoint);
  void DoDragDrop(TdxDragEventArgs& AArgs, TPoint AClientPoint);
  void DoDragLeave();
  void GiveFeedback(TdxGiveFeedbackEventArgs& AArgs);
  void QueryContinueDrag(TdxQueryContinueDragEventArgs& AArgs);

  // ---- Dragging content ----
  // This controller's own number: the mark its drags carry.
  uint64_t DragSourceNumber() const { return FDragSourceNumber; }
  // A drag of this control's selection through the window system's loop.
  // Nothing calls it yet: a drag that another editor of this process
  // brings in is pasted as a copy, since this state, once current, would
  // start a drag of this control's own selection instead of taking the
  // drop.
  virtual IntfPtr<TdxRichEditMouseCustomState> CreateDragContentState();
  virtual std::unique_ptr<TdxDragContentMouseHandlerStateCalculator>
  CreateDragContentMouseHandlerStateCalculator();

  // Makes APieceTable (a header's or footer's, a text box's, the main
  // one) the active piece table, with the section of the hit's page area;
  // a header or footer no page area of the hit shows leaves the main text
  // active.
  void ChangeActivePieceTable(TdxPieceTable* APieceTable,
                              TdxRichEditHitTestResultCore* AHitTestResult);

  // ---- States ----
  void SwitchToDefaultState();
  void SwitchStateCore(IdxRichEditMouseState* ANewState, TPoint AMousePosition);
  virtual bool SupportsTripleClick() { return true; }

protected:
  virtual IntfPtr<TdxRichEditMouseCustomState> CreateDefaultState();
  // The view's physical point of a client pixel, in layout units.
  virtual TdxMouseEventArgs ConvertMouseEventArgs(const TdxMouseEventArgs& AArgs);
  virtual void DoMouseDown(const TdxMouseEventArgs& AArgs);
  virtual void DoMouseDoubleClick(const TdxMouseEventArgs& AArgs);
  virtual void DoMouseTripleClick(const TdxMouseEventArgs& AArgs);
  virtual void DoMouseMove(const TdxMouseEventArgs& AArgs);
  virtual void DoMouseUp(const TdxMouseEventArgs& AArgs);
  virtual void DoLongMouseDown();
  virtual void DoMouseWheel(const TdxMouseEventArgs& AArgs);
  virtual std::unique_ptr<TdxRichEditCommand> CreateZoomCommand(const TdxMouseEventArgs& AArgs);
  virtual void PerformWheelScroll(const TdxMouseEventArgs& AArgs);
  virtual void ScrollDownByWheel(int32_t ADelta);
  virtual void ScrollUpByWheel(int32_t ADelta);
  virtual void ScrollLeftByWheel(int32_t ADelta);
  virtual void ScrollRightByWheel(int32_t ADelta);
  virtual void ScrollVerticallyByLines(float ALines);
  virtual void ScrollHorizontallyByLines(float ALines);
  // |ADelta| x the wheel's lines per notch / 360.
  float CalculateWheelLineCount(int32_t ADelta) const;

private:
  TdxMouseButtons ButtonsOf(TShiftState AShift, TdxMouseButton AButton) const;
  bool IsClickInZone(const TdxMouseEventArgs& AArgs) const;
  void RestartClickTimer();
  void OnClickTimer();
  // Runs the state's handler with the arguments on the stack of hits.
  template <class F>
  void Dispatch(const TdxMouseEventArgs& AArgs, F&& AHandler);

  TdxInnerRichEditControl* FInnerControl;
  uint64_t FDragSourceNumber;
  bool FCreating = true;
  int32_t FClickCount = 0;
  TPoint FClickScreenPoint;
  TSize FDragSize;
  std::unique_ptr<Timer> FTimer;
  std::unique_ptr<TdxAutoScroller> FAutoScroller;
  TPoint FLastClientPoint;
  std::vector<TdxMouseEventArgs> FHitInfos;
  IntfPtr<TdxRichEditMouseCustomState> FState;
  TPoint FLastDragPoint;
  TdxDragDropEffects FLastDragDropEffects;
  void* FActiveObject = nullptr;
  TdxField* FActiveField = nullptr;
  RefPtr<TdxTableViewInfo> FTableViewInfo;
};

} // namespace zendrel
