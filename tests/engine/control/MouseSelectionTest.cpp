// Selecting with the mouse on a real inner control over laid-out text
// (fake fonts): presses, moves and releases go to the mouse controller in
// client pixels, as the window passes them on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/control/keyboard/KeyboardController.h"
#include "engine/control/mouse/DragAndDropDataObject.h"
#include "engine/control/mouse/MouseDefaultState.h"
#include "engine/control/mouse/MouseDragStates.h"
#include "engine/control/mouse/MouseSelectionStates.h"
#include "engine/fields/Field.h"
#include "engine/fields/HyperlinkInfo.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/Box.h"
#include "engine/layout/Page.h"
#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PasteSource.h"
#include "engine/model/PieceTable.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/model/Selection.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "formats/docx/OpenXmlFormat.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/MouseMetrics.h"
#include "platform/io/UrlOpener.h"
#include "platform/threads/Timer.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/support/DocxPackageBuilder.h"

namespace zendrel::test {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Feeds pixel positions to the mouse controller of a laid-out headless control and reads back the
// selection. A test loads its text, measures the points it needs with PointOf and its relatives,
// sets the starting selection, and then presses, moves and releases. The measuring moves the
// caret, so it has to come before Select. Clock, mouse metrics and held modifiers are replaced for
// the whole process while a test runs, which makes double clicks, drag distances and key states
// exact; TearDown puts them back.
class MouseSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    Clock::SetInstance(&Time);
    // Presses within 500 milliseconds count as one series of clicks, and a pointer that has moved
    // 4 pixels or less is not yet dragging. The moves and waits of the tests are chosen around
    // these two values.
    SetMouseMetrics(500, 4);
    // The function reads Held when it is called, so a test changes the modifiers by assigning to
    // Held, even in the middle of a gesture.
    SetKeyboardModifiersFunction([this] { return Held; });
  }
  void TearDown() override {
    // The control is destroyed while its clock, metrics and modifier function are still in place.
    // The function and the clock refer to this fixture and must be gone before it is.
    Control.reset();
    SetKeyboardModifiersFunction(nullptr);
    ResetMouseMetrics();
    Clock::SetInstance(nullptr);
  }
  // Makes a new control with the given text, in which '|' ends a paragraph. AEdit can add tables
  // or fields; it runs inside the same update as the text, so the layout is made once from the
  // finished document.
  void Load(const std::u16string& AText, const std::function<void(TdxPieceTable*)>& AEdit = {}) {
    Control = std::make_unique<HeadlessControl>();
    Model()->BeginUpdate();
    FillCommandTableFixture(Model(), AText);
    if (AEdit)
      AEdit(Main());
    Model()->EndUpdate();
    // Points are looked up in the layout, so it has to be complete before a test measures. The
    // wait comes after EndUpdate, because changes reach the layout when the update closes.
    Control->Control->Formatter()->WaitForPrimaryLayoutComplete();
    Select(0, 0);
  }
  TdxDocumentModel* Model() const { return Control->Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  TdxSelection* Selection() const { return Model()->Selection(); }
  TdxRichEditMouseController* Mouse() const { return Control->Control->MouseController(); }
  TdxRichEditView* View() const { return Control->Control->ActiveView(); }
  // Reduces the selection to a single range first, so ranges left by an earlier Ctrl+drag do not
  // survive. Start and end are set in one update, which spares the view the state in between.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Selection()->ClearMultiSelection(0);
    Selection()->SetStart(AStart);
    Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  // Writes one "start-end" pair per range with a space between, as in "2-6 12-14". Start and end
  // are not sorted, so a selection made backwards shows its larger number first.
  std::string Selected() const {
    std::string result;
    for (int32_t i = 0; i < Selection()->Items()->Count(); ++i) {
      TdxSelectionItem* item = Selection()->Items()->GetItem(i);
      result += (i ? " " : "") + std::to_string(item->Start()) + "-" + std::to_string(item->End());
    }
    return result;
  }
  // The client pixel at AFraction of the width of the character at
  // ALogPosition, halfway down its box.
  TPoint PointOf(int32_t ALogPosition, float AFraction = 0.25f) {
    TdxCaretPosition* caret = View()->CaretPosition();
    // The caret is moved to the character to find its box, which overwrites the current selection.
    // It is then invalidated, so that Update looks the position up again and does not return the
    // old place.
    Select(ALogPosition, ALogPosition);
    caret->Invalidate();
    // Formatting is held while boxes are read, so the layout cannot change between the lookup and
    // the use of its boxes.
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    EXPECT_TRUE(caret->Update(TLevel::Character));
    const TRect box = caret->LayoutPosition()->Character()->Bounds();
    // The fraction decides on which side of the character a click puts the caret: 0.25 falls in
    // the left half and gives its own position, 0.75 in the right half and gives the position
    // after it.
    const TPoint logical{box.Left + static_cast<int32_t>(box.Width() * AFraction),
                         box.Top + box.Height() / 2};
    return ToPixels(View()->CreatePhysicalPoint(caret->PageViewInfo(), logical));
  }
  // A point on the first row that the hover finds a hyperlink under;
  // {-1, -1} when there is none.
  TPoint HyperlinkPoint() {
    // Searches by hovering and not by computing a box: the pointer goes over a grid around the
    // first row, and the controller's active field tells when a link is under it. The grid covers
    // 12 pixels above and below the character's middle, in steps of 3, and runs to x = 300 in
    // steps of 2.
    const TPoint g = PointOf(0);
    for (int32_t y = g.Y - 12; y <= g.Y + 12; y += 3)
      for (int32_t x = g.X; x < 300; x += 2) {
        Move(TPoint{x, y});
        // Two pixels past the first hit put the point inside the link instead of on its edge.
        if (Mouse()->ActiveField())
          return TPoint{x + 2, y};
      }
    return TPoint{-1, -1};
  }
  // A pixel in the selection bar left of the row of ALogPosition.
  TPoint BarPointOf(int32_t ALogPosition) {
    TdxCaretPosition* caret = View()->CaretPosition();
    Select(ALogPosition, ALogPosition);
    caret->Invalidate();
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    // The row is detail enough here, since the character's own box is not needed. The point lies
    // 40 layout units left of the row, outside its text.
    EXPECT_TRUE(caret->Update(TLevel::Row));
    const TRect row = caret->LayoutPosition()->Row()->Bounds();
    return ToPixels(View()->CreatePhysicalPoint(caret->PageViewInfo(),
                                                TPoint{row.Left - 40, row.Top + row.Height() / 2}));
  }
  // A pixel in the left margin of the table cell that holds ALogPosition.
  TPoint CellMarginPointOf(int32_t ALogPosition) {
    TdxCaretPosition* caret = View()->CaretPosition();
    Select(ALogPosition, ALogPosition);
    caret->Invalidate();
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    EXPECT_TRUE(caret->Update(TLevel::Character));
    // A position outside a table has no cell. The check then fails the test, and the fallback to 0
    // below lets the helper finish without reading through a null pointer.
    TdxTableCellViewInfo* cell = caret->LayoutPosition()->TableCell();
    EXPECT_TRUE(cell);
    const TRect row = caret->LayoutPosition()->Row()->Bounds();
    return ToPixels(View()->CreatePhysicalPoint(
        caret->PageViewInfo(), TPoint{(cell ? cell->Left() : 0) + 2, row.Top + row.Height() / 2}));
  }
  TPoint ToPixels(TPoint ALayout) const {
    const TdxDocumentLayoutUnitConverter* converter = Model()->LayoutUnitConverter();
    // Adding 0.5 before the cast rounds to the nearest pixel for coordinates from 0 up, where the
    // cast alone would cut off the fraction. The factor 96 is the resolution in dots per inch.
    return TPoint{static_cast<int32_t>(converter->LayoutUnitsToPixelsF(ALayout.X, 96) + 0.5f),
                  static_cast<int32_t>(converter->LayoutUnitsToPixelsF(ALayout.Y, 96) + 0.5f)};
  }
  // Held goes to the controller with the event and is also what the modifier function returns, so
  // both sources of the key state agree.
  void Press(TPoint APoint) { Mouse()->MouseDown(TdxMouseButton::Left, Held, APoint.X, APoint.Y); }
  void Move(TPoint APoint) { Mouse()->MouseMove(Held, APoint.X, APoint.Y); }
  void Release(TPoint APoint) { Mouse()->MouseUp(TdxMouseButton::Left, Held, APoint.X, APoint.Y); }
  void Click(TPoint APoint) {
    Press(APoint);
    Release(APoint);
  }
  // The next press starts a new click.
  void Wait() { Time.Advance(600); }

  // Time comes before Control so that it is destroyed after it.
  ManualClock Time;
  TShiftState Held;
  std::unique_ptr<HeadlessControl> Control;
};

TEST_F(MouseSelectionTest, ClicksPlaceExtendAndAddRanges) {
  Load(u"abcd efgh ijkl");
  // The points are measured first because measuring moves the caret; Select then sets the real
  // starting state.
  const TPoint rightOfB = PointOf(1, 0.75f);
  const TPoint leftOfG = PointOf(6, 0.25f);
  const TPoint inK = PointOf(12, 0.25f);
  const TPoint rightOfN = PointOf(13, 0.75f);
  Select(0, 0);
  Click(rightOfB);
  EXPECT_EQ(Selected(), "2-2") << "the right half of a character puts the caret after it";
  Wait();
  Held = TShiftState{TShiftStateItem::Shift};
  // The press extends from the caret at 2 that the first click left, and the left half of position
  // 6 gives 6.
  Click(leftOfG);
  EXPECT_EQ(Selected(), "2-6") << "Shift+click extends";
  Wait();
  Held = TShiftState{TShiftStateItem::Ctrl};
  // Ctrl+drag starts a second range at 12 and ends in the right half of position 13, which gives
  // 14. The first range stays, since it is not empty.
  Press(inK);
  Move(rightOfN);
  Release(rightOfN);
  EXPECT_EQ(Selected(), "2-6 12-14") << "Ctrl+drag adds a range";
  Wait();
  // An empty range is not worth keeping, so the same Ctrl that added a range above now just moves
  // the caret.
  Select(3, 3);
  Click(inK);
  EXPECT_EQ(Selected(), "12-12") << "without a selection Ctrl+click places the caret";
}

TEST_F(MouseSelectionTest, DraggingExtendsByCharactersAndReleasingEndsTheGesture) {
  Load(u"abcd efgh ijkl");
  const TPoint b = PointOf(1);
  const TPoint j = PointOf(11);
  Select(0, 0);
  Press(b);
  // Two pixels lie within the drag size of 4, so the press has placed the caret at 1 and the
  // gesture is still undecided.
  Move(TPoint{b.X + 2, b.Y});
  EXPECT_EQ(Selected(), "1-1") << "within the drag size nothing is selected";
  Move(j);
  EXPECT_EQ(Selected(), "1-11");
  // The controller's state object carries the gesture: selecting by characters while the button is
  // down, and the default state again after the release.
  EXPECT_TRUE(dynamic_cast<TdxContinueSelectionByCharactersMouseHandlerState*>(Mouse()->State()));
  Release(j);
  EXPECT_TRUE(dynamic_cast<TdxRichEditMouseDefaultState*>(Mouse()->State()));
  EXPECT_EQ(Selected(), "1-11");
}

TEST_F(MouseSelectionTest, DoubleAndTripleClicksSelectWordsAndParagraphs) {
  Load(u"abcd efgh ijkl|mnop");
  const TPoint f = PointOf(6);
  const TPoint j = PointOf(11);
  Select(0, 0);
  Click(f);
  // The clock has not moved since the click, so this press is the second of a double click and
  // takes the word at once, before the release. "efgh" with its space is 5 to 10.
  Press(f);
  EXPECT_EQ(Selected(), "5-10") << "the word and its space";
  // Position 11 lies in "ijkl", so the end jumps to the end of that word, 14, and not to the
  // pointer.
  Move(j);
  EXPECT_EQ(Selected(), "5-14") << "dragging goes on by words";
  Release(j);
  Wait();
  // The wait before this starts a new series; three clicks in it take the paragraph, 14 characters
  // and the mark.
  Click(f);
  Click(f);
  Click(f);
  EXPECT_EQ(Selected(), "0-15") << "the paragraph with its mark";
}

TEST_F(MouseSelectionTest, TheSelectionBarSelectsLinesParagraphsAndTheDocument) {
  Load(u"abcd|efgh|ijkl");
  // Any position on the row would do, since just the row's height is used. The three lines cover 0
  // to 5, 5 to 10 and 10 to 15.
  const TPoint bar0 = BarPointOf(1);
  const TPoint bar2 = BarPointOf(11);
  Select(0, 0);
  Move(bar0);
  EXPECT_EQ(Control->Owner.Cursor, TdxRichEditCursors::ReverseArrow);
  Press(bar0);
  EXPECT_EQ(Selected(), "0-5") << "the line with its mark";
  Move(bar2);
  EXPECT_EQ(Selected(), "0-15") << "dragging goes on by lines";
  Release(bar2);
  Wait();
  // After the wait the series starts at one again. The clock then stands still, so the two checks
  // below see its second and third click.
  Click(bar2);
  Click(bar2);
  EXPECT_EQ(Selected(), "10-15") << "a double click selects the paragraph";
  Click(bar2);
  EXPECT_EQ(Selected(), "0-15") << "a triple click selects the document";
}

TEST_F(MouseSelectionTest, APressInsideTheSelectionReleasedWithinTheDragSizePlacesTheCaret) {
  Load(u"abcd efgh ijkl");
  const TPoint f = PointOf(6);
  Model()->BeginUpdate();
  // Built by hand because Select leaves one range. The second range shows that the press keeps all
  // of the selection and that the release drops all of it.
  Selection()->SetStart(4);
  Selection()->SetEnd(9);
  Selection()->BeginMultiSelection(Main());
  Selection()->SetInterval(12, 13);
  Model()->EndUpdate();
  ASSERT_EQ(Selected(), "4-9 12-13");
  // A press on selected text may be the start of a drag, so the decision waits for the release.
  // Moving 4 pixels does not exceed the drag size, hence no drag.
  Press(f);
  EXPECT_EQ(Selected(), "4-9 12-13") << "the press keeps the selection";
  Move(TPoint{f.X + 4, f.Y});
  Release(TPoint{f.X + 4, f.Y});
  EXPECT_EQ(Selection()->Items()->Count(), 1);
  EXPECT_EQ(Selection()->Length(), 0);
  // The caret goes to the release point, 4 pixels right of the press. How many characters that is
  // depends on the font, so a small span is accepted.
  EXPECT_GE(Selection()->Start(), 6);
  EXPECT_LE(Selection()->Start(), 8);
}

TEST_F(MouseSelectionTest, ARightClickOutsideTheSelectionMovesTheCaret) {
  Load(u"abcd efgh ijkl");
  const TPoint f = PointOf(6);
  const TPoint j = PointOf(11);
  Select(5, 9);
  // Position 6 lies within 5 to 9, so a menu opened here can work on the selection. Position 11
  // lies outside, and the caret moves there before the menu. Both calls report that the menu may
  // be shown.
  TdxMouseEventArgs inside(TdxMouseButtons{TdxMouseButton::Right}, {}, f);
  EXPECT_TRUE(Mouse()->DoContextPopup(inside));
  EXPECT_EQ(Selected(), "5-9");
  TdxMouseEventArgs outside(TdxMouseButtons{TdxMouseButton::Right}, {}, j);
  EXPECT_TRUE(Mouse()->DoContextPopup(outside));
  EXPECT_EQ(Selected(), "11-11");
}

// Two rows of two cells between paragraphs of text.
void InsertTable(TdxPieceTable* APieceTable) {
  // The table goes in where the second paragraph starts, so "abcd" stays in front of it and "efgh"
  // and "ijkl" follow. All its cells are empty and hold just their own mark.
  APieceTable->InsertTable(APieceTable->Paragraphs()->GetItem(1)->LogPosition(), 2, 2, 1800);
}

TEST_F(MouseSelectionTest, DraggingIntoATableSelectsRowsAndCellToCellSelectsCells) {
  Load(u"abcd|efgh|ijkl", InsertTable);
  TdxTable* table = Main()->Tables()->First();
  ASSERT_TRUE(table);
  // Cell positions are looked up through the cell's first paragraph and not written as numbers, so
  // they hold whatever the table adds to the text.
  auto cellStart = [&](int32_t ARow, int32_t ACell) {
    TdxTableCell* cell = table->Rows()[ARow]->Cells()[ACell];
    return Main()->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition();
  };
  const TPoint b = PointOf(1);
  const TPoint inRow1 = PointOf(cellStart(1, 0));
  const TPoint c00 = CellMarginPointOf(cellStart(1, 0));
  const TPoint c01 = PointOf(cellStart(1, 1), 0.5f);
  const TPoint c = PointOf(2);
  Select(0, 0);
  Press(b);
  // Eight pixels exceed the drag size and turn the press into a selection by characters, before
  // the pointer reaches the table.
  Move(TPoint{b.X, b.Y + 8});
  // The anchor lies outside the table, so a part of a row cannot be selected: the state changes
  // and the selection runs to the end of the row under the pointer.
  Move(inRow1);
  EXPECT_TRUE(
      dynamic_cast<TdxContinueSelectionByTableRowsMouseHandlerStateBase*>(Mouse()->State()));
  // The last position of the row's last cell is its mark; one more is the end of the whole row.
  const int32_t afterRow1 = Main()
                                ->Paragraphs()
                                ->GetItem(table->Rows()[1]->LastCell()->EndParagraphIndex())
                                ->EndLogPosition() +
                            1;
  EXPECT_EQ(Selection()->NormalizedEnd(), afterRow1) << "whole rows";
  // The text anchor at 1 has survived the time in the table, where the selection had been widened
  // to rows.
  Move(c);
  EXPECT_TRUE(dynamic_cast<TdxContinueSelectionByCharactersMouseHandlerState*>(Mouse()->State()));
  EXPECT_EQ(Selected(), "1-2") << "back out by characters from the first anchor";
  Release(c);

  Wait();
  Select(0, 0);
  // A press in a cell's left margin selects the cell; dragging goes on by
  // cells.
  Press(c00);
  // The cell is empty but for its mark, so its range ends where the next cell starts.
  EXPECT_EQ(Selected(), std::to_string(cellStart(1, 0)) + "-" + std::to_string(cellStart(1, 1)));
  Move(c01);
  EXPECT_TRUE(
      dynamic_cast<TdxContinueSelectionByTableCellsMouseHandlerStateBase*>(Mouse()->State()));
  EXPECT_EQ(Selection()->NormalizedStart(), cellStart(1, 0));
  EXPECT_EQ(Selection()->NormalizedEnd(), cellStart(1, 1) + 1);
  Release(c01);

  // The band over the first row selects the column below it.
  Wait();
  Select(0, 0);
  TPoint band;
  {
    // The band is a thin strip at the top edge of the first row, so the point is taken one layout
    // unit below that edge, halfway along the cell's row of text.
    TdxCaretPosition* caret = View()->CaretPosition();
    Select(cellStart(0, 1), cellStart(0, 1));
    caret->Invalidate();
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    ASSERT_TRUE(caret->Update(TLevel::Row));
    const TRect row = caret->LayoutPosition()->Row()->Bounds();
    band = ToPixels(View()->CreatePhysicalPoint(caret->PageViewInfo(),
                                                TPoint{row.Left + row.Width() / 2, row.Top + 1}));
  }
  Select(0, 0);
  Click(band);
  // A column is not one stretch of text, so it needs a separate range per row. Each is one
  // position long because the cells hold nothing but their mark.
  EXPECT_EQ(Selection()->Items()->Count(), 2) << "one cell in each row";
  EXPECT_EQ(Selected(),
            std::to_string(cellStart(0, 1)) + "-" + std::to_string(cellStart(0, 1) + 1) + " " +
                std::to_string(cellStart(1, 1)) + "-" + std::to_string(cellStart(1, 1) + 1));
}

// A press in a cell's text starts a selection by characters; dragging
// into the next cell selects both cells, back into the start cell goes on
// by characters from the press.
TEST_F(MouseSelectionTest, DraggingCellToCellSelectsCellsAndBackToTheStartCellCharacters) {
  Load(u"abcd|efgh|ijkl", [](TdxPieceTable* AMain) {
    InsertTable(AMain);
    TdxTable* table = AMain->Tables()->First();
    // The later cell first: the earlier one's text moves it on.
    for (int32_t cell : {1, 0}) {
      TdxTableCell* inserted = table->Rows()[1]->Cells()[cell];
      AMain->InsertText(
          AMain->Paragraphs()->GetItem(inserted->StartParagraphIndex())->LogPosition(), u"wxyz",
          false);
    }
  });
  TdxTable* table = Main()->Tables()->First();
  ASSERT_TRUE(table);
  auto cellStart = [&](int32_t ACell) {
    TdxTableCell* cell = table->Rows()[1]->Cells()[ACell];
    return Main()->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition();
  };
  const int32_t first = cellStart(0);
  const int32_t second = cellStart(1);
  const TPoint pressed = PointOf(first + 2);
  const TPoint next = PointOf(second + 1);
  // The right half of the third offset gives the position after it, so the way back ends at first
  // + 4, behind the cell's last letter.
  const TPoint back = PointOf(first + 3, 0.75f);
  Select(0, 0);
  Press(pressed);
  EXPECT_EQ(Selected(), std::to_string(first + 2) + "-" + std::to_string(first + 2))
      << "a press in the text places the caret";
  // This move stays in the cell and just starts the selection; the next one then crosses into the
  // neighbouring cell with the gesture already running.
  Move(TPoint{pressed.X + 8, pressed.Y});
  Move(next);
  EXPECT_TRUE(
      dynamic_cast<TdxContinueSelectionByTableCellsMouseHandlerStateBase*>(Mouse()->State()));
  EXPECT_EQ(Selection()->NormalizedStart(), first);
  // The text of the second cell ends at second + 4. Going beyond it shows that the cell's mark is
  // included, so the whole cell is selected and not just its letters.
  EXPECT_GT(Selection()->NormalizedEnd(), second + 4) << "both whole cells";
  Move(back);
  EXPECT_TRUE(dynamic_cast<TdxContinueSelectionByCharactersMouseHandlerState*>(Mouse()->State()));
  // The press was at first + 2, and that anchor is used again although the selection had been
  // widened to the start of the cell.
  EXPECT_EQ(Selected(), std::to_string(first + 2) + "-" + std::to_string(first + 4));
  Release(back);
}

TEST_F(MouseSelectionTest, AHyperlinkIsFollowedOnlyWithItsModifierAtTheRelease) {
  Load(u"go HYPERLINK x link here", [](TdxPieceTable* AMain) {
    // "HYPERLINK x" fills the positions from 3 up to 14 and becomes the field's code; the next 5
    // characters, " link", become its result.
    TdxField* field = AMain->CreateFieldWithResult(3, 14, 5, false);
    // The field shows its result and not its code, so it is the link text that lies under the
    // pointer.
    field->SetIsCodeView(false);
    auto info = std::make_unique<TdxHyperlinkInfo>();
    info->SetNavigateUri(u"http://example.org/");
    // The target address is kept apart from the field, under the field's index. Without this entry
    // the field is not a hyperlink.
    AMain->HyperlinkInfos()->Add(field->Index(), std::move(info));
  });
  std::vector<String> followed;
  // The function takes the place of opening a browser: it notes the address and reports success.
  // It writes to a local vector, so it has to be removed before the test ends.
  SetUrlOpenerHandlers({[&](const String& AUrl) {
                          followed.push_back(AUrl);
                          return true;
                        },
                        nullptr, nullptr});
  const TPoint link = HyperlinkPoint();
  ASSERT_GE(link.X, 0);
  Select(0, 0);
  Press(link);
  EXPECT_EQ(Selection()->Length(), 0) << "the press places the caret";
  Release(link);
  EXPECT_TRUE(followed.empty()) << "without Ctrl the link is not followed";
  // Without the wait the next press would count as a double click at the same place.
  Wait();
  // The modifier is held before the press and still at the release, where the link is followed.
  Held = TShiftState{TShiftStateItem::Ctrl};
  Press(link);
  EXPECT_TRUE(followed.empty()) << "offered at the release";
  Release(link);
  EXPECT_EQ(followed, std::vector<String>{u"http://example.org/"});
  SetUrlOpenerHandlers({});
}

// Regression: a .docx's hyperlinks loaded as fields without their
// hyperlink information, so Ctrl+click in the window followed nothing.
TEST_F(MouseSelectionTest, AHyperlinkReadFromADocxIsFollowedOnCtrlClick) {
  // The format is registered before Load makes the control, because a model learns the known
  // formats at its creation. Load itself serves just to make that control; the document is then
  // replaced.
  RegisterDocxFormat();
  Load(u"");
  // The link in the text names its target by the id 'l' alone; the address stands in the relation
  // with the same id. Reading the link therefore needs both parts of the package.
  const std::vector<uint8_t> package =
      DocxPackageBuilder()
          .Body("<w:p><w:r><w:t xml:space='preserve'>go </w:t></w:r><w:hyperlink r:id='l'>"
                "<w:r><w:t>link here</w:t></w:r></w:hyperlink></w:p>")
          .Relation("l",
                    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink",
                    "http://example.org/docx")
          .Build();
  MemoryStream stream(package);
  ASSERT_TRUE(Model()->LoadDocument(stream, TdxRichEditDocumentFormat::OpenXml, u"", nullptr));
  // Loading replaces the document and with it the layout, so the layout is waited for again before
  // the hover looks for the link.
  Control->Control->Formatter()->WaitForPrimaryLayoutComplete();
  ASSERT_EQ(Main()->Fields()->Count(), 1);
  // Checked before the mouse is used, so a reader that makes the field but not its hyperlink entry
  // fails here and not as a click without effect.
  ASSERT_TRUE(Main()->HyperlinkInfos()->IsHyperlink(0));
  std::vector<String> followed;
  SetUrlOpenerHandlers({[&](const String& AUrl) {
                          followed.push_back(AUrl);
                          return true;
                        },
                        nullptr, nullptr});
  const TPoint link = HyperlinkPoint();
  ASSERT_GE(link.X, 0);
  Select(0, 0);
  Held = TShiftState{TShiftStateItem::Ctrl};
  Press(link);
  Release(link);
  EXPECT_EQ(followed, std::vector<String>{u"http://example.org/docx"});
  // The opener and the format are registered for the whole process and are removed so that later
  // tests start without them.
  SetUrlOpenerHandlers({});
  UnregisterDocxFormat();
}
} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// ---- The wheel and the auto-scroller ----

// A long document: 60 paragraphs of two rows each.
std::u16string LongText() {
  std::u16string result;
  for (int32_t i = 0; i < 60; ++i)
    result += std::u16string(u"abcd efgh ijkl mnop qrst uvwx abcd efgh ijkl mnop qrst uvwx ") +
              u"abcd efgh ijkl mnop qrst uvwx abcd efgh ijkl mnop qrst uvwx|";
  return result;
}

// Adds the wheel and scroll position to the mouse fixture. Scrolling is measured in layout units,
// so expected distances are converted with Documents, in which 150 is half an inch.
class MouseScrollTest : public MouseSelectionTest {
protected:
  // The height of the document hidden above the view; 0 means that the view is at the top, and
  // scrolling down makes it grow.
  int64_t Top() const { return View()->PageViewInfoGenerator()->TopInvisibleHeight(); }
  int32_t Documents(int32_t AValue) const {
    return Model()->LayoutUnitConverter()->DocumentsToLayoutUnits(AValue);
  }
  void Wheel(int32_t ADelta, TPoint APoint = TPoint{100, 100}) {
    // Scrolling can bring text into view that is not laid out yet, so the layout is finished
    // before the caller measures.
    Mouse()->MouseWheel(Held, ADelta, APoint.X, APoint.Y);
    Control->Control->Formatter()->WaitForPrimaryLayoutComplete();
  }
};

TEST_F(MouseScrollTest, ANotchScrollsHalfAnInchButNeverMoreThanTheView) {
  Load(LongText());
  const int64_t before = Top();
  // A negative delta scrolls down. One notch of 120 moves 3 lines of 50 units each, 150 together.
  Wheel(-120);
  EXPECT_EQ(Top() - before, Documents(150)) << "3 lines of a notch";
  Wheel(120);
  EXPECT_EQ(Top(), before);
  // The third value is the number of lines per notch. Thirty lines would be 1500 units, 5 inches
  // and more than the view shows, so the height of the view limits the step.
  SetMouseMetrics(500, 4, 30);
  Wheel(-120);
  const int64_t screen = View()->PageViewInfoGenerator()->ViewPortBounds().Height();
  EXPECT_EQ(Top() - before, screen) << "30 lines are capped at one view";
}

TEST_F(MouseScrollTest, CtrlWheelZoomsByATenthANotch) {
  struct TCase {
    int32_t Delta;
    // A notch of 120 changes the zoom by 0.1 and smaller deltas in proportion, rounded to
    // hundredths: 30 would give 1.025 and becomes 1.03, and 1 would give about 1.0008 and stays
    // 1.0.
    float Zoom;
  } cases[] = {{120, 1.1f}, {60, 1.05f}, {30, 1.03f}, {1, 1.0f}, {-120, 0.9f}, {0, 1.0f}};
  Load(u"abcd");
  Held = TShiftState{TShiftStateItem::Ctrl};
  for (const TCase& c : cases) {
    // Each case starts from 1.0 again, so the changes do not add up from one to the next.
    View()->SetZoomFactor(1.0f);
    const int64_t top = Top();
    Wheel(c.Delta);
    EXPECT_FLOAT_EQ(View()->ZoomFactor(), c.Zoom) << c.Delta;
    EXPECT_EQ(Top(), top) << "no scrolling with Ctrl";
  }
}

TEST_F(MouseScrollTest, AWheelNotchDuringASelectionExtendsItAfterTheScroll) {
  Load(LongText());
  const TPoint b = PointOf(1);
  const TPoint f = PointOf(6);
  Select(0, 0);
  Press(b);
  Move(f);
  ASSERT_EQ(Selected(), "1-6");
  // The pointer stays where it is while the text moves under it. The selection's end has to be
  // looked up again after the scroll, or it would stay at 6.
  Wheel(-120, f);
  EXPECT_GT(Selection()->End(), 6) << "the same point shows later text after the scroll";
  Release(f);
}

TEST_F(MouseScrollTest, APointerBelowTheViewScrollsEveryTenthOfASecondAndExtends) {
  Load(LongText());
  const TPoint b = PointOf(1);
  Select(0, 0);
  Press(b);
  // The point lies 30 pixels below the client area, so no text is under it.
  const TPoint below{b.X, Control->Owner.PixelSize.cy + 30};
  Move(below);
  const int64_t top = Top();
  const int32_t end = Selection()->End();
  // The move alone already extends the selection into the visible text, before the first scroll
  // step.
  ASSERT_GT(end, 1);
  // Advancing the clock runs the scroll timer: one step of 150 after 100 milliseconds, a second
  // after the next 100, though the mouse sends no further move.
  Time.Advance(100);
  Control->Control->Formatter()->WaitForPrimaryLayoutComplete();
  EXPECT_EQ(Top() - top, Documents(150));
  EXPECT_GT(Selection()->End(), end) << "the selection follows the scroll";
  Time.Advance(100);
  EXPECT_EQ(Top() - top, 2 * Documents(150));
  Release(below);
  // The button is up, so another tenth of a second must not add a third step.
  Time.Advance(100);
  EXPECT_EQ(Top() - top, 2 * Documents(150)) << "the release ends the scrolling";
}

TEST_F(MouseScrollTest, AtTheTopAPointerAboveTheViewScrollsNothing) {
  Load(LongText());
  const TPoint f = PointOf(6);
  Select(0, 0);
  Press(f);
  Move(TPoint{f.X, -40});
  ASSERT_EQ(Top(), 0);
  // Time for three scroll steps passes with the pointer 40 pixels above the window. Nothing is
  // hidden above the text, so the position stays at 0 and does not become negative.
  Time.Advance(300);
  EXPECT_EQ(Top(), 0);
  Release(TPoint{f.X, -40});
}
} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

TEST_F(MouseSelectionTest, ALayoutResetDuringTheGestureHitTestsTheAnchorAgain) {
  Load(u"abcd efgh ijkl");
  const TPoint f = PointOf(6);
  const TPoint j = PointOf(11);
  Select(0, 0);
  Press(f);
  Move(j);
  auto* state = dynamic_cast<TdxContinueSelectionByRangesMouseHandlerState*>(Mouse()->State());
  ASSERT_TRUE(state);
  // Reads the anchor through the state on each call and keeps no result, since the hit test may be
  // made anew after a layout change.
  auto anchor = [&] {
    TdxRichEditHitTestResultCore* hit = state->GetInitialHitTestResult();
    return hit->Character()->GetFirstPosition(Main()).LogPosition();
  };
  ASSERT_EQ(anchor(), 6);
  // Kept just to compare addresses. It belongs to the layout before the insertion and must not be
  // read through afterwards.
  const TdxCharacterBox* before = state->GetInitialHitTestResult()->Character();
  Model()->BeginUpdate();
  // Three letters at the front move the pressed "f" from 6 to 9. The anchor is tied to the point
  // and not to the letter, so it stays at 6, where the text "xyzabcd" now has its "d".
  Main()->InsertText(0, u"xyz", false);
  Model()->EndUpdate();
  Control->Control->Formatter()->WaitForPrimaryLayoutComplete();
  EXPECT_EQ(anchor(), 6) << "the anchor is the character now at the press's point";
  EXPECT_NE(state->GetInitialHitTestResult()->Character(), before) << "found in the new layout";
  EXPECT_EQ(Main()->GetPlainText(
                TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), 6),
                TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(Main(), 7)),
            u"d");
  Release(j);
}

TEST_F(MouseSelectionTest, ADoubleClickOnTheHeaderEntersItInThePrintLayoutSelectingNoWord) {
  Load(u"abcd efgh");
  auto* section = static_cast<TdxSection*>((*Model()->Sections())[0]);
  Model()->BeginUpdate();
  // The header exists before the view is changed and gets its text in the same update, so the
  // layout finds a header to place. It has a piece table of its own, separate from the main text.
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto* header = static_cast<TdxPieceTable*>(
      section->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  header->InsertText(0, u"head line", false);
  Model()->EndUpdate();
  Control->Control->SetActiveViewType(TdxRichEditViewType::PrintLayout);
  Control->Control->Formatter()->WaitForPrimaryLayoutComplete();
  TdxPageViewInfo* info = nullptr;
  TRect area;
  {
    // Page and header area are read under the guard, so that formatting cannot replace them in
    // between. The braces end the guard before the mouse is used.
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    ASSERT_GT(View()->PageViewInfos()->Count(), 0);
    info = (*View()->PageViewInfos())[0];
    ASSERT_TRUE(info->Page()->Header());
    area = info->Page()->Header()->Bounds();
  }
  const TPoint inHeader = ToPixels(
      View()->CreatePhysicalPoint(info, TPoint{area.Left + 30, area.Top + area.Height() / 2}));
  // Click and press without a wait make a double click. It switches editing to the header, and the
  // caret is placed there without the word selection a double click makes in text.
  Click(inHeader);
  Press(inHeader);
  Release(inHeader);
  EXPECT_EQ(Model()->ActivePieceTable(), header);
  EXPECT_EQ(Selection()->Length(), 0) << "no word is selected";
}

// ---- Dragging content ---------------------------------------------------------------

// The selection travels as RTF: the drags need the formats.
class MouseDragTest : public MouseSelectionTest {
protected:
  void SetUp() override {
    // The base part comes first, then the formats, both before a test calls Load: the model takes
    // over the registered formats when it is made.
    MouseSelectionTest::SetUp();
    RegisterPlainTextFormat();
    RegisterRtfFormat();
  }
  std::u16string Text() const { return CommandTableText(Model()); }
  void LoadClean(const std::u16string& AText) {
    Load(AText);
    // Filling the document leaves history entries. Without them CanUndo tells whether a drag has
    // changed anything, and one undo takes back the drag alone.
    Model()->History()->Clear();
  }
  // Presses inside the selection at AFrom, passes the drag size and lets
  // go at ATo with AKeys held (a Ctrl+press would add a range instead).
  void Drag(TPoint AFrom, TPoint ATo, TShiftState AKeys = {}) {
    Press(AFrom);
    // Six pixels exceed the drag size of 4, so this move turns the press into a drag. The keys are
    // set after it and matter at the drop, where Ctrl makes a copy of what would be a move.
    Move(TPoint{AFrom.X, AFrom.Y + 6});
    Held = AKeys;
    Move(ATo);
    Release(ATo);
    Held = {};
  }
  void Undo() { Control->Control->Undo(); }
};

TEST_F(MouseDragTest, DraggingTheSelectionMovesItAndCtrlCopiesItEachOneUndoStep) {
  LoadClean(u"abcd efgh ijkl");
  TPoint b = PointOf(1);
  TPoint end = PointOf(14);
  Select(0, 4);
  Drag(b, end);
  // Position 14 was measured in the full text. Once the 4 letters at the front are removed it
  // stands for 10, which is the end of the shortened text.
  EXPECT_EQ(Text(), u" efgh ijklabcd") << "the drop point corrected for the removed word";
  EXPECT_TRUE(dynamic_cast<TdxRichEditMouseDefaultState*>(Mouse()->State()));
  Undo();
  EXPECT_EQ(Text(), u"abcd efgh ijkl") << "one undo restores both places";
  // Move and undo have changed the layout, so it is finished and both points are measured again
  // before the second drag.
  Control->Control->Formatter()->WaitForPrimaryLayoutComplete();
  b = PointOf(1);
  end = PointOf(14);
  Wait();
  Select(0, 4);
  Drag(b, end, TShiftState{TShiftStateItem::Ctrl});
  EXPECT_EQ(Text(), u"abcd efgh ijklabcd");
  Undo();
  EXPECT_EQ(Text(), u"abcd efgh ijkl");
}

TEST_F(MouseDragTest, ADropOnTheSelectionOrItsEdgesChangesNothing) {
  LoadClean(u"abcd efgh ijkl");
  const struct {
    const char* Name;
    // With 5 to 9 selected, a drop at 7 would put the text into itself, and at 5 or 9 it would
    // land where it already is. In each case the history must stay empty too, not just the text
    // unchanged.
    int32_t Target;
  } cases[] = {{"inside", 7}, {"first position", 5}, {"last position", 9}};
  for (const auto& c : cases) {
    const TPoint from = PointOf(6);
    const TPoint to = PointOf(c.Target);
    // The wait keeps the press from joining the clicks of the previous case, as a double click
    // would select a word and start no drag.
    Wait();
    Select(5, 9);
    Drag(from, to);
    EXPECT_EQ(Text(), u"abcd efgh ijkl") << c.Name;
    EXPECT_FALSE(Model()->History()->CanUndo()) << c.Name;
  }
}

TEST_F(MouseDragTest, EscEndsADragWithoutChangingTheDocument) {
  LoadClean(u"abcd efgh ijkl");
  const TPoint b = PointOf(1);
  const TPoint k = PointOf(12);
  Select(0, 4);
  Press(b);
  Move(TPoint{b.X, b.Y + 6});
  Move(k);
  ASSERT_TRUE(dynamic_cast<TdxDragContentManuallyMouseHandlerState*>(Mouse()->State()));
  ASSERT_TRUE(Control->Control->DragCaret()) << "the drop position is shown";
  uint16_t escape = 27;
  // The key goes to the keyboard controller, which ends the mouse gesture. The button is still
  // down at that point.
  Control->Control->KeyboardController()->KeyDown(escape, {});
  EXPECT_TRUE(dynamic_cast<TdxRichEditMouseDefaultState*>(Mouse()->State()));
  EXPECT_FALSE(Control->Control->DragCaret());
  // The release that follows a cancelled drag must not be taken as a drop.
  Release(k);
  EXPECT_EQ(Text(), u"abcd efgh ijkl");
  EXPECT_FALSE(Model()->History()->CanUndo());
}

TEST_F(MouseDragTest, TheDragCaretIsRedrawnOnlyWhenTheDropPositionChanges) {
  LoadClean(u"abcd efgh ijkl");
  const TPoint b = PointOf(1);
  // Fractions 0.1 and 0.3 both fall in the left half of the character, so two different pixels
  // stand for the same drop position.
  const TPoint leftOfG = PointOf(7, 0.1f);
  const TPoint alsoLeftOfG = PointOf(7, 0.3f);
  const TPoint k = PointOf(12);
  Select(0, 4);
  Press(b);
  Move(TPoint{b.X, b.Y + 6});
  Move(leftOfG);
  const int32_t draws = Control->Owner.DragCaretDraws;
  EXPECT_GT(draws, 0);
  Move(alsoLeftOfG);
  EXPECT_EQ(Control->Owner.DragCaretDraws, draws) << "the same character position";
  Move(k);
  // The caret is drawn twice per change, once to remove it at the old place and once to show it at
  // the new, so any redraw without a change would show in the count.
  EXPECT_EQ(Control->Owner.DragCaretDraws, draws + 2)
      << "hidden at the old place, shown at the new";
  EXPECT_EQ(Control->Owner.Cursor, TdxRichEditCursors::Hand);
  Release(k);
}

TEST_F(MouseDragTest, AStandardDragRunsTheWindowSystemsLoopAndKnowsItsOwnData) {
  LoadClean(u"abcd efgh ijkl");
  const TPoint b = PointOf(1);
  const TPoint end = PointOf(14);
  Control->Owner.OleDragDrop = true;
  IntfPtr<IdxDataObject> offered;
  // Plays the window system's part: during the call it sends the enter, over and drop events back
  // to the same controller and returns the effect. The whole drag is therefore finished when the
  // move that started it returns.
  Control->Owner.OnDragDrop = [&](IdxDataObject* AData, TdxDragDropEffects AEffects) {
    // The reference keeps the data alive after the drag, so its formats can be examined below.
    offered = AData;
    EXPECT_TRUE(AEffects.Contains(TdxDragDropEffect::Move));
    // The offered effects start as allowed; the over event settles on the one that applies, here a
    // move, because the data comes from this control.
    TdxDragEventArgs args(AData, {}, {}, AEffects);
    Mouse()->DoDragEnter(args, end);
    Mouse()->DoDragOver(args, end);
    EXPECT_TRUE(args.Effect.Contains(TdxDragDropEffect::Move));
    Mouse()->DoDragDrop(args, end);
    return args.Effect;
  };
  Select(0, 4);
  Drag(b, end);
  EXPECT_EQ(Text(), u" efgh ijklabcd");
  ASSERT_TRUE(offered);
  EXPECT_TRUE(offered->ContainsData(ClipboardFormat::Rtf));
  EXPECT_TRUE(offered->ContainsData(ClipboardFormat::UnicodeText));
  EXPECT_TRUE(IsOwnDragData(offered.Get(), Mouse()->DragSourceNumber()));
  // Another control's mark is not this one's, and the mark carries no
  // address: a second process would make another token.
  EXPECT_FALSE(IsOwnDragData(offered.Get(), Mouse()->DragSourceNumber() + 1));
  const std::vector<uint8_t> mark = offered->GetData(DragSelectionFormat());
  EXPECT_GE(mark.size(), 32u);
  EXPECT_TRUE(dynamic_cast<TdxRichEditMouseDefaultState*>(Mouse()->State()));
}

// The controller's content drag state, once current, drags this control's
// selection out through the window system's loop.
TEST_F(MouseDragTest, TheContentDragStateDragsThisControlsSelection) {
  LoadClean(u"abcd efgh ijkl");
  const TPoint b = PointOf(1);
  const TPoint end = PointOf(14);
  Control->Owner.OleDragDrop = true;
  IntfPtr<IdxDataObject> offered;
  Control->Owner.OnDragDrop = [&](IdxDataObject* AData, TdxDragDropEffects AEffects) {
    offered = AData;
    TdxDragEventArgs args(AData, {}, {}, AEffects);
    Mouse()->DoDragEnter(args, end);
    Mouse()->DoDragOver(args, end);
    Mouse()->DoDragDrop(args, end);
    return args.Effect;
  };
  Select(0, 4);
  const IntfPtr<TdxRichEditMouseCustomState> state = Mouse()->CreateDragContentState();
  // No button and no move are involved: entering the state runs the drag loop at once. The text
  // has therefore moved, and the default state is back, when this call returns.
  Mouse()->SwitchStateCore(state.Get(), b);
  ASSERT_TRUE(offered);
  EXPECT_TRUE(IsOwnDragData(offered.Get(), Mouse()->DragSourceNumber()));
  EXPECT_EQ(Text(), u" efgh ijklabcd");
  EXPECT_TRUE(dynamic_cast<TdxRichEditMouseDefaultState*>(Mouse()->State()));
}

// A drag that another editor of this process started arrives as data to
// copy in: this control starts no drag of its own selection for it.
TEST_F(MouseDragTest, ADragFromAnotherEditorIsCopiedInAndStartsNoDragHere) {
  LoadClean(u"abcd efgh ijkl");
  const TPoint f = PointOf(5);
  Control->Owner.OleDragDrop = true;
  Select(0, 4);
  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  data->SetText(ClipboardFormat::UnicodeText, u"hello");
  // The mark is made with a number other than this controller's, as a second editor in the same
  // process would have. The data must then count as foreign although the format of the mark is
  // known.
  data->SetText(DragSelectionFormat(), DragSelectionMark(Mouse()->DragSourceNumber() + 1));
  TdxDragEventArgs args(data.Get(), {}, {},
                        TdxDragDropEffects{TdxDragDropEffect::Copy, TdxDragDropEffect::Move});
  Mouse()->DoDragEnter(args, f);
  Mouse()->DoDragOver(args, f);
  Mouse()->DoDragDrop(args, f);
  // Both effects are offered and the copy is chosen, so the editor that started the drag does not
  // remove its text.
  EXPECT_EQ(args.Effect, TdxDragDropEffects{TdxDragDropEffect::Copy});
  EXPECT_EQ(Text(), u"abcd helloefgh ijkl");
  const std::vector<std::string>& log = Control->Owner.Log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "DoDragDrop"), 0);
}

TEST_F(MouseDragTest, DataFromElsewhereIsInsertedAsACopyAndSelected) {
  LoadClean(u"abcd efgh ijkl");
  const TPoint f = PointOf(5);
  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  // The data has plain text and no mark at all, as it would from another program.
  data->SetText(ClipboardFormat::UnicodeText, u"hello");
  // Each drop gets new arguments, so the effect left by one does not influence the next.
  auto drop = [&](TShiftState AKeys) {
    TdxDragEventArgs args(data.Get(), AKeys, {},
                          TdxDragDropEffects{TdxDragDropEffect::Copy, TdxDragDropEffect::Move});
    Mouse()->DoDragEnter(args, f);
    Mouse()->DoDragOver(args, f);
    Mouse()->DoDragDrop(args, f);
    return args.Effect;
  };
  EXPECT_EQ(drop({}), TdxDragDropEffects{TdxDragDropEffect::Copy}) << "never a move";
  EXPECT_EQ(Text(), u"abcd helloefgh ijkl");
  EXPECT_EQ(Selected(), "5-10") << "the inserted text is selected";
  Undo();
  EXPECT_EQ(Text(), u"abcd efgh ijkl");
  Model()->BehaviorOptions()->SetDrop(TdxDocumentCapability::Disabled);
  // The same data at the same point now changes nothing, which leaves the option as the only
  // difference. The gesture must still end in the default state.
  drop({});
  EXPECT_EQ(Text(), u"abcd efgh ijkl") << "dropping is not allowed";
  EXPECT_TRUE(dynamic_cast<TdxRichEditMouseDefaultState*>(Mouse()->State()));
}

// Data dragged in from elsewhere over a table hands the controller that
// table's view info, so its hover marks follow the drag; leaving the window
// takes it away again.
TEST_F(MouseDragTest, ADragFromElsewhereOverATableTellsTheControllerWhichTable) {
  Load(u"abcd|efgh|ijkl", InsertTable);
  Model()->History()->Clear();
  const TPoint outside = PointOf(1);
  TdxTableCell* cell = Main()->Tables()->First()->Rows()[1]->Cells()[1];
  const TPoint inside =
      PointOf(Main()->Paragraphs()->GetItem(cell->StartParagraphIndex())->LogPosition());
  TdxTableViewInfo* table = nullptr;
  {
    // The last PointOf left the caret in the cell, so its layout gives the very view info object
    // that the controller is expected to report later.
    TdxCaretPosition* caret = View()->CaretPosition();
    caret->Invalidate();
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    ASSERT_TRUE(caret->Update(TLevel::Character));
    ASSERT_TRUE(caret->LayoutPosition()->TableCell());
    table = caret->LayoutPosition()->TableCell()->TableViewInfo();
  }
  IntfPtr<TdxDragAndDropDataObject> data(new TdxDragAndDropDataObject);
  data->SetText(ClipboardFormat::UnicodeText, u"hello");
  TdxDragEventArgs args(data.Get(), {}, {}, TdxDragDropEffects{TdxDragDropEffect::Copy});
  Mouse()->DoDragEnter(args, outside);
  Mouse()->DoDragOver(args, outside);
  EXPECT_FALSE(Mouse()->TableViewInfo()) << "no table under the pointer yet";
  args.X += 1;
  Mouse()->DoDragOver(args, inside);
  EXPECT_EQ(Mouse()->TableViewInfo(), table);
  // Leaving ends the drag without a drop, so the controller must let go of the table and return to
  // its default state.
  Mouse()->DoDragLeave();
  EXPECT_FALSE(Mouse()->TableViewInfo()) << "gone with the drag";
  EXPECT_TRUE(dynamic_cast<TdxRichEditMouseDefaultState*>(Mouse()->State()));
  EXPECT_FALSE(Model()->History()->CanUndo()) << "nothing dropped";
}

} // namespace
} // namespace zendrel::test

namespace zendrel::test {
namespace {

// The view's physical point just inside the character at the caret, where
// the mouse states hand their commands a point.
TPoint PhysicalPointOfCaret(TdxRichEditView* AView) {
  // Works like PointOf for the current caret, but leaves out the conversion to pixels: the
  // commands take the view's physical units. One unit inside the left edge makes sure that the
  // character itself is hit.
  TdxCaretPosition* caret = AView->CaretPosition();
  caret->Invalidate();
  TdxRichEditView::TSuspendFormattingGuard guard(AView);
  EXPECT_TRUE(caret->Update(TdxDocumentLayoutDetailsLevel::Character));
  const TRect box = caret->LayoutPosition()->Character()->Bounds();
  return AView->CreatePhysicalPoint(caret->PageViewInfo(),
                                    TPoint{box.Left + 1, box.Top + box.Height() / 2});
}

TEST_F(MouseSelectionTest, DraggingBackAfterADoubleClickKeepsTheFirstWordAndGoesByWordStarts) {
  Load(u"abcd efgh ijkl mnop");
  const TPoint j = PointOf(11);
  const TPoint g = PointOf(7);
  const TPoint b = PointOf(1);
  Select(0, 0);
  Click(j);
  // The double click takes "ijkl" with its space, 10 to 15. That word remains the fixed part of
  // the selection, whichever way the drag goes.
  Press(j);
  ASSERT_EQ(Selection()->NormalizedStart(), 10);
  ASSERT_EQ(Selection()->NormalizedEnd(), 15);
  // Position 7 lies in "efgh", which starts at 5. Dragging backwards makes the end smaller than
  // the start, so the normalized values are compared.
  Move(g);
  EXPECT_EQ(Selection()->NormalizedStart(), 5) << "to the start of the word dragged over";
  EXPECT_EQ(Selection()->NormalizedEnd(), 15) << "the first word stays selected";
  Move(b);
  EXPECT_EQ(Selection()->NormalizedStart(), 0);
  EXPECT_EQ(Selection()->NormalizedEnd(), 15);
  Release(b);
}

TEST_F(MouseSelectionTest, ShiftClickPastARowsEndExtendsToTheRowEnd) {
  Load(u"abcd efgh|ijkl");
  const TPoint b = PointOf(1);
  const TPoint h = PointOf(8, 0.75f);
  Select(0, 0);
  Click(b);
  Wait();
  Held = TShiftState{TShiftStateItem::Shift};
  // Sixty pixels right of "h" there is no character to hit, so the click is taken for the end of
  // the row.
  Click(TPoint{h.X + 60, h.Y});
  EXPECT_EQ(Selection()->NormalizedStart(), 1);
  // The row's last position is its paragraph mark (9).
  EXPECT_EQ(Selection()->NormalizedEnd(), 10) << "up to the row's last position + 1";
  // A click left of a row selects the row through to its last position + 1.
  Wait();
  Held = TShiftState{};
  const TPoint bar = BarPointOf(11);
  Click(bar);
  EXPECT_EQ(Selected(), "10-15");
}

TEST_F(MouseSelectionTest, DraggingByCellsFromANestedCellSelectsUpToTheCommonTable) {
  // A 2 x 2 table whose first cell holds a 1 x 2 table, then "x".
  Load(u"x", [](TdxPieceTable* AMain) {
    // The second table is inserted at the same position 0, which by then lies in the first cell of
    // the first table, and so becomes nested in it.
    AMain->InsertTable(0, 2, 2);
    AMain->InsertTable(0, 1, 2);
  });
  ASSERT_EQ(Main()->Tables()->Count(), 2);
  TdxTable* outer = nullptr;
  TdxTable* inner = nullptr;
  // The tables are told apart by their nesting level, so the test does not depend on their order
  // in the list.
  Main()->Tables()->ForEach(
      [&](TdxTable* ATable) { (ATable->NestedLevel() == 0 ? outer : inner) = ATable; });
  ASSERT_TRUE(outer && inner);
  TdxTableCell* nested = inner->Rows()[0]->Cells()[0];
  TdxTableCell* target = outer->Rows()[1]->Cells()[1];
  const int32_t targetStart =
      Main()->Paragraphs()->GetItem(target->StartParagraphIndex())->LogPosition();
  Select(targetStart, targetStart);
  const TPoint physical = PhysicalPointOfCaret(View());
  // The drag starts in the inner table and ends in the outer one. The command is run directly with
  // the start cell and the point, without a mouse gesture.
  TdxExtendSelectionByCellsCommand command(&Control->Owner, nested);
  command.SetPhysicalPoint(physical);
  command.Execute();
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Selection()->SelectedCells());
  ASSERT_TRUE(cells);
  ASSERT_TRUE(cells->IsNotEmpty());
  // A block of cells has to lie in one table. The nested start cell is therefore replaced by the
  // outer cell that contains it, and the block runs from there to the target.
  EXPECT_EQ(cells->NormalizedFirst()->Table(), outer) << "the common table's cells";
  EXPECT_EQ(cells->RowsCount(), 2);
  EXPECT_EQ(cells->NormalizedFirst()->NormalizedStartCell(), outer->Rows()[0]->Cells()[0]);
  EXPECT_EQ(cells->NormalizedLast()->NormalizedEndCell(), target);
}

TEST_F(MouseSelectionTest, DraggingByColumnsSelectsWholeColumns) {
  Load(u"x", [](TdxPieceTable* AMain) { AMain->InsertTable(0, 3, 3); });
  TdxTable* table = Main()->Tables()->First();
  // The pointer is in the first row, yet the selection must cover all three: a column selection
  // takes just the column from the point and ignores its row.
  TdxTableCell* target = table->Rows()[0]->Cells()[2];
  const int32_t targetStart =
      Main()->Paragraphs()->GetItem(target->StartParagraphIndex())->LogPosition();
  Select(targetStart, targetStart);
  const TPoint physical = PhysicalPointOfCaret(View());
  // From the second column to the third, in every row.
  TdxExtendSelectionByTableColumnsCommand command(&Control->Owner, 1, 0);
  command.SetPhysicalPoint(physical);
  command.Execute();
  auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Selection()->SelectedCells());
  ASSERT_TRUE(cells && cells->IsNotEmpty());
  EXPECT_EQ(cells->RowsCount(), 3);
  for (int32_t r = 0; r < cells->RowsCount(); ++r) {
    // Column indexes count from 0, so 1 to 2 are the second and third column, with the first left
    // out in each row.
    EXPECT_EQ(cells->GetItem(r)->NormalizedStartCellIndex(), 1) << r;
    EXPECT_EQ(cells->GetItem(r)->NormalizedEndCellIndex(), 2) << r;
  }
}

} // namespace
} // namespace zendrel::test
