// The list commands on a laid-out document (fake fonts): bullets and
// numbering take each paragraph's level from where its text starts, join a
// neighbouring list, toggle off a listed selection, skip empty paragraphs
// and merged continuation cells; the level commands stay within the nine
// levels, Tab at a list item's start changes its level; a missing template
// changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/commands/Commands.h"
#include "engine/formatting/CharacterFormatting.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/CustomMark.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/InputPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListCountersCalculator.h"
#include "engine/numbering/NumberingListHelper.h"
#include "engine/tables/Table.h"
#include "engine/views/Caret.h"
#include "engine/views/RichEditView.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

// TModel is the document model class the control is built on; the last test puts in one with its
// own command strategy.
template <class TModel = test::FakeFontsModel>
struct ListFixtureT {
  // The text and ASetUp's changes go into one model update. The history is emptied afterwards, so
  // a later Count() of 1 means one step made by the commands under test, and Undo cannot reach
  // back into the set-up.
  explicit ListFixtureT(const std::u16string& AText,
                        const std::function<void(ListFixtureT&)>& ASetUp = {}) {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), AText);
    if (ASetUp)
      ASetUp(*this);
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  TdxParagraph* Paragraph(int32_t AIndex) const {
    return static_cast<TdxParagraph*>(Main()->Paragraphs()->GetItem(AIndex));
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // Ends before the document's final paragraph mark: for "one|two" this selects 0 to 7, with the
  // mark at 7.
  void SelectAll() { Select(0, Main()->DocumentEndLogPosition()); }
  // The layout is finished first, because list commands read from it where each paragraph's text
  // starts; then the state is updated, and the command runs only if it is enabled and visible. A
  // disabled command therefore does nothing, without an error. AState owns the state, so the
  // returned pointer is good only as long as the caller keeps it.
  template <class T>
  IdxCommandUIState* Run(std::unique_ptr<IdxCommandUIState>& AState) {
    Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    T command(Rich());
    AState = command.CreateDefaultCommandUIState();
    command.UpdateUIState(AState.get());
    if (AState->Enabled() && AState->Visible())
      command.ForceExecute(AState.get());
    return AState.get();
  }
  // Runs the command; answers whether it was shown checked before.
  template <class T>
  bool Run() {
    std::unique_ptr<IdxCommandUIState> state;
    return Run<T>(state)->Checked();
  }
  template <class T>
  bool Checked() {
    Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return state->Checked();
  }
  // -1 stands for a paragraph outside any list, which keeps it apart from level 0.
  int32_t Level(int32_t AParagraph) const {
    return Paragraph(AParagraph)->IsInList() ? Paragraph(AParagraph)->GetListLevelIndex() : -1;
  }
  TdxNumberingList* ListOf(int32_t AParagraph) const {
    return Model()->NumberingLists()->GetItem(Paragraph(AParagraph)->GetNumberingListIndex());
  }
  std::u16string Text() const { return test::CommandTableText(Model()); }

  test::HeadlessControlT<TdxInnerRichEditControl, test::HeadlessControlOwner, TModel> Control;
};
using ListFixture = ListFixtureT<>;

// Each paragraph begins with two spaces and has a left indent of 720. The command takes the spaces
// out and moves the indent into the new list's first level, so that level's left indent is its
// original one plus 720; the spaces add nothing.
TEST(NumberingListCommandsTest, BulletsOnPlainParagraphsMakeANewListAtTheirIndent) {
  ListFixture f(u"  one|  two|  three", [](ListFixture& AFixture) {
    for (int32_t i = 0; i < 3; ++i)
      AFixture.Paragraph(i)->SetLeftIndent(720);
  });
  f.SelectAll();
  EXPECT_FALSE(f.Run<TdxToggleBulletedListCommand>());
  // The text shows the bullets before the paragraphs.
  EXPECT_EQ(f.Text(), u"\u00B7one|\u00B7two|\u00B7three");
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(f.Level(i), 0) << i;
    EXPECT_EQ(f.Paragraph(i)->GetNumberingListIndex(), f.Paragraph(0)->GetNumberingListIndex());
  }
  TdxNumberingList* list = f.ListOf(0);
  EXPECT_EQ(TdxNumberingListHelper::GetListType(list), TdxRichEditNumberingType::Bullet);
  const int32_t original = list->Levels()->GetItem(0)->ListLevelProperties()->OriginalLeftIndent();
  EXPECT_EQ(list->Levels()->GetItem(0)->ParagraphProperties()->LeftIndent(), original + 720);
  // The paragraphs' own indents no longer count: the list's apply.
  EXPECT_FALSE(f.Paragraph(0)->ParagraphProperties()->UseLeftIndent());
  // Removing the spaces, making the list and numbering three paragraphs are one step, so a single
  // Undo brings back the spaces as well.
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(f.Text(), u"  one|  two|  three");
  EXPECT_FALSE(f.Paragraph(0)->IsInList());
}

// In "one|two|three" the second paragraph starts at 4 and the document ends at 13, so the second
// command covers exactly the last two paragraphs. An unchanged number of lists shows that they
// joined the first one's list instead of getting a new one.
TEST(NumberingListCommandsTest, BulletsRightAfterABulletedParagraphContinueItsList) {
  ListFixture f(u"one|two|three");
  f.Select(0, 0);
  f.Run<TdxToggleBulletedListCommand>();
  ASSERT_TRUE(f.Paragraph(0)->IsInList());
  const int32_t lists = f.Model()->NumberingLists()->Count();
  f.Select(4, 13);
  f.Run<TdxToggleBulletedListCommand>();
  EXPECT_EQ(f.Model()->NumberingLists()->Count(), lists);
  EXPECT_EQ(f.Paragraph(1)->GetNumberingListIndex(), f.Paragraph(0)->GetNumberingListIndex());
  EXPECT_EQ(f.Paragraph(2)->GetNumberingListIndex(), f.Paragraph(0)->GetNumberingListIndex());
}

// A list of another type does not count: numbering stays unchecked over bullets. Running the
// checked command takes the bullets off both paragraphs in one history step.
TEST(NumberingListCommandsTest, AFullyBulletedSelectionIsCheckedAndLosesItsBullets) {
  ListFixture f(u"one|two");
  f.SelectAll();
  f.Run<TdxToggleBulletedListCommand>();
  EXPECT_TRUE(f.Checked<TdxToggleBulletedListCommand>());
  EXPECT_FALSE(f.Checked<TdxToggleSimpleNumberingListCommand>());
  // Multilevel list is never shown checked.
  EXPECT_FALSE(f.Checked<TdxToggleMultiLevelListCommand>());
  f.Model()->History()->Clear();
  EXPECT_TRUE(f.Run<TdxToggleBulletedListCommand>());
  EXPECT_FALSE(f.Paragraph(0)->IsInList());
  EXPECT_FALSE(f.Paragraph(1)->IsInList());
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

TEST(NumberingListCommandsTest, NumberingTakesTheFirstLevelAtOrBeyondEachIndent) {
  // The last paragraph's 1000 lies between the 720 and 1440 of the two before it, so its level has
  // to come from the indent and not from the paragraph's place in the list.
  ListFixture f(u"a|b|c|d", [](ListFixture& AFixture) {
    AFixture.Paragraph(1)->SetLeftIndent(720);
    AFixture.Paragraph(2)->SetLeftIndent(1440);
    AFixture.Paragraph(3)->SetLeftIndent(1000);
  });
  f.SelectAll();
  f.Run<TdxToggleSimpleNumberingListCommand>();
  TdxNumberingList* list = f.ListOf(0);
  // The level whose text starts first at or beyond the indent.
  auto expected = [list](int32_t AIndent) {
    for (int32_t i = 0; i < list->Levels()->Count(); ++i) {
      TdxParagraphProperties* p = list->Levels()->GetItem(i)->ParagraphProperties();
      // A hanging first line starts to the left of the left indent, so its indent is taken off: a
      // left indent of 720 hanging by 360 starts at 360. For other kinds the left indent itself is
      // used.
      const int32_t start = p->LeftIndent() - (p->FirstLineIndentType() ==
                                                       TdxRichEditParagraphFirstLineIndent::Hanging
                                                   ? p->FirstLineIndent()
                                                   : 0);
      if (start >= AIndent)
        return i;
    }
    // An indent beyond the start of every level goes to the last one.
    return list->Levels()->Count() - 1;
  };
  EXPECT_EQ(f.Level(0), expected(0));
  EXPECT_EQ(f.Level(1), expected(720));
  EXPECT_EQ(f.Level(2), expected(1440));
  EXPECT_EQ(f.Level(3), expected(1000));
  EXPECT_LT(f.Level(1), f.Level(2));
  EXPECT_GT(f.Level(2), 0);
}

TEST(NumberingListCommandsTest, EmptyParagraphsAndMergedContinuationCellsStayUnnumbered) {
  ListFixture f(u"a||b|c");
  f.SelectAll();
  f.Run<TdxToggleSimpleNumberingListCommand>();
  EXPECT_EQ(f.Level(0), 0);
  EXPECT_EQ(f.Level(1), -1);
  EXPECT_EQ(f.Level(2), 0);
  EXPECT_EQ(f.Level(3), 0);

  ListFixture t(u"x", [](ListFixture& AFixture) {
    TdxTable* table = AFixture.Main()->InsertTable(0, 2, 1);
    table->Rows().GetItem(0)->Cells().GetItem(0)->SetVerticalMerging(TdxMergingState::Restart);
    table->Rows().GetItem(1)->Cells().GetItem(0)->SetVerticalMerging(TdxMergingState::Continue);
  });
  // Both cells get text, so the lower one is left out for being a continuation and not for being
  // empty. "a" and its mark take 0 and 1, so the second cell starts at 2.
  t.Main()->InsertText(0, u"a", false);
  t.Main()->InsertText(2, u"b", false);
  t.SelectAll();
  t.Run<TdxToggleSimpleNumberingListCommand>();
  EXPECT_EQ(t.Level(0), 0);
  EXPECT_EQ(t.Level(1), -1);
}

// In a table the text's start is measured from its cell, not from the page
// column: unindented text in the second and third columns is at level 0.
TEST(NumberingListCommandsTest, InACellTheIndentIsMeasuredFromTheCell) {
  ListFixture f(u"x", [](ListFixture& AFixture) {
    // One row of three cells puts their empty paragraphs at 0, 1 and 2. Filling the third cell
    // before the second keeps both positions valid; afterwards "b" is at 1 and "c" at 3, and the
    // selection 1 to 5 covers both cells.
    AFixture.Main()->InsertTable(0, 1, 3, 1440);
    AFixture.Main()->InsertText(2, u"c", false);
    AFixture.Main()->InsertText(1, u"b", false);
  });
  f.Select(1, 5);
  f.Run<TdxToggleSimpleNumberingListCommand>();
  // The two cells begin about 1440 and 2880 from the page column's edge; counted from there, their
  // text would look indented.
  EXPECT_EQ(f.Level(1), 0);
  EXPECT_EQ(f.Level(2), 0);
  f.Control.Control->Undo();
  // Undo has taken the numbering off again, so the multilevel command meets the same unnumbered
  // cells.
  f.Run<TdxInsertMultiLevelListCommand>();
  EXPECT_EQ(f.Level(1), 0);
  EXPECT_EQ(f.Level(2), 0);
}

TEST(NumberingListCommandsTest, LevelsStayWithinTheNineAndTabAtAnItemsStartChangesItsLevel) {
  ListFixture f(u"a|b|c");
  f.SelectAll();
  f.Run<TdxToggleSimpleNumberingListCommand>();
  const int32_t list = f.Paragraph(0)->GetNumberingListIndex();
  f.Model()->BeginUpdate();
  // Puts the first paragraph on level index 8, the ninth and last, so that the increment has
  // nowhere to go.
  f.Main()->RemoveNumberingFromParagraph(f.Paragraph(0));
  f.Main()->AddNumberingListToParagraph(f.Paragraph(0), list, 8);
  f.Model()->EndUpdate();
  f.Select(0, 0);
  f.Run<TdxIncrementNumerationFromParagraphCommand>();
  EXPECT_EQ(f.Level(0), 8);
  // Position 2 is the start of "b", which is at level 0: the decrement leaves it there, and the
  // increment then takes it to 1.
  f.Select(2, 2);
  f.Run<TdxDecrementNumerationFromParagraphCommand>();
  EXPECT_EQ(f.Level(1), 0);
  f.Run<TdxIncrementNumerationFromParagraphCommand>();
  EXPECT_EQ(f.Level(1), 1);

  // Tab at the start of the third item: one level deeper, typing keeps the
  // caret's formatting.
  f.Select(4, 4);
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  TdxCaretPosition* caret = f.Control.Control->ActiveView()->CaretPosition();
  // Moving the caret drops its typing formatting, so the caret is first brought to position 4 and
  // only then made bold.
  caret->Update(TdxDocumentLayoutDetailsLevel::Character);
  caret->GetInputPosition()->CharacterFormatting()->SetFontBold(true);
  f.Model()->History()->Clear();
  std::unique_ptr<IdxCommandUIState> state;
  f.Run<TdxTabKeyCommand>(state);
  EXPECT_EQ(f.Level(2), 1);
  EXPECT_EQ(f.Paragraph(2)->Length(), 2); // no tab went in
  EXPECT_TRUE(caret->GetInputPosition()->CharacterFormatting()->FontBold());
  EXPECT_EQ(f.Model()->History()->Count(), 1);
}

TEST(NumberingListCommandsTest, TabAtTheFirstItemsStartMovesTheWholeList) {
  ListFixture f(u"a|b");
  f.SelectAll();
  f.Run<TdxToggleSimpleNumberingListCommand>();
  // The indents belong to the abstract list's levels. They are read through this one pointer
  // before the command, after it and after Undo, so all three readings compare the same levels.
  TdxListLevelCollection* levels = f.ListOf(0)->AbstractNumberingList()->Levels();
  auto firstLine = [levels](int32_t ALevel) {
    TdxParagraphProperties* p = levels->GetItem(ALevel)->ParagraphProperties();
    return p->LeftIndent() -
           (p->FirstLineIndentType() == TdxRichEditParagraphFirstLineIndent::Hanging
                ? p->FirstLineIndent()
                : 0);
  };
  const int32_t before0 = firstLine(0);
  const int32_t left1 = levels->GetItem(1)->ParagraphProperties()->LeftIndent();
  f.Model()->History()->Clear();
  f.Select(0, 0);
  std::unique_ptr<IdxCommandUIState> state;
  f.Run<TdxTabKeyCommand>(state);
  EXPECT_EQ(f.Level(0), 0) << "the first item keeps its level";
  EXPECT_GT(firstLine(0), before0);
  EXPECT_LE(firstLine(0), before0 + 720);
  // Every level moves by the same amount.
  EXPECT_EQ(levels->GetItem(1)->ParagraphProperties()->LeftIndent() - left1,
            firstLine(0) - before0);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(firstLine(0), before0);
}

TEST(NumberingListCommandsTest, TheDialogsListIsANewListAtTheLevelsItsModeGives) {
  ListFixture f(u"a|b");
  f.SelectAll();
  f.Run<TdxToggleSimpleNumberingListCommand>();
  const int32_t list = f.Paragraph(1)->GetNumberingListIndex();
  // The second paragraph goes to level 2 so that keeping the levels and setting them give
  // different results.
  f.Model()->BeginUpdate();
  f.Main()->RemoveNumberingFromParagraph(f.Paragraph(1));
  f.Main()->AddNumberingListToParagraph(f.Paragraph(1), list, 2);
  f.Model()->EndUpdate();
  TdxAbstractNumberingList* chosen = TdxNumberingListHelper::GetAbstractListByType(
      f.Control.Control->DocumentModelTemplate()->AbstractNumberingLists(),
      TdxRichEditNumberingType::Bullet);
  // The command is given level 3 in both rows. KeepLevelIndex leaves the paragraphs on 0 and 2;
  // ChangeLevelIndex puts both on 3. The second row starts from what the first left behind, so
  // even paragraphs already in a list from the same template get a new one.
  const struct {
    TdxInsertListMode Mode;
    int32_t First, Second;
  } rows[] = {{TdxInsertListMode::KeepLevelIndex, 0, 2},
              {TdxInsertListMode::ChangeLevelIndex, 3, 3}};
  for (const auto& row : rows) {
    const int32_t lists = f.Model()->NumberingLists()->Count();
    f.SelectAll();
    // This command takes more arguments than Run passes, so the wait for the layout is done here.
    f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    TdxInsertListFormCommand command(f.Rich(), chosen, 3, row.Mode);
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.ForceExecute(state.get());
    EXPECT_EQ(f.Model()->NumberingLists()->Count(), lists + 1) << "always a new list";
    EXPECT_EQ(TdxNumberingListHelper::GetListType(f.ListOf(0)), TdxRichEditNumberingType::Bullet);
    EXPECT_EQ(f.Level(0), row.First);
    EXPECT_EQ(f.Level(1), row.Second);
  }
}

TEST(NumberingListCommandsTest, AMissingTemplateRaisesBeforeAnythingChanges) {
  // The paragraphs are numbered beforehand, so a command that took the old list off before looking
  // for its template would be caught. No template has the index 999.
  ListFixture f(u"a|b");
  f.SelectAll();
  f.Run<TdxToggleSimpleNumberingListCommand>();
  ASSERT_TRUE(f.Paragraph(0)->IsInList());
  f.Model()->History()->Clear();
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  TdxInsertBulletListCommand bullets(f.Rich(), 999);
  std::unique_ptr<IdxCommandUIState> state = bullets.CreateDefaultCommandUIState();
  EXPECT_THROW(bullets.ForceExecute(state.get()), EdxRichEditException);
  // The old numbering is still there, and nothing was recorded.
  EXPECT_TRUE(f.Paragraph(0)->IsInList());
  EXPECT_TRUE(f.Paragraph(1)->IsInList());
  EXPECT_EQ(f.Model()->History()->Count(), 0);
}

TEST(NumberingListCommandsTest, ReplacingAListIsOneUndoStep) {
  ListFixture f(u"a|b");
  f.SelectAll();
  f.Run<TdxToggleSimpleNumberingListCommand>();
  f.Model()->History()->Clear();
  // Taking off the numbers and putting on the bullets count as one step; were they two, a single
  // Undo would not bring the numbers back.
  f.Run<TdxToggleBulletedListCommand>();
  EXPECT_EQ(TdxNumberingListHelper::GetListType(f.ListOf(0)), TdxRichEditNumberingType::Bullet);
  EXPECT_EQ(f.Model()->History()->Count(), 1);
  f.Control.Control->Undo();
  EXPECT_EQ(TdxNumberingListHelper::GetListType(f.ListOf(0)), TdxRichEditNumberingType::Simple);
}

// A model whose numbering commands never continue a neighbouring list, and
// which notes the list types they ask about.
class SeparateListsModel : public test::FakeFontsModel {
public:
  using test::FakeFontsModel::FakeFontsModel;
  // One entry for each calculator the strategy is asked for, in call order.
  std::vector<TdxRichEditNumberingType> Asked;

protected:
  class TNewListCalculator : public TdxNumberingListIndexCalculator {
  public:
    using TdxNumberingListIndexCalculator::TdxNumberingListIndexCalculator;
    // -1 means that there is no neighbouring list to join, so the command makes a new one.
    int32_t GetListIndex(int32_t, int32_t) override { return -1; }
  };
  class TStrategy : public TdxRichEditCommandsCreationStrategy {
  public:
    explicit TStrategy(SeparateListsModel* AOwner) : FOwner(AOwner) {}
    std::unique_ptr<TdxNumberingListIndexCalculator>
    CreateNumberingListIndexCalculator(TdxDocumentModel* AModel,
                                       TdxRichEditNumberingType AType) override {
      FOwner->Asked.push_back(AType);
      return std::make_unique<TNewListCalculator>(AModel, AType);
    }

  private:
    SeparateListsModel* FOwner;
  };
  std::unique_ptr<TdxRichEditCommandsCreationStrategy> CreateCommandCreationStrategy() override {
    return std::make_unique<TStrategy>(this);
  }
};

// Uses the same text and selections as the test where bullets join the list before them, but here
// the strategy's calculator refuses. The last two paragraphs still share a list, since one command
// covers both.
TEST(NumberingListCommandsTest, TheModelsStrategyDecidesWhichListARangeJoins) {
  ListFixtureT<SeparateListsModel> f(u"one|two|three");
  f.Select(0, 0);
  f.Run<TdxToggleBulletedListCommand>();
  f.Select(4, 13);
  f.Run<TdxToggleBulletedListCommand>();
  // The bullets right after a bulleted paragraph start a list of their own.
  EXPECT_NE(f.Paragraph(1)->GetNumberingListIndex(), f.Paragraph(0)->GetNumberingListIndex());
  EXPECT_EQ(f.Paragraph(2)->GetNumberingListIndex(), f.Paragraph(1)->GetNumberingListIndex());
  f.Select(0, 0);
  f.Run<TdxToggleSimpleNumberingListCommand>();
  using N = TdxRichEditNumberingType;
  // Each command asks once, however many paragraphs it covers: two for bullets, then one for
  // numbering over the bulleted first paragraph. The cast holds because the fixture builds its
  // control on this model class.
  EXPECT_EQ(static_cast<SeparateListsModel*>(f.Model())->Asked,
            (std::vector<N>{N::Bullet, N::Bullet, N::Simple}));
}

} // namespace
} // namespace zendrel
