// What the user grabs on a ruler: tab stops, the tab-type toggle, indent
// markers, section column edges on the horizontal ruler, page margins and
// table row boundaries on the vertical one. A hot zone follows the mouse
// while it is dragged (OnMove) and writes to the document only when it is
// dropped (Commit). Lighter hot zones (GetWeight) lie on top and win the
// hit test.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/control/rulers/RulerViewInfo.h"
#include "engine/formatting/TabFormatting.h"

namespace zendrel {

class IdxRichEditControl;
class TdxDocumentModel;
class TdxPageViewInfo;
class TdxRulerMouseController;
class TdxTableCell;
class TdxTableElementAccessorBase;
class TdxTableViewInfo;
class TdxVirtualTableColumn;
struct TdxMouseEventArgs;
enum class TdxRichEditCursors : uint8_t;

// The hot zone classes, for the picture cache and the tests.
enum class TdxRulerHotZoneKind : uint8_t {
  Empty,
  LeftTab,
  RightTab,
  CenterTab,
  DecimalTab,
  TabTypeToggle,
  TabTypeToggleBackground,
  FirstLineIndent,
  LeftIndent,
  LeftBottom,
  RightIndent,
  LeftColumnResizer,
  RightColumnResizer,
  MiddleColumnResizer,
  SectionTopResizer,
  SectionBottomResizer,
  VerticalTable,
  TableLeftBorder,
  TableBorder
};

class TdxRulerHotZone : public std::enable_shared_from_this<TdxRulerHotZone> {
public:
  explicit TdxRulerHotZone(TdxRulerControlBase* AControl) : FControl(AControl) {}
  TdxRulerHotZone(const TdxRulerHotZone&) = delete;
  TdxRulerHotZone& operator=(const TdxRulerHotZone&) = delete;
  virtual ~TdxRulerHotZone() = default;

  virtual TdxRulerHotZoneKind Kind() const = 0;
  virtual int32_t GetWeight() const = 0;
  virtual TdxRichEditCursors Cursor() const;
  // Leaves a disabled copy at the old place for the time of a drag.
  virtual void AddFakeHotZone();
  // Where the feedback line stands in the document, in layout units.
  virtual int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                         const TdxPageViewInfo* APageViewInfo) const = 0;
  virtual void OnMouseDoubleClick() = 0;
  virtual void OnMove(TPoint AMousePosition) = 0;
  // True when exactly the left button is pressed.
  virtual bool CanActivate(const TdxMouseEventArgs& AArgs) const;
  virtual bool CanEdit() const { return true; }
  virtual void Commit(TPoint AMousePosition) = 0;
  virtual std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const = 0;
  std::shared_ptr<TdxRulerHotZone> Clone() const;
  virtual void Activate(TdxRulerMouseController* AHandler, TPoint AMousePosition);
  virtual void SetNewValue(int32_t) {}

  TdxRulerControlBase* RulerControl() const { return FControl; }
  IdxRichEditControl* RichEditControl() const;
  TdxDocumentModel* GetDocumentModel() const;
  TdxRulerViewInfoBase* GetViewInfo() const;
  const TRect& GetClientBounds() const;
  float GetZoomFactor() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue) { FEnabled = AValue; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue) { FVisible = AValue; }
  bool IsNew() const { return FIsNew; }
  void SetIsNew(bool AValue) { FIsNew = AValue; }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue);
  const TRect& DisplayBounds() const { return FDisplayBounds; }

private:
  TdxRulerControlBase* FControl;
  bool FEnabled = true;
  bool FVisible = true;
  bool FIsNew = false;
  TRect FBounds;
  TRect FDisplayBounds;
};

class TdxHorizontalRulerHotZone : public TdxRulerHotZone {
public:
  explicit TdxHorizontalRulerHotZone(TdxRulerControlBase* AControl) : TdxRulerHotZone(AControl) {}
  TdxHorizontalRulerControl* HorizontalRulerControl() const;
  TdxHorizontalRulerViewInfo* GetHorizontalViewInfo() const;
  TSize GetHotZoneSize() const;
  // The rectangle for an anchor whose Left gives the position.
  virtual TRect CalculateBounds(const TRect& ABounds) const = 0;
  int32_t GetLayoutOffset(int32_t AX) const;
  // How far AX lies before the active area's right end, without the zoom.
  // Nothing calls it yet: the right indent is measured from the view
  // info's right border, which in a table is the cell's; it stays for a
  // marker measured from the end of the area itself.
  int32_t GetLayoutOffsetFromEnd(int32_t AX) const;
  int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                 const TdxPageViewInfo* APageViewInfo) const override;
  // Moves the bounds so that their Left is ALeft, then recalculates them.
  void PlaceAt(int32_t ALeft);
};

class TdxEmptyHorizontalRulerHotZone : public TdxHorizontalRulerHotZone {
public:
  TdxEmptyHorizontalRulerHotZone(TdxRulerControlBase* AControl, const TRect& ABounds);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::Empty; }
  int32_t GetWeight() const override { return 0; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  int32_t GetVisualFeedbackValue(TPoint, const TdxPageViewInfo*) const override { return 0; }
  void OnMouseDoubleClick() override {}
  void OnMove(TPoint) override {}
  void Commit(TPoint) override {}
  void Activate(TdxRulerMouseController*, TPoint) override {}
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
};

// A tab stop; its class follows the alignment.
class TdxTabHotZone : public TdxHorizontalRulerHotZone {
public:
  TdxTabHotZone(TdxRulerControlBase* AControl, const TRect& ABounds, const TdxTabInfo& ATabInfo);
  static std::shared_ptr<TdxTabHotZone> Create(TdxRulerControlBase* AControl, const TRect& ABounds,
                                               const TdxTabInfo& ATabInfo);
  TdxRulerHotZoneKind Kind() const override;
  int32_t GetWeight() const override { return 1; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  void SetNewValue(int32_t APosition) override;
  void OnMove(TPoint AMousePosition) override;
  bool CanActivate(const TdxMouseEventArgs& AArgs) const override;
  void Commit(TPoint AMousePosition) override;
  void OnMouseDoubleClick() override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
  const TdxTabInfo& TabInfo() const { return FTabInfo; }
  // The point lies over the ruler (a tab dragged away is removed).
  bool IsInRulerBounds(TPoint AMousePosition) const;

private:
  TdxTabInfo FOldTabInfo;
  TdxTabInfo FTabInfo;
};

// The square at the ruler's left end that picks what a click inserts.
class TdxTabTypeToggleHotZone : public TdxHorizontalRulerHotZone {
public:
  // ABounds in pixels.
  TdxTabTypeToggleHotZone(TdxRulerControlBase* AControl, const TRect& ABounds);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::TabTypeToggle; }
  int32_t GetWeight() const override { return 0; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  void OnMouseDoubleClick() override {}
  void OnMove(TPoint) override {}
  // The next kind.
  void Commit(TPoint) override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
  // The prototype a click on an empty stretch clones.
  TdxHorizontalRulerHotZone* HotZone() const;
  int32_t Count() const { return static_cast<int32_t>(FHotZones.size()); }
  const TRect& HotZoneBounds() const { return FHotZoneBounds; }

private:
  void CreateHotZones();
  TRect CalculateHotZoneBounds() const;

  std::vector<std::shared_ptr<TdxHorizontalRulerHotZone>> FHotZones;
  TRect FHotZoneBounds;
};

class TdxTabTypeToggleBackgroundHotZone : public TdxHorizontalRulerHotZone {
public:
  TdxTabTypeToggleBackgroundHotZone(TdxRulerControlBase* AControl, const TRect& ABounds);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::TabTypeToggleBackground; }
  int32_t GetWeight() const override { return 5; }
  TRect CalculateBounds(const TRect& ABounds) const override { return ABounds; }
  void OnMouseDoubleClick() override {}
  void OnMove(TPoint) override {}
  void Commit(TPoint) override {}
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
};

class TdxIndentHotZone : public TdxHorizontalRulerHotZone {
public:
  TdxIndentHotZone(TdxRulerControlBase* AControl, int32_t AIndent);
  int32_t GetWeight() const override { return 2; }
  void SetNewValue(int32_t AValue) override;
  void OnMove(TPoint AMousePosition) override;
  void OnMouseDoubleClick() override;
  int32_t Indent() const { return FIndent; }
  int32_t NewIndent() const { return FNewIndent; }
  int32_t LeftBorder() const { return FLeftBorder; }
  int32_t RightBorder() const { return FRightBorder; }
  void SetLeftBorder(int32_t AValue) { FLeftBorder = AValue; }
  void SetRightBorder(int32_t AValue) { FRightBorder = AValue; }

protected:
  int32_t FIndent;
  int32_t FRightBorder;
  int32_t FLeftBorder;
  int32_t FNewIndent;
};

class TdxFirstLineIndentHotZone : public TdxIndentHotZone {
public:
  TdxFirstLineIndentHotZone(TdxRulerControlBase* AControl, const TRect& ABounds, int32_t AIndent,
                            int32_t ALeftIndent);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::FirstLineIndent; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  void Commit(TPoint AMousePosition) override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;

private:
  int32_t FLeftIndent;
};

class TdxLeftIndentHotZone;

// The box under the left indent marker: moves the left indent and the
// first line together.
class TdxLeftBottomHotZone : public TdxIndentHotZone {
public:
  TdxLeftBottomHotZone(TdxRulerControlBase* AControl, const TRect& ABounds, int32_t AIndent,
                       int32_t ARightBorder,
                       std::shared_ptr<TdxFirstLineIndentHotZone> AFirstLineIndentHotZone);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::LeftBottom; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  void OnMove(TPoint AMousePosition) override;
  void Commit(TPoint AMousePosition) override;
  void AddFakeHotZone() override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
  // Makes the up-pointing marker over the box and adds it to the view info.
  void CreateLeftIndentHotZone(const TRect& ABounds);
  TdxFirstLineIndentHotZone* FirstLineHotZone() const { return FFirstLineHotZone.get(); }
  TdxLeftIndentHotZone* LeftIndentHotZone() const { return FLeftIndentHotZone.get(); }

private:
  std::shared_ptr<TdxFirstLineIndentHotZone> FFirstLineHotZone;
  std::shared_ptr<TdxLeftIndentHotZone> FLeftIndentHotZone;
};

// The marker above the box: the left indent alone, the first line stays.
class TdxLeftIndentHotZone : public TdxIndentHotZone {
public:
  TdxLeftIndentHotZone(TdxRulerControlBase* AControl, const TRect& ABounds, int32_t AIndent,
                       TdxLeftBottomHotZone* ALeftBottomHotZone, int32_t AFirstLineIndent);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::LeftIndent; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  void OnMove(TPoint AMousePosition) override;
  void Activate(TdxRulerMouseController* AHandler, TPoint AMousePosition) override;
  void Commit(TPoint AMousePosition) override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;

private:
  TdxLeftBottomHotZone* FLeftBottomHotZone;
  int32_t FFirstLineIndent;
};

class TdxRightIndentHotZone : public TdxIndentHotZone {
public:
  TdxRightIndentHotZone(TdxRulerControlBase* AControl, const TRect& ABounds, int32_t AIndent);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::RightIndent; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  void SetNewValue(int32_t AValue) override;
  void OnMove(TPoint AMousePosition) override;
  void Commit(TPoint AMousePosition) override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
};

class TdxChangeColumnSizeCommand;

// An edge of a text column; the outermost ones are the page margins.
class TdxColumnResizerHotZone : public TdxHorizontalRulerHotZone {
public:
  TdxColumnResizerHotZone(TdxRulerControlBase* AControl, const TRect& ABounds,
                          int32_t AColumnIndex);
  int32_t GetWeight() const override { return 4; }
  TdxRichEditCursors Cursor() const override;
  TdxSectionProperties* SectionProperties() const;
  int32_t ColumnIndex() const { return FColumnIndex; }
  // The kind's command over the snapshot for the mouse position.
  virtual std::unique_ptr<TdxChangeColumnSizeCommand>
  CreateCommand(TPoint AMousePosition) const = 0;
  virtual int32_t GetOffset(TPoint AMousePosition) const = 0;
  void ApplyToSectionProperties(TPoint AMousePosition);
  void OnMove(TPoint AMousePosition) override;
  void Commit(TPoint AMousePosition) override;
  void OnMouseDoubleClick() override {}
  void AddFakeHotZone() override {}

protected:
  // Model units of a zoomed layout distance.
  int32_t ToModel(float ALayoutDistance) const;
  TdxRectF Area(int32_t AIndex) const;

  int32_t FColumnIndex;
};

class TdxLeftColumnResizerHotZone : public TdxColumnResizerHotZone {
public:
  using TdxColumnResizerHotZone::TdxColumnResizerHotZone;
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::LeftColumnResizer; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  std::unique_ptr<TdxChangeColumnSizeCommand> CreateCommand(TPoint AMousePosition) const override;
  int32_t GetOffset(TPoint AMousePosition) const override;
  int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                 const TdxPageViewInfo* APageViewInfo) const override;
  void OnMouseDoubleClick() override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
};

class TdxRightColumnResizerHotZone : public TdxColumnResizerHotZone {
public:
  using TdxColumnResizerHotZone::TdxColumnResizerHotZone;
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::RightColumnResizer; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  std::unique_ptr<TdxChangeColumnSizeCommand> CreateCommand(TPoint AMousePosition) const override;
  int32_t GetOffset(TPoint AMousePosition) const override;
  int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                 const TdxPageViewInfo* APageViewInfo) const override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
};

class TdxMiddleColumnResizerHotZone : public TdxColumnResizerHotZone {
public:
  using TdxColumnResizerHotZone::TdxColumnResizerHotZone;
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::MiddleColumnResizer; }
  TRect CalculateBounds(const TRect& ABounds) const override;
  std::unique_ptr<TdxChangeColumnSizeCommand> CreateCommand(TPoint AMousePosition) const override;
  int32_t GetOffset(TPoint AMousePosition) const override;
  int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                 const TdxPageViewInfo* APageViewInfo) const override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
};

// The table's left edge; TdxTableHotZone a cell border of the caret's row.
// The border moves with the cells of its virtual column and stops short of
// the minimum cell width from the borders that column allows.
class TdxTableLeftBorderHotZone : public TdxHorizontalRulerHotZone {
public:
  TdxTableLeftBorderHotZone(TdxRulerControlBase* AControl, const TRect& ABounds,
                            int32_t ABorderIndex, TdxTableViewInfo* ATableViewInfo,
                            TdxTableCell* ATableCell);
  ~TdxTableLeftBorderHotZone() override;
  // Finishes creation once the kind is complete.
  void Initialize(const TRect& ABounds);
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::TableLeftBorder; }
  int32_t GetWeight() const override { return 3; }
  TdxRichEditCursors Cursor() const override;
  TRect CalculateBounds(const TRect& ABounds) const override;
  void OnMove(TPoint AMousePosition) override;
  bool CanEdit() const override;
  void Commit(TPoint AMousePosition) override;
  void OnMouseDoubleClick() override {}
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;
  TdxVirtualTableColumn* Column() const { return FColumn.get(); }
  int32_t LeftBorder() const { return FLeftBorder; }
  float RightBorder() const { return FRightBorder; }
  int32_t NewValue() const { return FNewValue; }

protected:
  virtual std::unique_ptr<TdxTableElementAccessorBase> CreateElementAccessor() const;
  std::unique_ptr<TdxVirtualTableColumn> CreateVirtualColumn() const;
  void CalculateBorderLimits();

  TdxTableViewInfo* FTableViewInfo;
  int32_t FLeftBorder = 0;
  float FRightBorder = 0;
  int32_t FNewValue = 0;
  int32_t FStartValue = 0;
  std::unique_ptr<TdxVirtualTableColumn> FColumn;
  TdxTableCell* FTableCell;
  int32_t FBorderIndex;
};

class TdxTableHotZone : public TdxTableLeftBorderHotZone {
public:
  using TdxTableLeftBorderHotZone::TdxTableLeftBorderHotZone;
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::TableBorder; }
  void Commit(TPoint AMousePosition) override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;

protected:
  std::unique_ptr<TdxTableElementAccessorBase> CreateElementAccessor() const override;
};

class TdxVerticalRulerHotZone : public TdxRulerHotZone {
public:
  using TdxRulerHotZone::TdxRulerHotZone;
  TdxVerticalRulerControl* VerticalRulerControl() const;
  int32_t GetWeight() const override { return 0; }
  void AddFakeHotZone() override {}
  int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                 const TdxPageViewInfo* APageViewInfo) const override;
  virtual int32_t GetOffset(TPoint AMousePosition) const = 0;
};

// The top or the bottom page margin.
class TdxSectionResizerHotZone : public TdxVerticalRulerHotZone {
public:
  TdxSectionResizerHotZone(TdxRulerControlBase* AControl, const TRect& ABounds,
                           int32_t AColumnIndex);
  TdxRichEditCursors Cursor() const override;
  TdxSectionProperties* SectionProperties() const;
  void ApplyToSectionProperties(TPoint AMousePosition);
  void OnMove(TPoint AMousePosition) override;
  void Commit(TPoint AMousePosition) override;
  void OnMouseDoubleClick() override;

protected:
  virtual std::unique_ptr<TdxChangeColumnSizeCommand>
  CreateCommand(TPoint AMousePosition) const = 0;
  int32_t FColumnIndex;
};

class TdxSectionTopResizerHotZone : public TdxSectionResizerHotZone {
public:
  using TdxSectionResizerHotZone::TdxSectionResizerHotZone;
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::SectionTopResizer; }
  int32_t GetOffset(TPoint AMousePosition) const override;
  int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                 const TdxPageViewInfo* APageViewInfo) const override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;

protected:
  std::unique_ptr<TdxChangeColumnSizeCommand> CreateCommand(TPoint AMousePosition) const override;
};

class TdxSectionBottomResizerHotZone : public TdxSectionResizerHotZone {
public:
  using TdxSectionResizerHotZone::TdxSectionResizerHotZone;
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::SectionBottomResizer; }
  int32_t GetOffset(TPoint AMousePosition) const override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;

protected:
  std::unique_ptr<TdxChangeColumnSizeCommand> CreateCommand(TPoint AMousePosition) const override;
};

// A row boundary of the caret's table: sets the height of the row above.
class TdxVerticalTableHotZone : public TdxVerticalRulerHotZone {
public:
  TdxVerticalTableHotZone(TdxRulerControlBase* AControl, const TRect& ABounds,
                          TdxTableViewInfo* ATableViewInfo, int32_t AAnchorIndex);
  ~TdxVerticalTableHotZone() override;
  TdxRulerHotZoneKind Kind() const override { return TdxRulerHotZoneKind::VerticalTable; }
  TdxRichEditCursors Cursor() const override;
  TRect CalculateBounds(const TRect& ABounds) const { return ABounds; }
  int32_t RowIndex() const;
  bool CanEdit() const override;
  void OnMove(TPoint AMousePosition) override;
  void Commit(TPoint AMousePosition) override;
  void OnMouseDoubleClick() override {}
  int32_t GetOffset(TPoint AMousePosition) const override;
  int32_t GetVisualFeedbackValue(TPoint AMousePosition,
                                 const TdxPageViewInfo* APageViewInfo) const override;
  std::shared_ptr<TdxRulerHotZone> CreateEmptyClone() const override;

private:
  TdxTableViewInfo* FTableViewInfo;
  int32_t FAnchorIndex;
};

} // namespace zendrel
