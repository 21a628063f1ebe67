/*
 * Walks a tree of laid-out pages from an element down to its boxes and builds three uses of that
 * walk: collecting text, finding the element at a document position, and finding the parent in
 * which a paragraph frame is drawn. Control alternates between an element's Accept and the visitor
 * method for its kind, whose base version goes on to the children. An override that leaves out the
 * base call therefore cuts off the subtree, and the searchers rely on this to stop early. Visiting
 * order matters: the collected text follows it, and the element search keeps the last match.
 * Nesting depth and the queue of postponed tables live in the visitor, so they are shared by all
 * calls of one walk.
 */
#include "engine/layoutapi/LayoutVisitor.h"

#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Box.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/layoutapi/DocumentLayoutApi.h"

namespace zendrel {

// ---- The base walk -------------------------------------------------------------------

namespace {

// Marks the walk's page as walked holding its worker, for as long as the
// walk holds it.
class TdxWalkHold {
public:
  explicit TdxWalkHold(TdxRichEditLayoutPageState* AState) : FState(AState) {
    // A null state makes the object do nothing. Relaxed order keeps the count itself exact but
    // orders no other memory, so a reader can't conclude from it that other data is visible.
    if (FState)
      FState->WalkHolds.fetch_add(1, std::memory_order_relaxed);
  }
  // A copy would subtract in its destructor what it never added, so the count would fall below the
  // real number of holds.
  TdxWalkHold(const TdxWalkHold&) = delete;
  TdxWalkHold& operator=(const TdxWalkHold&) = delete;
  ~TdxWalkHold() {
    if (FState)
      FState->WalkHolds.fetch_sub(1, std::memory_order_relaxed);
  }

private:
  // Not owned; the page state has to outlive the walk.
  TdxRichEditLayoutPageState* FState;
};

} // namespace

void TdxRichEditLayoutVisitor::Visit(IdxRichEditLayoutElement* AElement) {
  if (!AElement)
    return;
  // One hold of the worker for the whole walk: the element reads below it
  // find it held already and take none of their own. A walk inside another
  // one over the same page holds nothing more.
  TdxRichEditLayoutElementBase* element = AElement->GetElementObject();
  // A null worker means there is nothing for this walk to hold, and the page is then not counted
  // either.
  TdxBackgroundFormatter* worker = TdxRichEditDocumentLayout::WorkerToHold(element);
  const TdxWorkThreadSuspension held(worker);
  // Declared after the suspension so that it is destroyed first: the page's count drops while the
  // worker is still held, also when the walk throws.
  const TdxWalkHold walk(worker ? element->PageState() : nullptr);
  AElement->Accept(this);
}

// Frames and floating objects belong to the page but are not visited here. Each header, footer or
// page area picks out those of its own piece table, so they come up together with the content they
// belong to.
void TdxRichEditLayoutVisitor::VisitPage(TdxRichEditLayoutPage* APage) {
  if (TdxRichEditLayoutHeader* header = APage->Header())
    VisitHeader(header);
  if (TdxRichEditLayoutFooter* footer = APage->Footer())
    VisitFooter(footer);
  TdxRichEditLayoutPageAreaCollection* areas = APage->PageAreas();
  for (int32_t i = 0; i < areas->Count(); ++i)
    VisitPageArea(areas->GetItem(i));
}

void TdxRichEditLayoutVisitor::VisitPageArea(TdxRichEditLayoutPageArea* AArea) {
  VisitPageAreaContent(AArea);
}

void TdxRichEditLayoutVisitor::VisitHeader(TdxRichEditLayoutHeader* AHeader) {
  VisitPageAreaContent(AHeader);
}

void TdxRichEditLayoutVisitor::VisitFooter(TdxRichEditLayoutFooter* AFooter) {
  VisitPageAreaContent(AFooter);
}

// Line numbers come last, so collected text has them after all the column's rows and tables, not
// beside their rows.
void TdxRichEditLayoutVisitor::VisitColumn(TdxRichEditLayoutColumn* AColumn) {
  VisitRows(AColumn->Rows());
  VisitElements(AColumn->Tables());
  VisitElements(AColumn->LineNumbers());
}

void TdxRichEditLayoutVisitor::VisitTextBox(TdxRichEditLayoutTextBox* ATextBox) {
  VisitRows(ATextBox->Rows());
  VisitElements(ATextBox->Tables());
}

void TdxRichEditLayoutVisitor::VisitFrame(TdxRichEditLayoutFrame* AFrame) {
  VisitRows(AFrame->Rows());
  VisitElements(AFrame->Tables());
}

void TdxRichEditLayoutVisitor::VisitTable(TdxRichEditLayoutTable* ATable) {
  VisitElements(ATable->TableRows());
}

void TdxRichEditLayoutVisitor::VisitTableRow(TdxRichEditLayoutTableRow* ARow) {
  VisitElements(ARow->TableCells());
}

// Nested tables follow the cell's own rows; the element search depends on inner cells coming later
// than the cell around them.
void TdxRichEditLayoutVisitor::VisitTableCell(TdxRichEditLayoutTableCell* ACell) {
  VisitRows(ACell->Rows());
  VisitNestedTables(ACell->NestedTables());
}

void TdxRichEditLayoutVisitor::VisitNestedTables(TdxRichEditLayoutTableCollection* ATables) {
  if (ATables->Empty())
    return;
  // The depth counts from the cell where nesting began. With a limit of 16, a top-level cell
  // enters at 0 and tables of levels 1 to 16 are walked directly; a cell of level 16 enters with
  // 16, so its level 17 tables are queued.
  if (FTableNesting >= MaxDirectTableNesting) {
    for (int32_t i = 0; i < ATables->Count(); ++i)
      FDeferredTables.push_back(ATables->GetItem(i));
    return;
  }
  // Just the call that found depth 0 empties the queue. Inner calls return to it first, which
  // unwinds the stack before the postponed tables are walked.
  const bool outermost = FTableNesting == 0;
  try {
    ++FTableNesting;
    VisitElements(ATables);
    --FTableNesting;
    if (!outermost)
      return;
    // Each queued table starts again one level below the top-level cell;
    // what it queues in turn joins the end of the queue.
    while (!FDeferredTables.empty()) {
      TdxRichEditLayoutTable* table = FDeferredTables.front();
      FDeferredTables.pop_front();
      // Set to 1 so that cells of this table don't take themselves for the outermost and start
      // draining too. A queued level 17 table runs at depth 1, reaches level 32 at depth 16 and
      // queues level 33.
      FTableNesting = 1;
      table->Accept(this);
      FTableNesting = 0;
    }
  } catch (...) {
    // A walk that fails leaves the visitor ready for the next one.
    FTableNesting = 0;
    // An exception skips the decrements above and may leave tables queued. Every level on the
    // stack repeats this cleanup as the exception passes, which is harmless.
    FDeferredTables.clear();
    throw;
  }
}

// Highlights are visited before the row's number and boxes, while underlines and the like follow
// them, so a visitor that paints as it goes puts text over its background.
void TdxRichEditLayoutVisitor::VisitRowBackground(TdxRichEditRowExtendedBoxes* ABoxes) {
  VisitElements(ABoxes->FieldHighlightAreas());
  VisitElements(ABoxes->RangePermissionHighlightAreas());
  VisitElements(ABoxes->CommentHighlightAreas());
  VisitElements(ABoxes->HighlightAreas());
}

void TdxRichEditLayoutVisitor::VisitRow(TdxRichEditLayoutRow* ARow) {
  TdxRichEditRowExtendedBoxes* boxes = ARow->ExtendedBoxes();
  VisitRowBackground(boxes);
  if (TdxRichEditNumberingListMarkBox* numbering = ARow->NumberingListBox())
    numbering->Accept(this);
  VisitRowBoxes(ARow);
  VisitUnderlineBoxes(boxes->Underlines());
  VisitStrikeoutBoxes(boxes->Strikeouts());
  VisitErrorBoxes(boxes->Errors());
  VisitBookmarkBoxes(boxes->BookmarkBoxes());
  VisitElements(boxes->RangePermissionBoxes());
  VisitElements(boxes->CommentBoxes());
  VisitElements(boxes->HiddenTextUnderlineBoxes());
}

void TdxRichEditLayoutVisitor::VisitRowBoxes(TdxRichEditLayoutRow* ARow) {
  VisitElements(ARow->Boxes());
}

void TdxRichEditLayoutVisitor::VisitUnderlineBoxes(TdxRichEditUnderlineBoxCollection* ABoxes) {
  VisitElements(ABoxes);
}

void TdxRichEditLayoutVisitor::VisitStrikeoutBoxes(TdxRichEditStrikeoutBoxCollection* ABoxes) {
  VisitElements(ABoxes);
}

void TdxRichEditLayoutVisitor::VisitErrorBoxes(TdxRichEditErrorBoxCollection* ABoxes) {
  VisitElements(ABoxes);
}

void TdxRichEditLayoutVisitor::VisitBookmarkBoxes(TdxRichEditBookmarkBoxCollection* ABoxes) {
  VisitElements(ABoxes);
}

// The base visit passes on just the separator, which may be absent; the number's own text is left
// to overrides.
void TdxRichEditLayoutVisitor::VisitNumberingListWithSeparatorBox(
    TdxRichEditNumberingListWithSeparatorBox* ABox) {
  if (TdxRichEditPlainTextBox* separator = ABox->Separator())
    separator->Accept(this);
}

void TdxRichEditLayoutVisitor::VisitParagraphFrames(IdxRichEditParagraphFrameContainer* AContainer,
                                                    TdxRichEditLayoutElementBase* ADrawingParent) {
  if (!AContainer)
    return;
  TdxRichEditParagraphFrameBoxCollection* frames = AContainer->GetParagraphFrames();
  // The container may hold frames drawn in other parents. Comparing the drawing parent leaves
  // those to the walk of the rows they belong to, so a frame is not visited for the wrong one.
  for (int32_t i = 0; i < frames->Count(); ++i)
    if (frames->GetItem(i)->DrawingParent() == ADrawingParent)
      frames->GetItem(i)->Accept(this);
}

void TdxRichEditLayoutVisitor::VisitRows(TdxRichEditLayoutRowCollection* ARows) {
  if (ARows->Empty())
    return;
  // The first row stands for the whole collection: its parent is taken as the parent of all the
  // rows. Frames are visited before the rows they surround.
  TdxRichEditLayoutRow* first = ARows->First();
  VisitParagraphFrames(first->GetParentByIntf<IdxRichEditParagraphFrameContainer>(),
                       first->Parent());
  VisitElements(ARows);
}

// The order runs from back to front: background objects, columns, frames, floating objects,
// foreground objects. An area with no page above it gives just its columns.
void TdxRichEditLayoutVisitor::VisitPageAreaContent(TdxRichEditLayoutPageAreaBase* AArea) {
  TdxSimplePieceTable* pieceTable = AArea->PieceTable();
  TdxRichEditLayoutPage* page = AArea->GetParentByType<TdxRichEditLayoutPage>();
  if (page)
    VisitFloatingObjects(page->BackgroundFloatingObjects(), pieceTable);
  VisitElements(AArea->Columns());
  if (!page)
    return;
  VisitFrames(page->Frames(), pieceTable);
  VisitFloatingObjects(page->FloatingObjects(), pieceTable);
  VisitFloatingObjects(page->ForegroundFloatingObjects(), pieceTable);
}

void TdxRichEditLayoutVisitor::VisitFloatingObjects(
    TdxRichEditLayoutFloatingObjectCollection* AObjects, TdxSimplePieceTable* APieceTable) {
  // The test uses the piece table of the object in the model, not that of any text inside it, so a
  // text box comes up with the area it is placed in.
  for (int32_t i = 0; i < AObjects->Count(); ++i)
    if (AObjects->GetItem(i)->ModelFloatingObject()->PieceTable() == APieceTable)
      AObjects->GetItem(i)->Accept(this);
}

void TdxRichEditLayoutVisitor::VisitFrames(TdxRichEditLayoutFrameCollection* AFrames,
                                           TdxSimplePieceTable* APieceTable) {
  for (int32_t i = 0; i < AFrames->Count(); ++i)
    if (AFrames->GetItem(i)->ModelBox()->PieceTable() == APieceTable)
      AFrames->GetItem(i)->Accept(this);
}

// ---- Text collector ---------------------------------------------------------------------

namespace {

// The kinds of box element whose visit appends the box's text.
bool IsTextBoxType(TdxRichEditLayoutType AType) {
  using T = TdxRichEditLayoutType;
  // Keep this list in step with the collector's visits that append text. If they differ, a row's
  // text would depend on whether its box elements had been made.
  switch (AType) {
  case T::PlainTextBox:
  case T::SpecialTextBox:
  case T::SpaceBox:
  case T::ParagraphMarkBox:
  case T::SectionBreakBox:
  case T::LineBreakBox:
  case T::PageBreakBox:
  case T::ColumnBreakBox:
  case T::HyphenBox:
  case T::TabSpaceBox:
  case T::PageNumberBox:
    return true;
  default:
    return false;
  }
}

// Appends the text each box of a row would give as its element.
class TdxRowTextReceiver : public IdxRichEditRowBoxReceiver {
public:
  TdxRowTextReceiver(TdxSimplePieceTable* APieceTable, String& AText)
      : FPieceTable(APieceTable), FText(AText) {}
  void ReceiveBox(TdxBox* ABox, TdxRichEditLayoutType AType) override {
    // Without a piece table there is no source for the characters, so the row adds no text.
    // Pictures and anchors add none either.
    if (FPieceTable && IsTextBoxType(AType))
      FText += ABox->GetText(FPieceTable);
  }

private:
  TdxSimplePieceTable* FPieceTable;
  // Refers to the collector's own string, so the receiver must not outlive the call that fills it.
  String& FText;
};

} // namespace

void TdxRichEditTextCollectorVisitor::VisitRowBoxes(TdxRichEditLayoutRow* ARow) {
  // Elements that exist already are visited as usual. Otherwise the boxes are exported straight
  // into the string, and the box visits of a derived collector are not called for that row.
  if (ARow->BoxesMade()) {
    TdxRichEditLayoutVisitor::VisitRowBoxes(ARow);
    return;
  }
  TdxRowTextReceiver receiver(ARow->ContainerPieceTable(), FText);
  ARow->ExportBoxes(&receiver);
}

void TdxRichEditTextCollectorVisitor::VisitNumberingListMarkBox(
    TdxRichEditNumberingListMarkBox* ABox) {
  FText += ABox->Text();
}

void TdxRichEditTextCollectorVisitor::VisitNumberingListWithSeparatorBox(
    TdxRichEditNumberingListWithSeparatorBox* ABox) {
  // The number goes in before the base call brings the separator, so a mark "1." followed by a tab
  // reads "1.", then the tab.
  FText += ABox->Text();
  TdxRichEditLayoutVisitor::VisitNumberingListWithSeparatorBox(ABox);
}

void TdxRichEditTextCollectorVisitor::VisitLineNumberBox(TdxRichEditLineNumberBox* ABox) {
  FText += ABox->Text();
}

// ---- Element searcher ----------------------------------------------------------------

TdxRichEditLayoutElementSearcher::TdxRichEditLayoutElementSearcher(int32_t APosition,
                                                                   TdxSimplePieceTable* APieceTable,
                                                                   TComparison AComparison)
    : FPosition(APosition), FPieceTable(APieceTable), FComparison(std::move(AComparison)) {}

// Expects an element that has passed the comparison and checks position and piece table. A later
// match replaces an earlier one; if nothing fits, the result keeps its value, which is null in a
// new searcher.
void TdxRichEditLayoutElementSearcher::Examine(TdxRichEditLayoutElementBase* AElement) {
  auto* ranged = dynamic_cast<IdxRichEditRangedLayoutElement*>(AElement);
  TdxRichEditFixedRange* range = ranged ? ranged->GetRange() : nullptr;
  if (!range || !range->Contains(FPosition))
    return;
  // Positions mean something only within one piece table. An element that is itself a container
  // answers for itself, any other through its closest container above.
  auto* container = dynamic_cast<IdxPieceTableContainer*>(AElement);
  if (!container)
    container = AElement->GetParentByIntf<IdxPieceTableContainer>();
  if (container && container->GetPieceTable() == FPieceTable)
    FFoundElement = AElement;
}

// A matching area ends the descent even if its range lacks the position. An area of another piece
// table is still walked, since a text box placed in it can hold the piece table searched for.
void TdxRichEditLayoutElementSearcher::VisitPageArea(TdxRichEditLayoutPageArea* AArea) {
  if (FComparison(AArea) && AArea->PieceTable() == FPieceTable)
    Examine(AArea);
  else
    TdxRichEditLayoutVisitor::VisitPageArea(AArea);
}

void TdxRichEditLayoutElementSearcher::VisitHeader(TdxRichEditLayoutHeader* AHeader) {
  if (FComparison(AHeader) && AHeader->PieceTable() == FPieceTable)
    Examine(AHeader);
  else
    TdxRichEditLayoutVisitor::VisitHeader(AHeader);
}

void TdxRichEditLayoutElementSearcher::VisitFooter(TdxRichEditLayoutFooter* AFooter) {
  if (FComparison(AFooter) && AFooter->PieceTable() == FPieceTable)
    Examine(AFooter);
  else
    TdxRichEditLayoutVisitor::VisitFooter(AFooter);
}

void TdxRichEditLayoutElementSearcher::VisitTextBox(TdxRichEditLayoutTextBox* ATextBox) {
  // Unlike a page area, a text box of another piece table is skipped with all its content.
  if (ATextBox->PieceTable() != FPieceTable)
    return;
  if (FComparison(ATextBox))
    Examine(ATextBox);
  else
    TdxRichEditLayoutVisitor::VisitTextBox(ATextBox);
}

void TdxRichEditLayoutElementSearcher::VisitComment(TdxRichEditLayoutComment* AComment) {
  if (AComment->PieceTable() == FPieceTable && FComparison(AComment))
    Examine(AComment);
}

// A matching cell is examined first and then walked if it has nested tables. An inner cell that
// also contains the position comes later and replaces it, so the innermost one wins.
void TdxRichEditLayoutElementSearcher::VisitTableCell(TdxRichEditLayoutTableCell* ACell) {
  const bool matches = FComparison(ACell);
  if (matches)
    Examine(ACell);
  if (!matches || !ACell->NestedTables()->Empty())
    TdxRichEditLayoutVisitor::VisitTableCell(ACell);
}

void TdxRichEditLayoutElementSearcher::VisitColumn(TdxRichEditLayoutColumn* AColumn) {
  if (FComparison(AColumn))
    Examine(AColumn);
  else
    TdxRichEditLayoutVisitor::VisitColumn(AColumn);
}

// A matching table ends the descent, so tables nested in it are not examined.
void TdxRichEditLayoutElementSearcher::VisitTable(TdxRichEditLayoutTable* ATable) {
  if (FComparison(ATable))
    Examine(ATable);
  else
    TdxRichEditLayoutVisitor::VisitTable(ATable);
}

void TdxRichEditLayoutElementSearcher::VisitTableRow(TdxRichEditLayoutTableRow* ARow) {
  if (FComparison(ARow))
    Examine(ARow);
  else
    TdxRichEditLayoutVisitor::VisitTableRow(ARow);
}

void TdxRichEditLayoutElementSearcher::VisitRow(TdxRichEditLayoutRow* ARow) {
  if (FComparison(ARow))
    Examine(ARow);
  else
    TdxRichEditLayoutVisitor::VisitRow(ARow);
}

// ---- Drawing parent of paragraph frames ---------------------------------------------------

void TdxParagraphFrameDrawingParentSearcher::VisitColumn(TdxRichEditLayoutColumn* AColumn) {
  // Once a result is set the remaining columns, text boxes and tables are passed over; the loops
  // above still run but do no further work.
  if (!FResult)
    TdxRichEditLayoutVisitor::VisitColumn(AColumn);
}

void TdxParagraphFrameDrawingParentSearcher::VisitTextBox(TdxRichEditLayoutTextBox* ATextBox) {
  if (!FResult)
    TdxRichEditLayoutVisitor::VisitTextBox(ATextBox);
}

void TdxParagraphFrameDrawingParentSearcher::VisitTable(TdxRichEditLayoutTable* ATable) {
  if (!FResult)
    TdxRichEditLayoutVisitor::VisitTable(ATable);
}

void TdxParagraphFrameDrawingParentSearcher::VisitTableRow(TdxRichEditLayoutTableRow* ARow) {
  if (!FResult)
    TdxRichEditLayoutVisitor::VisitTableRow(ARow);
}

void TdxParagraphFrameDrawingParentSearcher::VisitTableCell(TdxRichEditLayoutTableCell* ACell) {
  if (!FResult)
    TdxRichEditLayoutVisitor::VisitTableCell(ACell);
}

void TdxParagraphFrameDrawingParentSearcher::VisitRow(TdxRichEditLayoutRow* ARow) {
  // Rows are matched by the identity of the layout row, not by position. The base visit is left
  // out because boxes can't change the answer. If no row matches, the result stays null.
  if (ARow->ModelRow() == FParagraphFrame->FirstRow())
    FResult = ARow->Parent();
}

} // namespace zendrel
