// The Layout dialog on a real editor control, opened through the
// show-layout command (or the control's routine) over a picture and run by
// the scripted runner: what it shows for inline and floating pictures, the
// rules that enable its pages, and what OK writes back.
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <functional>
#include <string>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/objects/FloatingObjectLayoutDialog.h"
#include "dialogs/objects/ObjectDialogForms.h"
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/DialogCommands.h"
// clang-format on
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDeferredChanges.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/FloatingObjectAnchorRun.h"
#include "engine/objects/FloatingObjectProperties.h"
#include "engine/objects/InlinePictureRun.h"
#include "engine/objects/OfficeImage.h"
#include "engine/objects/PictureFloatingObjectContent.h"
#include "engine/objects/ShapeFormatting.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/units/UnitConverter.h"
#include "platform/core/StringUtils.h"
#include "platform/drawing/Imaging.h"
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

using TForm = TdxFloatingObjectLayoutDialogForm;
using THAlign = TdxRichEditShapeHorizontalAlignment;
using TVAlign = TdxRichEditShapeVerticalAlignment;
using THPos = TdxRichEditShapeRelativeHorizontalPosition;
using TVPos = TdxRichEditShapeRelativeVerticalPosition;
using TWrap = TdxDrawingObjectTextWrapType;

// Each test hands a script to Open, which executes the command; the scripted runner calls that
// script with the form, so the clicks and checks inside it run before Execute returns, and checks
// on the document come after. Control and its document are built anew for each test and shared by
// the helpers. DialogApplicationFirst is a base and not a member because bases are constructed
// before members, so its set-up is done by the time Control, a widget, is built.
class FloatingObjectLayoutDialogTest : public ::testing::Test,
                                       private test::DialogApplicationFirst {
protected:
  // "ab", a 40 x 20 pixel picture, "cd"; the picture selected.
  void SetUp() override {
    RegisterObjectDialogForms();
    Model()->BeginUpdate();
    Main()->InsertText(0, u"abcd", false);
    auto image = std::make_unique<TdxOfficeImage>(
        TdxOfficeImageFormat::Png, Bitmap::Create(40, 20, 0xFF00FF00)->Encode(ImageEncoding::Png));
    std::unique_ptr<TdxOfficeImageReference> reference = Model()->CreateImage(image);
    // Position 2 lies between "ab" and "cd", so the document reads a 0, b 1, picture 2, c 3, d 4.
    // The picture takes one position, which is why the selection 2 to 3 covers just it.
    Picture = dynamic_cast<TdxInlinePictureRun*>(
        Main()->InsertInlinePicture(2, reference.get(), 100, 100, false));
    Model()->EndUpdate();
    // The set-up edits leave the history here, so a later Count() of 0 or 1 speaks of the dialog's
    // own writes alone.
    Model()->History()->Clear();
    Select(2, 3);
  }
  // Pairs with the registration in SetUp, so the forms registered for one test do not stay for the
  // next.
  void TearDown() override { UnregisterObjectDialogForms(); }

  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // Each run: text as it is, a picture "#", an anchor "@" (its picture's
  // content "@#").
  std::string Runs() const {
    // A space follows each run, the last one too. The untouched document therefore reads "ab # cd
    // ": the second closing space belongs to a final run whose text is empty.
    std::string result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i) {
      TdxTextRunBase* run = Main()->Runs()->GetItem(i);
      if (dynamic_cast<TdxInlinePictureRun*>(run))
        result += "#";
      else if (auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(run))
        result += anchor->PictureContent() ? "@#" : "@";
      else
        result += ToUtf8(Main()->GetRunText(i));
      result += " ";
    }
    return result;
  }
  // Gives the first anchor in run order, or null while the picture is still in line. The search is
  // repeated at each call, so a result taken before OK or an undo should not be kept in place of a
  // new call.
  TdxFloatingObjectAnchorRun* Anchor() const {
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i)
      if (auto* anchor = dynamic_cast<TdxFloatingObjectAnchorRun*>(Main()->Runs()->GetItem(i)))
        return anchor;
    return nullptr;
  }
  // The picture made floating by hand, anchored before "ab", placed at an
  // absolute offset from the page, and selected.
  TdxFloatingObjectAnchorRun* FloatAtPageOffset(int32_t AOffsetX) {
    // The inline picture is not removed: the anchor gets content made from the same image, and the
    // document then holds both, "@# ab # cd  ". Runs() compared before and after must allow for
    // the extra "#".
    Model()->BeginUpdate();
    TdxFloatingObjectAnchorRun* anchor = Main()->InsertFloatingObjectAnchor(0);
    anchor->SetContent(std::make_unique<TdxPictureFloatingObjectContent>(anchor, Picture->Image()));
    TdxFloatingObjectProperties* properties = anchor->FloatingObjectProperties();
    properties->SetTextWrapType(TWrap::Square);
    properties->SetHorizontalPositionType(THPos::Page);
    // With no alignment the dialog opens on the absolute position and shows the offset set next;
    // with an alignment such as Center it opens on the alignment choice.
    properties->SetHorizontalPositionAlignment(THAlign::None);
    properties->SetHorizontalOffset(AOffsetX);
    properties->SetVerticalPositionType(TVPos::Paragraph);
    properties->SetActualSize(TSize{600, 300});
    Model()->EndUpdate();
    // Cleared again, as the anchor and its properties were edits too and the tests count from
    // here.
    Model()->History()->Clear();
    // Replaces the selection that SetUp left on the inline picture, so the command opens for the
    // floating one.
    anchor->Select();
    return anchor;
  }
  // Shows the dialog once and runs AScript on it. The script has to end the dialog itself by
  // clicking OK or Cancel. An ASSERT inside it leaves just the script, so the checks after Open
  // still run.
  void Open(const std::function<void(TForm&)>& AScript, int32_t ARuns = 1) {
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TForm*>(&AForm);
      // A form of another type fails here and the script is skipped, so AScript can rely on the
      // reference it gets.
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
    TdxShowFloatingObjectLayoutOptionsFormCommand(&Control).Execute();
    // Without this count a command that showed no dialog would pass unnoticed, since none of the
    // script's expectations would have run.
    EXPECT_EQ(runner.RunCount(), ARuns);
  }
  static void Type(TdxMeasurementUnitEdit* AEdit, const char* AText) {
    // Insert writes over the selected text, so the old measurement is replaced and not extended:
    // "2\"" becomes "45", not "2\"45".
    AEdit->Editor()->selectAll();
    AEdit->Editor()->insert(QString::fromUtf8(AText));
  }
  int32_t Inches(float AValue) const {
    // The cast cuts off the fraction, so expected values made here are whole model units rounded
    // towards zero.
    return static_cast<int32_t>(Model()->UnitConverter()->InchesToModelUnitsF(AValue));
  }
  static QString Text(TdxMeasurementUnitEdit* AEdit) { return AEdit->Editor()->text(); }
  static std::optional<int32_t> Value(TdxValueComboBox* ACombo) {
    int32_t value = -1;
    return ACombo->TryGetItemValue(value) ? std::optional<int32_t>(value) : std::nullopt;
  }

  TdxRichEditControl Control;
  // Not owned: the run belongs to the document. Once the dialog has made the picture float, the
  // tests go through Anchor() and at most compare this pointer, without reading through it.
  TdxInlinePictureRun* Picture = nullptr;
  test::RecordingMessages Messages;
};

TEST_F(FloatingObjectLayoutDialogTest, AnInlinePictureGivenSquareWrappingFloatsAtTheSelection) {
  Open([](TForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Layout");
    EXPECT_EQ(AForm.lcgTabControl->currentWidget(), AForm.lcgTabPageTextWrapping);
    // A picture in line with the text has no position of its own, so this page stays closed until
    // a wrapping is chosen; for the same reason none of the presets below starts out pressed.
    EXPECT_FALSE(AForm.lcgTabPagePosition->isEnabled());
    for (QToolButton* button : {AForm.btnPresetControlSquare, AForm.btnPresetControlTight,
                                AForm.btnPresetControlThought, AForm.btnPresetControlTopAndBottom,
                                AForm.btnPresetControlBehind, AForm.btnPresetControlInFrontOf})
      EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
    test::SaveScreenshot(AForm, "floating-object-layout.png");
    // The click changes the form and its controller at once, which lets the defaults of a new
    // floating picture be read before OK. The document is checked after the dialog has closed.
    AForm.btnPresetControlSquare->click();
    EXPECT_TRUE(AForm.btnPresetControlSquare->isChecked());
    EXPECT_TRUE(AForm.lcgTabPagePosition->isEnabled());
    EXPECT_TRUE(AForm.rbHorizontalAlignmentItem->isChecked());
    EXPECT_EQ(AForm.cmbHorizontalAlignment->currentText(), "Centered");
    EXPECT_EQ(AForm.cmbHorizontalPositionType->currentText(), "Column");
    EXPECT_EQ(AForm.cmbVerticalAlignment->currentText(), "Top");
    // Paragraph is not in the aligned list: it shows as Page there.
    EXPECT_EQ(AForm.cmbVerticalPositionType->currentText(), "Page");
    EXPECT_EQ(AForm.cmbVerticalAbsolutePositionBelow->currentText(), "Paragraph");
    AForm.OkButton()->click();
  });
  // One run took the place of another: "#" became "@#" at position 2, where the selection starts,
  // and the text runs on both sides are as they were.
  EXPECT_EQ(Runs(), "ab @# cd  ");
  TdxFloatingObjectAnchorRun* anchor = Anchor();
  ASSERT_NE(anchor, nullptr);
  TdxFloatingObjectProperties* properties = anchor->FloatingObjectProperties();
  EXPECT_EQ(properties->TextWrapType(), TWrap::Square);
  EXPECT_FALSE(properties->IsBehindDoc());
  EXPECT_EQ(properties->HorizontalPositionAlignment(), THAlign::Center);
  EXPECT_EQ(properties->HorizontalPositionType(), THPos::Column);
  EXPECT_EQ(properties->VerticalPositionAlignment(), TVAlign::Top);
  EXPECT_EQ(properties->VerticalPositionType(), TVPos::Paragraph);
  // Inserting the anchor, removing the inline run and setting the properties form a single entry;
  // with more than one, the single Undo below would leave the document half changed.
  EXPECT_EQ(Model()->History()->Count(), 1);
  // One undo step brings the picture back in line.
  Control.Undo();
  EXPECT_EQ(Runs(), "ab # cd  ");
}

// The anchor goes to the selection's start; what goes is the picture's own
// run, never the character after the anchor ("a" here).
TEST_F(FloatingObjectLayoutDialogTest, TheTextAfterTheNewAnchorStaysWhenTheSelectionStartsBefore) {
  // The selection covers "ab" and the picture. With the anchor inserted at 0 the order is anchor
  // 0, a 1, b 2, picture 3, so deleting at selection start + 1 would take the "a", while the
  // picture's own position has moved from 2 to 3.
  Select(0, 3);
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    static_cast<TForm&>(AForm).btnPresetControlTight->click();
    AForm.OkButton()->click();
  });
  int calls = 0;
  // The control's routine is called directly and told which picture to work on, so the picture
  // need not be the whole selection as it is for the other tests.
  Control.ShowFloatingInlineObjectLayoutOptionsForm(
      TdxFloatingInlineObjectParameters(Picture),
      [&](const TdxFloatingInlineObjectParameters& AParameters, void*) {
        ++calls;
        // The caller's record still names the runs it passed.
        EXPECT_EQ(AParameters.InlinePictureRun, Picture);
      },
      nullptr);
  // The callback is how the caller learns of OK, and it has to come exactly once. The count also
  // proves that the checks inside the callback ran at all.
  EXPECT_EQ(calls, 1);
  // The anchor stands at 0, the "#" is gone, and "ab" and "cd" remain two separate runs although
  // nothing lies between them any more.
  EXPECT_EQ(Runs(), "@# ab cd  ");
  ASSERT_NE(Anchor(), nullptr);
  EXPECT_EQ(Anchor()->FloatingObjectProperties()->TextWrapType(), TWrap::Tight);
}

TEST_F(FloatingObjectLayoutDialogTest, ARotationPutsAnInlinePictureInFrontOfTheText) {
  Open([](TForm& AForm) {
    // Typing an angle is enough to make the picture float, without a click on a preset.
    Type(AForm.seRotation, "45");
    EXPECT_TRUE(AForm.lcgTabPagePosition->isEnabled());
    // Behind and In Front Of both mean a wrap type of None and differ in the behind-document flag,
    // so the two buttons are checked here and both properties after OK.
    EXPECT_TRUE(AForm.btnPresetControlInFrontOf->isChecked());
    EXPECT_FALSE(AForm.btnPresetControlBehind->isChecked());
    AForm.OkButton()->click();
  });
  TdxFloatingObjectAnchorRun* anchor = Anchor();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(Runs(), "ab @# cd  ");
  EXPECT_EQ(anchor->FloatingObjectProperties()->TextWrapType(), TWrap::None);
  EXPECT_FALSE(anchor->FloatingObjectProperties()->IsBehindDoc());
  // The box takes degrees while the shape stores model units, so the expected angle goes through
  // the same converter.
  EXPECT_EQ(anchor->Shape()->Rotation(), Model()->UnitConverter()->DegreeToModelUnits(45));
}

TEST_F(FloatingObjectLayoutDialogTest, ThePresetsEnableTheWrapSideAndTheDistances) {
  struct TCase {
    // A pointer to member, because the table is built before the form exists; the script applies
    // it to the live form with .* for each case.
    QToolButton* TForm::*Preset;
    // Sides stands for the wrap-side group and the left and right distances, TopAndBottom for the
    // upper and lower distances.
    bool Sides, TopAndBottom;
  };
  const TCase cases[] = {
      {&TForm::btnPresetControlSquare, true, true},
      {&TForm::btnPresetControlTight, true, false},
      {&TForm::btnPresetControlThought, true, false},
      {&TForm::btnPresetControlTopAndBottom, false, true},
      {&TForm::btnPresetControlBehind, false, false},
      {&TForm::btnPresetControlInFrontOf, false, false},
  };
  Open([&](TForm& AForm) {
    for (const TCase& c : cases) {
      QToolButton* preset = AForm.*c.Preset;
      SCOPED_TRACE(preset->objectName().toStdString());
      preset->click();
      // Counting the pressed tool buttons on the whole page shows that the presets exclude each
      // other: the previous one must come up when the next goes down.
      int down = 0;
      for (QToolButton* button : AForm.lcgTabPageTextWrapping->findChildren<QToolButton*>())
        down += button->isChecked() ? 1 : 0;
      EXPECT_EQ(down, 1);
      EXPECT_TRUE(preset->isChecked());
      EXPECT_EQ(AForm.lgTextWrapSide->isEnabled(), c.Sides);
      EXPECT_EQ(AForm.seLeft->isEnabled(), c.Sides);
      EXPECT_EQ(AForm.seRight->isEnabled(), c.Sides);
      EXPECT_EQ(AForm.seTop->isEnabled(), c.TopAndBottom);
      EXPECT_EQ(AForm.seBottom->isEnabled(), c.TopAndBottom);
    }
    AForm.CancelButton()->click();
  });
  // Six presets were clicked and then cancelled, so choices made in the form must stay out of both
  // the document and the history.
  EXPECT_EQ(Runs(), "ab # cd  ");
  EXPECT_EQ(Model()->History()->Count(), 0);
}

TEST_F(FloatingObjectLayoutDialogTest, TheLockedAspectRatioFollowsTheOriginalProportions) {
  // A ratio of 2 to 1 keeps the numbers below easy to follow: the width is twice the height.
  Picture->SetOriginalSize(TSize{200, 100});
  Open([](TForm& AForm) {
    TdxFloatingObjectLayoutOptionsFormController* controller = AForm.LayoutController();
    // The original size is optional; the ASSERT stops the script before the dereference on the
    // next line.
    ASSERT_TRUE(controller->OriginalSize().has_value());
    const TSize original = *controller->OriginalSize();
    ASSERT_EQ(original, (TSize{200, 100}));
    // In the controller: the width from the new height, and back.
    controller->RecalculateSizeDependingOnHeight(true, 50);
    EXPECT_EQ(controller->ActualWidth(), 100);
    controller->RecalculateSizeDependingOnWidth(true, 30);
    EXPECT_EQ(controller->ActualHeight(), 15);
    controller->RecalculateSizeDependingOnHeight(false, 70);
    EXPECT_EQ(controller->ActualWidth(), 30);
    // On the form: checked, a typed height changes the width at once.
    AForm.cbLockAspectRatio->setChecked(false);
    AForm.cbLockAspectRatio->click();
    ASSERT_TRUE(AForm.cbLockAspectRatio->isChecked());
    Type(AForm.seHeightAbs, "1");
    EXPECT_EQ(Text(AForm.seWidthAbs), "2\"");
    // The lock is off again: a height of 0.5 would give a width of 1\" if the ratio still held,
    // but the 2\" stays.
    AForm.cbLockAspectRatio->click();
    Type(AForm.seHeightAbs, "0.5");
    EXPECT_EQ(Text(AForm.seWidthAbs), "2\"");
    // Reset brings back both dimensions together, whatever was typed before.
    AForm.btnReset->click();
    EXPECT_EQ(controller->ActualWidth(), original.cx);
    EXPECT_EQ(controller->ActualHeight(), original.cy);
    Type(AForm.seWidthAbs, "3");
    AForm.OkButton()->click();
  });
  // In line still: the picture's own size changes.
  EXPECT_EQ(Runs(), "ab # cd  ");
  // Only the width is compared, as the width is what was typed last: 3 inches in model units.
  EXPECT_EQ(Picture->ActualSize().cx, Inches(3.0f));
}

// The offset of an absolute position is kept on the page when its
// reference changes; to or from Character it starts again at 0.
TEST_F(FloatingObjectLayoutDialogTest, ChangingTheReferenceKeepsThePlaceOnThePage) {
  const int32_t offset = Inches(2.0f);
  FloatAtPageOffset(offset);
  Open([&](TForm& AForm) {
    TdxFloatingObjectLayoutOptionsFormController* controller = AForm.LayoutController();
    const TdxFloatingObjectTargetPlacementInfo& info = controller->PlacementInfo();
    // The distance from the page's edge to its text area, in layout units. It is the amount by
    // which an offset changes when its reference goes from Page to Margin.
    const int32_t margin = info.FPageClientBounds.Left - info.FPageBounds.Left;
    // With no margin the two offsets would be equal, and the comparison below would pass even if
    // nothing were converted.
    ASSERT_GT(margin, 0) << "the paragraph is laid out on a page with a left margin";
    EXPECT_TRUE(AForm.rbHorizontalAbsolutePositionItem->isChecked());
    EXPECT_EQ(AForm.cmbHorizontalAbsolutePositionRightOf->currentText(), "Page");
    EXPECT_EQ(Text(AForm.seHorizontalAbsolutePosition), "2\"");
    AForm.cmbHorizontalAbsolutePositionRightOf->SelectItemByValue(
        static_cast<int32_t>(THPos::Margin));
    EXPECT_EQ(controller->HorizontalPositionType(), THPos::Margin);
    const TdxDocumentModelUnitToLayoutUnitConverter* layout =
        controller->ToDocumentLayoutUnitConverter();
    // Read back from the box, which keeps two decimals of an inch.
    ASSERT_TRUE(controller->OffsetX().has_value());
    // The page offset goes to layout units, loses the margin and comes back: 2\" from the page
    // with a margin of, say, 1\" is 1\" from the margin. The tolerance is half of the hundredth of
    // an inch to which the box rounds.
    EXPECT_NEAR(*controller->OffsetX(),
                layout->ToModelUnits(layout->ToLayoutUnits(offset) - margin), Inches(0.005f));
    AForm.cmbHorizontalAbsolutePositionRightOf->SelectItemByValue(
        static_cast<int32_t>(THPos::Character));
    EXPECT_EQ(controller->OffsetX(), 0);
    EXPECT_EQ(Text(AForm.seHorizontalAbsolutePosition), "0\"");
    AForm.cmbHorizontalAbsolutePositionRightOf->SelectItemByValue(
        static_cast<int32_t>(THPos::Page));
    // Going back to Page does not bring back the 2\": the offset was dropped on the way through
    // Character, and 0 is also what OK writes.
    EXPECT_EQ(controller->OffsetX(), 0);
    AForm.OkButton()->click();
  });
  TdxFloatingObjectProperties* properties = Anchor()->FloatingObjectProperties();
  EXPECT_EQ(properties->HorizontalPositionType(), THPos::Page);
  EXPECT_EQ(properties->HorizontalOffset(), 0);
  EXPECT_EQ(Model()->History()->Count(), 1);
}

TEST_F(FloatingObjectLayoutDialogTest,
       AnAlignedObjectSwitchedToAnAbsolutePositionLosesItsAlignment) {
  TdxFloatingObjectAnchorRun* anchor = FloatAtPageOffset(0);
  // The helper leaves the object unaligned, so the alignment is set on top of it and the history
  // cleared once more.
  Model()->BeginUpdate();
  anchor->FloatingObjectProperties()->SetHorizontalPositionType(THPos::Margin);
  anchor->FloatingObjectProperties()->SetHorizontalPositionAlignment(THAlign::Center);
  Model()->EndUpdate();
  Model()->History()->Clear();
  Open([](TForm& AForm) {
    EXPECT_TRUE(AForm.rbHorizontalAlignmentItem->isChecked());
    EXPECT_EQ(AForm.cmbHorizontalAlignment->currentText(), "Centered");
    EXPECT_EQ(AForm.cmbHorizontalPositionType->currentText(), "Margin");
    EXPECT_FALSE(AForm.seHorizontalAbsolutePosition->isEnabled());
    AForm.rbHorizontalAbsolutePositionItem->click();
    EXPECT_TRUE(AForm.seHorizontalAbsolutePosition->isEnabled());
    EXPECT_FALSE(AForm.cmbHorizontalAlignment->isEnabled());
    // The reference goes along with the switch: the object was centred on the margin, so its
    // offset is now measured from the margin too.
    EXPECT_EQ(AForm.cmbHorizontalAbsolutePositionRightOf->currentText(), "Margin");
    Type(AForm.seHorizontalAbsolutePosition, "1");
    AForm.OkButton()->click();
  });
  TdxFloatingObjectProperties* properties = anchor->FloatingObjectProperties();
  // The alignment has to be written as None together with the offset, or the object would open as
  // aligned the next time.
  EXPECT_EQ(properties->HorizontalPositionAlignment(), THAlign::None);
  EXPECT_EQ(properties->HorizontalOffset(), Inches(1.0f));
}

TEST_F(FloatingObjectLayoutDialogTest, AnOutOfRangeOffsetKeepsTheDialogOpen) {
  FloatAtPageOffset(0);
  Open([&](TForm& AForm) {
    Type(AForm.seHorizontalAbsolutePosition, "23");
    AForm.OkButton()->click();
    // Rejected is also the value a dialog starts with; here it tells that OK did not accept the
    // form. The 23 lies just past the limit of 22 that the message names.
    EXPECT_EQ(AForm.result(), QDialog::Rejected);
    ASSERT_EQ(Messages.Warnings.size(), 1u);
    EXPECT_EQ(ToUtf8(Messages.Warnings[0]), "The measurement must be between -22\" and 22\".");
    // The refused OK left the dialog up, so the script still has to end it.
    AForm.CancelButton()->click();
  });
  EXPECT_EQ(Anchor()->FloatingObjectProperties()->HorizontalOffset(), 0);
  EXPECT_EQ(Model()->History()->Count(), 0);
}

TEST_F(FloatingObjectLayoutDialogTest, OkWithoutChangesWritesNothing) {
  FloatAtPageOffset(Inches(1.0f));
  const std::string before = Runs();
  int updates = 0;
  Open([&](TForm& AForm) {
    // Subscribed just before OK, so updates from opening the form are not counted, and removed
    // right after, as the handler refers to a local variable. A count of 1 also shows that OK
    // writes during the click, not after the dialog has returned.
    const auto id = Model()->EndDocumentUpdate().Add(
        [&](void*, TdxDocumentUpdateCompleteEventArgs&) { ++updates; });
    AForm.OkButton()->click();
    Model()->EndDocumentUpdate().Remove(id);
  });
  EXPECT_EQ(updates, 1) << "one batch update, though nothing changed";
  EXPECT_EQ(Runs(), before);
  EXPECT_EQ(Model()->History()->Count(), 0);
  EXPECT_EQ(Anchor()->FloatingObjectProperties()->HorizontalOffset(), Inches(1.0f));
}

TEST_F(FloatingObjectLayoutDialogTest, WithoutFloatingObjectsOnlyTheSizeShows) {
  // Set before the dialog opens, since the form is expected to show the restriction from the
  // start. The size page is the one left, without its rotation row.
  Model()->DocumentCapabilities()->SetFloatingObjects(TdxDocumentCapability::Disabled);
  Open([](TForm& AForm) {
    EXPECT_FALSE(AForm.lcgTabControl->isTabVisible(0));
    EXPECT_FALSE(AForm.lcgTabControl->isTabVisible(1));
    EXPECT_TRUE(AForm.lcgTabControl->isTabVisible(2));
    // isHidden asks for the widget's own state. isVisible would also be false for a widget on a
    // page that is not in front, and so would prove nothing here.
    EXPECT_TRUE(AForm.seRotation->isHidden());
    EXPECT_TRUE(AForm.lciRotation->isHidden());
    EXPECT_FALSE(AForm.seHeightAbs->isHidden());
    AForm.CancelButton()->click();
  });
}

TEST_F(FloatingObjectLayoutDialogTest, ItsCaptionsFollowATranslation) {
  // The caption table outlives the form and the test, so the string is changed before the form is
  // built and put back at the end; otherwise later tests would find the translated caption.
  SetResString(sdxFloatingObjectLayoutFormDialogButtonReset, u"&Zur\u00FCck");
  Open([](TForm& AForm) {
    EXPECT_EQ(AForm.btnReset->text(), QString::fromUtf8("&Zur\u00FCck"));
    // A caption that was not translated keeps its own text.
    EXPECT_EQ(AForm.btnPresetControlSquare->text(), "S&quare");
    AForm.CancelButton()->click();
  });
  ResetResString(sdxFloatingObjectLayoutFormDialogButtonReset);
}

} // namespace
} // namespace zendrel
