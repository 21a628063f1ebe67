// What a ruler shows for the caret, computed once: the band, the text
// areas (one per section column in the main text) and the gaps between
// them, the numbers and ticks, and the hot zones the user can grab. Never
// changed in place: the ruler builds a new one when the caret reaches
// another page, column or paragraph or the document changes. Positions
// along the ruler are zoomed layout units; the display forms are pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Types.h"

namespace zendrel {

// Splits the ruler's geometry between a base class, which holds the shared lists and rectangles,
// and a horizontal and a vertical subclass, which supply the steps that depend on direction
// through its pure virtuals. The orientation classes at the top let code that works along a ruler
// ignore which axis that is, and the tick mark classes pair each kind of mark with a painter. A
// view info owns its section snapshot and its tick marks, shares its hot zones and merely points
// to the control, paragraph and table cell. Accessors hand out references and raw pointers into
// the object, so they go stale when the ruler replaces it.
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxHorizontalRulerControl;
class TdxHorizontalRulerPainter;
class TdxParagraph;
class TdxRulerControlBase;
class TdxRulerHotZone;
class TdxRulerPainterBase;
class TdxSectionProperties;
class TdxTabTypeToggleBackgroundHotZone;
class TdxTabTypeToggleHotZone;
class TdxTableCellViewInfo;
class TdxVerticalRulerControl;
class TdxVerticalRulerPainter;

// One piece of code for both rulers: the primary coordinate runs along the
// ruler, the secondary one across it.
class TdxOrientation {
public:
  virtual ~TdxOrientation() = default;
  // Undone by the two coordinate getters. Primary 30 and secondary 5 give X 30, Y 5 on the
  // horizontal ruler and X 5, Y 30 on the vertical one, and GetPrimaryCoordinate returns 30 from
  // either point.
  virtual TPoint CreatePoint(int32_t APrimary, int32_t ASecondary) const = 0;
  // Near is the left or top edge and far the right or bottom one. The TRect and TdxRectF overloads
  // each keep the number type of their rectangle, so a fractional position is not cut to a whole
  // number on the way.
  virtual int32_t GetFarPrimaryCoordinate(const TRect& ABounds) const = 0;
  virtual float GetFarPrimaryCoordinate(const TdxRectF& ABounds) const = 0;
  virtual int32_t GetNearPrimaryCoordinate(const TRect& ABounds) const = 0;
  virtual float GetNearPrimaryCoordinate(const TdxRectF& ABounds) const = 0;
  virtual int32_t GetPrimaryCoordinate(TPoint APoint) const = 0;
  // Far edge minus near edge, so a rectangle whose edges are swapped gives a negative extent.
  virtual float GetPrimaryCoordinateExtent(const TdxRectF& ABounds) const = 0;
  virtual int32_t GetSecondaryCoordinate(TPoint APoint) const = 0;
  // The rectangle moved along the ruler to start at AValue.
  virtual TdxRectF SetNearPrimaryCoordinate(const TdxRectF& ABounds, float AValue) const = 0;
};

// Primary is X and secondary is Y. The class has no fields, so one instance can serve several
// callers at once.
class TdxHorizontalOrientation : public TdxOrientation {
public:
  TPoint CreatePoint(int32_t APrimary, int32_t ASecondary) const override {
    return {APrimary, ASecondary};
  }
  int32_t GetFarPrimaryCoordinate(const TRect& ABounds) const override { return ABounds.Right; }
  float GetFarPrimaryCoordinate(const TdxRectF& ABounds) const override { return ABounds.Right; }
  int32_t GetNearPrimaryCoordinate(const TRect& ABounds) const override { return ABounds.Left; }
  float GetNearPrimaryCoordinate(const TdxRectF& ABounds) const override { return ABounds.Left; }
  int32_t GetPrimaryCoordinate(TPoint APoint) const override { return APoint.X; }
  float GetPrimaryCoordinateExtent(const TdxRectF& ABounds) const override {
    return ABounds.Right - ABounds.Left;
  }
  int32_t GetSecondaryCoordinate(TPoint APoint) const override { return APoint.Y; }
  TdxRectF SetNearPrimaryCoordinate(const TdxRectF& ABounds, float AValue) const override {
    // The right edge is rebuilt from the old width, so the size survives the move: Left 10, Right
    // 40 moved to 100 becomes 100 to 130, with Top and Bottom untouched.
    return {AValue, ABounds.Top, AValue + (ABounds.Right - ABounds.Left), ABounds.Bottom};
  }
};

// The mirror of the horizontal class: primary is Y and secondary is X. A change to one class needs
// its counterpart here, or code written against the interface will behave differently on the two
// rulers.
class TdxVerticalOrientation : public TdxOrientation {
public:
  TPoint CreatePoint(int32_t APrimary, int32_t ASecondary) const override {
    // TPoint takes X first, so the arguments trade places here.
    return {ASecondary, APrimary};
  }
  int32_t GetFarPrimaryCoordinate(const TRect& ABounds) const override { return ABounds.Bottom; }
  float GetFarPrimaryCoordinate(const TdxRectF& ABounds) const override { return ABounds.Bottom; }
  int32_t GetNearPrimaryCoordinate(const TRect& ABounds) const override { return ABounds.Top; }
  float GetNearPrimaryCoordinate(const TdxRectF& ABounds) const override { return ABounds.Top; }
  int32_t GetPrimaryCoordinate(TPoint APoint) const override { return APoint.Y; }
  float GetPrimaryCoordinateExtent(const TdxRectF& ABounds) const override {
    return ABounds.Bottom - ABounds.Top;
  }
  int32_t GetSecondaryCoordinate(TPoint APoint) const override { return APoint.X; }
  TdxRectF SetNearPrimaryCoordinate(const TdxRectF& ABounds, float AValue) const override {
    // Keeps the height: Top 20, Bottom 50 moved to 5 becomes 5 to 35.
    return {ABounds.Left, AValue, ABounds.Right, AValue + (ABounds.Bottom - ABounds.Top)};
  }
};

// Tick is the value the numbered mark reports; there is no separate class for a full tick without
// a number.
enum class TdxRulerTickmarkType : uint8_t { Tick, HalfTick, QuarterTick };

// A number, half tick or quarter tick laid along the ruler; each kind
// draws itself through the painter it is given.
class TdxRulerTickmark {
public:
  // AControl is needed only while the mark is built, as no field keeps it. The two rectangles have
  // no setters, so a mark cannot be moved afterwards, only shown or hidden.
  TdxRulerTickmark(const TdxRulerControlBase* AControl, const TdxRectF& ABounds);
  virtual ~TdxRulerTickmark() = default;
  const TdxRectF& Bounds() const { return FBounds; }
  const TdxRectF& DisplayBounds() const { return FDisplayBounds; }
  bool Visible() const { return FVisible; }
  // Hiding leaves the mark in its list with its bounds intact, so code that walks the tick marks
  // has to check Visible itself.
  void SetVisible(bool AValue) { FVisible = AValue; }
  virtual TdxRulerTickmarkType RulerTickmarkType() const = 0;
  // The painter's type picks the overload and the mark's kind picks the override, so a painter can
  // draw a mixed list without testing RulerTickmarkType. A new kind of mark must implement both
  // overloads before it can be created.
  virtual void Draw(TdxHorizontalRulerPainter* APainter) const = 0;
  virtual void Draw(TdxVerticalRulerPainter* APainter) const = 0;

private:
  TdxRectF FBounds;
  TdxRectF FDisplayBounds;
  bool FVisible = true;
};

// Carries its text ready to draw, so the ruler's value is turned into a string before the mark is
// made and the mark itself knows nothing of units.
class TdxRulerTickmarkNumber : public TdxRulerTickmark {
public:
  TdxRulerTickmarkNumber(const TdxRulerControlBase* AControl, const TdxRectF& ABounds,
                         const String& ANumber)
      : TdxRulerTickmark(AControl, ABounds), FNumber(ANumber) {}
  const String& Number() const { return FNumber; }
  TdxRulerTickmarkType RulerTickmarkType() const override { return TdxRulerTickmarkType::Tick; }
  void Draw(TdxHorizontalRulerPainter* APainter) const override;
  void Draw(TdxVerticalRulerPainter* APainter) const override;

private:
  String FNumber;
};

// Adds no state to the base: the inherited constructor is enough, and the class exists for its
// type value and its two Draw overrides.
class TdxRulerTickmarkHalf : public TdxRulerTickmark {
public:
  using TdxRulerTickmark::TdxRulerTickmark;
  TdxRulerTickmarkType RulerTickmarkType() const override { return TdxRulerTickmarkType::HalfTick; }
  void Draw(TdxHorizontalRulerPainter* APainter) const override;
  void Draw(TdxVerticalRulerPainter* APainter) const override;
};

class TdxRulerTickmarkQuarter : public TdxRulerTickmark {
public:
  using TdxRulerTickmark::TdxRulerTickmark;
  TdxRulerTickmarkType RulerTickmarkType() const override {
    return TdxRulerTickmarkType::QuarterTick;
  }
  void Draw(TdxHorizontalRulerPainter* APainter) const override;
  void Draw(TdxVerticalRulerPainter* APainter) const override;
};

using TdxRulerHotZoneList = std::vector<std::shared_ptr<TdxRulerHotZone>>;

class TdxRulerViewInfoBase {
public:
  // Takes the section snapshot.
  TdxRulerViewInfoBase(TdxRulerControlBase* AControl,
                       std::unique_ptr<TdxSectionProperties> ASectionProperties,
                       bool AIsMainPieceTable);
  // The unique_ptr members rule out a member-wise copy anyway; saying so here gives a clear error
  // at the place where a copy is tried.
  TdxRulerViewInfoBase(const TdxRulerViewInfoBase&) = delete;
  TdxRulerViewInfoBase& operator=(const TdxRulerViewInfoBase&) = delete;
  // Declared here and defined elsewhere because TdxSectionProperties is only forward declared in
  // this header, and a unique_ptr needs the complete type to delete it. Defaulting it inline would
  // break files that include just this header.
  virtual ~TdxRulerViewInfoBase();

  // Kept apart from the constructor because a virtual call made while the base is being
  // constructed does not reach the subclass's override. The steps that rely on overrides have to
  // run from here, once the object is complete.
  virtual void Initialize() = 0;
  // The vertical ruler does not override this and so always reports area 0; the horizontal one
  // returns the index it was given at construction.
  virtual int32_t CurrentActiveAreaIndex() const { return 0; }

  TdxRulerControlBase* Control() const { return FControl; }
  // Returned by non-const reference, so a caller can alter the list itself. The shared pointers
  // let a caller that copies one keep that zone alive after this object is gone.
  TdxRulerHotZoneList& HotZones() { return FHotZones; }
  TdxSectionProperties* SectionProperties() const { return FSectionProperties.get(); }
  const TRect& Bounds() const { return FBounds; }
  const std::vector<std::unique_ptr<TdxRulerTickmark>>& RulerTickmarks() const {
    return FRulerTickmarks;
  }
  TSize TextSize() const { return FTextSize; }
  const std::vector<TdxRectF>& ActiveAreaCollection() const { return FActiveAreaCollection; }
  const std::vector<TdxRectF>& DisplayActiveAreaCollection() const {
    return FDisplayActiveAreaCollection;
  }
  const std::vector<TdxRectF>& SpaceAreaCollection() const { return FSpaceAreaCollection; }
  const std::vector<TdxRectF>& DisplaySpaceAreaCollection() const {
    return FDisplaySpaceAreaCollection;
  }
  const TRect& ClientBounds() const { return FClientBounds; }
  const TRect& DisplayClientBounds() const { return FDisplayClientBounds; }
  const TdxRectF& HalfTickBounds() const { return FHalfTickBounds; }
  const TdxRectF& QuarterTickBounds() const { return FQuarterTickBounds; }
  const TRect& DisplayHalfTickBounds() const { return FDisplayHalfTickBounds; }
  const TRect& DisplayQuarterTickBounds() const { return FDisplayQuarterTickBounds; }
  bool IsMainPieceTable() const { return FIsMainPieceTable; }
  bool IsReady() const { return FIsReady; }
  // The text area that holds the caret.
  TdxRectF CurrentActiveArea() const;

  // Model units at the caret's area to a position along the ruler and back.
  virtual int32_t GetRulerLayoutPosition(int32_t AModelPosition) const = 0;
  // The reverse of GetRulerLayoutPosition. Both directions take and return whole numbers, so a
  // round trip through a zoomed position may come back slightly off; avoid converting back and
  // forth repeatedly.
  virtual int32_t GetRulerModelPosition(int32_t ALayoutPosition) const = 0;
  TdxDocumentModelUnitToLayoutUnitConverter* GetToDocumentLayoutUnitConverter() const;
  // 50 inches in model units.
  int32_t GetMaxRulerLength() const;
  float ZoomFactor() const;

protected:
  TSize MeasureText(const String& AText) const;
  // Numbers every inch, centimetre, 20 millimetres or 72 points, zoomed.
  float GetTickStep() const;
  void CalculateTickmarks();
  void ThinTickmarks();
  // This test and the overlap test are const, so they can be asked again after marks have been
  // removed without disturbing the list.
  bool NumbersTooDense() const;
  bool TickmarksOverlap() const;
  void RemoveTickmarks(TdxRulerTickmarkType AType);
  void AddTicks(float AStep, float APosition);
  void AddQuarterTickmarks(float AHalfStep, float APosition);
  void AddTickmark(TdxRulerTickmarkType AType, float APosition);
  // Left to the subclass because the place of the text box depends on the ruler's direction.
  // APosition is where the mark goes along the ruler, AValue the number it shows.
  virtual void AddNumberTickmark(float APosition, int32_t AValue) = 0;
  // Does nothing unless overridden. The horizontal ruler overrides it; the vertical one does not,
  // so this step adds no gaps there.
  virtual void CalculateSpaceAreas() {}
  virtual void CalculateActiveAreas() = 0;
  virtual TdxRectF CalculateQuarterTickBounds() const = 0;
  virtual TdxRectF CalculateHalfTickBounds() const = 0;
  // Not const, unlike the two tick bounds above, so an override is free to update members while it
  // computes the rectangle.
  virtual TRect CalculateClientBounds() = 0;
  // Computes the shapes that depend on the subclass; called by it.
  void CalculateShapes();
  void AddActiveArea(const TdxRectF& AArea);
  void AddSpaceArea(const TdxRectF& AArea);
  TdxRulerPainterBase* Painter() const;

  // Not owned: the control has to outlive the view info.
  TdxRulerControlBase* FControl;
  TdxRulerHotZoneList FHotZones;
  // Owned by this object, so SectionProperties hands out a pointer that is valid only as long as
  // the view info.
  std::unique_ptr<TdxSectionProperties> FSectionProperties;
  TRect FBounds;
  std::vector<std::unique_ptr<TdxRulerTickmark>> FRulerTickmarks;
  TSize FTextSize;
  std::vector<TdxRectF> FActiveAreaCollection;
  std::vector<TdxRectF> FDisplayActiveAreaCollection;
  std::vector<TdxRectF> FSpaceAreaCollection;
  std::vector<TdxRectF> FDisplaySpaceAreaCollection;
  TRect FClientBounds;
  TdxRectF FHalfTickBounds;
  TdxRectF FQuarterTickBounds;
  TRect FDisplayClientBounds;
  TRect FDisplayHalfTickBounds;
  TRect FDisplayQuarterTickBounds;
  // Has no default value here, unlike FIsReady, so the constructor has to set it.
  bool FIsMainPieceTable;
  bool FIsReady = false;
};

// Adds what depends on the caret's paragraph and table cell: tabs, indents, column resizers and
// table borders. It stores raw pointers to both, so it must not be used after the document drops
// either of them.
class TdxHorizontalRulerViewInfo : public TdxRulerViewInfoBase {
public:
  TdxHorizontalRulerViewInfo(TdxHorizontalRulerControl* AControl,
                             std::unique_ptr<TdxSectionProperties> ASectionProperties,
                             TdxParagraph* ACurrentParagraph, int32_t ACurrentActiveAreaIndex,
                             bool AIsMainPieceTable, TdxTableCellViewInfo* ATableCellViewInfo);
  // Defined out of line for the same reason as the base destructor: the two toggle zone types are
  // incomplete here.
  ~TdxHorizontalRulerViewInfo() override;

  void Initialize() override;
  int32_t CurrentActiveAreaIndex() const override { return FCurrentActiveAreaIndex; }
  TdxHorizontalRulerControl* HorizontalControl() const;
  TdxParagraph* Paragraph() const { return FParagraph; }
  TdxTableCellViewInfo* TableCellViewInfo() const { return FTableCellViewInfo; }
  const std::vector<TRect>& DefaultTabsCollection() const { return FDefaultTabsCollection; }
  const std::vector<TRect>& DisplayDefaultTabsCollection() const {
    return FDisplayDefaultTabsCollection;
  }
  const TRect& DefaultTabBounds() const { return FDefaultTabBounds; }
  const TRect& DisplayDefaultTabBounds() const { return FDisplayDefaultTabBounds; }
  // Held by unique_ptr, so neither this zone nor its background can be an entry of the shared
  // HotZones list. Code that walks that list, to draw or to find what is under the mouse, has to
  // ask for these two separately.
  TdxTabTypeToggleHotZone* TabTypeToggleHotZone() const { return FTabTypeToggle.get(); }
  TdxTabTypeToggleBackgroundHotZone* TabTypeToggleBackground() const {
    return FTabTypeToggleBackground.get();
  }
  int32_t DefaultTabWidth() const { return FDefaultTabWidth; }

  int32_t GetRulerLayoutPosition(int32_t AModelPosition) const override;
  int32_t GetRulerModelPosition(int32_t ALayoutPosition) const override;
  int32_t GetCellModelPosition(int32_t ALayoutPosition) const;
  int32_t GetRightBorder() const;
  // Right indents have their own pair of conversions. Use this one with
  // GetRightIndentModelPosition, and do not mix either with the general GetRulerLayoutPosition
  // pair.
  int32_t GetRightIndentLayoutPosition(int32_t AIndent) const;
  int32_t GetRightIndentModelPosition(int32_t ALayoutPosition) const;
  // What the caret's cell and the cells around it indent the text.
  int32_t GetAdditionalCellIndent(bool AApplyZoomFactor) const;
  // The same for the cells around the caret's table only.
  int32_t GetAdditionalParentCellIndent(bool AApplyZoomFactor) const;
  int32_t GetTableBorderPosition(int32_t AIndex) const;
  // AApplyZoomFactor decides whether the result carries the zoom, as positions along the ruler do.
  // Zoomed and unzoomed results must not be added together.
  int32_t GetCellTextRight(const TdxTableCellViewInfo* ACell, bool AApplyZoomFactor) const;
  // Static, with the cell and the zoom passed in, so it can be used for a cell other than the
  // caret's and without a view info at hand.
  static int32_t GetAdditionalCellIndent(const TdxTableCellViewInfo* ACell, float AZoom,
                                         bool AApplyZoomFactor);
  // The first line's position in model units.
  static int32_t GetFirstLineIndentPosition(TdxParagraph* AParagraph);

protected:
  void AddNumberTickmark(float APosition, int32_t AValue) override;
  void CalculateSpaceAreas() override;
  void CalculateActiveAreas() override;
  TdxRectF CalculateQuarterTickBounds() const override;
  TdxRectF CalculateHalfTickBounds() const override;
  TRect CalculateClientBounds() override;
  TRect CalculateDefaultTabBounds() const;
  void CalculateTabs();
  void CalculateIndents();
  void CalculateColumnResizers();
  // Only declared here, so a source file that calls it with a new TZone has to see the template's
  // body. TZone picks the class of resizer, while the anchor, index and visibility are common to
  // them.
  template <class TZone>
  void AddColumnResizer(const TRect& AAnchor, int32_t AIndex, bool AVisible);
  void CalculateTabTypeToggle();
  void CalculateTableHotZones();
  void SortHotZones();

private:
  // Not owned, like FTableCellViewInfo below; both are plain pointers given at construction.
  TdxParagraph* FParagraph;
  int32_t FCurrentActiveAreaIndex;
  TdxTableCellViewInfo* FTableCellViewInfo;
  std::vector<TRect> FDefaultTabsCollection;
  std::vector<TRect> FDisplayDefaultTabsCollection;
  TRect FDefaultTabBounds;
  TRect FDisplayDefaultTabBounds;
  std::unique_ptr<TdxTabTypeToggleHotZone> FTabTypeToggle;
  std::unique_ptr<TdxTabTypeToggleBackgroundHotZone> FTabTypeToggleBackground;
  int32_t FDefaultTabWidth = 0;
  // The table's column border positions, copied at creation.
  std::vector<int32_t> FTableAlignedPositions;
};

// Takes no paragraph and no area index, since it has no tabs or indents and keeps to area 0. What
// it adds to the base is a list of table positions and the caret's cell.
class TdxVerticalRulerViewInfo : public TdxRulerViewInfoBase {
public:
  // ATableVerticalPositions is taken by value, so a caller that is done with its vector can move
  // it in instead of copying it, and later changes to the caller's list do not reach this object.
  TdxVerticalRulerViewInfo(TdxVerticalRulerControl* AControl,
                           std::unique_ptr<TdxSectionProperties> ASectionProperties,
                           bool AIsMainPieceTable, std::vector<int32_t> ATableVerticalPositions,
                           TdxTableCellViewInfo* ATableCellViewInfo);
  ~TdxVerticalRulerViewInfo() override;

  void Initialize() override;
  const std::vector<int32_t>& TableVerticalPositions() const { return FTableVerticalPositions; }
  TdxTableCellViewInfo* TableCellViewInfo() const { return FTableCellViewInfo; }

  int32_t GetRulerLayoutPosition(int32_t AModelPosition) const override;
  int32_t GetRulerModelPosition(int32_t ALayoutPosition) const override;

protected:
  void AddNumberTickmark(float APosition, int32_t AValue) override;
  void CalculateActiveAreas() override;
  TdxRectF CalculateQuarterTickBounds() const override;
  TdxRectF CalculateHalfTickBounds() const override;
  TRect CalculateClientBounds() override;

private:
  std::vector<int32_t> FTableVerticalPositions;
  TdxTableCellViewInfo* FTableCellViewInfo;
};

} // namespace zendrel
