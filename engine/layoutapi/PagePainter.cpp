/*
 * Turns a walk over a page's element tree into calls on the layout exporter, which does the actual
 * drawing. Draw hands the page to the visitor, the visitor methods defined here forward to the
 * painter's Draw methods, and those either export the element's model object or call a BaseVisit
 * method to go down to the children. Control therefore passes back and forth between the two
 * classes at every container level. Piece table, background layer, clip, rotation and current row
 * live in the exporter, so a method that changes them around a nested walk must undo its changes
 * in reverse order.
 */
#include "engine/layoutapi/PagePainter.h"

#include "engine/layout/DocumentLayoutExporter.h"
#include "engine/layout/Page.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentModel.h"
#include "engine/objects/FloatingObject.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/objects/TextBoxProperties.h"
#include "engine/painting/Painter.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/ScopeClose.h"

namespace zendrel {

// ---- Painter ---------------------------------------------------------------------------

TdxRichEditPagePainter::TdxRichEditPagePainter()
    : FPainterVisitor(std::make_unique<TdxRichEditPagePainterVisitor>(this)) {}

TdxRichEditPagePainter::~TdxRichEditPagePainter() = default;

void TdxRichEditPagePainter::Draw() {
  // This is the one place where a missing exporter is tolerated. The Draw methods below use
  // FExporter without a null check, so calling one directly needs an exporter set first.
  if (FExporter && FPage)
    FPainterVisitor->Visit(FPage);
}

// Moves a rectangle by the page's top left corner and keeps its size. With a page at (100, 2000),
// the rectangle (10, 20, 60, 50) becomes (110, 2020, 160, 2050). Without a page the input comes
// back unchanged.
TRect TdxRichEditPagePainter::GetDrawingBounds(const TRect& ABounds) {
  TRect result = ABounds;
  if (FPage)
    result.Offset(FPage->Bounds().Left, FPage->Bounds().Top);
  return result;
}

// The comparison is strict: with a limit of 5, a height of 4 is optimized away and a height of 5
// is still drawn. The callers here pass the row, not the thin line box itself.
bool TdxRichEditPagePainter::ShouldOptimizeBox(TdxRichEditLayoutElementBase* ABox) {
  return ABox->CalculateBounds().Height() < FExporter->MinReadableTextHeight();
}

// One non-empty list out of the four is enough. A further kind of highlight list would have to be
// added here too, or a row with only that kind would skip its background walk.
bool TdxRichEditPagePainter::ShouldExportRowBackground(TdxRichEditRowExtendedBoxes* ABoxes) {
  return !ABoxes->HighlightAreas()->Empty() || !ABoxes->FieldHighlightAreas()->Empty() ||
         !ABoxes->RangePermissionHighlightAreas()->Empty() ||
         !ABoxes->CommentHighlightAreas()->Empty();
}

bool TdxRichEditPagePainter::ShouldDrawRow(TdxRichEditLayoutRow* ARow) {
  return FExporter->IsRowVisible(ARow->ModelRow());
}

// The Base name matters: calling VisitPage here would dispatch back to DrawPage and recurse
// without end. The same holds for the other Draw methods that use a BaseVisit call.
void TdxRichEditPagePainter::DrawPage(TdxRichEditLayoutPage* APage) {
  // The page's own walk decides nothing the exporter's page export would:
  // the areas are drawn in the element tree's order.
  FPainterVisitor->BaseVisitPage(APage);
}

void TdxRichEditPagePainter::DrawPageArea(TdxRichEditLayoutPageArea* AArea) {
  FPainterVisitor->VisitPageAreaContent(AArea);
  // Closes the area, so it has to follow the content walk. Headers and footers do not go through
  // this call.
  FExporter->EndExportPageArea();
}

void TdxRichEditPagePainter::DrawHeaderFooter(TdxRichEditLayoutHeaderFooterBase* AArea) {
  // The clip is only tested here, not applied. DrawColumn works out the same bounds again and
  // applies them around each header or footer column.
  const TdxRectF clip = FExporter->GetHeaderFooterClipBounds(AArea->ModelHeaderFooter()->Bounds());
  // Only a clip with all four edges at zero skips the area; an empty one elsewhere, such as (10,
  // 10, 10, 10), still goes on to the walk.
  if (clip.Left == 0 && clip.Top == 0 && clip.Right == 0 && clip.Bottom == 0)
    return;
  FExporter->PushBackgroundLayer();
  // Boxes of a header or footer belong to its own piece table, so that table has to be active for
  // the whole walk and the earlier one restored before the layer is popped.
  FExporter->ApplyActivePieceTable(AArea->ModelHeaderFooter());
  FPainterVisitor->VisitPageAreaContent(AArea);
  FExporter->RestorePieceTable();
  FExporter->PopBackgroundLayer();
}

void TdxRichEditPagePainter::DrawColumn(TdxRichEditLayoutColumn* AColumn) {
  // The parent's type tells a header or footer column from the others; for those the cast gives
  // null and no extra clip is applied.
  auto* headerFooter = dynamic_cast<TdxRichEditLayoutHeaderFooterBase*>(AColumn->Parent());
  // Holds the clip from before the header or footer narrowed it. It is filled and used only when
  // headerFooter is set, so the two conditions must stay the same.
  TdxRectF kept;
  if (headerFooter)
    kept = FExporter->ApplyClipBounds(
        FExporter->GetHeaderFooterClipBounds(headerFooter->ModelHeaderFooter()->Bounds()));
  FExporter->PushBackgroundLayer();
  // Records the clip in force now as the column's clip. This has to come after ApplyClipBounds, so
  // that a header or footer column records the narrowed clip and not the outer one.
  FExporter->SetColumnClipBounds(FExporter->GetClipBounds());
  FPainterVisitor->BaseVisitColumn(AColumn);
  // Returns to the column's clip whatever the walk left behind; the wider clip of a header or
  // footer case comes back only after the layer is popped.
  FExporter->SetClipBounds(FExporter->ColumnClipBounds());
  FExporter->PopBackgroundLayer();
  if (headerFooter)
    FExporter->RestoreClipBounds(kept);
}

void TdxRichEditPagePainter::DrawComments(TdxRichEditLayoutPage* APage) {
  // Comments are started for the model page as a whole, and only when the exporter agrees to show
  // them.
  if (FExporter->ShouldExportComments(APage->ModelPage()))
    FExporter->BeginExportComments(APage->ModelPage());
}

void TdxRichEditPagePainter::DrawComment(TdxRichEditLayoutComment* AComment) {
  AComment->ContentBounds();
}

void TdxRichEditPagePainter::DrawFrame(TdxRichEditLayoutFrame* AFrame) {
  FExporter->ExportParagraphFrameBox(AFrame->ModelBox());
}

// Frames inside a row use a different exporter entry from the one DrawFrame uses for layout
// frames, so the two are not interchangeable.
void TdxRichEditPagePainter::DrawParagraphFrame(TdxRichEditParagraphFrameBox* ABox) {
  FExporter->ExportParagraphFrameInRow(ABox->ModelBox());
}

// Draws the shape first and the text over it, with both inside the same rotation.
void TdxRichEditPagePainter::DrawTextBox(TdxRichEditLayoutTextBox* ATextBox) {
  TdxFloatingObjectBox* box = ATextBox->ModelFloatingObject();
  const bool rotated = FExporter->PushBoxRotation(box);
  // The run may be null. The shape and the back colour are then left out, but the content is still
  // drawn.
  TdxFloatingObjectAnchorRun* run = ATextBox->AnchorRun();
  if (run)
    FExporter->ExportFloatingObjectShape(box, run->Shape());
  TRect bounds = GetDrawingBounds(ATextBox->ContentBounds());
  // Gives null when the run is missing or holds another kind of content; the bounds then keep
  // their full height.
  auto* content = run ? dynamic_cast<TdxTextBoxFloatingObjectContent*>(run->Content()) : nullptr;
  // The margin is converted to layout units before it is taken off. A bottom edge of 500 with a
  // margin that converts to 20 becomes 480.
  if (content && content->TextBoxProperties())
    bounds.Bottom -= FExporter->DocumentModel()->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
        content->TextBoxProperties()->BottomMargin());
  TdxRectF oldClip;
  TdxRectF clip;
  TdxSimplePieceTable* oldPieceTable = nullptr;
  // The old clip and piece table received here are what EndExportCompositeObject needs. When the
  // call returns false, neither the content walk nor the matching end call runs.
  if (FExporter->BeginExportCompositeObject(bounds, ATextBox->PieceTable(), oldClip, clip,
                                            oldPieceTable)) {
    FExporter->PushBackgroundLayer();
    // Set after the push, so the colour belongs to the text box's own background layer.
    if (run)
      FExporter->SetBackColor(run->Shape()->FillColor(), bounds);
    FPainterVisitor->BaseVisitTextBox(ATextBox);
    FExporter->PopBackgroundLayer();
    FExporter->EndExportCompositeObject(oldClip, oldPieceTable);
  }
  // Stands outside the condition because the rotation was pushed before it and must be undone even
  // when no content was exported.
  FExporter->PopBoxRotation(rotated);
}

void TdxRichEditPagePainter::DrawFloatingPicture(TdxRichEditLayoutFloatingPicture* APicture) {
  FExporter->ExportFloatingObjectBox(APicture->ModelFloatingObject());
}

void TdxRichEditPagePainter::DrawTable(TdxRichEditLayoutTable* ATable) {
  // Background first, then the cells' content, then the table's own export on top. Changing this
  // order would let the background cover text.
  ATable->ModelTable()->ExportBackground(FExporter);
  FPainterVisitor->BaseVisitTable(ATable);
  // The returned bounds go to RestoreClipBounds once the table's own export is done, so these two
  // calls must stay paired.
  const TdxRectF saved = FExporter->IntersectClipBounds(FExporter->GetClipBounds());
  ATable->ModelTable()->ExportTo(FExporter);
  FExporter->RestoreClipBounds(saved);
}

void TdxRichEditPagePainter::DrawTableRow(TdxRichEditLayoutTableRow* ARow) {
  FPainterVisitor->BaseVisitTableRow(ARow);
}

void TdxRichEditPagePainter::DrawTableCell(TdxRichEditLayoutTableCell* ACell) {
  // The bounds returned here must reach EndExportTableCell after the content walk, so each nested
  // cell keeps its own copy in a local.
  const TdxRectF clip = FExporter->BeginExportTableCell(ACell->ModelTableCell());
  FPainterVisitor->BaseVisitTableCell(ACell);
  FExporter->EndExportTableCell(clip);
}

void TdxRichEditPagePainter::DrawRowBackground(TdxRichEditRowExtendedBoxes* ABoxes) {
  if (ShouldExportRowBackground(ABoxes))
    FPainterVisitor->BaseVisitRowBackground(ABoxes);
}

void TdxRichEditPagePainter::DrawRow(TdxRichEditLayoutRow* ARow) {
  if (!ShouldDrawRow(ARow))
    return;
  // Set only after the visibility test, so a skipped row leaves the exporter's current row alone.
  // It must precede the box exports, since ExportRowBox is not handed the row.
  FExporter->SetCurrentRow(ARow->ModelRow());
  // As the exporter's own row export: the words of a row go to the toolkit
  // in a run per font and colour, not one call per word; whatever else the
  // row draws draws the words kept before it first.
  TdxPainter* painter = FExporter->Painter();
  if (painter)
    painter->BeginGlyphBatch();
  {
    // The inner braces exist for this object: the batch ends when the block is left, before the
    // current row is cleared. The painter may be null, so the start and the end both test it.
    const ScopeClose end([painter] {
      if (painter)
        painter->EndGlyphBatch();
    });
    // Most rows have no decorations: such a row draws its number and its
    // boxes, all the walk would draw after asking each of its empty lists.
    if (ARow->ExtendedBoxes()->Undecorated()) {
      // Accept picks the visit by the box's real type, so marks with and without a separator both
      // work.
      if (TdxRichEditNumberingListMarkBox* numbering = ARow->NumberingListBox())
        numbering->Accept(FPainterVisitor.get());
      // Goes through the overridden visit and so reaches DrawRowBoxes, which keeps the shortcut
      // for rows whose box elements are not made.
      FPainterVisitor->VisitRowBoxes(ARow);
    } else {
      FPainterVisitor->BaseVisitRow(ARow);
    }
  }
  // Resets to null rather than to an earlier row.
  FExporter->SetCurrentRow(nullptr);
}

void TdxRichEditPagePainter::DrawUnderlineBoxes(TdxRichEditUnderlineBoxCollection* ABoxes) {
  // The emptiness test must come first because First() is read next. One row height decides for
  // the whole collection: in a row 3 high with a limit of 5, no underline is drawn.
  if (!ABoxes->Empty() && !ShouldOptimizeBox(ABoxes->First()->ParentRow()))
    FPainterVisitor->VisitElements(ABoxes);
}

void TdxRichEditPagePainter::DrawStrikeoutBoxes(TdxRichEditStrikeoutBoxCollection* ABoxes) {
  // Strikeouts follow the same height rule as underlines, so both vanish together in rows too
  // small to read.
  if (!ABoxes->Empty() && !ShouldOptimizeBox(ABoxes->First()->ParentRow()))
    FPainterVisitor->VisitElements(ABoxes);
}

void TdxRichEditPagePainter::DrawBookmarkBoxes(TdxRichEditBookmarkBoxCollection* ABoxes) {
  // No height test here: bookmark marks are drawn in small rows as well.
  if (!ABoxes->Empty())
    FPainterVisitor->VisitElements(ABoxes);
}

void TdxRichEditPagePainter::DrawRowBoxes(TdxRichEditLayoutRow* ARow) {
  // The second branch bypasses the visitor and the painter's box methods. A change to how
  // DrawPlainTextBox or DrawInlinePictureBox draws needs a matching change there, or the result
  // would depend on whether elements exist.
  if (ARow->BoxesMade())
    FPainterVisitor->BaseVisitRowBoxes(ARow);
  else
    ARow->ExportBoxesTo(FExporter);
}

void TdxRichEditPagePainter::DrawPlainTextBox(TdxRichEditPlainTextBox* ABox) {
  ExportRowBox(FExporter, ABox->ModelBox(), ABox->Type());
}

void TdxRichEditPagePainter::DrawInlinePictureBox(TdxRichEditInlinePictureBox* ABox) {
  ExportRowBox(FExporter, ABox->ModelBox(), TdxRichEditLayoutType::InlinePictureBox);
}

void TdxRichEditPagePainter::DrawNumberingListMarkBox(TdxRichEditNumberingListMarkBox* ABox) {
  FExporter->ExportNumberingListBox(ABox->ModelBox());
}

void TdxRichEditPagePainter::DrawUnderlineBox(TdxRichEditUnderlineBox* ABox) {
  // The line box is exported together with its model row, reached through the parent element, so
  // the box must be attached to a row.
  FExporter->ExportUnderlineBox(ABox->ParentRow()->ModelRow(), ABox->ModelBox());
}

void TdxRichEditPagePainter::DrawStrikeoutBox(TdxRichEditStrikeoutBox* ABox) {
  FExporter->ExportStrikeoutBox(ABox->ParentRow()->ModelRow(), ABox->ModelBox());
}

void TdxRichEditPagePainter::DrawErrorBox(TdxRichEditErrorBox* ABox) {
  // The cast is unchecked and relies on an error element holding a TdxErrorBox as its model box.
  FExporter->ExportErrorBox(static_cast<TdxErrorBox*>(ABox->ModelBox()));
}

void TdxRichEditPagePainter::DrawHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) {
  // Serves four kinds of highlight: plain, field, range permission and comment. The kind is not
  // passed on, so any difference in look has to be in the model box.
  FExporter->ExportHighlightArea(ABox->ModelBox());
}

void TdxRichEditPagePainter::DrawBookmarkBox(TdxRichEditBookmarkBox* ABox) {
  // Bookmark and comment marks draw themselves by their kind.
  ABox->ModelBox()->ExportTo(FExporter);
}

void TdxRichEditPagePainter::DrawLineNumberBox(TdxRichEditLineNumberBox* ABox) {
  FExporter->ExportLineNumberBox(ABox->ModelBox());
}

// ---- Its visitor ----------------------------------------------------------------------

void TdxRichEditPagePainterVisitor::VisitPage(TdxRichEditLayoutPage* APage) {
  FPainter->DrawPage(APage);
}
void TdxRichEditPagePainterVisitor::VisitPageArea(TdxRichEditLayoutPageArea* AArea) {
  FPainter->DrawPageArea(AArea);
}
void TdxRichEditPagePainterVisitor::VisitColumn(TdxRichEditLayoutColumn* AColumn) {
  FPainter->DrawColumn(AColumn);
}
void TdxRichEditPagePainterVisitor::VisitComments(TdxRichEditLayoutPage* APage) {
  FPainter->DrawComments(APage);
}
void TdxRichEditPagePainterVisitor::VisitComment(TdxRichEditLayoutComment* AComment) {
  FPainter->DrawComment(AComment);
}
void TdxRichEditPagePainterVisitor::VisitHeader(TdxRichEditLayoutHeader* AHeader) {
  FPainter->DrawHeader(AHeader);
}
void TdxRichEditPagePainterVisitor::VisitFooter(TdxRichEditLayoutFooter* AFooter) {
  FPainter->DrawFooter(AFooter);
}
void TdxRichEditPagePainterVisitor::VisitTextBox(TdxRichEditLayoutTextBox* ATextBox) {
  FPainter->DrawTextBox(ATextBox);
}
void TdxRichEditPagePainterVisitor::VisitFloatingPicture(
    TdxRichEditLayoutFloatingPicture* APicture) {
  FPainter->DrawFloatingPicture(APicture);
}
void TdxRichEditPagePainterVisitor::VisitTable(TdxRichEditLayoutTable* ATable) {
  FPainter->DrawTable(ATable);
}
void TdxRichEditPagePainterVisitor::VisitTableRow(TdxRichEditLayoutTableRow* ARow) {
  FPainter->DrawTableRow(ARow);
}
void TdxRichEditPagePainterVisitor::VisitTableCell(TdxRichEditLayoutTableCell* ACell) {
  FPainter->DrawTableCell(ACell);
}
void TdxRichEditPagePainterVisitor::VisitRowBackground(TdxRichEditRowExtendedBoxes* ABoxes) {
  FPainter->DrawRowBackground(ABoxes);
}
void TdxRichEditPagePainterVisitor::VisitRow(TdxRichEditLayoutRow* ARow) {
  FPainter->DrawRow(ARow);
}

void TdxRichEditPagePainterVisitor::VisitRowBoxes(TdxRichEditLayoutRow* ARow) {
  // Reached from DrawRow directly for undecorated rows.
  FPainter->DrawRowBoxes(ARow);
}
void TdxRichEditPagePainterVisitor::VisitUnderlineBoxes(TdxRichEditUnderlineBoxCollection* ABoxes) {
  FPainter->DrawUnderlineBoxes(ABoxes);
}
void TdxRichEditPagePainterVisitor::VisitStrikeoutBoxes(TdxRichEditStrikeoutBoxCollection* ABoxes) {
  FPainter->DrawStrikeoutBoxes(ABoxes);
}
void TdxRichEditPagePainterVisitor::VisitBookmarkBoxes(TdxRichEditBookmarkBoxCollection* ABoxes) {
  FPainter->DrawBookmarkBoxes(ABoxes);
}
void TdxRichEditPagePainterVisitor::VisitPlainTextBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitSpecialTextBox(TdxRichEditPlainTextBox* ABox) {
  // Text, spaces, marks and breaks share one draw method; the kind is not lost, because
  // DrawPlainTextBox passes on the element's Type().
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitInlinePictureBox(TdxRichEditInlinePictureBox* ABox) {
  FPainter->DrawInlinePictureBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitSpaceBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitParagraphMarkBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitSectionBreakBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitLineBreakBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitPageBreakBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitColumnBreakBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitHyphenBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitTabSpaceBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitPageNumberBox(TdxRichEditPlainTextBox* ABox) {
  FPainter->DrawPlainTextBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitNumberingListMarkBox(
    TdxRichEditNumberingListMarkBox* ABox) {
  FPainter->DrawNumberingListMarkBox(ABox);
}
// The exporter draws the separator with the number.
void TdxRichEditPagePainterVisitor::VisitNumberingListWithSeparatorBox(
    TdxRichEditNumberingListWithSeparatorBox* ABox) {
  FPainter->DrawNumberingListMarkBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitUnderlineBox(TdxRichEditUnderlineBox* ABox) {
  FPainter->DrawUnderlineBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitStrikeoutBox(TdxRichEditStrikeoutBox* ABox) {
  FPainter->DrawStrikeoutBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitErrorBox(TdxRichEditErrorBox* ABox) {
  FPainter->DrawErrorBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) {
  FPainter->DrawHighlightAreaBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitBookmarkStartBox(TdxRichEditBookmarkBox* ABox) {
  FPainter->DrawBookmarkBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitBookmarkEndBox(TdxRichEditBookmarkBox* ABox) {
  FPainter->DrawBookmarkBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitLineNumberBox(TdxRichEditLineNumberBox* ABox) {
  FPainter->DrawLineNumberBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitFieldHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) {
  FPainter->DrawHighlightAreaBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitRangePermissionHighlightAreaBox(
    TdxRichEditHighlightAreaBox* ABox) {
  FPainter->DrawHighlightAreaBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitCommentHighlightAreaBox(
    TdxRichEditHighlightAreaBox* ABox) {
  FPainter->DrawHighlightAreaBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitCommentStartBox(TdxRichEditBookmarkBox* ABox) {
  // Comment marks can share the bookmark method because the model box's ExportTo chooses the
  // drawing.
  FPainter->DrawBookmarkBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitCommentEndBox(TdxRichEditBookmarkBox* ABox) {
  FPainter->DrawBookmarkBox(ABox);
}
void TdxRichEditPagePainterVisitor::VisitFrame(TdxRichEditLayoutFrame* AFrame) {
  FPainter->DrawFrame(AFrame);
}
void TdxRichEditPagePainterVisitor::VisitParagraphFrameBox(TdxRichEditParagraphFrameBox* ABox) {
  FPainter->DrawParagraphFrame(ABox);
}

// ---- Event arguments ---------------------------------------------------------------------

TdxRichEditBeforePagePaintEventArgs::TdxRichEditBeforePagePaintEventArgs(
    std::unique_ptr<TdxRichEditPagePainter> APainter, int32_t APageIndex)
    : FPainter(std::move(APainter)), FPageIndex(APageIndex) {}

TdxRichEditBeforePagePaintEventArgs::~TdxRichEditBeforePagePaintEventArgs() = default;

} // namespace zendrel
