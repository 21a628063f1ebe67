// Auto-fit and gridlines on a laid-out 2 x 3 table: Fixed Column Width keeps
// the measured widths and fixes the layout, AutoFit Window gives 100 % and
// each cell its share of the first row rounded up, AutoFit Contents makes
// every width automatic; a table not laid out yet is laid out first; the
// gridlines cycle Auto, Visible, Hidden.
#include <gtest/gtest.h>

#include <memory>

#include "engine/commands/Commands.h"
#include "engine/formatting/WidthUnit.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/options/DisplayOptions.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableProperties.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// Checks how the auto-fit commands change a table's preferred widths and layout type, and how the
// gridlines command moves its option on. The fixture builds the table, waits for the layout unless
// told not to, clears the history and selects a cell, because the commands act on the table at the
// selection. Run returns a command's state from before it executed and then waits for the layout,
// so the next command finds a laid-out table.
struct AutoFitFixture {
  explicit AutoFitFixture(bool AWait = true) {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), u"x");
    Table = Main()->InsertTable(0, 2, 3);
    Model()->EndUpdate();
    if (AWait)
      Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    // Cleared so that the tests count and undo just their own commands.
    Model()->History()->Clear();
    Model()->Selection()->ManuallySetTableSelectionStructureAndChangeSelection(Cell(0, 1),
                                                                               Cell(0, 1));
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  TdxPieceTable* Main() const { return Model()->MainPieceTable(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  TdxTableCell* Cell(int32_t ARow, int32_t ACell) const {
    return Table->Rows().GetItem(ARow)->Cells().GetItem(ACell);
  }
  template <class T>
  std::string Run() {
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    const std::string before = test::CommandTableState(state.get());
    // A command that is off is reported but not run, so Run also serves to read disabled states.
    if (state->Enabled())
      command.ForceExecute(state.get());
    Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
    return before;
  }

  HeadlessControl Control;
  TdxTable* Table = nullptr;
};

TEST(TableAutoFitCommandsTest, FixedThenWindowGivesEachCellItsShareRoundedUp) {
  AutoFitFixture f;
  EXPECT_EQ(f.Run<TdxToggleTableFixedColumnWidthCommand>(), "VEc");
  EXPECT_EQ(f.Table->TableLayout(), TdxRichEditTableLayoutType::Fixed);
  EXPECT_EQ(f.Table->PreferredWidth()->Type(), TdxWidthUnitType::Nil);
  // The widths are copied now because AutoFit Window replaces them, and the expected shares are
  // computed from them.
  int32_t widths[3];
  int32_t total = 0;
  for (int32_t c = 0; c < 3; ++c) {
    ASSERT_EQ(f.Cell(0, c)->PreferredWidth()->Type(), TdxWidthUnitType::ModelUnits);
    widths[c] = f.Cell(0, c)->PreferredWidth()->Value();
    EXPECT_GT(widths[c], 0);
    total += widths[c];
  }
  EXPECT_EQ(f.Model()->History()->Count(), 1);

  f.Run<TdxToggleTableAutoFitWindowCommand>();
  EXPECT_EQ(f.Table->PreferredWidth()->Type(), TdxWidthUnitType::FiftiethsOfPercent);
  EXPECT_EQ(f.Table->PreferredWidth()->Value(), 5000);
  EXPECT_EQ(f.Table->TableLayout(), TdxRichEditTableLayoutType::Autofit);
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      TdxPreferredWidth* width = f.Cell(r, c)->PreferredWidth();
      EXPECT_EQ(width->Type(), TdxWidthUnitType::FiftiethsOfPercent);
      // The whole is 5000 fiftieths of a percent, and adding total - 1 before dividing rounds up:
      // three equal widths give 1667 each, as 5000 / 3 is 1666.67. The product is taken in 64 bits
      // because it could exceed 32. Both rows are held to the first row's shares.
      EXPECT_EQ(width->Value(), (int64_t(widths[c]) * 5000 + total - 1) / total) << r << c;
    }
  // One undo must take back AutoFit Window and stop at the state Fixed Column Width left.
  f.Control.Control->Undo();
  EXPECT_EQ(f.Table->TableLayout(), TdxRichEditTableLayoutType::Fixed);
}

// The widths go to the table's and its cells' own properties: another table
// that has none of its own keeps reading the document's defaults unchanged.
TEST(TableAutoFitCommandsTest, AnotherTableKeepsItsWidths) {
  AutoFitFixture f;
  f.Model()->BeginUpdate();
  TdxTable* other = f.Main()->InsertTable(f.Main()->DocumentEndLogPosition(), 1, 2);
  f.Model()->EndUpdate();
  f.Control.Control->Formatter()->WaitForPrimaryLayoutComplete();
  // Both types are read before the commands run, as the values to compare with afterwards.
  const TdxWidthUnitType table = other->PreferredWidth()->Type();
  const TdxWidthUnitType cell = other->Rows().First()->Cells().First()->PreferredWidth()->Type();
  f.Run<TdxToggleTableFixedColumnWidthCommand>();
  f.Run<TdxToggleTableAutoFitWindowCommand>();
  // Proves that the commands did change the first table; otherwise an unchanged second one would
  // show nothing.
  ASSERT_EQ(f.Table->PreferredWidth()->Type(), TdxWidthUnitType::FiftiethsOfPercent);
  EXPECT_EQ(other->PreferredWidth()->Type(), table);
  EXPECT_EQ(other->Rows().First()->Cells().First()->PreferredWidth()->Type(), cell);
}

TEST(TableAutoFitCommandsTest, ContentsMakesEveryWidthAutomatic) {
  AutoFitFixture f;
  // Starts from percent widths, so the automatic ones below must come from the second command.
  f.Run<TdxToggleTableAutoFitWindowCommand>();
  f.Run<TdxToggleTableAutoFitContentsCommand>();
  EXPECT_EQ(f.Table->PreferredWidth()->Type(), TdxWidthUnitType::Auto);
  for (int32_t r = 0; r < 2; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(f.Cell(r, c)->PreferredWidth()->Type(), TdxWidthUnitType::Auto);
      EXPECT_EQ(f.Cell(r, c)->PreferredWidth()->Value(), 0);
    }
}

TEST(TableAutoFitCommandsTest, ATableNotLaidOutYetIsLaidOutFirst) {
  AutoFitFixture f(false);
  EXPECT_NO_THROW(f.Run<TdxToggleTableAutoFitWindowCommand>());
  EXPECT_EQ(f.Table->PreferredWidth()->Value(), 5000);
}

TEST(TableAutoFitCommandsTest, AutoFitNeedsATableAndGridlinesCycle) {
  AutoFitFixture f;
  // Takes the caret out of the table. Just the second letter, on or off, is compared next, and as
  // it is off Run does not execute the command.
  TdxEndOfDocumentCommand(f.Rich()).Execute();
  EXPECT_EQ(f.Run<TdxToggleTableAutoFitWindowCommand>()[1], 'e');
  EXPECT_EQ(f.Run<TdxToggleTableAutoFitPlaceholderMenuCommand>(), "vec");

  TdxTableOptions* options = f.Model()->TableOptions();
  ASSERT_EQ(options->GridLines(), TdxRichEditTableGridLinesVisibility::Auto);
  // The returned state is the one before the change: unchecked at Auto, then checked at Visible,
  // from where the second call moves on to Hidden.
  EXPECT_EQ(f.Run<TdxToggleShowTableGridLinesCommand>(), "VEc");
  EXPECT_EQ(options->GridLines(), TdxRichEditTableGridLinesVisibility::Visible);
  EXPECT_EQ(f.Run<TdxToggleShowTableGridLinesCommand>(), "VEC");
  EXPECT_EQ(options->GridLines(), TdxRichEditTableGridLinesVisibility::Hidden);
}

} // namespace
} // namespace zendrel
