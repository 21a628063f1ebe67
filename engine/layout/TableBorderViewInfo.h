// What a table border looks like in layout: the border view infos the table
// view infos hand to the exporter, and the corners drawn where borders meet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/formatting/BorderInfo.h"
#include "engine/tables/TableBorderAccessor.h"
#include "platform/core/Types.h"

namespace zendrel {

// Answers, for one table or paragraph border at a time, what an exporter has to know: its
// formatting, the sides it stands for, its bounds, the unit converter and the corners at its two
// ends. Corners are small objects with a size, a colour and a cell pattern, built through
// CreateCorner from the borders that meet there. The left and right borders of a cell own their
// corners, while the other borders here hold bare pointers, so a corner's owner has to outlive the
// borders that borrow it. A multi-line corner gets its pattern in a second step, after its base
// constructor has run.
class IdxDocumentLayoutExporter;
class TdxCornerViewInfoBase;
class TdxDocumentModelUnitToLayoutUnitConverter;
class TdxTableCellVerticalAnchor;
class TdxTableCellViewInfo;
class TdxTableRowViewInfoBase;
class TdxTableRowViewInfoWithCellSpacing;
class TdxTableViewInfo;

// Start means the left end of a horizontal border or the top end of a vertical one, and end means
// the right or the bottom. Callers must expect a null corner, since several subclasses hold null
// until corners are set.
class TdxTableBorderViewInfoBase {
public:
  virtual ~TdxTableBorderViewInfoBase() = default;

  virtual const TdxBorderInfo* Border() const = 0;
  // The value is a set of side bits, as the one-sided classes below show: 1 for left, 2 for right,
  // 4 for top, 8 for bottom. A horizontal line not tied to one side returns 12, which is 4 + 8.
  virtual TdxBorderTypes BorderType() const = 0;
  virtual TdxCornerViewInfoBase* StartCorner() const = 0;
  virtual TdxCornerViewInfoBase* EndCorner() const = 0;
  // Returned by reference, so a live converter must exist for as long as the border is in use.
  // Some subclasses store the reference, others keep no converter of their own.
  virtual const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const = 0;
  virtual TRect GetBounds(TdxTableViewInfo* ATableViewInfo) const = 0;

  // Not virtual: the border kinds differ through the queries above, so a new kind is added by
  // answering those rather than by changing the export call.
  void ExportTo(TdxTableViewInfo* ATableViewInfo, IdxDocumentLayoutExporter* AExporter);
  // A corner that draws something.
  bool HasStartCorner() const;
  bool HasEndCorner() const;
};

// A paragraph's top or bottom border drawn through the table border path.
class TdxParagraphHorizontalBorderViewInfo : public TdxTableBorderViewInfoBase {
public:
  // Nothing is copied here. The border info, the converter and both corners must stay alive as
  // long as this object.
  TdxParagraphHorizontalBorderViewInfo(const TdxBorderInfo* ABorderInfo,
                                       const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
                                       TdxCornerViewInfoBase* ACornerAtLeft,
                                       TdxCornerViewInfoBase* ACornerAtRight)
      : FBorderInfo(ABorderInfo), FConverter(AConverter), FCornerAtLeft(ACornerAtLeft),
        FCornerAtRight(ACornerAtRight) {}

  const TdxBorderInfo* Border() const override { return FBorderInfo; }
  // Top and bottom bits together, so the type alone does not tell a paragraph's top border from
  // its bottom border.
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(12); }
  TdxCornerViewInfoBase* StartCorner() const override { return FCornerAtLeft; }
  TdxCornerViewInfoBase* EndCorner() const override { return FCornerAtRight; }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const override { return FConverter; }
  // The argument is ignored and a default rectangle comes back, so the position of a paragraph
  // border cannot be learned from this call.
  TRect GetBounds(TdxTableViewInfo*) const override { return TRect{}; }

private:
  const TdxBorderInfo* FBorderInfo;
  // A reference member is bound once, in the constructor. It cannot be pointed at another
  // converter later, and it rules out assigning one border view info to another.
  const TdxDocumentModelUnitToLayoutUnitConverter& FConverter;
  TdxCornerViewInfoBase* FCornerAtLeft;
  TdxCornerViewInfoBase* FCornerAtRight;
};

// One border segment along an anchor.
class TdxTableCellHorizontalBorderViewInfo : public TdxTableBorderViewInfoBase {
public:
  // The border segment is copied into the object, but the anchor, the converter and the corners
  // are kept by address and must outlive it.
  TdxTableCellHorizontalBorderViewInfo(TdxTableCellVerticalAnchor* AAnchor,
                                       const TdxHorizontalCellBordersInfo& ABorderInfo,
                                       const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
                                       TdxCornerViewInfoBase* ACornerAtLeft,
                                       TdxCornerViewInfoBase* ACornerAtRight)
      : FAnchor(AAnchor), FBorderInfo(ABorderInfo), FConverter(AConverter),
        FCornerAtLeft(ACornerAtLeft), FCornerAtRight(ACornerAtRight) {}

  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(12); }
  TdxCornerViewInfoBase* StartCorner() const override { return FCornerAtLeft; }
  TdxCornerViewInfoBase* EndCorner() const override { return FCornerAtRight; }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const override { return FConverter; }
  TRect GetBounds(TdxTableViewInfo* ATableViewInfo) const override;

private:
  TdxTableCellVerticalAnchor* FAnchor;
  // Held by value, so this border keeps its own segment record even if the one passed to the
  // constructor goes away.
  TdxHorizontalCellBordersInfo FBorderInfo;
  const TdxDocumentModelUnitToLayoutUnitConverter& FConverter;
  TdxCornerViewInfoBase* FCornerAtLeft;
  TdxCornerViewInfoBase* FCornerAtRight;
};

// The border on one layout grid line of a row without cell spacing.
class TdxTableCellVerticalBorderViewInfo : public TdxTableBorderViewInfoBase {
public:
  // Corners are not passed in. They start as null and are filled in later through SetCornerAtTop
  // and SetCornerAtBottom.
  TdxTableCellVerticalBorderViewInfo(TdxTableRowViewInfoBase* ARow, const TdxBorderInfo* ABorder,
                                     int32_t ALayoutBorderIndex, int32_t AModelBorderIndex,
                                     const TdxDocumentModelUnitToLayoutUnitConverter& AConverter)
      : FBorder(ABorder), FConverter(AConverter), FRow(ARow),
        FLayoutBorderIndex(ALayoutBorderIndex), FModelBorderIndex(AModelBorderIndex) {}

  const TdxBorderInfo* Border() const override { return FBorder; }
  // The left bit 1 plus the right bit 2: a line between two cells is the right side of one and the
  // left side of the other.
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(3); }
  TdxCornerViewInfoBase* StartCorner() const override { return FCornerAtTop; }
  TdxCornerViewInfoBase* EndCorner() const override { return FCornerAtBottom; }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const override { return FConverter; }
  TRect GetBounds(TdxTableViewInfo* ATableViewInfo) const override;

  TdxTableRowViewInfoBase* Row() const { return FRow; }
  // Kept separately from the model index, because the two are given independently and need not be
  // equal. Do not use one where the other is expected.
  int32_t LayoutBorderIndex() const { return FLayoutBorderIndex; }
  int32_t ModelBorderIndex() const { return FModelBorderIndex; }
  TdxCornerViewInfoBase* CornerAtTop() const { return FCornerAtTop; }
  // Stores the pointer and frees nothing, neither the old corner nor, later, this one. The corner
  // therefore needs an owner elsewhere, and one corner can be set on two borders that touch, as
  // the bottom of one and the top of the next.
  void SetCornerAtTop(TdxCornerViewInfoBase* AValue) { FCornerAtTop = AValue; }
  TdxCornerViewInfoBase* CornerAtBottom() const { return FCornerAtBottom; }
  void SetCornerAtBottom(TdxCornerViewInfoBase* AValue) { FCornerAtBottom = AValue; }

private:
  const TdxBorderInfo* FBorder;
  const TdxDocumentModelUnitToLayoutUnitConverter& FConverter;
  TdxTableRowViewInfoBase* FRow;
  int32_t FLayoutBorderIndex;
  int32_t FModelBorderIndex;
  TdxCornerViewInfoBase* FCornerAtTop = nullptr;
  TdxCornerViewInfoBase* FCornerAtBottom = nullptr;
};

// The table's outer borders along a row with cell spacing.
class TdxTableBorderWithSpacingViewInfoBase : public TdxTableBorderViewInfoBase {
public:
  // Keeps just the row's address, so the row must outlive the border. Both corners stay null until
  // SetCorners is called.
  explicit TdxTableBorderWithSpacingViewInfoBase(TdxTableRowViewInfoWithCellSpacing* ARowViewInfo)
      : FRowViewInfo(ARowViewInfo) {}

  TdxCornerViewInfoBase* StartCorner() const override { return FLeftCorner; }
  TdxCornerViewInfoBase* EndCorner() const override { return FRightCorner; }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const override;
  // The two slots also serve the left and right table borders, which inherit StartCorner and
  // EndCorner unchanged. For those, pass the top corner as ALeftCorner and the bottom corner as
  // ARightCorner to keep the start and end order.
  void SetCorners(TdxCornerViewInfoBase* ALeftCorner, TdxCornerViewInfoBase* ARightCorner) {
    FLeftCorner = ALeftCorner;
    FRightCorner = ARightCorner;
  }

protected:
  TdxTableRowViewInfoWithCellSpacing* RowViewInfo() const { return FRowViewInfo; }

private:
  TdxTableRowViewInfoWithCellSpacing* FRowViewInfo;
  TdxCornerViewInfoBase* FLeftCorner = nullptr;
  TdxCornerViewInfoBase* FRightCorner = nullptr;
};

class TdxLeftRightTableBorderWithSpacingViewInfoBase
    : public TdxTableBorderWithSpacingViewInfoBase {
public:
  using TdxTableBorderWithSpacingViewInfoBase::TdxTableBorderWithSpacingViewInfoBase;
  // Shared by the left and the right border, which override just Border and BorderType. A change
  // here moves both sides.
  TRect GetBounds(TdxTableViewInfo* ATableViewInfo) const override;
};

class TdxLeftTableBorderWithSpacingViewInfo
    : public TdxLeftRightTableBorderWithSpacingViewInfoBase {
public:
  using TdxLeftRightTableBorderWithSpacingViewInfoBase::
      TdxLeftRightTableBorderWithSpacingViewInfoBase;
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(1); }
};

class TdxRightTableBorderWithSpacingViewInfo
    : public TdxLeftRightTableBorderWithSpacingViewInfoBase {
public:
  using TdxLeftRightTableBorderWithSpacingViewInfoBase::
      TdxLeftRightTableBorderWithSpacingViewInfoBase;
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(2); }
};

class TdxTopTableBorderWithSpacingViewInfo : public TdxTableBorderWithSpacingViewInfoBase {
public:
  using TdxTableBorderWithSpacingViewInfoBase::TdxTableBorderWithSpacingViewInfoBase;
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(4); }
  // Top and bottom each have a GetBounds of their own, unlike the left and right pair, which share
  // one.
  TRect GetBounds(TdxTableViewInfo* ATableViewInfo) const override;
};

class TdxBottomTableBorderWithSpacingViewInfo : public TdxTableBorderWithSpacingViewInfoBase {
public:
  using TdxTableBorderWithSpacingViewInfoBase::TdxTableBorderWithSpacingViewInfoBase;
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(8); }
  TRect GetBounds(TdxTableViewInfo* ATableViewInfo) const override;
};

// The borders of one cell of a row with cell spacing.
class TdxTableCellBorderViewInfoBase : public TdxTableBorderViewInfoBase {
public:
  explicit TdxTableCellBorderViewInfoBase(TdxTableCellViewInfo* ASourceCell)
      : FSourceCell(ASourceCell) {}

  TdxTableCellViewInfo* SourceCell() const { return FSourceCell; }
  const TdxDocumentModelUnitToLayoutUnitConverter& Converter() const override;
  // One implementation serves the four sides of a cell, since none of the subclasses below
  // overrides it. What tells the sides apart is Border and BorderType.
  TRect GetBounds(TdxTableViewInfo* ATableViewInfo) const override;

private:
  TdxTableCellViewInfo* FSourceCell;
};

// Owns its corners.
class TdxTableCellVerticalBorderViewInfoBase : public TdxTableCellBorderViewInfoBase {
public:
  using TdxTableCellBorderViewInfoBase::TdxTableCellBorderViewInfoBase;
  // Declared here and defined elsewhere because TdxCornerViewInfoBase is still just a forward
  // declaration at this point, and unique_ptr needs the complete type to delete a corner.
  // Defaulting it inside the class would not compile.
  ~TdxTableCellVerticalBorderViewInfoBase() override;

  // Lends the corner without giving it up. The pointer is good until this border is destroyed or
  // gets other corners.
  TdxCornerViewInfoBase* StartCorner() const override { return FTopCorner.get(); }
  TdxCornerViewInfoBase* EndCorner() const override { return FBottomCorner.get(); }
  // The caller hands over ownership by moving the corners in. Horizontal borders that point at
  // earlier corners of this border have to be given the new ones as well, or they are left with
  // dangling pointers.
  void SetCorners(std::unique_ptr<TdxCornerViewInfoBase> ATopCorner,
                  std::unique_ptr<TdxCornerViewInfoBase> ABottomCorner);

private:
  std::unique_ptr<TdxCornerViewInfoBase> FTopCorner;
  std::unique_ptr<TdxCornerViewInfoBase> FBottomCorner;
};

class TdxLeftTableCellBorderViewInfo : public TdxTableCellVerticalBorderViewInfoBase {
public:
  using TdxTableCellVerticalBorderViewInfoBase::TdxTableCellVerticalBorderViewInfoBase;
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(1); }
};

class TdxRightTableCellBorderViewInfo : public TdxTableCellVerticalBorderViewInfoBase {
public:
  using TdxTableCellVerticalBorderViewInfoBase::TdxTableCellVerticalBorderViewInfoBase;
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(2); }
};

// Its corners belong to the vertical borders of the same cell.
class TdxTableCellHorizontalBorderViewInfoBase : public TdxTableCellBorderViewInfoBase {
public:
  using TdxTableCellBorderViewInfoBase::TdxTableCellBorderViewInfoBase;
  TdxCornerViewInfoBase* StartCorner() const override { return FLeftCorner; }
  TdxCornerViewInfoBase* EndCorner() const override { return FRightCorner; }
  // Take the pointers from the vertical borders of the same cell after those have received their
  // corners. For the top border, the left corner is the start corner of the left border; for the
  // bottom border, it is the end corner of the left border.
  void SetCorners(TdxCornerViewInfoBase* ALeftCorner, TdxCornerViewInfoBase* ARightCorner) {
    FLeftCorner = ALeftCorner;
    FRightCorner = ARightCorner;
  }

private:
  // Borrowed pointers, not deleted here. They must not be used once the cell's vertical borders
  // are gone.
  TdxCornerViewInfoBase* FLeftCorner = nullptr;
  TdxCornerViewInfoBase* FRightCorner = nullptr;
};

class TdxTopTableCellBorderViewInfo : public TdxTableCellHorizontalBorderViewInfoBase {
public:
  using TdxTableCellHorizontalBorderViewInfoBase::TdxTableCellHorizontalBorderViewInfoBase;
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(4); }
};

// The bottom cell of a vertical merge gives the border.
class TdxBottomTableCellBorderViewInfo : public TdxTableCellHorizontalBorderViewInfoBase {
public:
  using TdxTableCellHorizontalBorderViewInfoBase::TdxTableCellHorizontalBorderViewInfoBase;
  // In a cell merged over three rows the border comes from the cell in the third row, so it can
  // differ from the one set on the source cell itself.
  const TdxBorderInfo* Border() const override;
  TdxBorderTypes BorderType() const override { return TdxBorderTypes(8); }
};

// The layout sets only the first five kinds.
enum class TdxCornerViewInfoType : uint8_t {
  // The kind used when CreateCorner is called without one, and also the kind of the corner that
  // draws nothing.
  Normal,
  OuterHorizontalStart,
  OuterVerticalStart,
  OuterHorizontalEnd,
  OuterVerticalEnd,
  InnerTopLeft,
  InnerTopMiddle,
  InnerTopRight,
  InnerLeftMiddle,
  InnerRightMiddle,
  InnerBottomLeft,
  InnerBottomMiddle,
  InnerBottomRight,
  InnerNormal,
};

// Rows are height intervals, top first; true cells are painted.
using TdxCornerPattern = std::vector<std::vector<bool>>;

// A small grid of painted and empty cells joining the borders that meet at
// a point: the horizontal line left and right of it, the vertical line
// above and below.
class TdxCornerViewInfoBase {
public:
  virtual ~TdxCornerViewInfoBase() = default;

  TdxCornerViewInfoType CornerType() const { return FCornerType; }
  float WidthF() const { return FWidthF; }
  float HeightF() const { return FHeightF; }
  // The cast drops the fraction, so 2.9 becomes 2 and 0.75 becomes 0. A zero here does not prove
  // the corner is empty; use WidthF where the fraction matters.
  int32_t Width() const { return static_cast<int32_t>(FWidthF); }
  int32_t Height() const { return static_cast<int32_t>(FHeightF); }
  // Read together with Widths and Heights: the cell at row 1, column 0 is Heights()[1] high and
  // Widths()[0] wide, and is painted if the pattern holds true there.
  const TdxCornerPattern& Pattern() const { return FPattern; }
  const std::vector<float>& Widths() const { return FWidths; }
  const std::vector<float>& Heights() const { return FHeights; }

  // One colour for the whole corner, even when the borders that meet have different ones.
  virtual TdxAlphaColor Color() const = 0;
  // A corner stores its size but no position, so the caller passes the place on each call.
  virtual void Export(IdxDocumentLayoutExporter* AExporter, int32_t AX, int32_t AY) = 0;

  // A Normal corner; ACellSpacing in model units. Any border may be nil.
  static std::unique_ptr<TdxCornerViewInfoBase>
  CreateCorner(const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
               const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
               const TdxBorderInfo* ABorderAtRight, const TdxBorderInfo* ABorderAtBottom,
               int32_t ACellSpacing);
  // The caller owns the result and has to store it with an owner, for example through SetCorners
  // of a cell's vertical border, before lending the bare pointer to other borders.
  static std::unique_ptr<TdxCornerViewInfoBase>
  CreateCorner(TdxCornerViewInfoType ACornerType,
               const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
               const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
               const TdxBorderInfo* ABorderAtRight, const TdxBorderInfo* ABorderAtBottom,
               int32_t ACellSpacing);

protected:
  // Sets the size and the kind. The pattern and the interval lists start empty and are left for
  // the derived class to fill.
  TdxCornerViewInfoBase(TdxCornerViewInfoType ACornerType, float AWidthF, float AHeightF)
      : FWidthF(AWidthF), FHeightF(AHeightF), FCornerType(ACornerType) {}

  float FWidthF;
  float FHeightF;
  TdxCornerViewInfoType FCornerType;
  // Must stay in step with the two lists below: one pattern row per entry in FHeights and one
  // column per entry in FWidths. Three heights and two widths call for three rows of two cells.
  TdxCornerPattern FPattern;
  std::vector<float> FWidths;
  std::vector<float> FHeights;
};

// Stands for a corner without lines: zero size, colour 0 and an Export that does nothing. Because
// such an object is not null, a null check alone does not show whether a corner draws something.
class TdxNoneLineCornerViewInfo : public TdxCornerViewInfoBase {
public:
  TdxNoneLineCornerViewInfo() : TdxCornerViewInfoBase(TdxCornerViewInfoType::Normal, 0, 0) {}
  TdxAlphaColor Color() const override { return 0; }
  void Export(IdxDocumentLayoutExporter*, int32_t, int32_t) override {}
};

class TdxSingleLineCornerViewInfo : public TdxCornerViewInfoBase {
public:
  // Some border must be given.
  TdxSingleLineCornerViewInfo(const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
                              const TdxBorderInfo* ABorderAtRight,
                              const TdxBorderInfo* ABorderAtBottom, float AWidth, float AHeight,
                              TdxCornerViewInfoType ACornerType);
  TdxAlphaColor Color() const override { return FColor; }
  void Export(IdxDocumentLayoutExporter* AExporter, int32_t AX, int32_t AY) override;

private:
  // Has no initial value here, so the constructor must set it. It takes no colour argument, which
  // leaves the borders as the source and explains why one must be given.
  TdxAlphaColor FColor;
};

class TdxMultiLineCornerViewInfoBase : public TdxCornerViewInfoBase {
public:
  TdxAlphaColor Color() const override { return FColor; }
  void Export(IdxDocumentLayoutExporter* AExporter, int32_t AX, int32_t AY) override;

protected:
  // Must not call CreatePattern. While a base constructor runs, virtual calls do not reach the
  // subclass, and the pattern getters below are still pure virtual, so the call has to wait for
  // the subclass constructor.
  TdxMultiLineCornerViewInfoBase(const TdxBorderInfo* ABorderAtLeft,
                                 const TdxBorderInfo* ABorderAtTop,
                                 const TdxBorderInfo* ABorderAtRight,
                                 const TdxBorderInfo* ABorderAtBottom, float AWidth, float AHeight,
                                 TdxCornerViewInfoType ACornerType);
  // Subclasses call it once their constants are reachable.
  virtual void CreatePattern(const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
                             const TdxBorderInfo* ABorderAtRight,
                             const TdxBorderInfo* ABorderAtBottom);
  // The getters return references, so a subclass must hand out patterns that outlive the call, not
  // local ones.
  virtual const TdxCornerPattern& GetVerticalLinesPattern() const = 0;
  virtual const TdxCornerPattern& GetHorizontalLinesPattern() const = 0;
  virtual const TdxCornerPattern& GetBasePattern() const = 0;
  // In a mask, false clears a cell and true leaves it as it was. A pattern row 1 0 1 under a mask
  // row 0 1 1 becomes 0 0 1. Masking can remove paint but not add it, so the starting pattern must
  // already hold each line that is to remain.
  virtual const TdxCornerPattern& GetLeftBorderMask() const = 0;
  virtual const TdxCornerPattern& GetRightBorderMask() const = 0;
  virtual const TdxCornerPattern& GetTopBorderMask() const = 0;
  virtual const TdxCornerPattern& GetBottomBorderMask() const = 0;

  // AND-ed cell by cell; the result has the size of FPattern.
  void Mask(const TdxCornerPattern& AMask);
  bool IsLinesPattern() const;

private:
  TdxAlphaColor FColor;
};

// Supplies just the patterns and masks for two lines and uses the inherited CreatePattern as it
// is.
class TdxDoubleLineCornerViewInfo : public TdxMultiLineCornerViewInfoBase {
public:
  TdxDoubleLineCornerViewInfo(const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
                              const TdxBorderInfo* ABorderAtRight,
                              const TdxBorderInfo* ABorderAtBottom, float AWidth, float AHeight,
                              TdxCornerViewInfoType ACornerType);

protected:
  const TdxCornerPattern& GetVerticalLinesPattern() const override;
  const TdxCornerPattern& GetHorizontalLinesPattern() const override;
  const TdxCornerPattern& GetBasePattern() const override;
  const TdxCornerPattern& GetLeftBorderMask() const override;
  const TdxCornerPattern& GetRightBorderMask() const override;
  const TdxCornerPattern& GetTopBorderMask() const override;
  const TdxCornerPattern& GetBottomBorderMask() const override;
};

class TdxTripleLineCornerViewInfo : public TdxMultiLineCornerViewInfoBase {
public:
  // At this point the object is already a TdxTripleLineCornerViewInfo, so a CreatePattern call
  // made here reaches the override below. Getters overridden in a further subclass would not be
  // seen yet.
  TdxTripleLineCornerViewInfo(const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
                              const TdxBorderInfo* ABorderAtRight,
                              const TdxBorderInfo* ABorderAtBottom, float AWidth, float AHeight,
                              TdxCornerViewInfoType ACornerType);

protected:
  // Also masks out the middle of each side without a border.
  void CreatePattern(const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
                     const TdxBorderInfo* ABorderAtRight,
                     const TdxBorderInfo* ABorderAtBottom) override;
  const TdxCornerPattern& GetVerticalLinesPattern() const override;
  const TdxCornerPattern& GetHorizontalLinesPattern() const override;
  const TdxCornerPattern& GetBasePattern() const override;
  const TdxCornerPattern& GetLeftBorderMask() const override;
  const TdxCornerPattern& GetRightBorderMask() const override;
  const TdxCornerPattern& GetTopBorderMask() const override;
  const TdxCornerPattern& GetBottomBorderMask() const override;
};

} // namespace zendrel
