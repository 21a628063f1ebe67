// The base of the mouse drags that Esc cancels (content drags, table
// borders, object resizing, rotation and moves): it fixes the order of
// start, continue, commit and finish, owns the drag's data object, holds the
// page the drag works on, and hears the keys while the drag runs.
#pragma once

#include <memory>

#include "engine/control/keyboard/KeyboardController.h"
#include "engine/control/mouse/MouseController.h"

namespace zendrel {

class IdxDataObject;
class TdxPage;
class TdxPageViewInfo;
class TdxRichEditControlPainter;
enum class TdxDocumentLayoutDetailsLevel : int32_t;
enum class TdxRichEditCursors : uint8_t;

// The key that cancels a drag.
inline constexpr uint16_t EscapeKey = 27;

class TdxCancellableDragMouseHandlerStateBase : public TdxRichEditMouseCustomState,
                                                public IdxKeyboardHandlerService {
public:
  explicit TdxCancellableDragMouseHandlerStateBase(TdxRichEditMouseController* AController);
  ~TdxCancellableDragMouseHandlerStateBase() override;

  IdxDataObject* DataObject() const;
  TdxPageViewInfo* PageViewInfo() const { return FPageViewInfo; }
  // Keeps a reference to the page view info; nil allowed.
  void SetPageViewInfo(TdxPageViewInfo* AValue);
  TdxRichEditControlPainter* ControlPainter() const;

  // The hit down to GetHitTestDetailsLevel within the pages; nil off them.
  std::unique_ptr<TdxRichEditHitTestResultCore> CalculateHitTest(TPoint APoint) override;
  bool CanShowToolTip() override { return true; }
  bool StopClickTimerOnStart() override { return false; }
  void Start() override;
  void Finish() override;
  void HandleMouseMove(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseUp(const TdxMouseEventArgs& AArgs) override;
  void HandleMouseWheel(const TdxMouseEventArgs& AArgs) override;

  // ---- IdxKeyboardHandlerService: Esc cancels, Ctrl changes the cursor ----
  bool CanKeyDownModifyEdit(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyDown(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyUp(TdxKeyEventArgs& AArgs) override;
  bool HandleKeyPress(TdxKeyPressEventArgs&) override { return false; }

protected:
  // The window hands over data objects already (ours, or a view of the
  // window system's).
  virtual IdxDataObject* CreateDataObjectAdapter(IdxDataObject* AData) { return AData; }
  virtual TdxDocumentLayoutDetailsLevel GetHitTestDetailsLevel() = 0;
  virtual bool HandlesMouseEvents() { return true; }
  virtual void BeginVisualFeedback() {}
  virtual void EndVisualFeedback() {}
  virtual void ShowVisualFeedback() = 0;
  virtual void HideVisualFeedback() = 0;
  virtual TdxRichEditCursors CalculateMouseCursor(TShiftState AKeyState) = 0;
  // Drags of the layout (borders, handles) carry no data.
  virtual IntfPtr<IdxDataObject> CreateDataObject();
  // True when the drag ended as it should (also when nothing changed).
  virtual bool CommitDrag(TPoint APoint, TShiftState AKeyState, IdxDataObject* ADataObject) = 0;
  virtual TdxDragDropEffects ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                          TShiftState AKeyState, IdxDataObject* ADataObject) = 0;
  TdxDragDropEffects HandleDragOver(const TdxDragEventArgs& AArgs);
  void SetMouseCursor(TdxRichEditCursors ACursor);

  // The page a hit lies on: the floating object's page for a hit of one.
  static TdxPage* PageOf(const TdxRichEditHitTestResultCore* AHitTestResult);
  TdxPageViewInfo* LookupPageViewInfo(const TdxRichEditHitTestResultCore* AHitTestResult) const;

private:
  IntfPtr<IdxDataObject> FDataObject;
  TdxPageViewInfo* FPageViewInfo = nullptr;
  bool FKeyboardServiceAdded = false;
};

// The base of the objects that draw a state's feedback.
class TdxRichEditMouseHandlerStateStrategyBase {
public:
  explicit TdxRichEditMouseHandlerStateStrategyBase(TdxCancellableDragMouseHandlerStateBase* AState)
      : FState(AState) {}
  TdxRichEditMouseHandlerStateStrategyBase(const TdxRichEditMouseHandlerStateStrategyBase&) =
      delete;
  TdxRichEditMouseHandlerStateStrategyBase&
  operator=(const TdxRichEditMouseHandlerStateStrategyBase&) = delete;
  virtual ~TdxRichEditMouseHandlerStateStrategyBase() = default;

  TdxRichEditMouseController* Controller() const { return FState->Controller(); }
  IdxRichEditControl* Control() const { return FState->Control(); }

protected:
  TdxCancellableDragMouseHandlerStateBase* FState;
};

} // namespace zendrel
