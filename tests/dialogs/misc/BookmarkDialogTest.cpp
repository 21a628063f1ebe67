// The Bookmark dialog on a real editor control, opened through the
// show-bookmark command and run by the scripted runner: the bookmark the
// dialog starts on, the names Add accepts, the replace question, and the
// buttons that act at once.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/BookmarkDialogForm.h"
#include "engine/base/Messages.h"
// The command header uses the commands' texts without including them.
#include "engine/commands/CommandStrings.h"
// clang-format off
#include "engine/commands/BookmarkCommands.h"
// clang-format on
#include "engine/model/Bookmark.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/core/ResourceStrings.h"
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel {
namespace {

// Answers the replace question and remembers it.
class AnsweringMessages : public NonCountedObject, public IdxFileDialogService {
public:
  // Registers itself as the service that is asked for confirmation, so the question reaches the
  // test instead of a user. The destructor takes the registration back, and no pointer to a dead
  // object remains.
  AnsweringMessages() { SetFileDialogService(this); }
  ~AnsweringMessages() override { SetFileDialogService(nullptr); }
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  // The text is stored before the answer is given, so a refused question is recorded as well.
  bool ConfirmWarning(const String& AText) override {
    Questions.push_back(AText);
    return Answer;
  }
  std::vector<String> Questions;
  // No is the default, and a test that wants the bookmark replaced sets this first.
  bool Answer = false;
};

// Opens the dialog through its command on a document of ten characters and compares bookmarks,
// selection and history afterwards. Mark and Select prepare the document, Open runs a script on
// the form, and Names reads the bookmarks back. The private base is constructed before the
// members, so the application exists by the time Control, a widget, is built. Messages answers the
// replace question, with no unless a test says otherwise.
class BookmarkDialogTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override {
    // Has to precede Open, because the command creates the dialog from the registered forms.
    // TearDown undoes it for the tests that follow.
    RegisterMiscDialogForms();
    Model()->BeginUpdate();
    // Gives the tests fixed positions: 0 stands before the first digit and 10 behind the last.
    Main()->InsertText(0, u"0123456789", false);
    Model()->EndUpdate();
  }
  void TearDown() override { UnregisterMiscDialogForms(); }

  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  // Takes an end position where CreateBookmarkCore wants a length, so Mark(4, 7, ...) creates a
  // bookmark of length 3. The history is cleared so that later counts show only what the dialog
  // did.
  void Mark(int32_t AStart, int32_t AEnd, const String& AName) {
    Model()->BeginUpdate();
    Main()->CreateBookmarkCore(AStart, AEnd - AStart, AName, false);
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  // Both ends are set inside one update, so the state with only the start moved is not handled on
  // its own.
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
  // Writes each bookmark as name@start-end, for example mark@4-7. Hidden bookmarks are included,
  // unlike in the dialog's list.
  std::vector<std::string> Names() const {
    std::vector<std::string> result;
    for (TdxBookmark* bookmark : Main()->GetBookmarks(true))
      result.push_back(QString::fromStdU16String(bookmark->Name()).toStdString() + "@" +
                       std::to_string(bookmark->NormalizedStart()) + "-" +
                       std::to_string(bookmark->NormalizedEnd()));
    return result;
  }
  // Opens the dialog through its command and runs AScript on it.
  void Open(const std::function<void(TdxRichEditBookmarkDialogForm&)>& AScript) {
    // The runner must be alive before the command executes, since it takes the place of the modal
    // loop. The count is checked because the expectations in AScript would go unnoticed if the
    // dialog never opened.
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxRichEditBookmarkDialogForm*>(&AForm);
      // Leaves only this lambda, not the test, so AScript is skipped for a form of another type.
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
    TdxShowBookmarkFormCommand(&Control).Execute();
    EXPECT_EQ(runner.RunCount(), 1);
  }
  // A list can have a current item that is not selected. That counts as nothing chosen and gives
  // an empty string, as does an empty list.
  static QString Chosen(TdxRichEditBookmarkDialogForm& AForm) {
    QListWidgetItem* item = AForm.lbBookmarkName->currentItem();
    return item && item->isSelected() ? item->text() : QString();
  }

  TdxRichEditControl Control;
  AnsweringMessages Messages;
};

TEST_F(BookmarkDialogTest, WithoutBookmarksTheListIsEmptyAndDeleteAndGoToAreOff) {
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Bookmark");
    EXPECT_EQ(AForm.lbBookmarkName->count(), 0);
    EXPECT_FALSE(AForm.btnDelete->isEnabled());
    EXPECT_FALSE(AForm.btnGoTo->isEnabled());
    // Add is off for a reason of its own: the name edit is empty.
    EXPECT_FALSE(AForm.btnAdd->isEnabled());
    EXPECT_EQ(AForm.edtBookmarkName->text(), "");
  });
}

TEST_F(BookmarkDialogTest, TheDialogStartsOnTheBookmarkAroundTheCaret) {
  Mark(1, 8, u"Outer");
  Mark(3, 6, u"Inner");
  Mark(8, 9, u"Last");
  // The leading underscore makes it hidden. It ends at 4, the first caret tried below, and still
  // must not be chosen.
  Mark(2, 4, u"_hidden");
  struct TCase {
    int32_t Caret;
    const char* Expected;
  };
  // Caret 4 lies in both Outer (1 to 8) and Inner (3 to 6), and Inner starts later. Caret 7 is
  // past the end of Inner but still within Outer.
  const TCase cases[] = {
      {4, "Inner"}, // nested: the one starting last
      {7, "Outer"},
      {10, "Last"}, // after the last bookmark
      {0, "Last"},  // before the first: the last boundary's
  };
  for (const TCase& c : cases) {
    // The dialog settles its first choice when it opens, so each caret position needs an opening
    // of its own.
    Select(c.Caret, c.Caret);
    Open([&](TdxRichEditBookmarkDialogForm& AForm) {
      EXPECT_EQ(Chosen(AForm), c.Expected) << c.Caret;
      EXPECT_EQ(AForm.edtBookmarkName->text(), c.Expected) << c.Caret;
      EXPECT_EQ(AForm.lbBookmarkName->count(), 3); // the hidden one is never listed
      EXPECT_TRUE(AForm.btnDelete->isEnabled());
      EXPECT_TRUE(AForm.btnGoTo->isEnabled());
      if (c.Caret == 4)
        test::SaveScreenshot(AForm, "bookmark.png");
    });
  }
}

TEST_F(BookmarkDialogTest, SortingByLocationKeepsTheChosenBookmark) {
  // Names and positions run in opposite order: alpha is first by name, while zulu is first by
  // location, at 1 against 4. Only so does the change of the sort order show in row 0.
  Mark(4, 7, u"alpha");
  Mark(1, 2, u"zulu");
  Select(5, 5);
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    EXPECT_EQ(AForm.lbBookmarkName->item(0)->text(), "alpha");
    EXPECT_EQ(Chosen(AForm), "alpha");
    AForm.rbSortByLocation->click();
    EXPECT_EQ(AForm.lbBookmarkName->item(0)->text(), "zulu");
    // The choice belongs to the bookmark and not to the row: alpha has moved from row 0 to row 1.
    EXPECT_EQ(Chosen(AForm), "alpha");
  });
}

TEST_F(BookmarkDialogTest, TheNameEditsKeysMoveTheListAndTheWheelScrollsIt) {
  Model()->BeginUpdate();
  // Makes 70 characters, enough for the 30 bookmarks below, the last of which covers 58 to 59.
  Main()->InsertText(10, String(60, u'x'), false);
  Model()->EndUpdate();
  // The number is padded to two digits, so m00 to m29 have the same order by name and by location.
  // The rows expected of the keys therefore hold under both sort orders.
  for (int32_t i = 0; i < 30; ++i)
    Mark(2 * i, 2 * i + 1, QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0')).toStdU16String());
  // 1 is the end of m00, and m01 starts only at 2, so the dialog opens on row 0.
  Select(1, 1);
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    AForm.resize(400, 300);
    AForm.show();
    // The page size below is computed from the viewport's height, which is reliable only once the
    // form has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AForm));
    QLineEdit* edit = AForm.edtBookmarkName;
    QListWidget* list = AForm.lbBookmarkName;
    ASSERT_EQ(Chosen(AForm), "m00");
    // A page is the entries the list shows, less one.
    const int page = list->viewport()->height() / list->sizeHintForRow(0) - 1;
    // With a page of 1, PageDown could not be told from Down, and from 29 on it would run into the
    // last row.
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 29);
    // Each row: the key, then the entry chosen and shown in the edit.
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Down, 1},        {Qt::Key_Up, 0},     {Qt::Key_Up, 0},
        {Qt::Key_PageDown, page}, {Qt::Key_PageUp, 0},
    };
    // The keys go to the edit although the list moves. The run starts and ends on row 0, so it can
    // be repeated without a reset, and the second Up checks that the list stops at its first
    // entry.
    auto press = [&] {
      for (const auto& [key, row] : keys) {
        QTest::keyClick(edit, key);
        EXPECT_EQ(Chosen(AForm), list->item(row)->text()) << key;
        EXPECT_EQ(edit->text(), list->item(row)->text()) << key;
      }
    };
    press();
    // Refilling the list, as a change of the sort order does, keeps them.
    AForm.rbSortByLocation->click();
    press();

    // The wheel over the form moves the list's top entry by one.
    list->scrollToTop();
    auto top = [list] { return list->indexAt(QPoint(0, 0)).row(); };
    ASSERT_EQ(top(), 0);
    // A delta of 120 is one notch of a usual wheel, and a negative one scrolls down. The event
    // goes straight to the given widget and is handled before sendEvent returns, so the top row
    // can be read at once.
    auto wheel = [](QWidget* AWidget, int ADelta) {
      const QPointF point(5, 5);
      QWheelEvent event(point, AWidget->mapToGlobal(point), QPoint(), QPoint(0, ADelta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(AWidget, &event);
    };
    wheel(&AForm, -120);
    EXPECT_EQ(top(), 1);
    wheel(&AForm, -120);
    EXPECT_EQ(top(), 2);
    wheel(&AForm, 120);
    EXPECT_EQ(top(), 1);
    EXPECT_EQ(Chosen(AForm), "m00") << "the wheel only scrolls";
    AForm.btnCancel->click();
  });
}

// Regression: Add went grey for a refused name without a word of why.
TEST_F(BookmarkDialogTest, AddAcceptsOnlyLettersDigitsAndUnderscoresStartingWithALetter) {
  // 301 characters, to show that a name of this length is still accepted.
  const std::string longName = "a" + std::string(300, 'b');
  // Blanks around a name do not count, so "  ab  " passes while blanks alone are refused. Ä2 shows
  // that letters outside ASCII are letters too.
  const std::pair<std::string, bool> cases[] = {
      {"1abc", false}, {"_x", false},    {"a-b", false}, {"a b", false},
      {"a.b", false},  {"a!", false},    {"   ", false}, {"", false},
      {"ab_1", true},  {"  ab  ", true}, {"Ä2", true},   {longName, true},
  };
  Open([&](TdxRichEditBookmarkDialogForm& AForm) {
    // All names go through one form, so button and hint must also switch back when a valid name
    // follows a refused one.
    for (const auto& [name, valid] : cases) {
      AForm.edtBookmarkName->setText(QString::fromStdString(name));
      EXPECT_EQ(AForm.btnAdd->isEnabled(), valid) << name;
      // The hint shows for a refused name only, not for an empty edit.
      EXPECT_EQ(AForm.lblInvalidName->isVisibleTo(&AForm), !valid && !name.empty()) << name;
    }
    EXPECT_EQ(AForm.lblInvalidName->text(),
              QString::fromStdU16String(GetResString(sdxRichEditBookmarkDialogInvalidName)));
    AForm.btnCancel->click();
  });
  // The last name typed was valid, but Cancel creates no bookmark from it.
  EXPECT_TRUE(Names().empty());
}

TEST_F(BookmarkDialogTest, AnExistingNameAsksToReplaceAndNoChangesNothing) {
  Mark(1, 2, u"mark");
  Select(4, 7);
  // The dump is compared after the refusal, so it would also reveal changes beyond the bookmark
  // itself.
  const std::string before = DumpDocumentModel(*Model(), true);
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    AForm.edtBookmarkName->setText("mark");
    AForm.btnAdd->click();
  });
  EXPECT_EQ(Messages.Questions,
            std::vector<String>{u"Bookmark with the same name already exists. Replace?"});
  EXPECT_EQ(DumpDocumentModel(*Model(), true), before);
  EXPECT_EQ(Model()->History()->Count(), 0);

  // The recorded questions are kept, so the second opening brings their number to 2.
  Messages.Answer = true;
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    AForm.edtBookmarkName->setText(" mark ");
    AForm.btnAdd->click();
  });
  // Blanks around the name find the bookmark it will replace.
  EXPECT_EQ(Messages.Questions.size(), 2u);
  // The old bookmark at 1 to 2 is gone and the name now covers the selection, 4 to 7.
  EXPECT_EQ(Names(), std::vector<std::string>{"mark@4-7"});
  // A hidden bookmark is not listed but counts for the question.
  Mark(8, 9, u"_hid");
  Messages.Questions.clear();
  // The controller is called directly, because the dialog refuses a name that starts with an
  // underscore and could not get this far.
  TdxBookmarkFormControllerParameters parameters(&Control);
  TdxBookmarkFormController controller(&parameters);
  bool asked = false;
  controller.CreateBookmark(u"_hid", [&asked] {
    asked = true;
    return false;
  });
  EXPECT_TRUE(asked);
  // The callback answered no, so _hid stays at 8 to 9 instead of moving to the selection at 4 to
  // 7.
  EXPECT_EQ(Names(), (std::vector<std::string>{"mark@4-7", "_hid@8-9"}));
}

// The replace question is the message-table text, localised where a host
// replaced it.
TEST_F(BookmarkDialogTest, TheReplaceQuestionIsTheLocalisedText) {
  Mark(1, 2, u"mark");
  Select(4, 7);
  // The replaced text is shared beyond this test, so it is reset below before anything else can
  // read it.
  SetResString(sdxRichEditExceptionBookmarkCreationFailing, u"Ersetzen?");
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    AForm.edtBookmarkName->setText("mark");
    AForm.btnAdd->click();
  });
  ResetResString(sdxRichEditExceptionBookmarkCreationFailing);
  EXPECT_EQ(Messages.Questions, std::vector<String>{u"Ersetzen?"});
}

TEST_F(BookmarkDialogTest, DeleteAndGoToActAtOnceAndTheDialogStaysOpen) {
  Mark(1, 3, u"first");
  Mark(5, 8, u"second");
  Select(0, 0);
  Open([this](TdxRichEditBookmarkDialogForm& AForm) {
    // The list is sorted by name, so row 1 is second, at 5 to 8.
    AForm.lbBookmarkName->setCurrentRow(1);
    AForm.btnGoTo->click();
    // Checked inside the script, while the dialog is still open, since GoTo must not wait for it
    // to close.
    EXPECT_EQ(Model()->Selection()->NormalizedStart(), 5);
    EXPECT_EQ(Model()->Selection()->NormalizedEnd(), 8);
    AForm.lbBookmarkName->setCurrentRow(0);
    AForm.btnDelete->click();
    EXPECT_EQ(AForm.lbBookmarkName->count(), 1);
    EXPECT_EQ(AForm.lbBookmarkName->item(0)->text(), "second");
    AForm.btnCancel->click();
  });
  EXPECT_EQ(Names(), std::vector<std::string>{"second@5-8"});
  // The one entry is the deletion. Moving the selection with GoTo leaves nothing in the history.
  EXPECT_EQ(Model()->History()->Count(), 1);
}

// Regression: Close, the last control of the bottom row, came before the
// sort order in the Tab order.
TEST_F(BookmarkDialogTest, TabRunsThroughTheControlsInTheOrderTheyStand) {
  // Delete and GoTo are enabled only with a bookmark to act on, and Qt passes over disabled
  // buttons when Tab is pressed.
  Mark(1, 2, u"mark");
  Select(1, 1);
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    // Seven stops make the full circle back to the name edit. The two sort buttons form one group,
    // so only the checked one is a stop.
    EXPECT_EQ(test::TabStops(AForm, AForm.edtBookmarkName, 7),
              (std::vector<std::string>{"lbBookmarkName", "btnAdd", "btnDelete", "btnGoTo",
                                        "rbSortByName", "btnCancel", "edtBookmarkName"}));
    AForm.btnCancel->click();
  });
}

TEST_F(BookmarkDialogTest, ItsCaptionsAreTheDialogsOwnAndFollowATranslation) {
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    EXPECT_EQ(AForm.lblBookmarkName->text(), "&Bookmark Name:");
    EXPECT_EQ(AForm.lblSortBy->text(), "Sort By:");
    EXPECT_EQ(AForm.btnCancel->text(), "Close");
  });
  // Set between two openings: the second form has to pick up the new text when it is created.
  SetResString(sdxRichEditBookmarkDialogButtonAdd, u"&Neu");
  Open([](TdxRichEditBookmarkDialogForm& AForm) { EXPECT_EQ(AForm.btnAdd->text(), "&Neu"); });
  ResetResString(sdxRichEditBookmarkDialogButtonAdd);
}

} // namespace
} // namespace zendrel
