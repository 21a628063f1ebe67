// A gallery of the Bullets and Numbering dialog filled over a real editor
// control: each list of the gallery's kind once, "None" first, and the
// selected item naming the list of the document or of the template.
#include "dialogs/numbering/NumberingListBoxHelper.h"

#include <gtest/gtest.h>

#include <QtWidgets/QListWidget>

#include <functional>
#include <memory>

#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "engine/commands/DialogCommands.h"
#include "engine/commands/NumberingListCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/StyleBase.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/NumberingList.h"
#include "engine/numbering/NumberingListHelper.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

class NumberingListBoxHelperTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    Control = std::make_unique<TdxRichEditControl>();
    LoadRtf(*Control, "{\\rtf1\\ansi\\pard One\\par Two\\par Three\\par}");
  }
  TdxDocumentModel* Model() { return Control->DocumentModel(); }
  void SelectParagraph(int32_t AIndex) {
    auto* paragraph = Model()->MainPieceTable()->Paragraphs()->GetItem(AIndex);
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(paragraph->LogPosition());
    Model()->Selection()->SetEnd(paragraph->LogPosition());
    Model()->EndUpdate();
  }
  // Fills a gallery of AType in the Bullets and Numbering command's
  // dialog and hands it to AScript.
  void WithGallery(TdxRichEditNumberingType AType,
                   const std::function<void(TdxNumberingListBoxHelper&)>& AScript) {
    auto subscription = Control->OnNumberingListFormShowing().Add(
        [&](void*, TdxNumberingListFormShowingEventArgs& AArgs) {
          TdxNumberingListFormController controller(AArgs.ControllerParameters());
          QListWidget box;
          box.resize(480, 200);
          TdxNumberingListBoxHelper helper(Control.get(), &controller);
          helper.InitializeControl(&box, AType, controller.LevelIndex());
          AScript(helper);
          AArgs.SetHandled(true);
          AArgs.SetDialogResult(mrCancel);
        });
    TdxShowNumberingListFormCommand command(Control.get());
    command.Execute();
    Control->OnNumberingListFormShowing().Remove(subscription);
  }
  int32_t ListsOfType(TdxDocumentModel* AModel, TdxRichEditNumberingType AType) {
    int32_t count = 0;
    for (int32_t i = 0; i < AModel->AbstractNumberingLists()->Count(); ++i)
      count += TdxNumberingListHelper::GetListType((*AModel->AbstractNumberingLists())[i]) == AType;
    return count;
  }

  std::unique_ptr<TdxRichEditControl> Control;
};

TEST_F(NumberingListBoxHelperTest, EqualListsShowOnceAfterNone) {
  TdxDocumentModel* templateModel = Control->InnerControlObject()->DocumentModelTemplate();
  // Two equal lists of the document's own.
  SelectParagraph(0);
  TdxInsertSimpleListCommand(Control.get()).Execute();
  SelectParagraph(2);
  TdxInsertSimpleListCommand(Control.get()).Execute();
  ASSERT_EQ(ListsOfType(Model(), TdxRichEditNumberingType::Simple), 2);
  TdxAbstractNumberingList* own = (*Model()->AbstractNumberingLists())[0];
  // And one equal to the template's simple list.
  TdxAbstractNumberingList* templateList = nullptr;
  for (int32_t i = 0; i < templateModel->AbstractNumberingLists()->Count(); ++i)
    if (TdxNumberingListHelper::GetListType((*templateModel->AbstractNumberingLists())[i]) ==
        TdxRichEditNumberingType::Simple)
      templateList = (*templateModel->AbstractNumberingLists())[i];
  ASSERT_NE(templateList, nullptr);
  // The list a command applied keeps the indent to give back when it is
  // removed: not equal to the template's list, but drawn the same, so it
  // shows once (regression: two identical items).
  ASSERT_FALSE(own->IsEqual(templateList));
  ASSERT_TRUE(own->LooksLike(templateList));
  TdxNumberingListFormController::CreateAbstractNumberingListCopy(Model(), templateList);
  WithGallery(TdxRichEditNumberingType::Simple, [&](TdxNumberingListBoxHelper& AHelper) {
    ASSERT_EQ(AHelper.Count(), 2);
    // The items stand for the document's lists, not for the previews' copies.
    EXPECT_EQ(AHelper.Preview(1)->AbstractList(), own);
    EXPECT_EQ(AHelper.Preview(1)->DocumentModel()->AbstractNumberingLists()->IndexOf(own), -1);
    // The preview numbers its four paragraphs with the copy.
    TdxPieceTable* preview = AHelper.Preview(1)->DocumentModel()->MainPieceTable();
    ASSERT_EQ(preview->Paragraphs()->Count(), 4);
    EXPECT_TRUE(static_cast<TdxParagraph*>(preview->Paragraphs()->GetItem(3))->IsInList());

    EXPECT_EQ(AHelper.SelectedAbstractList(), nullptr);
    // An equal list selects the item.
    AHelper.SetSelectedAbstractList(templateList);
    EXPECT_EQ(AHelper.SelectedAbstractList(), own);
    AHelper.SetSelectedAbstractList(nullptr);
    EXPECT_EQ(AHelper.SelectedAbstractList(), nullptr);
  });
}

// Regression: a list read back from a file that states a value the
// defaults gave before (the bullet's font size) showed as a second,
// identical bullet.
TEST_F(NumberingListBoxHelperTest, AListStatingWhatTheDefaultsGiveShowsOnce) {
  TdxDocumentModel* templateModel = Control->InnerControlObject()->DocumentModelTemplate();
  TdxAbstractNumberingList* templateList = nullptr;
  for (int32_t i = 0; i < templateModel->AbstractNumberingLists()->Count(); ++i)
    if (TdxNumberingListHelper::GetListType((*templateModel->AbstractNumberingLists())[i]) ==
        TdxRichEditNumberingType::Bullet)
      templateList = (*templateModel->AbstractNumberingLists())[i];
  ASSERT_NE(templateList, nullptr);
  TdxAbstractNumberingList* copy =
      TdxNumberingListFormController::CreateAbstractNumberingListCopy(Model(), templateList);
  ASSERT_NE(copy, nullptr);
  TdxCharacterProperties* bullet =
      static_cast<TdxListLevel*>(copy->Levels()->GetItem(0))->CharacterProperties();
  ASSERT_FALSE(bullet->UseDoubleFontSize());
  const int32_t size = StylesContainerOf(Model()).DefaultCharacterProperties()->DoubleFontSize();
  bullet->SetDoubleFontSize(size);
  ASSERT_TRUE(bullet->UseDoubleFontSize());
  WithGallery(TdxRichEditNumberingType::Bullet,
              [&](TdxNumberingListBoxHelper& AHelper) { EXPECT_EQ(AHelper.Count(), 2); });
  // A size the defaults do not give is another sample.
  bullet->SetDoubleFontSize(size + 8);
  WithGallery(TdxRichEditNumberingType::Bullet,
              [&](TdxNumberingListBoxHelper& AHelper) { EXPECT_EQ(AHelper.Count(), 3); });
}

TEST_F(NumberingListBoxHelperTest, EachGalleryOffersNoneAndTheTemplatesListOfItsKind) {
  TdxDocumentModel* templateModel = Control->InnerControlObject()->DocumentModelTemplate();
  for (TdxRichEditNumberingType type :
       {TdxRichEditNumberingType::Bullet, TdxRichEditNumberingType::Simple,
        TdxRichEditNumberingType::MultiLevel}) {
    WithGallery(type, [&](TdxNumberingListBoxHelper& AHelper) {
      ASSERT_EQ(AHelper.Count(), 2);
      EXPECT_EQ(AHelper.Preview(0)->DocumentModel()->MainPieceTable()->GetRunText(0),
                TdxNumberingListBoxHelper::CaptionNone());
      TdxAbstractNumberingList* shown = AHelper.Preview(1)->AbstractList();
      EXPECT_GE(templateModel->AbstractNumberingLists()->IndexOf(shown), 0);
      AHelper.ListBox()->setCurrentRow(1);
      EXPECT_EQ(AHelper.SelectedAbstractList(), shown);
    });
  }
}

} // namespace
} // namespace zendrel::test
