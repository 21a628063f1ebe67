#include <gtest/gtest.h>

#include <memory>

#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/DocumentLayout.h"
#include "engine/layout/DocumentLayoutPosition.h"
#include "engine/layout/Page.h"
#include "engine/layout/Row.h"
#include "engine/layout/TableViewInfo.h"
#include "engine/tables/VerticalBorderPositions.h"
#include "tests/engine/layout/FormattingTestSupport.h"
#include "tests/engine/layout/TableLayoutTestSupport.h"

namespace zendrel::test {
namespace {

using TLevel = TdxDocumentLayoutDetailsLevel;

// A position that honours last-available, as the caret's kinds do.
class LastAvailablePosition : public TdxDocumentLayoutPosition {
public:
  using TdxDocumentLayoutPosition::TdxDocumentLayoutPosition;
  bool GetUseLastAvailablePosition() const override { return FUseLast; }
  void SetUseLastAvailablePosition(bool AValue) override { FUseLast = AValue; }

private:
  // Starts false, so a search takes the last available boxes only after the flag has been set.
  bool FUseLast = false;
};

// Paragraphs of one row each; the first row of every paragraph starts
// with "row".
class LaidOutDocumentTest : public ::testing::Test {
protected:
  // The order of these three members matters. They are destroyed in reverse, so the formatter goes
  // before the controller it points to, and the controller before the model it was made from.
  FormattingModel M;
  std::unique_ptr<TestFormattingController> Controller;
  std::unique_ptr<TdxDocumentFormatter> Formatter;

  // Builds paragraphs 0 to 130 but lays out nothing; a test calls FormatToEnd or steps the
  // formatter itself. An added paragraph has two runs, "row " at offsets 0 to 3 and "text" at 4 to
  // 7, with its mark at offset 8, and the offsets in the tests rely on that.
  void SetUp() override {
    M.PlainFirstParagraph();
    for (int32_t i = 0; i < 130; ++i)
      M.Add({u"row ", u"text"});
    Controller = M.NewController();
    Formatter = Construct<TdxDocumentFormatter>(Controller.get());
  }
  TdxPageCollection* Pages() const { return M.Layout->Pages(); }
  int32_t ParagraphStart(int32_t AIndex) const {
    return M.PieceTable()->Paragraphs()->GetItem(AIndex)->LogPosition();
  }
  int32_t PageIndexOf(const TdxPage* APage) const {
    for (int32_t i = 0; i < Pages()->Count(); ++i)
      if (Pages()->GetItem(i) == APage)
        return i;
    // No page has index -1, so a position that ends on a page outside the collection fails the
    // comparison.
    return -1;
  }
};

TEST_F(LaidOutDocumentTest, APositionIsFoundDownToItsCharacter) {
  ASSERT_TRUE(FormatToEnd(*Formatter));
  ASSERT_EQ(Pages()->Count(), 3);
  struct Case {
    const char* Name;
    int32_t LogPosition;
  };
  // Taken from the finished layout instead of being written as a number. This position and the one
  // before it form the page boundary, where a search that is off by one would choose the wrong
  // page.
  const int32_t secondPage = Pages()->GetItem(1)->GetFirstPosition(M.PieceTable()).LogPosition();
  // The offsets follow the run lengths: 2 falls in "row ", 5 in "text", and 8 on the paragraph
  // mark, which has a character box of its own.
  const Case cases[] = {
      {"document start", 0},
      {"inside a run", ParagraphStart(3) + 2},
      {"second run", ParagraphStart(3) + 5},
      {"paragraph mark", ParagraphStart(3) + 8},
      {"first character of page 2", secondPage},
      {"last character of page 1", secondPage - 1},
      {"last paragraph", ParagraphStart(130) + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxDocumentLayoutPosition position(M.Layout.get(), M.PieceTable(), c.LogPosition);
    ASSERT_TRUE(position.Update(Pages(), TLevel::Character));
    EXPECT_EQ(position.DetailsLevel(), TLevel::Character);
    const int32_t page = PageIndexOf(position.Page());
    // The comparison in brackets adds one page for the last paragraph, the one case on the third
    // page. ParagraphStart(130) + 1 gives 1 + 1 = 2, secondPage gives 1 + 0 = 1, and secondPage -
    // 1 gives 0.
    EXPECT_EQ(page, c.LogPosition >= secondPage ? 1 + (c.LogPosition >= ParagraphStart(130)) : 0);
    EXPECT_LE(position.Row()->GetFirstPosition(M.PieceTable()).LogPosition(), c.LogPosition);
    EXPECT_GE(position.Row()->GetLastPosition(M.PieceTable()).LogPosition(), c.LogPosition);
    // The row need only contain the position, but the character has to start exactly at it.
    EXPECT_EQ(position.Character()->GetFirstPosition(M.PieceTable()).LogPosition(), c.LogPosition);
    // The character lies in its box, its box in its row.
    EXPECT_GE(position.Character()->Bounds().Left, position.Box()->Bounds().Left);
    EXPECT_LE(position.Character()->Bounds().Right, position.Box()->Bounds().Right);
    EXPECT_TRUE(position.Row()->Boxes()->IndexOf(position.Box()) >= 0);
  }
}

TEST_F(LaidOutDocumentTest, APositionNotLaidOutYetFindsNoPageUnlessTheLastIsTaken) {
  // About one page and a half.
  for (int32_t step = 0; step < 90; ++step)
    Formatter->FormatNextRow();
  ASSERT_GE(Pages()->Count(), 1);
  // Ninety steps stop well short of paragraph 129, so no row holds this position yet.
  const int32_t last = ParagraphStart(129);
  TdxDocumentLayoutPosition plain(M.Layout.get(), M.PieceTable(), last);
  EXPECT_FALSE(plain.Update(Pages(), TLevel::Character));
  // A failed search reports no level at all, not the deepest level it got to.
  EXPECT_EQ(plain.DetailsLevel(), TLevel::None);

  LastAvailablePosition position(M.Layout.get(), M.PieceTable(), last);
  // With the third argument true the search succeeds by taking the last page, row and box laid out
  // so far, although none of them contains the position.
  ASSERT_TRUE(position.Update(Pages(), TLevel::Character, true));
  EXPECT_EQ(position.Page(), Pages()->Last());
  TdxColumn* column = Pages()->Last()->Areas()->Last()->Columns()->Last();
  EXPECT_EQ(position.Row(), column->Rows()->Last());
  EXPECT_EQ(position.Box(), column->Rows()->Last()->Boxes()->Last());
}

TEST_F(LaidOutDocumentTest, AFoundPageOutlivesARelayoutThatDropsIt) {
  ASSERT_TRUE(FormatToEnd(*Formatter));
  // Held by pointer so that the test decides when the position, and with it the reference to the
  // page, goes away.
  auto position = std::make_unique<TdxDocumentLayoutPosition>(M.Layout.get(), M.PieceTable(),
                                                              ParagraphStart(129));
  ASSERT_TRUE(position->Update(Pages(), TLevel::Row));
  // A raw pointer adds no reference: it stays valid only as long as the collection or the position
  // holds the page.
  TdxPage* page = position->Page();
  Pages()->Clear();
  // Still readable (the sanitizer catches a freed page here).
  EXPECT_EQ(page->ReferenceCount(), 1);
  EXPECT_EQ(page->Areas()->First()->Columns()->First()->Rows()->IndexOf(position->Row()) >= 0,
            true);
  // Drops the last reference; page must not be read after this.
  position.reset();
}

TEST_F(LaidOutDocumentTest, CopiesTakeTheLevelsValidAtTheirLevel) {
  ASSERT_TRUE(FormatToEnd(*Formatter));
  TdxDocumentLayoutPosition source(M.Layout.get(), M.PieceTable(), ParagraphStart(2) + 1);
  source.SetLeftOffset(3);
  ASSERT_TRUE(source.Update(Pages(), TLevel::Character));

  TdxDocumentLayoutPosition rowOnly(M.Layout.get(), M.PieceTable(), 0);
  // The source is valid down to its character, but the copy stops at the level asked for and
  // leaves box and character null.
  rowOnly.CopyFrom(&source, TLevel::Row);
  EXPECT_EQ(rowOnly.DetailsLevel(), TLevel::Row);
  EXPECT_EQ(rowOnly.Row(), source.Row());
  EXPECT_EQ(rowOnly.Box(), nullptr);
  EXPECT_EQ(rowOnly.Character(), nullptr);
  // Asking again for a deeper level continues from the row.
  rowOnly.SetLogPosition(source.LogPosition());
  // rowOnly was made for log position 0, so it is given the source's position before the search
  // goes on; both then look for the same character and must end in the same box.
  ASSERT_TRUE(rowOnly.Update(Pages(), TLevel::Character));
  EXPECT_EQ(rowOnly.Box(), source.Box());

  std::unique_ptr<TdxDocumentLayoutPosition> clone = source.ClonePosition();
  EXPECT_EQ(clone->Character(), source.Character());
  EXPECT_EQ(clone->LeftOffset(), 3);
  EXPECT_EQ(clone->LogPosition(), source.LogPosition());
}

// ---- Hit testing --------------------------------------------------------------------

class HitTestTest : public LaidOutDocumentTest {
protected:
  // The base fixture has to run first, since it makes the formatter. If formatting fails here, the
  // fatal failure keeps the test body from running on a partial layout.
  void SetUp() override {
    LaidOutDocumentTest::SetUp();
    ASSERT_TRUE(FormatToEnd(*Formatter));
  }
  TdxPage* FirstPage() const { return Pages()->First(); }
  TdxRow* FirstRow() const {
    return FirstPage()->Areas()->First()->Columns()->First()->Rows()->First();
  }
  // The first row with text (the first paragraph is empty).
  TdxRow* TextRow() const {
    return FirstPage()->Areas()->First()->Columns()->First()->Rows()->GetItem(1);
  }
  // Runs one hit test on the first page. An accuracy of 0 accepts the nearest box; an Exact bit
  // makes its level miss when the point is outside. Points are therefore in the coordinates of the
  // first page.
  std::unique_ptr<TdxRichEditHitTestResultCore> HitTest(TPoint APoint, TLevel ALevel,
                                                        uint32_t AAccuracy = 0) {
    TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(M.PieceTable());
    request.LogicalPoint = APoint;
    request.DetailsLevel = ALevel;
    request.Accuracy = AAccuracy;
    auto result = std::make_unique<TdxRichEditHitTestResultCore>(M.Layout.get(), M.PieceTable());
    TdxBoxHitTestCalculator calculator(request, result.get());
    calculator.CalcHitTest(FirstPage());
    // CalcHitTest finds no characters, so they are searched separately in the detail row of the
    // row found. A strict miss leaves no row, and then this step has to be skipped.
    if (ALevel == TLevel::Character && result->Row()) {
      // As the views do: the characters of the row found.
      std::unique_ptr<TdxDetailRow> detail = M.Layout->CreateDetailRow(result->Row());
      calculator.FastHitTestCharacter(detail->Characters(),
                                      (AAccuracy & TdxHitTestAccuracy::ExactCharacter) != 0);
    }
    return result;
  }
};

// A calculator does not search a page collection: the views find the page
// and hit-test inside it.
TEST_F(HitTestTest, APageCollectionIsLeftToTheViews) {
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(M.PieceTable());
  request.LogicalPoint = TPoint{TextRow()->Bounds().Left + 1, TextRow()->Bounds().Top + 1};
  request.DetailsLevel = TLevel::Row;
  auto result = std::make_unique<TdxRichEditHitTestResultCore>(M.Layout.get(), M.PieceTable());
  TdxBoxHitTestCalculator calculator(request, result.get());
  // Returns with the result untouched, so the same calculator and result can be used for the real
  // search below.
  calculator.ProcessPageCollection(Pages());
  EXPECT_EQ(result->Page(), nullptr);
  EXPECT_EQ(result->Row(), nullptr);
  calculator.CalcHitTest(FirstPage());
  EXPECT_EQ(result->Row(), TextRow());
}

TEST_F(HitTestTest, CharactersAreFoundByTheHalfOfTheCharacterUnderThePoint) {
  TdxRow* row = TextRow();
  std::unique_ptr<TdxDetailRow> detail = M.Layout->CreateDetailRow(row);
  TdxCharacterBoxCollection* chars = detail->Characters();
  ASSERT_GE(chars->Count(), 3);
  const TRect first = chars->GetItem(0)->Bounds();
  const int32_t y = row->Bounds().Top + 1;
  struct Case {
    const char* Name;
    int32_t X;
    int32_t ExpectedIndex;
    bool Exact;
  };
  const TRect last = chars->Last()->Bounds();
  // The right half of a character belongs to the next one, as a caret placed there would, and such
  // a hit is not exact. The middle is rounded up: a width of 7 gives 3 + 1 = 4, already in the
  // right half. The last character has no next one, so its right half stays an exact hit on it,
  // while a point 500 past it takes it as merely the nearest.
  const Case cases[] = {
      {"left half", first.Left + 1, 0, true},
      {"exact middle", first.Left + first.Width() / 2 + (first.Width() % 2), 1, false},
      {"right half", first.Right - 1, 1, false},
      {"right of the row's last character", last.Right + 500, chars->Count() - 1, false},
      {"right half of the last character", last.Right - 1, chars->Count() - 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto result = HitTest(TPoint{c.X, y}, TLevel::Character);
    ASSERT_NE(result->Character(), nullptr);
    // HitTest creates a detail row of its own, so its characters need not be the same objects as
    // those in chars; their bounds are compared instead.
    EXPECT_EQ(result->Character()->Bounds(), chars->GetItem(c.ExpectedIndex)->Bounds());
    EXPECT_EQ((result->Accuracy() & TdxHitTestAccuracy::ExactCharacter) != 0, c.Exact);
    EXPECT_EQ(result->Row(), row);
    EXPECT_EQ(result->Page(), FirstPage());
  }
}

TEST_F(HitTestTest, StrictLevelsMissWhereNearestLevelsTakeTheClosestBox) {
  TdxColumn* column = FirstPage()->Areas()->First()->Columns()->First();
  // Ten units below the last row is outside all rows but still hits the column, so the two
  // searches can differ at the row level alone.
  const int32_t belowLastRow = column->Rows()->Last()->Bounds().Bottom + 10;
  const int32_t x = FirstRow()->Boxes()->First()->Bounds().Left + 1;
  auto nearest = HitTest(TPoint{x, belowLastRow}, TLevel::Row);
  EXPECT_EQ(nearest->Row(), column->Rows()->Last());
  EXPECT_EQ(nearest->Accuracy() & TdxHitTestAccuracy::ExactRow, 0u);

  auto strict = HitTest(TPoint{x, belowLastRow}, TLevel::Row, TdxHitTestAccuracy::ExactRow);
  EXPECT_EQ(strict->Row(), nullptr);
  // A strict miss ends the search at that level only: the column found before it stays valid.
  EXPECT_FALSE(strict->IsValid(TLevel::Row));
  EXPECT_TRUE(strict->IsValid(TLevel::Column));

  // Above the main area of a page without a header: still the main area.
  auto top = HitTest(TPoint{x, FirstPage()->Areas()->First()->Bounds().Top - 5}, TLevel::Box);
  EXPECT_EQ(top->PageArea(), FirstPage()->Areas()->First());
  // The point is 5 units above the area and still counts as an exact hit.
  EXPECT_NE(top->Accuracy() & TdxHitTestAccuracy::ExactPageArea, 0u);
  EXPECT_EQ(top->Row(), FirstRow());
  EXPECT_TRUE(top->IsValid(TLevel::Box));
}

TEST(HitTestSearchTest, MissesTakeTheNextItemOrAnEnd) {
  // Items covering [10, 20), [20, 30), [40, 50).
  const int32_t lefts[] = {10, 20, 40};
  // Searches the three items for one coordinate. The callback tells where an item lies from the
  // point: 1 after it, -1 before it, 0 around it. For 30 the items give -1, -1 and 1, so there is
  // no hit; the loose search takes index 2 and the strict one returns -1.
  auto searchX = [&](int32_t AX, bool AStrict) {
    return TdxBoxHitTestCalculator::FastHitTestIndexCore(
        3,
        [&](int32_t AIndex) {
          if (AX < lefts[AIndex])
            return 1;
          return AX < lefts[AIndex] + 10 ? 0 : -1;
        },
        AStrict);
  };
  EXPECT_EQ(searchX(25, true), 1);
  EXPECT_EQ(searchX(30, false), 2) << "a gap goes to the item after it";
  EXPECT_EQ(searchX(30, true), -1);
  EXPECT_EQ(searchX(99, false), 2) << "past the end: the last";
  EXPECT_EQ(searchX(0, false), 0) << "before the start: the first";
  // An empty list gives -1 even in a loose search with a callback that would accept any item, so
  // callers have to check the index.
  EXPECT_EQ(TdxBoxHitTestCalculator::FastHitTestIndexCore(
                0, [](int32_t) { return 0; }, false),
            -1);

  // Nothing is searched here, so no piece table is needed. The clone keeps the accuracy but not
  // IgnoreInvalidAreas, which the caller has to set again.
  TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(nullptr);
  request.IgnoreInvalidAreas = true;
  request.Accuracy = TdxHitTestAccuracy::ExactRow;
  EXPECT_FALSE(request.Clone().IgnoreInvalidAreas);
  EXPECT_EQ(request.Clone().Accuracy, TdxHitTestAccuracy::ExactRow);
}

// ---- Table cells --------------------------------------------------------------------

// Exposes the table cell search of a column's laid-out tables.
class CellSearchPosition : public TdxDocumentLayoutPosition {
public:
  using TdxDocumentLayoutPosition::BinarySearchTableCell;
  using TdxDocumentLayoutPosition::TdxDocumentLayoutPosition;
};

// Three rows of two cells, one paragraph each, the first column merged
// over all rows, laid out as one part: anchors 100 apart, cells 100 wide.
class LaidOutTableTest : public ::testing::Test {
protected:
  TTableLayoutDocument Doc{3, 2};
  RefPtr<TdxColumn> Column{new TdxColumn()};
  RefPtr<TdxTableViewInfo> Part;

  void SetUp() override {
    Doc.MergeVertically(0, 2, 0);
    // Three borders, at 0, 100 and 200, bound the two columns.
    TdxSortedIntegerList positions;
    for (int32_t x = 0; x <= 200; x += 100)
      positions.Add(x);
    Part = RefPtr<TdxTableViewInfo>(new TdxTableViewInfo(
        Doc.Table, Column.Get(), Column.Get(),
        std::make_unique<TdxVerticalBorderPositions>(positions, positions), 0, nullptr, false));
    // Three rows need four anchors: row r lies between anchors r and r + 1, so the table covers 0
    // to 300 from top to bottom.
    for (int32_t i = 0; i <= 3; ++i)
      Part->Anchors().SetItem(i, new TdxTableCellVerticalAnchor(100 * i, 10, nullptr));
    // All rows have to exist before the cells are made, because the merged cell of row 0 is also
    // added to rows 1 and 2.
    for (int32_t r = 0; r < 3; ++r)
      Part->Rows().Add(new TdxTableRowViewInfoNoCellSpacing(Part.Get(), r));
    for (int32_t r = 0; r < 3; ++r)
      for (int32_t c = 0; c < 2; ++c) {
        TdxTableCell* cell = Doc.At(r, c);
        // A cell covered by the merge gets no view of its own; the view of the cell that starts
        // the merge stands for it.
        if (cell->VerticalMerging() == TdxMergingState::Continue)
          continue;
        const int32_t span = cell->VerticalMerging() == TdxMergingState::Restart ? 3 : 1;
        // The merged cell runs from anchor 0 to anchor 3 with a span of 3, the plain cell in row 1
        // from anchor 1 to anchor 2 with a span of 1.
        auto* info = new TdxTableCellViewInfo(Part.Get(), cell, 100 * c, 100, 100 * c, 100, 0, r,
                                              r + span, r, span);
        Part->Cells().Add(info);
        // The same view object goes into the list of each row it spans, so a search in row 2 can
        // still come upon the merged cell.
        for (int32_t k = r; k < r + span; ++k)
          Part->Rows()[k]->Cells().Add(info);
      }
    // The row lists hold the merged cell in row order.
    for (int32_t k = 1; k < 3; ++k) {
      // A merged cell reaches the lower rows before their own cells do. With the merge in column 1
      // a lower row would receive left edges 100, 0, and sorting makes them 0, 100. Row 0 gets its
      // cells from left to right and needs no sorting.
      TdxTableCellViewInfoCollection& cells = Part->Rows()[k]->Cells();
      cells.Sort(
          [](TdxTableCellViewInfo* A, TdxTableCellViewInfo* B) { return A->Left() < B->Left(); });
    }
    // Comes last, once the part is complete; the position tests find it again through
    // InnerTables().
    Column->Tables()->Add(Part.Get());
  }
  // Takes the cell from the model, not from the view, so it also works for covered cells: they
  // have no view but still own a paragraph.
  int32_t ParagraphStart(int32_t ARow, int32_t ACell) const {
    return Doc.Main()
        ->Paragraphs()
        ->GetItem(Doc.At(ARow, ACell)->StartParagraphIndex())
        ->LogPosition();
  }
};

TEST_F(LaidOutTableTest, APositionInACoveredPartOfAMergeIsFoundInItsFirstCell) {
  struct Case {
    const char* Name;
    int32_t Row, Cell, FoundRow, FoundCell;
  };
  const Case cases[] = {
      {"the merge's own cell", 0, 0, 0, 0},
      {"covered in the second row", 1, 0, 0, 0},
      {"covered in the last row", 2, 0, 0, 0},
      {"a plain cell", 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The layout may be null because the cell search works on the column's tables and the piece
    // table alone.
    CellSearchPosition position(nullptr, Doc.Main(), ParagraphStart(c.Row, c.Cell) + 1);
    TdxTableCellViewInfo* found = position.BinarySearchTableCell(Column->InnerTables());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Cell(), Doc.At(c.FoundRow, c.FoundCell));
  }
  // The end of the document lies behind the last cell, and the search then returns null instead of
  // the nearest cell.
  CellSearchPosition after(nullptr, Doc.Main(), Doc.Main()->DocumentEndLogPosition());
  EXPECT_EQ(after.BinarySearchTableCell(Column->InnerTables()), nullptr) << "after the table";
}

TEST_F(LaidOutTableTest, APointFindsItsTableRowAndCell) {
  struct Case {
    const char* Name;
    TPoint Point;
    bool StrictRow;
    int32_t Row; // -1: none
    // The row in which the cell starts, which for the merged cell is not the row hit.
    int32_t CellRow, Cell;
  };
  // Rows are 100 high and columns 100 wide, so (150, 150) is row 1, cell 1. At (50, 250) the row
  // is 2, but the cell found belongs to row 0, where the merge starts. A y of 900 is far below the
  // table's end at 300: the loose search falls back to row 2, the strict one finds nothing.
  const Case cases[] = {
      {"a plain cell", TPoint{150, 150}, false, 1, 1, 1},
      {"the merged cell in its last row", TPoint{50, 250}, false, 2, 0, 0},
      {"below the table, nearest", TPoint{150, 900}, false, 2, 2, 1},
      {"below the table, strict", TPoint{150, 900}, true, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxRichEditHitTestRequest request = TdxRichEditHitTestRequest::Create(Doc.Main());
    request.LogicalPoint = c.Point;
    request.DetailsLevel = TdxDocumentLayoutDetailsLevel::Row;
    TdxRichEditHitTestResultCore result(nullptr, Doc.Main());
    TdxBoxHitTestCalculator calculator(request, &result);
    TdxColumnHitTestManager manager(&calculator, Column.Get());
    const bool placed =
        manager.CalcHitTestAmongNestedBoxesCore(Part.Get(), true, c.StrictRow, false);
    EXPECT_EQ(placed, c.Row >= 0);
    if (c.Row < 0) {
      EXPECT_EQ(result.TableRow(), nullptr);
      // Without a row there is no cell to look at, and the checks below would read through a null
      // pointer.
      continue;
    }
    EXPECT_EQ(result.TableRow(), Part->Rows()[c.Row]);
    ASSERT_NE(result.TableCell(), nullptr);
    EXPECT_EQ(result.TableCell()->Cell(), Doc.At(c.CellRow, c.Cell));
    // Both bits are expected for the nearest hit at y 900 too, so here they do not prove that the
    // point lies inside the row.
    EXPECT_EQ(result.Accuracy() &
                  (TdxHitTestAccuracy::ExactTableRow | TdxHitTestAccuracy::ExactTableCell),
              TdxHitTestAccuracy::ExactTableRow | TdxHitTestAccuracy::ExactTableCell);
    EXPECT_TRUE(result.IsValid(TdxDocumentLayoutDetailsLevel::TableCell));
  }
}

} // namespace
} // namespace zendrel::test
