// The numbering dialogs' controllers over a real editor control: the
// gallery's controller starts from what the Bullets and Numbering command
// hands its dialog, the customize controllers from a list's levels.
#include "dialogs/numbering/NumberingListControllers.h"
#include "dialogs/numbering/NumberingListFormHelpers.h"

#include <functional>
#include <memory>
#include <string>

#include "dialogs/framework/DialogFormBase.h"
#include "engine/commands/DialogCommands.h"
#include "engine/commands/NumberingListCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

class NumberingListControllersTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Control = std::make_unique<TdxRichEditControl>();
    LoadRtf(*Control, "{\\rtf1\\ansi\\pard One\\par Two\\par Three\\par Four\\par}");
  }
  TdxDocumentModel* Model() { return Control->DocumentModel(); }
  TdxParagraph* Paragraph(int32_t AIndex) {
    return static_cast<TdxParagraph*>(Model()->MainPieceTable()->Paragraphs()->GetItem(AIndex));
  }
  // Selects paragraphs AFirst to ALast.
  void SelectParagraphs(int32_t AFirst, int32_t ALast) {
    // Start and end change inside one update, so the selection is not acted on while it pairs the
    // new start with the old end.
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(Paragraph(AFirst)->LogPosition());
    Model()->Selection()->SetEnd(Paragraph(ALast)->EndLogPosition());
    Model()->EndUpdate();
  }
  template <class TCommand>
  void ListParagraphs(int32_t AFirst, int32_t ALast) {
    SelectParagraphs(AFirst, ALast);
    TCommand command(Control.get());
    command.Execute();
  }
  // One entry per paragraph, -1 for a paragraph outside any list: with only the second and third
  // unnumbered and list 0 on the others it gives "0 -1 -1 0 ". The trailing space is part of the
  // result, so expected strings need it too.
  std::string Lists() {
    std::string result;
    for (int32_t i = 0; i < Model()->MainPieceTable()->Paragraphs()->Count(); ++i)
      result +=
          std::to_string(Paragraph(i)->IsInList() ? Paragraph(i)->GetNumberingListIndex() : -1) +
          " ";
    return result;
  }
  std::string Dump() { return DumpDocumentModel(*Model(), true); }
  // Runs the Bullets and Numbering command; the form-showing handler plays
  // the dialog: AScript sets the controller's choice and answers OK.
  void ShowGallery(const std::function<void(TdxNumberingListFormController&)>& AScript) {
    // The handler captures AScript by reference, so the subscription must not outlive this call.
    // Tests call ShowGallery repeatedly, and a handler left behind would run an earlier script
    // again through a dead reference.
    auto subscription = Control->OnNumberingListFormShowing().Add(
        [&](void*, TdxNumberingListFormShowingEventArgs& AArgs) {
          // The controller is local to the handler: a script has to call ApplyChanges itself and
          // must not keep the reference.
          TdxNumberingListFormController controller(AArgs.ControllerParameters());
          AScript(controller);
          AArgs.SetHandled(true);
          AArgs.SetDialogResult(mrOk);
        });
    TdxShowNumberingListFormCommand command(Control.get());
    command.Execute();
    Control->OnNumberingListFormShowing().Remove(subscription);
  }

  std::unique_ptr<TdxRichEditControl> Control;
};

// An unnumbered selection is reported as the None list with list index -1 and level 0, which
// differs from the null that a selection across two lists gives.
TEST_F(NumberingListControllersTest, NoParagraphInAListGivesTheNoneList) {
  SelectParagraphs(0, 1);
  const std::string before = Dump();
  ShowGallery([](TdxNumberingListFormController& AController) {
    EXPECT_EQ(AController.GetSelectedAbstractNumberingList(), AController.NoneList());
    EXPECT_EQ(AController.SelectedParagraphsListIndex(), -1);
    EXPECT_EQ(AController.LevelIndex(), 0);
    // None removes nothing that is not there.
    AController.NewAbstractList = AController.NoneList();
    AController.ApplyChanges();
  });
  EXPECT_EQ(Dump(), before);
}

// Paragraph 0 is in a simple list and paragraph 2 in a bullet list, so a selection of all four has
// no single current list. The three scopes that build on an existing list must then leave the
// document unchanged, even with a new list chosen.
TEST_F(NumberingListControllersTest, TwoListsLeaveNoCurrentListAndOnlyTheSelectedTextActs) {
  ListParagraphs<TdxInsertSimpleListCommand>(0, 0);
  ListParagraphs<TdxInsertBulletListCommand>(2, 2);
  // The rest of the test rests on two distinct lists; with one shared index the selection would
  // have a current list after all.
  ASSERT_NE(Paragraph(0)->GetNumberingListIndex(), Paragraph(2)->GetNumberingListIndex());
  SelectParagraphs(0, 3);
  const std::string before = Dump();
  for (TdxNumberingListApplyScope scope :
       {TdxNumberingListApplyScope::RestartNumbering, TdxNumberingListApplyScope::ModifyCurrentList,
        TdxNumberingListApplyScope::ContinuePreviousList}) {
    ShowGallery([&](TdxNumberingListFormController& AController) {
      EXPECT_EQ(AController.GetSelectedAbstractNumberingList(), nullptr);
      EXPECT_EQ(AController.SelectedParagraphsListIndex(), -1);
      AController.ApplyScope = scope;
      AController.NewListType = TdxRichEditNumberingType::Simple;
      AController.NewAbstractList = Model()->AbstractNumberingLists()->First();
      // A list index is filled in as well, so the unchanged dump shows that the scope alone holds
      // the change back.
      AController.NewListIndex = 0;
      AController.ApplyChanges();
    });
    EXPECT_EQ(Dump(), before);
  }
  // No scope is set this time, so the controller's initial one acts and the bullet list reaches
  // the whole selection.
  ShowGallery([&](TdxNumberingListFormController& AController) {
    AController.NewListType = TdxRichEditNumberingType::Simple;
    // The insert mode follows the current NewListType, so each expectation comes right after the
    // type it belongs to.
    EXPECT_EQ(AController.InsertMode(), TdxInsertListMode::ChangeLevelIndex);
    AController.NewListType = TdxRichEditNumberingType::MultiLevel;
    EXPECT_EQ(AController.InsertMode(), TdxInsertListMode::CalculateLevelIndexByIndent);
    AController.NewListType = TdxRichEditNumberingType::Bullet;
    AController.NewAbstractList = Model()->AbstractNumberingLists()->First();
    AController.ApplyChanges();
  });
  // One new list for all four.
  const std::string list = std::to_string(Paragraph(0)->GetNumberingListIndex()) + " ";
  EXPECT_EQ(Lists(), list + list + list + list);
}

// Only paragraph 2 is selected, yet paragraph 3 moves with it: restarting splits the list at the
// selection, giving "old old restarted restarted".
TEST_F(NumberingListControllersTest, RestartingASimpleListMovesTheParagraphsFromTheSelection) {
  ListParagraphs<TdxInsertSimpleListCommand>(0, 3);
  const int32_t old = Paragraph(0)->GetNumberingListIndex();
  SelectParagraphs(2, 2);
  const std::string before = Dump();
  // Counted after the list was inserted, so the later difference belongs to the gallery's change
  // alone.
  const int32_t items = Model()->History()->Count();
  ShowGallery([&](TdxNumberingListFormController& AController) {
    EXPECT_EQ(AController.SelectedParagraphsListIndex(), old);
    AController.ApplyScope = TdxNumberingListApplyScope::RestartNumbering;
    AController.NewListType = TdxRichEditNumberingType::Simple;
    // The list already in use is chosen again, so the new numbering list index comes from the
    // restart and not from a different choice.
    AController.NewAbstractList = AController.GetSelectedAbstractNumberingList();
    AController.ApplyChanges();
  });
  const int32_t restarted = Paragraph(2)->GetNumberingListIndex();
  EXPECT_NE(restarted, old);
  // Earlier paragraphs keep the old list; the rest of the piece table moves.
  EXPECT_EQ(Lists(), std::to_string(old) + " " + std::to_string(old) + " " +
                         std::to_string(restarted) + " " + std::to_string(restarted) + " ");
  // Two paragraphs change lists, but they form one history item, and so a single undo brings both
  // back.
  EXPECT_EQ(Model()->History()->Count(), items + 1);
  Control->InnerControlObject()->Undo();
  EXPECT_EQ(Dump(), before);
}

// With the same restart scope a real list would carry the later paragraphs along; None touches
// just the selected 1 and 2, and paragraph 3 keeps its list.
TEST_F(NumberingListControllersTest, TheNoneListRemovesNumberingWhateverTheScope) {
  ListParagraphs<TdxInsertSimpleListCommand>(0, 3);
  SelectParagraphs(1, 2);
  ShowGallery([](TdxNumberingListFormController& AController) {
    AController.ApplyScope = TdxNumberingListApplyScope::RestartNumbering;
    AController.NewAbstractList = AController.NoneList();
    AController.ApplyChanges();
  });
  const int32_t list = Paragraph(0)->GetNumberingListIndex();
  EXPECT_EQ(Lists(), std::to_string(list) + " -1 -1 " + std::to_string(list) + " ");
}

TEST_F(NumberingListControllersTest, CustomizingEditsACopyStartingAtTheGivenNumber) {
  ListParagraphs<TdxInsertSimpleListCommand>(0, 0);
  TdxListLevelCollection* levels = Model()->AbstractNumberingLists()->Last()->Levels();
  auto* source = static_cast<TdxListLevel*>(levels->GetItem(0));
  // Read before the controller exists, so that an early write to the source level would show.
  const int32_t start = source->ListLevelProperties()->Start();
  // Level 0 of the list is edited and 5 is the start number handed in, which the controller
  // reports in place of the level's own.
  TdxSimpleNumberingListFormControllerParameters parameters(Control.get(), levels, 0, 5);
  TdxSimpleNumberingListController controller(&parameters);
  EXPECT_EQ(controller.Start(), 5);
  EXPECT_EQ(source->ListLevelProperties()->Start(), start);
  using T = TdxRichEditParagraphFirstLineIndent;
  struct TCase {
    int32_t Align, Indent, Left;
    T Type;
    int32_t FirstLine;
  };
  // The left indent is the text position, and the first line takes the distance to the number
  // position. Number at 360 and text at 720 give a hanging 360; number at 720 and text at 360 give
  // an indent of 360; equal positions give none. The order matters: the last case leaves the 720
  // that the checks below expect.
  const TCase cases[] = {
      {360, 720, 720, T::Hanging, 360},
      {720, 360, 360, T::Indented, 360},
      {720, 720, 720, T::None, 0},
  };
  for (const TCase& c : cases) {
    controller.AssignControllerIndentValues(c.Align, c.Indent);
    EXPECT_EQ(controller.LeftIndent(), c.Left);
    EXPECT_EQ(controller.FirstLineIndentType(), c.Type);
    EXPECT_EQ(controller.FirstLineIndent(), c.FirstLine);
  }
  // An empty edit changes nothing.
  controller.AssignControllerIndentValues(std::nullopt, 1440);
  // Still the 720 of the last case: with the number position empty, the 1440 given for the text is
  // not taken either.
  EXPECT_EQ(controller.LeftIndent(), 720);
  // Up to here the edits stayed in the controller's copy; this writes start 5 and left indent 720
  // to the source level.
  controller.ApplyChanges();
  EXPECT_EQ(source->ListLevelProperties()->Start(), 5);
  EXPECT_EQ(source->ParagraphProperties()->LeftIndent(), 720);
}

// The gallery form as its helper sees it: the check boxes and the tab.
class TGalleryOwner : public IdxRichEditNumberingListForm {
public:
  // The controller is borrowed and must outlive the owner; the tests create both within one
  // handler call.
  explicit TGalleryOwner(TdxNumberingListFormController* AController) : FController(AController) {}
  TdxAbstractNumberingList* ActiveGallerySelectedList() const override { return Selected; }
  TdxNumberingListFormController* Controller() const override { return FController; }
  // The two boxes are independent flags: setting one does not clear the other, so a test can
  // switch on both at once.
  bool ContinuePreviousList() const override { return Continue; }
  bool RestartNumbering() const override { return Restart; }
  void SetContinuePreviousList(bool AValue) override { Continue = AValue; }
  void SetRestartNumbering(bool AValue) override { Restart = AValue; }
  // The tests using this owner stay on paths that need no customize form, so there is none to
  // create.
  std::unique_ptr<TdxRichEditDialogFormBase> CreateCustomizeForm(TdxListLevelCollection*, int32_t,
                                                                 bool) override {
    return nullptr;
  }
  bool IsBulletedTabActive() const override { return Bulleted; }
  // The negation of the bulleted flag; with the outline tab fixed to false, exactly one tab is
  // active at a time.
  bool IsNumberedTabActive() const override { return !Bulleted; }
  bool IsOutlineNumberedTabActive() const override { return false; }

  TdxAbstractNumberingList* Selected = nullptr;
  bool Continue = false;
  bool Restart = false;
  bool Bulleted = false;

private:
  TdxNumberingListFormController* FController;
};

TEST_F(NumberingListControllersTest, TheGalleryHelperChoosesTheScopeFromItsBoxes) {
  using S = TdxNumberingListApplyScope;
  struct TCase {
    bool Restart, Continue, Bulleted;
    S Scope;
  };
  // On the numbered tab, restart gives RestartNumbering, continue gives ModifyCurrentList, and
  // neither gives ToSelectedText. On the bulleted tab both boxes are ignored, even when set.
  const TCase cases[] = {
      {true, false, false, S::RestartNumbering},
      {false, false, false, S::ToSelectedText},
      {false, true, false, S::ModifyCurrentList},
      {true, true, true, S::ToSelectedText},
  };
  for (const TCase& c : cases) {
    // The helper applies its change to the document, so each case starts again from fresh text
    // with one list over all four paragraphs.
    LoadRtf(*Control, "{\\rtf1\\ansi\\pard One\\par Two\\par Three\\par Four\\par}");
    ListParagraphs<TdxInsertSimpleListCommand>(0, 3);
    SelectParagraphs(2, 2);
    ShowGallery([&](TdxNumberingListFormController& AController) {
      TGalleryOwner owner(&AController);
      owner.Restart = c.Restart;
      owner.Continue = c.Continue;
      owner.Bulleted = c.Bulleted;
      owner.Selected = AController.GetSelectedAbstractNumberingList();
      TdxNumberingListFormHelper helper(&owner);
      helper.ApplyChangesWithoutCustomization();
      // The helper leaves its choice in the controller's ApplyScope, which is why it is read after
      // the apply.
      EXPECT_EQ(AController.ApplyScope, c.Scope) << c.Restart << c.Continue << c.Bulleted;
    });
  }
}

// With "Three" selected in a list of four, the paragraph before it has index 1 and lies in the
// same list. Items one and two come first, so customizing starts at 3.
TEST_F(NumberingListControllersTest, CustomizingStartsAtTheSelectionsCounterOrAtOneOnRestart) {
  ListParagraphs<TdxInsertSimpleListCommand>(0, 3);
  SelectParagraphs(2, 2);
  ShowGallery([&](TdxNumberingListFormController& AController) {
    TGalleryOwner owner(&AController);
    TdxNumberingListFormHelper helper(&owner);
    EXPECT_EQ(helper.GetIndexOfParagraphInListBeforeCurrent(), 1);
    EXPECT_FALSE(helper.IsParagraphInDifferentListFromCurrent(1));
    EXPECT_EQ(helper.CalculateStartNumber(), 3);
    // Flipped after the helper was built: the helper asks its owner on each calculation and keeps
    // no earlier answer.
    owner.Restart = true;
    EXPECT_EQ(helper.CalculateStartNumber(), 1);
  });
  // Nothing in a list: 1.
  LoadRtf(*Control, "{\\rtf1\\ansi\\pard One\\par Two\\par}");
  SelectParagraphs(0, 1);
  ShowGallery([&](TdxNumberingListFormController& AController) {
    TGalleryOwner owner(&AController);
    TdxNumberingListFormHelper helper(&owner);
    EXPECT_FALSE(helper.AreThereParagraphsInList());
    EXPECT_EQ(helper.CalculateStartNumber(), 1);
  });
}

// Stands in for the bulleted list form: it records the slot the helper selects and the symbols it
// hands over, for the test to check afterwards.
class TBulletedOwner : public IdxRichEditBulletedListForm {
public:
  explicit TBulletedOwner(TdxBulletedListFormController* AController) : FController(AController) {}
  TdxBulletedListFormController* Controller() const override { return FController; }
  int32_t SelectedIndex() const override { return Selected; }
  void SetSelectedIndex(int32_t AValue) override { Selected = AValue; }
  // Copied out of the span, so the symbols can be examined after the helper's call has returned.
  void SetBulletSymbols(std::span<const TdxSymbolProperties> ASymbols) override {
    Symbols.assign(ASymbols.begin(), ASymbols.end());
  }
  // Starts at -1, so a slot index found here was set by the helper.
  int32_t Selected = -1;
  std::vector<TdxSymbolProperties> Symbols;

private:
  TdxBulletedListFormController* FController;
};

TEST_F(NumberingListControllersTest, ABulletNotAmongTheSlotsTakesSlotZeroForTheRestOfTheRun) {
  // A copy, not a reference: the slots are shared state that this test overwrites, and the copy is
  // put back at the end.
  const auto saved = BulletSymbolSlots();
  ListParagraphs<TdxInsertBulletListCommand>(0, 0);
  TdxListLevelCollection* levels = Model()->AbstractNumberingLists()->Last()->Levels();
  TdxBaseNumberingListFormControllerParameters parameters(Control.get(), levels, 0);
  {
    // The inner scope ends this controller before the next one is built, so what the second
    // opening finds can only have survived in the shared slots.
    TdxBulletedListFormController controller(&parameters);
    controller.SetDisplayFormat(u"v");
    controller.CharacterProperties()->SetFontName(u"Wingdings");
    TBulletedOwner owner(&controller);
    TdxBulletedListFormHelper(&owner).CreateBulletCharacters();
    // This symbol and font already occupy slot 3, so it is selected and no slot is replaced.
    EXPECT_EQ(owner.Selected, 3);
    ASSERT_EQ(owner.Symbols.size(), 6u);
    EXPECT_EQ(owner.Symbols[1].UnicodeChar, u'\u044C');
    // An asterisk in Arial matches no slot, so the helper writes it over slot 0 and selects that.
    controller.SetDisplayFormat(u"*");
    controller.CharacterProperties()->SetFontName(u"Arial");
    TdxBulletedListFormHelper(&owner).CreateBulletCharacters();
    EXPECT_EQ(owner.Selected, 0);
    EXPECT_EQ(owner.Symbols[0], TdxSymbolProperties(u'*', u"Arial"));
  }
  // The next opening finds it there.
  TdxBulletedListFormController controller(&parameters);
  // Set again because the first controller never applied its changes, so the level does not carry
  // the asterisk.
  controller.SetDisplayFormat(u"*");
  controller.CharacterProperties()->SetFontName(u"Arial");
  TBulletedOwner owner(&controller);
  TdxBulletedListFormHelper(&owner).CreateBulletCharacters();
  EXPECT_EQ(owner.Selected, 0);
  // Slot 0 holds the asterisk with "Arial"; the lower-case name is not found, so font names are
  // matched by case.
  EXPECT_EQ(TdxBulletedListFormHelper::GetActiveSymbolIndex({u'*', u"arial"}), -1);
  BulletSymbolSlots() = saved;
}

} // namespace
} // namespace zendrel::test
