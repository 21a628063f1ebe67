// The cursor over the view: arrows over selected text and outside the
// pages, I-beams (slanted over italic) over text, size-all over floating
// objects the user may move.
#include "engine/views/MouseCursorCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/layout/RichEditHitTestResult.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/views/SelectionLayout.h"
#include "tests/engine/views/ViewTestSupport.h"

namespace zendrel::test {
namespace {

// Asks the cursor calculator which cursor belongs at a point of a small formatted document and
// compares the answer with a table of cases. SetUp lays out one paragraph with an upright and an
// italic run; HitAt turns a text position into a real hit test result, on which a test may put a
// floating object before handing it to the calculator. Selection and read-only state live in the
// shared model and control, so they must be set before each question. The model is a base class
// and the control a member, so the control is destroyed first. The last test needs none of this
// and checks how a table controller reports mouse moves.
class MouseCursorCalculatorTest : public ::testing::Test, public FormattingModel {
protected:
  void SetUp() override {
    PlainFirstParagraph();
    TdxParagraph* paragraph = Add({u"plain ", u"italic"});
    // The second text of the paragraph is its own run.
    auto* runs = static_cast<TdxSimplePieceTable*>(PieceTable())->Runs();
    // Add makes one run per text, so the italic text is the run after the paragraph's first.
    const int32_t italic = paragraph->FirstRunIndex() + 1;
    Model->BeginUpdate();
    static_cast<TdxTextRunBase*>(runs->GetItem(italic))->SetFontItalic(true);
    Model->EndUpdate();
    Control = std::make_unique<TestRichEditControl>(Model.get(), TSize{400, 300});
    // HitAt reads character bounds from the finished layout, so the italic font is set before this
    // and the formatting runs to the end.
    Control->FormatAll();
  }
  TdxRichEditView* View() const { return Control->View(); }
  // The hit at the middle of the character at ALogPosition.
  std::unique_ptr<TdxRichEditHitTestResultCore> HitAt(int32_t ALogPosition) {
    // Declared first and so released last: formatting stays suspended while the position is looked
    // up and also during the hit test in the return statement.
    TdxRichEditView::TSuspendFormattingGuard guard(View());
    std::unique_ptr<TdxDocumentLayoutPosition> position =
        View()->DocumentLayout()->CreateLayoutPosition(PieceTable(), ALogPosition, 0);
    // Fills in the position down to the character; Character() below depends on it.
    EXPECT_TRUE(position->Update(View()->DocumentLayout()->Pages(),
                                 TdxDocumentLayoutDetailsLevel::Character));
    const TRect& bounds = position->Character()->Bounds();
    // The middle of the character keeps the point off the edge it shares with its neighbour, where
    // either could be hit.
    const TPoint logical{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2};
    TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(PieceTable());
    // Converted through the first page's view, so ALogPosition must lie on the first page.
    request.PhysicalPoint = View()->CreatePhysicalPoint(View()->PageViewInfos()->First(), logical);
    request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Character;
    return View()->HitTestCore(request, false);
  }
  TdxRichEditCursors CursorAt(int32_t ALogPosition, bool AOverObject = false) {
    std::unique_ptr<TdxRichEditHitTestResultCore> hit = HitAt(ALogPosition);
    RefPtr<TdxFloatingObjectBox> object(new TdxFloatingObjectBox());
    object->SetPieceTable(PieceTable());
    // The document has no floating object of its own; putting one on the hit by hand leaves the
    // text under the point the same.
    if (AOverObject)
      hit->SetFloatingObjectBox(object.Get());
    return TdxMouseCursorCalculator(View()).Calculate(hit.get(), hit->PhysicalPoint());
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model->Selection()->SetInterval(AStart, AEnd);
    // The selection layout must be worked out again for the new interval, or the answer could
    // still follow the previous case's selection.
    View()->SelectionLayout()->Invalidate();
  }

  std::unique_ptr<TestRichEditControl> Control;
};

TEST_F(MouseCursorCalculatorTest, TheCursorFollowsTextSelectionObjectsAndTheControlState) {
  using C = TdxRichEditCursors;
  // The paragraph "plain italic" starts at 1, its italic run at 7.
  struct TCase {
    int32_t SelectFrom, SelectTo, At;
    bool OverObject, ReadOnly;
    C Expected;
  };
  // An interval from 0 to 0 selects nothing. Selecting 1..6 covers position 2, which gives the
  // arrow, but not 9, which keeps the slanted beam. A read-only object gives way to the text under
  // it, and in the last case to the selection 7..13 around position 9.
  const TCase cases[] = {
      {0, 0, 2, false, false, C::IBeam},   {0, 0, 9, false, false, C::IBeamItalic},
      {1, 6, 2, false, false, C::Default}, {1, 6, 9, false, false, C::IBeamItalic},
      {0, 0, 2, true, false, C::SizeAll},  {0, 0, 2, true, true, C::IBeam},
      {7, 13, 9, true, true, C::Default},
  };
  for (const TCase& c : cases) {
    Select(c.SelectFrom, c.SelectTo);
    // Set in every case, because the control is shared and would keep the value of the case
    // before.
    Control->IsReadOnly = c.ReadOnly;
    EXPECT_EQ(CursorAt(c.At, c.OverObject), c.Expected)
        << "at " << c.At << " selecting " << c.SelectFrom << ".." << c.SelectTo;
  }
}

// The selection manager's answers, as the control would give them.
struct TFixedQuery : IdxCursorSelectionQuery {
  // Everything starts as false, so a case states only the answers it needs and an untouched query
  // claims nothing.
  bool MoreButton = false, Comment = false;
  bool ResizeRow = false, ResizeColumns = false, TableRow = false, TableCell = false,
       TableColumn = false, Line = false;
  // Like the other answers, this ignores the hit, so the cases test only the order in which the
  // calculator weighs the answers and not where the point lies.
  bool ShouldSelectCommentMoreButton(TdxRichEditHitTestResultCore*) override { return MoreButton; }
  bool ShouldSelectComment(TdxRichEditHitTestResultCore*) override { return Comment; }
  bool CanResizeTableRow(TdxRichEditHitTestResultCore*) override { return ResizeRow; }
  bool CanResizeTableCellsHorizontally(TdxRichEditHitTestResultCore*) override {
    return ResizeColumns;
  }
  bool ShouldSelectEntireTableRow(TdxRichEditHitTestResultCore*) override { return TableRow; }
  bool ShouldSelectEntireTableCell(TdxRichEditHitTestResultCore*) override { return TableCell; }
  bool ShouldSelectEntireTableColumn(TdxRichEditHitTestResultCore*) override { return TableColumn; }
  bool ShouldSelectEntireRow(TdxRichEditHitTestResultCore*) override { return Line; }
};

TEST_F(MouseCursorCalculatorTest, TheSelectionManagersCursorsComeInTheirOrder) {
  using C = TdxRichEditCursors;
  struct TCase {
    const char* Name;
    TFixedQuery Query;
    bool OverObject, ReadOnly;
    C Expected;
  };
  // The parameters stand in the expected order of precedence, from the row border down to the
  // selection bar. The two comment flags stay false.
  const auto query = [](bool AResizeRow, bool AResizeColumns, bool ATableRow, bool ATableCell,
                        bool ATableColumn, bool ALine) {
    TFixedQuery q;
    q.ResizeRow = AResizeRow;
    q.ResizeColumns = AResizeColumns;
    q.TableRow = ATableRow;
    q.TableCell = ATableCell;
    q.TableColumn = ATableColumn;
    q.Line = ALine;
    return q;
  };
  // The first six cases drop one leading answer at a time while all later ones stay true, so each
  // cursor must win over everything after it. With both borders answering true, an object still
  // gives the size-all cursor. A read-only object does not, yet it keeps the selection bar's arrow
  // away and the text's beam shows.
  const TCase cases[] = {
      {"row border", query(true, true, true, true, true, true), false, false, C::ResizeRow},
      {"column border", query(false, true, true, true, true, true), false, false, C::ResizeColumn},
      {"table row", query(false, false, true, true, true, true), false, false, C::ReverseArrow},
      {"table cell", query(false, false, false, true, true, true), false, false,
       C::SelectTableCell},
      {"table column", query(false, false, false, false, true, true), false, false,
       C::SelectColumn},
      {"selection bar", query(false, false, false, false, false, true), false, false,
       C::ReverseArrow},
      {"object over a border", query(true, true, false, false, false, false), true, false,
       C::SizeAll},
      {"object in the selection bar", query(false, false, false, false, false, true), true, false,
       C::SizeAll},
      {"read-only object in the selection bar", query(false, false, false, false, false, true),
       true, true, C::IBeam},
      {"text", query(false, false, false, false, false, false), false, false, C::IBeam},
  };
  // A comment's more button and the comment come before the object and the
  // table under them.
  TFixedQuery moreButton = query(true, true, true, true, true, true);
  // Every table answer is true as well, so only the order can bring out the hand. The copy below
  // clears this one flag and leaves the comment to win.
  moreButton.MoreButton = moreButton.Comment = true;
  TFixedQuery comment = moreButton;
  comment.MoreButton = false;
  // The comment expects the same beam as plain text, but if it were passed over, the object or the
  // row border would give another cursor.
  const TCase comments[] = {
      {"comment's more button", moreButton, true, false, C::Hand},
      {"comment", comment, true, false, C::IBeam},
  };
  // Nothing is selected, so the arrow over selected text can't hide the answer under test.
  // Position 2, hit below, is in the upright run, which makes the text's own cursor the plain
  // beam.
  Select(0, 0);
  std::vector<TCase> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(comments), std::end(comments));
  // A copy that is not const, because the calculator gets the query's address and the query's
  // methods are not const. The calculator is a temporary and is gone before the copy is.
  for (TCase c : all) {
    Control->IsReadOnly = c.ReadOnly;
    std::unique_ptr<TdxRichEditHitTestResultCore> hit = HitAt(2);
    RefPtr<TdxFloatingObjectBox> object(new TdxFloatingObjectBox());
    object->SetPieceTable(PieceTable());
    if (c.OverObject)
      hit->SetFloatingObjectBox(object.Get());
    EXPECT_EQ(TdxMouseCursorCalculator(View(), &c.Query).Calculate(hit.get(), hit->PhysicalPoint()),
              c.Expected)
        << c.Name;
  }
}

// Without a hit there is no text or object to go by, and points far off on either side of the
// pages both give the arrow.
TEST_F(MouseCursorCalculatorTest, OutsideEveryPageTheArrowShows) {
  TdxMouseCursorCalculator calculator(View());
  for (const TPoint& point : {TPoint{-5000, -5000}, TPoint{100000, 100000}})
    EXPECT_EQ(calculator.Calculate(nullptr, point), TdxRichEditCursors::Default);
}

TEST(TableViewInfoControllerTest, OnlyANewMousePositionIsReported) {
  // Counts the notifications; the other two overrides do nothing.
  struct TController : TdxTableViewInfoController {
    int32_t Changes = 0;
    void OnMousePositionChanged() override { ++Changes; }
    void CreateDecorator() override {}
    void Update() override {}
  } controller;
  controller.SetMousePosition(TPoint{3, 4});
  controller.SetMousePosition(TPoint{3, 4});
  // Only X differs from the position before, which is enough for a report. The first call and this
  // one make 2, and the repeated (3, 4) adds none.
  controller.SetMousePosition(TPoint{5, 4});
  EXPECT_EQ(controller.Changes, 2);
  EXPECT_EQ(controller.MousePosition(), (TPoint{5, 4}));
}

} // namespace
} // namespace zendrel::test
