/*
 * Describes the border lines of a laid-out table, and the corners where they meet, for a layout
 * exporter. A border object looks up its border info through its cell, row or table, takes its
 * rectangle from the table's layout and passes both to the exporter by handing over itself.
 * CreateCorner turns up to four borders meeting at a point into one corner: it finds the dominant
 * border, drops those that do not go with it, works out the size and picks a class by line count.
 * A corner holds a colour, a grid of on and off cells and the divisions of its two axes. The
 * multi-line grids start as copies of shared pattern tables and are then masked.
 */
#include "engine/layout/TableBorderViewInfo.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/formatting/Borders.h"
#include "engine/layout/LayoutExporter.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModelBase.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/units/UnitConverter.h"

namespace zendrel {

namespace {

// Lets the Border methods pass a missing border on as null instead of testing for it in each of
// them.
const TdxBorderInfo* InfoOf(const TdxBorderBase* ABorder) {
  return ABorder ? ABorder->Info() : nullptr;
}

std::vector<float> CompoundArrayOf(const TdxBorderInfo* ABorder) {
  return TdxTableBorderCalculator::GetDrawingCompoundArray(ABorder);
}

// Each string is one row of the grid, top row first, and only '1' gives a set cell. {"101"}
// becomes a single row of true, false, true; {"1", "0", "1"} becomes three rows of one cell.
TdxCornerPattern Parse(std::initializer_list<const char*> ARows) {
  TdxCornerPattern result;
  for (const char* row : ARows) {
    std::vector<bool> cells;
    for (const char* c = row; *c; ++c)
      cells.push_back(*c == '1');
    result.push_back(std::move(cells));
  }
  return result;
}

// A missing border counts as width 0, so two missing borders give 0, which CreateCorner takes as
// the sign to fall back on the cell spacing.
int32_t MaxWidth(const TdxBorderInfo* A, const TdxBorderInfo* B) {
  return std::max(A ? TdxTableBorderCalculator::GetActualWidth(A) : 0,
                  B ? TdxTableBorderCalculator::GetActualWidth(B) : 0);
}

// The order of the list is the priority: the first border that exists gives the colour, even if
// later ones differ. AFound is needed because 0 is also returned when the list holds only nulls.
TdxAlphaColor FirstColor(std::initializer_list<const TdxBorderInfo*> ABorders, bool& AFound) {
  for (const TdxBorderInfo* border : ABorders)
    if (border) {
      AFound = true;
      return border->Color();
    }
  AFound = false;
  return 0;
}

} // namespace

// ---- Border view infos -----------------------------------------------------------------

void TdxTableBorderViewInfoBase::ExportTo(TdxTableViewInfo* ATableViewInfo,
                                          IdxDocumentLayoutExporter* AExporter) {
  AExporter->ExportTableBorder(this, GetBounds(ATableViewInfo));
}

// A none-line corner is an object too, so a null test alone is not enough: both a null pointer and
// that type count as having no corner.
bool TdxTableBorderViewInfoBase::HasStartCorner() const {
  TdxCornerViewInfoBase* corner = StartCorner();
  return corner && !dynamic_cast<TdxNoneLineCornerViewInfo*>(corner);
}

bool TdxTableBorderViewInfoBase::HasEndCorner() const {
  TdxCornerViewInfoBase* corner = EndCorner();
  return corner && !dynamic_cast<TdxNoneLineCornerViewInfo*>(corner);
}

const TdxBorderInfo* TdxTableCellHorizontalBorderViewInfo::Border() const {
  return InfoOf(FBorderInfo.Border());
}

// The result is a line without height: Top and Bottom both lie on the anchor, and the border's
// thickness is not part of the rectangle. Horizontally it runs from the left of the first column
// to the right of the last, so a border spanning several columns is one piece.
TRect TdxTableCellHorizontalBorderViewInfo::GetBounds(TdxTableViewInfo* ATableViewInfo) const {
  TRect result;
  result.Left = ATableViewInfo->GetColumnLeft(FBorderInfo.StartColumnIndex());
  result.Right = ATableViewInfo->GetColumnRight(FBorderInfo.EndColumnIndex());
  result.Top = FAnchor->VerticalPosition();
  result.Bottom = result.Top;
  return result;
}

// The result is a line without width, placed by the layout border index and reaching from the
// row's top anchor to its bottom anchor. Without a top anchor it starts at 0; without a bottom
// anchor it ends where it starts and has no height.
TRect TdxTableCellVerticalBorderViewInfo::GetBounds(TdxTableViewInfo* ATableViewInfo) const {
  TRect result;
  result.Left = ATableViewInfo->GetVerticalBorderPosition(FLayoutBorderIndex);
  result.Right = result.Left;
  TdxTableCellVerticalAnchor* top = FRow->TopAnchor();
  TdxTableCellVerticalAnchor* bottom = FRow->BottomAnchor();
  result.Top = top ? top->VerticalPosition() : 0;
  result.Bottom = bottom ? bottom->VerticalPosition() : result.Top;
  return result;
}

const TdxDocumentModelUnitToLayoutUnitConverter&
TdxTableBorderWithSpacingViewInfoBase::Converter() const {
  return FRowViewInfo->TableViewInfo()->Converter();
}

// The rectangle is that of the whole row for the left and the right border alike, so it does not
// tell which side is meant.
TRect TdxLeftRightTableBorderWithSpacingViewInfoBase::GetBounds(TdxTableViewInfo*) const {
  return RowViewInfo()->GetBounds();
}

// The four borders of a table with cell spacing are read from the table, not from the cells of the
// row, since the spacing separates the cells from the table's frame.
const TdxBorderInfo* TdxLeftTableBorderWithSpacingViewInfo::Border() const {
  return InfoOf(RowViewInfo()->TableViewInfo()->GetActualLeftBorder());
}

const TdxBorderInfo* TdxRightTableBorderWithSpacingViewInfo::Border() const {
  return InfoOf(RowViewInfo()->TableViewInfo()->GetActualRightBorder());
}

namespace {

// From the first cell's left less the spacing to the last cell's right plus it.
TRect SpacingRowSpan(TdxTableRowViewInfoWithCellSpacing* ARow) {
  TRect result;
  const int32_t s = ARow->TableViewInfo()->Converter().ToLayoutUnits(ARow->CellSpacing());
  TdxTableCellViewInfoCollection& cells = ARow->Cells();
  // With cells reaching from 100 to 400 and a spacing of 10 layout units, the span is 90 to 410.
  // For a row without cells neither edge is set here.
  if (!cells.Empty()) {
    result.Left = cells.First()->Left() - s;
    result.Right = cells.Last()->Left() + cells.Last()->Width() + s;
  }
  return result;
}

} // namespace

const TdxBorderInfo* TdxTopTableBorderWithSpacingViewInfo::Border() const {
  return InfoOf(RowViewInfo()->TableViewInfo()->GetActualTopBorder());
}

TRect TdxTopTableBorderWithSpacingViewInfo::GetBounds(TdxTableViewInfo* ATableViewInfo) const {
  TRect result = SpacingRowSpan(RowViewInfo());
  TdxTableCellVerticalAnchor* top = ATableViewInfo->TopAnchor();
  // The line lies on the table's top anchor itself, with no spacing added; a missing anchor counts
  // as 0.
  result.Top = result.Bottom = top ? top->VerticalPosition() : 0;
  return result;
}

const TdxBorderInfo* TdxBottomTableBorderWithSpacingViewInfo::Border() const {
  return InfoOf(RowViewInfo()->TableViewInfo()->GetActualBottomBorder());
}

TRect TdxBottomTableBorderWithSpacingViewInfo::GetBounds(TdxTableViewInfo* ATableViewInfo) const {
  TRect result = SpacingRowSpan(RowViewInfo());
  TdxTableCellVerticalAnchor* bottom = ATableViewInfo->BottomAnchor();
  const int32_t s = Converter().ToLayoutUnits(RowViewInfo()->CellSpacing());
  // Unlike the top border, this one lies one spacing beyond its anchor: an anchor at 500 and a
  // spacing of 10 give 510. Both summands are in layout units, so the spacing has to be converted
  // first.
  result.Top = result.Bottom = (bottom ? bottom->VerticalPosition() : 0) + s;
  return result;
}

const TdxDocumentModelUnitToLayoutUnitConverter& TdxTableCellBorderViewInfoBase::Converter() const {
  // The path runs from the source cell through its table cell to the document model, so each of
  // these links must be set before the call.
  return *FSourceCell->Cell()->DocumentModel()->ToDocumentLayoutUnitConverter();
}

// Returns the rectangle of the whole cell, not the strip along one side.
TRect TdxTableCellBorderViewInfoBase::GetBounds(TdxTableViewInfo* ATableViewInfo) const {
  return ATableViewInfo->GetCellBounds(FSourceCell);
}

TdxTableCellVerticalBorderViewInfoBase::~TdxTableCellVerticalBorderViewInfoBase() = default;

// Takes ownership of both corners. Corners set earlier are destroyed by the assignment, so
// pointers to them must not be kept across this call.
void TdxTableCellVerticalBorderViewInfoBase::SetCorners(
    std::unique_ptr<TdxCornerViewInfoBase> ATopCorner,
    std::unique_ptr<TdxCornerViewInfoBase> ABottomCorner) {
  FTopCorner = std::move(ATopCorner);
  FBottomCorner = std::move(ABottomCorner);
}

const TdxBorderInfo* TdxLeftTableCellBorderViewInfo::Border() const {
  return InfoOf(SourceCell()->LeftBorder());
}

const TdxBorderInfo* TdxRightTableCellBorderViewInfo::Border() const {
  return InfoOf(SourceCell()->RightBorder());
}

const TdxBorderInfo* TdxTopTableCellBorderViewInfo::Border() const {
  return InfoOf(SourceCell()->TopBorder());
}

const TdxBorderInfo* TdxBottomTableCellBorderViewInfo::Border() const {
  return InfoOf(SourceCell()->BottomBorder());
}

// ---- Corners ---------------------------------------------------------------------------

std::unique_ptr<TdxCornerViewInfoBase> TdxCornerViewInfoBase::CreateCorner(
    const TdxDocumentModelUnitToLayoutUnitConverter& AConverter, const TdxBorderInfo* ABorderAtLeft,
    const TdxBorderInfo* ABorderAtTop, const TdxBorderInfo* ABorderAtRight,
    const TdxBorderInfo* ABorderAtBottom, int32_t ACellSpacing) {
  // Normal is only the starting type: the overload below replaces it when the cell spacing has to
  // supply the corner's size.
  return CreateCorner(TdxCornerViewInfoType::Normal, AConverter, ABorderAtLeft, ABorderAtTop,
                      ABorderAtRight, ABorderAtBottom, ACellSpacing);
}

// The borders arrive in model units, and each may be null. The result is never null: where nothing
// is to be drawn it is a none-line corner, which HasStartCorner and HasEndCorner treat as absent.
// The original four borders are kept beside the filtered ones because a border that is dropped
// from the drawing can still determine how large the corner is.
std::unique_ptr<TdxCornerViewInfoBase> TdxCornerViewInfoBase::CreateCorner(
    TdxCornerViewInfoType ACornerType, const TdxDocumentModelUnitToLayoutUnitConverter& AConverter,
    const TdxBorderInfo* ABorderAtLeft, const TdxBorderInfo* ABorderAtTop,
    const TdxBorderInfo* ABorderAtRight, const TdxBorderInfo* ABorderAtBottom,
    int32_t ACellSpacing) {
  using C = TdxTableBorderCalculator;
  // The winner is carried from one comparison to the next, so each border is weighed against the
  // best of those before it, in the order left, top, right, bottom.
  const TdxBorderInfo* winner = C::GetVerticalBorderSource(nullptr, ABorderAtLeft, ABorderAtTop);
  winner = C::GetVerticalBorderSource(nullptr, winner, ABorderAtRight);
  winner = C::GetVerticalBorderSource(nullptr, winner, ABorderAtBottom);
  if (!winner)
    return std::make_unique<TdxNoneLineCornerViewInfo>();
  // The comparison is by address, so it relies on the winner being one of the pointers passed in.
  // True means that the winner is a horizontal border.
  const bool sameDirection = winner == ABorderAtLeft || winner == ABorderAtRight;
  // A border survives only if it goes visually with the winner; the flag says whether the two run
  // in the same direction. With the top border as winner, left and right are tested with false,
  // top and bottom with true.
  const TdxBorderInfo* left =
      C::IsVisuallyAdjacentBorder(winner, ABorderAtLeft, sameDirection) ? ABorderAtLeft : nullptr;
  const TdxBorderInfo* right =
      C::IsVisuallyAdjacentBorder(winner, ABorderAtRight, sameDirection) ? ABorderAtRight : nullptr;
  const TdxBorderInfo* top =
      C::IsVisuallyAdjacentBorder(winner, ABorderAtTop, !sameDirection) ? ABorderAtTop : nullptr;
  const TdxBorderInfo* bottom = C::IsVisuallyAdjacentBorder(winner, ABorderAtBottom, !sameDirection)
                                    ? ABorderAtBottom
                                    : nullptr;

  TdxCornerViewInfoType cornerType = ACornerType;
  // The corner's width is the thickness of the vertical lines, hence top and bottom. Surviving
  // borders decide first; if there are none, the dropped ones do, so that the corner still fills
  // the crossing. Surviving borders of 20 and 30 give a width of 30.
  int32_t width = 0;
  if (top || bottom) {
    width = MaxWidth(top, bottom);
  } else {
    width = MaxWidth(ABorderAtTop, ABorderAtBottom);
    if (width == 0) {
      // With no vertical border of any width, the corner covers half the gap between cells. The
      // division is in whole units, so a spacing of 15 gives 7. The type then records whether the
      // horizontal line ends here, coming from the left, or starts here.
      width = ACellSpacing / 2;
      if (ACellSpacing > 0)
        cornerType = ABorderAtLeft ? TdxCornerViewInfoType::OuterHorizontalEnd
                                   : TdxCornerViewInfoType::OuterHorizontalStart;
    }
  }
  // The height follows the same steps with the roles exchanged: it is the thickness of the
  // horizontal lines. This block comes second, so if both sizes fall back on the spacing, the
  // vertical type replaces the horizontal one.
  int32_t height = 0;
  if (left || right) {
    height = MaxWidth(left, right);
  } else {
    height = MaxWidth(ABorderAtLeft, ABorderAtRight);
    if (height == 0) {
      height = ACellSpacing / 2;
      if (ACellSpacing > 0)
        cornerType = ABorderAtTop ? TdxCornerViewInfoType::OuterVerticalEnd
                                  : TdxCornerViewInfoType::OuterVerticalStart;
    }
  }
  // Choosing and halving are done in model units; the conversion comes last and takes floats.
  const float widthF = AConverter.ToLayoutUnits(static_cast<float>(width));
  const float heightF = AConverter.ToLayoutUnits(static_cast<float>(height));
  // The winner alone sets the number of lines for the whole corner. Zero lines again means nothing
  // to draw, and a count outside 0 to 3 has no pattern and raises an error.
  switch (C::GetLineCount(winner)) {
  case 0:
    return std::make_unique<TdxNoneLineCornerViewInfo>();
  case 1:
    return std::make_unique<TdxSingleLineCornerViewInfo>(left, top, right, bottom, widthF, heightF,
                                                         cornerType);
  case 2:
    return std::make_unique<TdxDoubleLineCornerViewInfo>(left, top, right, bottom, widthF, heightF,
                                                         cornerType);
  case 3:
    return std::make_unique<TdxTripleLineCornerViewInfo>(left, top, right, bottom, widthF, heightF,
                                                         cornerType);
  default:
    RaiseInternalError();
  }
}

TdxSingleLineCornerViewInfo::TdxSingleLineCornerViewInfo(const TdxBorderInfo* ABorderAtLeft,
                                                         const TdxBorderInfo* ABorderAtTop,
                                                         const TdxBorderInfo* ABorderAtRight,
                                                         const TdxBorderInfo* ABorderAtBottom,
                                                         float AWidth, float AHeight,
                                                         TdxCornerViewInfoType ACornerType)
    : TdxCornerViewInfoBase(ACornerType, AWidth, AHeight) {
  // At least one border must be given, since the corner has no other source for its colour.
  // CreateCorner meets this only if the winner passes the adjacency test against itself.
  bool found = false;
  FColor = FirstColor({ABorderAtLeft, ABorderAtTop, ABorderAtRight, ABorderAtBottom}, found);
  if (!found)
    RaiseInternalError();
  // The grid is a single set cell, and the divisions 0 and 1 let it fill the corner in both
  // directions.
  FWidths = {0, 1};
  FHeights = {0, 1};
  // Parsed on first use and then shared; each corner takes its own copy.
  static const TdxCornerPattern single = Parse({"1"});
  FPattern = single;
}

void TdxSingleLineCornerViewInfo::Export(IdxDocumentLayoutExporter* AExporter, int32_t AX,
                                         int32_t AY) {
  AExporter->ExportTableBorderCorner(this, AX, AY);
}

// Sets only the size, type and colour. The pattern has to wait for the constructors of the derived
// classes, because virtual calls made from here would not reach their pattern getters.
TdxMultiLineCornerViewInfoBase::TdxMultiLineCornerViewInfoBase(const TdxBorderInfo* ABorderAtLeft,
                                                               const TdxBorderInfo* ABorderAtTop,
                                                               const TdxBorderInfo* ABorderAtRight,
                                                               const TdxBorderInfo* ABorderAtBottom,
                                                               float AWidth, float AHeight,
                                                               TdxCornerViewInfoType ACornerType)
    : TdxCornerViewInfoBase(ACornerType, AWidth, AHeight) {
  bool found = false;
  FColor = FirstColor({ABorderAtLeft, ABorderAtTop, ABorderAtRight, ABorderAtBottom}, found);
}

// Double and triple corners both reach the exporter through this method, as their common base
// type.
void TdxMultiLineCornerViewInfoBase::Export(IdxDocumentLayoutExporter* AExporter, int32_t AX,
                                            int32_t AY) {
  AExporter->ExportTableBorderCorner(this, AX, AY);
}

// Chooses between three cases. With borders in one direction only, the lines simply run on through
// the corner: one row of cells for vertical lines, one column for horizontal ones. With both
// directions, the closed base grid is opened on each side where a border joins. The divisions of
// an axis come from the border whose lines cross it: the vertical border for the widths, the
// horizontal one for the heights. Left is preferred to right, and top to bottom.
void TdxMultiLineCornerViewInfoBase::CreatePattern(const TdxBorderInfo* ABorderAtLeft,
                                                   const TdxBorderInfo* ABorderAtTop,
                                                   const TdxBorderInfo* ABorderAtRight,
                                                   const TdxBorderInfo* ABorderAtBottom) {
  const TdxBorderInfo* horizontal = ABorderAtLeft ? ABorderAtLeft : ABorderAtRight;
  const TdxBorderInfo* vertical = ABorderAtTop ? ABorderAtTop : ABorderAtBottom;
  if (!horizontal) {
    FWidths = CompoundArrayOf(vertical);
    FHeights = {0, 1};
    FPattern = GetVerticalLinesPattern();
  } else if (vertical) {
    // A copy of the shared table, so masking changes this corner alone. For a double line joined
    // from left and top, 111/101/111 becomes 111/001/111 after the left mask and 101/001/111 after
    // the top mask: the outer line turns around the far side, and the inner one shrinks to the
    // cell at the top left.
    FPattern = GetBasePattern();
    if (ABorderAtLeft)
      Mask(GetLeftBorderMask());
    if (ABorderAtRight)
      Mask(GetRightBorderMask());
    if (ABorderAtTop)
      Mask(GetTopBorderMask());
    if (ABorderAtBottom)
      Mask(GetBottomBorderMask());
    FWidths = CompoundArrayOf(vertical);
    FHeights = CompoundArrayOf(horizontal);
  } else {
    FWidths = {0, 1};
    FHeights = CompoundArrayOf(horizontal);
    FPattern = GetHorizontalLinesPattern();
  }
}

// A mask can clear cells but never set them, so the order in which masks are applied does not
// matter. Cells beyond the mask's edge count as cleared, so a mask must be at least as large as
// the pattern.
void TdxMultiLineCornerViewInfoBase::Mask(const TdxCornerPattern& AMask) {
  for (size_t i = 0; i < FPattern.size(); ++i)
    for (size_t j = 0; j < FPattern[i].size(); ++j) {
      const bool masked = i < AMask.size() && j < AMask[i].size() && AMask[i][j];
      FPattern[i][j] = FPattern[i][j] && masked;
    }
}

// Compares contents, not how the pattern came about. A lines pattern has a single row or a single
// column, so a masked base grid can never be mistaken for one.
bool TdxMultiLineCornerViewInfoBase::IsLinesPattern() const {
  return FPattern == GetVerticalLinesPattern() || FPattern == GetHorizontalLinesPattern();
}

namespace {

// Two lines and the gap between them make three cells per axis: indexes 0 and 2 are lines, 1 is
// the gap. Base is a closed ring. Left, Right, Top and Bottom each clear the gap cell on their own
// edge, so that the lines of a border arriving there are not joined across its end.
struct TdxDoublePatterns {
  TdxCornerPattern Vertical = Parse({"101"});
  TdxCornerPattern Horizontal = Parse({"1", "0", "1"});
  TdxCornerPattern Base = Parse({"111", "101", "111"});
  TdxCornerPattern Left = Parse({"111", "011", "111"});
  TdxCornerPattern Right = Parse({"111", "110", "111"});
  TdxCornerPattern Top = Parse({"101", "111", "111"});
  TdxCornerPattern Bottom = Parse({"111", "111", "101"});
};

// Built once on first use and kept until the program ends, so the getters can return references
// into it.
const TdxDoublePatterns& DoublePatterns() {
  static const TdxDoublePatterns patterns;
  return patterns;
}

// Three lines and two gaps make five cells per axis: indexes 0, 2 and 4 are lines, 1 and 3 are
// gaps. Base is a ring with a cross inside. The side masks clear both gap cells on their edge, as
// for double lines.
struct TdxTriplePatterns {
  TdxCornerPattern Vertical = Parse({"10101"});
  TdxCornerPattern Horizontal = Parse({"1", "0", "1", "0", "1"});
  TdxCornerPattern Base = Parse({"11111", "10101", "11111", "10101", "11111"});
  TdxCornerPattern Left = Parse({"11111", "01111", "11111", "01111", "11111"});
  TdxCornerPattern Right = Parse({"11111", "11110", "11111", "11110", "11111"});
  TdxCornerPattern Top = Parse({"10101", "11111", "11111", "11111", "11111"});
  TdxCornerPattern Bottom = Parse({"11111", "11111", "11111", "11111", "10101"});
  // The No masks remove one arm of the inner cross, the middle-line cell between the centre and
  // the side without a border. NoLeft clears row 2, column 1; NoTop clears row 1, column 2.
  TdxCornerPattern NoLeft = Parse({"11111", "11111", "10111", "11111", "11111"});
  TdxCornerPattern NoRight = Parse({"11111", "11111", "11101", "11111", "11111"});
  TdxCornerPattern NoTop = Parse({"11111", "11011", "11111", "11111", "11111"});
  TdxCornerPattern NoBottom = Parse({"11111", "11111", "11111", "11011", "11111"});
};

const TdxTriplePatterns& TriplePatterns() {
  static const TdxTriplePatterns patterns;
  return patterns;
}

} // namespace

TdxDoubleLineCornerViewInfo::TdxDoubleLineCornerViewInfo(const TdxBorderInfo* ABorderAtLeft,
                                                         const TdxBorderInfo* ABorderAtTop,
                                                         const TdxBorderInfo* ABorderAtRight,
                                                         const TdxBorderInfo* ABorderAtBottom,
                                                         float AWidth, float AHeight,
                                                         TdxCornerViewInfoType ACornerType)
    : TdxMultiLineCornerViewInfoBase(ABorderAtLeft, ABorderAtTop, ABorderAtRight, ABorderAtBottom,
                                     AWidth, AHeight, ACornerType) {
  // Inside this constructor body the object already is a double-line corner, so the getters called
  // by CreatePattern return the double tables.
  CreatePattern(ABorderAtLeft, ABorderAtTop, ABorderAtRight, ABorderAtBottom);
}

const TdxCornerPattern& TdxDoubleLineCornerViewInfo::GetVerticalLinesPattern() const {
  return DoublePatterns().Vertical;
}
const TdxCornerPattern& TdxDoubleLineCornerViewInfo::GetHorizontalLinesPattern() const {
  return DoublePatterns().Horizontal;
}
const TdxCornerPattern& TdxDoubleLineCornerViewInfo::GetBasePattern() const {
  return DoublePatterns().Base;
}
const TdxCornerPattern& TdxDoubleLineCornerViewInfo::GetLeftBorderMask() const {
  return DoublePatterns().Left;
}
const TdxCornerPattern& TdxDoubleLineCornerViewInfo::GetRightBorderMask() const {
  return DoublePatterns().Right;
}
const TdxCornerPattern& TdxDoubleLineCornerViewInfo::GetTopBorderMask() const {
  return DoublePatterns().Top;
}
const TdxCornerPattern& TdxDoubleLineCornerViewInfo::GetBottomBorderMask() const {
  return DoublePatterns().Bottom;
}

TdxTripleLineCornerViewInfo::TdxTripleLineCornerViewInfo(const TdxBorderInfo* ABorderAtLeft,
                                                         const TdxBorderInfo* ABorderAtTop,
                                                         const TdxBorderInfo* ABorderAtRight,
                                                         const TdxBorderInfo* ABorderAtBottom,
                                                         float AWidth, float AHeight,
                                                         TdxCornerViewInfoType ACornerType)
    : TdxMultiLineCornerViewInfoBase(ABorderAtLeft, ABorderAtTop, ABorderAtRight, ABorderAtBottom,
                                     AWidth, AHeight, ACornerType) {
  CreatePattern(ABorderAtLeft, ABorderAtTop, ABorderAtRight, ABorderAtBottom);
}

// Adds to the shared steps what only three lines need: the middle line must stop at the centre on
// sides where no border joins. For left and top, the shared steps give
// 10101/00101/11111/00101/11111; NoRight and NoBottom then leave 10101/00101/11101/00001/11111,
// where the middle line turns at the centre.
void TdxTripleLineCornerViewInfo::CreatePattern(const TdxBorderInfo* ABorderAtLeft,
                                                const TdxBorderInfo* ABorderAtTop,
                                                const TdxBorderInfo* ABorderAtRight,
                                                const TdxBorderInfo* ABorderAtBottom) {
  TdxMultiLineCornerViewInfoBase::CreatePattern(ABorderAtLeft, ABorderAtTop, ABorderAtRight,
                                                ABorderAtBottom);
  // Lines in a single direction have no inner cross, so there is no arm to remove.
  if (IsLinesPattern())
    return;
  const TdxTriplePatterns& p = TriplePatterns();
  if (!ABorderAtLeft)
    Mask(p.NoLeft);
  if (!ABorderAtRight)
    Mask(p.NoRight);
  if (!ABorderAtTop)
    Mask(p.NoTop);
  if (!ABorderAtBottom)
    Mask(p.NoBottom);
}

// The vertical and horizontal tables serve twice: CreatePattern copies them and IsLinesPattern
// compares against them, so both uses must keep the same source.
const TdxCornerPattern& TdxTripleLineCornerViewInfo::GetVerticalLinesPattern() const {
  return TriplePatterns().Vertical;
}
const TdxCornerPattern& TdxTripleLineCornerViewInfo::GetHorizontalLinesPattern() const {
  return TriplePatterns().Horizontal;
}
const TdxCornerPattern& TdxTripleLineCornerViewInfo::GetBasePattern() const {
  return TriplePatterns().Base;
}
const TdxCornerPattern& TdxTripleLineCornerViewInfo::GetLeftBorderMask() const {
  return TriplePatterns().Left;
}
const TdxCornerPattern& TdxTripleLineCornerViewInfo::GetRightBorderMask() const {
  return TriplePatterns().Right;
}
const TdxCornerPattern& TdxTripleLineCornerViewInfo::GetTopBorderMask() const {
  return TriplePatterns().Top;
}
const TdxCornerPattern& TdxTripleLineCornerViewInfo::GetBottomBorderMask() const {
  return TriplePatterns().Bottom;
}

} // namespace zendrel
