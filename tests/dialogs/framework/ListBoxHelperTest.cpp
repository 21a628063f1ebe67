// An edit paired with a list box, offscreen.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "dialogs/framework/ListBoxHelper.h"
#include "tests/dialogs/framework/DialogTestSupport.h"

namespace zendrel {
namespace {

class ListBoxHelperTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::EnsureDialogApplication();
    auto* layout = new QVBoxLayout(&Window);
    Edit = new QLineEdit(&Window);
    List = new QListWidget(&Window);
    layout->addWidget(Edit);
    layout->addWidget(List);
  }

  // Fixes the list's height to an exact number of rows, since the page keys and the scroll
  // position depend on how many are showing. The entries go in first because the height of row 0
  // is measured from them, and both frame edges are added so that the last row is not cut off.
  void Fill(const QStringList& AEntries, int AVisibleRows) {
    List->addItems(AEntries);
    List->setFixedHeight(List->sizeHintForRow(0) * AVisibleRows + 2 * List->frameWidth());
    Window.show();
    Helper = std::make_unique<TdxCustomListBoxHelper>(Edit, List);
    Helper->UpdateControl();
  }

  // Probes two pixels inside the corner of the viewport to find the row scrolled to the top. An
  // empty string means there is no entry at that point.
  QString TopEntry() const {
    QListWidgetItem* item = List->itemAt(QPoint(2, 2));
    return item ? item->text() : QString();
  }

  QWidget Window;
  QLineEdit* Edit = nullptr;
  QListWidget* List = nullptr;
  // Declared last so that it is destroyed first, while the edit and the list it was given, both
  // children of Window, still exist.
  std::unique_ptr<TdxCustomListBoxHelper> Helper;
};

// Sorted, with several entries sharing a prefix. The tests count on the positions: "Liberation
// Sans" is 6, "Noto Sans" is 9 and "Zapf" is 15.
const QStringList ListBoxHelperFonts = {"Arial",
                                        "Bitstream",
                                        "Cantarell",
                                        "DejaVu Sans",
                                        "DejaVu Serif",
                                        "Liberation Mono",
                                        "Liberation Sans",
                                        "Liberation Sans Narrow",
                                        "Liberation Serif",
                                        "Noto Sans",
                                        "Noto Serif",
                                        "Open Sans",
                                        "Symbol",
                                        "Times",
                                        "Ubuntu",
                                        "Zapf"};

TEST_F(ListBoxHelperTest, TypingScrollsToThePrefixAndSelectsOnlyAnExactMatch) {
  Fill(ListBoxHelperFonts, 4);
  // Case is ignored. "Liberation Mono" at 5 fails on the last letter, so 6 is the first entry with
  // this prefix; it is scrolled to the top but not selected, as the text is not the whole entry.
  Edit->setText("liberation s");
  EXPECT_TRUE(List->selectedItems().isEmpty());
  EXPECT_EQ(TopEntry(), "Liberation Sans");
  EXPECT_EQ(Helper->NearestIndex(), 6);
  // "Liberation Sans Narrow" begins with the same text, yet the entry equal to it is the one
  // selected.
  Edit->setText("LIBERATION SANS");
  ASSERT_EQ(List->selectedItems().size(), 1);
  EXPECT_EQ(List->currentItem()->text(), "Liberation Sans");
  Edit->setText("");
  EXPECT_EQ(Helper->NearestIndex(), 0);
}

TEST_F(ListBoxHelperTest, KeysInTheEditMoveTheSelectionAndCopyTheEntry) {
  Fill(ListBoxHelperFonts, 4);
  int changes = 0;
  Helper->OnChange = [&changes] { ++changes; };
  Edit->setFocus();
  Edit->setText("noto");
  QTest::keyClick(Edit, Qt::Key_Down); // no selection: the nearest entry
  EXPECT_EQ(Edit->text(), "Noto Sans");
  QTest::keyClick(Edit, Qt::Key_Down);
  EXPECT_EQ(Edit->text(), "Noto Serif");
  QTest::keyClick(Edit, Qt::Key_Up);
  EXPECT_EQ(Edit->text(), "Noto Sans");
  // From row 9 a page of 3 leads to row 6.
  QTest::keyClick(Edit, Qt::Key_PageUp); // 4 rows showing: a page of 3
  EXPECT_EQ(Edit->text(), "Liberation Sans");
  QTest::keyClick(Edit, Qt::Key_End); // other keys are the edit's
  EXPECT_EQ(Edit->text(), "Liberation Sans");
  // The two Downs, the Up and the PageUp count. Neither setText nor the End key raises OnChange.
  EXPECT_EQ(changes, 3 + 1);
  List->setCurrentRow(List->count() - 1);
  QTest::keyClick(Edit, Qt::Key_Down); // the last entry stays
  EXPECT_EQ(Edit->text(), "Zapf");
}

TEST_F(ListBoxHelperTest, PageDownInAShortListReachesTheLastEntry) {
  // Room for ten rows but three entries, so a full page would run past the end; the move stops at
  // row 2.
  Fill({"Arial", "Courier", "Times"}, 10);
  List->setCurrentRow(0);
  QTest::keyClick(Edit, Qt::Key_PageDown);
  EXPECT_EQ(List->currentRow(), 2);
  EXPECT_EQ(Edit->text(), "Times");
}

TEST_F(ListBoxHelperTest, ClickingAnEntryCopiesItAndKeepsTheEditsOwnHandler) {
  Fill(ListBoxHelperFonts, 4);
  int ownChanges = 0;
  // Connected after the helper has hooked the edit, to show that both get the change. The count of
  // 1 also means the click sets the text once, with no echo from the list back to the edit.
  QObject::connect(Edit, &QLineEdit::textChanged, [&ownChanges] { ++ownChanges; });
  int changes = 0;
  Helper->OnChange = [&changes] { ++changes; };
  QListWidgetItem* item = List->item(1);
  // Item views take mouse events on their viewport, and visualItemRect is given in its
  // coordinates.
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(item).center());
  EXPECT_EQ(Edit->text(), "Bitstream");
  EXPECT_EQ(ownChanges, 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(ListBoxHelperTest, HooksAreOffDuringABatchAndARefreshWaitsForIt) {
  Fill(ListBoxHelperFonts, 4);
  Helper->BeginUpdate();
  Edit->setText("liberation sans");
  EXPECT_TRUE(List->selectedItems().isEmpty()); // unhooked
  // Inside a batch the refresh is not carried out but remembered, which the deferred flag reports.
  Helper->UpdateControl();
  EXPECT_TRUE(Helper->DeferredUpdateControl());
  // The depth goes from 1 to 2 and back to 1, so the helper is still locked; CancelUpdate then
  // closes the outer batch.
  Helper->BeginUpdate(); // batches nest
  Helper->EndUpdate();
  EXPECT_TRUE(Helper->IsUpdateLocked());
  Helper->CancelUpdate();
  EXPECT_FALSE(Helper->IsUpdateLocked());
  // The text has to differ from the one set during the batch, here by case, because QLineEdit
  // emits no textChanged for an unchanged text and the hook would not run.
  Edit->setText("LIBERATION SANS"); // hooked again after the cancelled batch
  EXPECT_EQ(List->selectedItems().size(), 1);
}

} // namespace
} // namespace zendrel
