// The base form, its editors and the modal runner, on real widgets
// offscreen.
#include <gtest/gtest.h>

#include <QtGui/QFocusEvent>
#include <QtGui/QFontDatabase>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogFormBase.h"
#include "dialogs/framework/DialogStrings.h"
#include "engine/control/InnerControl.h"
#include "engine/control/dialogs/FormControllerParameters.h"
#include "engine/model/DocumentModel.h"
#include "engine/units/UIUnit.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// What the test form edits.
struct TFormValues {
  // At 1440 twips to the inch this is half an inch, so a form working in inches shows it as 0.5".
  int32_t Indent = 720; // twips
  int32_t Count = 5;
  // One of the values given to the combo's items in InitializeForm; 2 selects "Hanging".
  int32_t Kind = 2;
  // Empty stands for undetermined and shows as a partially checked box.
  std::optional<bool> Bold;
  std::optional<TdxAlphaColor> Color;
};

// Edits a copy of the caller's values and writes it back whole in ApplyChanges. Until then the
// source stays as it was, which is what the tests of Cancel and of refused input rely on. The
// source must outlive the controller.
class TFormTestController : public TdxFormController {
public:
  explicit TFormTestController(TFormValues* ASource) : Source(ASource), Values(*ASource) {}
  void ApplyChanges() override { *Source = Values; }
  TFormValues* Source;
  TFormValues Values;
};

class TFormTestParameters : public TdxFormControllerParameters {
public:
  // Without a control the form has no unit to follow and opens in inches.
  explicit TFormTestParameters(TFormValues* AValues, IdxRichEditControl* AControl = nullptr)
      : TdxFormControllerParameters(AControl), Values(AValues) {}
  TFormValues* Values;
};

// A small form with one editor of each kind under test. UpdateFormCore loads the editors from the
// controller's copy, ValidateForm stores them back into it, and the controller's ApplyChanges
// hands the copy to the caller.
class TFormTestForm : public TdxRichEditDialogFormBase {
public:
  explicit TFormTestForm(QWidget* AOwner = nullptr) : TdxRichEditDialogFormBase(AOwner) {
    auto* layout = new QVBoxLayout(this);
    Caption = new QLabel(this);
    Caption->setObjectName("lblIndent");
    // Created before the other editors, since findChild goes through children in the order they
    // were made: a search for any QLineEdit meets this box first. The object names serve the
    // searches by name.
    seIndent = new TdxMeasurementUnitEdit(this);
    seIndent->setObjectName("seIndent");
    seCount = new TdxIntegerEdit(this);
    seCount->setObjectName("seCount");
    seCount->SetRange(1, 63);
    cmbKind = new TdxValueComboBox(this);
    cmbKind->setObjectName("cmbKind");
    cbBold = new TdxTriStateCheckBox(this);
    cbBold->setObjectName("cbBold");
    ceColor = new TdxColorEdit(this);
    ceColor->setObjectName("ceColor");
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Caption, seIndent, seCount, cmbKind, cbBold, ceColor})
      layout->addWidget(widget);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    AddOkCancelButtons(buttons);
    // These handlers count without looking at Subscribed, so a count of 0 after loading also
    // proves that the editors' setters raise no OnChange.
    seIndent->OnChange = [this] { ++Changes; };
    seCount->OnChange = [this] { ++Changes; };
    cbBold->OnChange = [this] { ++Changes; };
    ceColor->OnChange = [this] { ++Changes; };
    // Qt emits currentIndexChanged for changes made by code too, so filling the combo or selecting
    // the loaded value could count as an edit. Subscribed keeps those out.
    connect(cmbKind, &QComboBox::currentIndexChanged, this, [this] {
      if (Subscribed)
        ++Changes;
    });
  }
  // The cast holds because CreateController makes no other type of controller.
  TFormTestController* TestController() const {
    return static_cast<TFormTestController*>(Controller());
  }

  QLabel* Caption;
  TdxMeasurementUnitEdit* seIndent;
  TdxIntegerEdit* seCount;
  TdxValueComboBox* cmbKind;
  TdxTriStateCheckBox* cbBold;
  TdxColorEdit* ceColor;
  int Changes = 0;
  bool Subscribed = false;

protected:
  // Initialize must be given a TFormTestParameters, as the cast is unchecked. The controller takes
  // just the pointer to the values, so it does not depend on the parameters object, which OpenForm
  // destroys on return.
  std::unique_ptr<TdxFormController>
  CreateController(TdxFormControllerParameters* AParameters) override {
    return std::make_unique<TFormTestController>(
        static_cast<TFormTestParameters*>(AParameters)->Values);
  }
  void ApplyLocalization() override {
    TdxRichEditDialogFormBase::ApplyLocalization();
    SetFormCaption(sdxRichEditParagraphDialogForm);
    SetCaption(Caption, sdxRichEditParagraphDialogLeft);
  }
  void InitializeForm() override {
    // The step is 0.1 and the limits are -22 and 22 inches, both included; the upper one is 22 *
    // 1440 = 31680 twips.
    AddMeasurementUnitEdit(seIndent, DocumentUnitToMeasurementType(UnitType()),
                           CreateMeasurementHelper(0.1, 2, -22, 22));
    cmbKind->Populate([](TdxValueComboBox& ACombo) {
      ACombo.AddItemValue(u"None", 0);
      ACombo.AddItemValue(u"First line", 1);
      ACombo.AddItemValue(u"Hanging", 2);
    });
  }
  // Loading through the editors' setters and a combo's own signal.
  void SubscribeControlsEvents() override { Subscribed = true; }
  void UnsubscribeControlsEvents() override { Subscribed = false; }
  // Reads the controller's copy, not the caller's values. SetEditValue turns the twips into the
  // unit the form shows.
  void UpdateFormCore() override {
    const TFormValues& values = TestController()->Values;
    SetEditValue(seIndent, values.Indent);
    seCount->SetValue(values.Count);
    cmbKind->SelectItemByValue(values.Kind);
    cbBold->SetValue(values.Bold);
    ceColor->SetValue(values.Color);
  }
  // The base's check comes first and a failure ends the validation, so a refused measurement gives
  // one message and the count is not looked at. The copy is written after both checks have passed,
  // never in part.
  bool ValidateForm() override {
    if (!TdxRichEditDialogFormBase::ValidateForm() || !ValidateNumber(seCount, 1, 63))
      return false;
    TFormValues& values = TestController()->Values;
    // An empty measurement is already refused by the base's check, so the 0 is a fallback for the
    // optional and not a way to clear the indent.
    values.Indent = GetEditValue(seIndent, false).value_or(0);
    values.Count = seCount->Value().value_or(0);
    // With no item selected this stores -1 in Kind.
    cmbKind->TryGetItemValue(values.Kind);
    values.Bold = cbBold->Value();
    values.Color = ceColor->Value();
    return true;
  }
};

class DialogFormBaseTest : public ::testing::Test {
protected:
  // Qt needs its application object before the first widget is constructed.
  void SetUp() override { test::EnsureDialogApplication(); }

  // The form edits the fixture's Values through a pointer, but its controller copies them during
  // Initialize. A test must therefore set Values before calling this; later changes do not reach
  // the form.
  std::unique_ptr<TFormTestForm> OpenForm() {
    auto form = std::make_unique<TFormTestForm>();
    TFormTestParameters parameters(&Values);
    form->Initialize(&parameters);
    return form;
  }

  TFormValues Values;
  test::RecordingMessages Messages;
};

TEST_F(DialogFormBaseTest, OpensInInchesWithCaptionsAndLoadsWithoutChangeHandlers) {
  Values.Bold = std::nullopt;
  auto form = OpenForm();
  // The form has neither owner nor control here, so this is the default unit.
  EXPECT_EQ(form->UnitType(), TdxRichEditDocumentUnit::Inch);
  EXPECT_EQ(form->windowTitle(), "Paragraph");
  EXPECT_EQ(form->Caption->text(), "&Left:");
  EXPECT_EQ(form->OkButton()->text(), "OK");
  EXPECT_EQ(form->CancelButton()->text(), "Cancel");
  EXPECT_EQ(form->seIndent->Text(), u"0.5\"");
  EXPECT_EQ(form->cmbKind->currentText(), "Hanging");
  EXPECT_EQ(form->cbBold->checkState(), Qt::PartiallyChecked);
  // The combo did move to "Hanging" while loading; its signal was left out because the events were
  // not yet subscribed.
  EXPECT_EQ(form->Changes, 0);
  // The user's edits do raise them.
  form->seIndent->Editor()->setText("1\"");
  form->cmbKind->setCurrentIndex(0);
  // One for the new indent text and one for the combo going from index 2 to 0.
  EXPECT_EQ(form->Changes, 2);
}

TEST_F(DialogFormBaseTest, TheControlsUnitIsShownWithDocumentUnitsAsInches) {
  struct TCase {
    TdxRichEditDocumentUnit ControlUnit;
    TdxRichEditDocumentUnit Shown;
    const Char* Indent; // 720 twips
  };
  // Half an inch is 36 points or 1.27 centimetres. Document units are not shown to the user, so
  // that case falls back to inches.
  const TCase cases[] = {
      {TdxRichEditDocumentUnit::Document, TdxRichEditDocumentUnit::Inch, u"0.5\""},
      {TdxRichEditDocumentUnit::Point, TdxRichEditDocumentUnit::Point, u"36 pt"},
      {TdxRichEditDocumentUnit::Centimeter, TdxRichEditDocumentUnit::Centimeter, u"1.27 cm"},
  };
  for (const TCase& c : cases) {
    // Declared before the form so that it is destroyed after it: the control is the form's owner,
    // and the form uses the control's unit converter.
    TdxRichEditControl control;
    control.InnerControlObject()->SetMeasurementUnit(c.ControlUnit);
    TFormTestForm form(&control);
    TFormTestParameters parameters(&Values, &control);
    form.Initialize(&parameters);
    EXPECT_EQ(form.UnitType(), c.Shown);
    EXPECT_EQ(form.seIndent->Text(), c.Indent);
    // Compares addresses: the form shares the control's converter instead of making one of its
    // own.
    EXPECT_EQ(&form.GetUnitConverter(), control.DocumentModel()->UnitConverter());
  }
}

TEST_F(DialogFormBaseTest, ScriptedRunnerActsOnTheRealFormAndOkAppliesTheEdits) {
  auto form = OpenForm();
  // ShowModal is not told about the runner; it is enough that the runner exists when the form is
  // shown, so it has to be constructed first.
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    // An empty indent is refused when the form is validated, not while it is edited, so this
    // passing state leaves no warning.
    AForm.findChild<QLineEdit*>()->clear(); // the indent box comes first
    auto* indent = AForm.findChild<TdxMeasurementUnitEdit*>("seIndent");
    indent->Editor()->setText("22\""); // exactly at the maximum
    AForm.findChild<TdxValueComboBox*>("cmbKind")->SelectItemByValue(1);
    // Bold starts undetermined, and the first click makes it true.
    AForm.findChild<TdxTriStateCheckBox*>("cbBold")->click();
    AForm.findChild<QPushButton*>("btnOK")->click();
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(runner.RunCount(), 1);
  // 22 inches * 1440 twips, so the maximum itself is accepted.
  EXPECT_EQ(Values.Indent, 31680);
  EXPECT_EQ(Values.Kind, 1);
  EXPECT_EQ(Values.Bold, std::optional<bool>(true));
  EXPECT_TRUE(Messages.Warnings.empty());
}

TEST_F(DialogFormBaseTest, RefusedValuesKeepTheFormOpenWithTheSharedMessages) {
  struct TCase {
    const char* Indent;
    const char* Count;
    const Char* Warning;
  };
  // "23" has no unit and is read in the form's inches, one above the maximum. An empty indent gets
  // the same message as one out of range. 64 is a number outside 1 to 63, while 1.5 is no whole
  // number and gets a message of its own.
  const TCase cases[] = {
      {"23", "5", u"The measurement must be between -22\" and 22\"."},
      {"", "5", u"The measurement must be between -22\" and 22\"."},
      {"1", "64", u"The number must be between 1 and 63."},
      {"1", "1.5", u"This is not a valid number."},
  };
  for (const TCase& c : cases) {
    // The fixture is shared by the cases of this loop, so values and warnings start afresh for
    // each.
    Values = TFormValues();
    Messages.Warnings.clear();
    auto form = OpenForm();
    TdxScriptedModalRunner runner([&c](TdxRichEditDialogFormBase& AForm) {
      AForm.findChild<TdxMeasurementUnitEdit*>("seIndent")->Editor()->setText(c.Indent);
      AForm.findChild<TdxIntegerEdit*>("seCount")->Editor()->setText(c.Count);
      AForm.findChild<QPushButton*>("btnOK")->click();
    });
    // The refused OK does not close the form. The script then ends with the form still open, and
    // ShowModal returns mrCancel.
    EXPECT_EQ(form->ShowModal(), mrCancel) << c.Indent << " " << c.Count;
    // Comparing the whole list also shows that no second warning followed the first.
    EXPECT_EQ(Messages.Warnings, std::vector<String>{c.Warning}) << c.Indent << " " << c.Count;
    EXPECT_EQ(Values.Indent, 720); // nothing applied
  }
}

TEST_F(DialogFormBaseTest, LeavingARefusedMeasurementKeepsTheFocusExceptForCancel) {
  auto form = OpenForm();
  form->show();
  form->activateWindow();
  // Keyboard focus exists only in an active window; without this wait the hasFocus checks would
  // fail.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->seIndent->setFocus();
  ASSERT_TRUE(form->seIndent->hasFocus());
  form->seIndent->Editor()->setText("40");
  form->seCount->setFocus();
  // Lets pending events run, so that the focus has settled before it is checked.
  QApplication::processEvents();
  EXPECT_EQ(Messages.Warnings,
            std::vector<String>{u"The measurement must be between -22\" and 22\"."});
  EXPECT_TRUE(form->seIndent->hasFocus());
  // The box still holds the refused 40, yet moving to Cancel asks nothing: the user can always
  // leave the form without correcting the value.
  form->CancelButton()->setFocus();
  EXPECT_EQ(Messages.Warnings.size(), 1u);
  form->seIndent->setFocus();
  form->seIndent->Editor()->setText("2");
  form->seCount->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Messages.Warnings.size(), 1u);
  EXPECT_TRUE(form->seCount->hasFocus());
}

TEST_F(DialogFormBaseTest, CancelAppliesNothing) {
  auto form = OpenForm();
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    // A value that OK would accept, so the unchanged 720 below is due to Cancel and not to a
    // refusal.
    AForm.findChild<TdxMeasurementUnitEdit*>("seIndent")->Editor()->setText("2");
    AForm.findChild<QPushButton*>("btnCancel")->click();
  });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(Values.Indent, 720);
}

TEST_F(DialogFormBaseTest, SpinButtonsStepWithinTheRange) {
  auto form = OpenForm();
  // 0.5 plus one step of 0.1.
  form->seIndent->stepBy(1);
  EXPECT_EQ(form->seIndent->Text(), u"0.6\"");
  // A full step would give 22.05, so the result stops at the maximum of 22.
  form->seIndent->Editor()->setText("21.95\"");
  form->seIndent->stepBy(1);
  EXPECT_EQ(form->seIndent->Text(), u"22\"");
  form->seCount->SetValue(63);
  form->seCount->stepBy(1);
  EXPECT_EQ(form->seCount->Value(), 63);
}

TEST_F(DialogFormBaseTest, ValueComboSelectsByValueOnly) {
  auto form = OpenForm();
  TdxValueComboBox& combo = *form->cmbKind;
  int32_t value = 0;
  combo.SelectItemByValue(7);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_FALSE(combo.TryGetItemValue(value));
  // A failed lookup still writes to its argument: the 0 from above is replaced by -1.
  EXPECT_EQ(value, -1);
  combo.SelectItemByValue(1);
  EXPECT_TRUE(combo.TryGetItemValue(value));
  EXPECT_EQ(value, 1);
  // No item has the value -1, so passing on what a failed lookup wrote clears the selection again.
  combo.SelectItemByValue(-1);
  EXPECT_EQ(combo.currentIndex(), -1);

  TdxValueComboBox empty;
  empty.Populate([](TdxValueComboBox& ACombo) { ACombo.AddItemValue(u"Only", 9); });
  // Populate selects the first item when there is one; an empty list stays at -1.
  EXPECT_EQ(empty.currentIndex(), 0);
  TdxValueComboBox none;
  none.Populate([](TdxValueComboBox&) {});
  EXPECT_EQ(none.currentIndex(), -1);
}

TEST_F(DialogFormBaseTest, TriStateCheckLeavesTheUndeterminedStateAtTheFirstClick) {
  TdxTriStateCheckBox check;
  check.SetValue(std::nullopt);
  EXPECT_EQ(check.Value(), std::nullopt);
  // Qt's own three-state box would come back to the partial state on the third click. This one
  // goes from undetermined to checked and then alternates between checked and unchecked.
  check.click();
  EXPECT_EQ(check.Value(), std::optional<bool>(true));
  check.click();
  EXPECT_EQ(check.Value(), std::optional<bool>(false));
  check.click();
  EXPECT_EQ(check.Value(), std::optional<bool>(true));
}

TEST_F(DialogFormBaseTest, ColorEditPicksWithoutAlphaAndAutoSetsNoColor) {
  TdxColorEdit edit;
  int changes = 0;
  edit.OnChange = [&changes] { ++changes; };
  EXPECT_EQ(edit.AutoButton()->text(), "Auto");
  EXPECT_EQ(edit.EllipsisButton()->text(), QString::fromUtf8("\u2026"));
  std::optional<TdxAlphaColor> offered;
  // Stands in for the colour dialog: it records the colour it was offered and returns the choice,
  // where an empty result means cancelled.
  edit.PickColor = [&offered](std::optional<TdxAlphaColor> ACurrent,
                              QWidget*) -> std::optional<TdxAlphaColor> {
    offered = ACurrent;
    return 0xFFFF0000;
  };
  edit.SetValue(0xFF00FF00);
  edit.EllipsisButton()->click();
  EXPECT_EQ(offered, std::optional<TdxAlphaColor>(0xFF00FF00));
  EXPECT_EQ(edit.Value(), std::optional<TdxAlphaColor>(0xFFFF0000));
  edit.AutoButton()->click();
  EXPECT_EQ(edit.Value(), std::nullopt);
  // One for the picked colour and one for Auto; SetValue did not count.
  EXPECT_EQ(changes, 2);
  edit.PickColor = [](std::optional<TdxAlphaColor>, QWidget*) { return std::nullopt; };
  edit.EllipsisButton()->click(); // cancelled: unchanged
  EXPECT_EQ(changes, 2);
}

TEST_F(DialogFormBaseTest, FontNameComboListsTheSourceFamilies) {
  SetFontFamiliesSource([] { return QStringList{"Liberation Sans", "Liberation Serif", "Noto"}; });
  TdxRichEditFontNameComboBox combo;
  EXPECT_EQ(combo.count(), 3);
  // The match ignores case and FontName then gives the family's own spelling.
  combo.SetFontName(u"liberation serif");
  EXPECT_EQ(combo.FontName(), u"Liberation Serif");
  // A name missing from the list selects nothing, but it is kept, so a document's font is not lost
  // on a machine without it.
  combo.SetFontName(u"Not Installed");
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.FontName(), u"Not Installed");
  // The source is shared by the whole process. Resetting it brings back the installed fonts for
  // the lines below and for later tests.
  SetFontFamiliesSource(nullptr);
  for (const QString& family : InstalledFontFamilies())
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(family)) << family.toStdString();
}

TEST_F(DialogFormBaseTest, FontNameComboListsTheSixFontsChosenLastFirst) {
  SetFontFamiliesSource([] {
    return QStringList{"Font A", "Font B", "Font C", "Font D",
                       "Font E", "Font F", "Font G", "Font H"};
  });
  TdxRichEditFontNameComboBox combo;
  combo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
  // The list above the separator, latest first; empty without one.
  auto recent = [&combo] {
    QStringList result;
    for (int i = 0; i < combo.count() && !combo.itemText(i).isEmpty(); ++i)
      result << combo.itemText(i);
    // Nine entries are not recent ones: the eight families and the separator, whose text is empty
    // and ends the loop. With six recent fonts the combo has 15 entries, and 15 - 9 = 6. With no
    // separator the loop runs through all 8, which does not equal 8 - 9.
    return result.size() == combo.count() - 9 ? result : QStringList{"(no separator)"};
  };
  auto type = [&combo](const QString& AName) {
    // Typing would otherwise add to the name already in the box.
    combo.lineEdit()->clear();
    QTest::keyClicks(&combo, AName);
    QTest::keyClick(&combo, Qt::Key_Return);
  };
  EXPECT_EQ(combo.count(), 8);
  // Seven choices for six places: "Font A", the oldest, drops out.
  for (const char* name : {"Font A", "Font B", "Font C", "Font D", "Font E", "Font F", "Font G"})
    type(QString::fromLatin1(name));
  EXPECT_EQ(recent(), (QStringList{"Font G", "Font F", "Font E", "Font D", "Font C", "Font B"}));
  EXPECT_EQ(combo.FontName(), u"Font G");

  // Chosen again from the list it moves to the top.
  combo.showPopup();
  QAbstractItemView* list = combo.view();
  // A recent font is in the combo twice. findText returns the first match, which is the entry
  // above the separator, so the click is on the recent list itself.
  const QModelIndex item = list->model()->index(combo.findText("Font D", Qt::MatchExactly), 0);
  // The item must be scrolled into view for its rectangle to lie where the viewport can be
  // clicked.
  list->scrollTo(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(recent(), (QStringList{"Font D", "Font G", "Font F", "Font E", "Font C", "Font B"}));
  EXPECT_EQ(combo.FontName(), u"Font D");

  // A name that is not installed is no choice.
  type("Font Z");
  EXPECT_EQ(recent(), (QStringList{"Font D", "Font G", "Font F", "Font E", "Font C", "Font B"}));

  // Stepping with the keys leaves the order until the user leaves.
  combo.SetFontName(u"Font H");
  // "Font H" is not among the recent fonts, so its one entry is in the full list, with "Font G"
  // right above it.
  QTest::keyClick(&combo, Qt::Key_Up);
  EXPECT_EQ(combo.FontName(), u"Font G");
  EXPECT_EQ(recent(), (QStringList{"Font D", "Font G", "Font F", "Font E", "Font C", "Font B"}));
  // Leaving the combo is simulated by the event alone, which spares a second widget to take the
  // focus.
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(&combo, &leave);
  EXPECT_EQ(recent(), (QStringList{"Font G", "Font D", "Font F", "Font E", "Font C", "Font B"}));
  EXPECT_EQ(combo.FontName(), u"Font G");
  // Or confirms with Enter.
  combo.SetFontName(u"Font H");
  QTest::keyClick(&combo, Qt::Key_Up);
  // From H over G to F; Return then takes F, where the selection stopped, to the top.
  QTest::keyClick(&combo, Qt::Key_Up);
  EXPECT_EQ(recent(), (QStringList{"Font G", "Font D", "Font F", "Font E", "Font C", "Font B"}));
  QTest::keyClick(&combo, Qt::Key_Return);
  EXPECT_EQ(recent(), (QStringList{"Font F", "Font G", "Font D", "Font E", "Font C", "Font B"}));
  EXPECT_EQ(combo.FontName(), u"Font F");
  SetFontFamiliesSource(nullptr);
}

// The tests' fonts have the URW families in two formats, which the font
// database tells apart by foundry ("C059 [urw]"): each is listed once, by
// its family name.
TEST_F(DialogFormBaseTest, InstalledFamiliesAreListedOnceByFamilyName) {
  // No source is set here, so these are the fonts of the machine the test runs on.
  const QStringList families = InstalledFontFamilies();
  for (const char* family : {"C059", "D050000L", "Liberation Sans"})
    EXPECT_EQ(families.count(QString::fromLatin1(family)), 1) << family;
  for (const QString& family : families)
    EXPECT_FALSE(family.contains(u'[')) << family.toStdString();
  TdxRichEditFontNameComboBox combo;
  EXPECT_EQ(combo.count(), families.size());
  combo.SetFontName(u"c059");
  EXPECT_EQ(combo.FontName(), u"C059");
}

TEST_F(DialogFormBaseTest, EveryRegisteredDialogsOkFollowsATranslation) {
  // The registry outlives the test. The count of 2 below needs it empty at the start, and the
  // forms are unregistered at the end for the same reason.
  RegisterDialogForm(TdxRichEditDialog::Paragraph,
                     [](QWidget* AOwner) { return std::make_unique<TFormTestForm>(AOwner); });
  RegisterDialogForm(TdxRichEditDialog::Font,
                     [](QWidget* AOwner) { return std::make_unique<TFormTestForm>(AOwner); });
  ASSERT_EQ(RegisteredDialogForms().size(), 2u);
  // Set before the forms are created, so that they pick up the translated caption when they are
  // initialized.
  SetResString(sdxRichEditDialogButtonOK, u"&Jawohl");
  for (TdxRichEditDialog dialog : RegisteredDialogForms()) {
    // Through the editor control's seam, as its show routines create forms.
    std::unique_ptr<IdxRichEditDialogForm> form = CreateRichEditDialogForm(dialog, nullptr);
    ASSERT_NE(form, nullptr);
    TFormTestParameters parameters(&Values);
    form->Initialize(&parameters);
    // The seam returns the dialog interface; the cast reaches the widget side of the same object,
    // where the buttons can be found.
    auto* widget = dynamic_cast<QWidget*>(form.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->findChild<QPushButton*>("btnOK")->text(), "&Jawohl");
    EXPECT_EQ(widget->findChild<QPushButton*>("btnCancel")->text(), "Cancel");
  }
  // A form initialized after the reset shows the built-in caption again.
  ResetResString(sdxRichEditDialogButtonOK);
  auto again = CreateDialogForm(TdxRichEditDialog::Font, nullptr);
  TFormTestParameters parameters(&Values);
  again->Initialize(&parameters);
  EXPECT_EQ(again->OkButton()->text(), "OK");
  UnregisterDialogForm(TdxRichEditDialog::Paragraph);
  UnregisterDialogForm(TdxRichEditDialog::Font);
  EXPECT_TRUE(RegisteredDialogForms().empty());
  // A dialog with no registered form yields null instead of a form.
  EXPECT_EQ(CreateRichEditDialogForm(TdxRichEditDialog::Font, nullptr), nullptr);
}

} // namespace
} // namespace zendrel
