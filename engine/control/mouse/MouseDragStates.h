// The mouse states that drag document content: the base of every drag that
// Esc cancels, and the content drags that move or copy the selection, or
// content from outside, to a position in the text, with the drag caret
// that marks the drop position. A standard drag leaves through the window
// system's drag loop (so it may drop into other programs), an external one
// receives a drag from outside, a manual one follows the control's own
// mouse events.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/control/mouse/CancellableDragState.h"

namespace zendrel {

class IdxDataObject;
class TdxCommand;
class TdxCustomPieceTable;
class TdxDocumentModelPosition;
class TdxPageViewInfo;
enum class TdxDocumentLayoutDetailsLevel : int32_t;

// Where a content drag may drop and what it does around the drop.
class TdxDragContentMouseHandlerStateCalculator {
public:
  explicit TdxDragContentMouseHandlerStateCalculator(IdxRichEditControl* AControl)
      : FControl(AControl) {}
  virtual ~TdxDragContentMouseHandlerStateCalculator() = default;

  IdxRichEditControl* Control() const { return FControl; }
  // A hit down to the box level in APieceTable: the hit page area's piece
  // table, or a text box's whose floating object was hit.
  virtual bool CanDropContentTo(TdxRichEditHitTestResultCore* AHitTestResult,
                                TdxCustomPieceTable* APieceTable);
  virtual void UpdateDocumentModelPosition(TdxDocumentModelPosition&) {}
  virtual void UpdateVisualState() {}
  virtual void OnInternalDragStart() {}

private:
  IdxRichEditControl* FControl;
};

// Shows and hides the drag caret at a log position; drawing it twice at
// one place erases it, so each call acts only on a change.
class TdxRichEditDragCaretCustomVisualizer {
public:
  virtual ~TdxRichEditDragCaretCustomVisualizer() = default;
  virtual void Finish() {}
  virtual void Start() {}
  virtual void ShowCaret(int32_t ACaretLogPosition) = 0;
  virtual void HideCaret(int32_t ACaretLogPosition) = 0;
};

class TdxRichEditDragCaretVisualizer : public TdxRichEditDragCaretCustomVisualizer {
public:
  explicit TdxRichEditDragCaretVisualizer(TdxInnerRichEditControl* AControl) : FControl(AControl) {}
  void Start() override;
  void Finish() override;
  void ShowCaret(int32_t ACaretLogPosition) override;
  void HideCaret(int32_t ACaretLogPosition) override;

private:
  void DrawAt(int32_t ACaretLogPosition, bool AHidden);
  TdxInnerRichEditControl* FControl;
};

// Moves or copies content to the position under the mouse.
class TdxDragContentMouseHandlerStateBase : public TdxCancellableDragMouseHandlerStateBase {
public:
  explicit TdxDragContentMouseHandlerStateBase(TdxRichEditMouseController* AController);
  ~TdxDragContentMouseHandlerStateBase() override;

  int32_t CaretLogPosition() const { return FCaretLogPosition; }
  bool IsContentDrag() override { return true; }
  // Whether the data the drag carries would paste here.
  bool CanDropData(const TdxDragEventArgs& AArgs);
  void Start() override;
  void Finish() override;

protected:
  TdxDocumentLayoutDetailsLevel GetHitTestDetailsLevel() override;
  void BeginVisualFeedback() override;
  void EndVisualFeedback() override;
  void ShowVisualFeedback() override;
  void HideVisualFeedback() override;
  TdxRichEditCursors CalculateMouseCursor(TShiftState AKeyState) override;
  IntfPtr<IdxDataObject> CreateDataObject() override;
  bool CommitDrag(TPoint APoint, TShiftState AKeyState, IdxDataObject* ADataObject) override;
  TdxDragDropEffects ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                  TShiftState AKeyState, IdxDataObject* ADataObject) override;

  // Ctrl copies, else the content moves.
  virtual TdxDragDropEffects CalculateEffect(TShiftState AKeyState);
  virtual bool CanDropDataObject(IdxDataObject* ADataObject);
  virtual bool CanDropTo(TdxRichEditHitTestResultCore* AHitTestResult);
  virtual std::unique_ptr<TdxCommand> CreateDropCommand(const TdxDocumentModelPosition& APosition,
                                                        IdxDataObject* ADataObject, bool ACopy);
  virtual bool ShouldShowCaret(TPoint) { return true; }
  virtual void UpdateVisualState();
  TdxDragContentMouseHandlerStateCalculator* Calculator() const { return FCalculator.get(); }

private:
  // The first model position of the character hit, or of the box.
  TdxDocumentModelPosition DropPosition(TdxRichEditHitTestResultCore* AHitTestResult);

  std::unique_ptr<TdxDragContentMouseHandlerStateCalculator> FCalculator;
  int32_t FCaretLogPosition = -1;
  std::unique_ptr<TdxRichEditDragCaretVisualizer> FCaretVisualizer;
};

// The window system's drag loop drives the drag: the mouse events do not.
class TdxDragContentStandardMouseHandlerStateBase : public TdxDragContentMouseHandlerStateBase {
public:
  using TdxDragContentMouseHandlerStateBase::TdxDragContentMouseHandlerStateBase;
  void DoDragEnter(TdxDragEventArgs& AArgs) override;
  void DoDragOver(TdxDragEventArgs& AArgs) override;
  void DoDragLeave() override;
  void DoDragDrop(TdxDragEventArgs& AArgs) override;
  void QueryContinueDrag(TdxQueryContinueDragEventArgs& AArgs) override;

protected:
  bool HandlesMouseEvents() override { return false; }
  virtual void PerformDrop(TdxDragEventArgs& AArgs);
};

// A drag of the selection that starts here and may end anywhere.
class TdxDragContentStandardMouseHandlerState : public TdxDragContentStandardMouseHandlerStateBase {
public:
  using TdxDragContentStandardMouseHandlerStateBase::TdxDragContentStandardMouseHandlerStateBase;
  // Whether the mouse is outside the control.
  bool DragToExternalTarget() const { return FDragToExternalTarget; }
  // Runs the whole drag: the window system's loop returns after the drop
  // or the cancel, and the default state follows.
  void Start() override;
  void DoDragEnter(TdxDragEventArgs& AArgs) override;
  void DoDragLeave() override;
  void QueryContinueDrag(TdxQueryContinueDragEventArgs& AArgs) override;

private:
  bool FDragToExternalTarget = true;
};

// A drag from outside the control: always a copy, of the data each event
// carries; a document file offered alone may be opened instead.
class TdxDragExternalContentMouseHandlerState : public TdxDragContentStandardMouseHandlerStateBase {
public:
  using TdxDragContentStandardMouseHandlerStateBase::TdxDragContentStandardMouseHandlerStateBase;
  // Also tells the controller which table the pointer is over.
  void DoDragOver(TdxDragEventArgs& AArgs) override;
  void DoDragLeave() override;

protected:
  IntfPtr<IdxDataObject> CreateDataObject() override;
  TdxDragDropEffects CalculateEffect(TShiftState) override {
    return TdxDragDropEffects{TdxDragDropEffect::Copy};
  }
  TdxDragDropEffects ContinueDrag(TPoint APoint, TdxDragDropEffects AAllowedEffects,
                                  TShiftState AKeyState, IdxDataObject* ADataObject) override;
  bool CommitDrag(TPoint APoint, TShiftState AKeyState, IdxDataObject* ADataObject) override;
  std::unique_ptr<TdxCommand> CreateDropCommand(const TdxDocumentModelPosition& APosition,
                                                IdxDataObject* ADataObject, bool ACopy) override;
};

// A drag of the selection driven by the control's own mouse events.
class TdxDragContentManuallyMouseHandlerState : public TdxDragContentMouseHandlerStateBase {
public:
  using TdxDragContentMouseHandlerStateBase::TdxDragContentMouseHandlerStateBase;
  void Start() override;
};

} // namespace zendrel
