// The row pass driven paragraph by paragraph over the fake fonts (11 pt:
// lower-case letters 23 wide, spaces 11, "-" 15, 46 high): where rows end,
// how words that do not fit are cut or moved, hyphenation, list numbers,
// tabs and line numbers.
#include "engine/layout/ParagraphBoxFormatter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/fields/PageFieldResultFormatting.h"
#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/ParagraphFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/layout/BoxHitTestCalculator.h"
#include "engine/layout/ColumnController.h"
#include "engine/layout/PageAreaController.h"
#include "engine/layout/PageController.h"
#include "engine/layout/ParagraphIterator.h"
#include "engine/layout/RowsController.h"
#include "engine/layout/SyllableBoxIterator.h"
#include "engine/model/DocumentModelServices.h"
#include "engine/model/Paragraph.h"
#include "engine/model/VisibleTextFilter.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/objects/ImageCache.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/ControllerTestSupport.h"
#include "tests/engine/layout/RowFormattingTestSupport.h"

namespace zendrel::test {
namespace {

using TProcess = TdxFormattingProcess;

// Hyphen positions by word, as the pattern hyphenator would find them.
class FixedHyphenationService : public InterfacedObject, public IdxHyphenationService {
public:
  // Positions count letters from 1 and name the letter that starts a new syllable, so {3, 7, 9}
  // for "hyphenation" gives hy-phen-at-ion.
  std::map<String, std::vector<int32_t>> Positions;
  // A word that is not in the map gets an empty answer, the same as a word listed with no
  // positions.
  std::vector<int32_t> Hyphenate(const String& AOriginalWord) override {
    auto found = Positions.find(AOriginalWord);
    return found == Positions.end() ? std::vector<int32_t>() : found->second;
  }
};

class ParagraphBoxFormatterTest : public ::testing::Test {
protected:
  // The members from here to Formatter are declared in the order in which they depend on each
  // other, since each is built on the one before. Destruction runs backwards, so the formatter
  // goes first and the model last.
  RowFormattingModel M;
  std::unique_ptr<TestPageController> Pages = Construct<TestPageController>(M.Layout.get());
  std::unique_ptr<TdxPageAreaController> Areas = Construct<TdxPageAreaController>(Pages.get());
  RefPtr<TestColumnController> Columns{new TestColumnController(Areas.get())};
  std::unique_ptr<TdxRowsController> Rows;
  std::unique_ptr<TdxParagraphBoxFormatter> Formatter;
  IntfPtr<FixedHyphenationService> Hyphenation{new FixedHyphenationService()};
  // Rows with text this wide (letters); 0 keeps the column's width.
  int32_t Letters = 0;

  TdxSection* Section() const { return M.Model->Sections()->GetItem(0); }
  TdxDocumentModelUnitToLayoutUnitConverter* ToLayout() const {
    return M.Model->ToDocumentLayoutUnitConverter();
  }
  // Runs a change between BeginUpdate and EndUpdate, so that several setters in one lambda form a
  // single update of the model.
  void Edit(const std::function<void()>& AChange) {
    M.Model->BeginUpdate();
    AChange();
    M.Model->EndUpdate();
  }
  // Puts the fixed answers in place of any hyphenator already registered, then turns hyphenation
  // on for the document. Both are needed, and the tests do this before Start and before laying
  // anything out.
  void UseHyphenation() {
    M.Model->RemoveService(IdxHyphenationService::IID);
    M.Model->AddService(IdxHyphenationService::IID, Hyphenation.Get());
    Edit([&] { M.Model->DocumentSettings()->SetHyphenateDocument(true); });
  }
  // Begins a fresh layout with empty pages. The controllers are reset from the outside in, pages,
  // areas, then columns, before the rows controller is built on them. Paragraphs of an earlier
  // case stay in the model but do not show up, because only those passed to LayOut produce rows.
  void Start() {
    // The old formatter points at the rows controller that is replaced below, so it has to go
    // first.
    Formatter.reset();
    Pages->Reset(false);
    Areas->Reset(Section());
    Columns->Reset(Section());
    Rows = Construct<TdxRowsController>(M.PieceTable(), Columns.Get(), false);
    Rows->Reset(Section(), false);
    Formatter = std::make_unique<TdxParagraphBoxFormatter>(M.PieceTable(), &M.Measurer, Rows.get());
  }
  // Reads the current column, so it can be used only after Start has built Rows.
  int32_t ColumnWidth() const { return Rows->CurrentColumn()->Bounds().Width(); }
  // Single spaced, no spacing, and as narrow as Letters asks.
  TdxParagraph* Add(std::initializer_list<const char16_t*> ATexts) {
    auto* result = static_cast<TdxParagraph*>(M.AddParagraph(ATexts));
    Edit([&] {
      result->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Single);
      result->SetSpacingAfter(0);
      result->SetSpacingBefore(0);
      // Leaves room for Letters letters and 5 more: 8 letters give 8 * 23 + 5 = 189. The spare 5
      // absorbs rounding between layout and model units and is too small for another letter or
      // space. ColumnWidth is used here, so Start must come before Add.
      if (Letters > 0)
        result->SetRightIndent(ToLayout()->ToModelUnits(ColumnWidth() - Letters * 23 - 5));
    });
    return result;
  }
  // The character pass, then the row pass; the results of FormatNextRow.
  std::vector<TProcess> LayOut(TdxParagraph* AParagraph) {
    // The row pass works on boxes that the character pass has already measured, so this call has
    // to come first.
    TdxParagraphCharacterFormatter::FormatParagraph(AParagraph, M.PieceTable(), &M.Measurer);
    Formatter->BeginParagraphFormatting(
        TdxParagraphBoxIterator::Create(AParagraph, M.PieceTable(),
                                        M.PieceTable()->VisibleTextFilter()),
        true, false);
    std::vector<TProcess> results;
    // The cap turns a formatter that makes no progress into a failed check instead of a test that
    // hangs.
    for (int32_t step = 0; step < 10000; ++step) {
      const TdxFormattingProcessResult result = Formatter->FormatNextRow();
      results.push_back(result.FormattingProcess);
      // Any result but Continue ends the loop, and the check below accepts only Finish, so a
      // paragraph that stops for another reason fails as well.
      if (result.FormattingProcess != TProcess::Continue)
        break;
    }
    EXPECT_EQ(results.back(), TProcess::Finish) << "the paragraph never finished";
    Formatter->EndParagraphFormatting();
    return results;
  }
  // Every row of every page, one string a row: text as it is, "_" for
  // spaces, "->" for a tab, "|" a line break, "-" a hyphen box, "{p}" a
  // page break and the paragraph mark "$".
  std::vector<std::string> RowTexts() {
    std::vector<std::string> result;
    // Walks the main areas in reading order and joins all pages into one list. A page boundary
    // leaves no trace of its own, so tests that care about it count the pages too.
    for (int32_t p = 0; p < Pages->Pages()->Count(); ++p) {
      TdxPage* page = Pages->Pages()->GetItem(p);
      for (int32_t a = 0; a < page->Areas()->Count(); ++a) {
        TdxPageArea* area = page->Areas()->GetItem(a);
        for (int32_t c = 0; c < area->Columns()->Count(); ++c) {
          TdxRowCollection* rows = area->Columns()->GetItem(c)->Rows();
          for (int32_t r = 0; r < rows->Count(); ++r)
            result.push_back(RowText(rows->GetItem(r)));
        }
      }
    }
    return result;
  }
  std::string RowText(TdxRow* ARow) {
    std::string text;
    for (int32_t i = 0; i < ARow->Boxes()->Count(); ++i) {
      TdxBox* box = ARow->Boxes()->GetItem(i);
      // Special boxes are recognised by class before the fallback at the end, which prints the
      // box's own text. A space box can cover several characters, and its offsets are inclusive,
      // so offsets 2 to 4 print as 4 - 2 + 1 = 3 underscores.
      if (dynamic_cast<TdxHyphenBox*>(box))
        text += "-";
      else if (box->IsTabSpaceBox())
        text += "->";
      else if (dynamic_cast<TdxLineBreakBox*>(box))
        text += "|";
      else if (dynamic_cast<TdxPageBreakBox*>(box))
        text += "{p}";
      else if (dynamic_cast<TdxParagraphMarkBox*>(box))
        text += "$";
      else if (dynamic_cast<TdxInlinePictureBox*>(box))
        text += "[picture]";
      else if (dynamic_cast<TdxSingleSpaceBox*>(box) || dynamic_cast<TdxSpaceBoxa*>(box))
        text += std::string(static_cast<size_t>(box->EndPos().Offset - box->StartPos().Offset + 1),
                            '_');
      else
        text += ToUtf8(box->GetText(M.PieceTable()));
    }
    return text;
  }
  std::vector<std::string> LayOutOne(const char16_t* AText, int32_t ALetters) {
    // Letters is set before Add, which turns it into a right indent, and it keeps its value for
    // later paragraphs of the same test.
    Letters = ALetters;
    Start();
    LayOut(Add({AText}));
    return RowTexts();
  }
};

using TRows = std::vector<std::string>;

TEST_F(ParagraphBoxFormatterTest, WhereRowsEnd) {
  const struct {
    const char* Name;
    const char16_t* Text;
    int32_t Letters;
    TRows Expected;
  } cases[] = {
      {"words wrap whole", u"aaa bbb ccc", 8, {"aaa_bbb_", "ccc$"}},
      {"trailing spaces never wrap", u"aaaa              ", 5, {"aaaa______________$"}},
      {"a line break ends its row", u"ab\vcd", 20, {"ab|", "cd$"}},
      {"a line break at the end leaves an empty row", u"ab\v", 20, {"ab|", "$"}},
      {"a word longer than the row is cut to its longest prefix",
       u"aaaaaaaaaaaaaaa",
       10,
       {"aaaaaaaaaa", "aaaaa$"}},
      {"after a cut word the next word goes on the row",
       u"aaaaaaaaaaaaa bb",
       10,
       {"aaaaaaaaaa", "aaa_bb$"}},
      {"letters joined by a dash break after it", u"aaaa-bbbbb", 7, {"aaaa-", "bbbbb$"}},
      {"a dash run alone is split", u"-------------", 5, {"--------", "-----$"}},
      {"a page break ends the page", u"ab\fcd", 20, {"ab{p}", "cd$"}},
  };
  // Some of the figures traced: with 8 letters the room is 189, "aaa bbb " takes 160 and "ccc"
  // needs 69 more, so it wraps. With 7 letters the room is 166, "aaaa-" takes 107 and "bbbbb" 115
  // more. With 5 letters the room is 120, which is exactly 8 dashes of 15, so the run of 13 splits
  // into 8 and 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LayOutOne(c.Text, c.Letters), c.Expected);
  }
}

// Only the page and the column break characters break a page or a column;
// a line break or a tab does not.
TEST_F(ParagraphBoxFormatterTest, OnlyThePageAndColumnBreakCharactersBreakAPageOrColumn) {
  const struct {
    const char16_t* Text;
    bool NotPageOrColumnBreak;
  } cases[] = {{u"x", true}, {u"\f", false}, {u"\x0E", false}, {u"\v", true}, {u"\t", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Text[0]));
    Start();
    TdxParagraph* paragraph = Add({c.Text});
    TdxParagraphCharacterFormatter::FormatParagraph(paragraph, M.PieceTable(), &M.Measurer);
    Formatter->BeginParagraphFormatting(
        TdxParagraphBoxIterator::Create(paragraph, M.PieceTable(),
                                        M.PieceTable()->VisibleTextFilter()),
        true, false);
    // The state is asked before a row has been formatted, so the answer depends on the paragraph's
    // first character alone.
    EXPECT_EQ(Formatter->State()->IsNotPageOrColumnBreak(), c.NotPageOrColumnBreak);
    // Each BeginParagraphFormatting is closed before Start replaces the formatter for the next
    // case.
    Formatter->EndParagraphFormatting();
  }
}

TEST_F(ParagraphBoxFormatterTest, AWordOfWhichNotEvenOneLetterFitsTakesOneLetterARow) {
  Letters = 1;
  Start();
  TdxParagraph* paragraph = Add({u"abc"});
  // Narrower than one letter.
  Edit([&] { paragraph->SetRightIndent(ToLayout()->ToModelUnits(ColumnWidth() - 10)); });
  LayOut(paragraph);
  // A row has to take at least one letter even if it does not fit, or the paragraph would never
  // end. The paragraph mark adds no row and stays with the last letter.
  EXPECT_EQ(RowTexts(), (TRows{"a", "b", "c$"}));
}

TEST_F(ParagraphBoxFormatterTest, AfterALeadingTabAWordMovesWholeOnlyWhenNothingOfItFits) {
  // The first default stop lies half an inch (150) from the column's left.
  const struct {
    int32_t Width;
    TRows Expected;
  } cases[] = {
      {165, {"->", "aaaaaa$"}},
      {205, {"->aa", "aaaa$"}},
  };
  // With a width of 165 the tab leaves 15, less than the 23 of one letter, so the whole word moves
  // down. With 205 it leaves 55, enough for two letters, so the word is cut after "aa".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    Start();
    TdxParagraph* paragraph = Add({u"\taaaaaa"});
    // Letters is still 0 here, so Add has set no indent and this one alone decides the width.
    Edit([&] { paragraph->SetRightIndent(ToLayout()->ToModelUnits(ColumnWidth() - c.Width)); });
    LayOut(paragraph);
    EXPECT_EQ(RowTexts(), c.Expected);
  }
}

// A tab stop the paragraph sets past its right indent keeps the row going;
// a default stop there moves the tab to the next row.
TEST_F(ParagraphBoxFormatterTest, OnlyARealTabStopLetsARowRunPastItsEnd) {
  for (bool real : {true, false}) {
    SCOPED_TRACE(real);
    // The room is 189 and the seven letters take 161. The next default stop is at 300 and the stop
    // set below at 400, so in both cases the tab ends past the row and only the kind of stop makes
    // the difference.
    Letters = 8;
    Start();
    TdxParagraph* paragraph = Add({u"aaaaaaa\tb"});
    if (real) {
      Edit([&] {
        paragraph->Tabs()->SetTabs(
            TdxTabFormattingInfo({TdxTabInfo(ToLayout()->ToModelUnits(400))}));
      });
    }
    LayOut(paragraph);
    // On the second row the tab reaches the default stop at 150, and the last letter ends at 173,
    // inside the 189.
    const TRows expected = real ? TRows{"aaaaaaa->b$"} : TRows{"aaaaaaa", "->b$"};
    EXPECT_EQ(RowTexts(), expected);
  }
}

TEST_F(ParagraphBoxFormatterTest, RowsEndToEndInTheColumn) {
  Letters = 6;
  Start();
  TdxParagraph* paragraph = Add({u"ab cd\tef gh ij"});
  LayOut(paragraph);
  TdxColumn* column = Rows->CurrentColumn();
  // With fewer than two rows the check below that each row starts where the previous one ends
  // would never run.
  ASSERT_GE(column->Rows()->Count(), 2);
  for (int32_t i = 0; i < column->Rows()->Count(); ++i) {
    TdxRow* row = column->Rows()->GetItem(i);
    EXPECT_EQ(row->Height(), 46);
    if (i > 0) {
      // Rows touch without a gap, which holds here because Add uses single spacing and no space
      // before or after.
      EXPECT_EQ(row->Bounds().Top, column->Rows()->GetItem(i - 1)->Bounds().Bottom);
    }
    // Boxes follow each other from the row's left.
    int32_t x = row->Bounds().Left;
    for (int32_t b = 0; b < row->Boxes()->Count(); ++b) {
      EXPECT_EQ(row->Boxes()->GetItem(b)->Bounds().Left, x);
      x = row->Boxes()->GetItem(b)->Bounds().Right;
    }
  }
  // Every character in exactly one box, in order.
  int32_t expectedRun = -1, expectedOffset = 0;
  for (int32_t i = 0; i < column->Rows()->Count(); ++i)
    for (int32_t b = 0; b < column->Rows()->GetItem(i)->Boxes()->Count(); ++b) {
      TdxBox* box = column->Rows()->GetItem(i)->Boxes()->GetItem(b);
      // Offsets are compared only while the run stays the same; a box in a new run has offsets
      // that start over.
      if (expectedRun >= 0 && box->StartPos().RunIndex == expectedRun) {
        EXPECT_EQ(box->StartPos().Offset, expectedOffset);
      }
      expectedRun = box->EndPos().RunIndex;
      // End offsets are inclusive, so the next box in the same run has to start one further on.
      expectedOffset = box->EndPos().Offset + 1;
    }
}

TEST_F(ParagraphBoxFormatterTest, OneCallARowAndFinishWithTheLastOne) {
  Letters = 4;
  Start();
  // An empty paragraph still has its mark, so it gives one row and finishes with the first call.
  EXPECT_EQ(LayOut(Add({u""})), (std::vector<TProcess>{TProcess::Finish}));
  EXPECT_EQ(LayOut(Add({u"ab"})), (std::vector<TProcess>{TProcess::Finish}));
  // The room is 4 * 23 + 5 = 97. "aa " takes 57 and "bb" would bring it to 103, so each word gets
  // a row and a call of its own.
  EXPECT_EQ(LayOut(Add({u"aa bb cc"})),
            (std::vector<TProcess>{TProcess::Continue, TProcess::Continue, TProcess::Finish}));
  // The three paragraphs were laid out after a single Start, so their rows follow one another in
  // the same column.
  EXPECT_EQ(RowTexts(), (TRows{"$", "ab$", "aa_", "bb_", "cc$"}));
}

TEST_F(ParagraphBoxFormatterTest, ANullRowsControllerIsRefused) {
  EXPECT_THROW(TdxParagraphBoxFormatter(M.PieceTable(), &M.Measurer, nullptr),
               EdxRichEditException);
}

TEST_F(ParagraphBoxFormatterTest, APageBreakBeforeMovesOnlyAParagraphThatHasRowsAbove) {
  Start();
  TdxParagraph* first = Add({u"ab"});
  // Nothing lies above the first paragraph, so its break must not leave an empty page in front of
  // it.
  Edit([&] { first->SetPageBreakBefore(true); });
  LayOut(first);
  EXPECT_EQ(Pages->Pages()->Count(), 1);
  TdxParagraph* second = Add({u"cd"});
  Edit([&] { second->SetPageBreakBefore(true); });
  LayOut(second);
  // Now a row of the first paragraph lies above, so the same setting does start a new page, and
  // the current column is the one on that page.
  ASSERT_EQ(Pages->Pages()->Count(), 2);
  EXPECT_EQ(RowText(Rows->CurrentColumn()->Rows()->First()), "cd$");
}

// A column of 58 rows of 46: the page is 11 inches with 1 inch margins.
TEST_F(ParagraphBoxFormatterTest, KeepLinesTogetherMovesTheParagraphOnceThenGoesRowByRow) {
  // The room is 51, enough for one two-letter word of 46, so each word of the paragraphs below
  // takes a row of its own.
  Letters = 2;
  Start();
  const int32_t rowsPerColumn = Rows->CurrentColumn()->Bounds().Height() / 46;
  // These one-row paragraphs leave exactly one row free on the first page.
  for (int32_t i = 0; i < rowsPerColumn - 1; ++i)
    LayOut(Add({u"x"}));
  // Three rows that do not fit below: the paragraph starts the next page.
  TdxParagraph* small = Add({u"aa bb cc"});
  Edit([&] { small->SetKeepLinesTogether(true); });
  LayOut(small);
  ASSERT_EQ(Pages->Pages()->Count(), 2);
  // The free row stays unused: no line of the small paragraph may remain behind when it moves.
  EXPECT_EQ(Pages->Pages()->GetItem(0)->Areas()->First()->Columns()->First()->Rows()->Count(),
            rowsPerColumn - 1);
  // Longer than a page: moved once, then broken where the page ends.
  std::u16string words;
  // Ten words more than a page has rows, so moving to an empty page cannot make the paragraph fit.
  // A formatter that kept trying to move it would not finish.
  for (int32_t i = 0; i < rowsPerColumn + 10; ++i)
    words += u"zz ";
  TdxParagraph* big = Add({words.c_str()});
  Edit([&] { big->SetKeepLinesTogether(true); });
  LayOut(big);
  // The pages are the first with its 57 short rows, the second with the three rows of the small
  // paragraph, a third filled by the big one and a fourth with the rest of it.
  ASSERT_EQ(Pages->Pages()->Count(), 4);
  EXPECT_EQ(Pages->Pages()->GetItem(2)->Areas()->First()->Columns()->First()->Rows()->Count(),
            rowsPerColumn);
  // The big paragraph would have had room to start below these three rows, so a count of 3 shows
  // that it was moved as a whole first.
  EXPECT_EQ(Pages->Pages()->GetItem(1)->Areas()->First()->Columns()->First()->Rows()->Count(), 3);
}

TEST_F(ParagraphBoxFormatterTest, APictureWiderThanTheColumnSitsAlone) {
  Start();
  TdxParagraph* paragraph = Add({u"ab cd"});
  TdxImageCache cache;
  TdxOfficeImage* image =
      cache.AddImage(std::make_unique<TdxOfficeImage>(
                         TdxOfficeImageFormat::Png,
                         std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'}),
                     7);
  TdxOfficeImageReference reference(&cache, image);
  Edit([&] {
    // Inserting after "ab " splits the text run in two, which is why the picture is found one run
    // after the paragraph's first.
    M.PieceTable()->InsertInlineImageCore(paragraph->Index(), paragraph->LogPosition() + 3,
                                          &reference, false);
  });
  auto* picture = dynamic_cast<TdxInlinePictureRun*>(
      M.PieceTable()->Runs()->GetItem(paragraph->FirstRunIndex() + 1));
  ASSERT_NE(picture, nullptr);
  Edit([&] {
    // The size is kept in model units, so the width is converted from the column's width in layout
    // units plus 100.
    picture->SetActualSizeWithoutHistory(TSize{ToLayout()->ToModelUnits(ColumnWidth() + 100), 200});
  });
  LayOut(paragraph);
  // The picture cannot fit on any row, so it is accepted on one without other boxes. The text
  // before it ends its row early and the text after it starts a new one.
  EXPECT_EQ(RowTexts(), (TRows{"ab_", "[picture]", "cd$"}));
}

TEST_F(ParagraphBoxFormatterTest, TheNumberOfAListParagraphStartsItsFirstRowOnly) {
  Letters = 6;
  Start();
  TdxDocumentModel& model = *M.Model;
  // The abstract list has to exist before the list that refers to it by index; Count() - 1 is the
  // one just added.
  model.AddAbstractNumberingListUsingHistory(std::make_unique<TdxAbstractNumberingList>(&model));
  model.AddNumberingListUsingHistory(
      std::make_unique<TdxNumberingList>(&model, model.AbstractNumberingLists()->Count() - 1));
  TdxParagraph* paragraph = Add({u"aa bb cc dd"});
  Edit([&] {
    // The list index and the level are set in one update, before the paragraph is laid out.
    paragraph->SetNumberingListIndex(model.NumberingLists()->Count() - 1);
    paragraph->SetListLevelIndex(0);
  });
  LayOut(paragraph);
  TdxColumn* column = Rows->CurrentColumn();
  // A second row is needed to show that the number is not repeated there.
  ASSERT_GE(column->Rows()->Count(), 2);
  TdxRow* first = column->Rows()->First();
  ASSERT_NE(first->NumberingListBox(), nullptr);
  EXPECT_EQ(first->NumberingListBox()->Bounds().Left, first->Bounds().Left);
  // The text begins where the number and its separator end.
  EXPECT_EQ(first->Boxes()->First()->Bounds().Left, first->NumberingListBox()->Bounds().Right);
  // The text offset is measured from the row's left edge and not from the column or page, so the
  // edge is subtracted.
  EXPECT_EQ(first->TextOffset(), first->NumberingListBox()->Bounds().Right - first->Bounds().Left);
  EXPECT_EQ(column->Rows()->GetItem(1)->NumberingListBox(), nullptr);
}

TEST_F(ParagraphBoxFormatterTest, ANumberIsPlacedByItsAlignment) {
  Start();
  // The current position is the point the number is aligned to: a right-aligned number ends there,
  // 100 - 30 = 70, and a left-aligned one starts there.
  Rows->HorizontalPositionController()->SetCurrentHorizontalPosition(100);
  EXPECT_EQ(Rows->CalculateNumberingListBoxLeft(30, TdxListNumberAlignment::Right), 70);
  EXPECT_EQ(Rows->CalculateNumberingListBoxLeft(30, TdxListNumberAlignment::Center), 85);
  EXPECT_EQ(Rows->CalculateNumberingListBoxLeft(30, TdxListNumberAlignment::Left), 100);
  // With an odd width the half unit goes to the left: the exact place is 100 - 15.5 = 84.5 and the
  // result is 84.
  EXPECT_EQ(Rows->CalculateNumberingListBoxLeft(31, TdxListNumberAlignment::Center), 84);
}

TEST_F(ParagraphBoxFormatterTest, LineNumbersCountByTheirStep) {
  Letters = 2;
  // The section is changed before Start, which resets the controllers with it.
  Edit([&] {
    Section()->LineNumbering()->SetStep(5);
    Section()->LineNumbering()->SetStartingLineNumber(1);
    Section()->LineNumbering()->SetDistance(0);
  });
  Start();
  // The room is 51, so "aa bb" takes two rows and the eight paragraphs give rows 1 to 16.
  for (int32_t i = 0; i < 8; ++i)
    LayOut(Add({u"aa bb"}));
  // A paragraph that suppresses line numbers is not counted.
  TdxParagraph* suppressed = Add({u"zz"});
  Edit([&] { suppressed->SetSuppressLineNumbers(true); });
  LayOut(suppressed);
  LayOut(Add({u"cc"}));
  TdxColumn* column = Rows->CurrentColumn();
  std::vector<int32_t> numbers;
  // The sign tells whether a number is shown, so code that needs the count itself has to take the
  // absolute value.
  for (int32_t i = 0; i < column->Rows()->Count(); ++i)
    numbers.push_back(column->Rows()->GetItem(i)->LineNumber());
  // Shown at multiples of the step, negated elsewhere; the suppressed row
  // keeps the next number without counting it.
  EXPECT_EQ(numbers, (std::vector<int32_t>{-1, -2, -3, -4, 5, -6, -7, -8, -9, 10, -11, -12, -13,
                                           -14, 15, -16, -17, -17}));
  TdxPage* page = Pages->Pages()->Last();
  Rows->CreateLineNumberBoxes(Section(), page);
  TdxLineNumberBoxCollection* boxes = page->Areas()->First()->LineNumbers();
  // Boxes are made only for the positive numbers, 5, 10 and 15.
  ASSERT_EQ(boxes->Count(), 3);
  // A distance of 0 in the section does not put the numbers against the text: they end a quarter
  // inch before the column, 75 units at 300 to the inch.
  const int32_t quarterInch = 75;
  for (int32_t i = 0; i < boxes->Count(); ++i) {
    EXPECT_EQ(boxes->GetItem(i)->Bounds().Right, column->Bounds().Left - quarterInch);
    EXPECT_EQ(boxes->GetItem(i)->Bounds().Top, boxes->GetItem(i)->Row()->Bounds().Top);
  }
  EXPECT_EQ(ToUtf8(boxes->GetItem(2)->GetText(M.PieceTable())), "15");
}

// The row pass writes the page's number into a PAGE run's box, in the
// section's numbering format; the secondary pass leaves it.
TEST_F(ParagraphBoxFormatterTest, PageNumbersShowTheirPage) {
  // The format belongs to the section, so it is set before the pages are laid out.
  Edit([&] {
    Section()->PageNumbering()->SetNumberingFormat(TdxRichEditNumberingFormat::LowerRoman);
  });
  Start();
  std::vector<TdxParagraph*> paragraphs;
  for (int32_t i = 0; i < 2; ++i) {
    TdxParagraph* paragraph = Add({u"p"});
    Edit([&] {
      // Only the second paragraph asks for a new page, so each page gets one paragraph and one
      // page number.
      paragraph->SetPageBreakBefore(i > 0);
      M.PieceTable()->InsertLayoutDependentTextRun(
          paragraph->Index(), paragraph->LogPosition() + 1,
          std::make_unique<TdxPageFieldResultFormatting>(std::nullopt, std::vector<String>()));
    });
    paragraphs.push_back(paragraph);
  }
  for (TdxParagraph* paragraph : paragraphs)
    LayOut(paragraph);
  ASSERT_EQ(Pages->Pages()->Count(), 2);
  for (int32_t p = 0; p < 2; ++p) {
    TdxRow* row = Pages->Pages()->GetItem(p)->Areas()->First()->Columns()->First()->Rows()->First();
    M.Formatter.Format(row);
    // Box 0 is the letter "p", and the run inserted after it gives box 1.
    auto* box = dynamic_cast<TdxLayoutDependentTextBox*>(row->Boxes()->GetItem(1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(M.PieceTable()), p == 0 ? u"i" : u"ii");
    // The width follows the text actually shown: "i" is one letter of 23 and "ii" two, 46. Boxes
    // after it would be misplaced if it kept the width from before the number was known.
    EXPECT_EQ(box->Bounds().Width(), p == 0 ? 23 : 46);
  }
}

// ---- Hyphenation ---------------------------------------------------------------------

TEST_F(ParagraphBoxFormatterTest, HyphenatedWordsBreakAtTheirSyllables) {
  UseHyphenation();
  Hyphenation->Positions[u"hyphenation"] = {3, 7, 9};
  Hyphenation->Positions[u"abcdefghijklmnop"] = {};
  const struct {
    const char* Name;
    const char16_t* Text;
    int32_t Letters;
    TRows Expected;
  } cases[] = {
      // hy-phen-at-ion
      {"syllables fill the row, a hyphen ends it", u"aa hyphenation", 9, {"aa_hyphen-", "ation$"}},
      // "hy" and a hyphen need 61, the row has 40 left after "aaaaaa ".
      {"a first syllable that does not fit moves the word",
       u"aaaaaa hyphenation",
       8,
       {"aaaaaa_", "hyphen-", "ation$"}},
      {"the last syllable needs no room for a hyphen", u"hyphenation", 11, {"hyphenation$"}},
      {"a word without hyphen positions is split by width",
       u"abcdefghijklmnop",
       10,
       {"abcdefghij", "klmnop$"}},
  };
  // With 9 letters the room is 212: "aa " takes 57, "hyphen" 138 and the hyphen 15, together 210.
  // With 8 letters "hyphen-" takes 153 of 189, and adding "at" with its hyphen would need 199.
  // With 11 letters the word takes 253 of 258, while a hyphen after it would need 268.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LayOutOne(c.Text, c.Letters), c.Expected);
  }
}

TEST_F(ParagraphBoxFormatterTest, SuppressedHyphenationWrapsWholeWords) {
  UseHyphenation();
  Hyphenation->Positions[u"hyphenation"] = {3, 7, 9};
  Letters = 9;
  Start();
  TdxParagraph* paragraph = Add({u"aa hyphenation"});
  // The service still knows the word and the document still hyphenates; the paragraph's own
  // setting has to win over both.
  Edit([&] { paragraph->SetSuppressHyphenation(true); });
  LayOut(paragraph);
  // The word moves to a row of its own first. It is 253 wide and the room is 212, so it is then
  // cut by width after nine letters, without a hyphen.
  EXPECT_EQ(RowTexts(), (TRows{"aa_", "hyphenati", "on$"}));
}

TEST_F(ParagraphBoxFormatterTest, OnlyAscendingPositionsInsideTheWordAreHyphenPositions) {
  UseHyphenation();
  // A position p becomes the offset p - 1, so {3, 5} gives 2 and 4. In the long answer 3 and 6
  // alone survive: the word has six letters, so 7 already lies past its end, and position 1 would
  // put a hyphen before the first letter.
  const struct {
    std::vector<int32_t> Answer;
    std::vector<int32_t> Offsets;
  } cases[] = {
      {{3, 5}, {2, 4}},
      // Before the first letter, past the end, repeated or falling back.
      {{0, 1, 3, 3, 2, 6, 7, 99}, {2, 5}},
      {{1, 7}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    Start();
    // The answer is replaced before the syllable iterator is built, and the same word is used in
    // each case.
    Hyphenation->Positions[u"abcdef"] = c.Answer;
    // The second word gives the main iterator a space to stop at once it has passed the first.
    TdxParagraph* paragraph = Add({u"abcdef gh"});
    TdxParagraphCharacterFormatter::FormatParagraph(paragraph, M.PieceTable(), &M.Measurer);
    auto main = TdxParagraphBoxIterator::Create(paragraph, M.PieceTable(),
                                                M.PieceTable()->VisibleTextFilter());
    TdxSyllableBoxIterator syllables(main.get(), Hyphenation.Get());
    std::vector<int32_t> offsets;
    for (const TdxFormatterPosition& position : syllables.HyphenPositions())
      offsets.push_back(position.Offset);
    EXPECT_EQ(offsets, c.Offsets);
    // The main iterator waits after the word.
    EXPECT_EQ(main->CurrentChar(), u' ');
    // The word reads with the virtual hyphen before each syllable but the
    // first.
    std::u16string read;
    while (!syllables.IsEnd()) {
      read += syllables.CurrentChar() == TdxSyllableBoxIterator::HyphenChar
                  ? u'~'
                  : syllables.CurrentChar();
      syllables.Next();
    }
    std::u16string expected = u"abcdef";
    // Inserting from the last offset backwards keeps the earlier offsets valid: for 2 and 4,
    // "abcd~ef" comes first and then "ab~cd~ef".
    for (auto it = c.Offsets.rbegin(); it != c.Offsets.rend(); ++it)
      expected.insert(static_cast<size_t>(*it), u"~");
    EXPECT_EQ(read, expected);
  }
}

// A word whose last letter ends a row by itself sends the state after it to
// an empty row, once: a later word whose last syllable starts a row goes on
// in that row, and a tab after it whose stop lies past the row's end moves
// to the next row.
TEST_F(ParagraphBoxFormatterTest, ARowEndedByASplitWordDoesNotEndLaterWords) {
  UseHyphenation();
  Hyphenation->Positions[u"hyphenationabc"] = {3, 7};
  Start();
  // Four characters at one a row, so that the word "ab" ends with a letter that closes its own row
  // and the space after it lands on the next.
  TdxParagraph* narrow = Add({u"ab c"});
  // Narrower than one letter: each letter takes a row.
  Edit([&] { narrow->SetRightIndent(ToLayout()->ToModelUnits(ColumnWidth() - 10)); });
  LayOut(narrow);
  EXPECT_EQ(RowTexts(), (TRows{"a", "b", "_", "c$"}));
  // There is no Start in between: the same formatter goes on to this paragraph, so anything it
  // wrongly remembers from the narrow one would show up here.
  TdxParagraph* wide = Add({u"aa hyphenationabc\tb"});
  // Leaves room for nine letters, 212. Letters is 0 in this test, so the sum is written out.
  Edit([&] { wide->SetRightIndent(ToLayout()->ToModelUnits(ColumnWidth() - 9 * 23 - 5)); });
  LayOut(wide);
  const TRows rows = RowTexts();
  // Only the last three rows belong to the wide paragraph. "aa hyphen-" takes 210 of 212, and
  // "ationabc" ends at 184, from where the next default stop at 300 is past the row's end, so the
  // tab moves down.
  EXPECT_EQ(TRows(rows.end() - 3, rows.end()), (TRows{"aa_hyphen-", "ationabc", "->b$"}));
}

} // namespace
} // namespace zendrel::test
