// The scroll and keep-the-caret-visible commands on a real inner control
// over a long laid-out document (fake fonts, a 300 x 200 pixel view).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/commands/Commands.h"
#include "engine/layout/Row.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/units/UnitConverter.h"
#include "engine/views/Caret.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "platform/drawing/DocumentLayoutUnitConverter.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

struct ScrollFixture {
  ScrollFixture() {
    std::u16string text;
    for (int32_t i = 0; i < 60; ++i)
      text += u"line|";
    test::FillCommandTableFixture(Model(), text);
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxRichEditView* View() const { return Control.Control->ActiveView(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  int64_t Top() const {
    return View()->PageViewInfoGenerator()->RunningHeightAnchor()->TopInvisibleHeight();
  }
  // The caret row's physical top and height on the view.
  TRect CaretRowOnView() const {
    TdxCaretPosition* caret = View()->CaretPosition();
    caret->Invalidate();
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    if (!caret->Update(TdxDocumentLayoutDetailsLevel::Row) || !caret->PageViewInfo())
      return TRect{};
    return View()->CreatePhysicalRectangle(caret->PageViewInfo(),
                                           caret->GetRowBoundsRelativeToPage());
  }

  test::HeadlessControl Control;
};

class TRecordingScrollCommand : public TdxScrollVerticallyByPhysicalOffsetCommand {
public:
  using TdxScrollVerticallyByPhysicalOffsetCommand::TdxScrollVerticallyByPhysicalOffsetCommand;
  int32_t BeforeScrollCalls = 0;

protected:
  void BeforeScroll(int64_t) override { ++BeforeScrollCalls; }
};

TEST(ScrollCommandsTest, StepsAndAZeroScroll) {
  ScrollFixture f;
  TdxDocumentModel* model = f.Model();
  EXPECT_EQ(TdxScrollVerticallyByPhysicalOffsetCommand(f.Rich()).PhysicalOffset(),
            model->LayoutUnitConverter()->DocumentsToLayoutUnits(50));
  TdxScrollVerticallyByLogicalOffsetCommand logical(f.Rich());
  EXPECT_EQ(logical.LogicalOffset(), model->UnitConverter()->DocumentsToModelUnits(150));
  f.View()->SetZoomFactor(2.0f);
  EXPECT_EQ(logical.AbsolutePhysicalVerticalOffset(),
            static_cast<int32_t>(logical.LogicalOffset() * f.View()->ScaleFactor()));

  // The zoomed pages laid out, and counted with the layout worker held: it
  // may still be placing them.
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  const int64_t top = f.Top();
  const auto pagesShown = [&f] {
    TdxRichEditView::TSuspendFormattingGuard guard(f.View());
    return f.View()->PageViewInfos()->Count();
  };
  const int32_t pages = pagesShown();
  TRecordingScrollCommand none(f.Rich());
  none.SetPhysicalOffset(0);
  none.Execute();
  EXPECT_EQ(none.BeforeScrollCalls, 0);
  EXPECT_EQ(f.Top(), top);
  EXPECT_EQ(pagesShown(), pages);

  TRecordingScrollCommand down(f.Rich());
  down.Execute();
  EXPECT_EQ(down.BeforeScrollCalls, 1);
  EXPECT_GT(f.Top(), top);
}

TEST(ScrollCommandsTest, TheRelativeCaretPositionIsKeptWithinOne) {
  ScrollFixture f;
  TdxEnsureCaretVisibleVerticallyCommand command(f.Rich());
  EXPECT_EQ(command.RelativeCaretPosition(), -1.0f);
  command.SetRelativeCaretPosition(1.7f);
  EXPECT_EQ(command.RelativeCaretPosition(), 1.0f);
  command.SetRelativeCaretPosition(-1.0f);
  EXPECT_EQ(command.RelativeCaretPosition(), -1.0f);
}

TEST(ScrollCommandsTest, KeepingTheCaretVisible) {
  ScrollFixture f;
  // A visible row without a relative position scrolls nothing.
  f.Model()->Selection()->SetInterval(5, 5);
  const int64_t top = f.Top();
  TdxEnsureCaretVisibleVerticallyCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Top(), top);

  // A row far below comes into view.
  f.Model()->Selection()->SetInterval(200, 200);
  TdxEnsureCaretVisibleVerticallyCommand(f.Rich()).Execute();
  const TRect below = f.CaretRowOnView();
  EXPECT_GE(below.Top, f.View()->Bounds().Top);
  EXPECT_LE(below.Bottom, f.View()->Bounds().Bottom);

  // At 0.5 the row sits in the middle of the height the row leaves free.
  TdxEnsureCaretVisibleVerticallyCommand middle(f.Rich());
  middle.SetRelativeCaretPosition(0.5f);
  middle.Execute();
  const TRect row = f.CaretRowOnView();
  const int32_t free = f.View()->Bounds().Height() - row.Height();
  EXPECT_NEAR(row.Top - f.View()->Bounds().Top, free / 2, 2);
}

TEST(ScrollCommandsTest, ASelectionEndingAtARowStartKeepsTheRowBeforeInView) {
  // Each paragraph is one row: row k starts at 5k.
  ScrollFixture f;
  auto rowOnView = [&](int32_t ALogPosition) {
    f.Model()->Selection()->SetInterval(ALogPosition, ALogPosition);
    return f.CaretRowOnView();
  };
  // Row 20 at the view's bottom: rows 9 and 10 above it on the same page.
  f.Model()->Selection()->SetInterval(100, 100);
  TdxEnsureCaretVisibleVerticallyCommand(f.Rich()).Execute();
  ASSERT_LT(rowOnView(50).Bottom, f.View()->Bounds().Top) << "rows 9 and 10 above the view";

  // The selection's last character ends row 9; the caret stands on row 10.
  f.Model()->Selection()->SetInterval(0, 50);
  TdxEnsureCaretVisibleVerticallyCommand(f.Rich()).Execute();
  EXPECT_GE(rowOnView(45).Top, f.View()->Bounds().Top) << "the row that ends the selection";
  EXPECT_LE(rowOnView(50).Bottom, f.View()->Bounds().Bottom) << "and the caret's row";

  // A caret (an empty selection) at a row start has no row before to show.
  f.Model()->Selection()->SetInterval(100, 100);
  TdxEnsureCaretVisibleVerticallyCommand(f.Rich()).Execute();
  f.Model()->Selection()->SetInterval(50, 50);
  TdxEnsureCaretVisibleVerticallyCommand(f.Rich()).Execute();
  EXPECT_LT(rowOnView(45).Top, f.View()->Bounds().Top);
}

} // namespace
} // namespace zendrel
