// Rows placed into columns from the character pass's boxes of the fake
// fonts (11 pt: ascent 37, descent 9, 46 high).
#include "engine/layout/RowsController.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/formatting/ParagraphFormatting.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/BoxInfo.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/LineSpacingCalculator.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/TextRun.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/OfficeImage.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "engine/tables/PageBoundsCalculator.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/ControllerTestSupport.h"
#include "tests/engine/layout/LayoutDumpTestSupport.h"
#include "tests/engine/layout/RowFormattingTestSupport.h"
#include "tests/engine/objects/TestPictures.h"

namespace zendrel::test {
namespace {

using TFit = TdxCanFitCurrentRowToColumnResult;

// Drives a rows controller by hand in place of the box formatter. Start() has to run before any
// helper that touches Rows, which is null until then. A test then adds paragraphs and either calls
// LayOut() for a complete row or makes the BeginParagraph, AddBoxes and EndRow calls itself to
// look at the state between them.
class RowsControllerTest : public ::testing::Test {
protected:
  RowFormattingModel M;
  // Each controller is built from the one above it, so the declaration order matters: members are
  // constructed from the top down and destroyed from the bottom up, which keeps the pages alive as
  // long as the areas and columns that use them.
  std::unique_ptr<TestPageController> Pages = Construct<TestPageController>(M.Layout.get());
  std::unique_ptr<TdxPageAreaController> Areas = Construct<TdxPageAreaController>(Pages.get());
  RefPtr<TestColumnController> Columns{new TestColumnController(Areas.get())};
  std::unique_ptr<TdxRowsController> Rows;

  TdxSection* Section() const { return M.Model->Sections()->GetItem(0); }
  // Paragraph spacing is set in twentieths of a point, hence the factor. In layout units of 1/300
  // inch, 12 points are 240 twentieths and come out as 50.
  int32_t Points(int32_t APoints) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(APoints * 20);
  }
  // Resets the chain from the outside in, pages first and columns last, and then makes a new rows
  // controller over it. Tests that loop over cases call it again for each case; the paragraphs of
  // earlier cases stay in the model, but the new controller has not seen them. Without an argument
  // it works on the main piece table.
  void Start(TdxPieceTable* APieceTable = nullptr) {
    Pages->Reset(false);
    Areas->Reset(Section());
    Columns->Reset(Section());
    Rows = Construct<TdxRowsController>(APieceTable ? APieceTable : M.PieceTable(), Columns.Get(),
                                        false);
    Rows->Reset(Section(), false);
  }
  // Single spaced, without spacing before or after (the default style has
  // both).
  TdxParagraph* Add(std::initializer_list<const char16_t*> ATexts) {
    auto* result = static_cast<TdxParagraph*>(M.AddParagraph(ATexts));
    result->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
    result->SetSpacingAfter(0);
    result->SetSpacingBefore(0);
    return result;
  }
  // The character pass over the paragraph in its own piece table.
  TdxParagraphBoxCollection* Format(TdxParagraph* AParagraph) {
    // A header's paragraph lives in a piece table other than the main one, and the measurer must
    // read the characters from the table that owns them. It is pointed back at the main table
    // afterwards, where the model's constructor had set it.
    auto* table = static_cast<TdxSimplePieceTable*>(AParagraph->PieceTable());
    M.Measurer.SetPieceTable(table);
    TdxParagraphCharacterFormatter::FormatParagraph(AParagraph, table, &M.Measurer);
    M.Measurer.SetPieceTable(M.PieceTable());
    return M.Boxes(AParagraph);
  }
  // What the box formatter hands over for box AIndex of the paragraph.
  std::unique_ptr<TdxBoxInfo> InfoOf(TdxParagraph* AParagraph, int32_t AIndex) {
    // This runs the character pass again on each call, so AIndex counts the boxes of that pass and
    // not words or runs: "ab cd" gives "ab", the space, "cd" and the paragraph mark as 0 to 3.
    TdxBox* box = (*Format(AParagraph))[AIndex];
    auto info = std::make_unique<TdxBoxInfo>();
    info->SetStartPos(box->StartPos());
    info->SetEndPos(box->EndPos());
    info->SetSize(TSize{box->Bounds().Width(), box->Bounds().Height()});
    info->SetBox(box);
    return info;
  }
  // Adds boxes AFirst..ALast (all when -1) of the paragraph's character
  // pass to the current row.
  void AddBoxes(TdxParagraph* AParagraph, int32_t AFirst = 0, int32_t ALast = -1) {
    // With -1 the paragraph mark is included, as it is the last box of the pass.
    if (ALast < 0)
      ALast = Format(AParagraph)->Count() - 1;
    for (int32_t i = AFirst; i <= ALast; ++i) {
      std::unique_ptr<TdxBoxInfo> info = InfoOf(AParagraph, i);
      auto* box = static_cast<TdxBox*>(info->Box());
      // The row's height takes in a box before the box joins the row. A picture goes through its
      // run, since it has no font ascent and descent to measure by.
      if (box->IsInlinePicture())
        Rows->UpdateCurrentRowHeightFromInlineObjectRun(
            static_cast<TdxTextRunBase*>(box->GetRun(M.PieceTable())), box, &M.Measurer);
      else
        Rows->UpdateCurrentRowHeight(info.get());
      Rows->AddBox(nullptr, info.get());
    }
  }
  // One row holding the whole paragraph.
  TdxRow* LayOut(TdxParagraph* AParagraph) {
    Rows->BeginParagraph(AParagraph, true, false);
    AddBoxes(AParagraph);
    // Taken before EndRow, which leaves the controller with a fresh row as its current one.
    TdxRow* row = Rows->CurrentRow();
    Rows->EndRow(nullptr);
    Rows->EndParagraph();
    return row;
  }
  // Wraps a change to the section in one model update, so that it is finished before the test goes
  // on.
  void Edit(const std::function<void()>& AChange) {
    M.Model->BeginUpdate();
    AChange();
    M.Model->EndUpdate();
  }
};

TEST_F(RowsControllerTest, RowsStackInTheColumn) {
  Start();
  TdxColumn* column = Rows->CurrentColumn();
  ASSERT_NE(column, nullptr);
  TdxRow* first = LayOut(Add({u"ab"}));
  TdxRow* second = LayOut(Add({u"cd"}));
  ASSERT_EQ(column->Rows()->Count(), 2);
  // The first row starts at the column's top and the second exactly at the first one's bottom, so
  // no gap comes from the controller itself. Each paragraph fills one row, which makes that row
  // both its first and its last.
  EXPECT_EQ(first->Bounds().Top, column->Bounds().Top);
  EXPECT_EQ(first->Height(), 46);
  EXPECT_EQ(second->Bounds().Top, first->Bounds().Bottom);
  EXPECT_TRUE(first->IsFirstParagraphRow());
  EXPECT_TRUE(first->IsLastParagraphRow());
  EXPECT_EQ(first->Boxes()->First()->Bounds().Left, column->Bounds().Left);
}

// The spacing after one paragraph and before the next do not add up; the larger one wins. With 18
// points after and 12 before, the gap is 18 points, or 75 units, and not 30 points.
TEST_F(RowsControllerTest, LargerSpacingSeparatesParagraphs) {
  const struct {
    int32_t After, Before, Expected;
  } cases[] = {{18, 12, 18}, {18, 24, 24}, {0, 12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Before);
    Start();
    TdxParagraph* first = Add({u"ab"});
    TdxParagraph* second = Add({u"cd"});
    first->SetSpacingAfter(c.After * 20);
    second->SetSpacingBefore(c.Before * 20);
    TdxRow* row1 = LayOut(first);
    TdxRow* row2 = LayOut(second);
    // The text's bottom is worked out from the top and the 46 of the font, because the row's own
    // bottom may include the spacing after. In the next row the spacing before lies inside the
    // bounds, so it is added to the top to reach the text.
    const int32_t textBottom = row1->Bounds().Top + 46;
    const int32_t textTop = row2->Bounds().Top + row2->SpacingBefore();
    EXPECT_EQ(textTop - textBottom, Points(c.Expected));
    // The spacing after is kept out of the row's original height.
    EXPECT_EQ(row1->LastParagraphRowOriginalHeight(), 46);
  }
}

TEST_F(RowsControllerTest, ContextualSpacingBetweenParagraphsOfOneStyle) {
  Start();
  TdxParagraph* first = Add({u"ab"});
  TdxParagraph* second = Add({u"cd"});
  first->SetSpacingAfter(12 * 20);
  second->SetSpacingBefore(24 * 20);
  // Contextual spacing on the second paragraph drops its own 24 points before. The 12 points after
  // the first paragraph, which does not have the setting, remain, so the gap is 50 units and not
  // 100.
  second->SetContextualSpacing(true);
  TdxRow* row1 = LayOut(first);
  TdxRow* row2 = LayOut(second);
  EXPECT_EQ(row2->Bounds().Top + row2->SpacingBefore() - (row1->Bounds().Top + 46), Points(12));
}

// Exact and minimum values are in twentieths of a point: 240 is 50 units and 288 is 60. A minimum
// of 120 is 25 units, less than the text needs, so the row keeps its 46. The multiple of 0.8 gives
// 36.8, expected as 37.
TEST_F(RowsControllerTest, RowHeightPerLineSpacing) {
  const struct {
    TdxRichEditParagraphLineSpacing Type;
    float Value;
    int32_t Expected;
  } cases[] = {
      {TdxRichEditParagraphLineSpacing::Single, 0, 46},
      {TdxRichEditParagraphLineSpacing::Exactly, 240, 50},
      {TdxRichEditParagraphLineSpacing::AtLeast, 288, 60},
      {TdxRichEditParagraphLineSpacing::AtLeast, 120, 46},
      {TdxRichEditParagraphLineSpacing::Double, 0, 92},
      {TdxRichEditParagraphLineSpacing::Multiple, 0.8f, 37},
  };
  for (const auto& c : cases) {
    Start();
    TdxParagraph* paragraph = Add({u"ab"});
    paragraph->SetLineSpacingType(c.Type);
    paragraph->SetLineSpacing(c.Value);
    EXPECT_EQ(LayOut(paragraph)->Height(), c.Expected) << c.Value;
  }
}

// A column start depends on the number of columns passed in: with one there is no next column to
// go to and the row stays, with two it moves. The section's own column settings are not touched
// here.
TEST_F(RowsControllerTest, SectionStartMovesTheRowOnlyWhenItMust) {
  const struct {
    TdxRichEditSectionStartType Start;
    int32_t ColumnsCount;
    bool Moves;
  } cases[] = {
      {TdxRichEditSectionStartType::Continuous, 1, false},
      {TdxRichEditSectionStartType::Column, 1, false},
      {TdxRichEditSectionStartType::Column, 2, true},
      {TdxRichEditSectionStartType::NextPage, 1, true},
      {TdxRichEditSectionStartType::OddPage, 1, true},
  };
  for (const auto& c : cases) {
    Start();
    // One row is placed first, so that the current row stands below the column's top when the
    // section start is applied.
    LayOut(Add({u"ab"}));
    Edit([&] { Section()->GeneralSettings()->SetStartType(c.Start); });
    const int32_t top = Rows->CurrentRow()->Bounds().Top;
    Rows->ApplySectionStart(Section(), c.ColumnsCount);
    // A moved row sits at the column's bottom, where it cannot fit.
    EXPECT_EQ(Rows->CurrentRow()->Bounds().Top,
              c.Moves ? Rows->CurrentColumn()->Bounds().Bottom : top)
        << static_cast<int>(c.Start) << " " << c.ColumnsCount;
  }
}

TEST_F(RowsControllerTest, RowsThatLeaveTheColumnDoNotFit) {
  Start();
  TdxParagraph* paragraph = Add({u"ab"});
  std::unique_ptr<TdxBoxInfo> info = InfoOf(paragraph, 0);
  Rows->BeginParagraph(paragraph, true, false);
  // The first row of a column always fits.
  Rows->EnforceNextRowToStartFromNewPage();
  // The start on a new page was already requested here, yet the row fits because nothing stands
  // above it. Without this rule a row that fits nowhere would be moved from page to page forever.
  EXPECT_EQ(Rows->CanFitCurrentRowToColumn(info.get()), TFit::RowFitted);
  Start();
  LayOut(paragraph);
  Rows->BeginParagraph(paragraph, true, false);
  EXPECT_EQ(Rows->CanFitCurrentRowToColumn(info.get()), TFit::RowFitted);
  Rows->EnforceNextRowToStartFromNewPage();
  // The same request now takes effect, as the column already holds a row.
  EXPECT_EQ(Rows->CanFitCurrentRowToColumn(info.get()), TFit::PlainRowNotFitted);
  // Floating objects are not placed yet: their anchors take no room.
  TdxBoxInfo anchorInfo;
  // The anchor is tested right after the text was refused, in the same place, so the different
  // answer comes from the kind of box alone.
  anchorInfo.SetStartPos(info->StartPos());
  RefPtr<TdxFloatingObjectAnchorBox> anchor(new TdxFloatingObjectAnchorBox());
  anchorInfo.SetBox(anchor.Get());
  EXPECT_EQ(Rows->CanFitCurrentRowToColumn(&anchorInfo), TFit::RowFitted);
  // On the next page it starts at the top, without its spacing before.
  Rows->CurrentRow()->SetSpacingBefore(20);
  TdxColumn* first = Rows->CurrentColumn();
  Rows->MoveRowToNextPage();
  EXPECT_NE(Rows->CurrentColumn(), first);
  EXPECT_EQ(Rows->CurrentRow()->Bounds().Top, Rows->CurrentColumn()->Bounds().Top);
  EXPECT_EQ(Rows->CurrentRow()->SpacingBefore(), 0);
}

TEST_F(RowsControllerTest, RemovingTheLastWordReturnsToTheNumber) {
  Start();
  TdxParagraph* paragraph = Add({u"ab cd"});
  Rows->BeginParagraph(paragraph, true, false);
  const int32_t initial = Rows->GetCurrentHorizontalPosition();
  RefPtr<TdxNumberingListBox> number(new TdxNumberingListBox());
  number->SetBounds(TRect{initial, 0, initial + 40, 46});
  Rows->CurrentRow()->SetNumberingListBox(number.Get());
  // The number was put on the row directly, which does not move the writing position, so the test
  // moves it past the number's 40 units itself.
  Rows->HorizontalPositionController()->SetCurrentHorizontalPosition(initial + 40);
  Rows->StartNewWord();
  AddBoxes(paragraph, 0, 0);
  EXPECT_EQ(Rows->GetCurrentHorizontalPosition(), initial + 40 + 46);
  // Removing goes back to the last StartNewWord. With no box left in the row the position falls to
  // the number's right edge, not to the row's start, or the next word would be laid over the
  // number.
  Rows->RemoveLastTextBoxes();
  EXPECT_TRUE(Rows->CurrentRow()->Boxes()->Empty());
  EXPECT_EQ(Rows->GetCurrentHorizontalPosition(), initial + 40);

  // Without a number: back to the row's start; a word after a word: back to
  // the first word's right edge.
  Rows->CurrentRow()->SetNumberingListBox(nullptr);
  Rows->StartNewWord();
  AddBoxes(paragraph, 0, 0);
  Rows->RemoveLastTextBoxes();
  EXPECT_EQ(Rows->GetCurrentHorizontalPosition(), initial);
  AddBoxes(paragraph, 0, 1);
  // "ab" and its space came before this call and must survive the removal; "cd" comes after it and
  // goes. The position then equals the right edge of the space, the last box still in the row.
  Rows->StartNewWord();
  AddBoxes(paragraph, 2, 2);
  Rows->RemoveLastTextBoxes();
  EXPECT_EQ(Rows->GetCurrentHorizontalPosition(),
            Rows->CurrentRow()->Boxes()->Last()->Bounds().Right);
}

TEST_F(RowsControllerTest, APictureAloneTakesNoFontDescent) {
  // A picture of 24 pixels at 96 dpi (74 units high) before "ab".
  TdxImageCache cache;
  TdxOfficeImage* image = cache.AddImage(
      std::make_unique<TdxOfficeImage>(TdxOfficeImageFormat::Png,
                                       EncodedPicture(ImageEncoding::Png, 24, 24, 96, 96)),
      1);
  TdxOfficeImageReference reference(&cache, image);
  // LastBox is passed on to AddBoxes, so -1 means up to and including the paragraph mark. The mark
  // alone adds no descent below the picture, but real text does: 74 + 9 = 83.
  const struct {
    const char* Name;
    int32_t LastBox;
    int32_t Descent;
  } cases[] = {
      {"the picture alone", 0, 0},
      {"the picture and the mark", -1, 0},
      {"the picture and text", 1, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Start();
    TdxParagraph* paragraph = Add({u"ab"});
    // For this case the paragraph is replaced by one without text, so that the picture and the
    // mark are its only boxes.
    if (c.LastBox == -1)
      paragraph = Add(std::initializer_list<const char16_t*>{});
    // Inserted at the paragraph's first position, and before the character pass in AddBoxes, so
    // that the picture is box 0.
    M.PieceTable()->InsertInlineImageCore(paragraph->Index(), paragraph->LogPosition(), &reference,
                                          false);
    Rows->BeginParagraph(paragraph, true, false);
    AddBoxes(paragraph, 0, c.LastBox);
    ASSERT_TRUE(Rows->CurrentRow()->Boxes()->First()->IsInlinePicture());
    TdxRow* row = Rows->CurrentRow();
    const int32_t picture = row->Boxes()->First()->Bounds().Height();
    EXPECT_EQ(picture, 74);
    Rows->EndRow(nullptr);
    EXPECT_EQ(row->Height(), picture + c.Descent);
  }
}

// A header may fill the page down to its middle (below the header offset);
// the row that would go further is dropped and formatting stops.
TEST_F(RowsControllerTest, HeaderStopsAtTheMiddleOfThePage) {
  // The header has to exist before Start, which needs its piece table to build the rows controller
  // on.
  Edit([&] { Section()->Headers()->Add(TdxRichEditHeaderFooterType::Odd); });
  auto* header = static_cast<TdxPieceTable*>(
      Section()->Headers()->GetObject(TdxRichEditHeaderFooterType::Odd)->PieceTable());
  Start(header);
  auto* paragraph = static_cast<TdxParagraph*>(AppendTestParagraph(*header, {u"ab"}));
  paragraph->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
  const int32_t limit = M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(
                            Section()->Margins()->HeaderOffset()) +
                        Pages->PageBounds().Height() / 2;
  TdxColumn* column = Rows->CurrentColumn();
  int32_t rows = 0;
  // The same paragraph is placed over and over, 46 units each time, until the controller reports
  // that it is done. The bound of 1000 ends the loop if it never does, and the assertion below
  // then fails instead of the test hanging.
  while (!Rows->ForceFormattingComplete() && rows < 1000) {
    Rows->BeginParagraph(paragraph, true, false);
    AddBoxes(paragraph);
    Rows->EndRow(nullptr);
    ++rows;
  }
  ASSERT_TRUE(Rows->ForceFormattingComplete());
  // The row that went too far was counted by the loop but dropped from the column, hence one less.
  ASSERT_EQ(column->Rows()->Count(), rows - 1);
  EXPECT_LE(column->Rows()->Last()->Bounds().Bottom, limit);
  // Together with the check above this pins the stopping point: the last row is within the limit,
  // and one more row of 46 would not have been.
  EXPECT_GT(column->Rows()->Last()->Bounds().Bottom + 46, limit);
  // The dropped row is not in the column; a fresh row waits where it began.
  EXPECT_TRUE(Rows->CurrentRow()->Boxes()->Empty());
  EXPECT_EQ(Rows->CurrentRow()->Bounds().Top, column->Rows()->Last()->Bounds().Bottom);
}

TEST_F(RowsControllerTest, RestartInTheMiddleContinuesLineNumbers) {
  for (bool suppressed : {false, true}) {
    SCOPED_TRACE(suppressed);
    Start();
    TdxParagraph* first = Add({u"ab"});
    TdxParagraph* second = Add({u"cd"});
    TdxParagraph* third = Add({u"ef"});
    second->SetSuppressLineNumbers(suppressed);
    TdxColumn* column = Rows->CurrentColumn();
    LayOut(first);
    LayOut(second);
    // A suppressing paragraph uses up no number. The three rows count 1, 2, 3 normally, but 1, -2,
    // 2 when the second paragraph suppresses its number, so the third row takes the 2 again.
    TdxRow* row3 = LayOut(third);
    // A suppressing paragraph's row keeps its number negated: it shows none.
    EXPECT_EQ(column->Rows()->GetItem(1)->LineNumber(), suppressed ? -2 : 2);
    // The third paragraph changed: its row goes and formatting resumes there.
    Rows->SaveCurrentInfo();
    // The row's start position is read while the row is still in the column; this call removes it,
    // so row3 must not be used afterwards.
    Rows->ClearInvalidatedContent(column, row3->Boxes()->First()->StartPos(), third->Index());
    ASSERT_EQ(column->Rows()->Count(), 2);
    // The restart takes up both the number and the vertical position from the last row left in the
    // column. Reading the negated number as it stands would give the wrong count, which is what
    // the suppressed case guards.
    Rows->RestartFormattingFromTheMiddleOfSection(Section(), column);
    EXPECT_EQ(Rows->CurrentRow()->LineNumber(), suppressed ? 2 : 3);
    EXPECT_EQ(Rows->CurrentRow()->Bounds().Top, column->Rows()->Last()->Bounds().Bottom);
  }
}

// Rows placed by the controller and finished by the secondary pass.
TEST_F(RowsControllerTest, PlacedRowsFinishOnTheirBaseLines) {
  Start();
  TdxParagraph* first = Add({u"ab"});
  TdxParagraph* second = Add({u"cd"});
  second->SetSpacingBefore(240);
  second->SetAlignment(TdxRichEditParagraphAlignment::Right);
  second->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Exactly);
  second->SetLineSpacing(240);
  TdxColumn* column = Rows->CurrentColumn();
  LayOut(first);
  LayOut(second);
  TdxPage* page = Pages->Pages()->Last();
  // The controller has only placed the rows. Base lines, the boxes' vertical positions and the
  // right alignment are read after this pass, which needs both rows to be in the column already.
  M.Formatter.FormatPage(page);
  const TRect& c = column->Bounds();
  auto box = [](int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
    return "[" + std::to_string(ALeft) + "," + std::to_string(ATop) + "," + std::to_string(ARight) +
           "," + std::to_string(ABottom) + "]";
  };
  // The second row: 50 of spacing before, then 50 exactly with the base
  // line 40 below its text top; its text ends at the column's right.
  const int32_t top2 = c.Top + 46;
  // In the second row the base line is 50 + 40 = 90 below the row's top. The text's top is the
  // ascent above that, 90 - 37 = 53, and its bottom is 53 + 46 = 99. Right alignment counts the
  // text without the paragraph mark, so the mark's 15 units lie beyond the column's right edge.
  const std::string expected =
      "Row " + box(c.Left, c.Top, c.Right, c.Top + 46) + " baseline 37\n" + "  Text " +
      box(c.Left, c.Top, c.Left + 46, c.Top + 46) + " 1:0..1:1 \"ab\"\n" + "  ParagraphMark " +
      box(c.Left + 46, c.Top, c.Left + 61, c.Top + 46) + " 2:0..2:0\n" + "Row " +
      box(c.Left, top2, c.Right, top2 + 100) + " baseline 90\n" + "  Text " +
      box(c.Right - 46, top2 + 53, c.Right, top2 + 99) + " 3:0..3:1 \"cd\"\n" + "  ParagraphMark " +
      box(c.Right, top2 + 53, c.Right + 15, top2 + 99) + " 4:0..4:0\n";
  // The rows are compared as one string, so a failure shows the whole layout and not just the
  // first wrong number.
  std::string dump;
  for (int32_t i = 0; i < column->Rows()->Count(); ++i)
    dump += DumpLayout(column->Rows()->GetItem(i), M.PieceTable());
  EXPECT_EQ(dump, expected);
}

TEST_F(RowsControllerTest, IndentsOfTheFirstRow) {
  Start();
  TdxParagraph* paragraph = Add({u"ab"});
  // A hanging indent of 0.5 inch under a left indent of 0.25 inch.
  paragraph->SetLeftIndent(360);
  // The first line indent is given as a positive 720, and its type makes it count to the left: 150
  // units back from a paragraph edge that lies 75 into the column. The first row therefore starts
  // 75 units left of the column. BeginParagraph alone sets this up; no box is needed.
  paragraph->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  paragraph->SetFirstLineIndent(720);
  Rows->BeginParagraph(paragraph, true, false);
  EXPECT_EQ(Rows->CurrentRowIndent(), -150);
  EXPECT_EQ(Rows->CurrentRowIndentAfterFloatingObject(), 0);
  EXPECT_EQ(Rows->ParagraphLeft(), Rows->CurrentColumn()->Bounds().Left + 75);
  EXPECT_EQ(Rows->CurrentRow()->Bounds().Left, Rows->ParagraphLeft() - 150);
}

// Formatting that goes back after a table starts at the first paragraph
// with something visible, never past the last paragraph.
TEST_F(RowsControllerTest, SkippingHiddenParagraphsStopsAtAVisibleOneOrTheLast) {
  // Paragraphs 1 to 3 after the model's first; the last two hidden.
  for (const char16_t* text : {u"a", u"b", u"c"})
    Add({text});
  TdxPieceTable* table = M.PieceTable();
  for (int32_t i = 2; i <= 3; ++i) {
    TdxSimpleParagraph* paragraph = table->Paragraphs()->GetItem(i);
    // The loop runs through the last run, so the paragraph mark is hidden too and nothing in the
    // paragraph stays visible.
    for (int32_t run = paragraph->FirstRunIndex(); run <= paragraph->LastRunIndex(); ++run)
      table->Runs()->GetItem(run)->SetHidden(true);
  }
  Start();
  struct TCase {
    int32_t From, Expected;
  };
  // Starting at the visible paragraphs 0 and 1 changes nothing. From 2 the search goes on to 3 and
  // stops there although 3 is hidden as well, because it is the last; callers cannot take the
  // result to be visible.
  for (const TCase& c : {TCase{0, 0}, TCase{1, 1}, TCase{2, 3}, TCase{3, 3}})
    EXPECT_EQ(Rows->SkipInvisibleParagraphs(c.From), c.Expected) << c.From;
}

} // namespace
} // namespace zendrel::test
