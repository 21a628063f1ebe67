// The Find and Replace dialog on a real editor control, opened through its
// commands: what the pages and buttons offer, what a search, a replacement
// and the end of a pass show the user, the history and the place the
// dialog reopens at.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/search/FindReplaceHelpers.h"
#include "dialogs/search/SearchTextDialogForm.h"
#include "engine/commands/FindReplaceCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/RichEditView.h"
#include "platform/threads/Timer.h"
#include "tests/dialogs/framework/DialogTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// The dialog as the user sees it, kept under build/test/screenshots.
void SaveScreenshot(QWidget& AForm, const char* AName) {
  // The folder comes from the build and is created on demand; calling create_directories on an
  // existing one does no harm. A picture that cannot be saved fails the test that asked for it.
  const std::filesystem::path folder = std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(AForm.grab().save(QString::fromStdString((folder / AName).string())));
}

struct DialogApplicationFirst {
  // Qt needs an application object before the first widget. Bases are constructed before members,
  // so inheriting from this struct makes the application exist before the fixture's Control.
  DialogApplicationFirst() { test::EnsureDialogApplication(); }
};

// The dialog is modeless, so the commands return while it is still open and the tests work on the
// live form between their own lines. Message boxes are replaced by a recorder: Shown collects what
// the user would have read, and Answer is what the user would have clicked. Fill sets the text,
// Select and Selected write and read the selection, and TearDown frees a form that a test left
// open.
class SearchTextDialogTest : public ::testing::Test, private DialogApplicationFirst {
protected:
  void SetUp() override {
    RegisterSearchDialogForms();
    // The search texts, the replacements and the place of the dialog are kept outside the form and
    // outlive it. Without the reset a test would start with the history of the one before.
    TdxRichEditSearchTextDialogForm::ResetProgramState();
    // The function captures this, so it must not stay installed after the fixture is gone;
    // TearDown takes it out again.
    SetSearchMessageBox([this](TdxSearchMessageKind AKind, const String& AText) {
      Shown.emplace_back(AKind, AText);
      return Answer;
    });
  }
  void TearDown() override {
    if (TdxRichEditSearchTextDialogForm* form = Form())
      form->close();
    // A closed form is deleted through a deferred-delete event, which would otherwise wait for an
    // event loop. Sending it here destroys the form while Control and the message recorder still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetSearchMessageBox(nullptr);
    UnregisterSearchDialogForms();
  }

  // "|" marks a paragraph end.
  void Fill(const std::u16string& AText) {
    TdxPieceTable* main = Model()->MainPieceTable();
    Model()->BeginUpdate();
    size_t from = 0;
    // Splits at the bars: "a||b" gives "a", an empty part and "b", inserted as a, mark, mark, b at
    // positions 0 to 3. Empty parts insert no text, just their mark, and the piece after the last
    // bar gets no mark of its own.
    for (;;) {
      const size_t bar = AText.find(u'|', from);
      const String part = AText.substr(from, bar == std::u16string::npos ? bar : bar - from);
      if (!part.empty())
        main->InsertText(main->DocumentEndLogPosition(), part, false);
      if (bar == std::u16string::npos)
        break;
      main->InsertParagraph(main->DocumentEndLogPosition(), false);
      from = bar + 1;
    }
    Model()->EndUpdate();
    // Filling is not an edit the tests care about; history counts start at 0 from here.
    Model()->History()->Clear();
  }
  void Select(int32_t AStart, int32_t AEnd) {
    // Start and end are set in one batch, so the selection does not pass through a half-set state
    // such as a new start with the old end.
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  std::string Selected() const {
    // Normalized ends read the same whichever way the selection was made, so "0-1" holds for a
    // search in either direction.
    return std::to_string(Model()->Selection()->NormalizedStart()) + "-" +
           std::to_string(Model()->Selection()->NormalizedEnd());
  }
  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxRichEditSearchTextDialogForm* Form() const {
    // Null when no form is open: the cast of a null pointer gives null again.
    return dynamic_cast<TdxRichEditSearchTextDialogForm*>(Control.DialogHost()->SearchForm());
  }
  TdxRichEditSearchTextDialogForm* OpenFind() {
    // A form that is already open is brought to the Find page and returned; otherwise a new one is
    // made.
    TdxFindCommand(&Control).Execute();
    return Form();
  }
  TdxRichEditSearchTextDialogForm* OpenReplace() {
    TdxReplaceCommand(&Control).Execute();
    return Form();
  }
  // Keeps the order in which the messages came, so comparing with a whole list also proves that no
  // further message of that kind was shown.
  std::vector<String> Texts(TdxSearchMessageKind AKind) const {
    std::vector<String> result;
    for (const auto& [kind, text] : Shown)
      if (kind == AKind)
        result.push_back(text);
    return result;
  }

  TdxRichEditControl Control;
  std::vector<std::pair<TdxSearchMessageKind, String>> Shown;
  // True agrees to a question, such as starting again from the beginning; a test sets it to false
  // to decline.
  bool Answer = true;
};

TEST_F(SearchTextDialogTest, TheCommandsShowOneFormOnTheirPageAndAReadOnlyControlHidesReplace) {
  Fill(u"alpha beta");
  TdxRichEditSearchTextDialogForm* form = OpenFind();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isModal());
  EXPECT_EQ(form->windowTitle(), "Find and Replace");
  EXPECT_EQ(form->ActivePage(), TdxSearchFormActivePage::Find);
  EXPECT_FALSE(form->btnReplaceAll->isVisible());
  EXPECT_EQ(OpenReplace(), form); // reused while open
  EXPECT_EQ(form->ActivePage(), TdxSearchFormActivePage::Replace);
  EXPECT_TRUE(form->btnReplaceAll->isVisible());
  EXPECT_EQ(form->btnReplaceNext->text(), "&Replace");
  // The entries run All 0, Down 1, Up 2; the other tests pick a direction by this index.
  EXPECT_EQ(form->cmbRplFindDirection->itemText(2), "Up");
  // Each label's access key leads to the field of its row, so no label
  // shows its "&".
  struct TLabel {
    QWidget* Page;
    int Row;
    QWidget* Field;
  };
  for (const TLabel& l : {TLabel{form->lcgFind, 0, form->edFndSearchString},
                          TLabel{form->lcgFind, 1, form->cmbFndFindDirection},
                          TLabel{form->lcgReplace, 0, form->edRplSearchString},
                          TLabel{form->lcgReplace, 1, form->edRplReplaceString},
                          TLabel{form->lcgReplace, 2, form->cmbRplFindDirection}}) {
    // The label is looked up by its row and not by a member, so rows added or moved on a page need
    // the same change in the table above.
    auto* layout = static_cast<QFormLayout*>(l.Page->layout());
    auto* text = qobject_cast<QLabel*>(layout->itemAt(l.Row, QFormLayout::LabelRole)->widget());
    ASSERT_NE(text, nullptr) << l.Row;
    EXPECT_EQ(text->buddy(), l.Field) << text->text().toStdString();
  }
  SaveScreenshot(*form, "find-and-replace.png");
  form->close();
  // Closing only schedules the deletion. Until this call the host would still return the old form,
  // and the next command would reuse it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Control.DialogHost()->SearchForm(), nullptr); // freed on close

  // The tab at index 1 is the Replace page. A control that cannot be edited has no use for it, so
  // the new form hides it and opens on Find.
  Control.SetReadOnly(true);
  form = OpenFind();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->lcgTabControl->isTabVisible(1));
  EXPECT_EQ(form->ActivePage(), TdxSearchFormActivePage::Find);
}

TEST_F(SearchTextDialogTest, TheButtonsNeedASearchTextAndAOneWordSelectionBecomesIt) {
  Fill(u"alpha beta gamma");
  TdxRichEditSearchTextDialogForm* form = OpenReplace();
  // Nothing is selected and the history is empty, so the form opens without a search text and its
  // buttons are off; one typed character turns all three on.
  for (QPushButton* button : {form->btnFindNext, form->btnReplaceNext, form->btnReplaceAll})
    EXPECT_FALSE(button->isEnabled());
  QTest::keyClicks(form->edRplSearchString->lineEdit(), "g");
  for (QPushButton* button : {form->btnFindNext, form->btnReplaceNext, form->btnReplaceAll})
    EXPECT_TRUE(button->isEnabled());
  // The selection is taken over when the form is opened, so the old form is freed before the next
  // selection is made.
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // "alpha" takes 0 to 4 and the space 5, so "beta" runs from 6 up to, but not including, 10.
  Select(6, 10); // "beta"
  form = OpenFind();
  EXPECT_EQ(form->edFndSearchString->currentText(), "beta");
  EXPECT_EQ(form->cmbFndFindDirection->currentIndex(), 0);
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  Select(0, 10); // two words: the history's text, searching down
  form = OpenFind();
  // The box is empty because the "g" from before was typed but never searched for, so it did not
  // enter the history.
  EXPECT_EQ(form->edFndSearchString->currentText(), "");
  EXPECT_EQ(form->cmbFndFindDirection->currentIndex(), 1);
}

TEST_F(SearchTextDialogTest, RegularExpressionsAdaptParagraphEndsAndFindEmptyParagraphs) {
  Fill(u"a||b");
  TdxRichEditSearchTextDialogForm* form = OpenFind();
  TdxFindAndReplaceFormController* controller = form->SearchController();
  // The text a paragraph start is turned into; the cases below add it in place of each "^" that
  // stands outside brackets.
  const String start = u"(?:(?<=^])|(?<=[\\r\\n])())";
  // A "$" becomes a class of both line-end characters, except in the bare "^$", where a single
  // "\r" stands for the mark of an empty paragraph. The "^" inside "[^a]" negates the class and is
  // left as it is.
  const std::pair<String, String> cases[] = {
      {u"^$", start + u"\r"},
      {u"a$", u"a[\\r\\n]"},
      {u"[^a]", u"[^a]"},
      {u"^a", start + u"a"},
      {u"x^$", u"x" + start + u"[\\r\\n]"},
  };
  for (const auto& [typed, searched] : cases) {
    // Set on the controller directly, which tests the conversion alone, without the form or a
    // search.
    controller->SetSearchString(typed);
    EXPECT_EQ(controller->GetRegexSearchString(), searched);
  }
  form->chbFndRegex->click();
  EXPECT_TRUE(controller->RegularExpression());
  EXPECT_TRUE(form->cbRplRegex->isChecked()); // both pages share the option
  form->edFndSearchString->setEditText("^$");
  form->btnFindNext->click();
  // The text is a 0, mark 1, mark 2, b 3. The mark at 1 ends the paragraph of "a"; the one at 2 is
  // the whole of the empty paragraph, so it is the first match.
  EXPECT_EQ(Selected(), "2-3");
  EXPECT_TRUE(Shown.empty());
}

TEST_F(SearchTextDialogTest, DirectionAllWrapsSilentlyAndDownAsksAtTheEnd) {
  Fill(u"x one x two");
  // The letters x stand at 0 and 6, and 7 lies behind both, so a match can be found only by
  // starting again at the top.
  Select(7, 7);
  TdxRichEditSearchTextDialogForm* form = OpenFind();
  form->edFndSearchString->setEditText("x");
  form->btnFindNext->click();
  EXPECT_EQ(Selected(), "0-1");
  EXPECT_TRUE(Texts(TdxSearchMessageKind::Confirmation).empty());
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Down from the middle: a match, then the question at the end.
  Select(2, 2);
  form = OpenFind();
  form->edFndSearchString->setEditText("x");
  form->cmbFndFindDirection->setCurrentIndex(1);
  // Declines the question to come, so the search ends there and does not go on from the top.
  Answer = false;
  form->btnFindNext->click();
  EXPECT_EQ(Selected(), "6-7");
  EXPECT_TRUE(Shown.empty());
  // The selection is now 6 to 7 and no x follows it: the search reaches the end, asks, is refused
  // and reports that it is complete.
  form->btnFindNext->click();
  EXPECT_EQ(Texts(TdxSearchMessageKind::Confirmation),
            std::vector<String>{u"The end of the document has been reached.  Do you want to start "
                                u"the search from the beginning of the document?"});
  // The space at the end belongs to the text. Replace All puts its count right behind this
  // sentence, and without a count the space remains.
  EXPECT_EQ(Texts(TdxSearchMessageKind::Information),
            std::vector<String>{u"The search is complete. "});
}

TEST_F(SearchTextDialogTest, ReplaceAllIsOneUndoStepAndReportsItsCount) {
  Fill(u"cat dog cat|cat");
  TdxRichEditSearchTextDialogForm* form = OpenReplace();
  form->edRplSearchString->setEditText("cat");
  form->edRplReplaceString->setEditText("emu");
  form->btnReplaceAll->click();
  // The third "cat" stands in the second paragraph, so the count shows that the pass crosses the
  // paragraph end.
  EXPECT_EQ(Texts(TdxSearchMessageKind::Information),
            std::vector<String>{u"The search is complete. 3 replacements were made."});
  // The paragraph end reads as "\r\n" in the plain text although it takes one position in the
  // document.
  EXPECT_EQ(Model()->MainPieceTable()->GetPlainText(
                TdxDocumentModelPosition::FromParagraphStart(Model()->MainPieceTable(), 0),
                TdxDocumentModelPosition::FromDocumentEnd(Model()->MainPieceTable())),
            u"emu dog emu\r\nemu");
  // Three replacements, one entry: a single undo takes back the whole pass.
  EXPECT_EQ(Model()->History()->Count(), 1);
  EXPECT_EQ(TdxRichEditSearchTextDialogForm::ReplaceHistory(), std::vector<String>{u"emu"});
}

TEST_F(SearchTextDialogTest, AMalformedPatternShowsItsMessageAndChangesNothing) {
  Fill(u"a(b");
  // The dump is taken before the form opens and compared at the end, so any change to the document
  // shows, not just one to its text.
  const std::string before = DumpDocumentModel(*Model(), true);
  TdxRichEditSearchTextDialogForm* form = OpenReplace();
  form->cbRplRegex->click();
  form->edRplSearchString->setEditText("(");
  form->edRplReplaceString->setEditText("x");
  for (QPushButton* button : {form->btnFindNext, form->btnReplaceNext, form->btnReplaceAll}) {
    // Cleared for each button, so each one has to show the message itself, and exactly once.
    Shown.clear();
    // The pattern error has to be turned into a message inside the click; an exception must not
    // pass through Qt's signal handling.
    EXPECT_NO_THROW(button->click());
    EXPECT_EQ(Texts(TdxSearchMessageKind::Error), std::vector<String>{u"Incorrect pattern."});
  }
  EXPECT_EQ(DumpDocumentModel(*Model(), true), before);
  EXPECT_EQ(Model()->History()->Count(), 0);
}

TEST_F(SearchTextDialogTest, TheHistoryKeepsATextOnceNewestFirstAndTheDialogReopensWhereItClosed) {
  Fill(u"Abc abc def");
  TdxRichEditSearchTextDialogForm* form = OpenFind();
  // "ABC" differs from "abc" in case only and is not stored a second time; the spelling that came
  // first stays.
  for (const char* text : {"abc", "ABC", "def"}) {
    form->edFndSearchString->setEditText(QString::fromLatin1(text));
    form->btnFindNext->click();
  }
  // The stored list runs from oldest to newest, while the drop-down below shows it the other way
  // round, with "def" at index 0.
  EXPECT_EQ(TdxRichEditSearchTextDialogForm::SearchHistory(),
            (std::vector<String>{u"abc", u"def"}));
  // The box of the Replace page lists the same history although the searches were made on the Find
  // page.
  EXPECT_EQ(form->edRplSearchString->itemText(0), "def");
  form->move(123, 45);
  // Read back and not taken as 123, 45, since the window system may place the window elsewhere
  // than asked.
  const QPoint closedAt = form->pos();
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form = OpenReplace();
  EXPECT_EQ(form->pos(), closedAt);
  EXPECT_EQ(form->edRplSearchString->currentText(), "def");
  // The count is asserted first, as the two checks below index into the list.
  ASSERT_EQ(form->edRplSearchString->count(), 2);
  EXPECT_EQ(form->edRplSearchString->itemText(0), "def");
  EXPECT_EQ(form->edRplSearchString->itemText(1), "abc");
}

// Find Next never leaves the form over what it found: a form that covers
// the match moves above or below it, to the side with more room, and stays
// on the screen. The match is where the highlight shows in the editor's
// picture, high on the screen and low.
TEST_F(SearchTextDialogTest, FindNextMovesTheFormOffTheMatchItCovers) {
  InstallUIThreadQueueWakeUp();
  std::u16string text;
  for (int i = 0; i < 30; ++i)
    text += u"Filler line " + std::u16string(1, char16_t(u'a' + i % 26)) + u"|";
  Fill(text + u"end");
  Control.resize(720, 560);
  Control.move(0, 0);
  Control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Control));
  // Until a page is laid out and the control is free of update locks, a picture of it would not
  // show the text to compare.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    TdxRichEditView* view = Control.InnerControlObject()->ActiveView();
    return view && view->PageViewInfos()->Count() > 0 && !Control.IsControlUpdateLocked();
  }));
  const auto picture = [&] {
    // Pending events go first, so the picture shows the selection just set. The fixed format makes
    // the pixels of two pictures comparable.
    QCoreApplication::processEvents();
    return Control.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Where the selected match shows on the screen: the view's pixels that
  // change when the selection shrinks to its end (within the view, as the
  // rulers follow the selection too).
  const auto highlight = [&] {
    // The selection is changed for the second picture and put back afterwards, so the caller finds
    // it as it was. With nothing selected the pictures agree and the result is empty.
    const int32_t start = Model()->Selection()->NormalizedStart();
    const int32_t end = Model()->Selection()->NormalizedEnd();
    const QImage marked = picture();
    Select(end, end);
    const QImage plain = picture();
    Select(start, end);
    const TRect& view = Control.ViewPixelArea();
    QRect changed;
    for (int y = view.Top; y < view.Bottom; ++y)
      for (int x = view.Left; x < view.Right; ++x)
        if (plain.pixel(x, y) != marked.pixel(x, y))
          changed |= QRect(x, y, 1, 1);
    return changed.isEmpty() ? changed
                             : QRect(Control.mapToGlobal(changed.topLeft()), changed.size());
  };
  // Paragraph k holds "Filler line x" from 14 k; "line x" is 7..13. Each
  // case scrolls its paragraph to a height in the view.
  const struct {
    int Paragraph;
    // The height is a share of the view: the first case puts its line near the top, the second
    // near the bottom, so that the form has to give way in different directions.
    float Height;
  } cases[] = {{5, 0.1f}, {20, 0.9f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Paragraph);
    // Thirteen characters and the mark make 14 positions a paragraph. Paragraph 5 starts at 70, so
    // "line f" runs from 77 to 83.
    const int32_t start = 14 * c.Paragraph + 7, end = start + 6;
    const std::u16string word = u"line " + std::u16string(1, char16_t(u'a' + c.Paragraph));
    Select(end, end);
    Control.InnerControlObject()->ScrollToCaret(c.Height);
    Select(start, end);
    // Measured before the form is opened, as the place of the match is needed to put the form on
    // top of it.
    const QRect before = highlight();
    ASSERT_FALSE(before.isEmpty());
    // The search starts just before the match, on its row.
    Select(start - 1, start - 1);
    // The caret stands on the space before the word, so the next match down is the measured one
    // and the text need not scroll.
    TdxRichEditSearchTextDialogForm* form = OpenFind();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->edFndSearchString->setEditText(QString::fromStdU16String(word));
    // The form over the match, from its left.
    form->move(before.left(), before.center().y() - form->frameGeometry().height() / 2);
    // Checks the test's own set-up: if the form did not cover the match, its staying in place
    // would prove nothing.
    ASSERT_TRUE(form->frameGeometry().intersects(before));
    QTest::mouseClick(form->btnFindNext, Qt::LeftButton);
    EXPECT_EQ(Selected(), std::to_string(start) + "-" + std::to_string(end));
    // The picture is made by rendering the control itself, so a form lying above it on the screen
    // does not hide the highlight.
    const QRect match = highlight();
    ASSERT_FALSE(match.isEmpty());
    const QRect frame = form->frameGeometry();
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_FALSE(frame.intersects(match));
    EXPECT_TRUE(screen.contains(frame));
    // Compares the free height above the match with that below it; the form's bottom edge must lie
    // above the match exactly when there is more room above.
    const bool roomAbove = match.top() - screen.top() > screen.bottom() - match.bottom();
    EXPECT_EQ(frame.bottom() < match.top(), roomAbove);
    // A second Find Next from a form out of the way leaves it where it is.
    Select(start - 1, start - 1);
    // The form no longer covers the match, so the same search again must leave it alone: it moves
    // when it has to and not at each search.
    const QPoint kept = form->pos();
    QTest::mouseClick(form->btnFindNext, Qt::LeftButton);
    EXPECT_EQ(form->pos(), kept);
    // Freed at the end of the case, so the next one opens a new form and places it afresh.
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(SearchTextDialogTest, TheMenusAppendTheirFragmentOnlyWithRegularExpressions) {
  Fill(u"text");
  TdxRichEditSearchTextDialogForm* form = OpenReplace();
  EXPECT_FALSE(form->btnRplSearchRegex->isEnabled());
  form->cbRplRegex->click();
  EXPECT_TRUE(form->btnRplSearchRegex->isEnabled());
  QList<QAction*> items = form->pmSearchRegex->actions();
  // The number includes the separators, as they are actions too; the indexes used below count them
  // as well.
  ASSERT_EQ(items.size(), 17);
  EXPECT_EQ(items[3]->text(), "Beginning of paragraph\t^");
  EXPECT_TRUE(items[4]->isSeparator());
  form->edRplSearchString->setEditText("ab");
  // The cursor is put at the start on purpose: the fragment still has to land at the end, giving
  // "ab$" and not "$ab".
  form->edRplSearchString->lineEdit()->setCursorPosition(0);
  form->btnRplSearchRegex->click();
  // The click opens the menu, which is closed again here; the entry is then triggered directly,
  // without a mouse.
  form->pmSearchRegex->hide();
  items[5]->trigger(); // End of paragraph
  EXPECT_EQ(form->edRplSearchString->currentText(), "ab$");
  // The cursor ends up behind the new fragment, so the user can go on typing there.
  EXPECT_EQ(form->edRplSearchString->lineEdit()->cursorPosition(), 3);
  EXPECT_EQ(form->SearchController()->SearchString(), u"ab$");
  QList<QAction*> tagged = form->pmReplaceRegex->actions();
  ASSERT_EQ(tagged.size(), 9);
  EXPECT_EQ(tagged[8]->text(), "Tagged expression 9");
  // The entries count from 1 and the list from 0, so index 1 inserts the reference "$2".
  tagged[1]->trigger();
  EXPECT_EQ(form->edRplReplaceString->currentText(), "$2");
}

TEST_F(SearchTextDialogTest, ItsButtonsFollowATranslation) {
  // Set before the form is built, so the button is created with the new caption.
  SetResString(sdxRichEditSearchTextDialogButtonFindNext, u"&Weiter");
  TdxRichEditSearchTextDialogForm* form = OpenFind();
  EXPECT_EQ(form->btnFindNext->text(), "&Weiter");
  // The table is shared by all forms in the process, so the caption is put back for the tests that
  // follow.
  ResetResString(sdxRichEditSearchTextDialogButtonFindNext);
  // SetUp registered the form, so the search dialog has to be among the registered kinds while the
  // test runs.
  const std::vector<TdxRichEditDialog> registered = RegisteredDialogForms();
  EXPECT_NE(std::find(registered.begin(), registered.end(), TdxRichEditDialog::Search),
            registered.end());
}

} // namespace
} // namespace zendrel

namespace zendrel {
namespace {

// Does without the fixture, whose TearDown closes the form while its Control is still alive. Here
// the control goes first, at the end of the inner block, with the form open.
TEST(SearchTextDialogLifetimeTest, AControlFreedWithTheDialogOpenFreesItCleanly) {
  test::EnsureDialogApplication();
  RegisterSearchDialogForms();
  {
    TdxRichEditControl control;
    TdxFindCommand(&control).Execute();
    ASSERT_NE(control.DialogHost()->SearchForm(), nullptr);
  }
  // Carries out any deletion still waiting, so a form freed twice or reaching for the dead control
  // would fail inside this test. Only then are the forms unregistered.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  UnregisterSearchDialogForms();
}

} // namespace
} // namespace zendrel
