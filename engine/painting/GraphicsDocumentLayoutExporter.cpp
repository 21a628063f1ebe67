/*
 * Draws a laid-out page through a painter: highlights, rows of text, underlines, tables, pictures,
 * floating objects and paragraph frames. The bounded exporter holds what needs only bounds and
 * line painters; the graphics exporter adds the painter, the clip and the visibility tests, and
 * hands whitespace marks to a strategy and pictures and tab leaders to an adapter. Layout
 * rectangles are moved by GetDrawingBounds on their way to the painter. The clip, the current
 * piece table and the background layer are shared state, so the methods that change them for a
 * nested drawing undo that through ScopeClose guards.
 */
#include "engine/painting/GraphicsDocumentLayoutExporter.h"

#include <algorithm>
#include <cmath>

#include "engine/formatting/LineRepositories.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/Page.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/layout/TabsController.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/TextBoxContentType.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlineObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "engine/painting/TableBorderPainter.h"
#include "engine/painting/WhitespaceStrategy.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

namespace {

// White with zero alpha, which stands for no colour just as 0 does.
constexpr TdxAlphaColor Transparent = 0x00FFFFFF;
// White at half opacity: what covers a picture of a piece table not being
// edited.
constexpr TdxAlphaColor InactiveCover = 0x80FFFFFF;

// Compares with two exact values and does not look at the alpha byte alone, so 0x00FF0000 still
// counts as a colour here.
bool IsEmptyOrTransparent(TdxAlphaColor AColor) {
  return AColor == 0 || AColor == Transparent;
}

TdxRectF ToRectF(const TRect& ARect) {
  return TdxRectF{float(ARect.Left), float(ARect.Top), float(ARect.Right), float(ARect.Bottom)};
}

// Rectangles that only touch keep their place with no extent: 0..10 and 10..20 give 10..10.
// Rectangles that lie apart give the all-zero rectangle, never one with swapped edges.
TdxRectF IntersectRects(const TdxRectF& A, const TdxRectF& B) {
  const TdxRectF result{std::max(A.Left, B.Left), std::max(A.Top, B.Top),
                        std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (result.Right < result.Left || result.Bottom < result.Top)
    return TdxRectF{};
  return result;
}

// The caller owns the copy, which keeps its values when the source object is filled again for
// another border.
std::unique_ptr<TdxBorderInfo> CloneBorder(const TdxBorderInfo& ABorder) {
  auto result = std::make_unique<TdxBorderInfo>();
  result->CopyFrom(&ABorder);
  return result;
}

// Swapped edges count as empty too, since the width or height is then negative.
bool IsEmptyRect(const TRect& ARect) {
  return ARect.Width() <= 0 || ARect.Height() <= 0;
}

} // namespace

// ---- TdxBoundedDocumentLayoutExporter ----------------------------------------------

TdxBoundedDocumentLayoutExporter::TdxBoundedDocumentLayoutExporter(
    TdxDocumentModel* ADocumentModel, const TRect& ABounds,
    IdxPatternLinePaintingSupport* ALinePaintingSupport, const TdxTextColors& ATextColors)
    : TdxDocumentLayoutExporter(ADocumentModel), FBounds(ABounds), FTextColors(ATextColors),
      FLinePaintingSupport(ALinePaintingSupport) {}

TdxBoundedDocumentLayoutExporter::~TdxBoundedDocumentLayoutExporter() = default;

// Made on first use and not in the constructor, where a descendant's CreateHorizontalLinePainter
// could not be reached yet. The exporter keeps ownership of the painter it returns.
TdxRichEditPatternLinePainter* TdxBoundedDocumentLayoutExporter::HorizontalLinePainter() {
  if (!FHorizontalLinePainter)
    FHorizontalLinePainter = CreateHorizontalLinePainter(FLinePaintingSupport);
  return FHorizontalLinePainter.get();
}

// Built late for the same reason as the horizontal one. The support pointer comes from the
// constructor and must still be valid at that first use.
TdxRichEditPatternLinePainter* TdxBoundedDocumentLayoutExporter::VerticalLinePainter() {
  if (!FVerticalLinePainter)
    FVerticalLinePainter = CreateVerticalLinePainter(FLinePaintingSupport);
  return FVerticalLinePainter.get();
}

Char TdxBoundedDocumentLayoutExporter::GetTabLeaderCharacter(TdxRichEditTabLeaderType ALeaderType) {
  return TdxTabsController::GetTabLeaderCharacter(ALeaderType);
}

int32_t TdxBoundedDocumentLayoutExporter::GetTabLeaderCharacterWidth(TdxTabSpaceBox* ABox) {
  return TdxTabsController::GetTabLeaderCharacterWidth(ABox, PieceTable());
}

bool TdxBoundedDocumentLayoutExporter::IsMiddleTabLeader(TdxTabSpaceBox* ABox) {
  using L = TdxRichEditTabLeaderType;
  const L leader = ABox->TabInfo().Leader();
  return leader == L::MiddleDots || leader == L::Hyphens || leader == L::EqualSign;
}

// Gives the underline that stands for a tab leader when the leader is drawn as a line. The default
// takes in every leader not listed, None among them, so a caller that wants no line for None has
// to test for it.
TdxRichEditUnderlineType
TdxBoundedDocumentLayoutExporter::GetTabLeaderUnderlineType(TdxTabSpaceBox* ABox) {
  using L = TdxRichEditTabLeaderType;
  using U = TdxRichEditUnderlineType;
  switch (ABox->TabInfo().Leader()) {
  case L::Hyphens:
    return U::Dashed;
  case L::Underline:
  case L::ThickLine:
    return U::Single;
  case L::EqualSign:
    return U::Double;
  default:
    return U::Dotted;
  }
}

// Draws the highlights of one row. The row is made current for the length of the call because
// ExportCurrentRowHighlights reads its areas from CurrentRow, and the guard clears it again even
// when drawing raises.
void TdxBoundedDocumentLayoutExporter::ExportRowHighlights(TdxRow* ARow) {
  // Visibility first: most rows of a page are out of sight.
  if (!IsRowVisible(ARow) || !RowHasHighlights(ARow))
    return;
  SetCurrentRow(ARow);
  auto clear = ScopeClose([&] { SetCurrentRow(nullptr); });
  ApplyCurrentRowTableCellClipping(ARow);
  ExportCurrentRowHighlights();
}

// A null collection counts as empty. A descendant that draws further kinds of areas must widen
// this test as well, or ExportRowHighlights passes over a row that has only those.
bool TdxBoundedDocumentLayoutExporter::RowHasHighlights(TdxRow* ARow) {
  auto has = [](const TdxHighlightAreaCollection* AAreas) { return AAreas && !AAreas->empty(); };
  return has(ARow->InnerHighlightAreas()) || has(ARow->InnerCommentHighlightAreas());
}

// Repeats the leader's character LeaderCount times, so a count of 5 gives five characters. A count
// of zero or less has to leave early: a negative one cast to size_t would ask for an enormous
// string.
String TdxBoundedDocumentLayoutExporter::GetTabLeaderText(TdxTabSpaceBox* ABox) {
  if (ABox->TabInfo().Leader() == TdxRichEditTabLeaderType::None || ABox->LeaderCount() <= 0)
    return String();
  return String(size_t(ABox->LeaderCount()), GetTabLeaderCharacter(ABox->TabInfo().Leader()));
}

void TdxBoundedDocumentLayoutExporter::ExportCurrentRowHighlights() {
  for (const TdxHighlightAreaCollection* areas :
       {CurrentRow()->InnerHighlightAreas(), CurrentRow()->InnerCommentHighlightAreas()})
    if (areas)
      for (const TdxHighlightArea& area : *areas)
        ExportHighlightArea(area);
}

// Moves a layout rectangle by the current offset and keeps its size. Apply it once per rectangle:
// the table border exports do it themselves and expect layout coordinates.
TRect TdxBoundedDocumentLayoutExporter::GetDrawingBounds(const TRect& ABounds) {
  TRect result = ABounds;
  const TPoint offset = Offset();
  result.Offset(offset.X, offset.Y);
  return result;
}

// Needs both a positive width and a positive height here; the graphics exporter replaces this test
// with one against the painter's clip.
bool TdxBoundedDocumentLayoutExporter::IsValidBounds(const TRect& ABounds) {
  return !IsEmptyRect(ABounds) && RectanglesTouch(FBounds, ABounds);
}

// Works in two passes: the highlights of the whole column go first, then the rows. In a single
// pass the highlight of one row could cover text of the row above it where the two overlap.
void TdxBoundedDocumentLayoutExporter::ExportColumnRows(TdxColumn* AColumn) {
  TdxRowCollection* rows = AColumn->Rows();
  for (int32_t i = 0; i < rows->Count(); ++i)
    ExportRowHighlights(rows->GetItem(i));
  // A row out of sight is passed over here, not handed to its own export to
  // be dropped there: a page's column holds many more rows than a view shows.
  for (int32_t i = 0; i < rows->Count(); ++i)
    if (TdxRow* row = rows->GetItem(i); IsRowVisible(row))
      ExportRow(row);
}

// Anchor indexes count the numbering box as number 0 when the row has one, which shifts the others
// by one: index 3 is then Boxes item 2, and without a number it is item 3.
TdxBox* TdxBoundedDocumentLayoutExporter::GetRowBoxConsideringNumberingListBox(TdxSimpleRow* ARow,
                                                                               int32_t AIndex) {
  if (TdxNumberingListBox* number = ARow->GetNumberingListBox()) {
    if (AIndex == 0)
      return number;
    return ARow->Boxes()->GetItem(AIndex - 1);
  }
  return ARow->Boxes()->GetItem(AIndex);
}

// Draws an underline or a strikeout, TLine being its pattern. The clip is narrowed sideways only:
// with a current clip of 0..100 across and 0..50 down and a line clip of 20..60, drawing is held
// to 20..60 across but still 0..50 down, so a pattern taller than the line is not cut off.
template <class TLine>
void TdxBoundedDocumentLayoutExporter::ExportCharacterLine(TdxSimpleRow*, TdxUnderlineBox* ABox,
                                                           TLine* ALine, TdxAlphaColor AColor) {
  const int32_t thickness = ABox->UnderlineThickness();
  const TRect lineClip = GetDrawingBounds(ALine->CalcLineBounds(ABox->ClipBounds(), thickness));
  const TdxRectF current = GetClipBounds();
  const TdxRectF band{float(lineClip.Left), current.Top, float(lineClip.Right), current.Bottom};
  // An infinite clip has nothing to be narrowed, so the band itself becomes the clip. The value
  // returned is the one to restore.
  const TdxRectF old =
      ApplyClipBounds(IsInfiniteClip(current) ? band : IntersectRects(current, band));
  auto restore = ScopeClose([&] { RestoreClipBounds(old); });
  TRect bounds = ALine->CalcLineBounds(ABox->UnderlineBounds(), thickness);
  // The pattern asks for a shift of its pen, which is applied in whole layout units: the cast
  // drops the fraction, so 2.7 moves the line by 2.
  bounds.Offset(0, int32_t(ALine->CalcLinePenVerticalOffset(ToRectF(bounds))));
  // The cast names one path to IdxPatternLinePainter. The pattern is drawn through the
  // DrawUnderline and DrawStrikeout overloads below, one for each pattern class.
  ALine->Draw(static_cast<IdxPatternLinePainter*>(static_cast<IdxUnderlinePainter*>(this)),
              ToRectF(GetDrawingBounds(bounds)), AColor);
}

// The box at the start anchor supplies both colour and line type for the whole length of the
// underline. The colour behind the line is found first because the box takes it into account, and
// fading for an inactive piece table is applied last.
void TdxBoundedDocumentLayoutExporter::ExportUnderlineBox(TdxSimpleRow* ARow,
                                                          TdxUnderlineBox* AUnderlineBox) {
  TdxBox* box = GetRowBoxConsideringNumberingListBox(ARow, AUnderlineBox->StartAnchorIndex());
  const TdxAlphaColor back = GetBackColor(GetDrawingBounds(AUnderlineBox->UnderlineBounds()));
  const TdxAlphaColor color =
      ApplyInactivePieceTableColor(box->GetActualUnderlineColor(PieceTable(), TextColors(), back));
  TdxUnderline* line = DocumentModel()->UnderlineRepository()->GetPatternLineByType(
      box->GetFontUnderlineType(PieceTable()));
  ExportCharacterLine(ARow, AUnderlineBox, line, color);
}

// Follows the same steps as ExportUnderlineBox with the strikeout's colour and pattern. Both kinds
// of line use one box class, so the position is read from UnderlineBounds here too.
void TdxBoundedDocumentLayoutExporter::ExportStrikeoutBox(TdxSimpleRow* ARow,
                                                          TdxUnderlineBox* AStrikeoutBox) {
  TdxBox* box = GetRowBoxConsideringNumberingListBox(ARow, AStrikeoutBox->StartAnchorIndex());
  const TdxAlphaColor back = GetBackColor(GetDrawingBounds(AStrikeoutBox->UnderlineBounds()));
  const TdxAlphaColor color =
      ApplyInactivePieceTableColor(box->GetActualStrikeoutColor(PieceTable(), TextColors(), back));
  TdxStrikeout* line = DocumentModel()->StrikeoutRepository()->GetPatternLineByType(
      box->GetFontStrikeoutType(PieceTable()));
  ExportCharacterLine(ARow, AStrikeoutBox, line, color);
}

// Returns the pen width in layout units, with two special answers: -1 for no outline and 0 for the
// thinnest line. A caller must therefore test for a negative width, not for zero.
int32_t TdxBoundedDocumentLayoutExporter::GetShapeOutlinePenWidth(TdxFloatingObjectAnchorRun* ARun,
                                                                  TdxFloatingObjectBox* ABox) {
  TdxShape* shape = ARun->Shape();
  // An outline too thin to take room beside the content (a hairline, or a
  // width that rounds to nothing in layout units) is drawn one device pixel
  // wide, as the author saw it: once only a width of exactly 0 drew.
  if (ABox->Bounds() == ABox->ContentBounds())
    return shape->UseOutlineColor() && !IsEmptyOrTransparent(shape->OutlineColor()) &&
                   shape->UseOutlineWidth()
               ? 0
               : -1;
  // The outline takes room beside the content here, so a width that converts to 0 is raised to 1
  // and not mistaken for the hairline case.
  return std::max(
      1, DocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(shape->OutlineWidth()));
}

void TdxBoundedDocumentLayoutExporter::DrawPatternLine(const TdxRectF& ABounds,
                                                       TdxAlphaColor AColor,
                                                       const std::vector<float>& APattern) {
  HorizontalLinePainter()->DrawPatternLine(ABounds, AColor, APattern);
}

// Every underline pattern gets an overload that passes the line on to the horizontal painter. The
// macro takes four arguments to fit the pattern list but uses only the first.
#define ZENDREL_DEFINE_DRAW_UNDERLINE(Name, Type, Size, HalfOffset)                                \
  void TdxBoundedDocumentLayoutExporter::DrawUnderline(                                            \
      TdxUnderline##Name* AUnderline, const TdxRectF& ABounds, TdxAlphaColor AColor) {             \
    HorizontalLinePainter()->DrawUnderline(AUnderline, ABounds, AColor);                           \
  }
ZENDREL_UNDERLINE_PATTERNS(ZENDREL_DEFINE_DRAW_UNDERLINE)
#undef ZENDREL_DEFINE_DRAW_UNDERLINE

void TdxBoundedDocumentLayoutExporter::DrawStrikeout(TdxStrikeoutSingle* AStrikeout,
                                                     const TdxRectF& ABounds,
                                                     TdxAlphaColor AColor) {
  HorizontalLinePainter()->DrawStrikeout(AStrikeout, ABounds, AColor);
}

void TdxBoundedDocumentLayoutExporter::DrawStrikeout(TdxStrikeoutDouble* AStrikeout,
                                                     const TdxRectF& ABounds,
                                                     TdxAlphaColor AColor) {
  HorizontalLinePainter()->DrawStrikeout(AStrikeout, ABounds, AColor);
}

// ---- TdxGraphicsDocumentLayoutExporter ---------------------------------------------

TdxGraphicsDocumentLayoutExporter::TdxGraphicsDocumentLayoutExporter(
    TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
    std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter, const TRect& ABounds,
    bool AHidePartiallyVisibleRow, const TdxTextColors& ATextColors)
    : TdxBoundedDocumentLayoutExporter(ADocumentModel, ABounds, APainter, ATextColors),
      FPainter(APainter), FAdapter(std::move(AAdapter)),
      FHidePartiallyVisibleRow(AHidePartiallyVisibleRow) {
  // Gives FWhitespaceStrategy its first value; the space and mark exports call through it without
  // a null test.
  SetShowWhitespace(false);
}

TdxGraphicsDocumentLayoutExporter::TdxGraphicsDocumentLayoutExporter(
    TdxDocumentModel* ADocumentModel, TdxPainter* APainter,
    std::unique_ptr<TdxGraphicsDocumentLayoutExporterAdapter> AAdapter, const TRect& ABounds,
    const TdxTextColors& ATextColors)
    : TdxGraphicsDocumentLayoutExporter(ADocumentModel, APainter, std::move(AAdapter), ABounds,
                                        false, ATextColors) {}

TdxGraphicsDocumentLayoutExporter::~TdxGraphicsDocumentLayoutExporter() = default;

// Swaps the strategy as a whole, so the box exports need no test of the setting. Both branches
// must leave a strategy in place, and the strategy keeps a pointer to this exporter, which owns
// it.
void TdxGraphicsDocumentLayoutExporter::SetShowWhitespace(bool AValue) {
  TdxBoundedDocumentLayoutExporter::SetShowWhitespace(AValue);
  if (AValue)
    FWhitespaceStrategy =
        std::make_unique<TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy>(this);
  else
    FWhitespaceStrategy =
        std::make_unique<TdxGraphicsDocumentLayoutExporterHideWhitespaceStrategy>(this);
}

// The support passed in is the painter itself, given to the base by the constructor, so line
// patterns end up on the same surface as the text.
std::unique_ptr<TdxRichEditPatternLinePainter>
TdxGraphicsDocumentLayoutExporter::CreateHorizontalLinePainter(
    IdxPatternLinePaintingSupport* ASupport) {
  return std::make_unique<TdxRichEditHorizontalPatternLinePainter>(
      ASupport, DocumentModel()->LayoutUnitConverter());
}

std::unique_ptr<TdxRichEditPatternLinePainter>
TdxGraphicsDocumentLayoutExporter::CreateVerticalLinePainter(
    IdxPatternLinePaintingSupport* ASupport) {
  return std::make_unique<TdxRichEditVerticalPatternLinePainter>(
      ASupport, DocumentModel()->LayoutUnitConverter());
}

// ---- Clip and visibility ------------------------------------------------------------

TdxRectF TdxGraphicsDocumentLayoutExporter::GetClipBounds() {
  return FPainter->RectangularClipBounds();
}

void TdxGraphicsDocumentLayoutExporter::SetClipBounds(const TdxRectF& AClipBounds) {
  FPainter->SetClipBounds(AClipBounds);
}

TdxRectF TdxGraphicsDocumentLayoutExporter::ApplyClipBounds(const TdxRectF& AClipBounds) {
  return FPainter->ApplyClipBounds(AClipBounds);
}

void TdxGraphicsDocumentLayoutExporter::RestoreClipBoundsCore(const TdxRectF& AClipBounds) {
  FPainter->RestoreClipBounds(AClipBounds);
}

TdxRectF TdxGraphicsDocumentLayoutExporter::ApplyHeaderFooterClipBounds(const TdxRectF& ABounds) {
  return FPainter->ApplyClipBounds(ABounds);
}

void TdxGraphicsDocumentLayoutExporter::RestoreHeaderFooterClipBounds(const TdxRectF& AClipBounds) {
  FPainter->RestoreClipBounds(AClipBounds);
}

// Narrows the clip in force and does not set a new one, so a cell of a nested table cannot draw
// outside the cell around it.
void TdxGraphicsDocumentLayoutExporter::ApplyCellClipBounds(const TdxRectF& ABounds) {
  IntersectClipBounds(ABounds);
}

void TdxGraphicsDocumentLayoutExporter::RestoreCellClipBounds(const TdxRectF& AClipBounds) {
  FPainter->RestoreClipBounds(AClipBounds);
}

bool TdxGraphicsDocumentLayoutExporter::IsValidBounds(const TRect& ABounds) {
  if (ABounds.Width() == 0 && ABounds.Height() == 0)
    return false;
  // Under a transform the rectangle and the clip can no longer be compared edge by edge, so
  // everything is drawn and the clip does the cutting.
  if (FPainter->HasTransform())
    return true;
  const TdxRectF clip = FPainter->RectangularClipBounds();
  return float(ABounds.Left) <= clip.Right && clip.Left <= float(ABounds.Right) &&
         float(ABounds.Top) <= clip.Bottom && clip.Top <= float(ABounds.Bottom);
}

// Compares the row's vertical extent with the visible bounds; the horizontal one plays no part.
// Rows that only touch an edge count as visible: with 100..200 in view, a row at 80..100 is drawn
// and one at 80..99 is not.
bool TdxGraphicsDocumentLayoutExporter::IsRowVisible(TdxRow* ARow) {
  const TRect row = GetDrawingBounds(ARow->Bounds());
  // In this mode a row that crosses the bottom of the export bounds is left out whole, even though
  // its upper part would fit.
  if (FHidePartiallyVisibleRow && row.Bottom > Bounds().Bottom)
    return false;
  const TRect& visible = VisibleBounds();
  // Empty visible bounds mean that no limit was set, not that nothing is in view.
  if (IsEmptyRect(visible))
    return true;
  return row.Bottom >= visible.Top && visible.Bottom >= row.Top;
}

// Lists the kinds of areas that ExportCurrentRowHighlights draws. The two must be changed
// together, since a row that fails this test never gets to the drawing.
bool TdxGraphicsDocumentLayoutExporter::RowHasHighlights(TdxRow* ARow) {
  auto has = [](const TdxHighlightAreaCollection* AAreas) { return AAreas && !AAreas->empty(); };
  return has(ARow->InnerHighlightAreas()) || has(ARow->InnerFieldHighlightAreas()) ||
         has(ARow->InnerRangePermissionHighlightAreas()) || has(ARow->InnerCommentHighlightAreas());
}

void TdxGraphicsDocumentLayoutExporter::ExportCurrentRowHighlights() {
  TdxRow* row = CurrentRow();
  for (const TdxHighlightAreaCollection* areas :
       {row->InnerFieldHighlightAreas(), row->InnerRangePermissionHighlightAreas(),
        row->InnerCommentHighlightAreas()})
    if (areas)
      for (const TdxHighlightArea& area : *areas)
        ExportHighlightArea(area);
  // The base runs last, so the highlights it draws lie over those of fields and range permissions.
  TdxBoundedDocumentLayoutExporter::ExportCurrentRowHighlights();
}

bool TdxGraphicsDocumentLayoutExporter::IsTableRowVisible(TdxTableRowViewInfoBase* ARow) {
  const TRect& visible = VisibleBounds();
  if (IsEmptyRect(visible))
    return true;
  // A cell that starts a vertical merge reaches into the rows below, so its row counts as visible
  // wherever the row itself lies; otherwise the part further down would vanish on scrolling.
  for (TdxTableCellViewInfo* cell : ARow->Cells())
    if (cell->Cell()->VerticalMerging() == TdxMergingState::Restart)
      return true;
  const int32_t top = ARow->TopAnchor()->VerticalPosition();
  TdxTableCellVerticalAnchor* bottom = ARow->BottomAnchor();
  // The indent below the bottom anchor belongs to the row: with the anchor at 95 and an indent of
  // 10 the row reaches 105 and is still drawn when the view starts at 100.
  return bottom->VerticalPosition() + bottom->BottomTextIndent() >= visible.Top &&
         visible.Bottom >= top;
}

// Uses the same edge rule as the row test, with a single anchor as both top and bottom: it spans
// from its position to that position plus the text indent below it.
bool TdxGraphicsDocumentLayoutExporter::IsAnchorVisible(TdxTableCellVerticalAnchor* AAnchor) {
  const TRect& visible = VisibleBounds();
  if (IsEmptyRect(visible))
    return true;
  return AAnchor->VerticalPosition() + AAnchor->BottomTextIndent() >= visible.Top &&
         visible.Bottom >= AAnchor->VerticalPosition();
}

// ---- Tables -------------------------------------------------------------------------

void TdxGraphicsDocumentLayoutExporter::ExportTableRow(TdxTableRowViewInfoBase* ARow) {
  const TdxRectF clip = FPainter->RectangularClipBounds();
  // Both the rectangular clip and the cell exclusions are undone when the method ends; left in
  // place, they would keep the cells drawn next from showing.
  auto restore = ScopeClose([&] {
    FPainter->SetClipBounds(clip);
    FPainter->ResetCellBoundsClip();
  });
  const TRect bounds = GetDrawingBounds(ARow->GetBounds());
  // The cells are taken out of the area first, so the row colour fills just what lies between and
  // around them and does not show through a cell that has no colour of its own.
  for (TdxTableCellViewInfo* cell : ARow->Cells())
    FPainter->ExcludeCellBounds(GetDrawingBounds(cell->GetBackgroundBounds()), bounds);
  FillRectangle(GetActualBackgroundColor(ARow), bounds);
}

// The row's exception properties win over the table, but only when they set a background; an
// exception made for some other property falls through to the table's colour.
TdxAlphaColor
TdxGraphicsDocumentLayoutExporter::GetActualBackgroundColor(TdxTableRowViewInfoBase* ARow) {
  TdxTableRow* row = ARow->Row();
  if (TdxTableProperties* exception = row->TablePropertiesException())
    if (exception->UseBackgroundColor())
      return exception->BackgroundColor();
  return row->Table()->BackgroundColor();
}

void TdxGraphicsDocumentLayoutExporter::ExportTableCell(TdxTableCellViewInfo* ACell) {
  const TdxAlphaColor color = ACell->Cell()->GetActualBackgroundColor();
  if (color != 0)
    FPainter->FillRectangle(color, GetDrawingBounds(ACell->GetBackgroundBounds()));
  // Nested tables come after the fill, or the colour of this cell would cover their backgrounds.
  ACell->ExportInnerTablesBackground(this);
}

// Takes the bounds in layout coordinates and adds the offset itself, so callers must not pass them
// through GetDrawingBounds first.
void TdxGraphicsDocumentLayoutExporter::ExportTableBorder(TdxTableBorderViewInfoBase* ABorder,
                                                          const TRect& ACellBounds) {
  const TRect bounds = GetDrawingBounds(ACellBounds);
  TdxGraphicsDocumentLayoutExporterTableBorder border(
      FPainter, HorizontalLinePainter(), VerticalLinePainter(), DocumentModel(), bounds);
  border.ExportTableBorder(ABorder->Border(), bounds, ABorder->Converter(), ABorder);
}

// A corner has a point and no rectangle, so the offset is added to X and Y directly; callers pass
// layout coordinates here as well.
void TdxGraphicsDocumentLayoutExporter::ExportTableBorderCorner(TdxCornerViewInfoBase* ACorner,
                                                                int32_t AX, int32_t AY) {
  const TPoint offset = Offset();
  TdxGraphicsDocumentLayoutExporterTableBorder border(FPainter, HorizontalLinePainter(),
                                                      VerticalLinePainter(), DocumentModel());
  border.ExportTableBorderCorner(ACorner, AX + offset.X, AY + offset.Y);
}

// ---- Boxes --------------------------------------------------------------------------

void TdxGraphicsDocumentLayoutExporter::ExportRow(TdxRow* ARow) {
  // Tested before the glyph batch is opened, so a hidden row leaves none behind, and the guard
  // below closes the batch however the row ends.
  if (!IsRowVisible(ARow))
    return;
  // The words of a line go to the toolkit in a run per font and colour,
  // not one call per word.
  FPainter->BeginGlyphBatch();
  auto end = ScopeClose([&] { FPainter->EndGlyphBatch(); });
  TdxBoundedDocumentLayoutExporter::ExportRow(ARow);
}

void TdxGraphicsDocumentLayoutExporter::ExportTextBox(TdxTextBox* ABox) {
  ExportTextBoxCore(ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportLayoutDependentTextBox(
    TdxLayoutDependentTextBox* ABox) {
  ExportTextBoxCore(ABox);
}

// Text and colour are worked out only for a box that can show, which spares the lookups for boxes
// outside the clip.
void TdxGraphicsDocumentLayoutExporter::ExportTextBoxCore(TdxBox* ABox) {
  const TRect bounds = GetDrawingBounds(ABox->Bounds());
  if (IsValidBounds(bounds))
    DrawBoxText(GetBoxText(ABox), ABox, GetActualForeColor(ABox, bounds), bounds);
}

void TdxGraphicsDocumentLayoutExporter::DrawBoxText(const String& AText, TdxBox* ABox,
                                                    TdxAlphaColor AForeColor,
                                                    const TRect& ABounds) {
  FPainter->DrawString(AText, ABox->GetFontInfo(PieceTable()), AForeColor, ABounds);
}

// The number is drawn like ordinary text. Only the box class with a separator has something after
// the number, and whether that shows is up to the whitespace strategy.
void TdxGraphicsDocumentLayoutExporter::ExportNumberingListBox(TdxNumberingListBox* ABox) {
  ExportTextBoxCore(ABox);
  if (dynamic_cast<TdxNumberingListBoxWithSeparator*>(ABox))
    FWhitespaceStrategy->ExportNumberingListBoxSeparator(ABox);
}

// Line numbers take their run from the main piece table, whichever table is being exported. The
// cast gives null for a run of another class, and the number then gets no background.
void TdxGraphicsDocumentLayoutExporter::ExportLineNumberBox(TdxLineNumberBox* ABox) {
  if (auto run = dynamic_cast<TdxTextRunBase*>(ABox->GetRun(DocumentModel()->MainPieceTable())))
    if (const TdxAlphaColor back = run->BackColor(); !IsEmptyOrTransparent(back))
      ExportHighlightArea(TdxHighlightArea::Create(back, ABox->Bounds()));
  const TRect bounds = GetDrawingBounds(ABox->Bounds());
  DrawBoxText(GetBoxText(ABox), ABox, GetActualForeColor(ABox, bounds), bounds);
}

void TdxGraphicsDocumentLayoutExporter::ExportInlinePictureBox(TdxInlinePictureBox* ABox) {
  FAdapter->ExportInlinePictureBox(this, ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportSpaceBox(TdxBox* ABox) {
  FWhitespaceStrategy->ExportSpaceBox(ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportSeparatorBox(TdxSeparatorBox* ABox) {
  FWhitespaceStrategy->ExportSeparatorBox(ABox);
}

// The tab's own mark goes to the strategy and may be hidden; the leader is part of the document
// and is drawn whether or not whitespace shows.
void TdxGraphicsDocumentLayoutExporter::ExportTabSpaceBox(TdxTabSpaceBox* ABox) {
  FWhitespaceStrategy->ExportTabSpaceBox(ABox);
  if (ABox->TabInfo().Leader() != TdxRichEditTabLeaderType::None)
    FAdapter->ExportTabLeader(this, ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportLineBreakBox(TdxLineBreakBox* ABox) {
  FWhitespaceStrategy->ExportLineBreakBox(ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportParagraphMarkBox(TdxParagraphMarkBox* ABox) {
  FWhitespaceStrategy->ExportParagraphMarkBox(ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportSectionMarkBox(TdxSectionMarkBox* ABox) {
  FWhitespaceStrategy->ExportSectionMarkBox(ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportColumnBreakBox(TdxColumnBreakBox* ABox) {
  FWhitespaceStrategy->ExportColumnBreakBox(ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportPageBreakBox(TdxPageBreakBox* ABox) {
  FWhitespaceStrategy->ExportPageBreakBox(ABox);
}

void TdxGraphicsDocumentLayoutExporter::ExportHighlightArea(const TdxHighlightArea& AArea) {
  FillRectangle(ApplyInactivePieceTableColor(AArea.FColor), GetDrawingBounds(AArea.FBounds));
}

// ---- Colours ------------------------------------------------------------------------

TdxAlphaColor TdxGraphicsDocumentLayoutExporter::GetActualForeColor(TdxBox* ABox,
                                                                    const TRect& ABounds) {
  // The background is found first because the box takes it into account when it picks its colour;
  // fading comes last, so the choice is made on the true colours.
  return ApplyInactivePieceTableColor(
      ABox->GetActualForeColor(PieceTable(), TextColors(), GetActualBackColor(ABounds)));
}

// Unlike the painter's method of the same name, this skips the two values that stand for no
// colour, so callers may pass a background that was never set.
void TdxGraphicsDocumentLayoutExporter::FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) {
  if (!IsEmptyOrTransparent(AColor))
    FPainter->FillRectangle(AColor, ABounds);
}

// Fades a colour while another piece table is being edited: black 0xFF000000 becomes 0xFF7F7F7F,
// red 0xFFFF0000 becomes 0xFFFF7F7F, and white stays white. The result is fully opaque whatever
// alpha came in, so test for an empty colour before calling.
TdxAlphaColor
TdxGraphicsDocumentLayoutExporter::ApplyInactivePieceTableColor(TdxAlphaColor AColor) {
  if (!IsInactivePieceTable())
    return AColor;
  // Half opacity over white.
  auto blend = [](uint32_t AChannel) {
    // The weights are 128/255 for the colour and 127/255 for white: a channel of 0 gives 127, 100
    // gives 177 and 255 gives 255, so the sum cannot spill into the next channel.
    return uint32_t(std::lround(AChannel * 128.0 / 255.0 + 255.0 * (1.0 - 128.0 / 255.0)));
  };
  return 0xFF000000u | blend((AColor >> 16) & 0xFF) << 16 | blend((AColor >> 8) & 0xFF) << 8 |
         blend(AColor & 0xFF);
}

// Compares owners and not the tables themselves, so a text box anchored in the text being edited
// is not faded, and neither is the surrounding text while the caret is in the box.
bool TdxGraphicsDocumentLayoutExporter::IsInactivePieceTable() {
  return FDrawInactivePieceTableWithDifferentColor &&
         GetOwnerPieceTable(PieceTable()) !=
             GetOwnerPieceTable(DocumentModel()->ActivePieceTable());
}

// Goes from a text box to the piece table that holds its anchor, in one step. Null, a table that
// is no text box and a text box without an anchor come back unchanged. The static cast relies on
// the IsTextBox test before it.
TdxSimplePieceTable*
TdxGraphicsDocumentLayoutExporter::GetOwnerPieceTable(TdxSimplePieceTable* APieceTable) {
  if (APieceTable && APieceTable->ContentType() && APieceTable->ContentType()->IsTextBox()) {
    auto textBox = static_cast<TdxTextBoxContentType*>(APieceTable->ContentType());
    if (TdxFloatingObjectAnchorRun* anchor = textBox->AnchorRun())
      return static_cast<TdxSimplePieceTable*>(anchor->PieceTable());
  }
  return APieceTable;
}

// ---- Floating objects and frames ----------------------------------------------------

bool TdxGraphicsDocumentLayoutExporter::PushBoxRotation(TdxBox* ABox) {
  const TRect bounds = GetDrawingBounds(ABox->Bounds());
  // The box turns about its middle in drawing coordinates; the integer division puts the centre of
  // a box 15 wide at 7 from its left edge.
  const TPoint center{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2};
  float angle = 0;
  if (auto floating = dynamic_cast<TdxFloatingObjectBox*>(ABox))
    angle = floating->GetEffectiveRotationAngleInDegrees();
  const bool pushed = FPainter->TryPushRotationTransform(center, angle);
  // The smoothing mode is pushed even when no rotation was, so PopBoxRotation can take it off in
  // both cases; only the transform depends on the flag returned.
  FPainter->PushSmoothingMode(pushed);
  return pushed;
}

// Undoes PushBoxRotation in reverse order. APushed must be the value that call returned, or the
// painter's transform stack goes out of step.
void TdxGraphicsDocumentLayoutExporter::PopBoxRotation(bool APushed) {
  FPainter->PopSmoothingMode();
  if (APushed)
    FPainter->PopTransform();
}

void TdxGraphicsDocumentLayoutExporter::ExportFloatingObjectShape(TdxFloatingObjectBox* ABox,
                                                                  TdxShape* AShape) {
  const TRect content = GetDrawingBounds(ABox->ContentBounds());
  if (!IsValidBounds(content))
    return;
  // Tested before the fade, which would turn an empty fill into an opaque one.
  if (!IsEmptyOrTransparent(AShape->FillColor()))
    FPainter->FillRectangle(ApplyInactivePieceTableColor(AShape->FillColor()), content);
  const int32_t width = GetShapeOutlinePenWidth(ABox->GetFloatingObjectRun(), ABox);
  // Negative means no outline; 0 goes on and draws the thinnest line.
  if (width < 0)
    return;
  std::unique_ptr<TdxGPColorPen> pen =
      FPainter->GetPen(ApplyInactivePieceTableColor(AShape->OutlineColor()), float(width));
  // An inset pen draws its whole width inside the box's bounds, in the room between them and the
  // content, instead of half outside.
  pen->SetAlignment(TdxGPPenAlignment::gppaInset);
  // The pen goes back to the painter on the way out, also when drawing raises; the move leaves
  // this method without it.
  auto release = ScopeClose([&] { FPainter->ReleasePen(std::move(pen)); });
  FPainter->DrawRectangle(pen.get(), GetDrawingBounds(ABox->Bounds()));
}

void TdxGraphicsDocumentLayoutExporter::ExportFloatingObjectPicture(
    TdxFloatingObjectBox* ABox, TdxOfficeImageReference* APicture) {
  FAdapter->ExportFloatingObjectPicture(this, ABox, APicture);
}

void TdxGraphicsDocumentLayoutExporter::ExportFloatingObjectTextBox(
    TdxFloatingObjectBox* ABox, TdxTextBoxFloatingObjectContent* AContent,
    TdxDocumentLayout* ALayout) {
  // The background set below is valid for this text box alone, so it gets a layer of its own. The
  // guard is made before the early return, so the layer is popped there too.
  PushBackgroundLayer();
  auto pop = ScopeClose([&] { PopBackgroundLayer(); });
  const TRect content = GetDrawingBounds(ABox->ContentBounds());
  // The text inside picks its colours against the shape's fill and not against the page behind the
  // shape.
  SetBackColor(ABox->GetFloatingObjectRun()->Shape()->FillColor(), content);
  TdxRectF oldClip, clip;
  TdxSimplePieceTable* oldPieceTable = nullptr;
  auto textBoxPieceTable = static_cast<TdxSimplePieceTable*>(AContent->TextBox()->PieceTable());
  if (!BeginExportCompositeObject(content, textBoxPieceTable, oldClip, clip, oldPieceTable))
    return;
  // Guards run in reverse order: the piece table and clip come back first, then the background
  // layer is popped.
  auto end = ScopeClose([&] { EndExportCompositeObject(oldClip, oldPieceTable); });
  // A text box shows just the first page of its inner layout, and an empty layout draws nothing.
  if (TdxPage* page = ALayout->Pages()->First())
    page->ExportTo(this);
}

// Switches the clip and the piece table to those of a nested object. On true the caller must hand
// AOldClipBounds and AOldPieceTable to EndExportCompositeObject; on false nothing was changed, and
// calling it would restore values that were never filled in.
bool TdxGraphicsDocumentLayoutExporter::BeginExportCompositeObject(
    const TRect& ABounds, TdxSimplePieceTable* APieceTable, TdxRectF& AOldClipBounds,
    TdxRectF& AClipBounds, TdxSimplePieceTable*& AOldPieceTable) {
  if (!IsValidBounds(ABounds))
    return false;
  AOldClipBounds = GetClipBounds();
  AClipBounds = GetIntersectedClipBounds(AOldClipBounds, ToRectF(ABounds));
  // An all-zero intersection means the object lies outside the clip; it is refused before any
  // state changes.
  if (AClipBounds == TdxRectF{})
    return false;
  IntersectClipBounds(AClipBounds);
  AOldPieceTable = PieceTable();
  SetPieceTable(APieceTable);
  return true;
}

void TdxGraphicsDocumentLayoutExporter::EndExportCompositeObject(
    const TdxRectF& AOldClipBounds, TdxSimplePieceTable* AOldPieceTable) {
  SetPieceTable(AOldPieceTable);
  RestoreClipBounds(AOldClipBounds);
}

// Draws the background and borders of a paragraph frame. With frame properties and a layout of its
// own, each row gets the colour of its paragraph and rows of tables stay without paragraph
// borders; otherwise one fill and one border go around the content.
void TdxBoundedDocumentLayoutExporter::ExportParagraphFrameShape(TdxParagraphFrameBox* ABox,
                                                                 TdxShape*) {
  TdxSimpleParagraph* paragraph = ABox->GetParagraph();
  if (ABox->HasFrameProperties() && ABox->DocumentLayout()) {
    // The rows come from the last column of the last area on the last page; when any of these is
    // absent, nothing is drawn.
    TdxPage* page = ABox->DocumentLayout()->Pages()->Last();
    TdxPageArea* area = page ? page->Areas()->Last() : nullptr;
    TdxColumn* column = area ? area->Columns()->Last() : nullptr;
    if (!column)
      return;
    const TRect actual = ABox->ActualSizeBounds();
    DrawParagraphBackground(actual, column->Rows());
    TdxTableViewInfoCollection* tables = column->InnerTables();
    if (tables && tables->Count() > 0)
      DrawParagraphBordersWithoutTableBounds(actual, paragraph, column->Rows());
    else
      DrawParagraphBordersWithCorners(actual, paragraph);
    return;
  }
  const TRect content = GetDrawingBounds(ABox->ContentBounds());
  const TdxAlphaColor color = paragraph->BackColor();
  // The colour is recorded as the background as well as painted, so text drawn later can choose a
  // colour that suits it.
  SetBackColor(color, content);
  FillRectangle(color, content);
  // Passes the layout bounds and not content, which already has the offset that the border exports
  // add.
  DrawParagraphBordersWithCorners(ABox->ContentBounds(), paragraph);
}

// The corners go last, so they lie over the ends of the lines that meet in them.
void TdxBoundedDocumentLayoutExporter::DrawParagraphBordersWithCorners(
    const TRect& ABounds, TdxSimpleParagraph* AParagraph) {
  DrawParagraphBorders(ABounds, AParagraph);
  DrawParagraphBordersCorners(ABounds, AParagraph);
}

void TdxBoundedDocumentLayoutExporter::DrawParagraphBorders(const TRect& ABounds,
                                                            TdxSimpleParagraph* AParagraph) {
  const TdxDocumentModelUnitToLayoutUnitConverter& converter =
      *DocumentModel()->ToDocumentLayoutUnitConverter();
  // Copies: each getter may hand out the same merged value.
  const std::unique_ptr<TdxBorderInfo> leftHolder = CloneBorder(AParagraph->LeftBorder());
  const std::unique_ptr<TdxBorderInfo> rightHolder = CloneBorder(AParagraph->RightBorder());
  const std::unique_ptr<TdxBorderInfo> topHolder = CloneBorder(AParagraph->TopBorder());
  const std::unique_ptr<TdxBorderInfo> bottomHolder = CloneBorder(AParagraph->BottomBorder());
  const TdxBorderInfo &left = *leftHolder, &right = *rightHolder;
  const TdxBorderInfo &top = *topHolder, &bottom = *bottomHolder;
  const int32_t l = ABounds.Left, t = ABounds.Top, r = ABounds.Right, b = ABounds.Bottom;
  // A side is given as a rectangle without width on the frame's edge; the thickness comes from the
  // border itself.
  TdxTableCellVerticalBorderViewInfo rightBorder(nullptr, &right, 0, 0, converter);
  ExportTableBorder(&rightBorder, TRect{r, t, r, b});
  TdxTableCellVerticalBorderViewInfo leftBorder(nullptr, &left, 0, 0, converter);
  ExportTableBorder(&leftBorder, TRect{l, t, l, b});
  // Each horizontal border ends in the corners it makes with the sides.
  for (const bool atTop : {true, false}) {
    const TdxBorderInfo* line = atTop ? &top : &bottom;
    // The four borders are passed as left, top, right and bottom, seen from the corner point. The
    // top left corner has the top line to its right and the left side below it; at the bottom left
    // the side lies above instead.
    std::unique_ptr<TdxCornerViewInfoBase> start = TdxCornerViewInfoBase::CreateCorner(
        converter, nullptr, atTop ? nullptr : &left, line, atTop ? &left : nullptr, 0);
    std::unique_ptr<TdxCornerViewInfoBase> end = TdxCornerViewInfoBase::CreateCorner(
        converter, line, atTop ? nullptr : &right, nullptr, atTop ? &right : nullptr, 0);
    // The border view takes plain pointers to the two corners, which therefore have to live until
    // the border has been drawn.
    TdxParagraphHorizontalBorderViewInfo border(line, converter, start.get(), end.get());
    const int32_t y = atTop ? t : b;
    ExportTableBorder(&border, TRect{l, y, r, y});
  }
}

// Draws the four joints on their own, at the same points where DrawParagraphBorders lets its lines
// end, so both must be given the same bounds.
void TdxBoundedDocumentLayoutExporter::DrawParagraphBordersCorners(const TRect& ABounds,
                                                                   TdxSimpleParagraph* AParagraph) {
  const TdxDocumentModelUnitToLayoutUnitConverter& converter =
      *DocumentModel()->ToDocumentLayoutUnitConverter();
  // Copies: each getter may hand out the same merged value.
  const std::unique_ptr<TdxBorderInfo> leftHolder = CloneBorder(AParagraph->LeftBorder());
  const std::unique_ptr<TdxBorderInfo> rightHolder = CloneBorder(AParagraph->RightBorder());
  const std::unique_ptr<TdxBorderInfo> topHolder = CloneBorder(AParagraph->TopBorder());
  const std::unique_ptr<TdxBorderInfo> bottomHolder = CloneBorder(AParagraph->BottomBorder());
  const TdxBorderInfo &left = *leftHolder, &right = *rightHolder;
  const TdxBorderInfo &top = *topHolder, &bottom = *bottomHolder;
  // Names the border that leaves the corner point in each direction, or null where none does. X
  // and Y are layout coordinates.
  struct TCorner {
    const TdxBorderInfo* Left;
    const TdxBorderInfo* Top;
    const TdxBorderInfo* Right;
    const TdxBorderInfo* Bottom;
    int32_t X;
    int32_t Y;
  };
  // In each entry just the two borders that meet are set: at the top right the top line comes from
  // the left and the right side goes down, so Left is top and Bottom is right.
  const TCorner corners[] = {
      {nullptr, nullptr, &top, &left, ABounds.Left, ABounds.Top},
      {&top, nullptr, nullptr, &right, ABounds.Right, ABounds.Top},
      {nullptr, &left, &bottom, nullptr, ABounds.Left, ABounds.Bottom},
      {&bottom, &right, nullptr, nullptr, ABounds.Right, ABounds.Bottom},
  };
  for (const TCorner& c : corners) {
    std::unique_ptr<TdxCornerViewInfoBase> corner = TdxCornerViewInfoBase::CreateCorner(
        TdxCornerViewInfoType::OuterHorizontalEnd, converter, c.Left, c.Top, c.Right, c.Bottom, 0);
    ExportTableBorderCorner(corner.get(), c.X, c.Y);
  }
}

// Draws a separate border around each unbroken run of rows outside tables. With bounds 0..100 and
// rows at 10..40, 40..70 in a table and 70..90, the first run gives 0..40 and the second 70..100.
void TdxBoundedDocumentLayoutExporter::DrawParagraphBordersWithoutTableBounds(
    const TRect& AActualBounds, TdxSimpleParagraph* AParagraph, TdxRowCollection* ARows) {
  int32_t first = -1;
  int32_t height = 0;
  auto flush = [&] {
    if (first < 0)
      return;
    // Only a run that starts with the very first row reaches up to the frame's top edge; a later
    // one begins at its own row, below the table.
    const int32_t top = first == 0 ? AActualBounds.Top : ARows->GetItem(first)->Bounds().Top;
    DrawParagraphBordersWithCorners(
        TRect{AActualBounds.Left, top, AActualBounds.Right, top + height}, AParagraph);
    // Marks that no run is open, so a second table row in succession draws nothing.
    first = -1;
    height = 0;
  };
  for (int32_t i = 0; i < ARows->Count(); ++i) {
    TdxRow* row = ARows->GetItem(i);
    if (row->IsTableCellRow()) {
      flush();
      continue;
    }
    if (first < 0)
      first = i;
    height += GetActualBoxHeight(AActualBounds, ARows, row, row->Bounds());
  }
  // A run that lasts to the end of the column has no table row after it to close it.
  flush();
}

// Fills row by row, since rows may belong to paragraphs of different colours, across the full
// width of the frame. Rows of table cells are left to the table's own background.
void TdxBoundedDocumentLayoutExporter::DrawParagraphBackground(const TRect& AActualBounds,
                                                               TdxRowCollection* ARows) {
  for (int32_t i = 0; i < ARows->Count(); ++i) {
    TdxRow* row = ARows->GetItem(i);
    if (row->IsTableCellRow())
      continue;
    const TRect& rowBounds = row->Bounds();
    // Must agree with GetActualBoxHeight, which measures the first row from the frame's top edge
    // too.
    const int32_t top = i == 0 ? AActualBounds.Top : rowBounds.Top;
    const int32_t height = GetActualBoxHeight(AActualBounds, ARows, row, rowBounds);
    FillRectangle(
        row->Paragraph()->BackColor(),
        GetDrawingBounds(TRect{AActualBounds.Left, top, AActualBounds.Right, top + height}));
  }
}

// Stretches the first and last rows to the frame's edges so that the heights add up to the frame
// without gaps. With bounds 0..100 and rows at 10..40, 40..70 and 70..90 the heights are 40, 30
// and 30; a single row gets all 100.
int32_t TdxBoundedDocumentLayoutExporter::GetActualBoxHeight(const TRect& AActualBounds,
                                                             TdxRowCollection* ARows, TdxRow* ARow,
                                                             const TRect& ARowBounds) {
  const bool first = ARow == ARows->First();
  const bool last = ARow == ARows->Last();
  if (first && last)
    return AActualBounds.Height();
  if (first)
    return ARowBounds.Bottom - AActualBounds.Top;
  if (last)
    return AActualBounds.Bottom - ARowBounds.Top;
  return ARowBounds.Height();
}

// The piece table stays the current one, as the frame's text belongs to it; the switch is used
// here for its clip. The old clip also goes on to the page export.
void TdxGraphicsDocumentLayoutExporter::ExportParagraphFrameTextBox(TdxParagraphFrameBox* ABox,
                                                                    TdxDocumentLayout* ALayout) {
  TdxRectF oldClip, clip;
  TdxSimplePieceTable* oldPieceTable = nullptr;
  const TRect content = GetDrawingBounds(ABox->ContentBounds());
  if (!BeginExportCompositeObject(content, PieceTable(), oldClip, clip, oldPieceTable))
    return;
  auto end = ScopeClose([&] { EndExportCompositeObject(oldClip, oldPieceTable); });
  if (TdxPage* page = ALayout->Pages()->First())
    ExportParagraphFramePage(page, oldClip, !(clip == TdxRectF{}));
}

// ---- TdxWinFormsGraphicsDocumentLayoutExporterAdapter --------------------------------

void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::ExportInlinePictureBox(
    TdxGraphicsDocumentLayoutExporter* AExporter, TdxInlinePictureBox* ABox) {
  TdxSimplePieceTable* pieceTable = AExporter->PieceTable();
  TdxOfficeImage* picture = ABox->GetImage(pieceTable, AExporter->ReadOnly());
  const TRect bounds = AExporter->GetDrawingBounds(ABox->Bounds());
  auto run = dynamic_cast<TdxInlinePictureRun*>(ABox->GetRun(pieceTable));
  // Stays at its default for a run of another class; the size in layout units is known only for an
  // inline picture run.
  TSize size;
  if (run) {
    const TSize modelSize = run->ActualSize();
    auto converter = AExporter->DocumentModel()->ToDocumentLayoutUnitConverter();
    size = TSize{converter->ToLayoutUnits(modelSize.cx), converter->ToLayoutUnits(modelSize.cy)};
  }
  const TdxImageSizeMode sizing = ABox->GetSizing(pieceTable);
  if (!AExporter->IsValidBounds(bounds))
    return;
  TdxPainter* painter = AExporter->Painter();
  std::optional<TdxRectF> oldClip;
  TdxRow* row = AExporter->CurrentRow();
  // A row lower than its picture, say 20 against 30, cuts the picture to the row so that it does
  // not run over the neighbouring lines. Outside a row there is no such limit.
  if (row && row->Height() < bounds.Height())
    oldClip = AExporter->IntersectClipBounds(ToRectF(AExporter->GetDrawingBounds(row->Bounds())));
  auto restore = ScopeClose([&] {
    // The optional records whether a clip was set at all; restoring without one would change the
    // painter's clip for the boxes that follow.
    if (oldClip)
      AExporter->RestoreClipBounds(*oldClip);
  });
  // The fill goes under the picture and shows through where the picture is transparent.
  if (run && run->Properties()->FillColor() != 0)
    painter->FillRectangle(run->Properties()->FillColor(), bounds);
  painter->DrawImage(picture, bounds, size, sizing);
  // A picture cannot be faded through its colours as text is, so a half-opaque white is laid over
  // it, within the same clip.
  if (AExporter->IsInactivePieceTable())
    painter->FillRectangle(InactiveCover, bounds);
}

void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::ExportFloatingObjectPicture(
    TdxGraphicsDocumentLayoutExporter* AExporter, TdxFloatingObjectBox* ABox,
    TdxOfficeImageReference* APicture) {
  const TRect bounds = AExporter->GetDrawingBounds(ABox->ContentBounds());
  // IsValidBounds lets a rectangle with one side of zero pass, and a picture needs both.
  if (!AExporter->IsValidBounds(bounds) || bounds.Width() == 0 || bounds.Height() == 0)
    return;
  AExporter->Painter()->DrawImage(APicture, bounds, TdxImageSizeMode::Normal);
  if (AExporter->IsInactivePieceTable())
    AExporter->Painter()->FillRectangle(InactiveCover, bounds);
}

void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::ExportTabLeader(
    TdxGraphicsDocumentLayoutExporter* AExporter, TdxTabSpaceBox* ABox) {
  const TRect bounds = AExporter->GetDrawingBounds(ABox->Bounds());
  // The leader is written as text in the font and colour of the tab's own box.
  if (AExporter->IsValidBounds(bounds))
    AExporter->DrawBoxText(AExporter->GetTabLeaderText(ABox), ABox,
                           AExporter->GetActualForeColor(ABox, bounds), bounds);
}

void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::ExportTabSpaceBoxCore(
    TdxGraphicsDocumentLayoutExporter* AExporter, TdxTabSpaceBox* ABox) {
  ExportSingleCharacterMarkBoxCore(AExporter, ABox);
}

void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::ExportSeparatorBoxCore(
    TdxGraphicsDocumentLayoutExporter* AExporter, TdxSeparatorBox* ABox) {
  ExportSingleCharacterMarkBoxCore(AExporter, ABox);
}

namespace {

// Takes the same route as text does: the box's colour is chosen against its background and then
// faded for an inactive piece table.
TdxAlphaColor MarkColor(TdxGraphicsDocumentLayoutExporter* AExporter, TdxBox* ABox,
                        const TRect& ABounds) {
  return AExporter->ApplyInactivePieceTableColor(ABox->GetActualForeColor(
      AExporter->PieceTable(), AExporter->TextColors(), AExporter->GetBackColor(ABounds)));
}

} // namespace

// Draws a one-character mark in the middle of its box. In a box 10 wide a mark 4 wide starts 3
// from the left; one 14 wide starts 2 before the box and sticks out evenly on both sides.
void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::ExportSingleCharacterMarkBoxCore(
    TdxGraphicsDocumentLayoutExporter* AExporter, TdxSingleCharacterMarkBox* ABox) {
  const TRect bounds = AExporter->GetDrawingBounds(ABox->Bounds());
  if (!AExporter->IsValidBounds(bounds))
    return;
  const TdxAlphaColor color = MarkColor(AExporter, ABox, bounds);
  TdxFontInfo* font = ABox->GetFontInfo(AExporter->PieceTable());
  const String text(1, ABox->GetMarkCharacter());
  const TSizeF size = TdxGPCanvas::MeasureString(text, font);
  // Rounded up, so the text rectangle is never narrower than the measured character.
  const int32_t width = int32_t(std::ceil(size.cx));
  const int32_t height = int32_t(std::ceil(size.cy));
  const int32_t left = bounds.Left + (bounds.Width() - width) / 2;
  const int32_t top = bounds.Top + (bounds.Height() - height) / 2;
  AExporter->Painter()->DrawString(text, font, color,
                                   TRect{left, top, left + width, top + bounds.Height()});
}

// Fits a square as wide as the box into its middle: a box 10 wide and 30 high puts the arrow at
// 10..20 down from its top.
void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::ExportLineBreakBoxCore(
    TdxGraphicsDocumentLayoutExporter* AExporter, TdxLineBreakBox* ABox) {
  const TRect bounds = AExporter->GetDrawingBounds(ABox->Bounds());
  const int32_t side = bounds.Width();
  const int32_t top = bounds.Top + (bounds.Height() - side) / 2;
  DrawLineBreakArrow(AExporter, TRect{bounds.Left, top, bounds.Left + side, top + side},
                     MarkColor(AExporter, ABox, bounds));
}

// Fills a bent arrow that points left. The outline is scaled to the glyph square, so it keeps its
// form at every text size.
void TdxWinFormsGraphicsDocumentLayoutExporterAdapter::DrawLineBreakArrow(
    TdxGraphicsDocumentLayoutExporter* AExporter, const TRect& AGlyphBounds, TdxAlphaColor AColor) {
  // Fractions of the square's width and height, from the tip around the outline. In a square of 10
  // at the origin the tip lies at (0, 6) and the upper end of the stem runs from 8 to 9 across at
  // 1 down.
  static constexpr float shape[][2] = {{0, 0.6f},     {0.35f, 0.35f}, {0.3f, 0.55f},
                                       {0.8f, 0.55f}, {0.8f, 0.1f},   {0.9f, 0.1f},
                                       {0.9f, 0.65f}, {0.3f, 0.65f},  {0.35f, 0.85f}};
  std::vector<TdxPointF> points;
  for (const auto& point : shape)
    points.push_back(TdxPointF{AGlyphBounds.Left + AGlyphBounds.Width() * point[0],
                               AGlyphBounds.Top + AGlyphBounds.Height() * point[1]});
  TdxPainter* painter = AExporter->Painter();
  std::unique_ptr<TdxGPBrush> brush = painter->GetBrush(AColor);
  // The brush goes back to the painter it came from, also when filling raises.
  auto release = ScopeClose([&] { painter->ReleaseBrush(std::move(brush)); });
  painter->FillPolygon(brush.get(), points);
}

} // namespace zendrel
