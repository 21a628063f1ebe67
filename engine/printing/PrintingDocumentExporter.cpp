/*
 * Turns a laid-out document into report cells and bricks instead of drawing it. Export stores the
 * link and the measurer, then sends the pages through the visitor calls; ExportPage gets a page
 * cell from the link, and the box, table and line methods add bricks to FContainerCell. That cell
 * is the state they share: it is the page cell at first, and a nested brick while a table-cell row
 * is exported. Bricks paint in the order they are added, so backgrounds have to be exported before
 * what lies on them. Table borders take a longer path, through border painters whose wrapper and
 * line painters call back into the exporter. Rotated floating objects are drawn into a bitmap and
 * added as one picture.
 */
#include "engine/printing/PrintingDocumentExporter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/LineRepositories.h"
#include "engine/layout/BoxMeasurer.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/GdiBoxMeasurer.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableBorderViewInfo.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "engine/painting/TableBorderPainter.h"
#include "engine/printing/PrintingBricks.h"
#include "engine/printing/RichEditControlReportLink.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableBorderCalculator.h"
#include "engine/tables/TableProperties.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "platform/drawing/FontCache.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "platform/drawing/TextMeasurer.h"

namespace zendrel {

namespace {

// A marker with zero alpha, not a colour to print: ToReportColor turns it into opaque black.
// Without that case the marker would come out as 0xFF010203.
constexpr TdxAlphaColor PrintingAutomaticColor = 0x00010203;
// White with zero alpha. FillRectangle tests for it before converting, because ToReportColor would
// make it opaque white.
constexpr TdxAlphaColor PrintingTransparent = 0x00FFFFFF;

// Rounds the four edges, not the size, so two rectangles that share a fractional edge still meet
// after rounding. Edges 10.4 and 12.6 become 10 and 13, a width of 3, although the width itself
// was 2.2.
TRect RoundRect(const TdxRectF& ARect) {
  return TRect{int32_t(std::lround(ARect.Left)), int32_t(std::lround(ARect.Top)),
               int32_t(std::lround(ARect.Right)), int32_t(std::lround(ARect.Bottom))};
}

} // namespace

// ---- Line painting -------------------------------------------------------------------

std::unique_ptr<TdxGPColorPen> TdxEmptyPatternLinePaintingSupport::GetPen(TdxAlphaColor AColor) {
  return std::make_unique<TdxGPColorPen>(AColor, 1.0f);
}

std::unique_ptr<TdxGPColorPen> TdxEmptyPatternLinePaintingSupport::GetPen(TdxAlphaColor AColor,
                                                                          float AThickness) {
  return std::make_unique<TdxGPColorPen>(AColor, AThickness);
}

std::unique_ptr<TdxGPBrush> TdxEmptyPatternLinePaintingSupport::GetBrush(TdxAlphaColor AColor) {
  return std::make_unique<TdxGPBrush>(AColor);
}

// Border painters reach this through the DrawUnderline overloads. CreateUnderlineBrick has already
// added the brick to the current container, which owns it, so what is left is to set its bounds
// and colour; the bounds must be in that container's coordinates.
void TdxHorizontalPrinterCharacterLinePainter::AddLine(TdxRichEditUnderlineType AType,
                                                       const TdxRectF& ABounds,
                                                       TdxAlphaColor AColor) {
  TdxLineBrick* brick =
      TdxLineBrick::CreateUnderlineBrick(FExporter->ContainerCell(), AType, Horizontal());
  brick->SetBounds(RoundRect(ABounds));
  brick->SetColor(TdxPrintingDocumentExporter::ToReportColor(AColor));
}

// Defines one DrawUnderline overload for each entry of the pattern list. The brick type comes from
// the pattern object's Id(), so the Type, Size and HalfOffset arguments go unused here.
#define ZENDREL_DEFINE_DRAW_UNDERLINE(Name, Type, Size, HalfOffset)                                \
  void TdxHorizontalPrinterCharacterLinePainter::DrawUnderline(                                    \
      TdxUnderline##Name* AUnderline, const TdxRectF& ABounds, TdxAlphaColor AColor) {             \
    AddLine(AUnderline->Id(), ABounds, AColor);                                                    \
  }
ZENDREL_UNDERLINE_PATTERNS(ZENDREL_DEFINE_DRAW_UNDERLINE)
#undef ZENDREL_DEFINE_DRAW_UNDERLINE

IdxCharacterLinePainter* TdxPrinterPainterWrapper::HorizontalLinePainter() {
  return FExporter->HorizontalPrinterLinePainter();
}

IdxCharacterLinePainter* TdxPrinterPainterWrapper::VerticalLinePainter() {
  return FExporter->VerticalPrinterLinePainter();
}

void TdxPrinterPainterWrapper::FillRectangle(TdxAlphaColor AColor, const TdxRectF& ABounds) {
  auto* brick = FExporter->ContainerCell()->Add<TdxOfficeRectBrick>();
  brick->SetBounds(RoundRect(ABounds));
  brick->SetColor(TdxPrintingDocumentExporter::ToReportColor(AColor));
}

TdxPointF TdxPrinterPainterWrapper::GetSnappedPoint(const TdxPointF& APoint) {
  return TdxPointF{std::trunc(APoint.X), std::trunc(APoint.Y)};
}

// ---- TdxPrintingDocumentExporter -----------------------------------------------------

namespace {

// The base never draws through its line support: both painters are nil.
TdxEmptyPatternLinePaintingSupport& PrintingEmptyLineSupport() {
  // One instance serves every exporter. The base constructor is given its address, so it has to
  // outlive them all; a function-local static does, and is created on first use.
  static TdxEmptyPatternLinePaintingSupport support;
  return support;
}

} // namespace

// The base gets an empty rectangle as its bounds. The two line painters receive this exporter and
// look up its container cell at each line, so they follow the container as it changes.
TdxPrintingDocumentExporter::TdxPrintingDocumentExporter(TdxDocumentModel* ADocumentModel,
                                                         const TdxTextColors& ATextColors)
    : TdxBoundedDocumentLayoutExporter(ADocumentModel, TRect{}, &PrintingEmptyLineSupport(),
                                       ATextColors),
      FHorizontalPrinterLinePainter(
          std::make_unique<TdxHorizontalPrinterCharacterLinePainter>(this)),
      FVerticalPrinterLinePainter(std::make_unique<TdxVerticalPrinterCharacterLinePainter>(this)) {}

TdxPrintingDocumentExporter::~TdxPrintingDocumentExporter() = default;

// Report colours are either none or fully opaque. Zero stays "no colour", the automatic marker
// becomes black, and anything else keeps its RGB part and has its alpha forced to 0xFF: 0x80FF0000
// gives 0xFFFF0000.
TdxAlphaColor TdxPrintingDocumentExporter::ToReportColor(TdxAlphaColor AColor) {
  if (AColor == 0)
    return ReportNoColor;
  if (AColor == PrintingAutomaticColor)
    return 0xFF000000;
  return 0xFF000000 | (AColor & 0xFFFFFF);
}

// Null here and in the vertical counterpart, because underlines and strikeouts become bricks in
// ExportUnderlineBox and ExportStrikeoutBox and need no pattern painter.
std::unique_ptr<TdxRichEditPatternLinePainter>
TdxPrintingDocumentExporter::CreateHorizontalLinePainter(IdxPatternLinePaintingSupport*) {
  return nullptr;
}

std::unique_ptr<TdxRichEditPatternLinePainter>
TdxPrintingDocumentExporter::CreateVerticalLinePainter(IdxPatternLinePaintingSupport*) {
  return nullptr;
}

// An exporter that makes bricks has no painter to hand out, so asking for one raises. Base code
// that draws through Painter() must be overridden here before it can run.
TdxPainter* TdxPrintingDocumentExporter::Painter() const {
  RaiseNotImplemented(u"Painter");
}

bool TdxPrintingDocumentExporter::IsValidBounds(const TRect& ABounds) {
  return ABounds.Width() > 0 && ABounds.Height() > 0;
}

// Adds nothing for a colour that paints nothing, which lets callers pass backgrounds unchecked.
// Both tests have to come before ToReportColor: 0x00FFFFFF would turn into opaque white and cover
// the bricks added earlier.
void TdxPrintingDocumentExporter::FillRectangle(TdxAlphaColor AColor, const TRect& ABounds) {
  if (AColor == 0 || AColor == PrintingTransparent)
    return;
  auto* brick = FContainerCell->Add<TdxOfficeRectBrick>();
  brick->SetBounds(ABounds);
  brick->SetColor(ToReportColor(AColor));
}

// The size of one screen pixel in layout units, used as the least thickness of lines. It is at
// least 1, so a conversion that rounds to 0 cannot make a line vanish.
int32_t TdxPrintingDocumentExporter::ScreenPixel() const {
  return std::max(1, DocumentModel()->LayoutUnitConverter()->PixelsToLayoutUnits(
                         1, TdxCustomDocumentModel::GetDpiY()));
}

void TdxPrintingDocumentExporter::Export(TdxDocumentLayout* ALayout,
                                         TdxRichEditControlReportLink* ALink) {
  // The link and the measurer must be set before anything else: the page background and ExportPage
  // use the link, and AddTextBrick uses both. The link is kept as a plain pointer and is not owned
  // through it.
  FLink = ALink;
  FMeasurer = ALayout->MeasurerProvider()->Measurer();
  ApplyPageBackground();
  TdxPageCollection* pages = ALayout->Pages();
  const int32_t count = pages->Count();
  for (int32_t i = 0; i < count; ++i) {
    pages->GetItem(i)->ExportTo(this);
    // Progress in whole percent, rounded down: three pages report 33, 66 and 100. The product is
    // taken in 64 bits so that a large page number cannot overflow, and with no pages the loop
    // never gets to the division.
    FLink->ReportProgress(int32_t(int64_t(i + 1) * 100 / count));
  }
}

void TdxPrintingDocumentExporter::ApplyPageBackground() {
  // Without a background for the entire page the link is told so and given opaque white; otherwise
  // the document's page colour goes through ToReportColor, where 0 still means none.
  if (FLink->IsApplyBackgroundToEntirePage())
    FLink->SetPageBackground(true,
                             ToReportColor(DocumentModel()->DocumentSettings()->PageBackColor()));
  else
    FLink->SetPageBackground(false, 0xFFFFFFFF);
}

void TdxPrintingDocumentExporter::ExportPage(TdxPage* APage) {
  // The container is reset for each page, so the bricks that follow land in the new page's cell.
  FPageCell = FLink->AddPage(APage);
  FContainerCell = FPageCell;
  ExportPageContent(APage);
}

// Calls the base version by name. The override above would add another page to the report, while
// ExportLayoutContent needs the content of an inner layout's page placed in the current container.
void TdxPrintingDocumentExporter::ExportPageContent(TdxPage* APage) {
  TdxBoundedDocumentLayoutExporter::ExportPage(APage);
}

// ---- Rows and text -------------------------------------------------------------------

void TdxPrintingDocumentExporter::ExportRow(TdxRow* ARow) {
  if (!ARow->IsTableCellRow()) {
    TdxBoundedDocumentLayoutExporter::ExportRow(ARow);
    return;
  }
  // The previous container comes back on every way out, including the early return for an empty
  // row and an exception; otherwise later rows would end up inside this cell.
  TdxReportCell* old = FContainerCell;
  auto restore = ScopeClose([&] { FContainerCell = old; });
  auto* cell = old->Add<TdxOfficeBrick>();
  cell->SetBounds(old->Bounds());
  // Clipping stays off until the cell has its final bounds, since the row's items are still placed
  // in the outer container's coordinates.
  cell->SetClipChildren(false);
  FContainerCell = cell;
  TdxBoundedDocumentLayoutExporter::ExportRow(ARow);
  if (cell->Count() == 0)
    return;
  TdxTableCellViewInfo* info = static_cast<TdxTableCellRow*>(ARow)->CellViewInfo();
  const TRect bounds = info->TableViewInfo()->GetCellBounds(info);
  cell->SetBounds(bounds);
  // Items are placed relative to their cell, so moving the cell to its table position means
  // shifting them back by the same amount. With the cell at (300, 600), an item at (310, 620)
  // moves to (10, 20) and stays where it was on the page.
  cell->OffsetItems(-bounds.Left, -bounds.Top);
  cell->SetClipChildren(true);
}

TdxOfficeTextBrick* TdxPrintingDocumentExporter::AddTextBrick(TdxBox* ABox, const String& AText,
                                                              const TRect& ABounds) {
  TdxFontInfo* font = ABox->GetFontInfo(PieceTable());
  auto* brick = FContainerCell->Add<TdxOfficeTextBrick>();
  // The font has to be added before it is looked up by index below. The pool stores it at the
  // link's scale, so the printed font may differ in size from the one used for layout.
  const int32_t fontIndex = FLink->Report()->Fonts().Add(font, FLink->FontScaleFactor());
  // Measured again when formatting did not keep the run.
  const TdxTextViewInfo* info =
      AText.empty() || !FMeasurer ? nullptr : FMeasurer->GetTextViewInfo(AText, font);
  // The layout's glyphs place the text; the report draws it in a font of
  // its own, whose faces for characters its family lacks (a bullet of a
  // symbol font, CJK text) are numbered in the order that font met them:
  // the glyphs it draws are its own, or such characters print blank.
  const TdxFontInfo* printed = FLink->Report()->Fonts().Font(fontIndex);
  const FontShaping shaped = printed && info ? printed->Shape(AText) : FontShaping{};
  // Glyphs come from the printed font and advances from the layout, paired by index, so the two
  // counts must agree. If they differ, or there is no measurer or no text, the brick keeps the
  // text without glyphs.
  if (info && info->GlyphCount() > 0 && shaped.Glyphs.size() == info->Glyphs.size()) {
    std::vector<float> advances;
    GetGlyphAdvances(AText, info->Glyphs, info->CharacterWidths, info->GlyphAdvances, advances);
    std::vector<int32_t> widths(advances.size());
    for (size_t i = 0; i < advances.size(); ++i)
      widths[i] = int32_t(std::lround(advances[i]));
    brick->SetText(AText, shaped.Glyphs.data(), widths.data(), int32_t(shaped.Glyphs.size()));
  } else
    brick->SetText(AText);
  TRect bounds = ABounds;
  // The brick is shifted vertically by the font's Free() less its DrawingOffset(): 8 and 2 would
  // move it 6 units down. The background for the text colour is still looked up at the unshifted
  // bounds.
  bounds.Offset(0, font->Free() - font->DrawingOffset());
  brick->SetBounds(bounds);
  brick->SetColor(ToReportColor(
      ABox->GetActualForeColor(PieceTable(), TextColors(), GetActualBackColor(ABounds))));
  brick->SetFontIndex(fontIndex);
  return brick;
}

void TdxPrintingDocumentExporter::ExportTextBox(TdxTextBox* ABox) {
  AddTextBrick(ABox, GetBoxText(ABox), ABox->Bounds());
}

void TdxPrintingDocumentExporter::ExportSpecialTextBox(TdxSpecialTextBox* ABox) {
  ExportTextBox(ABox);
}

void TdxPrintingDocumentExporter::ExportLayoutDependentTextBox(TdxLayoutDependentTextBox* ABox) {
  AddTextBrick(ABox, GetBoxText(ABox), ABox->Bounds());
}

void TdxPrintingDocumentExporter::ExportHyphenBox(TdxHyphenBox* ABox) {
  ExportTextBox(ABox);
}

void TdxPrintingDocumentExporter::ExportNumberingListBox(TdxNumberingListBox* ABox) {
  AddTextBrick(ABox, GetBoxText(ABox), ABox->Bounds());
}

void TdxPrintingDocumentExporter::ExportLineNumberBox(TdxLineNumberBox* ABox) {
  AddTextBrick(ABox, GetBoxText(ABox), ABox->Bounds());
}

void TdxPrintingDocumentExporter::ExportTabSpaceBox(TdxTabSpaceBox* ABox) {
  // The leader is the text that fills the tab. A tab without one adds no brick, since its width
  // already shows in the positions of its neighbours.
  const String leader = GetTabLeaderText(ABox);
  if (!leader.empty())
    AddTextBrick(ABox, leader, ABox->Bounds());
}

void TdxPrintingDocumentExporter::ExportHighlightArea(const TdxHighlightArea& AArea) {
  auto* brick = FContainerCell->Add<TdxOfficeRectBrick>();
  brick->SetBounds(AArea.FBounds);
  brick->SetColor(ToReportColor(AArea.FColor));
}

// Shared by underlines and strikeouts; ACreate makes the brick for the line's type and adds it to
// the container. The vertical position comes from the line pattern, and the left and right edges
// from the box's clip bounds.
template <class TLine, class TCreate>
void TdxPrintingDocumentExporter::ExportCharacterLineBrick(TdxUnderlineBox* ABox, TLine* ALine,
                                                           TdxAlphaColor AColor, TCreate ACreate) {
  TdxLineBrick* brick = ACreate(ALine->Id());
  brick->SetTransparent(true);
  brick->SetColor(ToReportColor(AColor));
  TRect bounds = ALine->CalcLineBounds(ABox->UnderlineBounds(), ABox->UnderlineThickness());
  bounds.Left = ABox->ClipBounds().Left;
  bounds.Right = ABox->ClipBounds().Right;
  const int32_t pixel = ScreenPixel();
  // The offset is cut to whole units first, so 0.7 counts as no offset at all. A positive one
  // moves the line by at least a screen pixel: 1.4 becomes 1, and then 3 if a pixel is 3 units.
  int32_t offset = int32_t(ALine->CalcLinePenVerticalOffset(
      TdxRectF{float(bounds.Left), float(bounds.Top), float(bounds.Right), float(bounds.Bottom)}));
  if (offset != 0) {
    offset = std::max(offset, pixel);
    bounds.Offset(0, offset);
  }
  // The height must hold the whole pattern at one pixel per stripe. Two solid lines have a pattern
  // size of 3, counting the gap, so with a pixel of 3 units the brick is at least 9 units high.
  bounds.Bottom = std::max(bounds.Bottom, bounds.Top + pixel * brick->GetPatternSize());
  brick->SetBounds(bounds);
}

void TdxPrintingDocumentExporter::ExportUnderlineBox(TdxSimpleRow* ARow,
                                                     TdxUnderlineBox* AUnderlineBox) {
  // The box at the line's start index supplies both the colour and the type for the whole line.
  TdxBox* box = GetRowBoxConsideringNumberingListBox(ARow, AUnderlineBox->StartAnchorIndex());
  const TdxAlphaColor color = box->GetActualUnderlineColor(
      PieceTable(), TextColors(), GetActualBackColor(AUnderlineBox->UnderlineBounds()));
  TdxUnderline* line = DocumentModel()->UnderlineRepository()->GetPatternLineByType(
      box->GetFontUnderlineType(PieceTable()));
  ExportCharacterLineBrick(AUnderlineBox, line, color, [&](TdxRichEditUnderlineType AType) {
    return TdxLineBrick::CreateUnderlineBrick(FContainerCell, AType, true);
  });
}

void TdxPrintingDocumentExporter::ExportStrikeoutBox(TdxSimpleRow* ARow,
                                                     TdxUnderlineBox* AStrikeoutBox) {
  // Strikeouts use the same box class as underlines, so UnderlineBounds() here holds the
  // strikeout's position.
  TdxBox* box = GetRowBoxConsideringNumberingListBox(ARow, AStrikeoutBox->StartAnchorIndex());
  const TdxAlphaColor color = box->GetActualStrikeoutColor(
      PieceTable(), TextColors(), GetActualBackColor(AStrikeoutBox->UnderlineBounds()));
  TdxStrikeout* line = DocumentModel()->StrikeoutRepository()->GetPatternLineByType(
      box->GetFontStrikeoutType(PieceTable()));
  ExportCharacterLineBrick(AStrikeoutBox, line, color, [&](TdxRichEditStrikeoutType AType) {
    return TdxLineBrick::CreateStrikeoutBrick(FContainerCell, AType);
  });
}

// ---- Pictures ------------------------------------------------------------------------

namespace {

// The picture's pixels, a copy the report keeps after the document is
// gone; a picture without pixels of its own (a metafile) is drawn into
// one of ASize at 300 dots per inch.
std::shared_ptr<const Bitmap> PrintedPicture(TdxOfficeImage* AImage, const TSize& ASize) {
  if (!AImage)
    return nullptr;
  if (const Bitmap* bitmap = AImage->NativeBitmap())
    return std::shared_ptr<const Bitmap>(bitmap->Clone());
  // The size limits apply only to pictures that have to be drawn, as those with pixels of their
  // own were cloned above. Beyond them the result is null, and the callers add an image brick
  // without a picture.
  if (ASize.cx <= 0 || ASize.cy <= 0 || ASize.cx > 8192 || ASize.cy > 8192)
    return nullptr;
  std::unique_ptr<Bitmap> result = Bitmap::Create(ASize.cx, ASize.cy, 0x00FFFFFF);
  if (!result)
    return nullptr;
  result->SetResolution(300, 300);
  {
    // The inner scope ends the painter and the graphics before the bitmap they draw into is handed
    // over.
    TdxGraphics graphics(result.get());
    TdxGdiPlusPainter painter(&graphics);
    painter.DrawImage(AImage, TRect{0, 0, ASize.cx, ASize.cy}, TdxImageSizeMode::StretchImage);
  }
  return std::shared_ptr<const Bitmap>(std::move(result));
}

} // namespace

void TdxPrintingDocumentExporter::ExportInlinePictureBox(TdxInlinePictureBox* ABox) {
  TdxOfficeImage* image = ABox->GetImage(PieceTable(), ReadOnly());
  // Loading has to finish before PrintedPicture asks for the pixels.
  if (image)
    image->EnsureLoadComplete(0);
  const TRect& bounds = ABox->Bounds();
  auto* brick = FContainerCell->Add<TdxOfficeImageBrick>(
      PrintedPicture(image, TSize{bounds.Width(), bounds.Height()}));
  brick->SetBounds(bounds);
  brick->SetColor(0xFFFFFFFF);
}

void TdxPrintingDocumentExporter::ExportFloatingObjectPicture(TdxFloatingObjectBox* ABox,
                                                              TdxOfficeImageReference* APicture) {
  const TRect& bounds = ABox->ContentBounds();
  // Unlike an inline picture, a floating one with no width or height adds no brick.
  if (!IsValidBounds(bounds))
    return;
  if (APicture)
    APicture->EnsureLoadComplete(0);
  auto* brick = FContainerCell->Add<TdxOfficeImageBrick>(
      PrintedPicture(APicture, TSize{bounds.Width(), bounds.Height()}));
  brick->SetBounds(bounds);
  brick->SetTransparent(true);
}

void TdxPrintingDocumentExporter::ExportFloatingObjectShape(TdxFloatingObjectBox* ABox,
                                                            TdxShape* AShape) {
  const TRect content = ABox->ContentBounds();
  FillRectangle(AShape->FillColor(), content);
  // A negative width means no outline. A width of zero still gives one, because strip widens an
  // empty side to one unit.
  const int32_t width = GetShapeOutlinePenWidth(ABox->GetFloatingObjectRun(), ABox);
  if (width < 0)
    return;
  const TRect outer = ABox->Bounds();
  const TdxAlphaColor color = AShape->OutlineColor();
  auto strip = [&](int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom, bool AVertical) {
    if (AVertical && ARight <= ALeft)
      ARight = ALeft + 1;
    if (!AVertical && ABottom <= ATop)
      ABottom = ATop + 1;
    auto* brick = FContainerCell->Add<TdxOfficeRectBrick>();
    brick->SetBounds(TRect{ALeft, ATop, ARight, ABottom});
    brick->SetColor(ToReportColor(color));
  };
  // The outline is the space between the outer and the content bounds, split into four rectangles.
  // The left and right ones take the full height and the top and bottom ones fit between them, so
  // the corners are not painted twice.
  strip(outer.Left, outer.Top, content.Left, outer.Bottom, true);
  strip(content.Left, outer.Top, content.Right, content.Top, false);
  strip(content.Right, outer.Top, outer.Right, outer.Bottom, true);
  strip(content.Left, content.Bottom, content.Right, outer.Bottom, false);
}

void TdxPrintingDocumentExporter::ExportLayoutContent(TdxSimplePieceTable* APieceTable,
                                                      TdxDocumentLayout* ALayout) {
  // Boxes look up their fonts and colours through PieceTable(), so it must be that of the inner
  // text while this runs, and the outer one again afterwards, even after an exception. Only the
  // first page of the inner layout is exported.
  TdxSimplePieceTable* old = PieceTable();
  auto restore = ScopeClose([&] { SetPieceTable(old); });
  SetPieceTable(APieceTable);
  if (TdxPage* page = ALayout->Pages()->First())
    ExportPageContent(page);
}

void TdxPrintingDocumentExporter::ExportFloatingObjectTextBox(
    TdxFloatingObjectBox* ABox, TdxTextBoxFloatingObjectContent* AContent,
    TdxDocumentLayout* ALayout) {
  PushBackgroundLayer();
  auto pop = ScopeClose([&] { PopBackgroundLayer(); });
  // The fill has to be known before the text is exported, because AddTextBrick asks for the
  // background when it chooses the text colour. The layer is popped on leaving, so the fill does
  // not affect text outside the box.
  SetBackColor(ABox->GetFloatingObjectRun()->Shape()->FillColor(), ABox->ContentBounds());
  ExportLayoutContent(static_cast<TdxSimplePieceTable*>(AContent->TextBox()->PieceTable()),
                      ALayout);
}

void TdxPrintingDocumentExporter::ExportParagraphFrameTextBox(TdxParagraphFrameBox* ABox,
                                                              TdxDocumentLayout* ALayout) {
  ExportLayoutContent(ABox->PieceTable(), ALayout);
}

void TdxPrintingDocumentExporter::ExportFloatingObjectBox(TdxFloatingObjectBox* ABox) {
  // Without a transform the base splits the object into ordinary bricks. With one, the object
  // becomes a single picture, because bricks hold only upright rectangles. Upright text is
  // exported after that picture and so paints over it.
  const std::unique_ptr<TdxGPMatrix> transform = ABox->CreateBackwardTransformUnsafe();
  if (!transform) {
    TdxBoundedDocumentLayoutExporter::ExportFloatingObjectBox(ABox);
    return;
  }
  ExportRotatedFloatingObject(ABox, *transform);
  auto* content =
      dynamic_cast<TdxTextBoxFloatingObjectContent*>(ABox->GetFloatingObjectRun()->Content());
  if (content && ABox->DocumentLayout() && content->TextBoxProperties()->Upright())
    ExportUprightTextBox(ABox);
}

void TdxPrintingDocumentExporter::ExportRotatedFloatingObject(TdxFloatingObjectBox* ABox,
                                                              const TdxGPMatrix& ATransform) {
  const TRect& box = ABox->Bounds();
  const TRect bounds = GetTransformedBoundingRectangle(box, ATransform);
  const int32_t width = std::max(1, bounds.Width());
  const int32_t height = std::max(1, bounds.Height());
  // A picture too large to make is drawn smaller and stretched back.
  const double scale = std::min(
      {1.0, double(MaxRotatedPictureSide) / width, double(MaxRotatedPictureSide) / height});
  const int32_t pixelsX = std::max(1, int32_t(width * scale));
  const int32_t pixelsY = std::max(1, int32_t(height * scale));
  std::unique_ptr<Bitmap> picture = Bitmap::Create(pixelsX, pixelsY, 0x00FFFFFF);
  auto* gdiMeasurer = dynamic_cast<TdxGdiBoxMeasurer*>(FMeasurer);
  // Drawing into a bitmap needs the GDI measurer as well as the bitmap. Lacking either, four black
  // strips one pixel thick mark the bounding rectangle.
  if (!picture || !gdiMeasurer) {
    // Its frame at least: the place the object takes.
    const int32_t p = ScreenPixel();
    for (const TRect& side : {TRect{bounds.Left, bounds.Top, bounds.Left + p, bounds.Bottom},
                              TRect{bounds.Left, bounds.Top, bounds.Right, bounds.Top + p},
                              TRect{bounds.Right - p, bounds.Top, bounds.Right, bounds.Bottom},
                              TRect{bounds.Left, bounds.Bottom - p, bounds.Right, bounds.Bottom}})
      FillRectangle(0xFF000000, side);
    return;
  }
  // The resolution shrinks along with the pixel count, so the bitmap still covers the same area in
  // inches: at a scale of 0.5 it has half the pixels per side at 150 dots per inch.
  picture->SetResolution(float(300 * scale), float(300 * scale));
  {
    TdxGraphics graphics(picture.get());
    TdxGraphicsToLayoutUnitsModifier modifier(&graphics, DocumentModel()->LayoutUnitConverter());
    TdxRichEditGdiPainter painter(&graphics, gdiMeasurer);
    // Moves the centre of the unrotated box to the centre of the picture. A box of 100 by 40 at
    // (200, 300), turned by 90 degrees, needs a picture of 40 by 100; the shift is (-230, -270),
    // which takes the centre (250, 320) to (20, 50).
    graphics.TranslateWorldTransform(float(-box.Left + (width - box.Width()) / 2),
                                     float(-box.Top + (height - box.Height()) / 2));
    const TRect area{box.Left - (width - box.Width()) / 2, box.Top - (height - box.Height()) / 2, 0,
                     0};
    // A separate exporter draws the object, with this one's piece table and text colours. Its
    // bounds are the picture's area in document coordinates, 230 to 270 across and 270 to 370 down
    // in the example above.
    TdxGraphicsDocumentLayoutExporter exporter(
        DocumentModel(), &painter,
        std::make_unique<TdxWinFormsGraphicsDocumentLayoutExporterAdapter>(),
        TRect{area.Left, area.Top, area.Left + width, area.Top + height}, TextColors());
    exporter.SetPieceTable(PieceTable());
    exporter.SetDrawInactivePieceTableWithDifferentColor(false);
    exporter.ExportFloatingObjectBox(ABox);
  }
  auto* brick =
      FContainerCell->Add<TdxOfficeImageBrick>(std::shared_ptr<const Bitmap>(std::move(picture)));
  // Uses the clamped width and height, so an object that is flat after the transform still gets a
  // brick one unit thick.
  brick->SetBounds(TRect{bounds.Left, bounds.Top, bounds.Left + width, bounds.Top + height});
  brick->SetColor(0xFFFFFFFF);
  brick->SetTransparent(true);
}

// ---- Tables --------------------------------------------------------------------------

void TdxPrintingDocumentExporter::ExportTableRow(TdxTableRowViewInfoBase* ARow) {
  TdxTableRow* row = ARow->Row();
  // The table's colour holds unless the row has an exception that sets its own background.
  // FillRectangle drops the colour if it paints nothing.
  TdxAlphaColor color = row->Table()->BackgroundColor();
  if (TdxTableProperties* exception = row->TablePropertiesException())
    if (exception->UseBackgroundColor())
      color = exception->BackgroundColor();
  FillRectangle(color, ARow->GetBounds());
}

void TdxPrintingDocumentExporter::ExportTableCell(TdxTableCellViewInfo* ACell) {
  // The cell's own background goes first, so that the backgrounds of inner tables paint over it.
  // The current cell is set while those are exported and restored afterwards.
  FillRectangle(ACell->Cell()->GetActualBackgroundColor(), ACell->GetBackgroundBounds());
  TdxTableCellViewInfo* old = CurrentCell();
  auto restore = ScopeClose([&] { SetCurrentCell(old); });
  SetCurrentCell(ACell);
  ACell->ExportInnerTablesBackground(this);
}

void TdxPrintingDocumentExporter::ExportTableBorder(TdxTableBorderViewInfoBase* ABorder,
                                                    const TRect& ACellBounds) {
  const TdxBorderInfo* border = ABorder->Border();
  if (!border)
    return;
  const TdxBorderLineStyle style = border->Style();
  if (style == TdxBorderLineStyle::Nil || style == TdxBorderLineStyle::None ||
      style == TdxBorderLineStyle::Disabled)
    return;
  const float width = ABorder->Converter().ToLayoutUnits(
      static_cast<float>(TdxTableBorderCalculator::GetActualWidth(border)));
  const std::vector<float> compound = TdxTableBorderCalculator::GetDrawingCompoundArray(border);
  // The border painters keep using the wrapper until DrawBorder returns. It is declared before
  // them, so it is also destroyed after them.
  TdxPrinterPainterWrapper wrapper(this);
  std::unique_ptr<TdxTableBorderPainter> painter;
  // The array holds a start and an end for each stripe, so 4 values mean a double border and 6 a
  // triple one. Any other size is drawn as a single line, with a repository pattern unless the
  // style is Single.
  if (compound.size() == 4)
    painter = std::make_unique<TdxDoubleBorderPainter>(&wrapper, compound, width);
  else if (compound.size() == 6)
    painter = std::make_unique<TdxTripleBorderPainter>(&wrapper, compound, width);
  else {
    TdxUnderline* pattern =
        style == TdxBorderLineStyle::Single
            ? nullptr
            : DocumentModel()->BorderLineRepository()->GetCharacterLineByType(style);
    painter = std::make_unique<TdxSingleBorderPainter>(&wrapper, width, pattern);
  }
  painter->DrawBorder(ABorder, ACellBounds);
}

void TdxPrintingDocumentExporter::ExportTableBorderCorner(TdxCornerViewInfoBase* ACorner,
                                                          int32_t AX, int32_t AY) {
  // A missing corner, or one of the kind without a line, adds no bricks.
  if (!ACorner || dynamic_cast<TdxNoneLineCornerViewInfo*>(ACorner))
    return;
  TdxPrinterPainterWrapper wrapper(this);
  TdxTableCornerPainter painter;
  painter.DrawCorner(&wrapper, float(AX), float(AY), ACorner);
}

} // namespace zendrel
