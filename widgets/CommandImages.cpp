/*
 * Turns a command's image name into a QIcon that finds its picture late. CommandImage looks up the
 * name's row in the table and hands out an icon engine holding just the row number. The first
 * request to paint or measure that engine reaches ResolveCommandImage, which installs the theme,
 * tries the row's theme names in turn, and otherwise has GlyphIcon draw the picture. The result
 * stays in a cache with one slot per row, so engines of the same row, clones included, show the
 * same picture. The drawing helpers work in a 16-unit square, which GlyphIcon scales to each pixel
 * size.
 */
#include "widgets/CommandImages.h"

#include <QtGui/QIconEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include <array>
#include <optional>
#include <vector>

namespace zendrel {

namespace {

// What a glyph of our own shows; each is drawn on a 16-unit square.
enum class TdxCommandGlyph {
  None,
  CellAlignment,  // a cell with its text at one of nine places (Arg 0..8)
  ObjectPosition, // a page with a picture at one of nine places (Arg 0..8)
  TextWrap,       // text around a picture, by TdxCommandGlyphWrap (Arg)
  Columns,        // Arg columns of text
  DoubleUnderline,
  DoubleStrikeout,
  HeaderFooter,   // a page with its header (Arg 0) or footer (1) marked
  DifferentPages, // two pages, the first (Arg 0) or the outer sides (1) marked
  Break,          // a page break (Arg 0 next, 1 odd, 2 even page) or a column break (3)
  PageField,      // a page with its number (Arg 0) or the page count (1)
  Orientation,    // a portrait (Arg 0) or landscape (1) page
  PaperSize,      // two pages of different sizes
  Margins,        // a page with its margins
  LineNumbers,    // numbered lines
  TableAutoFit,   // a table fitted to its contents (0), the window (1) or fixed (2)
  TableCells,     // a table with cells inserted (Arg 0) or deleted (1)
  DeleteTable,    // a table struck out
  SplitTable,     // a table in two parts
  DocumentView,   // the draft (Arg 0) or simple (1) view's text
  FieldCodes,     // braces around a field's code (Arg 0), its result (1), merged data (2)
  ShowWhitespace, // the paragraph mark
};
// Left unscoped so that a value converts by itself to the int Arg of a table row. PaintWrapGlyph
// compares by name, so the order of the values carries no meaning.
enum TdxCommandGlyphWrap {
  cgwSquare,
  cgwTight,
  cgwThrough,
  cgwTopAndBottom,
  cgwBehind,
  cgwInFront
};

// One row of the image table. A row gives either theme names or a glyph; if one gave both, a theme
// icon that was found would win, because ResolveCommandImage looks there before it draws.
struct TdxCommandImageEntry {
  // The lookup key, which must equal the command's name in full, folder part included. The doubled
  // backslash in the literals is one backslash in the string.
  const char16_t* ImageName;
  // The theme's icons, tried in turn, separated by spaces; nil where the
  // glyph is always ours.
  const char* ThemeNames;
  // Left out in the rows that name theme icons, so the default None applies there.
  TdxCommandGlyph Glyph = TdxCommandGlyph::None;
  // Picks the variant of the glyph and means something different for each one, as the notes on the
  // enum say. Glyphs with a single form ignore it.
  int Arg = 0;
};

// Every image a command of the editor names.
const TdxCommandImageEntry CommandImageEntries[] = {
    {u"Actions\\AI.png", "tools-wizard"},
    {u"Actions\\Bookmark.png", "bookmark-new bookmarks"},
    {u"Actions\\Close.png", "window-close dialog-close"},
    {u"Actions\\New.png", "document-new"},
    {u"Actions\\Open.png", "document-open"},
    {u"Actions\\SelectAll2.png", "edit-select-all"},
    {u"Alignment\\MergeCells.png", "edit-table-cell-merge mergecell"},
    {u"Arrange\\BehindText.png", nullptr, TdxCommandGlyph::TextWrap, cgwBehind},
    {u"Arrange\\BringForward.png", "object-order-raise"},
    {u"Arrange\\BringToFront.png", "object-order-front"},
    {u"Arrange\\BringToFrontOfText.png", nullptr, TdxCommandGlyph::TextWrap, cgwInFront},
    {u"Arrange\\InFrontOfText.png", nullptr, TdxCommandGlyph::TextWrap, cgwInFront},
    {u"Arrange\\SendBackward.png", "object-order-lower"},
    {u"Arrange\\SendBehindText.png", nullptr, TdxCommandGlyph::TextWrap, cgwBehind},
    {u"Arrange\\SendToBack.png", "object-order-back"},
    {u"Arrange\\Square.png", nullptr, TdxCommandGlyph::TextWrap, cgwSquare},
    {u"Arrange\\Through.png", nullptr, TdxCommandGlyph::TextWrap, cgwThrough},
    {u"Arrange\\Tight.png", nullptr, TdxCommandGlyph::TextWrap, cgwTight},
    {u"Arrange\\TopAndBottom.png", nullptr, TdxCommandGlyph::TextWrap, cgwTopAndBottom},
    {u"Arrange\\WithTextWrapping_TopLeft.png", nullptr, TdxCommandGlyph::ObjectPosition, 0},
    {u"Arrange\\WithTextWrapping_TopCenter.png", nullptr, TdxCommandGlyph::ObjectPosition, 1},
    {u"Arrange\\WithTextWrapping_TopRight.png", nullptr, TdxCommandGlyph::ObjectPosition, 2},
    {u"Arrange\\WithTextWrapping_CenterLeft.png", nullptr, TdxCommandGlyph::ObjectPosition, 3},
    {u"Arrange\\WithTextWrapping_CenterCenter.png", nullptr, TdxCommandGlyph::ObjectPosition, 4},
    {u"Arrange\\WithTextWrapping_CenterRight.png", nullptr, TdxCommandGlyph::ObjectPosition, 5},
    {u"Arrange\\WithTextWrapping_BottomLeft.png", nullptr, TdxCommandGlyph::ObjectPosition, 6},
    {u"Arrange\\WithTextWrapping_BottomCenter.png", nullptr, TdxCommandGlyph::ObjectPosition, 7},
    {u"Arrange\\WithTextWrapping_BottomRight.png", nullptr, TdxCommandGlyph::ObjectPosition, 8},
    {u"Content\\Image.png", "insert-image"},
    {u"Edit\\Copy.png", "edit-copy"},
    {u"Edit\\Cut.png", "edit-cut"},
    {u"Edit\\Paste.png", "edit-paste"},
    {u"Find\\Find.png", "edit-find"},
    {u"Format\\AlignCenter.png", "format-justify-center"},
    {u"Format\\AlignJustify.png", "format-justify-fill"},
    {u"Format\\AlignLeft.png", "format-justify-left"},
    {u"Format\\AlignRight.png", "format-justify-right"},
    {u"Format\\Bold.png", "format-text-bold"},
    {u"Format\\ChangeFontStyle.png", "format-text-capitalize format-text-uppercase"},
    {u"Format\\Columns.png", nullptr, TdxCommandGlyph::Columns, 2},
    {u"Format\\FillBackground.png", "format-fill-color paper-color"},
    {u"Format\\Font.png", "dialog-text-and-font font-face"},
    {u"Format\\FontSize.png", "format-font-size-more"},
    {u"Format\\FontSizeDecrease.png", "format-font-size-less"},
    {u"Format\\FontSizeIncrease.png", "format-font-size-more"},
    {u"Format\\IndentDecrease.png", "format-indent-less"},
    {u"Format\\IndentIncrease.png", "format-indent-more"},
    {u"Format\\Italic.png", "format-text-italic"},
    {u"Format\\LineSpacingOptions.png", "format-line-spacing-normal"},
    {u"Format\\ListBullets.png", "format-list-unordered"},
    {u"Format\\ListMultilevel.png", "view-list-tree"},
    {u"Format\\ListNumbers.png", "format-list-ordered"},
    {u"Format\\Paragraph.png", nullptr, TdxCommandGlyph::ShowWhitespace},
    {u"Format\\Replace.png", "edit-find-replace"},
    {u"Format\\ShowHidden.png", nullptr, TdxCommandGlyph::ShowWhitespace},
    {u"Format\\Strikeout.png", "format-text-strikethrough"},
    {u"Format\\StrikeoutDouble.png", nullptr, TdxCommandGlyph::DoubleStrikeout},
    {u"Format\\Subscript.png", "format-text-subscript"},
    {u"Format\\Superscript.png", "format-text-superscript"},
    {u"Format\\Underline.png", "format-text-underline"},
    {u"Format\\UnderlineDouble.png", nullptr, TdxCommandGlyph::DoubleUnderline},
    {u"Grid\\Grid.png", "show-grid view-grid"},
    {u"History\\Redo.png", "edit-redo"},
    {u"History\\Undo.png", "edit-undo"},
    {u"Pages\\InsertPageBreak.png", "insert-page-break"},
    {u"Pages\\PageMargins.png", nullptr, TdxCommandGlyph::Margins},
    {u"Pages\\PageOrientationLandscape.png", nullptr, TdxCommandGlyph::Orientation, 1},
    {u"Pages\\PageOrientationPortrait.png", nullptr, TdxCommandGlyph::Orientation, 0},
    {u"Pages\\PaperSize.png", nullptr, TdxCommandGlyph::PaperSize},
    {u"Print\\Preview.png", "document-print-preview"},
    {u"Print\\PrintDialog.png", "document-print"},
    {u"RichEdit\\AddParagraphToTableOfContents.png", "insert-table-of-contents"},
    {u"RichEdit\\AlignTopLeft.png", nullptr, TdxCommandGlyph::CellAlignment, 0},
    {u"RichEdit\\AlignTopCenter.png", nullptr, TdxCommandGlyph::CellAlignment, 1},
    {u"RichEdit\\AlignTopRight.png", nullptr, TdxCommandGlyph::CellAlignment, 2},
    {u"RichEdit\\AlignMiddleLeft.png", nullptr, TdxCommandGlyph::CellAlignment, 3},
    {u"RichEdit\\AlignMiddleCenter.png", nullptr, TdxCommandGlyph::CellAlignment, 4},
    {u"RichEdit\\AlignMiddleRight.png", nullptr, TdxCommandGlyph::CellAlignment, 5},
    {u"RichEdit\\AlignBottomLeft.png", nullptr, TdxCommandGlyph::CellAlignment, 6},
    {u"RichEdit\\AlignBottomCenter.png", nullptr, TdxCommandGlyph::CellAlignment, 7},
    {u"RichEdit\\AlignBottomRight.png", nullptr, TdxCommandGlyph::CellAlignment, 8},
    {u"RichEdit\\BorderBottom.png", "format-border-set-bottom"},
    {u"RichEdit\\BorderInsideHorizontal.png", "format-border-set-internal-horizontal"},
    {u"RichEdit\\BorderInsideVertical.png", "format-border-set-internal-vertical"},
    {u"RichEdit\\BorderLeft.png", "format-border-set-left"},
    {u"RichEdit\\BorderNone.png", "format-border-set-none"},
    {u"RichEdit\\BorderRight.png", "format-border-set-right"},
    {u"RichEdit\\BorderTop.png", "format-border-set-top"},
    {u"RichEdit\\BordersAll.png", "format-border-set-all"},
    {u"RichEdit\\BordersInside.png", "format-border-set-internal"},
    {u"RichEdit\\BordersOutside.png", "format-border-set-external"},
    {u"RichEdit\\ColumnsOne.png", nullptr, TdxCommandGlyph::Columns, 1},
    {u"RichEdit\\ColumnsTwo.png", nullptr, TdxCommandGlyph::Columns, 2},
    {u"RichEdit\\ColumnsThree.png", nullptr, TdxCommandGlyph::Columns, 3},
    {u"RichEdit\\DeleteTable.png", nullptr, TdxCommandGlyph::DeleteTable},
    {u"RichEdit\\DeleteTableCells.png", nullptr, TdxCommandGlyph::TableCells, 1},
    {u"RichEdit\\DeleteTableColumns.png", "edit-table-delete-column"},
    {u"RichEdit\\DeleteTableRows.png", "edit-table-delete-row"},
    {u"RichEdit\\DifferentFirstPage.png", nullptr, TdxCommandGlyph::DifferentPages, 0},
    {u"RichEdit\\DifferentOddEvenPages.png", nullptr, TdxCommandGlyph::DifferentPages, 1},
    {u"RichEdit\\DraftView.png", nullptr, TdxCommandGlyph::DocumentView, 0},
    {u"RichEdit\\FloatingObjectFillColor.png", "format-fill-color"},
    {u"RichEdit\\FloatingObjectLayoutOptions.png", "configure document-properties"},
    {u"RichEdit\\FloatingObjectOutlineColor.png", "format-stroke-color"},
    {u"RichEdit\\FontColor.png", "format-text-color"},
    {u"RichEdit\\Footer.png", nullptr, TdxCommandGlyph::HeaderFooter, 1},
    {u"RichEdit\\GoToFooter.png", nullptr, TdxCommandGlyph::HeaderFooter, 1},
    {u"RichEdit\\GoToHeader.png", nullptr, TdxCommandGlyph::HeaderFooter, 0},
    {u"RichEdit\\GoToNextHeaderFooter.png", "go-next-view-page go-next"},
    {u"RichEdit\\GoToPreviousHeaderFooter.png", "go-previous-view-page go-previous"},
    {u"RichEdit\\Header.png", nullptr, TdxCommandGlyph::HeaderFooter, 0},
    {u"RichEdit\\Highlight.png", "draw-highlight"},
    {u"RichEdit\\Hyperlink.png", "insert-link edit-link"},
    {u"RichEdit\\InsertCaption.png", "insert-text"},
    {u"RichEdit\\InsertColumnBreak.png", nullptr, TdxCommandGlyph::Break, 3},
    {u"RichEdit\\InsertDataField.png", nullptr, TdxCommandGlyph::FieldCodes, 2},
    {u"RichEdit\\InsertEquationCaption.png", "insert-math-expression"},
    {u"RichEdit\\InsertFigureCaption.png", "insert-image"},
    {u"RichEdit\\InsertPageCount.png", nullptr, TdxCommandGlyph::PageField, 1},
    {u"RichEdit\\InsertPageNumber.png", nullptr, TdxCommandGlyph::PageField, 0},
    {u"RichEdit\\InsertSectionBreakEvenPage.png", nullptr, TdxCommandGlyph::Break, 2},
    {u"RichEdit\\InsertSectionBreakNextPage.png", nullptr, TdxCommandGlyph::Break, 0},
    {u"RichEdit\\InsertSectionBreakOddPage.png", nullptr, TdxCommandGlyph::Break, 1},
    {u"RichEdit\\InsertTableCaption.png", "insert-table"},
    {u"RichEdit\\InsertTableCells.png", nullptr, TdxCommandGlyph::TableCells, 0},
    {u"RichEdit\\InsertTableColumnsToTheLeft.png", "edit-table-insert-column-left"},
    {u"RichEdit\\InsertTableColumnsToTheRight.png", "edit-table-insert-column-right"},
    {u"RichEdit\\InsertTableOfCaptions.png", "insert-table-of-contents"},
    {u"RichEdit\\InsertTableOfContents.png", "insert-table-of-contents"},
    {u"RichEdit\\InsertTableOfEquations.png", "insert-table-of-contents"},
    {u"RichEdit\\InsertTableOfFigures.png", "insert-table-of-contents"},
    {u"RichEdit\\InsertTableRowsAbove.png", "edit-table-insert-row-above"},
    {u"RichEdit\\InsertTableRowsBelow.png", "edit-table-insert-row-below"},
    {u"RichEdit\\InsertTextBox.png", "insert-text-frame"},
    {u"RichEdit\\LineNumbering.png", nullptr, TdxCommandGlyph::LineNumbers},
    {u"RichEdit\\LinkToPrevious.png", "insert-link edit-link"},
    {u"RichEdit\\MailMerge.png", "mail-message-new"},
    {u"RichEdit\\PrintLayoutView.png", "view-pages-single"},
    {u"RichEdit\\RulerHorizontal.png", "kruler-north"},
    {u"RichEdit\\RulerVertical.png", "kruler-west"},
    {u"RichEdit\\ShowAllFieldCodes.png", nullptr, TdxCommandGlyph::FieldCodes, 0},
    {u"RichEdit\\ShowAllFieldResults.png", nullptr, TdxCommandGlyph::FieldCodes, 1},
    {u"RichEdit\\SimpleView.png", nullptr, TdxCommandGlyph::DocumentView, 1},
    {u"RichEdit\\SpellCheck.png", "tools-check-spelling"},
    {u"RichEdit\\SplitTable.png", nullptr, TdxCommandGlyph::SplitTable},
    {u"RichEdit\\SplitTableCells.png", "edit-table-cell-split"},
    {u"RichEdit\\Symbol.png", "format-text-symbol"},
    {u"RichEdit\\TableAutoFitContents.png", nullptr, TdxCommandGlyph::TableAutoFit, 0},
    {u"RichEdit\\TableAutoFitWindow.png", nullptr, TdxCommandGlyph::TableAutoFit, 1},
    {u"RichEdit\\TableFixedColumnWidth.png", nullptr, TdxCommandGlyph::TableAutoFit, 2},
    {u"RichEdit\\TableProperties.png", "document-properties"},
    {u"RichEdit\\ToggleFieldCodes.png", nullptr, TdxCommandGlyph::FieldCodes, 0},
    {u"RichEdit\\UpdateField.png", "view-refresh"},
    {u"RichEdit\\UpdateTableOfContents.png", "view-refresh"},
    {u"RichEdit\\ViewMergedData.png", nullptr, TdxCommandGlyph::FieldCodes, 2},
    {u"RichEdit\\ViewTableGridlines.png", "show-grid view-grid"},
    {u"Save\\Save.png", "document-save"},
    {u"Save\\SaveAs.png", "document-save-as"},
    {u"Setup\\PageSetup.png", "document-properties"},
    {u"SpreadSheet\\DeleteHyperlink.png", "gnumeric-link-delete edit-clone-unlink"},
    {u"Zoom\\ZoomIn.png", "zoom-in"},
    {u"Zoom\\ZoomOut.png", "zoom-out"},
};

// Kept as an int because rows are numbered with int and -1 stands for "not found". It also sets
// the number of slots in the cache, so a row added to the table gets its slot without further
// work.
constexpr int CommandImageCount = static_cast<int>(std::size(CommandImageEntries));

// Read both by the code that sets the theme and by the function that reports its name, so the two
// cannot disagree.
const QString CommandImageTheme = QStringLiteral("breeze");

// Walks the table from the top and gives the row number of the first match, or -1. If a name were
// entered twice, the later row would never be reached. The number stays the row's identity from
// here on: it indexes both the table and the cache.
int FindCommandImage(StringView AImageName) {
  for (int i = 0; i < CommandImageCount; ++i)
    if (AImageName == CommandImageEntries[i].ImageName)
      return i;
  return -1;
}

// Splits the names at each space, so "bookmark-new bookmarks" gives two names in the order they
// are tried. They must be separated by exactly one space, since a second would add an empty name.
// A null pointer is handled apart, because splitting an empty string would give a list of one
// empty name and not an empty list.
QStringList ThemeNamesOf(const TdxCommandImageEntry& AEntry) {
  return AEntry.ThemeNames ? QString::fromLatin1(AEntry.ThemeNames).split(QLatin1Char(' '))
                           : QStringList();
}

// ---- Glyphs ----

// The theme's ink and accent, so the glyphs sit well beside its icons.
const QColor GlyphInk(0x23, 0x26, 0x29);
const QColor GlyphAccent(0x3D, 0xAE, 0xE9);
// Grey for what should stay in the background: the text lines on a page, an unmarked header, a
// field's result.
const QColor GlyphText(0x7F, 0x8C, 0x8D);
// Fills pages and table cells, so a sheet hides whatever was drawn beneath it.
const QColor GlyphPaper(0xFC, 0xFC, 0xFC);
const QColor GlyphRed(0xDA, 0x44, 0x53);
const QColor GlyphGreen(0x27, 0xAE, 0x60);

// Draws a horizontal line one unit thick. The flat cap makes it end exactly at AX1 and AX2, which
// the column and wrap glyphs rely on for their gaps. A y ending in .5 fills one whole pixel row at
// 16 pixels: 1.5 covers 1 to 2. Like the other helpers, it leaves its own pen in the painter, so a
// caller must set its pen again before drawing anything else.
void GlyphLine(QPainter& APainter, qreal AX1, qreal AY, qreal AX2, const QColor& AColor) {
  APainter.setPen(QPen(AColor, 1.0, Qt::SolidLine, Qt::FlatCap));
  APainter.drawLine(QPointF(AX1, AY), QPointF(AX2, AY));
}

// A page from (AX, AY) of the size, with lines of text from AFirstLine.
void GlyphPage(QPainter& APainter, const QRectF& APage, bool ALines = true) {
  // The one-unit outline is centred on the rectangle's edge, which is why callers pass corners at
  // .5: a left edge at 2.5 covers 2 to 3.
  APainter.setPen(QPen(GlyphInk, 1.0));
  APainter.setBrush(GlyphPaper);
  APainter.drawRect(APage);
  if (!ALines)
    return;
  // Starts three units below the top edge and stops short of the bottom one. A page from 0.5 to
  // 15.5 gets six lines, at 3.5, 5.5 and so on to 13.5; a landscape page from 3 to 13 gets three,
  // at 6, 8 and 10.
  for (qreal y = APage.top() + 3; y < APage.bottom() - 1.5; y += 2)
    GlyphLine(APainter, APage.left() + 2, y, APage.right() - 2, GlyphText);
}

// Draws the frame, then only the inner lines, so one row or one column adds no line of its own.
// Both counts must be at least 1.
void GlyphTable(QPainter& APainter, const QRectF& ATable, int ARows, int AColumns) {
  APainter.setPen(QPen(GlyphInk, 1.0));
  APainter.setBrush(GlyphPaper);
  APainter.drawRect(ATable);
  for (int r = 1; r < ARows; ++r) {
    // The height is a qreal, so the division keeps its fraction. A table 12 high from 0.5 with
    // three rows has its lines at 4.5 and 8.5.
    const qreal y = ATable.top() + ATable.height() * r / ARows;
    APainter.drawLine(QPointF(ATable.left(), y), QPointF(ATable.right(), y));
  }
  for (int c = 1; c < AColumns; ++c) {
    const qreal x = ATable.left() + ATable.width() * c / AColumns;
    APainter.drawLine(QPointF(x, ATable.top()), QPointF(x, ATable.bottom()));
  }
}

// ARadius is the reach along each axis, not along the diagonal, and the round caps add one more
// unit. Around (12, 12) with 2.5 the strokes end at 14.5 and the caps at 15.5, just inside the
// square.
void GlyphCross(QPainter& APainter, const QPointF& ACentre, qreal ARadius, const QColor& AColor) {
  APainter.setPen(QPen(AColor, 2.0, Qt::SolidLine, Qt::RoundCap));
  APainter.drawLine(ACentre + QPointF(-ARadius, -ARadius), ACentre + QPointF(ARadius, ARadius));
  APainter.drawLine(ACentre + QPointF(-ARadius, ARadius), ACentre + QPointF(ARadius, -ARadius));
}

// The same measure as the cross: around (12, 12) with a radius of 3 the arms end at 15 and their
// caps touch 16, the edge of the square. A larger radius there would be cut off.
void GlyphPlus(QPainter& APainter, const QPointF& ACentre, qreal ARadius, const QColor& AColor) {
  APainter.setPen(QPen(AColor, 2.0, Qt::SolidLine, Qt::RoundCap));
  APainter.drawLine(ACentre + QPointF(-ARadius, 0), ACentre + QPointF(ARadius, 0));
  APainter.drawLine(ACentre + QPointF(0, -ARadius), ACentre + QPointF(0, ARadius));
}

// A letter of the glyph's own: strokes, never a font, so it looks the same
// on every machine.
void GlyphLetter(QPainter& APainter, char ALetter) {
  QPainterPath path;
  switch (ALetter) {
  // Both strokes and the curve stay above about y 11, which leaves room for the two underlines at
  // 12.5 and 14.5.
  case 'U':
    path.moveTo(4, 1.5);
    path.lineTo(4, 7.5);
    path.cubicTo(4, 11, 12, 11, 12, 7.5);
    path.lineTo(12, 1.5);
    break;
  case 'S':
    path.moveTo(12, 3);
    path.cubicTo(10, 0.5, 4, 1, 4.5, 4);
    path.cubicTo(5, 7, 11.5, 6, 11.5, 9.5);
    path.cubicTo(11.5, 13, 5, 13, 4, 10.5);
    break;
  // A letter without strokes here leaves the path empty, so nothing is drawn.
  default:
    break;
  }
  APainter.setPen(QPen(GlyphInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // drawPath also fills with the current brush, so without this a brush left by earlier drawing
  // would fill the bowl of the letter.
  APainter.setBrush(Qt::NoBrush);
  APainter.drawPath(path);
}

// Draws seven lines of text and a picture in the middle. What tells the kinds apart is the shape
// of the picture, how far the lines beside it run, and whether the picture is painted before or
// after them. Tight and through share one drawing.
void PaintWrapGlyph(QPainter& APainter, int AKind) {
  const QRectF picture(5.5, 4.5, 5, 6);
  // Called exactly once per glyph, from one of two places: before the text when the picture lies
  // behind it, after the text in the other kinds. It sets its own pen and brush, since the lines
  // drawn in between change the pen.
  const auto pictureShape = [&] {
    APainter.setPen(QPen(GlyphAccent.darker(130), 1.0));
    // Behind the text the picture is paler, so the ink lines that cross it stay readable.
    APainter.setBrush(AKind == cgwBehind ? GlyphAccent.lighter(150) : GlyphAccent);
    if (AKind == cgwTight || AKind == cgwThrough)
      APainter.drawEllipse(picture);
    else
      APainter.drawRect(picture);
  };
  if (AKind == cgwBehind)
    pictureShape();
  for (qreal y = 1.5; y < 15; y += 2) {
    // Tells whether a line is level with the picture, with half a unit added for the line's own
    // thickness. The picture spans 4.5 to 10.5, so of the lines from 1.5 to 13.5 those at 5.5, 7.5
    // and 9.5 count.
    const bool beside = y > picture.top() - 0.5 && y < picture.bottom() + 0.5;
    if (!beside || AKind == cgwBehind || AKind == cgwInFront) {
      // In front of the text the lines run full width as well; the picture painted afterwards
      // covers their middle.
      GlyphLine(APainter, 1, y, 15, GlyphInk);
    } else if (AKind != cgwTopAndBottom) {
      // Square leaves one unit free, so its lines stop at 4.5 and resume at 11.5. Tight and
      // through run up to the picture's bounds at 5.5 and 10.5, where the ellipse curves away from
      // them. Top-and-bottom draws no line here at all.
      const qreal gap = AKind == cgwSquare ? 1.0 : 0.0;
      GlyphLine(APainter, 1, y, picture.left() - gap, GlyphInk);
      GlyphLine(APainter, picture.right() + gap, y, 15, GlyphInk);
    }
  }
  if (AKind != cgwBehind)
    pictureShape();
}

// A column break has a drawing of its own and returns early. The page breaks share one drawing and
// differ only in the dots, whose number is AKind itself.
void PaintBreakGlyph(QPainter& APainter, int AKind) {
  if (AKind == 3) {
    // Two columns, the first ending early, a dashed break under its end.
    for (qreal y = 2; y < 15; y += 2) {
      // The left column keeps only the lines at 2, 4 and 6, which leaves the space where the
      // dashed break goes at 10.
      if (y < 8)
        GlyphLine(APainter, 1, y, 7, GlyphInk);
      GlyphLine(APainter, 9, y, 15, GlyphInk);
    }
    APainter.setPen(QPen(GlyphAccent, 1.0, Qt::DashLine));
    APainter.drawLine(QPointF(1, 10), QPointF(7, 10));
    return;
  }
  APainter.setPen(QPen(GlyphInk, 1.0));
  APainter.setBrush(GlyphPaper);
  // The two sheets start above the square and end below it, so they are cut off at its edges and
  // show only the foot of one page and the head of the next, with the break at 8 between them.
  APainter.drawRect(QRectF(2.5, -1, 11, 6));
  APainter.drawRect(QRectF(2.5, 11, 11, 6));
  APainter.setPen(QPen(GlyphAccent, 1.5, Qt::DashLine));
  APainter.drawLine(QPointF(0, 8), QPointF(16, 8));
  // Odd and even breaks mark their page with one or two dots.
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(GlyphInk);
  // Kind 0 runs no turn and leaves the page unmarked. Kind 1 puts a dot at x 6, kind 2 adds one at
  // x 10.
  for (int dot = 0; dot < AKind; ++dot)
    APainter.drawEllipse(QPointF(6 + dot * 4, 14), 1.2, 1.2);
}

// Draws one glyph in 16-unit coordinates on a painter already scaled by GlyphIcon. AArg is not
// checked, so the table must keep it within the range its glyph expects. There is no default case,
// which lets a compiler that checks enum switches report a glyph added without a drawing. Each
// case sets the pens and brushes it needs, as helpers called before may have changed them.
void PaintGlyph(QPainter& APainter, TdxCommandGlyph AGlyph, int AArg) {
  switch (AGlyph) {
  case TdxCommandGlyph::None:
    break;
  case TdxCommandGlyph::CellAlignment: {
    APainter.setPen(QPen(GlyphInk, 1.0));
    APainter.setBrush(GlyphPaper);
    APainter.drawRect(QRectF(0.5, 0.5, 15, 15));
    // AArg counts the nine places row by row: the quotient by 3 is the row, the remainder the
    // column. Place 5 is row 1, column 2, so its first line lies at 6.5, right-aligned.
    const qreal top = 2.5 + (AArg / 3) * 4.0;
    for (int line = 0; line < 3; ++line) {
      const qreal width = line == 1 ? 5.0 : 7.0;
      // The middle line is shorter, which is what makes the alignment visible. At the right edge
      // the long lines start at 6.5 and the short one at 8.5, all ending at 13.5.
      const qreal left = AArg % 3 == 0 ? 2.5 : AArg % 3 == 1 ? 8 - width / 2 : 13.5 - width;
      GlyphLine(APainter, left, top + line * 2.0, left + width, GlyphAccent.darker(120));
    }
    break;
  }
  case TdxCommandGlyph::ObjectPosition: {
    GlyphPage(APainter, QRectF(2.5, 0.5, 11, 15));
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(GlyphAccent);
    // Uses the same row and column split as the cell glyph. Place 8 puts the picture at (9.5,
    // 10.5), so it ends at (12.5, 14.5), one unit inside the page's corner.
    APainter.drawRect(QRectF(3.5 + (AArg % 3) * 3.0, 1.5 + (AArg / 3) * 4.5, 3, 4));
    break;
  }
  case TdxCommandGlyph::TextWrap:
    PaintWrapGlyph(APainter, AArg);
    break;
  case TdxCommandGlyph::Columns: {
    const qreal gap = 1.5;
    // Shares 15 units among the columns after taking off the gaps, so AArg must be at least 1.
    // Three columns are (15 - 3) / 3 = 4 wide and start at 0.5, 6 and 11.5; the last ends at 15.5.
    const qreal width = (15 - gap * (AArg - 1)) / AArg;
    for (int c = 0; c < AArg; ++c)
      for (qreal y = 1.5; y < 15; y += 2)
        GlyphLine(APainter, 0.5 + c * (width + gap), y, 0.5 + c * (width + gap) + width, GlyphInk);
    break;
  }
  case TdxCommandGlyph::DoubleUnderline:
    GlyphLetter(APainter, 'U');
    GlyphLine(APainter, 2, 12.5, 14, GlyphAccent.darker(120));
    GlyphLine(APainter, 2, 14.5, 14, GlyphAccent.darker(120));
    break;
  case TdxCommandGlyph::DoubleStrikeout:
    GlyphLetter(APainter, 'S');
    GlyphLine(APainter, 1, 5.5, 15, GlyphRed);
    GlyphLine(APainter, 1, 7.5, 15, GlyphRed);
    break;
  case TdxCommandGlyph::HeaderFooter: {
    GlyphPage(APainter, QRectF(2.5, 0.5, 11, 15), false);
    for (qreal y = 6; y < 11; y += 2)
      GlyphLine(APainter, 4.5, y, 11.5, GlyphText);
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(GlyphAccent);
    // The band lies at 1.5 to 4.5 or at 11.5 to 14.5, clear of the grey text lines at 6, 8 and 10.
    APainter.drawRect(QRectF(3.5, AArg == 0 ? 1.5 : 11.5, 9, 3));
    break;
  }
  case TdxCommandGlyph::DifferentPages: {
    for (int page = 0; page < 2; ++page) {
      const QRectF sheet(0.5 + page * 8, 2.5, 7, 11);
      GlyphPage(APainter, sheet, false);
      // With Arg 0 only the first page gets the accent and the second a grey band. With Arg 1 both
      // are marked, and the position of the band makes the difference.
      const bool marked = AArg == 0 ? page == 0 : true;
      APainter.setPen(Qt::NoPen);
      APainter.setBrush(marked ? GlyphAccent : GlyphText);
      const qreal width = AArg == 1 ? 3.0 : 5.0;
      // For odd and even pages the band moves to the outer side: on the left page it runs from 1.5
      // to 4.5, on the right one from 11.5 to 14.5.
      const qreal left = AArg == 1 && page == 1 ? sheet.right() - 1 - width : sheet.left() + 1;
      APainter.drawRect(QRectF(left, 3.5, width, 2));
    }
    break;
  }
  case TdxCommandGlyph::Break:
    PaintBreakGlyph(APainter, AArg);
    break;
  case TdxCommandGlyph::PageField: {
    GlyphPage(APainter, QRectF(2.5, 0.5, 11, 15), false);
    // Set once for all the signs, so the grey text lines must come after them: GlyphLine would
    // replace this pen.
    APainter.setPen(QPen(GlyphAccent.darker(130), 1.2));
    // A "#" at the page's foot, the count a second one beside it.
    const qreal x = AArg == 0 ? 6.5 : 4.5;
    // AArg 0 draws one sign from 6.5 to 10. AArg 1 draws two, from 4.5 to 8 and from 8.5 to 12, so
    // either form has the same centre.
    for (int sign = 0; sign <= AArg; ++sign) {
      const qreal left = x + sign * 4.0;
      APainter.drawLine(QPointF(left + 1, 9), QPointF(left + 1, 14));
      APainter.drawLine(QPointF(left + 2.5, 9), QPointF(left + 2.5, 14));
      APainter.drawLine(QPointF(left, 10.5), QPointF(left + 3.5, 10.5));
      APainter.drawLine(QPointF(left, 12.5), QPointF(left + 3.5, 12.5));
    }
    for (qreal y = 3; y < 8; y += 2)
      GlyphLine(APainter, 4.5, y, 11.5, GlyphText);
    break;
  }
  case TdxCommandGlyph::Orientation:
    GlyphPage(APainter, AArg == 0 ? QRectF(3, 0.5, 10, 15) : QRectF(0.5, 3, 15, 10));
    break;
  case TdxCommandGlyph::PaperSize:
    GlyphPage(APainter, QRectF(0.5, 0.5, 10, 13), false);
    // Drawn second so that its paper fill covers the corner of the larger sheet and it appears to
    // lie on top.
    GlyphPage(APainter, QRectF(5.5, 4.5, 10, 11));
    break;
  case TdxCommandGlyph::Margins:
    GlyphPage(APainter, QRectF(2.5, 0.5, 11, 15), false);
    APainter.setPen(QPen(GlyphAccent, 1.0, Qt::DotLine));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(QRectF(4.5, 2.5, 7, 11));
    break;
  case TdxCommandGlyph::LineNumbers:
    for (int line = 0; line < 4; ++line) {
      const qreal y = 2.5 + line * 3.5;
      // Set again on each turn, because the GlyphLine below leaves a pen that would outline the
      // next block.
      APainter.setPen(Qt::NoPen);
      APainter.setBrush(GlyphAccent.darker(120));
      // The blocks alternate between two and three units wide, standing for numbers of uneven
      // length without drawing digits.
      APainter.drawRect(QRectF(0.5, y - 1, 2 + (line % 2), 2));
      GlyphLine(APainter, 5, y, 15, GlyphInk);
    }
    break;
  case TdxCommandGlyph::TableAutoFit: {
    // The window variant takes the full 15 units of width; the other two keep a 9-unit table and
    // are told apart by the arrows or the plain bar below.
    const QRectF table = AArg == 1 ? QRectF(0.5, 3.5, 15, 9) : QRectF(3.5, 3.5, 9, 9);
    GlyphTable(APainter, table, 3, 3);
    APainter.setPen(QPen(AArg == 2 ? GlyphInk : GlyphAccent.darker(120), 1.2));
    // Arrows out to the window, in to the contents, or a bar for fixed.
    const qreal y = 14.5;
    APainter.drawLine(QPointF(1, y), QPointF(15, y));
    if (AArg != 2) {
      // The sign of dx turns the arrowheads. For the window the left tip is at 1 and its strokes
      // go back to 3, so it points outwards. For the contents the left tip is at 5 and its strokes
      // go back to 3, so it points inwards; the right side mirrors this with tips at 15 and 11.
      const qreal dx = AArg == 1 ? -2 : 2;
      for (const qreal x : {1.0, 15.0}) {
        const qreal tip = AArg == 1 ? x : (x < 8 ? 5 : 11);
        APainter.drawLine(QPointF(tip, y), QPointF(tip + (x < 8 ? -dx : dx), y - 1.5));
        APainter.drawLine(QPointF(tip, y), QPointF(tip + (x < 8 ? -dx : dx), y + 1.5));
      }
    }
    break;
  }
  case TdxCommandGlyph::TableCells:
    // The table stops at 12.5 to leave the lower right corner for the plus or cross, which is
    // drawn afterwards and overlaps the last cell.
    GlyphTable(APainter, QRectF(0.5, 0.5, 12, 12), 3, 3);
    if (AArg == 0)
      GlyphPlus(APainter, QPointF(12, 12), 3, GlyphGreen);
    else
      GlyphCross(APainter, QPointF(12, 12), 2.5, GlyphRed);
    break;
  case TdxCommandGlyph::DeleteTable:
    GlyphTable(APainter, QRectF(0.5, 0.5, 15, 12), 3, 3);
    GlyphCross(APainter, QPointF(11.5, 12), 3, GlyphRed);
    break;
  case TdxCommandGlyph::SplitTable:
    GlyphTable(APainter, QRectF(0.5, 0.5, 15, 5.5), 2, 3);
    GlyphTable(APainter, QRectF(0.5, 10, 15, 5.5), 2, 3);
    // The dashed line at 8 runs through the middle of the gap, which spans 6 to 10 between the two
    // tables.
    APainter.setPen(QPen(GlyphAccent, 1.0, Qt::DashLine));
    APainter.drawLine(QPointF(0, 8), QPointF(16, 8));
    break;
  case TdxCommandGlyph::DocumentView:
    if (AArg == 0) {
      // The last line, at 13.5, ends at 9, like the last line of a paragraph. The dotted line is
      // drawn after the text because it falls on the text line at 7.5 and would otherwise be
      // covered.
      for (qreal y = 1.5; y < 15; y += 2)
        GlyphLine(APainter, 1, y, y > 12 ? 9 : 15, GlyphInk);
      APainter.setPen(QPen(GlyphAccent, 1.0, Qt::DotLine));
      APainter.drawLine(QPointF(0, 7.5), QPointF(16, 7.5));
    } else {
      APainter.setPen(QPen(GlyphInk, 1.0));
      APainter.setBrush(GlyphPaper);
      APainter.drawRect(QRectF(0.5, 0.5, 15, 15));
      for (qreal y = 3; y < 14; y += 2)
        GlyphLine(APainter, 2, y, y > 11 ? 9 : 14, GlyphText);
    }
    break;
  case TdxCommandGlyph::FieldCodes: {
    // Braces round a field: its code as ink, its result as a grey bar,
    // merged data as a bar of the accent.
    QPainterPath braces;
    // Both braces are subpaths of one path, the second a mirror image of the first about x 8, so a
    // change to one needs the same change in the other.
    braces.moveTo(4.5, 2);
    braces.cubicTo(2.5, 2, 3.5, 7.5, 1.5, 8);
    braces.cubicTo(3.5, 8.5, 2.5, 14, 4.5, 14);
    braces.moveTo(11.5, 2);
    braces.cubicTo(13.5, 2, 12.5, 7.5, 14.5, 8);
    braces.cubicTo(12.5, 8.5, 13.5, 14, 11.5, 14);
    APainter.setPen(QPen(GlyphInk, 1.3, Qt::SolidLine, Qt::RoundCap));
    // An open path is still filled by drawPath when a brush is set, so the brush is cleared to
    // keep the braces as outlines.
    APainter.setBrush(Qt::NoBrush);
    APainter.drawPath(braces);
    if (AArg == 0) {
      GlyphLine(APainter, 6, 6.5, 10, GlyphInk);
      GlyphLine(APainter, 6, 9.5, 10, GlyphInk);
    } else {
      APainter.setPen(Qt::NoPen);
      APainter.setBrush(AArg == 1 ? GlyphText : GlyphAccent);
      APainter.drawRect(QRectF(5.5, 6, 5, 4));
    }
    break;
  }
  case TdxCommandGlyph::ShowWhitespace: {
    // The paragraph mark: a filled bowl on two stems.
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(GlyphInk);
    QPainterPath bowl;
    bowl.moveTo(9, 1.5);
    bowl.lineTo(7, 1.5);
    bowl.cubicTo(2.5, 1.5, 2.5, 8.5, 7, 8.5);
    bowl.lineTo(9, 8.5);
    bowl.closeSubpath();
    APainter.drawPath(bowl);
    APainter.setPen(QPen(GlyphInk, 1.5, Qt::SolidLine, Qt::FlatCap));
    // The left stem overlaps the flat side of the bowl, which ends at 9, so the two join without a
    // gap. The bar at the top then ties both stems together.
    APainter.drawLine(QPointF(8.5, 1.5), QPointF(8.5, 15));
    APainter.drawLine(QPointF(12, 1.5), QPointF(12, 15));
    APainter.drawLine(QPointF(8, 1.5), QPointF(13.5, 1.5));
    break;
  }
  }
}

// The glyph of an image at the sizes the ribbon and the menus ask for; a
// stand-in (a framed initial of the image's name) where the theme lacks
// every icon an entry names.
QIcon GlyphIcon(const TdxCommandImageEntry& AEntry) {
  QIcon icon;
  // Each size is painted afresh instead of being scaled from another, so lines stay crisp. QIcon
  // shrinks a pixmap when asked for less but does not enlarge it, so a request above the largest
  // size here gets that largest picture; a bigger one needs its own entry in this list.
  for (const int size : {SmallCommandImageSize, 24, LargeCommandImageSize}) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 16-unit square onto the pixmap. The divisor is a floating-point number so that 24
    // pixels give a factor of 1.5; whole-number division would give 1 and leave the glyph in the
    // corner.
    painter.scale(size / 16.0, size / 16.0);
    if (AEntry.Glyph != TdxCommandGlyph::None) {
      PaintGlyph(painter, AEntry.Glyph, AEntry.Arg);
    } else {
      painter.setPen(QPen(GlyphInk, 1.0));
      painter.setBrush(GlyphPaper);
      painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
      GlyphLine(painter, 4, 6, 12, GlyphAccent.darker(120));
      GlyphLine(painter, 4, 10, 12, GlyphAccent.darker(120));
    }
    // Painting has to be finished before the pixmap goes into the icon, which keeps its own shared
    // copy of it.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// The resolved icons by entry, made on first use.
std::vector<std::optional<QIcon>>& ResolvedCommandImages() {
  // An empty slot means "not looked up yet". The vector gets its full length at once and is never
  // resized, so references to its slots stay valid. Being local to the function, it is created on
  // the first call and not at program start, before Qt is ready for pixmaps.
  static std::vector<std::optional<QIcon>> icons(CommandImageCount);
  return icons;
}

// Gives the picture of a row, filling its slot the first time. AEntry must be a valid row number,
// as it is used as an index without a check. The choice between theme and glyph is made once: an
// icon theme changed later does not bring a drawn glyph back to the search.
const QIcon& ResolveCommandImage(int AEntry) {
  std::optional<QIcon>& icon = ResolvedCommandImages()[static_cast<size_t>(AEntry)];
  if (!icon) {
    // Must come before the search below, since hasThemeIcon looks in the theme and folders that
    // are set at that moment.
    InstallCommandImageTheme();
    const TdxCommandImageEntry& entry = CommandImageEntries[AEntry];
    // The first name the theme has wins: "go-next-view-page go-next" falls back to the plain arrow
    // only if the first is absent. A row without theme names skips the loop and goes straight to
    // its glyph.
    for (const QString& name : ThemeNamesOf(entry))
      if (QIcon::hasThemeIcon(name)) {
        icon = QIcon::fromTheme(name);
        break;
      }
    if (!icon)
      icon = GlyphIcon(entry);
  }
  return *icon;
}

// An icon that is only its entry's number until something draws it or asks
// its sizes.
class TdxCommandIconEngine : public QIconEngine {
public:
  // Stores the number and does nothing else, so building menus full of icons costs neither a theme
  // search nor any painting.
  explicit TdxCommandIconEngine(int AEntry) : FEntry(AEntry) {}

  void paint(QPainter* APainter, const QRect& ARect, QIcon::Mode AMode,
             QIcon::State AState) override {
    // The resolved icon draws itself centred, so a picture smaller than the rectangle sits in its
    // middle.
    ResolveCommandImage(FEntry).paint(APainter, ARect, Qt::AlignCenter, AMode, AState);
  }
  QSize actualSize(const QSize& ASize, QIcon::Mode AMode, QIcon::State AState) override {
    return ResolveCommandImage(FEntry).actualSize(ASize, AMode, AState);
  }
  QPixmap pixmap(const QSize& ASize, QIcon::Mode AMode, QIcon::State AState) override {
    return ResolveCommandImage(FEntry).pixmap(ASize, AMode, AState);
  }
  QPixmap scaledPixmap(const QSize& ASize, QIcon::Mode AMode, QIcon::State AState,
                       qreal AScale) override {
    return ResolveCommandImage(FEntry).pixmap(ASize, AScale, AMode, AState);
  }
  QList<QSize> availableSizes(QIcon::Mode AMode, QIcon::State AState) override {
    return ResolveCommandImage(FEntry).availableSizes(AMode, AState);
  }
  QString iconName() override {
    // Gives the command's image name, not the name of the theme icon that was found, and so
    // answers without resolving anything.
    return QString::fromStdU16String(CommandImageEntries[FEntry].ImageName);
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("zendrel-command-image"); }
  // The copy needs only the row number, as the picture itself lives in the shared cache. The
  // caller owns the new engine.
  QIconEngine* clone() const override { return new TdxCommandIconEngine(FEntry); }

private:
  // Row in CommandImageEntries and slot in the cache. CommandImage creates an engine only after a
  // successful lookup, so it is never -1.
  int FEntry;
};

} // namespace

void InstallCommandImageTheme() {
  // The initialiser of a static local runs on the first call only, and C++ makes other threads
  // wait until it is done. Later calls do nothing, so a theme name set elsewhere afterwards is not
  // overwritten.
  static const bool installed = [] {
    // The system's icon folders, wherever the platform looked before.
    QStringList paths = QIcon::themeSearchPaths();
    // The folders go to the end of the list, behind those the platform already had, and one that
    // is listed already is not added twice.
    for (const char* folder : {"/usr/share/icons", "/usr/local/share/icons"})
      if (!paths.contains(QLatin1String(folder)))
        paths << QLatin1String(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(CommandImageTheme);
    return true;
  }();
  (void)installed;
}

QString CommandImageThemeName() {
  return CommandImageTheme;
}

// An empty name is turned away before the table is searched. The returned icon owns the new
// engine. No theme is touched here; that waits until the icon is drawn or asked for its sizes or
// pixmaps.
QIcon CommandImage(StringView AImageName) {
  const int entry = AImageName.empty() ? -1 : FindCommandImage(AImageName);
  return entry < 0 ? QIcon() : QIcon(new TdxCommandIconEngine(entry));
}

// Lists the rows in table order straight from the static data. It resolves no icon, so it does not
// tell which of the theme names the installed theme really has.
QList<TdxCommandImageInfo> CommandImageTable() {
  QList<TdxCommandImageInfo> table;
  for (const TdxCommandImageEntry& entry : CommandImageEntries)
    table.push_back({QString::fromStdU16String(entry.ImageName), ThemeNamesOf(entry)});
  return table;
}

} // namespace zendrel
