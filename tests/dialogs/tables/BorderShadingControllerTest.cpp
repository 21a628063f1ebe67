// The borders and shading dialog's controller over a real table: the lines
// it reads (unknown where cells disagree), the preset they match, and what
// OK writes in one undo step.
#include "dialogs/tables/BorderShadingController.h"
#include "engine/formatting/BorderInfo.h"
#include "engine/model/SelectedTableStructure.h"
#include "engine/tables/TableCellProperties.h"
#include "engine/tables/TableProperties.h"
#include "tests/dialogs/tables/TableDialogsTestSupport.h"

namespace zendrel {
namespace {

using TLine = TdxTableCellBorderLine;

// A cell's four borders in RTF: top, left, bottom, right widths in twips
// (0: none).
std::string CellBorders(int ATop, int ALeft, int ABottom, int ARight) {
  // Only sides with a width are written: CellBorders(0, 15, 15, 15) emits no \clbrdrt at all, not
  // a line of width 0, and then \clbrdrl\brdrs\brdrw15 and the same for b and r.
  std::string result;
  const std::pair<const char*, int> sides[] = {
      {"t", ATop}, {"l", ALeft}, {"b", ABottom}, {"r", ARight}};
  for (auto [side, width] : sides)
    if (width)
      result += std::string("\\clbrdr") + side + "\\brdrs\\brdrw" + std::to_string(width);
  return result;
}

// Two rows of two cells; AOuter round the table, AInner between the cells.
std::string BorderedTable(int AOuter, int AInner) {
  // Neighbouring cells both describe the edge between them, so the two sides must carry the same
  // width or the table would disagree with itself. With AOuter 30 and AInner 15 the top left cell
  // gets 30, 30, 15, 15 and the bottom right one 15, 15, 30, 30.
  const std::string row0 = "\\trowd" + CellBorders(AOuter, AOuter, AInner, AInner) + "\\cellx1000" +
                           CellBorders(AOuter, AInner, AInner, AOuter) +
                           "\\cellx2000\\intbl a\\cell b\\cell \\row ";
  const std::string row1 = "\\trowd" + CellBorders(AInner, AOuter, AOuter, AInner) + "\\cellx1000" +
                           CellBorders(AInner, AInner, AOuter, AOuter) +
                           "\\cellx2000\\intbl c\\cell d\\cell \\row ";
  return "{\\rtf1 " + row0 + row1 + "\\pard x\\par}";
}

// Drives the controller without its form: a test loads a table, opens the controller over some
// cells, changes its lines or fill and calls ApplyChanges.
class BorderShadingControllerTest : public test::TableDialogFixture {
protected:
  std::unique_ptr<TdxBorderShadingFormController> Open(int32_t AStartRow, int32_t AStartCell,
                                                       int32_t AEndRow, int32_t AEndCell) {
    // The selection has to be made first, because the collection handed to the controller is read
    // from it on the next line. Indexes start at 0 and the end cell is included: Open(0, 0, 0, 1)
    // covers the first two cells of the first row.
    SelectCells(AStartRow, AStartCell, AEndRow, AEndCell);
    auto* cells = dynamic_cast<TdxSelectedCellsCollection*>(Model()->Selection()->SelectedCells());
    // EXPECT and not ASSERT, since ASSERT_NE returns without a value and does not compile in a
    // function that returns one.
    EXPECT_NE(cells, nullptr);
    TdxBorderShadingFormControllerParameters parameters(&Control, Model(), cells);
    return std::make_unique<TdxBorderShadingFormController>(&parameters);
  }
  TdxBorderLineStyle TopStyle(int32_t ARow, int32_t ACell) const {
    return Cell(ARow, ACell)->GetActualTopCellBorder()->Info()->Style();
  }
};

// The inside horizontal line needs two selected rows and the inside vertical one two selected
// cells in a row, so a single cell has neither.
TEST_F(BorderShadingControllerTest, TheSelectionsShapeDecidesTheInsideLines) {
  Load(test::Table2x2Rtf);
  struct TCase {
    const char* Name;
    int32_t EndRow, EndCell;
    bool Horizontal, Vertical;
  };
  const TCase cases[] = {
      {"one cell", 0, 0, false, false},
      {"rows of one cell", 1, 0, true, false},
      {"one row of two cells", 0, 1, false, true},
  };
  // ApplyChanges is not called here, so the one document loaded above serves all three cases.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto controller = Open(0, 0, c.EndRow, c.EndCell);
    // True means that the selection has this inside line, not that the line is hidden: for one
    // cell both are false.
    EXPECT_EQ(controller->BorderLineHorizontalInVisible(), c.Horizontal);
    EXPECT_EQ(controller->BorderLineVerticalInVisible(), c.Vertical);
    // No visible borders: None, with the repository's Single to start from.
    EXPECT_EQ(controller->SetModeButton(), TdxSetMode::None);
    EXPECT_EQ(controller->GetInitialBorder()->Style(), TdxBorderLineStyle::Single);
  }
}

TEST_F(BorderShadingControllerTest, PresetsAreDetectedFromTheLines) {
  struct TCase {
    const char* Name;
    int Outer, Inner;
    int32_t EndRow, EndCell;
    TdxSetMode Mode;
  };
  // The second case takes one cell of the same table as the first: without inside lines, four
  // equal sides are a Box and no longer All. The last two differ only in the inside width, where
  // 15 gives Grid and 20 gives Custom.
  const TCase cases[] = {
      {"all the same", 15, 15, 1, 1, TdxSetMode::All},
      {"one cell of them", 15, 15, 0, 0, TdxSetMode::Box},
      {"single 15-twip inside lines", 30, 15, 1, 1, TdxSetMode::Grid},
      {"other inside lines", 30, 20, 1, 1, TdxSetMode::Custom},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(BorderedTable(c.Outer, c.Inner));
    auto controller = Open(0, 0, c.EndRow, c.EndCell);
    EXPECT_EQ(controller->SetModeButton(), c.Mode);
    // The starting border follows the outline and not the inside lines: in the Grid case it is 30
    // wide, not 15.
    EXPECT_EQ(controller->GetInitialBorder()->Width(), c.Outer);
  }
}

TEST_F(BorderShadingControllerTest, AnUnknownLineIsLeftAloneAndAKnownOneWrittenInOneStep) {
  // The second cell has no top border.
  Load("{\\rtf1 \\trowd" + CellBorders(15, 15, 15, 15) + "\\cellx1000" +
       CellBorders(0, 15, 15, 15) + "\\cellx2000\\intbl a\\cell b\\cell \\row \\pard x\\par}");
  // The first cell has a 15-twip top border and the second none, so the top line has no common
  // value and is null. On the left both cells have 15, so that line is known.
  auto controller = Open(0, 0, 0, 1);
  EXPECT_EQ(controller->BorderLine(TLine::Up), nullptr);
  ASSERT_NE(controller->BorderLine(TLine::Left), nullptr);
  // Lives until the end of the test, so the pointer given to SetBorderLine is still valid when
  // ApplyChanges runs.
  TdxBorderInfo doubled;
  doubled.SetStyle(TdxBorderLineStyle::Double);
  doubled.SetWidth(30);
  doubled.SetColor(0xFFFF0000);
  controller->SetBorderLine(TLine::Left, &doubled);
  // Taken right before ApplyChanges, so the comparison after Undo covers just what that call
  // wrote.
  const std::string before = Dump();
  controller->ApplyChanges();
  EXPECT_EQ(Cell(0, 0)->GetActualLeftCellBorder()->Info()->Style(), TdxBorderLineStyle::Double);
  EXPECT_EQ(Cell(0, 0)->GetActualLeftCellBorder()->Info()->Width(), 30);
  // The null top line has to be skipped. Writing it as "no border" would take the first cell's
  // line away, and spreading the first cell's line would give the second cell one.
  EXPECT_EQ(TopStyle(0, 0), TdxBorderLineStyle::Single);
  EXPECT_NE(TopStyle(0, 1), TdxBorderLineStyle::Single);
  EXPECT_EQ(UndoSteps(), 1);
  Undo();
  EXPECT_EQ(Dump(), before);
}

TEST_F(BorderShadingControllerTest, MixedShadingIsWrittenOnlyOnceAColourIsPicked) {
  Load(test::Table2x2Rtf);
  // One red cell beside one without a colour of its own makes the shading of the selection mixed.
  Prepare([this] { Cell(0, 0)->SetBackgroundColor(0xFFFF0000); });
  auto controller = Open(0, 0, 0, 1);
  // An empty optional means that the cells disagree, while 0 is a real choice, the empty colour.
  // GetActiveColor gives 0 for the mixed state too, so only FillColor tells whether there is
  // something to write.
  EXPECT_EQ(controller->FillColor, std::nullopt);
  EXPECT_EQ(controller->GetActiveColor(), TdxAlphaColor(0));
  controller->ApplyChanges();
  EXPECT_EQ(Cell(0, 0)->BackgroundColor(), TdxAlphaColor(0xFFFF0000));
  // "No color" is the empty colour, written.
  controller->FillColor = TdxAlphaColor(0);
  // The same controller applies a second time. FillColor now holds a value, so both cells are
  // written and the red that survived the first call goes.
  controller->ApplyChanges();
  EXPECT_EQ(Cell(0, 0)->BackgroundColor(), TdxAlphaColor(0));
  EXPECT_EQ(Cell(0, 1)->BackgroundColor(), TdxAlphaColor(0));
}

TEST_F(BorderShadingControllerTest, ShadingOverTheWholeTableGoesToTheTable) {
  Load(test::Table2x2Rtf);
  Prepare([this] { Cell(0, 0)->SetBackgroundColor(0xFFFF0000); });
  // All four cells are selected, which sends the colour to the table's own properties and not to
  // each cell.
  auto controller = Open(0, 0, 1, 1);
  controller->FillColor = TdxAlphaColor(0xFF0000FF);
  controller->ApplyChanges();
  EXPECT_EQ(Table()->BackgroundColor(), TdxAlphaColor(0xFF0000FF));
  // The cell's own red must be dropped as well, or it would still hide the table's blue. Without
  // it the actual colour comes from the table.
  EXPECT_FALSE(Cell(0, 0)->Properties()->UseBackgroundColor());
  EXPECT_EQ(Cell(0, 0)->GetActualBackgroundColor(), TdxAlphaColor(0xFF0000FF));
  // Prepare cleared the history, so the table's new colour and the cell's cleared one share this
  // single step.
  EXPECT_EQ(UndoSteps(), 1);
}

// Regression: OK forced the border commands and wrote the shading past the
// control's read-only state and the document's protection.
TEST_F(BorderShadingControllerTest, AReadOnlyControlOrAProtectedTableChangesNothing) {
  // Each turn tries one lock alone: first the control's read-only state, then the document's
  // protection.
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "protected");
    Load(test::Table2x2Rtf);
    auto controller = Open(0, 0, 1, 1);
    TdxBorderInfo doubled;
    doubled.SetStyle(TdxBorderLineStyle::Double);
    doubled.SetWidth(30);
    // Every line and the fill get a new value, so a write that slips past the lock shows up in the
    // dump whichever part it comes from.
    for (int i = 0; i < TableCellBorderLineCount; ++i)
      controller->SetBorderLine(static_cast<TLine>(i), &doubled);
    controller->FillColor = TdxAlphaColor(0xFF0000FF);
    // The lock is set after the controller was opened and filled, so it has to be respected when
    // ApplyChanges runs, not just when the dialog opens.
    if (readOnly)
      Control.InnerControlObject()->SetReadOnly(true);
    else
      Model()->EnforceDocumentProtection(u"");
    // Cleared after the lock is set, so that a step recorded by setting it could not be counted as
    // one of ApplyChanges.
    Model()->History()->Clear();
    const std::string before = Dump();
    controller->ApplyChanges();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(UndoSteps(), 0);
    // The control is shared by both turns. Left read-only, it would block the second turn by
    // itself and the protection would go untested.
    Control.InnerControlObject()->SetReadOnly(false);
  }
}

} // namespace
} // namespace zendrel
