// Marks of bookmark and range-permission boundaries in finished rows, at
// the x of their character.
#include "engine/layout/BookmarkBoxCalculator.h"

#include <gtest/gtest.h>

#include "engine/formatting/DocumentProtection.h"
#include "engine/formatting/DocumentProtectionProperties.h"
#include "engine/layout/Row.h"
#include "engine/layout/SpecialBoxes.h"
#include "engine/model/Bookmark.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/options/DisplayOptions.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

// The members depend on their order of declaration: Provider takes the address of M's measurer,
// Paragraph is added to M's model, and Run and Start are read from Paragraph. Moving one above its
// source would use it before it is initialised.
class BookmarkBoxCalculatorTest : public ::testing::Test {
protected:
  test::MeasuringModel M;
  TdxExplicitBoxMeasurerProvider Provider{&M.Measurer};
  TdxSimpleParagraph* Paragraph = M.AddParagraph({u"Hello world"});
  int32_t Run = Paragraph->FirstRunIndex();
  int32_t Start = Paragraph->LogPosition();

  // Expected positions are measured with the same measurer and the font at the run's start, so the
  // tests compare against computed widths and hold no pixel numbers of their own.
  int32_t Width(const String& AText) {
    return M.Measurer
        .MeasureText(AText, M.Measurer.GetFontInfo(TdxFormatterPosition::Create(Run, 0, 0)))
        .cx;
  }
  // A row of "Hello" and " world" from x 10.
  RefPtr<TdxRow> MakeRow() {
    // End offsets are inclusive: "Hello" is 0..4 and " world" 5..10. The second box begins at the
    // x where the first ends, so a mark at offset 5 has one clear place.
    RefPtr<TdxRow> row(new TdxRow());
    const int32_t hello = 10 + Width(u"Hello");
    row->Boxes()->Add(test::MakeBox<TdxTextBox>(Run, 0, 4, 10, hello).Get());
    row->Boxes()->Add(test::MakeBox<TdxTextBox>(Run, 5, 10, hello, hello + Width(u" world")).Get());
    return row;
  }
  // A null collection gives an empty vector, just as an empty one would. Tests that need to know
  // that no collection was made compare the row's pointer with nullptr instead.
  static std::vector<int32_t> Positions(const TdxVisitableDocumentIntervalBoxCollection* ABoxes) {
    std::vector<int32_t> result;
    for (int32_t i = 0; ABoxes && i < ABoxes->Count(); ++i)
      result.push_back((*ABoxes)[i]->HorizontalPosition());
    return result;
  }
};

TEST_F(BookmarkBoxCalculatorTest, MarksSitAtTheirCharacters) {
  // [He|llo w|orld]: inside the first box, inside the second, and a
  // zero-length one at the second box's start.
  M.PieceTable()->CreateBookmark(Start + 2, 5, u"inner");
  // With length 0, start and end both fall on offset 5, the space that opens the second box. This
  // is why the x of that box appears twice in the expected list.
  M.PieceTable()->CreateBookmark(Start + 5, 0, u"empty");
  M.Model->BookmarkOptions()->SetVisibility(TdxRichEditBookmarkVisibility::Visible);
  TdxBookmarkBoxCalculator calculator(M.PieceTable(), &Provider);
  RefPtr<TdxRow> row = MakeRow();
  calculator.Calculate(row.Get());

  const int32_t hello = 10 + Width(u"Hello");
  // The marks come in text order, with "empty" nested in "inner". "inner" covers offsets 2 to 6
  // and its end mark stands before offset 7, the "o" of "world", so its x is the second box's
  // start plus the width of " w".
  EXPECT_EQ(Positions(row->InnerBookmarkBoxes()),
            (std::vector<int32_t>{10 + Width(u"He"), hello, hello, hello + Width(u" w")}));
  const TdxVisitableDocumentIntervalBoxCollection& boxes = *row->InnerBookmarkBoxes();
  EXPECT_NE(dynamic_cast<TdxBookmarkStartBox*>(boxes[0]), nullptr);
  EXPECT_NE(dynamic_cast<TdxBookmarkEndBox*>(boxes[3]), nullptr);
  EXPECT_EQ(boxes[0]->Color(), M.Model->BookmarkOptions()->Color());
  // The measurer works on the piece table it had before.
  EXPECT_EQ(M.Measurer.PieceTable(), M.PieceTable());

  // The walk goes on from where it stopped: the same row again gets none.
  RefPtr<TdxRow> again = MakeRow();
  // The calculator, not the row, remembers how far it has come. Reset rewinds it, and the same row
  // then gets its four marks.
  calculator.Calculate(again.Get());
  EXPECT_EQ(again->InnerBookmarkBoxes(), nullptr);
  calculator.Reset();
  calculator.Calculate(again.Get());
  EXPECT_EQ(Positions(again->InnerBookmarkBoxes()).size(), 4u);
}

TEST_F(BookmarkBoxCalculatorTest, EachPieceTableKeepsItsWalkWhileAnotherIsLaidOut) {
  TdxSimpleParagraph* next = M.AddParagraph({u"next"});
  M.PieceTable()->CreateBookmark(Start + 2, 1, u"here");
  M.PieceTable()->CreateBookmark(next->LogPosition(), 1, u"later");
  M.Model->BookmarkOptions()->SetVisibility(TdxRichEditBookmarkVisibility::Visible);
  TdxBookmarkBoxCalculator calculator(M.PieceTable(), &Provider);
  calculator.Calculate(MakeRow().Get());
  // The other model has no bookmarks. Its piece table only has to take the calculator away from
  // the first one between two of that table's rows.
  test::MeasuringModel other;
  calculator.SetPieceTable(other.PieceTable());
  calculator.Calculate(MakeRow().Get());
  calculator.SetPieceTable(M.PieceTable());
  // The walk went on past the first row's marks.
  RefPtr<TdxRow> row = MakeRow();
  calculator.Calculate(row.Get());
  // If changing tables restarted the walk, the two marks of "here" would turn up again in this
  // row.
  EXPECT_EQ(row->InnerBookmarkBoxes(), nullptr);
  RefPtr<TdxRow> nextRow(new TdxRow());
  nextRow->Boxes()->Add(
      test::MakeBox<TdxTextBox>(next->FirstRunIndex(), 0, 3, 10, 10 + Width(u"next")).Get());
  calculator.Calculate(nextRow.Get());
  // "later" is still pending: it covers one character, so its marks stand before and after the
  // "n".
  EXPECT_EQ(Positions(nextRow->InnerBookmarkBoxes()), (std::vector<int32_t>{10, 10 + Width(u"n")}));
}

TEST_F(BookmarkBoxCalculatorTest, HiddenMarksAreNotCalculated) {
  M.PieceTable()->CreateBookmark(Start + 2, 5, u"inner");
  M.PieceTable()->CreateBookmark(Start + 1, 1, u"_toc");
  for (auto visibility :
       {TdxRichEditBookmarkVisibility::Auto, TdxRichEditBookmarkVisibility::Hidden}) {
    M.Model->BookmarkOptions()->SetVisibility(visibility);
    TdxBookmarkBoxCalculator calculator(M.PieceTable(), &Provider);
    RefPtr<TdxRow> row = MakeRow();
    calculator.Calculate(row.Get());
    EXPECT_EQ(row->InnerBookmarkBoxes(), nullptr);
  }
  // Exporting shows them all, hidden bookmarks too.
  TdxBookmarkBoxCalculator calculator(M.PieceTable(), &Provider);
  // Visibility is still Hidden from the last turn of the loop, so export alone accounts for the
  // marks: two bookmarks with a start and an end each make four.
  calculator.SetExportToPdf(true);
  RefPtr<TdxRow> row = MakeRow();
  calculator.Calculate(row.Get());
  EXPECT_EQ(Positions(row->InnerBookmarkBoxes()).size(), 4u);
}

TEST_F(BookmarkBoxCalculatorTest, PermissionBracketsTakeTheProtectionColour) {
  TdxRangePermissionInfo ann;
  ann.SetUserName(u"ann");
  // The end position is exclusive: the range covers "Hello", and its closing bracket stands at
  // offset 5, where the second box begins.
  M.PieceTable()->ApplyDocumentPermission(Start, Start + 5, &ann);
  TdxRangePermissionOptions* options = M.Model->RangePermissionOptions();
  for (bool enforced : {false, true}) {
    // Under protection only the current user's ranges show.
    M.Model->ProtectionProperties()->SetEnforceProtection(enforced);
    M.Model->ProtectionProperties()->SetProtectionType(TdxDocumentProtectionType::ReadOnly);
    M.Model->AuthenticationOptions()->SetUserName(u"ann");
    // Each turn needs a new calculator, because one that had already walked past these brackets
    // would give the next row none.
    TdxRangePermissionBoxCalculator calculator(M.PieceTable(), &Provider);
    RefPtr<TdxRow> row = MakeRow();
    calculator.Calculate(row.Get());
    ASSERT_NE(row->InnerRangePermissionBoxes(), nullptr) << enforced;
    EXPECT_EQ(Positions(row->InnerRangePermissionBoxes()),
              (std::vector<int32_t>{10, 10 + Width(u"Hello")}));
    EXPECT_EQ((*row->InnerRangePermissionBoxes())[0]->Color(),
              enforced ? options->HighlightBracketsColor() : options->BracketsColor());
    EXPECT_EQ(row->InnerBookmarkBoxes(), nullptr);
  }
  // Protection is still enforced and the user still matches after the loop, so the Hidden option
  // alone leaves the row without brackets.
  options->SetVisibility(TdxRichEditRangePermissionVisibility::Hidden);
  TdxRangePermissionBoxCalculator calculator(M.PieceTable(), &Provider);
  RefPtr<TdxRow> row = MakeRow();
  calculator.Calculate(row.Get());
  EXPECT_EQ(row->InnerRangePermissionBoxes(), nullptr);
}

} // namespace
} // namespace zendrel
