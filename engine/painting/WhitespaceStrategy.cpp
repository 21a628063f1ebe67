/*
 * Draws visible marks for characters and breaks that would otherwise look blank. The Show strategy
 * draws dots and paragraph signs itself, builds a mark object for breaks, and hands tabs, line
 * breaks and separators to the exporter's adapter. The Hide strategy derives from it and puts a
 * visibility option in front of the inherited drawing. Break marks live for a single call: the
 * shared Export places the label and calls back the subclass's DrawLine for the line pieces.
 */
#include "engine/painting/WhitespaceStrategy.h"

#include <cmath>

#include "engine/layout/SpecialBoxes.h"
#include "engine/model/CustomTable.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/RunBase.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/model/SimplePieceTable.h"
#include "engine/options/DisplayOptions.h"
#include "engine/painting/GraphicsDocumentLayoutExporter.h"
#include "engine/painting/Painter.h"
#include "engine/painting/PatternLinePainter.h"
#include "platform/drawing/FontCache.h"

namespace zendrel {

namespace {

constexpr Char MiddleDot = u'\x00B7';
constexpr Char Pilcrow = u'\x00B6';
constexpr Char CurrencySign = u'\x00A4';

// Whether the paragraph of the mark is the last of its table cell.
bool EndsTableCell(TdxParagraphMarkBox* ABox, TdxSimplePieceTable* APieceTable) {
  auto paragraph = static_cast<TdxSimpleParagraph*>(ABox->GetRun(APieceTable)->Paragraph());
  TdxCustomTableCell* cell = paragraph->GetCellCore();
  // The cell is null outside tables. In a cell whose end index is 7, the marks of paragraphs 5 and
  // 6 are pilcrows and that of 7 is the currency sign.
  return cell && cell->GetEndParagraphIndexCore() == paragraph->Index();
}

// Rounds up, so that the whole-unit size is not smaller than the measured text: 80.2 by 12 becomes
// 81 by 12.
TSize MeasureText(const String& AText, TdxFontInfo* AFontInfo) {
  const TSizeF size = TdxGPCanvas::MeasureString(AText, AFontInfo);
  return TSize{int32_t(std::ceil(size.cx)), int32_t(std::ceil(size.cy))};
}

} // namespace

// ---- Show ---------------------------------------------------------------------------

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportSpaceBox(TdxBox* ABox) {
  TdxGraphicsDocumentLayoutExporter* exporter = Exporter();
  const TRect bounds = exporter->GetDrawingBounds(ABox->Bounds());
  if (!exporter->IsValidBounds(bounds))
    return;
  // One dot for each character of the box text, so three spaces give three dots.
  const String text(exporter->GetBoxText(ABox).size(), MiddleDot);
  const TdxAlphaColor color = exporter->ApplyInactivePieceTableColor(ABox->GetActualForeColor(
      exporter->PieceTable(), exporter->TextColors(), exporter->GetBackColor(bounds)));
  exporter->Painter()->DrawSpacesString(text, ABox->GetFontInfo(exporter->PieceTable()), color,
                                        bounds);
}

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportParagraphMarkBox(
    TdxParagraphMarkBox* ABox) {
  TdxGraphicsDocumentLayoutExporter* exporter = Exporter();
  const TRect bounds = exporter->GetDrawingBounds(ABox->Bounds());
  if (!exporter->IsValidBounds(bounds))
    return;
  const Char mark = EndsTableCell(ABox, exporter->PieceTable()) ? CurrencySign : Pilcrow;
  exporter->DrawBoxText(String(exporter->GetBoxText(ABox).size(), mark), ABox,
                        exporter->GetActualForeColor(ABox, bounds), bounds);
}

// T needs a constructor taking the exporter and an Export method. The template is private and used
// only in this file, so its body can stay here.
template <class T>
void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportBreakMark(TdxBox* ABox) {
  TdxGraphicsDocumentLayoutExporter* exporter = Exporter();
  const TRect bounds = exporter->GetDrawingBounds(ABox->Bounds());
  // The height comes from the current row, so a break met while there is none draws nothing.
  if (!exporter->IsValidBounds(bounds) || !exporter->CurrentRow())
    return;
  const TRect row = exporter->GetDrawingBounds(exporter->CurrentRow()->Bounds());
  // Left and right come from the box, top and bottom from the row: a box from 100 to 500 in a row
  // from 40 to 60 gives a mark of 400 by 20.
  T(exporter).Export(ABox, TRect{bounds.Left, row.Top, bounds.Right, row.Bottom});
}

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportSectionMarkBox(
    TdxSectionMarkBox* ABox) {
  ExportBreakMark<TdxSectionBreakMarkBoxExporter>(ABox);
}

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportColumnBreakBox(
    TdxColumnBreakBox* ABox) {
  ExportBreakMark<TdxColumnBreakMarkBoxExporter>(ABox);
}

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportPageBreakBox(
    TdxPageBreakBox* ABox) {
  ExportBreakMark<TdxPageBreakMarkBoxExporter>(ABox);
}

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportTabSpaceBox(
    TdxTabSpaceBox* ABox) {
  Exporter()->Adapter()->ExportTabSpaceBoxCore(Exporter(), ABox);
}

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportLineBreakBox(
    TdxLineBreakBox* ABox) {
  Exporter()->Adapter()->ExportLineBreakBoxCore(Exporter(), ABox);
}

void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportSeparatorBox(
    TdxSeparatorBox* ABox) {
  Exporter()->Adapter()->ExportSeparatorBoxCore(Exporter(), ABox);
}

// The Hide strategy does not override this method. The call to ExportTabSpaceBox is virtual, so
// under that strategy the tab after a list number still obeys the tab character option.
void TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportNumberingListBoxSeparator(
    TdxNumberingListBox* ABox) {
  auto numbered = dynamic_cast<TdxNumberingListBoxWithSeparator*>(ABox);
  auto tab = numbered ? dynamic_cast<TdxTabSpaceBox*>(numbered->SeparatorBox()) : nullptr;
  // Separators other than tabs, and a tab whose bounds are still the default rectangle, draw
  // nothing.
  if (tab && !(tab->Bounds() == TRect{}))
    ExportTabSpaceBox(tab);
}

// ---- Hide ---------------------------------------------------------------------------

TdxFormattingMarkVisibilityOptions*
TdxGraphicsDocumentLayoutExporterHideWhitespaceStrategy::FormattingMarkVisibility() const {
  return static_cast<TdxFormattingMarkVisibilityOptions*>(
      Exporter()->DocumentModel()->FormattingMarkVisibilityOptions());
}

namespace {

// Every other value of the option counts as not visible.
bool IsVisible(TdxRichEditFormattingMarkVisibility AValue) {
  return AValue == TdxRichEditFormattingMarkVisibility::Visible;
}

} // namespace

// The qualified call matters in this and the following overrides: an unqualified one would
// dispatch back to the override and recurse without end.
void TdxGraphicsDocumentLayoutExporterHideWhitespaceStrategy::ExportSpaceBox(TdxBox* ABox) {
  if (IsVisible(FormattingMarkVisibility()->Space()))
    TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportSpaceBox(ABox);
}

void TdxGraphicsDocumentLayoutExporterHideWhitespaceStrategy::ExportParagraphMarkBox(
    TdxParagraphMarkBox* ABox) {
  if (IsVisible(FormattingMarkVisibility()->ParagraphMark()))
    TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportParagraphMarkBox(ABox);
}

void TdxGraphicsDocumentLayoutExporterHideWhitespaceStrategy::ExportTabSpaceBox(
    TdxTabSpaceBox* ABox) {
  if (IsVisible(FormattingMarkVisibility()->TabCharacter()))
    TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportTabSpaceBox(ABox);
}

void TdxGraphicsDocumentLayoutExporterHideWhitespaceStrategy::ExportSeparatorBox(
    TdxSeparatorBox* ABox) {
  if (IsVisible(FormattingMarkVisibility()->Separator()))
    TdxGraphicsDocumentLayoutExporterShowWhitespaceStrategy::ExportSeparatorBox(ABox);
}

// ---- Break marks --------------------------------------------------------------------

TdxDocumentModel* TdxMarkBoxExporterBase::DocumentModel() const {
  return FExporter->DocumentModel();
}

TdxSimplePieceTable* TdxMarkBoxExporterBase::PieceTable() const {
  return FExporter->PieceTable();
}

// The label's rectangle is computed before the colour, since the colour depends on the background
// under it.
void TdxMarkBoxExporterBase::Export(TdxBox* ABox, const TRect& ABoxBounds) {
  TdxFontCache* fonts = DocumentModel()->FontCache();
  // The cache takes doubled font sizes, so 16 asks for size 8.
  TdxFontInfo* font = fonts->GetItem(fonts->CalcFontIndex(u"Arial", 16, {}, FontScript::Normal));
  const String text = Text();
  const TSize size = MeasureText(text, font);
  // Centres the label and cuts to whole units: an 81 wide label in bounds from 100 to 500 would
  // start at 259.5, so it starts at 259 and ends at 340.
  const int32_t left = TruncToInt32(ABoxBounds.Left + (ABoxBounds.Width() - size.cx) / 2.0);
  const int32_t top = TruncToInt32(ABoxBounds.Top + (ABoxBounds.Height() - size.cy) / 2.0);
  const TRect textBounds{left, top, left + size.cx, top + ABoxBounds.Height()};
  const TdxAlphaColor color = FExporter->ApplyInactivePieceTableColor(ABox->GetActualForeColor(
      PieceTable(), FExporter->TextColors(), FExporter->GetBackColor(textBounds)));
  const float middle = float(TruncToInt32(ABoxBounds.Top + ABoxBounds.Height() / 2.0));
  // A label exactly as wide as the bounds counts as not fitting, the paddings being 0: a label of
  // 81 needs bounds of at least 82.
  if (size.cx + FPaddingsWidth >= ABoxBounds.Width()) {
    DrawLine(TdxRectF{float(ABoxBounds.Left), middle, float(ABoxBounds.Right), middle + 1}, color);
    return;
  }
  FExporter->Painter()->DrawString(text, font, color, textBounds);
  // The two pieces leave the label free: with a label from 259 to 340 in bounds from 100 to 500,
  // they run from 100 to 259 and from 340 to 500.
  DrawLine(
      TdxRectF{float(ABoxBounds.Left), middle, float(textBounds.Left - FSpacingWidth), middle + 1},
      color);
  DrawLine(TdxRectF{float(textBounds.Right + FSpacingWidth), middle, float(ABoxBounds.Right),
                    middle + 1},
           color);
}

void TdxMarkBoxExporterBase::DrawPatternLine(const TdxRectF& ABounds, TdxAlphaColor AColor,
                                             const std::vector<float>& APattern) {
  FExporter->DrawPatternLine(ABounds, AColor, APattern);
}

void TdxColumnBreakMarkBoxExporter::DrawLine(const TdxRectF& ABounds, TdxAlphaColor AColor) {
  DrawPatternLine(ABounds, AColor, Exporter()->HorizontalLinePainter()->ColumnBreakPattern());
}

void TdxPageBreakMarkBoxExporter::DrawLine(const TdxRectF& ABounds, TdxAlphaColor AColor) {
  DrawPatternLine(ABounds, AColor, Exporter()->HorizontalLinePainter()->PageBreakPattern());
}

// Top and bottom move by the same shift, so a middle of 50 gives lines at 47 to 48 and 53 to 54.
// Export calls this for each piece, so a section mark with its label has four.
void TdxSectionBreakMarkBoxExporter::DrawLine(const TdxRectF& ABounds, TdxAlphaColor AColor) {
  const std::vector<float>& pattern = Exporter()->HorizontalLinePainter()->SectionStartPattern();
  for (const float shift : {-3.0f, 3.0f})
    DrawPatternLine(
        TdxRectF{ABounds.Left, ABounds.Top + shift, ABounds.Right, ABounds.Bottom + shift}, AColor,
        pattern);
}

} // namespace zendrel
