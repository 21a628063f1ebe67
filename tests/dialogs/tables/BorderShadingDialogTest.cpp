// Borders and Shading opened from Table Properties on a real editor
// control: the line buttons the selection offers, the presets, the grey
// unknown lines of the diagram, and what OK writes.
#include <QtGui/QImage>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "dialogs/framework/DialogEditors.h"
#include "dialogs/tables/BorderLineWeightComboBox.h"
#include "dialogs/tables/BorderShadingForm.h"
#include "dialogs/tables/BorderShadingHelper.h"
#include "engine/commands/DialogCommands.h"
#include "engine/commands/NavigationCommands.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/model/SelectedTableStructure.h"
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Imaging.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel {
namespace {

using test::Find;

// Runs the real modal dialog with a script in the user's place. A script ends by pressing OK or
// rejecting the form, because the call that opened the dialog returns only once it is closed.
class BorderShadingDialogTest : public test::TableDialogFixture {
protected:
  // Opens the dialog over the current table selection.
  int ShowOverSelection(const TdxScriptedModalRunner::TScript& AScript) {
    // Must exist before the form is shown: showing it blocks, and the runner is what plays AScript
    // meanwhile. Its count is returned so that a test can tell that the script, and the checks
    // inside it, really ran.
    TdxScriptedModalRunner runner(AScript);
    auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Model()->Selection()->SelectedCells());
    EXPECT_NE(cells, nullptr);
    ShowBorderShadingForm(&Control, cells, nullptr);
    return runner.RunCount();
  }
  static QToolButton* Button(TdxRichEditDialogFormBase& AForm, const char* AName) {
    return Find<QToolButton>(AForm, AName);
  }
  // Clicks the button instead of calling accept(), so that whatever the dialog does on OK runs
  // too.
  static void PressOk(TdxRichEditDialogFormBase& AForm) {
    Find<QPushButton>(AForm, "btnOK")->click();
  }
  TdxBorderLineStyle Style(TdxBorderBase* ABorder) const { return ABorder->Info()->Style(); }
};

TEST_F(BorderShadingDialogTest, OneCellHidesTheInsideLinesAndAllGivesItABox) {
  Load(test::Table2x2Rtf);
  SelectCells(0, 0, 0, 0);
  const std::string before = Dump();
  EXPECT_EQ(ShowOverSelection([](TdxRichEditDialogFormBase& AForm) {
              EXPECT_EQ(AForm.windowTitle(), "Borders and Shading");
              // isVisibleTo asks whether the button would show if the form did, so the answer does
              // not depend on the form being on screen.
              EXPECT_FALSE(Button(AForm, "btnHorizonBorderIn")->isVisibleTo(&AForm));
              EXPECT_FALSE(Button(AForm, "btnVerticalBorderIn")->isVisibleTo(&AForm));
              EXPECT_TRUE(Button(AForm, "btnHorizonBorderUp")->isVisibleTo(&AForm));
              // No visible borders: None, with Single to start from.
              EXPECT_TRUE(Button(AForm, "btnNone")->isChecked());
              auto* styles = Find<QListWidget>(AForm, "lbBorderLineStyle");
              EXPECT_EQ(styles->count(), 19);
              EXPECT_EQ(styles->currentRow(), 0);
              test::SaveScreenshot(AForm, "borders-and-shading.png");
              // A single cell has no inside lines, so All comes down to its four outer sides,
              // which are checked one by one after the dialog closes.
              Button(AForm, "btnAll")->click();
              EXPECT_TRUE(Button(AForm, "btnHorizonBorderUp")->isChecked());
              PressOk(AForm);
            }),
            1);
  for (TdxBorderBase* side :
       {Cell(0, 0)->GetActualTopCellBorder(), Cell(0, 0)->GetActualLeftCellBorder(),
        Cell(0, 0)->GetActualBottomCellBorder(), Cell(0, 0)->GetActualRightCellBorder()})
    EXPECT_EQ(Style(side), TdxBorderLineStyle::Single);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(BorderShadingDialogTest, RowsOfOneCellOfferOnlyTheInsideHorizontalLine) {
  Load(test::Table2x2Rtf);
  // The first cell of both rows: the two are stacked, so there is an edge between rows but none
  // between columns.
  SelectCells(0, 0, 1, 0);
  ShowOverSelection([](TdxRichEditDialogFormBase& AForm) {
    EXPECT_TRUE(Button(AForm, "btnHorizonBorderIn")->isVisibleTo(&AForm));
    EXPECT_FALSE(Button(AForm, "btnVerticalBorderIn")->isVisibleTo(&AForm));
    AForm.reject();
  });
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(BorderShadingDialogTest, DifferingTopBordersStartUnknownAndDrawGrey) {
  Load("{\\rtf1 \\trowd\\clbrdrt\\brdrs\\brdrw15\\cellx1000\\cellx2000\\intbl a\\cell b\\cell "
       "\\row \\pard x\\par}");
  // The first cell has a 15-twip top border and the second none, so the top line of the selection
  // is unknown.
  SelectCells(0, 0, 0, 1);
  ShowOverSelection([](TdxRichEditDialogFormBase& AForm) {
    // An unknown line leaves its button unchecked, just like a missing one. The diagram is where
    // the two differ, hence the pixel checks below.
    EXPECT_FALSE(Button(AForm, "btnHorizonBorderUp")->isChecked());
    auto& form = dynamic_cast<TdxRichEditBorderShadingDialogForm&>(AForm);
    // The diagram is drawn into a white bitmap of its own rather than grabbed from the form, so
    // the colours compared do not depend on the window's background.
    std::unique_ptr<Bitmap> picture = Bitmap::CreateOpaque(91, 91, 0xFFFFFF);
    {
      // The inner scope ends the graphics object before the bitmap's pixels are read.
      TdxGraphics graphics(picture.get());
      form.Preview()->Draw(&graphics, 91, 91);
    }
    const QImage image = BitmapImage(*picture).convertToFormat(QImage::Format_RGB32);
    // In a 91-pixel square (0 to 90) x = 45 is the middle, and y = 2 lies on the top line, drawn
    // in grey 0xC0 as unknown. The centre stays white: the cells agree that there is no border
    // between them.
    EXPECT_EQ(image.pixel(45, 2), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(image.pixel(45, 45), qRgb(255, 255, 255));
    AForm.reject();
  });
}

TEST_F(BorderShadingDialogTest, ABareCaretEditsTheWholeTableAndComesBack) {
  Load(test::Table2x2Rtf);
  // A caret in the first cell, after "a", as the keyboard leaves it.
  TdxStartOfDocumentCommand(&Control).Execute();
  TdxNextCharacterCommand(&Control).Execute();
  ASSERT_EQ(Model()->Selection()->Length(), 0);
  // One script serves two nested dialogs. It first gets Table Properties and clicks btnBorder;
  // that click opens Borders and Shading, which calls the script again before the click returns.
  // The title tells the two apart, and the run count of 2 proves that both opened.
  TdxScriptedModalRunner runner([](TdxRichEditDialogFormBase& AForm) {
    if (AForm.windowTitle() == "Borders and Shading") {
      // The whole table: both inside lines.
      EXPECT_TRUE(Button(AForm, "btnHorizonBorderIn")->isVisibleTo(&AForm));
      EXPECT_TRUE(Button(AForm, "btnVerticalBorderIn")->isVisibleTo(&AForm));
      Button(AForm, "btnGrid")->click();
      PressOk(AForm);
      return;
    }
    Find<QPushButton>(AForm, "btnBorder")->click();
    // Table Properties is cancelled, yet the borders stay: OK in the inner dialog has already
    // written them, as the single undo step below confirms.
    AForm.reject();
  });
  TdxShowTablePropertiesFormCommand(&Control).Execute();
  ASSERT_EQ(runner.RunCount(), 2);
  // The dialog worked on the whole table, but the caret is back behind "a", at position 1, with
  // nothing selected.
  EXPECT_EQ(Model()->Selection()->Start(), 1);
  EXPECT_EQ(Model()->Selection()->Length(), 0);
  // The last cell's bottom and the first cell's right edge stand for the outline and the inside
  // lines, so the grid reached the whole table and not only the caret's cell.
  EXPECT_EQ(Style(Cell(1, 1)->GetActualBottomCellBorder()), TdxBorderLineStyle::Single);
  EXPECT_EQ(Cell(0, 0)->GetActualRightCellBorder()->Info()->Width(), 15);
  EXPECT_EQ(UndoSteps(), 1);
}

} // namespace
} // namespace zendrel
