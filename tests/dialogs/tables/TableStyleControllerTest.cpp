// The table style dialog's controller: a private copy of the document's
// table styles in the preview, edits routed to the area being edited, and
// the copy written back on OK.
#include "dialogs/tables/TableStyleController.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/tables/TableStyleBorderCommands.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "engine/tables/TableStyle.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel::test {
namespace {

using TArea = TdxConditionalTableArea;

// Drives the controller without its form. A test sets the source style in Parameters, calls
// MakeController, edits through the controller and then checks its copy, the preview's model or
// the document. Parent, Source and Gone are styles of the document, so a look at Source tells
// whether an edit has left the copy.
class TableStyleControllerTest : public TableDialogFixture {
protected:
  void SetUp() override {
    TableDialogFixture::SetUp();
    Load(Table2x2Rtf);
    // The styles are added inside Prepare so that they leave no undo step; the first test counts
    // zero steps after this set-up. Gone is added and then deleted to leave a deleted style whose
    // name still counts as taken.
    Prepare([this] {
      Parent = AddStyle(u"Parent", nullptr);
      Source = AddStyle(u"Source", Parent);
      Gone = AddStyle(u"Gone", nullptr);
      Model()->TableStyles()->Delete(Gone);
    });
  }
  TdxTableStyle* AddStyle(const String& AName, TdxTableStyle* AParent) {
    // The collection takes ownership of the new style, so the fixture keeps a plain pointer, read
    // back through the index AddNewStyle returns.
    auto style = std::make_unique<TdxTableStyle>(Model(), AParent, AName);
    const int32_t index = Model()->TableStyles()->AddNewStyle(std::move(style));
    return static_cast<TdxTableStyle*>(Model()->TableStyles()->GetItem(index));
  }
  // The source style must be in Parameters before this is called. The preview is filled before an
  // area is selected, and a test starts on the whole table until it picks another area.
  std::unique_ptr<TdxTableStyleFormController> MakeController() {
    auto controller = std::make_unique<TdxTableStyleFormController>(&Preview, &Parameters);
    controller->FillTempRichEdit();
    controller->SetConditionalStyleType(TArea::WholeTable);
    return controller;
  }

  TdxTableStyle* Parent = nullptr;
  TdxTableStyle* Source = nullptr;
  TdxTableStyle* Gone = nullptr;
  TdxSimpleRichEditControl Preview;
  // The controller gets the addresses of Preview and Parameters, so both are fixture members that
  // outlive the controller local to a test. The source style is null here until a test sets it.
  TdxTableStyleFormControllerParameters Parameters{&Control, nullptr};
};

TEST_F(TableStyleControllerTest, EditsACopyInThePreviewWithoutDeletedStyles) {
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  TdxTableStyleCollection* preview = Preview.DocumentModel()->TableStyles();
  EXPECT_NE(controller->IntermediateTableStyle(), Source);
  EXPECT_EQ(controller->StyleName(), u"Source");
  EXPECT_EQ(controller->IntermediateTableStyle()->Parent()->StyleName(), u"Parent");
  EXPECT_EQ(preview->GetStyleByName(u"Gone"), nullptr);
  TdxTable* sample = Preview.DocumentModel()->MainPieceTable()->Tables()->First();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->Rows().Count(), 5);
  // The sample table must use the index of the edited style in the preview's model, or edits would
  // not show in it.
  EXPECT_EQ(sample->StyleIndex(), controller->StyleIndex());
  EXPECT_EQ(UndoSteps(), 0) << "the document is untouched until OK";
}

TEST_F(TableStyleControllerTest, TheHeaderRowGetsItsAreaOnTheFirstChangeOnly) {
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  controller->SetConditionalStyleType(TArea::FirstRow);
  EXPECT_EQ(controller->CurrentConditionalStyle(), nullptr);
  controller->ChangeConditionalCurrentFontBoldValue(true);
  TdxTableConditionalStyle* area = controller->CurrentConditionalStyle();
  ASSERT_NE(area, nullptr);
  controller->ChangeConditionalCurrentFontItalicValue(true);
  // The same pointer is expected: the italic change reuses the area that the bold change created,
  // so both values end up side by side in it.
  EXPECT_EQ(controller->CurrentConditionalStyle(), area);
  EXPECT_TRUE(area->CharacterProperties()->FontBold());
  EXPECT_TRUE(area->CharacterProperties()->FontItalic());
  // HasConditionalStyleProperties is asked first, so ConditionalStyleProperties is called only on
  // a style that has them. Source passes with no conditional styles at all, or with some but none
  // for the first row.
  EXPECT_FALSE(Source->HasConditionalStyleProperties() &&
               Source->ConditionalStyleProperties()->ContainsStyle(TArea::FirstRow))
      << "the document's style changes only on OK";
}

TEST_F(TableStyleControllerTest, AValueEqualToTheParentsStaysUnset) {
  // Bold goes on Parent before the controller copies the styles. Setting bold in the area then
  // equals the inherited value and leaves UseFontBold false, while italic differs from it and sets
  // UseFontItalic.
  Prepare([this] { Parent->CharacterProperties()->SetFontBold(true); });
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  controller->SetConditionalStyleType(TArea::FirstRow);
  controller->ChangeConditionalCurrentFontBoldValue(true);
  controller->ChangeConditionalCurrentFontItalicValue(true);
  TdxCharacterProperties* area = controller->CharacterProperties();
  EXPECT_FALSE(area->UseFontBold());
  EXPECT_TRUE(area->UseFontItalic());
}

TEST_F(TableStyleControllerTest, NamesAreCheckedAgainstTheDocumentsTableStyles) {
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  // The style's own name is valid and another style's is not, even when that style is deleted.
  // Case counts in the comparison: parent passes although Parent is refused.
  struct TCase {
    const char16_t* Name;
    bool Valid;
  } cases[] = {
      {u"Source", true}, {u"Parent", false}, {u"Gone", false}, {u"parent", true}, {u"New", true}};
  for (const TCase& c : cases)
    EXPECT_EQ(controller->IsValidName(c.Name), c.Valid) << static_cast<int>(c.Valid);
}

TEST_F(TableStyleControllerTest, OkWritesTheCopyBackAndDropsAParentMissingFromTheDocument) {
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  controller->SetConditionalStyleType(TArea::LastRow);
  controller->ChangeConditionalCurrentFontItalicValue(true);
  controller->SetStyleName(u"Renamed");
  // Parent is deleted after the controller has made its copy, so the copy still has a parent that
  // the document lacks. Source must then end with no parent rather than point to the deleted
  // style.
  Prepare([this] { Model()->TableStyles()->Delete(Parent); });
  Model()->BeginUpdate();
  controller->ApplyChanges();
  Model()->EndUpdate();
  EXPECT_EQ(Source->StyleName(), u"Renamed");
  EXPECT_EQ(Source->Parent(), nullptr);
  ASSERT_TRUE(Source->ConditionalStyleProperties()->ContainsStyle(TArea::LastRow));
  EXPECT_TRUE(Source->ConditionalStyleProperties()
                  ->GetItem(TArea::LastRow)
                  ->CharacterProperties()
                  ->FontItalic());
}

// The border commands change the area's borders in the edited style, not
// the preview table's.
class TableStyleBorderCommandsTest : public TableStyleControllerTest {
protected:
  // Each run builds a new command, so a second toggle can't rely on anything kept in the first one
  // and has to go by the borders themselves. AddStyle is the controller's own here, not the
  // fixture's helper of the same name.
  template <class TCommand>
  void Run(TdxTableStyleFormController& AController) {
    AController.AddStyle();
    TCommand command(&Preview);
    command.SetTableStyleController(&AController);
    command.SetNewBorder(&Line);
    command.Execute();
  }
  // Returns one flag per side, in the order left, right, top, bottom, inside horizontal, inside
  // vertical, true where the border equals ALine. A top border alone reads false, false, true,
  // false, false, false.
  static std::vector<bool> Set(TdxBordersBase* ABorders, const TdxBorderInfo& ALine) {
    std::vector<bool> result;
    for (TdxBorderBase* border :
         {ABorders->LeftBorder(), ABorders->RightBorder(), ABorders->TopBorder(),
          ABorders->BottomBorder(), ABorders->InsideHorizontalBorder(),
          ABorders->InsideVerticalBorder()})
      result.push_back(border->Info()->IsEqual(&ALine));
    return result;
  }
  std::string PreviewDump() { return DumpDocumentModel(*Preview.DocumentModel(), true); }

  void SetUp() override {
    TableStyleControllerTest::SetUp();
    Line.SetStyle(TdxBorderLineStyle::Single);
    Line.SetWidth(10);
  }

  TdxBorderInfo Line;
};

TEST_F(TableStyleBorderCommandsTest, AllBordersTwiceSetsThenClearsTheSixSidesOfTheArea) {
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  controller->SetConditionalStyleType(TArea::FirstRow);
  const std::string preview = PreviewDump();
  Run<TdxToggleConditionalTableCellsAllBordersBorderCommand>(*controller);
  EXPECT_EQ(Set(controller->CurrentBorders(), Line), std::vector<bool>(6, true));
  EXPECT_EQ(controller->CurrentBorders(),
            controller->CurrentConditionalStyle()->TableCellProperties()->Borders());
  Run<TdxToggleConditionalTableCellsAllBordersBorderCommand>(*controller);
  EXPECT_EQ(Set(controller->CurrentBorders(), Line), std::vector<bool>(6, false));
  EXPECT_EQ(PreviewDump(), preview) << "the preview table's own borders never change";
}

TEST_F(TableStyleBorderCommandsTest, SomeMatchingSidesAreCompletedAndNoBorderClearsAll) {
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  controller->SetConditionalStyleType(TArea::LastRow);
  // Just the top side matches now, so All Borders completes the set instead of clearing it; it
  // clears when all six sides match already. The reset command is no toggle, and running it again
  // leaves the sides cleared.
  Run<TdxToggleConditionalTableCellsTopBorderCommand>(*controller);
  EXPECT_EQ(Set(controller->CurrentBorders(), Line),
            (std::vector<bool>{false, false, true, false, false, false}));
  Run<TdxToggleConditionalTableCellsAllBordersBorderCommand>(*controller);
  EXPECT_EQ(Set(controller->CurrentBorders(), Line), std::vector<bool>(6, true));
  Run<TdxResetConditionalTableCellsBordersCommand>(*controller);
  EXPECT_EQ(Set(controller->CurrentBorders(), Line), std::vector<bool>(6, false));
  Run<TdxResetConditionalTableCellsBordersCommand>(*controller);
  EXPECT_EQ(Set(controller->CurrentBorders(), Line), std::vector<bool>(6, false));
}

TEST_F(TableStyleBorderCommandsTest, TheWholeTableAreaEditsTheStylesTableBorders) {
  Parameters.SetTableSourceStyle(Source);
  auto controller = MakeController();
  Run<TdxToggleConditionalTableCellsOutsideBorderCommand>(*controller);
  // For the whole table the borders sit in the style's table properties, not in the cell
  // properties of a conditional area. The outside command sets the first four flags and leaves the
  // two inside ones false.
  TdxTableStyle* edited = controller->IntermediateTableStyle();
  EXPECT_EQ(Set(edited->TableProperties()->Borders(), Line),
            (std::vector<bool>{true, true, true, true, false, false}));
}

} // namespace
} // namespace zendrel::test
