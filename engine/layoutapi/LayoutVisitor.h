// Walks the layout element tree in a fixed order; a derived visitor
// overrides only the visits it cares about. The element searcher, the text
// collector and the drawing-parent search of paragraph frames build on it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/layoutapi/LayoutElements.h"

namespace zendrel {

class TdxRichEditLayoutVisitor {
public:
  // Tables nested deeper than this below a cell of a top-level table are
  // not walked inside their cell's call but queued and walked from that
  // top-level cell once its own nesting is done, so a document nested
  // thousands of levels deep is walked whole on a bounded stack. Only the
  // content below this depth moves later in the visiting order.
  static constexpr int32_t MaxDirectTableNesting = 16;

  virtual ~TdxRichEditLayoutVisitor() = default;

  virtual void VisitPage(TdxRichEditLayoutPage* APage);
  virtual void VisitPageArea(TdxRichEditLayoutPageArea* AArea);
  virtual void VisitColumn(TdxRichEditLayoutColumn* AColumn);
  // The layout makes no comment elements, so a page's walk never comes
  // here; a host's visitor may.
  virtual void VisitComments(TdxRichEditLayoutPage*) {}
  virtual void VisitComment(TdxRichEditLayoutComment*) {}
  virtual void VisitHeader(TdxRichEditLayoutHeader* AHeader);
  virtual void VisitFooter(TdxRichEditLayoutFooter* AFooter);
  virtual void VisitTextBox(TdxRichEditLayoutTextBox* ATextBox);
  virtual void VisitFloatingPicture(TdxRichEditLayoutFloatingPicture*) {}
  virtual void VisitTable(TdxRichEditLayoutTable* ATable);
  virtual void VisitTableRow(TdxRichEditLayoutTableRow* ARow);
  virtual void VisitTableCell(TdxRichEditLayoutTableCell* ACell);
  virtual void VisitRowBackground(TdxRichEditRowExtendedBoxes* ABoxes);
  virtual void VisitRow(TdxRichEditLayoutRow* ARow);
  // The row's boxes, between its number and its decorations.
  virtual void VisitRowBoxes(TdxRichEditLayoutRow* ARow);
  virtual void VisitUnderlineBoxes(TdxRichEditUnderlineBoxCollection* ABoxes);
  virtual void VisitStrikeoutBoxes(TdxRichEditStrikeoutBoxCollection* ABoxes);
  virtual void VisitErrorBoxes(TdxRichEditErrorBoxCollection* ABoxes);
  virtual void VisitBookmarkBoxes(TdxRichEditBookmarkBoxCollection* ABoxes);
  virtual void VisitPlainTextBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitSpecialTextBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitInlinePictureBox(TdxRichEditInlinePictureBox*) {}
  virtual void VisitFloatingObjectAnchorBox(TdxRichEditFloatingObjectAnchorBox*) {}
  virtual void VisitSpaceBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitParagraphMarkBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitSectionBreakBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitLineBreakBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitPageBreakBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitColumnBreakBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitHyphenBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitTabSpaceBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitPageNumberBox(TdxRichEditPlainTextBox*) {}
  virtual void VisitNumberingListMarkBox(TdxRichEditNumberingListMarkBox*) {}
  virtual void VisitNumberingListWithSeparatorBox(TdxRichEditNumberingListWithSeparatorBox* ABox);
  virtual void VisitUnderlineBox(TdxRichEditUnderlineBox*) {}
  virtual void VisitStrikeoutBox(TdxRichEditStrikeoutBox*) {}
  virtual void VisitErrorBox(TdxRichEditErrorBox*) {}
  virtual void VisitHighlightAreaBox(TdxRichEditHighlightAreaBox*) {}
  virtual void VisitBookmarkStartBox(TdxRichEditBookmarkBox*) {}
  virtual void VisitBookmarkEndBox(TdxRichEditBookmarkBox*) {}
  virtual void VisitHiddenTextUnderlineBox(TdxRichEditHiddenTextUnderlineBox*) {}
  virtual void VisitLineNumberBox(TdxRichEditLineNumberBox*) {}
  virtual void VisitFieldHighlightAreaBox(TdxRichEditHighlightAreaBox*) {}
  virtual void VisitRangePermissionHighlightAreaBox(TdxRichEditHighlightAreaBox*) {}
  virtual void VisitRangePermissionStartBox(TdxRichEditBookmarkBox*) {}
  virtual void VisitRangePermissionEndBox(TdxRichEditBookmarkBox*) {}
  virtual void VisitCommentHighlightAreaBox(TdxRichEditHighlightAreaBox*) {}
  virtual void VisitCommentStartBox(TdxRichEditBookmarkBox*) {}
  virtual void VisitCommentEndBox(TdxRichEditBookmarkBox*) {}
  virtual void VisitFrame(TdxRichEditLayoutFrame* AFrame);
  virtual void VisitParagraphFrameBox(TdxRichEditParagraphFrameBox*) {}
  // The container's paragraph frames drawn inside ADrawingParent.
  virtual void VisitParagraphFrames(IdxRichEditParagraphFrameContainer* AContainer,
                                    TdxRichEditLayoutElementBase* ADrawingParent);
  virtual void Visit(IdxRichEditLayoutElement* AElement);

  template <class TCollection>
  void VisitElements(TCollection* ACollection) {
    if (!ACollection)
      return;
    for (int32_t i = 0; i < ACollection->Count(); ++i)
      (*ACollection)[i]->Accept(this);
  }
  void VisitRows(TdxRichEditLayoutRowCollection* ARows);
  void VisitPageAreaContent(TdxRichEditLayoutPageAreaBase* AArea);
  void VisitFloatingObjects(TdxRichEditLayoutFloatingObjectCollection* AObjects,
                            TdxSimplePieceTable* APieceTable);
  void VisitFrames(TdxRichEditLayoutFrameCollection* AFrames, TdxSimplePieceTable* APieceTable);
  void VisitNestedTables(TdxRichEditLayoutTableCollection* ATables);

private:
  // Nested-table levels entered by the current walk below a top-level cell.
  int32_t FTableNesting = 0;
  std::deque<TdxRichEditLayoutTable*> FDeferredTables;
};

// The text of everything under the visited element.
class TdxRichEditTextCollectorVisitor : public TdxRichEditLayoutVisitor {
public:
  const String& Text() const { return FText; }
  void SetText(const String& AValue) { FText = AValue; }

  void VisitPlainTextBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitSpecialTextBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitSpaceBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitParagraphMarkBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitSectionBreakBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitLineBreakBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitPageBreakBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitColumnBreakBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitHyphenBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitTabSpaceBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitPageNumberBox(TdxRichEditPlainTextBox* ABox) override { Append(ABox); }
  void VisitNumberingListMarkBox(TdxRichEditNumberingListMarkBox* ABox) override;
  void VisitNumberingListWithSeparatorBox(TdxRichEditNumberingListWithSeparatorBox* ABox) override;
  void VisitLineNumberBox(TdxRichEditLineNumberBox* ABox) override;
  // A row whose box elements are not made gives the text straight from the
  // layout's boxes: the text of a page makes no element per word.
  void VisitRowBoxes(TdxRichEditLayoutRow* ARow) override;

private:
  void Append(TdxRichEditPlainTextBox* ABox) { ABox->AppendText(FText); }

  String FText;
};

// Finds the last element, in visiting order, that passes the comparison
// and whose range contains the position in the piece table.
class TdxRichEditLayoutElementSearcher : public TdxRichEditLayoutVisitor {
public:
  using TComparison = std::function<bool(TdxRichEditLayoutElementBase*)>;

  TdxRichEditLayoutElementSearcher(int32_t APosition, TdxSimplePieceTable* APieceTable,
                                   TComparison AComparison);
  int32_t Position() const { return FPosition; }
  TdxSimplePieceTable* PieceTable() const { return FPieceTable; }
  TdxRichEditLayoutElementBase* FoundElement() const { return FFoundElement; }

  void VisitPageArea(TdxRichEditLayoutPageArea* AArea) override;
  void VisitHeader(TdxRichEditLayoutHeader* AHeader) override;
  void VisitFooter(TdxRichEditLayoutFooter* AFooter) override;
  void VisitTextBox(TdxRichEditLayoutTextBox* ATextBox) override;
  void VisitComment(TdxRichEditLayoutComment* AComment) override;
  void VisitTableCell(TdxRichEditLayoutTableCell* ACell) override;
  void VisitColumn(TdxRichEditLayoutColumn* AColumn) override;
  void VisitTable(TdxRichEditLayoutTable* ATable) override;
  void VisitTableRow(TdxRichEditLayoutTableRow* ARow) override;
  void VisitRow(TdxRichEditLayoutRow* ARow) override;
  void VisitPlainTextBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitSpecialTextBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitSpaceBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitParagraphMarkBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitSectionBreakBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitLineBreakBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitPageBreakBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitColumnBreakBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitHyphenBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitTabSpaceBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitPageNumberBox(TdxRichEditPlainTextBox* ABox) override { ExamineLeaf(ABox); }
  void VisitInlinePictureBox(TdxRichEditInlinePictureBox* ABox) override { ExamineLeaf(ABox); }
  void VisitFloatingObjectAnchorBox(TdxRichEditFloatingObjectAnchorBox* ABox) override {
    ExamineLeaf(ABox);
  }
  void VisitUnderlineBox(TdxRichEditUnderlineBox* ABox) override { ExamineLeaf(ABox); }
  void VisitStrikeoutBox(TdxRichEditStrikeoutBox* ABox) override { ExamineLeaf(ABox); }
  void VisitHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override { ExamineLeaf(ABox); }
  void VisitFieldHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override { ExamineLeaf(ABox); }
  void VisitRangePermissionHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override {
    ExamineLeaf(ABox);
  }
  void VisitCommentHighlightAreaBox(TdxRichEditHighlightAreaBox* ABox) override {
    ExamineLeaf(ABox);
  }
  void VisitHiddenTextUnderlineBox(TdxRichEditHiddenTextUnderlineBox* ABox) override {
    ExamineLeaf(ABox);
  }

private:
  void Examine(TdxRichEditLayoutElementBase* AElement);
  void ExamineLeaf(TdxRichEditLayoutElementBase* AElement) {
    if (FComparison(AElement))
      Examine(AElement);
  }

  int32_t FPosition;
  TdxSimplePieceTable* FPieceTable;
  TComparison FComparison;
  TdxRichEditLayoutElementBase* FFoundElement = nullptr;
};

// The element inside which a paragraph frame of a table cell is drawn:
// the parent of the row that is the frame's first row.
class TdxParagraphFrameDrawingParentSearcher : public TdxRichEditLayoutVisitor {
public:
  explicit TdxParagraphFrameDrawingParentSearcher(TdxParagraphFrameBox* AParagraphFrame)
      : FParagraphFrame(AParagraphFrame) {}
  TdxRichEditLayoutElementBase* Result() const { return FResult; }

  void VisitColumn(TdxRichEditLayoutColumn* AColumn) override;
  void VisitTextBox(TdxRichEditLayoutTextBox* ATextBox) override;
  void VisitTable(TdxRichEditLayoutTable* ATable) override;
  void VisitTableRow(TdxRichEditLayoutTableRow* ARow) override;
  void VisitTableCell(TdxRichEditLayoutTableCell* ACell) override;
  void VisitRow(TdxRichEditLayoutRow* ARow) override;
  void VisitParagraphFrames(IdxRichEditParagraphFrameContainer*,
                            TdxRichEditLayoutElementBase*) override {}

private:
  TdxParagraphFrameBox* FParagraphFrame;
  TdxRichEditLayoutElementBase* FResult = nullptr;
};

} // namespace zendrel
