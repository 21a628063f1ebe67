// Tab stops of a paragraph and the widths of right, centre and decimal tabs
// once the text after them is known, measured with the fake fonts.
#include "engine/layout/TabsController.h"

#include <gtest/gtest.h>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/formatting/TabProperties.h"
#include "engine/layout/ParagraphFormatterBase.h"
#include "engine/layout/Row.h"
#include "engine/model/Paragraph.h"
#include "engine/units/UnitConverter.h"
#include "tests/engine/layout/LayoutTestSupport.h"
#include "tests/engine/layout/MeasuringTestSupport.h"

namespace zendrel {
namespace {

using TAlign = TdxRichEditTabAlignmentType;
using TLeader = TdxRichEditTabLeaderType;

class MeasuringFormatter : public TdxParagraphFormatterBase {
public:
  using TdxParagraphFormatterBase::TdxParagraphFormatterBase;
  // Left empty because the tests call Tabs.BeginParagraph themselves; the formatter is here only
  // to be passed to CalcLastTabWidth.
  void BeginParagraph(bool, bool) override {}
};

class TabsControllerTest : public ::testing::Test {
protected:
  test::MeasuringModel M;
  // Must stay declared after M: members are initialised in declaration order, and this one takes
  // M's piece table and measurer.
  MeasuringFormatter Formatter{M.PieceTable(), &M.Measurer};
  TdxTabsController Tabs;
  RefPtr<TdxRow> Row{new TdxRow()};

  // A paragraph of a tab and AText with one stop; the tabs controller
  // begins it.
  TdxParagraph* Begin(const char16_t* AText, const TdxTabInfo& AStop) {
    // The tab and the text go in as separate strings, so the tab is found in the paragraph's first
    // run and the text in the next one. LayOut and the width checks rely on that.
    auto* paragraph = static_cast<TdxParagraph*>(M.AddParagraph({u"\t", AText}));
    M.Model->BeginUpdate();
    paragraph->Tabs()->SetTabs(TdxTabFormattingInfo({AStop}));
    M.Model->EndUpdate();
    Tabs.BeginParagraph(paragraph);
    Tabs.SetColumnLeft(0);
    // Far enough right not to limit the short texts used here. A test that wants a nearer edge has
    // to set it after Begin, which would overwrite it.
    Tabs.SetParagraphRight(1000);
    return paragraph;
  }
  int32_t TextWidth(const String& AText, int32_t ARunIndex) {
    return M.Measurer
        .MeasureText(AText, M.Measurer.GetFontInfo(TdxFormatterPosition::Create(ARunIndex, 0, 0)))
        .cx;
  }
  // The pending tab box at 100 and the whole text after it; answers the
  // tab's width.
  int32_t LayOut(TdxParagraph* AParagraph, const TdxTabInfo& AStop) {
    const int32_t tabRun = AParagraph->FirstRunIndex();
    // The text box below runs from character 0 to size - 1, so the text must not be empty.
    const String text = M.PieceTable()->GetRunText(tabRun + 1);
    RefPtr<TdxTabSpaceBox> tab(new TdxTabSpaceBox());
    tab->SetStartPos(TdxFormatterPosition::Create(tabRun, 0, 0));
    tab->SetTabInfo(AStop);
    // The tab starts with no width and the text box starts at the same 100, so the result is
    // exactly how far the text has to move right.
    tab->SetBounds(TRect{100, 0, 100, 10});
    const int32_t width = TextWidth(text, tabRun + 1);
    RefPtr<TdxTextBox> textBox = test::MakeBox<TdxTextBox>(
        tabRun + 1, 0, static_cast<int32_t>(text.size()) - 1, 100, 100 + width);
    Row->SetBounds(TRect{0, 0, 1000, 10});
    Row->Boxes()->Add(tab.Get());
    Row->Boxes()->Add(textBox.Get());
    // 0 is the tab's index among the row's boxes. Both boxes are added before the calculation
    // because the width depends on the text that follows the tab.
    Tabs.SaveLastTabPosition(0);
    const int32_t result = Tabs.CalcLastTabWidth(Row.Get(), &Formatter);
    // The width is stored in the tab box as well as returned, and the two must agree.
    EXPECT_EQ(tab->Bounds().Width(), result);
    return result;
  }
  // Stops are given in twips while box bounds and tab widths are in layout units, so expected
  // values pass through here.
  int32_t ToLayout(int32_t ATwips) const {
    return M.Model->ToDocumentLayoutUnitConverter()->ToLayoutUnits(ATwips);
  }
};

// Default stops are the multiples of the default width, and the next one lies strictly after the
// start: from 100 it is 720, but from 720 it is 1440. A default width of 0 has no multiples to
// step to, and the start itself comes back, 300 for 300.
TEST_F(TabsControllerTest, WithoutStopsDefaultTabsFollowEachOther) {
  auto* paragraph = static_cast<TdxParagraph*>(M.AddParagraph({u"text"}));
  const struct {
    int32_t DefaultWidth;
    int32_t From;
    int32_t Next;
  } cases[] = {{720, 100, 720}, {720, 720, 1440}, {720, 0, 720}, {0, 300, 300}};
  for (const auto& c : cases) {
    M.Model->DocumentSettings()->SetDefaultTabWidth(c.DefaultWidth);
    Tabs.BeginParagraph(paragraph);
    const TdxTabInfo tab = Tabs.GetNextTab(c.From);
    EXPECT_EQ(tab.Position(), c.Next) << c.From;
    EXPECT_TRUE(tab.IsDefault());
  }
}

TEST_F(TabsControllerTest, AHangingFirstLineWithoutAListStopsAtTheLeftIndent) {
  auto* paragraph = static_cast<TdxParagraph*>(M.AddParagraph({u"1.\ttext"}));
  M.Model->BeginUpdate();
  paragraph->SetLeftIndent(720);
  paragraph->SetFirstLineIndentType(TdxRichEditParagraphFirstLineIndent::Hanging);
  paragraph->Tabs()->SetTabs(TdxTabFormattingInfo({TdxTabInfo(1440)}));
  M.Model->EndUpdate();
  Tabs.BeginParagraph(paragraph);
  // The left indent acts as a stop although the paragraph sets only 1440. From the indent itself
  // the search moves on to 1440.
  EXPECT_EQ(Tabs.GetNextTab(0).Position(), 720);
  EXPECT_EQ(Tabs.GetNextTab(720).Position(), 1440);

  // A stop of its own before the indent comes first.
  M.Model->BeginUpdate();
  paragraph->Tabs()->SetTabs(TdxTabFormattingInfo({TdxTabInfo(300), TdxTabInfo(1440)}));
  M.Model->EndUpdate();
  Tabs.BeginParagraph(paragraph);
  EXPECT_EQ(Tabs.GetNextTab(0).Position(), 300);
  EXPECT_EQ(Tabs.GetNextTab(300).Position(), 720);
}

TEST_F(TabsControllerTest, RightAndCentreTabsAlignTheFollowingText) {
  // Tab stops at 200 layout units (960 twips); the text starts at 100.
  const TdxTabInfo right(960, TAlign::Right);
  TdxParagraph* narrow = Begin(u"ab", right);
  const int32_t ab = TextWidth(u"ab", narrow->FirstRunIndex() + 1);
  // If "ab" were 30 wide, the tab would get 200 - 130 = 70 and the text would fill 170 to 200,
  // ending at the stop.
  EXPECT_EQ(LayOut(narrow, right), ToLayout(960) - (100 + ab));

  // Text wider than the gap is not pulled left.
  Row = new TdxRow();
  TdxParagraph* wide = Begin(u"abcdefghij", right);
  EXPECT_EQ(LayOut(wide, right), 0);

  // A fresh row for each layout: LayOut appends its boxes and saves index 0, which in a used row
  // would still be the previous tab.
  Row = new TdxRow();
  const TdxTabInfo centre(960, TAlign::Center);
  TdxParagraph* centred = Begin(u"ab", centre);
  const int32_t width = LayOut(centred, centre);
  // With the same 30 the tab gets 15 + 200 - 130 = 85, so the text fills 185 to 215 with its
  // middle on the stop.
  EXPECT_EQ(width, ab / 2 + ToLayout(960) - (100 + ab));
  // Close to the paragraph's right edge the text ends there.
  Row = new TdxRow();
  TdxParagraph* clipped = Begin(u"ab", centre);
  Tabs.SetParagraphRight(ToLayout(960) + 5);
  // The edge is at 205, so a text 30 wide gets a tab of 75 and ends at 205 instead of 215. The
  // case needs half the text to be wider than the 5 units left after the stop.
  EXPECT_EQ(LayOut(clipped, centre), ToLayout(960) + 5 - (100 + ab));
}

TEST_F(TabsControllerTest, DecimalTabsPutTheDecimalPointOnTheStop) {
  // The texts below are written for these separators, so other ones end the test here.
  ASSERT_EQ(M.Model->NumberDecimalSeparator(), u".");
  ASSERT_EQ(M.Model->NumberGroupSeparator(), u",");
  const TdxTabInfo decimal(1920, TAlign::Decimal);
  const int32_t stop = ToLayout(1920);
  const struct {
    const char16_t* Text;
    const char16_t* BeforePoint;
  } cases[] = {
      {u"1,234.50", u"1,234"}, // group separators do not end the number
      {u"1,234kg", u"1,234"},  // no decimal point: after the number
      {u"x12y", u"x12"},
      {u"abc", u"abc"}, // no number: the text ends at the stop
  };
  for (const auto& c : cases) {
    Row = new TdxRow();
    TdxParagraph* paragraph = Begin(c.Text, decimal);
    const int32_t before = TextWidth(c.BeforePoint, paragraph->FirstRunIndex() + 1);
    // The part before the point ends at the stop. If "1,234" were 60 wide, with the stop at 400,
    // the tab would be 400 - 160 = 240 and the point would land on 400. Characters before the
    // number count too, as in "x12".
    EXPECT_EQ(LayOut(paragraph, decimal), stop - (100 + before)) << (&c - cases);
  }
}

TEST_F(TabsControllerTest, PendingTabsLeaveWithTheirBoxes) {
  const TdxTabInfo left(960, TAlign::Left);
  TdxParagraph* paragraph = Begin(u"ab", left);
  // A left tab's width is the rows controller's.
  EXPECT_EQ(LayOut(paragraph, left), 0);
  EXPECT_EQ(Tabs.CalcLastTabWidth(Row.Get(), &Formatter), 0);
  Tabs.SaveLastTabPosition(1);
  Tabs.UpdateLastTabPosition(1); // its box left the row
  EXPECT_EQ(Tabs.CalcLastTabWidth(Row.Get(), &Formatter), 0);
}

TEST_F(TabsControllerTest, LeadersFillTheTabWithTheirCharacter) {
  TdxParagraph* paragraph = Begin(u"ab", TdxTabInfo(960));
  RefPtr<TdxTabSpaceBox> tab(new TdxTabSpaceBox());
  tab->SetStartPos(TdxFormatterPosition::Create(paragraph->FirstRunIndex(), 0, 0));
  tab->SetBounds(TRect{0, 0, 200, 10});
  // Taken from the tab's own position, so the expected widths come from the font of the tab's run.
  const TdxFontInfo* font = M.Measurer.GetFontInfo(tab->StartPos());
  const struct {
    TLeader Leader;
    Char Character;
    int32_t Width;
  } cases[] = {
      {TLeader::Dots, u'.', font->DotWidth()},
      {TLeader::MiddleDots, u'\x00B7', font->MiddleDotWidth()},
      {TLeader::Hyphens, u'-', font->DashWidth()},
      {TLeader::Underline, u'_', font->UnderscoreWidth()},
      {TLeader::ThickLine, u'_', font->UnderscoreWidth()},
      {TLeader::EqualSign, u'=', font->EqualSignWidth()},
  };
  for (const auto& c : cases) {
    tab->SetTabInfo(TdxTabInfo(960, c.Leader));
    // Underline and ThickLine share the underscore, so the character alone does not tell these two
    // leaders apart.
    EXPECT_EQ(TdxTabsController::GetTabLeaderCharacter(c.Leader), c.Character);
    EXPECT_EQ(TdxTabsController::CalculateLeaderCount(tab.Get(), M.PieceTable()),
              200 / std::max(1, c.Width));
  }
  tab->SetTabInfo(TdxTabInfo(960, TLeader::None));
  // No leader answers -1 and not 0, which the division above would give for a character wider than
  // the tab.
  EXPECT_EQ(TdxTabsController::CalculateLeaderCount(tab.Get(), M.PieceTable()), -1);
}

} // namespace
} // namespace zendrel
