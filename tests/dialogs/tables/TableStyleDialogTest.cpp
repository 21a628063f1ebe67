// Modify Style for table styles, opened through its command on a real
// editor control and played through the scripted runner.
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/tables/BorderLineWeightComboBox.h"
#include "dialogs/tables/TableStyleForm.h"
#include "engine/commands/DialogCommands.h"
#include "engine/control/dialogs/DialogHost.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/formatting/Borders.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/ParagraphProperties.h"
#include "engine/formatting/TabFormatting.h"
#include "engine/formatting/TabProperties.h"
#include "engine/tables/TableBorders.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableStyle.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel::test {
namespace {

using TArea = TdxConditionalTableArea;

// Each test passes a script to Show, which opens the real dialog and plays the script as the user,
// and then checks the document's styles once the dialog has gone. Widgets and actions are found by
// object name, so renaming one in the form breaks the tests that use it. The helpers are static
// where they can be, which lets scripts without captures call them.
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
  // Returns a plain pointer because the document's collection owns the style. It stays usable
  // across several dialogs in one test, since OK writes into the existing style object.
  TdxTableStyle* AddStyle(const String& AName, TdxTableStyle* AParent) {
    auto style = std::make_unique<TdxTableStyle>(Model(), AParent, AName);
    const int32_t index = Model()->TableStyles()->AddNewStyle(std::move(style));
    return static_cast<TdxTableStyle*>(Model()->TableStyles()->GetItem(index));
  }
  // Opens Modify Style on ASource; AScript plays the user.
  TModalResult Show(TdxTableStyle* ASource, const TdxScriptedModalRunner::TScript& AScript) {
    // The result stays mrNone if the script never runs. After the script, anything but an accepted
    // form counts as mrCancel, including a form that refused OK and is still open.
    TModalResult result = mrNone;
    // The runner must exist before Execute, which opens the dialog modally and does not return
    // until it is closed. The script therefore runs inside Execute, and the result is read from
    // the form while it still exists.
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      AScript(AForm);
      result = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
    });
    TdxShowTableStyleFormCommand(&Control, ASource).Execute();
    // Without this count a command that opened no dialog would pass any test whose checks expect
    // nothing to change.
    EXPECT_EQ(runner.RunCount(), 1);
    return result;
  }
  static void PressOk(TdxRichEditDialogFormBase& AForm) {
    Find<QPushButton>(AForm, "btnOK")->click();
  }
  static void Select(TdxRichEditDialogFormBase& AForm, const char* ACombo, const char* AText) {
    auto* combo = Find<QComboBox>(AForm, ACombo);
    const int index = combo->findText(QString::fromLatin1(AText));
    // An ASSERT in a helper leaves just the helper, not the test. A missing text is reported here
    // and the script goes on with the combo's old choice.
    ASSERT_GE(index, 0) << AText;
    combo->setCurrentIndex(index);
  }
  static void Trigger(TdxRichEditDialogFormBase& AForm, const char* AAction) {
    auto* action = AForm.findChild<QAction*>(QString::fromLatin1(AAction));
    ASSERT_NE(action, nullptr) << AAction;
    action->trigger();
  }
  // Types into an editable combo and ends the typing with Enter.
  static void Type(TdxRichEditDialogFormBase& AForm, const char* ACombo, const char* AText) {
    // Selecting the old text first makes the typed text replace it. The Return key ends the edit,
    // which is when the editor takes the value; typing alone would leave it pending.
    QLineEdit* edit = Find<QComboBox>(AForm, ACombo)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(AText));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Picks AColor with the "..." button of a colour edit.
  static void PickColor(TdxRichEditDialogFormBase& AForm, const char* AEdit, TdxAlphaColor AColor) {
    auto* edit = Find<TdxColorEdit>(AForm, AEdit);
    // Replaces the edit's colour picker with one that answers at once, so that no second modal
    // dialog opens and blocks the script. The click still goes through the edit's own button, as a
    // user's would.
    edit->PickColor = [AColor](std::optional<TdxAlphaColor>, QWidget*) {
      return std::optional<TdxAlphaColor>(AColor);
    };
    edit->EllipsisButton()->click();
  }
  // Null means either that the style has no conditional styles at all or that it has none for this
  // area. Tests rely on this to show that an area was not created.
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
  // The cancelled run comes first, while the history is still empty, so its zero steps and the
  // single step of the OK run below can be told apart.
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
  // The dump is equal although the style has changed, so it can't be used to detect style edits;
  // the checks on the area do that.
  EXPECT_EQ(Dump(), before) << "the document's text and tables are untouched";
  Undo();
  // Undo may remove the area or keep it without bold. Both are accepted, so the pointer is tested
  // before it is used.
  TdxTableConditionalStyle* undone = Area(Source, TArea::FirstRow);
  EXPECT_TRUE(!undone || !undone->CharacterProperties()->FontBold());
}

TEST_F(TableStyleDialogTest, AnotherTableStylesNameIsRefusedAndTheDialogStaysOpen) {
  // The cases run in order on the same Source, and accepted names stay. The one that really
  // renames it, parent, comes last, and the check after the loop finds that name.
  struct TCase {
    const char* Name;
    bool Accepted;
  } cases[] = {{"Source", true}, {"Parent", false}, {"Gone", false}, {"parent", true}};
  for (const TCase& c : cases) {
    // The warnings add up over the runs, and the check below compares the whole list, so each case
    // has to start from an empty one.
    Messages.Warnings.clear();
    const TModalResult result = Show(Source, [&](TdxRichEditDialogFormBase& AForm) {
      Find<QLineEdit>(AForm, "edtName")->setText(QString::fromLatin1(c.Name));
      PressOk(AForm);
      // Checked inside the script, while the form is still there. An accepted name needs a form
      // that is both hidden and accepted; a refused one leaves it visible or not accepted.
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
                   // An unsaved italic is left on the total row before the style is switched. The
                   // switch moves the form to the other style's name and back to the whole table,
                   // and OK must then create the area in neither style.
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
  // Lists the line styles in the order left, right, top, bottom, inside horizontal, inside
  // vertical, so a comparison with six equal values covers each side of the table.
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
  // The second dialog starts from the borders the first one wrote, so its line already matches all
  // six sides and the same action clears them. This shows that the toggle state comes from the
  // stored style and not from the closed form.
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
    // This entry stands for having no parent, and OK turns it into a null parent on the document's
    // style.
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
    // The handler takes the place of the font dialog: it edits the controller parameters, marks
    // the event as handled and reports OK, so no nested dialog opens. It holds a reference to
    // opened, which is valid because the event fires while this script is still running.
    preview->DialogHost()->OnFontFormShowing().Add([&](void*, TdxFontFormShowingEventArgs& AArgs) {
      opened = true;
      // The area has no conditional style yet: nothing is set.
      EXPECT_FALSE(AArgs.ControllerParameters()->SourceCharacterProperties()->Options().GetValue(
          TdxRichEditUsedCharacterFormattingOption::UseFontBold));
      // Just the value in Info is changed here and no use flag is set. Italic still reaches the
      // area because it differs from what the dialog was given, while bold, left alone, stays
      // unset.
      AArgs.ControllerParameters()->SourceCharacterProperties()->Info()->SetFontItalic(true);
      AArgs.SetHandled(true);
      AArgs.SetDialogResult(mrOk);
    });
    Trigger(AForm, "aFontDialog");
    // The checks inside the handler count for nothing if the event never fires, so the flag is
    // tested as well. The italic button must then follow the dialog's result without the area
    // being selected again.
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
    // As with the font dialog, the handler answers the event itself with OK. It changes the
    // alignment alone, and the left indent must stay unset afterwards, which shows that untouched
    // values are not copied into the area.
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

TEST_F(TableStyleDialogTest, TheFormattingEditorsWriteTheEditedArea) {
  using TCheck = std::function<void(TdxTableConditionalStyle&)>;
  // A case names the area as the combo shows it, the enum value used to find it in the document,
  // the edit to play and the check on the stored area. To cover another editor, add a case with an
  // area that no other case uses.
  struct TCase {
    const char* Area;
    TArea Value;
    std::function<void(TdxRichEditDialogFormBase&)> Edit;
    TCheck Check;
  };
  const TCase cases[] = {
      {"Header row", TArea::FirstRow,
       [](TdxRichEditDialogFormBase& AForm) { Type(AForm, "cmbFontEdit", "Liberation Serif"); },
       [](TdxTableConditionalStyle& AArea) {
         EXPECT_EQ(AArea.CharacterProperties()->FontName(), u"Liberation Serif");
       }},
      {"Total row", TArea::LastRow,
       [](TdxRichEditDialogFormBase& AForm) { Type(AForm, "cmbFontSize", "14.5"); },
       [](TdxTableConditionalStyle& AArea) {
         // The size is stored doubled so that halves fit in an integer: 14.5 becomes 29.
         EXPECT_EQ(AArea.CharacterProperties()->DoubleFontSize(), 29);
       }},
      {"First column", TArea::FirstColumn,
       [](TdxRichEditDialogFormBase& AForm) { PickColor(AForm, "cmbFontColor", 0xFFC00000); },
       [](TdxTableConditionalStyle& AArea) {
         EXPECT_EQ(AArea.CharacterProperties()->ForeColor(), 0xFFC00000u);
       }},
      {"Odd banded rows", TArea::OddRowBanding,
       [](TdxRichEditDialogFormBase& AForm) {
         PickColor(AForm, "cmbTableCellsShading", 0xFF00B050);
       },
       [](TdxTableConditionalStyle& AArea) {
         // The shading chosen for table cells is read back as the back colour of the area's
         // paragraph properties, not from its cell properties.
         EXPECT_EQ(AArea.ParagraphProperties()->BackColor(), 0xFF00B050u);
       }},
      {"Bottom right cell", TArea::BottomRightCell,
       [](TdxRichEditDialogFormBase& AForm) {
         // One action writes to two places: the vertical part goes to the cell properties and the
         // horizontal part to the paragraph properties. Both are checked below.
         Trigger(AForm, "aToggleTableCellsBottomRightAlignment");
         // The button repeats the last alignment.
         EXPECT_EQ(Find<QToolButton>(AForm, "btnTableAlignment")->defaultAction()->objectName(),
                   QStringLiteral("aToggleTableCellsBottomRightAlignment"));
       },
       [](TdxTableConditionalStyle& AArea) {
         EXPECT_EQ(AArea.TableCellProperties()->VerticalAlignment(), TdxVerticalAlignment::Bottom);
         EXPECT_EQ(AArea.ParagraphProperties()->Alignment(), TdxRichEditParagraphAlignment::Right);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Area);
    // Source is shared by the cases and keeps its earlier edits. Clearing the history makes the
    // step count below belong to this case alone, so it is 1 each time rather than 1, 2, 3.
    Model()->History()->Clear();
    EXPECT_EQ(Show(Source,
                   [&](TdxRichEditDialogFormBase& AForm) {
                     Select(AForm, "cmbApplyTo", c.Area);
                     c.Edit(AForm);
                     PressOk(AForm);
                   }),
              mrOk);
    TdxTableConditionalStyle* area = Area(Source, c.Value);
    // Stops the test before a null area is passed to the check, which takes it by reference.
    ASSERT_NE(area, nullptr);
    c.Check(*area);
    EXPECT_EQ(UndoSteps(), 1);
  }
  EXPECT_EQ(Area(Source, TArea::WholeTable), nullptr) << "only the edited areas are created";
}

TEST_F(TableStyleDialogTest, TheFontControlsShowTheAreaAndARefusedSizeWritesNothing) {
  // The font is set on Source itself, not on an area. The header row has no values of its own, so
  // its controls show these: a doubled size of 22 appears as 11.
  Prepare([this] {
    TdxCharacterProperties* character = Source->CharacterProperties();
    character->SetFontName(u"Liberation Mono");
    character->SetDoubleFontSize(22);
    character->SetForeColor(0xFF0070C0);
  });
  // The two refusals differ: abc is no number at all, while 2000 is a number above the upper limit
  // of 1638. Each gives its own warning.
  struct TCase {
    const char* Typed;
    const char16_t* Warning;
  } cases[] = {{"abc", u"This is not a valid number."},
               {"2000", u"The number must be between 1 and 1638."}};
  Show(Source, [&](TdxRichEditDialogFormBase& AForm) {
    auto* size = Find<QComboBox>(AForm, "cmbFontSize");
    EXPECT_EQ(Find<QComboBox>(AForm, "cmbFontEdit")->currentText(),
              QStringLiteral("Liberation Mono"));
    EXPECT_EQ(size->currentText(), QStringLiteral("11"));
    EXPECT_EQ(Find<TdxColorEdit>(AForm, "cmbFontColor")->Value(), 0xFF0070C0u);
    EXPECT_EQ(size->findText(QStringLiteral("72")), size->count() - 1) << "the predefined sizes";
    Select(AForm, "cmbApplyTo", "Header row");
    // After a refusal the box must show 11 again, so the second case starts from the same state as
    // the first. Neither entry may create the header row's area, which is checked once the dialog
    // has closed.
    for (const TCase& c : cases) {
      Messages.Warnings.clear();
      Type(AForm, "cmbFontSize", c.Typed);
      EXPECT_EQ(Messages.Warnings, std::vector<String>{c.Warning}) << c.Typed;
      EXPECT_EQ(size->currentText(), QStringLiteral("11")) << "the area's size comes back";
    }
    // Ending the typing of the name the box shows changes nothing.
    Type(AForm, "cmbFontEdit", "Liberation Mono");
    PressOk(AForm);
  });
  EXPECT_EQ(Area(Source, TArea::FirstRow), nullptr);
}

TEST_F(TableStyleDialogTest, TheBorderCommandsApplyTheChosenStyleWidthAndColour) {
  auto left = [](TdxBordersBase* ABorders) { return ABorders->LeftBorder(); };
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    auto* style = Find<QComboBox>(AForm, "cmbTableBorderLineStyle");
    // The weight is held in twentieths of a point, so 0.5 pt reads as 10 here and 1.5 pt as 30
    // further down.
    auto* weight = Find<TdxBorderLineWeightComboBox>(AForm, "cmbTableBorderLineWeight");
    // No left border: single lines of 0.5 pt, and no "none" to choose.
    EXPECT_EQ(style->currentData().toInt(), int(TdxBorderLineStyle::Single));
    EXPECT_EQ(style->findData(int(TdxBorderLineStyle::None)), -1);
    EXPECT_EQ(weight->Value(), 10);
    Select(AForm, "cmbApplyTo", "Header row");
    // Style, weight and colour are chosen before the action is triggered because the command draws
    // with the line the controls hold at that moment. Choosing them does not change a border by
    // itself.
    style->setCurrentIndex(style->findData(int(TdxBorderLineStyle::Double)));
    // Matched by the start of the text, since the number is not the whole of the item's text.
    weight->setCurrentIndex(weight->findText(QStringLiteral("1.5"), Qt::MatchStartsWith));
    PickColor(AForm, "cmbTableBorderLineColor", 0xFFFF0000);
    Trigger(AForm, "aToggleTableCellsOutsideBorder");
    EXPECT_EQ(Find<QToolButton>(AForm, "btnTableBorders")->defaultAction()->objectName(),
              QStringLiteral("aToggleTableCellsOutsideBorder"));
    PressOk(AForm);
  });
  TdxTableConditionalStyle* area = Area(Source, TArea::FirstRow);
  ASSERT_NE(area, nullptr);
  // This pointer is used again after the later dialogs. That works because OK writes into the
  // existing area; if it replaced the area, the checks further down would read a dead object.
  TdxBordersBase* borders = area->TableCellProperties()->Borders();
  for (TdxBorderBase* side : {borders->LeftBorder(), borders->RightBorder(), borders->TopBorder(),
                              borders->BottomBorder()}) {
    EXPECT_EQ(side->Style(), TdxBorderLineStyle::Double);
    EXPECT_EQ(side->Width(), 30);
    EXPECT_EQ(side->Color(), 0xFFFF0000u);
  }
  // The outside command must leave the inside lines alone, so the double line may not show up
  // here.
  EXPECT_NE(borders->InsideHorizontalBorder()->Style(), TdxBorderLineStyle::Double);
  EXPECT_EQ(UndoSteps(), 1);

  // Reopened, the area's left border is what the controls start from.
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Select(AForm, "cmbApplyTo", "Header row");
    EXPECT_EQ(Find<QComboBox>(AForm, "cmbTableBorderLineStyle")->currentData().toInt(),
              int(TdxBorderLineStyle::Double));
    EXPECT_EQ(Find<TdxBorderLineWeightComboBox>(AForm, "cmbTableBorderLineWeight")->Value(), 30);
    EXPECT_EQ(Find<TdxColorEdit>(AForm, "cmbTableBorderLineColor")->Value(), 0xFFFF0000u);
    // No line is chosen in this run. The inside border gets the double line of width 30 purely
    // from what the controls loaded, and the left border must keep its own.
    Trigger(AForm, "aToggleTableCellsInsideHorizontalBorder");
    PressOk(AForm);
  });
  EXPECT_EQ(left(borders)->Style(), TdxBorderLineStyle::Double);
  EXPECT_EQ(borders->InsideHorizontalBorder()->Style(), TdxBorderLineStyle::Double);
  EXPECT_EQ(borders->InsideHorizontalBorder()->Width(), 30);

  // Cleared sides show, and apply, single lines: the list has no "none".
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Select(AForm, "cmbApplyTo", "Header row");
    Trigger(AForm, "aResetTableCellsBorders");
    PressOk(AForm);
  });
  // The next run depends on a cleared left border, so the test stops here if the reset did not
  // reach the document.
  ASSERT_EQ(left(borders)->Style(), TdxBorderLineStyle::None);
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Select(AForm, "cmbApplyTo", "Header row");
    EXPECT_EQ(Find<QComboBox>(AForm, "cmbTableBorderLineStyle")->currentData().toInt(),
              int(TdxBorderLineStyle::Single));
    // The controls fall back to a single line of width 10 when the border is cleared, and the
    // action applies that line, not the double one used before the reset.
    Trigger(AForm, "aToggleTableCellsLeftBorder");
    PressOk(AForm);
  });
  EXPECT_EQ(left(borders)->Style(), TdxBorderLineStyle::Single);
  EXPECT_EQ(left(borders)->Width(), 10);
}

// The tab stops reach the document's style on OK, and the dialog opens on
// the style's own, which an OK without the tabs dialog keeps.
TEST_F(TableStyleDialogTest, TabsAreWrittenToTheStyleAndKeptWhenNotEdited) {
  // Reads the positions from the document's style at each call, so one lambda serves after every
  // dialog. GetTabs hands over its own object, which the unique_ptr frees on return.
  auto positions = [this] {
    std::vector<int32_t> result;
    const std::unique_ptr<TdxTabFormattingInfo> tabs = Source->Tabs()->GetTabs();
    for (int32_t i = 0; i < tabs->Count(); ++i)
      result.push_back(tabs->GetItem(i).Position());
    return result;
  };
  // Builds a script that adds one tab through the tabs dialog. The expected count is the number of
  // tabs the dialog must open with: 0 on the first run and 1 on the last, when the tab at 720 has
  // been loaded from the style.
  auto addTab = [](int32_t APosition, int32_t AExpectedCount) {
    // Captured by value because the returned script runs after addTab has returned and its
    // parameters are gone. The event handler inside copies them again for the same reason.
    return [=](TdxRichEditDialogFormBase& AForm) {
      auto* preview = Find<TdxSimpleRichEditControl>(AForm, "PreviewRichEditControl");
      preview->DialogHost()->OnTabsFormShowing().Add(
          [=](void*, TdxTabsFormShowingEventArgs& AArgs) {
            EXPECT_EQ(AArgs.ControllerParameters()->TabInfo()->Count(), AExpectedCount);
            AArgs.ControllerParameters()->TabInfo()->Add(TdxTabInfo(APosition));
            AArgs.SetHandled(true);
            AArgs.SetDialogResult(mrOk);
          });
      Trigger(AForm, "aTabsDialog");
      PressOk(AForm);
    };
  };
  Show(Source, addTab(720, 0));
  EXPECT_EQ(positions(), std::vector<int32_t>{720});
  EXPECT_EQ(UndoSteps(), 1);
  // This run never opens the tabs dialog and changes just bold. OK still writes the style, so the
  // tab at 720 survives only if the form loaded the style's tabs when it opened.
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    Find<QToolButton>(AForm, "btnToggleFontBold")->click();
    PressOk(AForm);
  });
  EXPECT_EQ(positions(), std::vector<int32_t>{720});
  Show(Source, addTab(1440, 1));
  EXPECT_EQ(positions(), (std::vector<int32_t>{720, 1440}));
}

TEST_F(TableStyleDialogTest, ThePreviewTakesTheOpenersMeasurementUnit) {
  // Set on the opener before the dialog is shown, because the preview is a separate control with a
  // unit of its own that has to be taken over from the opener.
  Control.SetMeasurementUnit(TdxRichEditDocumentUnit::Centimeter);
  Show(Source, [](TdxRichEditDialogFormBase& AForm) {
    auto* preview = Find<TdxSimpleRichEditControl>(AForm, "PreviewRichEditControl");
    EXPECT_EQ(preview->InnerControlObject()->MeasurementUnit(),
              TdxRichEditDocumentUnit::Centimeter);
  });
}

} // namespace
} // namespace zendrel::test
