// The Bullets and Numbering dialog through its command on the offscreen
// form: which tab and item it opens on, what OK, a double click and
// Customize do to the document (compared as model dumps), one undo step,
// and no history after Cancel.
#include "dialogs/numbering/NumberingListDialog.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/framework/DialogStrings.h"
#include "dialogs/framework/SimpleRichEditControl.h"
#include "dialogs/numbering/CustomizeListDialogs.h"
#include "dialogs/numbering/NumberingDialogs.h"
#include "dialogs/numbering/NumberingListBoxHelper.h"
#include "dialogs/numbering/NumberingListControllers.h"
#include "engine/commands/NumberingListCommands.h"
#include "engine/commands/ShowFormCommands.h"
#include "engine/control/InnerControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelDump.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/numbering/ListLevel.h"
#include "engine/numbering/ListLevelProperties.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/CapabilitiesOptions.h"
#include "engine/views/PageViewInfo.h"
#include "engine/views/PageViewInfoGenerator.h"
#include "engine/views/RichEditView.h"
#include "platform/core/ResourceStrings.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CustomRichEditControl.h"

namespace zendrel::test {
namespace {

using TForm = TdxRichEditNumberingListDialogForm;

// The lists the ribbon's buttons apply, with the tab whose gallery shows
// them.
struct TAppliedList {
  const char* Name;
  std::function<void(TdxRichEditControl*)> Apply;
  int Tab;
};

const std::vector<TAppliedList>& AppliedLists() {
  static const std::vector<TAppliedList> lists = {
      {"bullets",
       [](TdxRichEditControl* AControl) { TdxToggleBulletedListCommand(AControl).Execute(); },
       TForm::BulletedTab},
      {"numbering",
       [](TdxRichEditControl* AControl) {
         TdxToggleSimpleNumberingListCommand(AControl).Execute();
       },
       TForm::NumberedTab},
  };
  return lists;
}

class NumberingListDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    InitializeDialogStrings();
    RegisterNumberingDialogForms();
    Control = std::make_unique<TdxRichEditControl>();
    LoadRtf(*Control, "{\\rtf1\\ansi\\pard One\\par Two\\par Three\\par Four\\par}");
  }
  void TearDown() override {
    Control.reset();
    for (TdxRichEditDialog dialog : NumberingDialogs())
      UnregisterDialogForm(dialog);
    FinalizeDialogStrings();
  }
  TdxDocumentModel* Model() { return Control->DocumentModel(); }
  TdxParagraph* Paragraph(int32_t AIndex) {
    return static_cast<TdxParagraph*>(Model()->MainPieceTable()->Paragraphs()->GetItem(AIndex));
  }
  void Select(int32_t AFirst, int32_t ALast) {
    Model()->BeginUpdate();
    Model()->Selection()->SetStart(Paragraph(AFirst)->LogPosition());
    Model()->Selection()->SetEnd(Paragraph(ALast)->EndLogPosition());
    Model()->EndUpdate();
  }
  template <class TCommand>
  void List(int32_t AFirst, int32_t ALast) {
    Select(AFirst, ALast);
    TCommand(Control.get()).Execute();
  }
  std::string Dump() {
    std::string dump = DumpDocumentModel(*Model(), true);
    const size_t selection = dump.rfind("selection:");
    if (selection != std::string::npos)
      dump.resize(selection);
    return dump;
  }
  // Runs the command; the gallery goes to AScript, a customize form opened
  // from it to ACustomize. The gallery's result.
  TModalResult Run(const std::function<void(TForm&)>& AScript,
                   const std::function<void(TdxRichEditDialogFormBase&)>& ACustomize = {}) {
    TModalResult result = mrNone;
    int depth = 0;
    TdxScriptedModalRunner runner([&](TdxRichEditDialogFormBase& AForm) {
      if (depth++ > 0) {
        if (ACustomize)
          ACustomize(AForm);
        return;
      }
      auto* form = dynamic_cast<TForm*>(&AForm);
      EXPECT_NE(form, nullptr);
      if (form)
        AScript(*form);
      result = AForm.result() == QDialog::Accepted ? mrOk : mrCancel;
    });
    TdxShowNumberingListFormCommand(Control.get()).Execute();
    return result;
  }
  // For each list the ribbon applies: applied to the first three
  // paragraphs, the gallery opened on the second and AScript run on it, the
  // list undone after.
  void ForEachAppliedList(const std::function<void(const TAppliedList&, TForm&)>& AScript) {
    for (const TAppliedList& list : AppliedLists()) {
      SCOPED_TRACE(list.Name);
      Select(0, 2);
      list.Apply(Control.get());
      Select(1, 1);
      Run([&](TForm& AForm) { AScript(list, AForm); });
      Control->InnerControlObject()->Undo();
    }
  }
  static QListWidget* ActiveList(TForm& AForm) {
    return AForm.TabControl()->currentWidget()->findChild<QListWidget*>();
  }
  // The previews are laid out by their controls' workers, which start once
  // the controls are built: a picture shows them once each has its page.
  static bool PreviewsLaidOut(TForm& AForm) {
    TdxNumberingListBoxHelper* gallery = AForm.ActiveGallery();
    for (int i = 0; i < gallery->Count(); ++i) {
      TdxSimpleRichEditControl* preview = gallery->Preview(i);
      TdxRichEditView* view = preview->InnerControlObject()->ActiveView();
      if (!view)
        return false;
      // The worker's page notices add the page view infos.
      TdxRichEditView::TSuspendFormattingGuard held(view);
      if (view->PageViewInfos()->Count() == 0)
        return false;
    }
    return true;
  }
  static void PressOk(QWidget& AForm) { AForm.findChild<QPushButton*>("btnOK")->click(); }
  static void PressCancel(QWidget& AForm) { AForm.findChild<QPushButton*>("btnCancel")->click(); }
  static bool CustomizeEnabled(TForm& AForm) {
    return AForm.findChild<QPushButton*>("btnCustomize")->isEnabled();
  }
  std::string Lists() {
    std::string result;
    for (int32_t i = 0; i < Model()->MainPieceTable()->Paragraphs()->Count(); ++i)
      result +=
          std::to_string(Paragraph(i)->IsInList() ? Paragraph(i)->GetNumberingListIndex() : -1) +
          " ";
    return result;
  }

  std::unique_ptr<TdxRichEditControl> Control;
};

TEST_F(NumberingListDialogTest, NoNumberingOpensOnNoneAndOkRemovesNothing) {
  Select(0, 1);
  const std::string before = Dump();
  EXPECT_EQ(Run([](TForm& AForm) {
              EXPECT_TRUE(AForm.IsBulletedTabActive());
              EXPECT_EQ(ActiveList(AForm)->currentRow(), 0);
              EXPECT_EQ(AForm.ActiveGallerySelectedList(), AForm.Controller()->NoneList());
              EXPECT_FALSE(CustomizeEnabled(AForm));
              EXPECT_FALSE(AForm.findChild<QRadioButton*>("rbRestartNumbering")->isEnabled());
              PressOk(AForm);
            }),
            mrOk);
  EXPECT_EQ(Dump(), before);
}

TEST_F(NumberingListDialogTest, TwoListsOpenWithNothingSelectedAndOkActsAsCancel) {
  List<TdxInsertSimpleListCommand>(0, 0);
  List<TdxInsertBulletListCommand>(2, 2);
  Select(0, 3);
  const std::string before = Dump();
  const int32_t items = Model()->History()->Count();
  EXPECT_EQ(Run([](TForm& AForm) {
              EXPECT_TRUE(AForm.IsBulletedTabActive());
              EXPECT_EQ(AForm.ActiveGallerySelectedList(), nullptr);
              EXPECT_FALSE(CustomizeEnabled(AForm));
              PressOk(AForm);
            }),
            mrCancel);
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Model()->History()->Count(), items);
}

TEST_F(NumberingListDialogTest, ASimpleListOpensOnNumberedWithRestartAfterAnotherList) {
  List<TdxInsertBulletListCommand>(0, 0);
  List<TdxInsertSimpleListCommand>(1, 2);
  TdxAbstractNumberingList* simple = Paragraph(1)->GetAbstractNumberingList();
  Select(1, 1);
  Run([&](TForm& AForm) {
    EXPECT_TRUE(AForm.IsNumberedTabActive());
    EXPECT_TRUE(AForm.ActiveGallerySelectedList()->IsEqual(simple));
    EXPECT_TRUE(CustomizeEnabled(AForm));
    EXPECT_TRUE(AForm.RestartNumbering()) << "the paragraph before lies in another list";
    PressCancel(AForm);
  });
  Select(2, 2);
  Run([&](TForm& AForm) {
    EXPECT_FALSE(AForm.RestartNumbering());
    EXPECT_TRUE(AForm.ContinuePreviousList());
    EXPECT_TRUE(AForm.findChild<QRadioButton*>("rbContinuePreviousList")->isEnabled());
    // Switching tabs keeps the index where it can and clamps it.
    QListWidget* numbered = ActiveList(AForm);
    numbered->setCurrentRow(numbered->count() - 1);
    const int row = numbered->currentRow();
    AForm.TabControl()->setCurrentIndex(TForm::OutlineNumberedTab);
    EXPECT_EQ(ActiveList(AForm)->currentRow(), std::min(row, ActiveList(AForm)->count() - 1));
    AForm.TabControl()->setCurrentIndex(TForm::BulletedTab);
    EXPECT_FALSE(AForm.findChild<QRadioButton*>("rbRestartNumbering")->isEnabled());
    PressCancel(AForm);
  });
}

// Regression: a list the ribbon applied differs from the template's list
// it came from only in the indent it keeps for removing it again; the
// gallery showed the two as two identical items. And the selected item was
// hidden under its preview, so neither the current list nor a click on
// another one showed.
TEST_F(NumberingListDialogTest, AnAppliedListShowsOnceMarkedAndAClickMarksAnother) {
  ForEachAppliedList([&](const TAppliedList& c, TForm& AForm) {
    EXPECT_EQ(AForm.ActiveTab(), c.Tab);
    QListWidget* list = ActiveList(AForm);
    // "None" and the one list of the kind the document and the template hold.
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(
        AForm.ActiveGallerySelectedList()->IsEqual(Paragraph(1)->GetAbstractNumberingList()));
    AForm.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&AForm));
    EXPECT_TRUE(QTest::qWaitFor([&] { return PreviewsLaidOut(AForm); }));
    // An item is marked when the edge of its cell, outside its preview,
    // is not the list's background.
    const auto marked = [&](int ARow) {
      const QImage picture = list->viewport()->grab().toImage();
      const QPoint edge = list->visualItemRect(list->item(ARow)).topLeft() + QPoint(3, 3);
      return picture.pixelColor(edge) != list->palette().color(QPalette::Base);
    };
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(AForm.ActiveGallerySelectedList(), AForm.Controller()->NoneList());
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    PressCancel(AForm);
  });
}

// Regression: the preview of the document's own list opened scrolled down
// to its last item ("4." on top). Its line is wider than the preview, and
// the relayout that follows found the page still being laid out, which the
// view took for a document shrunk above its top.
TEST_F(NumberingListDialogTest, ThePreviewOfTheDocumentsListShowsItsFirstLineOnTop) {
  ForEachAppliedList([&](const TAppliedList&, TForm& AForm) {
    AForm.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&AForm));
    EXPECT_TRUE(QTest::qWaitFor([&] { return PreviewsLaidOut(AForm); }));
    TdxSimpleRichEditControl* preview = AForm.ActiveGallery()->Preview(1);
    // The rows the list's marks stand in: ink at the left edge, the
    // first of them at the top.
    const auto markRows = [&] {
      const QImage picture = preview->grab().toImage();
      std::vector<int> starts;
      bool inMark = false;
      for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() / 5; ++x)
          ink = ink || qGray(picture.pixel(x, y)) < 128;
        if (ink && !inMark)
          starts.push_back(y);
        inMark = ink;
      }
      return starts;
    };
    // Laid out is not yet shown in its final place: the view gets a
    // while to come to the top.
    TdxRichEditView* view = preview->InnerControlObject()->ActiveView();
    const auto top = [&] {
      TdxRichEditView::TSuspendFormattingGuard held(view);
      return view->PageViewInfoGenerator()->TopInvisibleHeight();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return top() == 0; }, 1000)) << top();
    const std::vector<int> rows = markRows();
    ASSERT_GE(rows.size(), 3u) << "the first three items show";
    EXPECT_LT(rows[0], preview->height() / 4);
    PressCancel(AForm);
  });
}

TEST_F(NumberingListDialogTest, ADoubleClickOnAnItemAppliesItOnEmptySpaceNothing) {
  Select(0, 1);
  const std::string before = Dump();
  const int32_t items = Model()->History()->Count();
  EXPECT_EQ(Run([](TForm& AForm) {
              AForm.TabControl()->setCurrentIndex(TForm::NumberedTab);
              AForm.show();
              QListWidget* list = ActiveList(AForm);
              // Below the two rows of items.
              QTest::mouseDClick(
                  list->viewport(), Qt::LeftButton, {},
                  QPoint(list->viewport()->width() - 2, list->viewport()->height() - 2));
              EXPECT_EQ(AForm.result(), 0);
              ASSERT_GE(list->count(), 2);
              QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                 list->visualItemRect(list->item(1)).center());
            }),
            mrOk);
  EXPECT_TRUE(Paragraph(0)->IsInList());
  EXPECT_TRUE(Paragraph(1)->IsInList());
  EXPECT_FALSE(Paragraph(2)->IsInList());
  EXPECT_EQ(Model()->History()->Count(), items + 1);
  Control->InnerControlObject()->Undo();
  EXPECT_EQ(Dump(), before);
  // Cancel after the same choice leaves no history.
  const int32_t undone = Model()->History()->Count();
  Run([](TForm& AForm) {
    AForm.TabControl()->setCurrentIndex(TForm::NumberedTab);
    ActiveList(AForm)->setCurrentRow(1);
    PressCancel(AForm);
  });
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Model()->History()->Count(), undone);
}

TEST_F(NumberingListDialogTest, CustomizedListIsCopiedIntoTheDocumentOnOk) {
  Select(0, 1);
  const size_t lists = static_cast<size_t>(Model()->AbstractNumberingLists()->Count());
  TdxAbstractNumberingList* chosen = nullptr;
  EXPECT_EQ(Run(
                [&](TForm& AForm) {
                  AForm.TabControl()->setCurrentIndex(TForm::NumberedTab);
                  ActiveList(AForm)->setCurrentRow(1);
                  chosen = AForm.ActiveGallerySelectedList();
                  AForm.findChild<QPushButton*>("btnCustomize")->click();
                },
                [](TdxRichEditDialogFormBase& ACustomize) {
                  EXPECT_NE(dynamic_cast<TdxRichEditSimpleNumberingListDialogForm*>(&ACustomize),
                            nullptr);
                  ACustomize.findChild<TdxValueComboBox*>("cmbDisplayFormat")
                      ->SelectItemByValue(
                          static_cast<int32_t>(TdxRichEditNumberingFormat::UpperRoman));
                  PressOk(ACustomize);
                }),
            mrOk);
  ASSERT_TRUE(Paragraph(0)->IsInList());
  TdxAbstractNumberingList* applied = Paragraph(0)->GetAbstractNumberingList();
  EXPECT_GE(Model()->AbstractNumberingLists()->IndexOf(applied), 0);
  EXPECT_GT(static_cast<size_t>(Model()->AbstractNumberingLists()->Count()), lists);
  EXPECT_EQ(applied->Levels()->GetItem(0)->ListLevelProperties()->Format(),
            TdxRichEditNumberingFormat::UpperRoman);
  // The gallery's list is left as it was.
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Levels()->GetItem(0)->ListLevelProperties()->Format(),
            TdxRichEditNumberingFormat::Decimal);
}

TEST_F(NumberingListDialogTest, CancelledCustomizingShowsTheGalleryAgainAndChangesNothing) {
  Select(0, 1);
  const std::string before = Dump();
  EXPECT_EQ(Run(
                [&](TForm& AForm) {
                  AForm.show();
                  AForm.TabControl()->setCurrentIndex(TForm::OutlineNumberedTab);
                  ActiveList(AForm)->setCurrentRow(1);
                  AForm.findChild<QPushButton*>("btnCustomize")->click();
                  EXPECT_TRUE(AForm.isVisible());
                  PressCancel(AForm);
                },
                [](TdxRichEditDialogFormBase& ACustomize) {
                  EXPECT_NE(
                      dynamic_cast<TdxRichEditMultiLevelNumberingListDialogForm*>(&ACustomize),
                      nullptr);
                  ACustomize.findChild<TdxValueComboBox*>("cmbFollowNumber")->SelectItemByValue(0);
                  PressCancel(ACustomize);
                }),
            mrCancel);
  EXPECT_EQ(Dump(), before);
}

// With the real modal loops, as the window runs them: Customize hides the
// gallery while its own form is open; cancelling that form must bring the
// gallery back still open, and closing the gallery must leave no modal
// window behind, for every tab.
TEST_F(NumberingListDialogTest, CancelledCustomizingKeepsTheRealGalleryOpen) {
  // Runs AAction on the first modal window that APick accepts, polling the
  // event loop; gives up after five seconds by rejecting every modal window,
  // so a fault fails the test instead of hanging it.
  const auto whenModal = [](std::function<QDialog*()> APick,
                            std::function<void(QDialog&)> AAction) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
      if (QDialog* dialog = APick(); dialog && dialog->isVisible()) {
        timer->stop();
        timer->deleteLater();
        AAction(*dialog);
        return;
      }
      if (++*tries > 500) {
        timer->stop();
        timer->deleteLater();
        while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
          modal->reject();
      }
    });
    timer->start(10);
  };
  const auto gallery = [] { return dynamic_cast<TForm*>(QApplication::activeModalWidget()); };
  for (const int tab : {TForm::BulletedTab, TForm::NumberedTab, TForm::OutlineNumberedTab}) {
    SCOPED_TRACE(tab);
    Select(0, 1);
    const std::string before = Dump();
    bool backAfterCustomize = false;
    bool customized = false;
    whenModal(gallery, [&](QDialog& ADialog) {
      auto& form = static_cast<TForm&>(ADialog);
      form.TabControl()->setCurrentIndex(tab);
      ActiveList(form)->setCurrentRow(1);
      whenModal(
          [&]() -> QDialog* {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return modal != &form ? modal : nullptr;
          },
          [&](QDialog& ACustomize) {
            customized = true;
            ACustomize.reject();
          });
      form.findChild<QPushButton*>("btnCustomize")->click();
      // Back from the customize form: the gallery is open again, and still
      // the window that takes the input once the event loop goes on.
      whenModal(gallery, [&](QDialog& AAgain) {
        backAfterCustomize = &AAgain == &form;
        PressCancel(AAgain);
      });
    });
    TdxShowNumberingListFormCommand(Control.get()).Execute();
    EXPECT_TRUE(customized);
    EXPECT_TRUE(backAfterCustomize);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Dump(), before);
    // Nothing is left polling for the next case.
    QTest::qWait(20);
  }
}

TEST_F(NumberingListDialogTest, ADisabledKindOpensTheNextTabWithNothingSelected) {
  List<TdxInsertBulletListCommand>(0, 0);
  Model()->DocumentCapabilities()->Numbering()->SetBulleted(TdxDocumentCapability::Disabled);
  Select(0, 0);
  Run([](TForm& AForm) {
    EXPECT_FALSE(AForm.TabControl()->isTabEnabled(TForm::BulletedTab));
    EXPECT_TRUE(AForm.IsNumberedTabActive());
    EXPECT_EQ(AForm.ActiveGallerySelectedList(), nullptr);
    PressCancel(AForm);
  });
}

TEST_F(NumberingListDialogTest, IsRegisteredFollowsATranslationAndLooksAsBefore) {
  const std::vector<TdxRichEditDialog> registered = RegisteredDialogForms();
  for (TdxRichEditDialog dialog : NumberingDialogs())
    EXPECT_NE(std::find(registered.begin(), registered.end(), dialog), registered.end());
  SetResString(sdxRichEditDialogButtonOK, u"&Jawohl");
  Select(0, 0);
  Run([](TForm& AForm) {
    EXPECT_EQ(AForm.findChild<QPushButton*>("btnOK")->text(), QStringLiteral("&Jawohl"));
    AForm.TabControl()->setCurrentIndex(TForm::NumberedTab);
    AForm.adjustSize();
    const std::filesystem::path folder =
        std::filesystem::path(QT_TESTCASE_BUILDDIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PreviewsLaidOut(AForm); }));
    const QImage picture = AForm.grab().toImage();
    picture.save(QString::fromStdString((folder / "numbering-gallery-dialog.png").string()));
    // Laid out is not yet final-formatted: under load a preview's rows may
    // still get their final form, so the gallery is taken once two pictures
    // in a row agree.
    QImage gallery = ActiveList(AForm)->grab().toImage();
    EXPECT_TRUE(QTest::qWaitFor([&] {
      QImage again = ActiveList(AForm)->grab().toImage();
      std::swap(gallery, again);
      return gallery == again;
    }));
    ExpectPictureLikeGolden(gallery, std::filesystem::path(__FILE__).parent_path() / "goldens" /
                                         "numbered-gallery.png");
    PressCancel(AForm);
  });
  ResetResString(sdxRichEditDialogButtonOK);
}

} // namespace
} // namespace zendrel::test
