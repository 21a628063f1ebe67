#include "engine/layout/ParagraphFinalFormatter.h"

#include "engine/base/TextDirection.h"
#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldResultFormatting.h"
#include "engine/model/CustomMark.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/LayoutDependentTextRun.h"
#include "engine/model/RunTypeChecks.h"
#include "engine/model/TextRun.h"
#include "engine/options/DisplayOptions.h"
#include "platform/drawing/FontCache.h"
#include "tests/engine/layout/RowFormattingTestSupport.h"

namespace zendrel::test {
namespace {

using TFlag = TdxRowProcessingFlag;

void SetFlags(TdxRow* ARow, std::initializer_list<TFlag> AFlags) {
  TdxRowProcessingFlags flags;
  for (TFlag flag : AFlags)
    flags.Include(flag);
  ARow->SetProcessingFlags(flags);
}

TdxTextRunBase* RunOf(RowFormattingModel& AModel, TdxSimpleParagraph* AParagraph, int32_t AIndex) {
  return AModel.PieceTable()->Runs()->GetItem(AParagraph->FirstRunIndex() + AIndex);
}

// ---- Tight bounds and highlights -----------------------------------------------------

TEST(ParagraphFinalFormatterTest, TightBoundsSpanTheInkOfTheText) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab", u"   "});
  RefPtr<TdxRow> text = m.MakeRow(paragraph, 100, 60);
  m.Formatter.Format(text.Get());
  EXPECT_EQ(m.Formatter.CalculateTightRowBounds(text.Get()), (TRect{0, 100, 1000, 146}));

  // Spaces and marks only: the whole row.
  RefPtr<TdxRow> spaces = m.MakeRow(paragraph, 100, 60, 1);
  m.Formatter.Format(spaces.Get());
  EXPECT_EQ(m.Formatter.CalculateTightRowBounds(spaces.Get()), spaces->Bounds());
}

// Every box sits on the base line by its own run's font and script, also
// when the runs of one row change from box to box.
TEST(ParagraphFinalFormatterTest, BoxesOfMixedRunsSitOnTheBaseLine) {
  using S = TdxCharacterFormattingScript;
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab ", u"cd ", u"ef ", u"gh ", u"ij"});
  RunOf(m, paragraph, 1)->SetScript(S::Superscript);
  RunOf(m, paragraph, 2)->SetScript(S::Subscript);
  RunOf(m, paragraph, 3)->SetDoubleFontSize(44);
  RunOf(m, paragraph, 4)->SetScript(S::Superscript);
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 100, 120);
  m.Formatter.Format(row.Get());
  const int32_t baseLine = 100 + row->BaseLineOffset();
  for (int32_t i = 0; i < row->Boxes()->Count(); ++i) {
    TdxBox* box = row->Boxes()->GetItem(i);
    TdxTextRunBase* run = AsTextRun(box->GetRun(m.PieceTable()));
    TdxFontInfo* font = box->GetFontInfo(m.PieceTable());
    int32_t offset = 0;
    if (run->Script() == S::Subscript)
      offset = font->SubscriptOffset();
    else if (run->Script() == S::Superscript)
      offset = -font->SuperscriptOffset();
    SCOPED_TRACE(box->StartPos().RunIndex);
    EXPECT_EQ(box->Bounds().Top, baseLine + offset - box->CalcAscentAndFree(m.PieceTable()));
  }
  // The large run holds the base line down and spans the ink.
  TdxBox* large = row->Boxes()->GetItem(6);
  EXPECT_EQ(row->BaseLineOffset(), large->CalcAscentAndFree(m.PieceTable()));
  const TRect tight = m.Formatter.CalculateTightRowBounds(row.Get());
  EXPECT_EQ(tight.Top, large->Bounds().Top);
}

// A row without boxes used to leave its tight bounds unset.
TEST(ParagraphFinalFormatterTest, RowWithoutBoxesIsItsOwnTightBounds) {
  RowFormattingModel m;
  RefPtr<TdxRow> row(new TdxRow());
  row->SetParagraph(m.AddParagraph({u"ab"}));
  row->SetBounds(TRect{10, 20, 300, 66});
  SetFlags(row.Get(), {TFlag::ProcessTextHighlight, TFlag::ProcessHiddenText});
  m.Formatter.Format(row.Get());
  EXPECT_EQ(m.Formatter.CalculateTightRowBounds(row.Get()), (TRect{10, 20, 300, 66}));
  EXPECT_EQ(row->InnerHighlightAreas(), nullptr);
}

TEST(ParagraphFinalFormatterTest, BackgroundHighlightByRun) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab", u"cd ef", u"gh\x0C"});
  RunOf(m, paragraph, 1)->SetBackColor(0xFFFF0000);
  RunOf(m, paragraph, 2)->SetBackColor(0xFF00FF00);
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 0, 46, 0, 5);
  SetFlags(row.Get(), {TFlag::ProcessTextHighlight});
  m.Formatter.Format(row.Get());
  TdxBoxCollection* boxes = row->Boxes();
  ASSERT_EQ(boxes->Count(), 6);
  ASSERT_TRUE(boxes->Last()->IsPageBreakBox());
  TdxHighlightAreaCollection* areas = row->InnerHighlightAreas();
  ASSERT_NE(areas, nullptr);
  ASSERT_EQ(areas->size(), 2u);
  // One area over the run's boxes, spaces included.
  EXPECT_EQ((*areas)[0].FColor, 0xFFFF0000);
  EXPECT_EQ((*areas)[0].FBounds,
            (TRect{boxes->GetItem(1)->Bounds().Left, 0, boxes->GetItem(3)->Bounds().Right, 46}));
  // The page break ending the row is not highlighted.
  EXPECT_EQ((*areas)[1].FBounds.Right, boxes->GetItem(4)->Bounds().Right);

  // A page break alone in its group gets nothing either.
  RefPtr<TdxRow> breakOnly = m.MakeRow(paragraph, 0, 46, 5, 5);
  SetFlags(breakOnly.Get(), {TFlag::ProcessTextHighlight});
  m.Formatter.Format(breakOnly.Get());
  EXPECT_TRUE(breakOnly->InnerHighlightAreas() == nullptr ||
              breakOnly->InnerHighlightAreas()->empty());
}

TEST(ParagraphFinalFormatterTest, FieldsHighlightTheOutermostField) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab", u"cd", u"ef", u"gh", u"ij", u"kl"});
  const int32_t first = paragraph->FirstRunIndex();
  auto addField = [&](int32_t ACodeStart, int32_t ACodeEnd, int32_t AResultEnd) {
    auto field = std::make_unique<TdxField>(m.PieceTable(), m.PieceTable()->Fields()->Count());
    field->Code().SetInterval(first + ACodeStart, first + ACodeEnd);
    field->Result().SetInterval(first + ACodeEnd + 1, first + AResultEnd);
    return m.PieceTable()->Fields()->Add(std::move(field));
  };
  // An inner field in runs 2..3 of an outer one in runs 1..4. Field codes
  // are hidden: the boxes are those of runs 0, 3, 4, 5 and the mark.
  TdxField* inner = addField(2, 2, 3);
  TdxField* outer = addField(1, 1, 4);
  inner->SetParent(outer);
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 0, 46);
  TdxBoxCollection* boxes = row->Boxes();
  for (TdxFieldsHighlightMode mode :
       {TdxFieldsHighlightMode::Auto, TdxFieldsHighlightMode::Always}) {
    m.Model->FieldOptions()->SetHighlightMode(mode);
    m.Formatter.Format(row.Get());
    TdxHighlightAreaCollection* areas = row->InnerFieldHighlightAreas();
    if (mode != TdxFieldsHighlightMode::Always) {
      EXPECT_TRUE(!areas || areas->empty());
      continue;
    }
    ASSERT_NE(areas, nullptr);
    ASSERT_EQ(areas->size(), 1u);
    EXPECT_EQ((*areas)[0].FColor, m.Model->FieldOptions()->HighlightColor());
    EXPECT_EQ((*areas)[0].FBounds,
              (TRect{boxes->GetItem(1)->Bounds().Left, 0, boxes->GetItem(2)->Bounds().Right, 46}));
  }
}

TEST(ParagraphFinalFormatterTest, HiddenTextUnderlines) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab", u"cd", u"ef"});
  m.PieceTable()->SetShowHiddenText(true);
  RunOf(m, paragraph, 0)->SetHidden(true);
  RunOf(m, paragraph, 1)->SetHidden(true);
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 0, 46, 0, 1);
  SetFlags(row.Get(), {TFlag::ProcessHiddenText});
  m.Formatter.Format(row.Get());
  // The row's last box closes the span and is not part of it.
  TdxHiddenTextUnderlineBoxCollection* hidden = row->InnerHiddenTextBoxes();
  ASSERT_NE(hidden, nullptr);
  ASSERT_EQ(hidden->Count(), 1);
  EXPECT_EQ((*hidden)[0]->FStart, row->Boxes()->GetItem(0)->Bounds().Left);
  EXPECT_EQ((*hidden)[0]->FEnd, row->Boxes()->GetItem(1)->Bounds().Left);

  RefPtr<TdxRow> whole = m.MakeRow(paragraph, 0, 46);
  SetFlags(whole.Get(), {TFlag::ProcessHiddenText});
  m.Formatter.Format(whole.Get());
  ASSERT_EQ(whole->InnerHiddenTextBoxes()->Count(), 1);
  EXPECT_EQ((*whole->InnerHiddenTextBoxes())[0]->FEnd, whole->Boxes()->GetItem(2)->Bounds().Left);
}

// ---- Layout-dependent text -----------------------------------------------------------

class TestResultFormatting : public TdxFieldResultFormatting {
public:
  explicit TestResultFormatting(String AImplicit)
      : TdxFieldResultFormatting(std::nullopt, {}), FImplicit(std::move(AImplicit)) {}
  int32_t Value = 12;
  bool RecalculateOnSecondaryFormatting() const override { return true; }
  int32_t GetIntegerValue(IdxParagraphBoxFormatter*, TdxDocumentModel*) override { return Value; }
  String ApplyImplicitFormatting(IdxParagraphBoxFormatter*, const String& AValue,
                                 int32_t) override {
    return FImplicit.empty() ? AValue : FImplicit;
  }
  std::unique_ptr<TdxFieldResultFormatting> Clone() const override {
    return std::make_unique<TestResultFormatting>(FImplicit);
  }

private:
  String FImplicit;
};

// A paragraph "a#" whose "#" is a layout-dependent run showing AImplicit
// (or the number when empty).
TdxLayoutDependentTextRun* AddDependentRun(RowFormattingModel& AModel,
                                           TdxSimpleParagraph*& AParagraph,
                                           const String& AImplicit) {
  AParagraph = AModel.AddParagraph({u"a", u"#"});
  const int32_t index = AParagraph->FirstRunIndex() + 1;
  TdxTextRunBase* old = AModel.PieceTable()->Runs()->GetItem(index);
  auto run = std::make_unique<TdxLayoutDependentTextRun>(AParagraph, old->StartIndex(), 1);
  run->SetFieldResultFormatting(std::make_unique<TestResultFormatting>(AImplicit));
  TdxLayoutDependentTextRun* result = run.get();
  AModel.PieceTable()->Runs()->SetItem(index, std::move(run));
  return result;
}

TEST(ParagraphFinalFormatterTest, LayoutDependentTextIsComputedAndMeasured) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = nullptr;
  AddDependentRun(m, paragraph, String());
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 0, 46);
  SetFlags(row.Get(), {TFlag::ProcessLayoutDependentText});
  m.Formatter.Format(row.Get());
  auto* box = dynamic_cast<TdxLayoutDependentTextBox*>(row->Boxes()->GetItem(1));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetText(m.PieceTable()), u"12");
  EXPECT_EQ(box->Bounds().Width(), 2 * 23);
  EXPECT_EQ(box->SubstituteFontIndex(), -1);
}

// Substituting a font for text the run's font cannot show used to rename
// the run's font in the model from the layout thread.
TEST(ParagraphFinalFormatterTest, SubstituteFontStaysInTheBox) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = nullptr;
  TdxLayoutDependentTextRun* run = AddDependentRun(m, paragraph, u"\x03A9");
  const String fontName = run->FontName();
  const int32_t fontIndex = run->FontCacheIndex();
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 0, 46);
  SetFlags(row.Get(), {TFlag::ProcessLayoutDependentText});
  m.Formatter.Format(row.Get());
  auto* box = static_cast<TdxLayoutDependentTextBox*>(row->Boxes()->GetItem(1));
  EXPECT_EQ(box->GetText(m.PieceTable()), u"\x03A9");
  EXPECT_FALSE(box->SubstituteFontName().empty());
  EXPECT_NE(box->SubstituteFontName(), fontName);
  EXPECT_TRUE(m.Model->FontCache()->CanShowCharacter(box->SubstituteFontName(), u'\x03A9'));
  EXPECT_EQ(box->GetFontInfo(m.PieceTable())->Name(), box->SubstituteFontName());
  EXPECT_EQ(run->FontName(), fontName);
  EXPECT_EQ(run->FontCacheIndex(), fontIndex);
  EXPECT_EQ(box->Bounds().Width(), 15);
}

// ---- Pages ---------------------------------------------------------------------------

TEST(ParagraphFinalFormatterTest, PageFormatsEveryRowOfItsColumns) {
  RowFormattingModel m;
  TdxSimpleParagraph* first = m.AddParagraph({u"ab"});
  TdxSimpleParagraph* second = m.AddParagraph({u"cd"});
  second->SetLineSpacingType(TdxRichEditParagraphLineSpacing::Exactly);
  second->SetLineSpacing(240);
  second->SetAlignment(TdxRichEditParagraphAlignment::Right);
  RefPtr<TdxPage> page(new TdxPage());
  RefPtr<TdxPageArea> area(new TdxPageArea(m.PieceTable()->ContentType(), nullptr));
  RefPtr<TdxColumn> column(new TdxColumn());
  column->SetBounds(TRect{0, 0, 1000, 1000});
  page->Areas()->Add(area.Get());
  area->Columns()->Add(column.Get());
  RefPtr<TdxRow> row1 = m.MakeRow(first, 0, 46);
  RefPtr<TdxRow> row2 = m.MakeRow(second, 46, 50);
  column->Rows()->Add(row1.Get());
  column->Rows()->Add(row2.Get());
  m.Formatter.FormatPage(page.Get());
  EXPECT_EQ(row1->BaseLineOffset(), 37);
  EXPECT_EQ(row2->BaseLineOffset(), 40);
  EXPECT_EQ(row2->Boxes()->First()->Bounds().Top, 46 + 40 - 37);
  // Right alignment: the text ends at the row's right edge, the mark after it.
  EXPECT_EQ(row2->Boxes()->First()->Bounds().Right, 1000);
}

// ---- Custom marks --------------------------------------------------------------------

// A host's marks land on the row holding their character, at its x and as
// high as the row, and move with the row; marks elsewhere, or naming no
// character any more, get no box.
TEST(ParagraphFinalFormatterTest, CustomMarksSitAtTheirCharactersOnTheirRow) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab", u"cd ef"});
  const int32_t start = paragraph->LogPosition();
  // "a|b", "ab|cd", "cd |ef" (on the next row) and one past the runs.
  std::vector<TdxDocumentModelPosition> positions;
  for (int32_t offset : {1, 2, 5})
    positions.push_back(TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(
        m.PieceTable(), start + offset));
  TdxDocumentModelPosition stale = positions[0];
  stale.SetRunIndex(m.PieceTable()->Runs()->Count() + 3);
  positions.push_back(stale);
  std::vector<TdxCustomMark*> marks;
  for (TdxDocumentModelPosition& position : positions)
    marks.push_back(
        m.PieceTable()->CustomMarks()->Add(std::make_unique<TdxCustomMark>(&position, &position)));

  // "ab", "cd" and the space, then "ef" and the mark.
  RefPtr<TdxRow> first = m.MakeRow(paragraph, 100, 46, 0, 2);
  m.Formatter.Format(first.Get());
  TdxCustomMarkBoxCollection* boxes = first->InnerCustomMarkBoxes();
  ASSERT_NE(boxes, nullptr);
  ASSERT_EQ(boxes->Count(), 2);
  EXPECT_EQ((*boxes)[0]->CustomMark(), marks[0]);
  EXPECT_EQ((*boxes)[0]->Bounds(), (TRect{23, 100, 23, 146}));
  EXPECT_EQ((*boxes)[1]->CustomMark(), marks[1]);
  EXPECT_EQ((*boxes)[1]->Bounds(), (TRect{46, 100, 46, 146}));
  first->MoveVertically(10);
  EXPECT_EQ((*boxes)[1]->Bounds(), (TRect{46, 110, 46, 156}));

  RefPtr<TdxRow> second = m.MakeRow(paragraph, 146, 46, 3);
  m.Formatter.Format(second.Get());
  ASSERT_NE(second->InnerCustomMarkBoxes(), nullptr);
  ASSERT_EQ(second->InnerCustomMarkBoxes()->Count(), 1);
  EXPECT_EQ((*second->InnerCustomMarkBoxes())[0]->CustomMark(), marks[2]);
  EXPECT_EQ((*second->InnerCustomMarkBoxes())[0]->Bounds(), (TRect{0, 146, 0, 192}));

  // A mark the host took away leaves the row at the next pass.
  m.PieceTable()->CustomMarks()->Clear();
  m.Formatter.Format(second.Get());
  EXPECT_EQ(second->InnerCustomMarkBoxes(), nullptr);
}

// ---- Table cells ---------------------------------------------------------------------

TEST(ParagraphFinalFormatterTest, CellContentOffsetPerAlignment) {
  using TAlign = TdxVerticalAlignment;
  EXPECT_EQ(TdxParagraphFinalFormatter::CalculateContentOffset(TAlign::Top, 200, 50), 0);
  EXPECT_EQ(TdxParagraphFinalFormatter::CalculateContentOffset(TAlign::Center, 200, 51), 74);
  EXPECT_EQ(TdxParagraphFinalFormatter::CalculateContentOffset(TAlign::Bottom, 200, 50), 150);
  EXPECT_EQ(TdxParagraphFinalFormatter::CalculateContentOffset(TAlign::Bottom, 40, 50), 0);
}

TEST(ParagraphFinalFormatterTest, BottomAlignedCellDoesNotDrift) {
  using TAlign = TdxVerticalAlignment;
  // Content 50 high, first laid out at 100 in a cell with 200 of room.
  int32_t top = 100;
  top += TdxParagraphFinalFormatter::CalculateCellContentShift(TAlign::Bottom, 200, 100, top, 50);
  EXPECT_EQ(top, 250);
  // A second pass over the page leaves it there.
  top += TdxParagraphFinalFormatter::CalculateCellContentShift(TAlign::Bottom, 200, 100, top, 50);
  EXPECT_EQ(top, 250);
  // The content shrinks to 30: it moves down from where it began.
  top += TdxParagraphFinalFormatter::CalculateCellContentShift(TAlign::Bottom, 200, 100, top, 30);
  EXPECT_EQ(top, 270);
}

// ---- Right edges ---------------------------------------------------------------------

TEST(ParagraphFinalFormatterTest, RightEdgesOfRows) {
  RowFormattingModel m;
  TdxSimpleParagraph* paragraph = m.AddParagraph({u"ab   "});
  RefPtr<TdxRow> row = m.MakeRow(paragraph, 0, 46);
  TdxRowCollection rows;
  rows.Add(row.Get());
  // The row ends with its paragraph mark: neither counts it.
  EXPECT_EQ(TdxParagraphFinalFormatter::GetMaxBoxRight(&rows), 0);
  // Regression: the blanks that end a row hang past the edge unseen and
  // gave a view that wraps at its width a scroll bar; the text counts.
  RefPtr<TdxRow> withSpaces = m.MakeRow(paragraph, 0, 46, 0, 1);
  rows.Add(withSpaces.Get());
  EXPECT_EQ(TdxParagraphFinalFormatter::GetMaxBoxRight(&rows), 46);
  EXPECT_EQ(TdxParagraphFinalFormatter::GetMaxTextRight(&rows), 0);
}

} // namespace
} // namespace zendrel::test
