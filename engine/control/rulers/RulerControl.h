// The logic of the editor's two rulers, apart from their windows: each
// ruler keeps the view info of the caret's paragraph, section and table,
// its painter, orientation and mouse controller, and rebuilds the view
// info when the caret reaches another page, column or paragraph. The
// window (IdxRulerWindow) gives the pixels, repaints and shows cursors;
// the widgets implement it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Types.h"

namespace zendrel {

class IdxRichEditControl;
class TdxSkinInfo;
class TdxDocumentModel;
class TdxFontInfo;
class TdxGraphics;
class TdxHorizontalRulerPainter;
class TdxHorizontalRulerViewInfo;
class TdxInnerRichEditControl;
class TdxOrientation;
class TdxPageViewInfo;
class TdxRichEditView;
class TdxRulerHotZone;
class TdxRulerMouseController;
class TdxRulerPainterBase;
class TdxRulerViewInfoBase;
class TdxSection;
class TdxSectionProperties;
class TdxTableCellViewInfo;
class TdxVerticalRulerPainter;
class TdxVerticalRulerViewInfo;
enum class TdxRichEditCursors : uint8_t;
enum class TdxRichEditDocumentUnit;

// What a ruler asks of its window.
class IdxRulerWindow {
public:
  virtual ~IdxRulerWindow() = default;
  // The window's size in pixels.
  virtual TSize WindowSize() const = 0;
  // The thickness the ruler needs across its length, in pixels.
  virtual void SetThickness(int32_t APixels) = 0;
  virtual void Repaint() = 0;
  virtual void SetRulerCursor(TdxRichEditCursors ACursor) = 0;
  // Where the editor's view area starts, in the ruler's pixels.
  virtual TPoint ViewOrigin() const = 0;
};

// What the ruler asks of the editor to show the feedback line: a line
// inverted across the page at a layout coordinate of the page.
class IdxRulerFeedbackPainter {
public:
  virtual ~IdxRulerFeedbackPainter() = default;
  virtual void DrawReversibleVerticalLine(int32_t AX, const TdxPageViewInfo* APageViewInfo) = 0;
  virtual void DrawReversibleHorizontalLine(int32_t AY, const TdxPageViewInfo* APageViewInfo) = 0;
};

// What the editor control asks of a ruler.
class IdxRulerControl {
public:
  virtual ~IdxRulerControl() = default;
  virtual IdxRichEditControl* GetRichEditControl() const = 0;
  virtual bool IsVisible() const = 0;
  virtual int32_t GetRulerSizeInPixels() const = 0;
};

class TdxRulerControlBase : public IdxRulerControl {
public:
  TdxRulerControlBase(IdxRichEditControl* ARichEditControl, IdxRulerWindow* AWindow);
  TdxRulerControlBase(const TdxRulerControlBase&) = delete;
  TdxRulerControlBase& operator=(const TdxRulerControlBase&) = delete;
  ~TdxRulerControlBase() override;

  // ---- IdxRulerControl ----
  IdxRichEditControl* GetRichEditControl() const override { return FRichEditControl; }
  // The rich edit control's skin; nil for the plain painters.
  std::shared_ptr<const TdxSkinInfo> SkinInfo() const;

  // Whether a caret move makes the ruler stale.
  virtual bool IsUpdateRequired() = 0;
  // Whether the document, the view, its zoom or the unit changed since the
  // view info was built. The model asks for a ruler reset with every
  // selection change, so a reset that neither this nor IsUpdateRequired
  // calls for is skipped: moving within a paragraph keeps the ruler.
  bool DocumentChanged() const;
  virtual int32_t GetRulerHeight() const { return 0; }
  virtual int32_t GetRulerWidth() const { return 0; }
  // Drops the painter and makes one for the present view and scale.
  void RecreatePainter();
  // Rebuilds the view info from the selection and the layout.
  void Reset() { UpdateViewInfo(); }
  // A new look: a new painter and the view info its paddings give.
  void OnLookAndFeelChanged();
  // The control's scale changed: a new font, view info and painter.
  // Nothing calls it yet: the editor's scale stays 1 while the window
  // system scales its pixels; a control whose scale can change calls it.
  void OnScaleFactorChanged();

  // ---- State ----
  // Asked afresh: the editor may free its inner control before its rulers.
  TdxInnerRichEditControl* InnerControl() const;
  IdxRulerWindow* Window() const { return FWindow; }
  TdxDocumentModel* DocumentModel() const;
  TdxRichEditView* ActiveView() const;
  TdxRulerViewInfoBase* ViewInfo() const { return FViewInfo.get(); }
  TdxRulerPainterBase* Painter() const { return FPainter.get(); }
  TdxOrientation* Orientation() const { return FOrientation.get(); }
  TdxRulerMouseController* MouseController() const { return FMouseController.get(); }
  // The 7 pt face of the numbers in layout units (measuring) and in pixels
  // (drawing).
  TdxFontInfo* TickMarkFont() const { return FTickMarkFont; }
  TdxFontInfo* TickMarkPixelFont() const { return FTickMarkPixelFont; }
  // The view's zoom times the control's scale.
  float ZoomFactor() const;
  // The control's scale factor, which sizes paddings and pictures.
  virtual float ScaleFactor() const;
  float DpiX() const;
  float DpiY() const;
  TdxRichEditDocumentUnit UIUnit() const;
  // Whether the caret can be laid out to column level.
  bool IsActive() const;
  bool IsMainPieceTable() const;
  // The page view info of the caret's page; nil before layout.
  TdxPageViewInfo* CaretPageViewInfo() const;

  // Replaces the view info; the old one lives on until the mouse
  // operation ends (a hot zone being dragged still points into it).
  void SetViewInfoCore(std::unique_ptr<TdxRulerViewInfoBase> AViewInfo);
  void SetViewInfo(std::unique_ptr<TdxRulerViewInfoBase> AViewInfo);
  void ClearDirtyViewInfos();
  void UpdateViewInfo();
  void DrawRuler(TdxGraphics* AGraphics);
  // Repaints when the window shows.
  void Repaint();

  // ---- Mouse, in pixels of the ruler ----
  void MouseDown(const struct TdxMouseEventArgs& AArgs);
  void MouseMove(const struct TdxMouseEventArgs& AArgs);
  void MouseUp(const struct TdxMouseEventArgs& AArgs);
  void CancelMode();
  // The pixel point as layout units of the view, relative to the view's
  // origin.
  virtual TPoint GetPhysicalPoint(TPoint APoint) const = 0;

  // ---- Conversions with the control's resolution ----
  int32_t LayoutUnitsToPixelsH(int32_t AValue) const;
  int32_t LayoutUnitsToPixelsV(int32_t AValue) const;
  int32_t PixelsToLayoutUnitsH(int32_t AValue) const;
  int32_t PixelsToLayoutUnitsV(int32_t AValue) const;
  TRect LayoutUnitsToPixels(const TRect& ARect) const;
  TRectF LayoutUnitsToPixels(const TRectF& ARect) const;
  TRect PixelsToLayoutUnits(const TRect& ARect) const;
  TSize PixelsToLayoutUnits(TSize ASize) const;
  // A pixel length scaled by the control's scale factor, halves away
  // from zero.
  int32_t Scaled(int32_t APixels) const;

  // ---- Layout at the caret ----
  // The paragraph that holds the selection's end (the one before when a
  // non-empty selection ends at a paragraph start).
  int32_t GetParagraphIndex() const;
  int32_t GetCurrentParagraphIndex() const { return GetParagraphIndex(); }
  TdxSection* GetSection() const;
  TdxTableCellViewInfo* GetTableCellViewInfo() const;

protected:
  virtual std::unique_ptr<TdxRulerPainterBase> CreatePainter() = 0;
  virtual std::unique_ptr<TdxOrientation> CreateOrientation() = 0;
  virtual std::unique_ptr<TdxRulerMouseController> CreateMouseController() = 0;
  virtual std::unique_ptr<TdxRulerViewInfoBase> CreateViewInfo() = 0;
  // Finishes creation once the subclass is complete.
  void Initialize();
  bool PageChanged();
  bool ColumnChanged();
  bool ParagraphChanged();

private:
  void CreateTickMarkFont();

  IdxRichEditControl* FRichEditControl;
  IdxRulerWindow* FWindow;
  std::unique_ptr<TdxOrientation> FOrientation;
  std::unique_ptr<TdxRulerPainterBase> FPainter;
  std::unique_ptr<TdxRulerMouseController> FMouseController;
  std::unique_ptr<TdxRulerViewInfoBase> FViewInfo;
  std::vector<std::unique_ptr<TdxRulerViewInfoBase>> FDirtyViewInfos;
  TdxFontInfo* FTickMarkFont = nullptr;
  TdxFontInfo* FTickMarkPixelFont = nullptr;
  // What the view info was built from: the undo position, the text, the
  // view, its zoom, the unit and the page and margins of the caret's
  // section.
  std::array<int64_t, 13> DocumentStamp() const;
  std::array<int64_t, 13> FDocumentStamp{};
  int32_t FPageIndex = -1;
  int32_t FColumnIndex = -1;
  int32_t FParagraphIndex = -1;
};

class TdxHorizontalRulerControl : public TdxRulerControlBase {
public:
  TdxHorizontalRulerControl(IdxRichEditControl* ARichEditControl, IdxRulerWindow* AWindow);
  ~TdxHorizontalRulerControl() override;

  bool IsVisible() const override;
  int32_t GetRulerSizeInPixels() const override { return GetRulerHeight(); }
  bool IsUpdateRequired() override;
  int32_t GetRulerHeight() const override;
  TPoint GetPhysicalPoint(TPoint APoint) const override;

  TdxHorizontalRulerViewInfo* ViewInfo() const;
  TdxHorizontalRulerPainter* Painter() const;
  // The kind the tab-type toggle offers.
  int32_t TabTypeIndex() const { return FTabTypeIndex; }
  void SetTabTypeIndex(int32_t AValue) { FTabTypeIndex = AValue; }
  // The picture size of a hot zone, in layout units.
  TSize CalculateHotZoneSize(const TdxRulerHotZone* AHotZone) const;
  TSize GetTabTypeToggleActiveAreaSize() const;
  std::unique_ptr<TdxHorizontalRulerViewInfo>
  CreateViewInfoCore(std::unique_ptr<TdxSectionProperties> ASectionProperties,
                     bool AIsMainPieceTable);

protected:
  std::unique_ptr<TdxRulerPainterBase> CreatePainter() override;
  std::unique_ptr<TdxOrientation> CreateOrientation() override;
  std::unique_ptr<TdxRulerMouseController> CreateMouseController() override;
  std::unique_ptr<TdxRulerViewInfoBase> CreateViewInfo() override;

private:
  int32_t FTabTypeIndex = 0;
};

class TdxVerticalRulerControl : public TdxRulerControlBase {
public:
  TdxVerticalRulerControl(IdxRichEditControl* ARichEditControl, IdxRulerWindow* AWindow);
  ~TdxVerticalRulerControl() override;

  bool IsVisible() const override;
  int32_t GetRulerSizeInPixels() const override { return GetRulerWidth(); }
  bool IsUpdateRequired() override;
  int32_t GetRulerWidth() const override;
  TPoint GetPhysicalPoint(TPoint APoint) const override;

  TdxVerticalRulerViewInfo* ViewInfo() const;
  TdxVerticalRulerPainter* Painter() const;
  std::unique_ptr<TdxVerticalRulerViewInfo>
  CreateViewInfoCore(std::unique_ptr<TdxSectionProperties> ASectionProperties,
                     bool AIsMainPieceTable);

protected:
  std::unique_ptr<TdxRulerPainterBase> CreatePainter() override;
  std::unique_ptr<TdxOrientation> CreateOrientation() override;
  std::unique_ptr<TdxRulerMouseController> CreateMouseController() override;
  std::unique_ptr<TdxRulerViewInfoBase> CreateViewInfo() override;
};

// The editor control's visibility rule: Visible shows, Hidden hides, Auto
// shows what the active view shows by default.
bool CalculateRulerVisibility(IdxRichEditControl* AControl, bool AHorizontal);

} // namespace zendrel
