// What the editor window answers the engine and a host through its
// interfaces, on the real window: its font and text colour as the default
// formatting, keyboard services asked before its own keys, the AI text
// operations on the selection, scrolling to the caret and by value, and the
// enabled state that turns spelling, the typing timer and the bars off.
#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <string>

#include "engine/control/InnerControl.h"
#include "engine/control/keyboard/KeyboardController.h"
#include "engine/control/keyboard/KeyboardHandler.h"
#include "engine/control/spelling/SpellCheckerControllers.h"
#include "engine/formatting/CharacterProperties.h"
#include "engine/formatting/CharacterStyle.h"
#include "engine/layout/BackgroundFormatter.h"
#include "engine/layout/SpellCheckerController.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/model/TextRun.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/server/ServerOptions.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/text/Culture.h"
#include "platform/threads/Timer.h"
#include "tests/engine/control/SpellCheckerTestSupport.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/OfficeScrollbar.h"

namespace zendrel::test {
namespace {

// Each test builds its own control, so no document or setting carries over from one test to the
// next. The application has to exist before the first widget is constructed, which is why SetUp
// sees to it.
class ControlInterfacesTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }

  // Looks the default style up afresh on each call. The tests call it again after a change instead
  // of relying on properties fetched earlier. The cast is unchecked, so it holds only while the
  // collection's default item is a character style.
  static TdxCharacterProperties* DefaultFormatting(TdxRichEditControlBase& AControl) {
    TdxCharacterStyleCollection* styles = AControl.DocumentModel()->CharacterStyles();
    return static_cast<TdxCharacterStyle*>(styles->DefaultItem())->CharacterProperties();
  }
  // Reads the whole main text, from its start to the document end. Tests that type call
  // FlushPendingTextInput first, so that the last keys are in the document when it is read.
  static String Text(TdxRichEditControlBase& AControl) {
    TdxPieceTable* main = AControl.DocumentModel()->MainPieceTable();
    return main->GetPlainText(TdxDocumentModelPosition(main),
                              TdxDocumentModelPosition::FromDocumentEnd(main));
  }
};

TEST_F(ControlInterfacesTest, TheDefaultFormattingTakesTheWindowsFontAndColourWhenAskedTo) {
  TdxRichEditControlBase control;
  TdxRichEditBehaviorOptions* behavior = control.InnerControlObject()->Options()->Behavior();
  // No font of this name has to be installed, because the checks compare the family name that was
  // asked for.
  QFont font(QStringLiteral("Zendrel Window Sans"));
  font.setPointSize(14);
  font.setBold(true);
  control.setFont(font);
  TdxCharacterProperties* formatting = DefaultFormatting(control);
  EXPECT_NE(formatting->FontName(), u"Zendrel Window Sans") << "the document's own by default";

  behavior->SetFontSource(TdxRichEditBaseValueSource::Control);
  formatting = DefaultFormatting(control);
  EXPECT_EQ(formatting->FontName(), u"Zendrel Window Sans");
  // Sizes are held in half points: 14 points give 28 here, and the 9.5 points set further down
  // give 19, a size that whole points could not express.
  EXPECT_EQ(formatting->DoubleFontSize(), 28);
  EXPECT_TRUE(formatting->FontBold());
  EXPECT_FALSE(formatting->FontItalic());
  // Font and text colour have separate sources, and only the font's has been switched so far. The
  // colour value has alpha in the top byte, then red, green and blue, so 0xFFFF0000 is opaque red.
  EXPECT_NE(formatting->ForeColor(), 0xFFFF0000u) << "the colour is still the document's";

  // A new font or text colour of the window follows at once.
  font.setItalic(true);
  font.setPointSizeF(9.5);
  control.setFont(font);
  QPalette palette = control.palette();
  palette.setColor(QPalette::Text, QColor(255, 0, 0));
  control.setPalette(palette);
  formatting = DefaultFormatting(control);
  EXPECT_EQ(formatting->DoubleFontSize(), 19);
  EXPECT_TRUE(formatting->FontItalic());
  // The palette was already red before this switch, so switching the source has to pick up the
  // colour the window has now and not wait for the next palette change.
  behavior->SetForeColorSource(TdxRichEditBaseValueSource::Control);
  EXPECT_EQ(DefaultFormatting(control)->ForeColor(), 0xFFFF0000u);

  // Typed text shows in it.
  ShowLaidOut(control);
  control.setFocus();
  QTest::keyClicks(&control, "ab");
  control.FlushPendingTextInput();
  TdxPieceTable* main = control.DocumentModel()->MainPieceTable();
  // The document was empty before the typing, so run 0 holds the typed letters and shows the
  // formatting they inherited.
  EXPECT_EQ(main->Runs()->GetItem(0)->FontName(), u"Zendrel Window Sans");
  EXPECT_EQ(main->Runs()->GetItem(0)->ForeColor(), 0xFFFF0000u);
}

// Takes the letter x and nothing else.
class ControlInterfacesXService : public InterfacedObject, public IdxKeyboardHandlerService {
public:
  // A false answer leaves the key to the handler behind this one. Key down and key up are passed
  // on for every key, and only the key press below can claim one.
  bool CanKeyDownModifyEdit(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyDown(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyUp(TdxKeyEventArgs&) override { return false; }
  bool HandleKeyPress(TdxKeyPressEventArgs& AArgs) override {
    if (AArgs.Key != u'x')
      return false;
    // Counts the claimed presses. For the typed "axb" it ends at 1, and only a and b reach the
    // document.
    ++Taken;
    return true;
  }
  int Taken = 0;
};

TEST_F(ControlInterfacesTest, KeyboardServicesAreAskedBeforeTheEditorsKeys) {
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  control.setFocus();
  IdxRichEditControl* engineSide = &control;
  // A plain pointer to the control's own handler, taken before any service is added. It serves
  // twice: as the target of the wrapper below and as the value expected once the services are
  // gone.
  IdxKeyboardHandlerService* own = engineSide->GetKeyboardHandler();
  ASSERT_TRUE(own);

  IntfPtr<ControlInterfacesXService> service(new ControlInterfacesXService);
  engineSide->AddKeyboardService(service.Get());
  // The service added last is the one that answers as the keyboard handler.
  EXPECT_EQ(engineSide->GetKeyboardHandler(), service.Get());
  QTest::keyClicks(&control, "axb");
  control.FlushPendingTextInput();
  EXPECT_EQ(Text(control), u"ab") << "the service took the x";
  EXPECT_EQ(service->Taken, 1);

  // Behind a wrapper the typed text still goes in.
  IntfPtr<TdxKeyboardHandlerServiceWrapper> wrapper(new TdxKeyboardHandlerServiceWrapper(own));
  engineSide->AddKeyboardService(wrapper.Get());
  // The x service is still registered at this point, so a letter it does not claim is typed.
  QTest::keyClicks(&control, "c");
  control.FlushPendingTextInput();
  EXPECT_EQ(Text(control), u"abc");

  // The services are taken off in the reverse order of adding, and the control's own handler must
  // then be back in place.
  engineSide->RemoveKeyboardService(wrapper.Get());
  engineSide->RemoveKeyboardService(service.Get());
  EXPECT_EQ(engineSide->GetKeyboardHandler(), own);
  QTest::keyClicks(&control, "x");
  control.FlushPendingTextInput();
  EXPECT_EQ(Text(control), u"abcx");
  // The count has not moved, so the x typed last went to the editor without reaching the removed
  // service. The test's own reference keeps the service alive to be asked.
  EXPECT_EQ(service->Taken, 1);
}

TEST_F(ControlInterfacesTest, AnAIAnswerGoesBeforeAfterOrInPlaceOfTheSelection) {
  using TMode = IdxAITextControl::TInsertMode;
  struct TCase {
    const char* Name;
    TMode Mode;
    const char16_t* Text;
    int32_t Caret;
  };
  // The selection 4 to 7 covers "two" in "one two three". Before it means position 4 and after it
  // position 7. In place removes "two" and puts the answer at 4. The caret is expected where the
  // answer begins, not behind it. A mode value outside the three must leave the text alone.
  const TCase cases[] = {
      {"before", TMode::BeforeSelection, u"one [AI]two three", 4},
      {"after", TMode::AfterSelection, u"one two[AI] three", 7},
      {"in place", TMode::ReplaceSelection, u"one [AI] three", 4},
      {"another mode", static_cast<TMode>(7), u"one two three", 4},
  };
  for (const TCase& c : cases) {
    TdxRichEditControlBase control;
    IdxAITextControl* ai = &control;
    control.DocumentModel()->MainPieceTable()->InsertText(0, u"one two three", false);
    // Forgets the step that put the sample text in, so that the count of 1 below belongs to the
    // answer alone.
    control.DocumentModel()->History()->Clear();
    SelectRange(control, 4, 7);
    EXPECT_TRUE(ai->CanEditSelection()) << c.Name;
    EXPECT_EQ(ai->GetSelectedText(), u"two") << c.Name;
    ai->InsertAIResult(u"[AI]", c.Mode);
    EXPECT_EQ(Text(control), c.Text) << c.Name;
    TdxSelection* selection = control.DocumentModel()->Selection();
    // Taken from the resulting text, not from the mode. The case that inserts nothing skips the
    // caret and undo checks, since its history is empty.
    const bool inserted = Text(control) != u"one two three";
    if (inserted) {
      EXPECT_EQ(selection->Start(), c.Caret) << c.Name;
      EXPECT_EQ(selection->Length(), 0) << c.Name << ": nothing stays selected";
      EXPECT_EQ(control.DocumentModel()->History()->Count(), 1) << c.Name << ": one undo step";
      // A single undo has to bring back the replaced "two" as well as remove the answer, so
      // deletion and insertion must form one step.
      control.InnerControlObject()->Undo();
      EXPECT_EQ(Text(control), u"one two three") << c.Name;
    }
  }

  // A read-only control and a protected document take no answer.
  for (bool readOnly : {true, false}) {
    TdxRichEditControlBase control;
    IdxAITextControl* ai = &control;
    control.DocumentModel()->MainPieceTable()->InsertText(0, u"one two three", false);
    SelectRange(control, 4, 7);
    if (readOnly)
      control.InnerControlObject()->SetReadOnly(true);
    else
      control.DocumentModel()->EnforceDocumentProtection(u"");
    EXPECT_FALSE(ai->CanEditSelection()) << readOnly;
    // The answer is sent although CanEditSelection said no: the insertion has to refuse by itself
    // and not count on the caller having asked.
    ai->InsertAIResult(u"[AI]", TMode::AfterSelection);
    EXPECT_EQ(Text(control), u"one two three") << readOnly;
  }
}

TEST_F(ControlInterfacesTest, TheCaretScrollsToAPlaceInTheViewAndTheValueScrollsThePages) {
  TdxRichEditControlBase control;
  // A small window leaves most of the laid-out text outside the view, so there is enough range for
  // the scroll values used below.
  control.resize(400, 300);
  LoadRtf(control, LettersRtf(4));
  ShowLaidOut(control);
  TdxInnerRichEditControl* inner = control.InnerControlObject();
  EXPECT_EQ(inner->VerticalScrollValue(), 0);

  // The position is read after the pending events have run, while the value set further down is
  // read back at once.
  inner->SetVerticalScrollPosition(250);
  QCoreApplication::processEvents();
  EXPECT_EQ(inner->VerticalScrollPosition(), 250);
  EXPECT_EQ(control.VerticalScrollBarControl()->value(), 250) << "the bar shows it";
  inner->SetVerticalScrollValue(120);
  EXPECT_EQ(inner->VerticalScrollValue(), 120);
  EXPECT_EQ(control.VerticalScrollBarControl()->value(), 120);

  // The caret on the last page, its row once at the top of the view and
  // once at its bottom: the two lie a view's height less a row apart.
  const int32_t end = control.DocumentModel()->MainPieceTable()->DocumentEndLogPosition();
  // An empty selection at the document end is the caret that ScrollToCaret then works with.
  SelectRange(control, end, end);
  inner->ScrollToCaret(0);
  const int64_t atTop = inner->VerticalScrollValue();
  inner->ScrollToCaret(1);
  const int64_t atBottom = inner->VerticalScrollValue();
  // The argument is the caret row's place in the view, from 0 at the top to 1 at the bottom.
  // Showing the row at the top needs the larger scroll value. With a view 280 high and a row 30
  // high at 2000, the values would be 2000 and 1750, which is 250 apart and so between the two
  // bounds.
  EXPECT_GT(atTop, 250);
  EXPECT_GT(atTop - atBottom, 100);
  EXPECT_LT(atTop - atBottom, control.height());
}

TEST_F(ControlInterfacesTest, ADisabledWindowChecksNoSpellingAndRaisesUpdateUI) {
  // Declared ahead of the control, so it is destroyed after it and the control never outlives its
  // checker.
  WordListSpellChecker checker({u"hello"});
  TdxRichEditControlBase control;
  ShowLaidOut(control);
  TdxInnerRichEditControl* inner = control.InnerControlObject();
  // Spelling counts as active only when the formatter's controller is of this one class. The
  // formatter is asked anew each time because enabling and disabling the window changes the
  // controller.
  auto checking = [inner] {
    return dynamic_cast<TdxSpellCheckerController*>(inner->Formatter()->SpellCheckerController()) !=
           nullptr;
  };
  ASSERT_TRUE(checking());
  int updates = 0;
  inner->UpdateUI().Add([&](void*) { ++updates; });

  control.setEnabled(false);
  EXPECT_FALSE(checking());
  EXPECT_FALSE(control.VerticalScrollBarControl()->isEnabled());
  EXPECT_FALSE(control.FlushTimer()->Enabled());
  // At least one update is required, not an exact number, since one change of state may raise
  // several.
  EXPECT_GE(updates, 1);

  const int before = updates;
  control.setEnabled(true);
  EXPECT_TRUE(checking());
  EXPECT_TRUE(control.VerticalScrollBarControl()->isEnabled());
  EXPECT_GT(updates, before);
}

// What the commands answer depends on the focus (paste, the ribbon's
// states): the focus coming and going refreshes them.
TEST_F(ControlInterfacesTest, TheFocusComingAndGoingRaisesUpdateUI) {
  // The window owns the control and the line edit, and deletes both when it goes out of scope.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* control = new TdxRichEditControlBase(&window);
  auto* other = new QLineEdit(&window);
  layout->addWidget(control);
  layout->addWidget(other);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  other->setFocus();
  ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));
  // Lets updates left over from showing the window and the first focus change run out before the
  // counter is attached.
  QTest::qWait(20);
  int updates = 0;
  control->InnerControlObject()->UpdateUI().Add([&](void*) { ++updates; });
  control->setFocus();
  ASSERT_TRUE(WaitFor([&] { return control->hasFocus(); }));
  // Waits instead of checking at once, because the update may come later than the focus change
  // itself.
  EXPECT_TRUE(WaitFor([&] { return updates > 0; })) << "on focus in";
  const int before = updates;
  other->setFocus();
  ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));
  EXPECT_TRUE(WaitFor([&] { return updates > before; })) << "on focus out";
}

// The window system's word that the regional formats changed goes on to
// what keeps a culture (the field formatters re-read the locale).
TEST_F(ControlInterfacesTest, TheWindowSystemsLocaleChangeAnnouncesNewRegionalFormats) {
  // Kept so that the culture in force before the test can be put back, as handling the change may
  // replace the current one.
  const TdxCultureInfoPtr culture = CurrentCulture();
  TdxRichEditControlBase control;
  int changes = 0;
  const auto id = RegionalFormatsChanged().Add([&] { ++changes; });
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers the event before it returns, so the counter can be read without running the
  // event loop.
  QApplication::sendEvent(&control, &change);
  // The handler goes before the culture is restored. It refers to a local variable, and a change
  // announced by the restoring must not be counted.
  RegionalFormatsChanged().Remove(id);
  SetCurrentCulture(culture);
  EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace zendrel::test
