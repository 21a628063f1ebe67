// Modify Style for table styles, opened through its command on a real
// editor control and played through the scripted runner.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/tables/TableStyleForm.h"
#include "engine/commands/DialogCommands.h"
#include "engine/control/DialogHost.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableStyle.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel::test {
namespace {

using TArea = TdxConditionalTableArea;

class TableStyleDialogTest : public TableDialogFixture {
protected:
  void SetUp() override {
    TableDialogFixture::SetUp();
    Load(Table2x2Rtf);
    Prepare([this] {
      Parent = AddStyle(u"Parent", nullptr);
      Source = AddStyle(u"Source", Parent);
      Gone = AddStyle(u"Gone", nullptr);
      Model()->TableStyles()->Delete(Gone);
    });
  }
  TdxTableStyle* AddStyle(const String& AName, TdxTableStyle* AParent) {
    auto style = std::make_unique<TdxTableStyle>(Model(), AParent, AName);
    const int32_t index = Model()->TableStyles()->AddNewStyle(std::move(style));
    return static_cast<TdxTableStyle*>(Model()->TableStyles()->GetItem(index));
  }
  // Opens Modify Style on ASource; AScript plays the user.
  TModalResult Show(TdxTableStyle* ASource, const TdxScriptedModalRunner::TScript& AScript) {
    TModalResult result = mrNone;
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      AScript(AForm);
      result = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
    });
    TdxShowTableStyleFormCommand(&Control, ASource).Execute();
    EXPECT_EQ(runner.RunCount(), 1);
    return result;
  }
  static void PressOk(TdxRichEditDialogFormBase& AForm) {
    Find<QPushButton>(AForm, "btnOK")->click();
  }
  static void Select(TdxRichEditDialogFormBase& AForm, const char* ACombo, const char* AText) {
    auto* combo = Find<QComboBox>(AForm, ACombo);
    const int index = combo->findText(QString::fromLatin1(AText));
    ASSERT_GE(index, 0) << AText;
    combo->setCurrentIndex(index);
  }
  static void Trigger(TdxRichEditDialogFormBase& AForm, const char* AAction) {
    auto* action = AForm.findChild<QAction*>(QString::fromLatin1(AAction));
    ASSERT_NE(action, nullptr) << AAction;
    action->trigger();
  }
  static TdxTableConditionalStyle* Area(TdxTableStyle* AStyle, TArea AArea) {
    return AStyle->HasConditionalStyleProperties()
               ? AStyle->ConditionalStyleProperties()->GetItem(AArea)
               : nullptr;
  }

  TdxTableStyle* Parent = nullptr;
  TdxTableStyle* Source = nullptr;
  TdxTableStyle* Gone = nullptr;
};

TEST_F(TableStyleDialogTest, BoldInTheHeaderRowIsOneUndoStepAndCancelLeavesNoHistory) {
  const std::string before = Dump();
  EXPECT_EQ(Show(Source,
                 [](TdxRichEditDialogFormBase& AForm) {
                   Select(AForm, "cmbApplyTo", "Header row");
                   Find<QToolButton>(AForm, "btnToggleFontBold")->click();
                   Find<QPushButton>(AForm, "btnCancel")->click();
                 }),
            mrCancel);
  EXPECT_EQ(UndoSteps(), 0);
  EXPECT_EQ(Area(Source, TArea::FirstRow), nullptr);

  EXPECT_EQ(Show(Source,
                 [](TdxRichEditDialogFormBase& AForm) {
                   Select(AForm, "cmbApplyTo", "Header row");
                   Find<QToolButton>(AForm, "btnToggleFontBold")->click();
                   SaveScreenshot(AForm, "TableStyleDialog.png");
                   PressOk(AForm);
                 }),
            mrOk);
  ASSERT_NE(Area(Source, TArea::FirstRow), nullptr);
  EXPECT_TRUE(Area(Source, TArea::FirstRow)->CharacterProperties()->FontBold());
  EXPECT_EQ(Area(Source, TArea::WholeTable), nullptr) << "only the edited area is created";
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_EQ(Dump(), before) << "the document's text and tables are untouched";
  Undo();
  TdxTableConditionalStyle* undone = Area(Source, TArea::FirstRow);
  EXPECT_TRUE(!undone || !undone->CharacterProperties()->FontBold());
}

TEST_F(TableStyleDialogTest, AnotherTableStylesNameIsRefusedAndTheDialogStaysOpen) {
  struct TCase {
    const char* Name;
    bool Accepted;
  } cases[] = {{"Source", true}, {"Parent", false}, {"Gone", false}, {"parent", true}};
  for (const TCase& c : cases) {
    Messages.Warnings.clear();
    const TModalResult result = Show(Source, [&](TdxRichEditDialogFormBase& AForm) {
      Find<QLineEdit>(AForm, "edtName")->setText(QString::fromLatin1(c.Name));
      PressOk(AForm);
      EXPECT_EQ(AForm.isVisible() || AForm.result() != QDialog::Accepted, !c.Accepted);
    });
    EXPECT_EQ(result == mrOk, c.Accepted) << c.Name;
    if (!c.Accepted)
      EXPECT_EQ(Messages.Warnings, std::vector<String>{u"This style name already exists."});
  }
  EXPECT_EQ(Source->StyleName(), u"parent");
}

TEST_F(TableStyleDialogTest, SwitchingTheCurrentStyleDropsTheEdits) {
  EXPECT_EQ(Show(Source,
                 [](TdxRichEditDialogFormBase& AForm) {
                   Select(AForm, "cmbApplyTo", "Total row");
                   Find<QToolButton>(AForm, "btnToggleFontItalic")->click();
                   Select(AForm, "cmbCurrentStyle", "Parent");
                   EXPECT_EQ(Find<QLineEdit>(AForm, "edtName")->text(), QStringLiteral("Parent"));
                   EXPECT_EQ(Find<QComboBox>(AForm, "cmbApplyTo")->currentText(),
                             QStringLiteral("Whole table"));
                   PressOk(AForm);
                 }),
            mrOk);
  EXPECT_EQ(Area(Source, TArea::LastRow), nullptr);
  EXPECT_EQ(Area(Parent, TArea::LastRow), nullptr);
}

TEST_F(TableStyleDialogTest, AllBordersTwiceSetsThenClearsTheStylesTableBorders) {
  auto sides = [](TdxBordersBase* ABorders) {
    std::vector<TdxBorderLineStyle> result;
    for (TdxBorderBase* border :
         {ABorders->LeftBorder(), ABorders->RightBorder(), ABorders->TopBorder(),
          ABorders->BottomBorder(), ABorders->InsideHorizontalBorder(),
          ABorders->InsideVerticalBorder()})
      result.push_back(border->Style());
    return result;
  };
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Trigger(AForm, "aToggleTableCellsAllBorders");
    PressOk(AForm);
  });
  EXPECT_EQ(sides(Source->TableProperties()->Borders()),
            std::vector<TdxBorderLineStyle>(6, TdxBorderLineStyle::Single));
  EXPECT_EQ(UndoSteps(), 1);
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Trigger(AForm, "aToggleTableCellsAllBorders");
    PressOk(AForm);
  });
  EXPECT_EQ(sides(Source->TableProperties()->Borders()),
            std::vector<TdxBorderLineStyle>(6, TdxBorderLineStyle::None));
}

TEST_F(TableStyleDialogTest, UnderlyingPropertiesRemovesTheParent) {
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    EXPECT_EQ(Find<QComboBox>(AForm, "cmbParent")->currentText(), QStringLiteral("Parent"));
    Select(AForm, "cmbParent", "(underlying properties)");
    PressOk(AForm);
  });
  EXPECT_EQ(Source->Parent(), nullptr);
}

TEST_F(TableStyleDialogTest, TheFontDialogOnThePreviewWritesWhatDiffersToTheArea) {
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Select(AForm, "cmbApplyTo", "First column");
    auto* preview = Find<TdxSimpleRichEditControl>(AForm, "PreviewRichEditControl");
    bool opened = false;
    preview->DialogHost()->OnFontFormShowing().Add([&](void*, TdxFontFormShowingEventArgs& AArgs) {
      opened = true;
      // The area has no conditional style yet: nothing is set.
      EXPECT_FALSE(AArgs.ControllerParameters()->SourceCharacterProperties()->Options().GetValue(
          TdxRichEditUsedCharacterFormattingOption::UseFontBold));
      AArgs.ControllerParameters()->SourceCharacterProperties()->Info()->SetFontItalic(true);
      AArgs.SetHandled(true);
      AArgs.SetDialogResult(mrOk);
    });
    Trigger(AForm, "aFontDialog");
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Find<QToolButton>(AForm, "btnToggleFontItalic")->isChecked());
    PressOk(AForm);
  });
  TdxTableConditionalStyle* area = Area(Source, TArea::FirstColumn);
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->CharacterProperties()->FontItalic());
  EXPECT_FALSE(area->CharacterProperties()->UseFontBold());
  EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(TableStyleDialogTest, TheParagraphDialogOnThePreviewWritesTheAreasAlignment) {
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Select(AForm, "cmbApplyTo", "Total row");
    auto* preview = Find<TdxSimpleRichEditControl>(AForm, "PreviewRichEditControl");
    preview->DialogHost()->OnParagraphFormShowing().Add(
        [](void*, TdxParagraphFormShowingEventArgs& AArgs) {
          AArgs.ControllerParameters()->ParagraphProperties()->Info()->SetAlignment(
              TdxRichEditParagraphAlignment::Center);
          AArgs.SetHandled(true);
          AArgs.SetDialogResult(mrOk);
        });
    Trigger(AForm, "aParagraphDialog");
    PressOk(AForm);
  });
  TdxTableConditionalStyle* area = Area(Source, TArea::LastRow);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->ParagraphProperties()->Alignment(), TdxRichEditParagraphAlignment::Center);
  EXPECT_FALSE(area->ParagraphProperties()->UseLeftIndent());
  EXPECT_EQ(UndoSteps(), 1);
}

} // namespace
} // namespace zendrel::test
