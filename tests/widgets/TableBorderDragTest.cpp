// Table borders dragged through Qt on the real editor window: a row's
// bottom border sets the row's height (snapping to the other borders within
// 2 pixels unless Alt is held), a vertical border moves its whole line of
// edges within its limits; each drop is one undo step and Esc leaves the
// drag without a change.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "engine/control/ControlPainter.h"
#include "engine/control/InnerControl.h"
#include "engine/control/mouse/MouseController.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleParagraph.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableRowProperties.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/desktop/MouseMetrics.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace zendrel::test {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// Drives the real editor window with synthetic mouse events and checks a table's row heights and
// cell widths after each drop. The fixture loads a small table whose numbers the tests count on.
// Layout finds the table in the finished layout and stores its page, Pixel uses that page to turn
// layout points into window pixels, and Drag plays a whole gesture and waits for the new layout.
// So Layout has to run before Pixel. The undo history is emptied after loading, so CanUndo tells
// whether a drag changed the document.
const char* const ThreeRowTableRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 before\\par "
    "\\trowd\\cellx1440\\cellx2880\\cellx4320 \\intbl a\\cell b\\cell c\\cell\\row "
    "\\trowd\\cellx1440\\cellx2880\\cellx4320 \\intbl d\\cell e\\cell f\\cell\\row "
    "\\trowd\\cellx1440\\cellx2880\\cellx4320 \\intbl g\\cell h\\cell i\\cell\\row "
    "after\\par}";

class TableBorderDragTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    // Set before the control exists; TearDown destroys the control first and then takes the
    // metrics and the clock away.
    Clock::SetInstance(&Time);
    SetMouseMetrics(500, 4);
    Control = std::make_unique<TdxRichEditControlBase>();
    Control->resize(600, 400);
    LoadRtf(*Control, ThreeRowTableRtf);
    Control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Control.get()));
    Settle();
    // Whatever loading left in the history would make CanUndo true before a test has done
    // anything.
    Model()->History()->Clear();
  }
  void TearDown() override {
    Control.reset();
    ResetMouseMetrics();
    Clock::SetInstance(nullptr);
  }

  TdxDocumentModel* Model() { return Control->DocumentModel(); }
  TdxRichEditView* View() { return Control->InnerControlObject()->ActiveView(); }
  TdxTable* Table() { return Model()->MainPieceTable()->Tables()->First(); }
  // Pages alone are not enough: the primary layout has to be complete too, and queued events
  // delivered, before positions are read.
  void Settle() {
    ASSERT_TRUE(WaitFor([&] { return ShowsPages(*Control, View()); }));
    Control->InnerControlObject()->Formatter()->WaitForPrimaryLayoutComplete();
    QCoreApplication::processEvents();
  }
  // The table's layout and page, found through the caret in its first cell.
  TdxTableViewInfo* Layout() {
    // This moves the selection into the first cell as a side effect and sets Page for Pixel. Call
    // it again after the table has changed, since the positions belong to the layout of that
    // moment.
    TdxTableCell* cell = Table()->Rows()[0]->Cells()[0];
    const int32_t start = Model()
                              ->MainPieceTable()
                              ->Paragraphs()
                              ->GetItem(cell->StartParagraphIndex())
                              ->LogPosition();
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(start);
    Model()->Selection()->SetEnd(start);
    Model()->EndUpdate();
    TdxCaretPosition* caret = View()->CaretPosition();
    caret->Invalidate();
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    EXPECT_TRUE(caret->Update(TLevel::TableCell));
    Page = caret->PageViewInfo();
    return caret->LayoutPosition()->TableCell()->TableViewInfo();
  }
  // The client pixel of a layout point on the table's page.
  QPoint Pixel(const TPoint& ALogical) {
    const TPoint physical = View()->CreatePhysicalPoint(Page, ALogical);
    const TRect view = Control->ViewBounds();
    const TdxDocumentLayoutUnitConverter* converter = Model()->LayoutUnitConverter();
    // Adding 0.5 before the cast rounds to the nearest pixel: 12.6 becomes 13.1 and then 13, where
    // the cast alone would give 12. Both axes use the same DPI.
    return QPoint(
        static_cast<int>(converter->LayoutUnitsToPixelsF(static_cast<float>(physical.X + view.Left),
                                                         Control->DpiX()) +
                         0.5f),
        static_cast<int>(converter->LayoutUnitsToPixelsF(static_cast<float>(physical.Y + view.Top),
                                                         Control->DpiX()) +
                         0.5f));
  }
  int32_t ToModel(int32_t ALayout) {
    return Model()->ToDocumentLayoutUnitConverter()->ToModelUnits(ALayout);
  }
  int32_t Pixels(int32_t APixels) {
    return Model()->LayoutUnitConverter()->PixelsToLayoutUnits(APixels, Control->DpiX());
  }
  void Move(const QPoint& APoint, Qt::KeyboardModifiers AModifiers = {}) {
    // Built by hand because QTest::mouseMove takes no keyboard modifiers, and Alt has to be seen
    // during the drag. A move has no button of its own, so the left one appears just among those
    // held.
    QMouseEvent event(QEvent::MouseMove, QPointF(APoint), Control->mapToGlobal(QPointF(APoint)),
                      Qt::NoButton, Qt::LeftButton, AModifiers);
    QApplication::sendEvent(Control.get(), &event);
  }
  // Press, pass the drag size, move to the target and release there.
  void Drag(const QPoint& AFrom, const QPoint& ATo, Qt::KeyboardModifiers AModifiers = {}) {
    // 600 exceeds the 500 given to SetMouseMetrics, so presses repeated on the same border stay
    // single clicks.
    Time.Advance(600); // no double click
    QTest::mousePress(Control.get(), Qt::LeftButton, {}, AFrom);
    // Six pixels exceed the drag distance of 4. Both steps start from AFrom: dragging from (100,
    // 50) to (100, 30) visits (100, 44), (106, 50) and then the target, so the second step is back
    // at the starting height.
    Move(AFrom + QPoint(0, ATo.y() >= AFrom.y() ? 6 : -6), AModifiers);
    Move(AFrom + QPoint(ATo.x() >= AFrom.x() ? 6 : -6, 0), AModifiers);
    Move(ATo, AModifiers);
    QTest::mouseRelease(Control.get(), Qt::LeftButton, AModifiers, ATo);
    Settle();
  }
  // One string holds the value and type of all rows, such as "300m 0m 0m", so a single comparison
  // also notices a change in a row that was not dragged.
  std::string Heights() {
    std::string result;
    for (int32_t r = 0; r < Table()->Rows().Count(); ++r) {
      TdxRowHeight* height = Table()->Rows()[r]->Properties()->Height();
      result += (r ? " " : "") + std::to_string(height->Value()) +
                (height->Type() == TdxHeightUnitType::Minimum ? "m" : "?");
    }
    return result;
  }
  std::vector<int32_t> FirstCellWidths() {
    std::vector<int32_t> result;
    for (int32_t r = 0; r < Table()->Rows().Count(); ++r)
      result.push_back(Table()->Rows()[r]->Cells()[0]->PreferredWidth()->Value());
    return result;
  }

  ManualClock Time;
  std::unique_ptr<TdxRichEditControlBase> Control;
  // Set by Layout and not owned; Pixel reads it.
  TdxPageViewInfo* Page = nullptr;
};

TEST_F(TableBorderDragTest, ARowsBottomBorderSetsItsHeightInOneUndoStep) {
  const std::string initial = Heights();
  TdxTableViewInfo* table = Layout();
  // Anchors are the horizontal borders from the top: 0 is the table's top, 1 the first row's
  // bottom and 2 the second row's bottom.
  const int32_t top = table->Anchors().GetItem(0)->VerticalPosition();
  const int32_t bottom = table->Anchors().GetItem(1)->VerticalPosition();
  const int32_t next = table->Anchors().GetItem(2)->VerticalPosition();
  const int32_t x = table->GetAlignedPosition(0) + Pixels(30);
  // The drop points add the same 1, so the distance dragged is exactly TargetY minus bottom.
  const QPoint border = Pixel(TPoint{x, bottom + 1});
  QTest::mouseMove(Control.get(), border);
  EXPECT_EQ(Control->GetCursor(), TdxRichEditCursors::ResizeRow);

  struct TCase {
    const char* Name;
    int32_t TargetY;
    Qt::KeyboardModifiers Modifiers;
    // The expected height in model units; -1: the pointer's own place.
    int32_t Height;
  };
  // The first two cases drop at the same place, one pixel short of the next border. If that border
  // were 40 pixels below the row's top, snapping would give 40 and Alt about 39.
  const TCase cases[] = {
      {"within 2 pixels of the next border snaps to it", next - Pixels(1), {}, ToModel(next - top)},
      {"Alt does not snap", next - Pixels(1), Qt::AltModifier, -1},
      {"above the row's top gives 0", top - Pixels(20), {}, 0},
  };
  for (const TCase& c : cases) {
    Drag(border, Pixel(TPoint{x, c.TargetY + 1}), c.Modifiers);
    TdxRowHeight* height = Table()->Rows()[0]->Properties()->Height();
    EXPECT_EQ(height->Type(), TdxHeightUnitType::Minimum) << c.Name;
    // 0 is a real expected height, so the marker for "no exact value" has to be negative.
    if (c.Height >= 0)
      EXPECT_EQ(height->Value(), c.Height) << c.Name;
    else {
      EXPECT_NEAR(height->Value(), ToModel(c.TargetY - top), ToModel(Pixels(2))) << c.Name;
      // The tolerance of 2 pixels above would also accept the snapped height, just one pixel away,
      // so that value is ruled out separately.
      EXPECT_NE(height->Value(), ToModel(next - top)) << c.Name;
    }
    EXPECT_EQ(Control->InnerControlObject()->ControlPainter()->ReversibleCount(), 0) << c.Name;
    // A single Undo must restore the heights and empty the history. It also puts the border back
    // where the next case presses, as the pixel is computed once before the loop.
    Control->InnerControlObject()->Undo();
    Settle();
    EXPECT_EQ(Heights(), initial) << c.Name << ": one undo step";
    EXPECT_FALSE(Model()->History()->CanUndo()) << c.Name;
  }
  // A release where the press was runs no command.
  Time.Advance(600);
  QTest::mousePress(Control.get(), Qt::LeftButton, {}, border);
  QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, border);
  Settle();
  EXPECT_FALSE(Model()->History()->CanUndo());
}

// Dragged onto the next page the row's line stays where it was last on its
// own page: released there, nothing changes.
TEST_F(TableBorderDragTest, ARowBorderDraggedOntoAnotherPageFreezesItsLine) {
  std::string rtf = ThreeRowTableRtf;
  // Inserted before the last character, the brace closing the RTF group, so that the new page is
  // still part of the document.
  rtf.insert(rtf.size() - 1, "\\page next\\par");
  LoadRtf(*Control, rtf);
  View()->SetZoomFactor(0.3f);
  Settle();
  ASSERT_GE(View()->PageViewInfos()->Count(), 2) << "both pages in the window";
  // Loading again fills in a new document, so the clearing done in SetUp is repeated here.
  Model()->History()->Clear();
  const std::string initial = Heights();
  TdxTableViewInfo* table = Layout();
  const int32_t bottom = table->Anchors().GetItem(1)->VerticalPosition();
  // 120 pixels at full size are about 36 at zoom 0.3. With cells 96 pixels wide this lies in the
  // second cell, clear of the vertical borders.
  const int32_t x = table->GetAlignedPosition(0) + Pixels(30) * 4;
  const QPoint border = Pixel(TPoint{x, bottom + 1});
  QTest::mouseMove(Control.get(), border);
  ASSERT_EQ(Control->GetCursor(), TdxRichEditCursors::ResizeRow);
  TdxPageViewInfo* first = Page;
  // Pixel converts for whichever page is stored, so the second one is put in for this one point
  // and the table's own page restored afterwards.
  Page = (*View()->PageViewInfos())[1];
  const QPoint onNextPage = Pixel(TPoint{x, Pixels(40) * 4});
  Page = first;
  // Drag's last step on the first page is at the border's own height, so the line freezes where it
  // began and the drop changes nothing.
  Drag(border, onNextPage);
  EXPECT_EQ(Heights(), initial);
  EXPECT_FALSE(Model()->History()->CanUndo());
}

TEST_F(TableBorderDragTest, AVerticalBorderMovesItsLineWithinItsLimits) {
  TdxTableViewInfo* table = Layout();
  // Halfway down the second row, so the pointer meets the vertical border and not a horizontal
  // one.
  const int32_t middle = (table->Anchors().GetItem(1)->VerticalPosition() +
                          table->Anchors().GetItem(2)->VerticalPosition()) /
                         2;
  const int32_t left = table->GetAlignedPosition(1);
  const int32_t right = table->GetAlignedPosition(2);
  const QPoint border = Pixel(TPoint{left, middle});
  QTest::mouseMove(Control.get(), border);
  EXPECT_EQ(Control->GetCursor(), TdxRichEditCursors::ResizeColumn);

  // While the button is held the line follows the mouse, drawn inverted.
  QTest::mousePress(Control.get(), Qt::LeftButton, {}, border);
  // The steps are played by hand, as Drag would release the button before the held state could be
  // checked.
  Move(border + QPoint(8, 0));
  Move(border + QPoint(20, 0));
  EXPECT_EQ(Control->InnerControlObject()->ControlPainter()->ReversibleCount(), 1);
  QTest::keyClick(Control.get(), Qt::Key_Escape);
  EXPECT_EQ(Control->InnerControlObject()->ControlPainter()->ReversibleCount(), 0);
  QTest::mouseRelease(Control.get(), Qt::LeftButton, {}, border + QPoint(20, 0));
  Settle();
  EXPECT_FALSE(Model()->History()->CanUndo()) << "Esc leaves the drag";
  EXPECT_EQ(FirstCellWidths(), (std::vector<int32_t>{1440, 1440, 1440}));

  // Half an inch right: every row's first cell widens alike.
  Drag(border, Pixel(TPoint{left + (right - left) / 2, middle}), Qt::AltModifier);
  std::vector<int32_t> widths = FirstCellWidths();
  // Half of the 1440 wide second cell is 720, and 1440 + 720 = 2160. Alt keeps other borders from
  // pulling the line.
  EXPECT_NEAR(widths[0], 2160, ToModel(Pixels(2)));
  // The tolerance applies to the first row alone; the other rows must equal it exactly.
  EXPECT_EQ(widths, (std::vector<int32_t>(3, widths[0]))) << "the whole line moved";
  Control->InnerControlObject()->Undo();
  Settle();
  EXPECT_EQ(FirstCellWidths(), (std::vector<int32_t>{1440, 1440, 1440})) << "one undo step";

  // Far past the next border (a snap target) the line stops 14 twips (one
  // pixel here, the layout's unit) before it.
  table = Layout();
  Drag(Pixel(TPoint{table->GetAlignedPosition(1), middle}),
       Pixel(TPoint{table->GetAlignedPosition(3), middle}));
  TdxTableRow* row = Table()->Rows()[1];
  // The second cell gives up what the first gains, so their sum stays 1440 + 1440 and the border
  // to their right has not moved: 2866 + 14, for example.
  EXPECT_EQ(row->Cells()[0]->PreferredWidth()->Value() + row->Cells()[1]->PreferredWidth()->Value(),
            2880);
  EXPECT_GT(row->Cells()[1]->PreferredWidth()->Value(), 0);
  EXPECT_LE(row->Cells()[1]->PreferredWidth()->Value(), ToModel(Pixels(1)));
}

} // namespace
} // namespace zendrel::test
