// Draws one page's content: a before-page-paint handler may look at the
// painter, replace it or clear it. The painter's visitor walks the page's
// element tree and hands every element to the view's layout exporter.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/layoutapi/LayoutVisitor.h"
#include "platform/core/Event.h"

namespace zendrel {

class TdxBox;
class TdxDocumentLayoutExporter;
class TdxPage;
// Painter and visitor refer to each other, so the painter's name has to be known before the
// visitor class.
class TdxRichEditPagePainter;

// The canvas of a painter that draws on its own; nothing in the system
// draws through one.
class IdxRichEditPageCanvas {
public:
  // Virtual, so a canvas can be deleted through this interface.
  virtual ~IdxRichEditPageCanvas() = default;
};

// Calls the painter's draw operation of each visit.
class TdxRichEditPagePainterVisitor : public TdxRichEditLayoutVisitor {
public:
  // The painter passes itself while it is still being constructed, so this constructor may only
  // store the pointer.
  explicit TdxRichEditPagePainterVisitor(TdxRichEditPagePainter* APainter) : FPainter(APainter) {}
  TdxRichEditPagePainter* Painter() const { return FPainter; }

  // An override that does not end in a BaseVisit call stops the walk at that element, so its
  // children are reached only if the painter asks for them.
  void VisitPage(TdxRichEditLayoutPage* APage) override;
  void VisitPageArea(TdxRichEditLayoutPageArea* AArea) override;
  void VisitColumn(TdxRichEditLayoutColumn* AColumn) override;
  void VisitComments(TdxRichEditLayoutPage* APage) override;
  void VisitComment(TdxRichEditLayoutComment* AComment) override;
  void VisitHeader(TdxRichEditLayoutHeader* AHeader) override;
  void VisitFooter(TdxRichEditLayoutFooter* AFooter) override;
  void VisitTextBox(TdxRichEditLayoutTextBox* ATextBox) override;
  void VisitFloatingPicture(TdxRichEditLayoutFloatingPicture* APicture) override;
  void VisitTable(TdxRichEditLayoutTable* ATable) override;
  void VisitTableRow(TdxRichEditLayoutTableRow* ARow) override;
  void VisitTableCell(TdxRichEditLayoutTableCell* ACell) override;
  void VisitRowBackground(TdxRichEditRowExtendedBoxes* ABoxes) override;
  void VisitRow(TdxRichEditLayoutRow* ARow) override;
  void VisitRowBoxes(TdxRichEditLayoutRow* ARow) override;
  void VisitUnderlineBoxes(TdxRichEditUnderlineBoxCollection* ABoxes) override;
  void VisitStrikeoutBoxes(TdxRichEditStrikeoutBoxCollection* ABoxes) override;
  void VisitBookmarkBoxes(TdxRichEditBookmarkBoxCollection* ABoxes) override;
  void VisitPlainTextBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitSpecialTextBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitInlinePictureBox(TdxRichEditInlinePictureBox* ABox) override;
  // Anchor boxes draw nothing. The objects they stand for are drawn through VisitTextBox and
  // VisitFloatingPicture.
  void VisitFloatingObjectAnchorBox(TdxRichEditFloatingObjectAnchorBox*) override {}
  void VisitSpaceBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitParagraphMarkBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitSectionBreakBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitLineBreakBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitPageBreakBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitColumnBreakBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitHyphenBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitTabSpaceBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitPageNumberBox(TdxRichEditPlainTextBox* ABox) override;
  void VisitNumberingListMarkBox(TdxRichEditNumberingListMarkBox* ABox) override;
  void VisitNumberingListWithSeparatorBox(TdxRichEditNumberingListWithSeparatorBox* ABox) override;
  void VisitUnderlineBox(TdxRichEditUnderlineBox* ABox) override;
  void VisitStrikeoutBox(TdxRichEditStrikeoutBox* ABox) override;
  void VisitErrorBox(TdxRichEditErrorBox* ABox) override;
  void VisitHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override;
  void VisitBookmarkStartBox(TdxRichEditBookmarkBox* ABox) override;
  void VisitBookmarkEndBox(TdxRichEditBookmarkBox* ABox) override;
  // Empty on purpose of the walk: hidden text underlines add nothing to the painter's output.
  void VisitHiddenTextUnderlineBox(TdxRichEditHiddenTextUnderlineBox*) override {}
  void VisitLineNumberBox(TdxRichEditLineNumberBox* ABox) override;
  void VisitFieldHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override;
  void VisitRangePermissionHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override;
  // The start and end marks of a range permission draw nothing, while its highlight areas are
  // still drawn through VisitRangePermissionHighlightAreaBox.
  void VisitRangePermissionStartBox(TdxRichEditBookmarkBox*) override {}
  void VisitRangePermissionEndBox(TdxRichEditBookmarkBox*) override {}
  void VisitCommentHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override;
  void VisitCommentStartBox(TdxRichEditBookmarkBox* ABox) override;
  void VisitCommentEndBox(TdxRichEditBookmarkBox* ABox) override;
  void VisitFrame(TdxRichEditLayoutFrame* AFrame) override;
  void VisitParagraphFrameBox(TdxRichEditParagraphFrameBox* ABox) override;

  // The base walk, for the painter's draw operations.
  void BaseVisitPage(TdxRichEditLayoutPage* APage) { TdxRichEditLayoutVisitor::VisitPage(APage); }
  // The qualified call skips virtual dispatch. An unqualified VisitColumn would run the override,
  // which calls DrawColumn, which calls this method again.
  void BaseVisitColumn(TdxRichEditLayoutColumn* AColumn) {
    TdxRichEditLayoutVisitor::VisitColumn(AColumn);
  }
  void BaseVisitTextBox(TdxRichEditLayoutTextBox* ATextBox) {
    TdxRichEditLayoutVisitor::VisitTextBox(ATextBox);
  }
  void BaseVisitTable(TdxRichEditLayoutTable* ATable) {
    TdxRichEditLayoutVisitor::VisitTable(ATable);
  }
  void BaseVisitTableRow(TdxRichEditLayoutTableRow* ARow) {
    TdxRichEditLayoutVisitor::VisitTableRow(ARow);
  }
  void BaseVisitTableCell(TdxRichEditLayoutTableCell* ACell) {
    TdxRichEditLayoutVisitor::VisitTableCell(ACell);
  }
  // Called only after the painter has found at least one highlight list with entries.
  void BaseVisitRowBackground(TdxRichEditRowExtendedBoxes* ABoxes) {
    TdxRichEditLayoutVisitor::VisitRowBackground(ABoxes);
  }
  // Used for decorated rows; plain ones take the shorter path in DrawRow.
  void BaseVisitRow(TdxRichEditLayoutRow* ARow) { TdxRichEditLayoutVisitor::VisitRow(ARow); }
  // For rows whose box elements already exist. DrawRowBoxes decides that before coming here.
  void BaseVisitRowBoxes(TdxRichEditLayoutRow* ARow) {
    TdxRichEditLayoutVisitor::VisitRowBoxes(ARow);
  }

private:
  // Not owned. The painter owns this visitor, so the pointer stays valid for the visitor's whole
  // life.
  TdxRichEditPagePainter* FPainter;
};

// Holds the page and exporter for one drawing pass and decides how each element is drawn. Set both
// before calling Draw. The Draw methods are public but are meant to be entered through the
// visitor, since several of them rely on state that an enclosing method has set up in the
// exporter.
class TdxRichEditPagePainter {
public:
  TdxRichEditPagePainter();
  // Copying is ruled out because the visitor points back to its painter. With no move operations
  // either, a painter keeps its address, which is why it is passed around in a unique_ptr.
  TdxRichEditPagePainter(const TdxRichEditPagePainter&) = delete;
  TdxRichEditPagePainter& operator=(const TdxRichEditPagePainter&) = delete;
  ~TdxRichEditPagePainter();

  TdxRichEditLayoutPage* Page() const { return FPage; }
  // Besides choosing what Draw walks, the page supplies the origin that GetDrawingBounds adds, so
  // changing it during a walk would shift text boxes.
  void SetPage(TdxRichEditLayoutPage* AValue) { FPage = AValue; }
  TdxDocumentLayoutExporter* Exporter() const { return FExporter; }
  void SetExporter(TdxDocumentLayoutExporter* AValue) { FExporter = AValue; }
  TdxPage* ModelPage() const { return FModelPage; }
  void SetModelPage(TdxPage* AValue) { FModelPage = AValue; }
  IdxRichEditPageCanvas* Canvas() const { return FCanvas; }
  void SetCanvas(IdxRichEditPageCanvas* AValue) { FCanvas = AValue; }

  // The visitor walks the page element; without one nothing is drawn.
  void Draw();
  TRect GetDrawingBounds(const TRect& ABounds);
  bool ShouldOptimizeBox(TdxRichEditLayoutElementBase* ABox);
  bool ShouldExportRowBackground(TdxRichEditRowExtendedBoxes* ABoxes);
  bool ShouldDrawRow(TdxRichEditLayoutRow* ARow);

  void DrawPage(TdxRichEditLayoutPage* APage);
  void DrawPageArea(TdxRichEditLayoutPageArea* AArea);
  // Headers and footers differ only in their element type here; both use the same clip test, layer
  // and piece table handling.
  void DrawHeader(TdxRichEditLayoutHeader* AHeader) { DrawHeaderFooter(AHeader); }
  void DrawFooter(TdxRichEditLayoutFooter* AFooter) { DrawHeaderFooter(AFooter); }
  void DrawColumn(TdxRichEditLayoutColumn* AColumn);
  void DrawComments(TdxRichEditLayoutPage* APage);
  void DrawComment(TdxRichEditLayoutComment* AComment);
  void DrawFrame(TdxRichEditLayoutFrame* AFrame);
  void DrawParagraphFrame(TdxRichEditParagraphFrameBox* ABox);
  void DrawTextBox(TdxRichEditLayoutTextBox* ATextBox);
  void DrawFloatingPicture(TdxRichEditLayoutFloatingPicture* APicture);
  void DrawTable(TdxRichEditLayoutTable* ATable);
  void DrawTableRow(TdxRichEditLayoutTableRow* ARow);
  void DrawTableCell(TdxRichEditLayoutTableCell* ACell);
  void DrawRowBackground(TdxRichEditRowExtendedBoxes* ABoxes);
  void DrawRow(TdxRichEditLayoutRow* ARow);
  // A row whose box elements are not made yet draws its layout boxes
  // directly, as the elements would: the first paint after a change makes
  // no element per box.
  void DrawRowBoxes(TdxRichEditLayoutRow* ARow);
  void DrawUnderlineBoxes(TdxRichEditUnderlineBoxCollection* ABoxes);
  void DrawStrikeoutBoxes(TdxRichEditStrikeoutBoxCollection* ABoxes);
  void DrawBookmarkBoxes(TdxRichEditBookmarkBoxCollection* ABoxes);
  // Every kind of text, space and mark box, by its type.
  void DrawPlainTextBox(TdxRichEditPlainTextBox* ABox);
  void DrawInlinePictureBox(TdxRichEditInlinePictureBox* ABox);
  void DrawNumberingListMarkBox(TdxRichEditNumberingListMarkBox* ABox);
  void DrawUnderlineBox(TdxRichEditUnderlineBox* ABox);
  void DrawStrikeoutBox(TdxRichEditStrikeoutBox* ABox);
  void DrawErrorBox(TdxRichEditErrorBox* ABox);
  void DrawHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox);
  void DrawBookmarkBox(TdxRichEditBookmarkBox* ABox);
  void DrawLineNumberBox(TdxRichEditLineNumberBox* ABox);

private:
  // Takes the common base type, so a change here affects headers and footers alike.
  void DrawHeaderFooter(TdxRichEditLayoutHeaderFooterBase* AArea);

  // The page, exporter, model page and canvas are plain pointers that the painter never deletes.
  // Whoever sets them must keep them alive for as long as the painter uses them.
  TdxRichEditLayoutPage* FPage = nullptr;
  TdxDocumentLayoutExporter* FExporter = nullptr;
  TdxPage* FModelPage = nullptr;
  IdxRichEditPageCanvas* FCanvas = nullptr;
  // Made in the constructor and never replaced, so Draw uses it without a null check.
  std::unique_ptr<TdxRichEditPagePainterVisitor> FPainterVisitor;
};

// Carries a painter through the event and owns it. Since a handler can swap or clear it, code that
// runs after the handlers must ask Painter() again instead of keeping an earlier pointer.
class TdxRichEditBeforePagePaintEventArgs : public TdxEventArgs {
public:
  TdxRichEditBeforePagePaintEventArgs(std::unique_ptr<TdxRichEditPagePainter> APainter,
                                      int32_t APageIndex);
  ~TdxRichEditBeforePagePaintEventArgs() override;
  // Nil when a handler cleared it.
  TdxRichEditPagePainter* Painter() const { return FPainter.get(); }
  // Deletes the painter held before, so pointers taken from Painter() earlier become invalid.
  // Passing null clears it.
  void SetPainter(std::unique_ptr<TdxRichEditPagePainter> AValue) { FPainter = std::move(AValue); }
  // The painter's; nil while the event runs.
  IdxRichEditPageCanvas* Canvas() const { return FPainter ? FPainter->Canvas() : nullptr; }
  // Null has two meanings: the painter was cleared, or it has no page set.
  TdxRichEditLayoutPage* Page() const { return FPainter ? FPainter->Page() : nullptr; }
  // Kept apart from the painter, so it stays available after a handler has cleared or replaced
  // that.
  int32_t PageIndex() const { return FPageIndex; }

private:
  std::unique_ptr<TdxRichEditPagePainter> FPainter;
  int32_t FPageIndex;
};

} // namespace zendrel
