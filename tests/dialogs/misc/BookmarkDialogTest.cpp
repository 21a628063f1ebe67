// The Bookmark dialog on a real editor control, opened through the
// show-bookmark command and run by the scripted runner: the bookmark the
// dialog starts on, the names Add accepts, the replace question, and the
// buttons that act at once.
#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/framework/DialogStrings.h"
#include "dialogs/misc/BookmarkDialogForm.h"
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
#include "tests/dialogs/misc/MiscDialogsTestSupport.h"
#include "widgets/RichEditControl.h"

namespace zendrel {
namespace {

// Answers the replace question and remembers it.
class AnsweringMessages : public NonCountedObject, public IdxFileDialogService {
public:
  AnsweringMessages() { SetFileDialogService(this); }
  ~AnsweringMessages() override { SetFileDialogService(nullptr); }
  bool ExecuteOpenDialog(TdxFileDialog&, void*) override { return false; }
  bool ExecuteSaveDialog(TdxFileDialog&, void*) override { return false; }
  bool ConfirmWarning(const String& AText) override {
    Questions.push_back(AText);
    return Answer;
  }
  std::vector<String> Questions;
  bool Answer = false;
};

class BookmarkDialogTest : public ::testing::Test, private test::DialogApplicationFirst {
protected:
  void SetUp() override {
    RegisterMiscDialogForms();
    Model()->BeginUpdate();
    Main()->InsertText(0, u"0123456789", false);
    Model()->EndUpdate();
  }
  void TearDown() override { UnregisterMiscDialogForms(); }

  TdxDocumentModel* Model() const { return Control.DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  void Mark(int32_t AStart, int32_t AEnd, const String& AName) {
    Model()->BeginUpdate();
    Main()->CreateBookmarkCore(AStart, AEnd - AStart, AName, false);
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
    Model()->EndUpdate();
  }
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
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      auto* form = dynamic_cast<TdxRichEditBookmarkDialogForm*>(&AForm);
      ASSERT_NE(form, nullptr);
      AScript(*form);
    });
    TdxShowBookmarkFormCommand(&Control).Execute();
    EXPECT_EQ(runner.RunCount(), 1);
  }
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
    EXPECT_FALSE(AForm.btnAdd->isEnabled());
    EXPECT_EQ(AForm.edtBookmarkName->text(), "");
  });
}

TEST_F(BookmarkDialogTest, TheDialogStartsOnTheBookmarkAroundTheCaret) {
  Mark(1, 8, u"Outer");
  Mark(3, 6, u"Inner");
  Mark(8, 9, u"Last");
  Mark(2, 4, u"_hidden");
  struct TCase {
    int32_t Caret;
    const char* Expected;
  };
  const TCase cases[] = {
      {4, "Inner"}, // nested: the one starting last
      {7, "Outer"},
      {10, "Last"}, // after the last bookmark
      {0, "Last"},  // before the first: the last boundary's
  };
  for (const TCase& c : cases) {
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
  Mark(4, 7, u"alpha");
  Mark(1, 2, u"zulu");
  Select(5, 5);
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    EXPECT_EQ(AForm.lbBookmarkName->item(0)->text(), "alpha");
    EXPECT_EQ(Chosen(AForm), "alpha");
    AForm.rbSortByLocation->click();
    EXPECT_EQ(AForm.lbBookmarkName->item(0)->text(), "zulu");
    EXPECT_EQ(Chosen(AForm), "alpha");
  });
}

TEST_F(BookmarkDialogTest, AddAcceptsOnlyLettersDigitsAndUnderscoresStartingWithALetter) {
  const std::pair<const char*, bool> cases[] = {
      {"1abc", false}, {"_x", false},  {"a-b", false},   {"a b", false}, {"   ", false},
      {"", false},     {"ab_1", true}, {"  ab  ", true}, {"Ä2", true},
  };
  Open([&](TdxRichEditBookmarkDialogForm& AForm) {
    for (const auto& [name, valid] : cases) {
      AForm.edtBookmarkName->setText(QString::fromUtf8(name));
      EXPECT_EQ(AForm.btnAdd->isEnabled(), valid) << name;
    }
    AForm.btnCancel->click();
  });
  EXPECT_TRUE(Names().empty());
}

TEST_F(BookmarkDialogTest, AnExistingNameAsksToReplaceAndNoChangesNothing) {
  Mark(1, 2, u"mark");
  Select(4, 7);
  const std::string before = DumpDocumentModel(*Model(), true);
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    AForm.edtBookmarkName->setText("mark");
    AForm.btnAdd->click();
  });
  EXPECT_EQ(Messages.Questions,
            std::vector<String>{u"Bookmark with the same name already exists. Replace?"});
  EXPECT_EQ(DumpDocumentModel(*Model(), true), before);
  EXPECT_EQ(Model()->History()->Count(), 0);

  Messages.Answer = true;
  Open([](TdxRichEditBookmarkDialogForm& AForm) {
    AForm.edtBookmarkName->setText(" mark ");
    AForm.btnAdd->click();
  });
  // Blanks around the name find the bookmark it will replace.
  EXPECT_EQ(Messages.Questions.size(), 2u);
  EXPECT_EQ(Names(), std::vector<std::string>{"mark@4-7"});
  // A hidden bookmark is not listed but counts for the question.
  Mark(8, 9, u"_hid");
  Messages.Questions.clear();
  TdxBookmarkFormControllerParameters parameters(&Control);
  TdxBookmarkFormController controller(&parameters);
  bool asked = false;
  controller.CreateBookmark(u"_hid", [&asked] {
    asked = true;
    return false;
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(Names(), (std::vector<std::string>{"mark@4-7", "_hid@8-9"}));
}

TEST_F(BookmarkDialogTest, DeleteAndGoToActAtOnceAndTheDialogStaysOpen) {
  Mark(1, 3, u"first");
  Mark(5, 8, u"second");
  Select(0, 0);
  Open([this](TdxRichEditBookmarkDialogForm& AForm) {
    AForm.lbBookmarkName->setCurrentRow(1);
    AForm.btnGoTo->click();
    EXPECT_EQ(Model()->Selection()->NormalizedStart(), 5);
    EXPECT_EQ(Model()->Selection()->NormalizedEnd(), 8);
    AForm.lbBookmarkName->setCurrentRow(0);
    AForm.btnDelete->click();
    EXPECT_EQ(AForm.lbBookmarkName->count(), 1);
    EXPECT_EQ(AForm.lbBookmarkName->item(0)->text(), "second");
    AForm.btnCancel->click();
  });
  EXPECT_EQ(Names(), std::vector<std::string>{"second@5-8"});
  EXPECT_EQ(Model()->History()->Count(), 1);
}

TEST_F(BookmarkDialogTest, ItsButtonsFollowATranslation) {
  SetResString(sdxRichEditBookmarkDialogButtonAdd, u"&Neu");
  Open([](TdxRichEditBookmarkDialogForm& AForm) { EXPECT_EQ(AForm.btnAdd->text(), "&Neu"); });
  ResetResString(sdxRichEditBookmarkDialogButtonAdd);
}

} // namespace
} // namespace zendrel
