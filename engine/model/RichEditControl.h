// The editor control and its inner control as the subsystems below them
// see them: the model's commands, the editing operations and the views. The
// control implements them; every operation has a harmless default, so a
// test double overrides only what its test needs.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Event.h"
#include "platform/Interface.h"
#include "platform/Types.h"

namespace zendrel {

class IdxInnerControl;
class IdxOfficeScrollbar;
class TdxBackgroundFormatter;
class TdxDocumentModel;
class TdxMeasurementAndDrawingStrategy;
class TdxRichEditBeforePagePaintEventArgs;
class TdxRichEditView;
class TdxRichEditViewBackgroundPainter;
class TdxRichEditControlOptionsBase;
enum class TdxRichEditViewType : uint8_t;

// Why the control redraws.
enum class TdxRefreshAction : uint8_t { AllDocument, Zoom, Transforms, Selection };

// Mouse cursors of the control.
enum class TdxRichEditCursors : uint8_t {
  Default,
  Hand,
  IBeam,
  IBeamItalic,
  ResizeColumn,
  ResizeRow,
  ReverseArrow,
  SelectColumn,
  SelectTableCell,
  SizeAll,
  // The sizing handles of a selected object and its rotation handle.
  SizeNWSE,
  SizeNS,
  SizeNESW,
  SizeWE,
  BeginRotate
};

class IdxRichEditControl : public virtual IInterface {
public:
  // Nil while the control has none.
  virtual IdxInnerControl* InnerControl() const { return nullptr; }
  virtual bool ReadOnly() const { return false; }
  virtual float DpiX() const { return 96; }
  // True while the control is being destroyed.
  virtual bool IsDestroying() const { return false; }
  // The control's DPI scale: ApplyF(v) = v x ScaleFactor.
  virtual float ScaleFactor() const { return 1; }
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  // Queues AProcedure to the UI thread (the view is its owner).
  virtual void UpdateUIFromBackgroundThread(const void*, std::function<void()>) {}
  virtual void HideCaret() {}
  virtual void ShowCaret() {}
  virtual void OnViewPaddingChanged() {}
  virtual void UpdateControlLayout() {}
  virtual void Redraw() {}
  virtual void RedrawWithAction(TdxRefreshAction) {}
  // Margins of the page border around each page in pixels.
  virtual int32_t SkinPageBorderLeft() const { return 19; }
  virtual int32_t SkinPageBorderRight() const { return 19; }
  virtual int32_t SkinPageBorderTop() const { return 17; }
  virtual int32_t SkinPageBorderBottom() const { return 21; }
  virtual bool UseSkinPageGaps() const { return true; }
  virtual void SetCursor(TdxRichEditCursors) {}
  virtual TdxRichEditCursors GetCursor() const { return TdxRichEditCursors::Default; }
  // The hyperlink modifier keys are held with the mouse on a hyperlink.
  virtual bool IsHyperlinkActive() { return false; }
  // The background painter of the active view; nil when none.
  virtual TdxRichEditViewBackgroundPainter* BackgroundPainter() const { return nullptr; }
  // The view's area in layout units.
  virtual TRect ViewBounds() const { return TRect(); }
};

class IdxInnerControl : public virtual IInterface {
public:
  // Nil while there is no view.
  virtual TdxRichEditView* ActiveView() const { return nullptr; }
  virtual TdxDocumentModel* DocumentModel() const { return nullptr; }
  virtual TdxBackgroundFormatter* Formatter() const { return nullptr; }
  // Nil when the control shows none.
  virtual IdxOfficeScrollbar* HorizontalScrollbar() const { return nullptr; }
  virtual IdxOfficeScrollbar* VerticalScrollbar() const { return nullptr; }
  // Whether a ruler shows and its thickness in pixels.
  virtual bool HorizontalRulerVisible() const { return false; }
  virtual int32_t HorizontalRulerHeight() const { return 0; }
  virtual bool VerticalRulerVisible() const { return false; }
  virtual int32_t VerticalRulerWidth() const { return 0; }
  virtual bool IsEditable() const { return true; }
  virtual TdxMeasurementAndDrawingStrategy* MeasurementAndDrawingStrategy() const {
    return nullptr;
  }
  // Bracket the active view's rendering.
  virtual void BeginDocumentRendering() {}
  virtual void EndDocumentRendering() {}
  virtual void RaiseUpdateUI() {}
  virtual void RaiseVisiblePagesChanged() {}
  // Raised before each page's content is painted; handlers may replace or
  // clear the arguments' painter.
  virtual void RaiseBeforePagePaint(TdxRichEditBeforePagePaintEventArgs&) {}

  // ---- What the commands ask ----
  virtual TdxRichEditControlOptionsBase* Options() const { return nullptr; }
  virtual TdxRichEditViewType ActiveViewType() const { return TdxRichEditViewType{}; }
  virtual void SetActiveViewType(TdxRichEditViewType) {}
  // The document's modified flag.
  virtual bool Modified() const { return false; }
  virtual void SetModified(bool) {}
  // True when the document is unmodified or no closing handler refuses.
  virtual bool CanCloseExistingDocument() { return true; }
  // Through the open dialog; a cancelled dialog does nothing.
  virtual void LoadDocument() {}
  // True when a file was written, False when the save dialog was cancelled.
  virtual bool SaveDocument() { return false; }
  virtual bool SaveDocumentAs() { return false; }
  // Scrolls the active view to the caret.
  virtual void EnsureCaretVisible(bool /*ACheckCaretVisibility*/) {}
};

} // namespace zendrel
