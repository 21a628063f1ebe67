// Line numbers and columns of sections: None checked without numbering,
// Restart Each Page on every touched section, mixed restarts check nothing,
// a header checks nothing and its columns are its section's, Two over two
// unequal columns changes nothing, Three changes only the last section.
#include <gtest/gtest.h>

#include <memory>

#include "engine/commands/Commands.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "engine/sections/SectionHeadersFooters.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;
using Restart = TdxRichEditLineNumberingRestart;

// Three sections "aa", "bb", "cc" (each ends at a section mark but the last).
struct SectionsFixture {
  // Clearing the history at the end makes the setup invisible to the tests, so a later Count()
  // tells only what the commands recorded.
  SectionsFixture() {
    Model()->BeginUpdate();
    test::FillCommandTableFixture(Model(), u"aa|bb|cc");
    Model()->InsertSection(2, false);
    Model()->InsertSection(5, false);
    Model()->EndUpdate();
    Model()->History()->Clear();
  }
  TdxDocumentModel* Model() const { return Control.Control->DocumentModel(); }
  IdxRichEditControl* Rich() { return &Control.Owner; }
  TdxSection* Section(int32_t AIndex) const {
    return static_cast<TdxSection*>((*Model()->Sections())[AIndex]);
  }
  void Select(int32_t AStart, int32_t AEnd) {
    Model()->Selection()->SetStart(AStart);
    Model()->Selection()->SetEnd(AEnd);
  }
  // Acts as a menu click would: it asks for the state first and executes only when the command is
  // enabled. The returned text is the state before the change, so "VEc" from a preset means that
  // it was not yet checked.
  template <class T>
  std::string Run() {
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    const std::string before = test::CommandTableState(state.get());
    if (state->Enabled())
      command.ForceExecute(state.get());
    return before;
  }
  // Only asks for the state and changes nothing. Each call builds a new command, so the answer
  // reflects the sections and the selection as they are now.
  template <class T>
  bool Checked() {
    T command(Rich());
    std::unique_ptr<IdxCommandUIState> state = command.CreateDefaultCommandUIState();
    command.UpdateUIState(state.get());
    return state->Checked();
  }
  HeadlessControl Control;
};

TEST(SectionCommandsTest, LineNumberingPresetsSetEveryTouchedSection) {
  SectionsFixture f;
  ASSERT_EQ(f.Model()->Sections()->Count(), 3);
  // The range reaches from the first section into the second and stays out of the third.
  f.Select(0, 4);
  EXPECT_TRUE(f.Checked<TdxSetSectionLineNumberingNoneCommand>());
  EXPECT_FALSE(f.Checked<TdxSetSectionLineNumberingContinuousCommand>());
  EXPECT_EQ(f.Run<TdxSetSectionLineNumberingRestartNewPageCommand>(), "VEc");
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(f.Section(i)->LineNumbering()->Step(), 1) << i;
    EXPECT_EQ(f.Section(i)->LineNumbering()->NumberingRestartType(), Restart::NewPage) << i;
  }
  // Step 0 means no numbering here: the third section lies outside the selection and keeps it.
  EXPECT_EQ(f.Section(2)->LineNumbering()->Step(), 0);
  EXPECT_TRUE(f.Checked<TdxSetSectionLineNumberingRestartNewPageCommand>());
  EXPECT_FALSE(f.Checked<TdxSetSectionLineNumberingNoneCommand>());
  // Two sections changed, yet the history gained a single entry, so one undo covers both.
  EXPECT_EQ(f.Model()->History()->Count(), 1);

  // The second and third sections now differ: nothing is checked.
  f.Select(4, 7);
  for (bool checked : {f.Checked<TdxSetSectionLineNumberingNoneCommand>(),
                       f.Checked<TdxSetSectionLineNumberingContinuousCommand>(),
                       f.Checked<TdxSetSectionLineNumberingRestartNewPageCommand>(),
                       f.Checked<TdxSetSectionLineNumberingRestartNewSectionCommand>()})
    EXPECT_FALSE(checked);
  // A mixed selection checks no preset but can still be given one.
  f.Run<TdxSetSectionLineNumberingNoneCommand>();
  EXPECT_EQ(f.Section(1)->LineNumbering()->Step(), 0);
}

TEST(SectionCommandsTest, ColumnsChangeOnlyTheSectionAtTheSelectionEnd) {
  SectionsFixture f;
  // The selection touches all three sections, but its end at 7 lies in the last one, which alone
  // decides both the checked state and the target.
  f.Select(0, 7);
  EXPECT_TRUE(f.Checked<TdxSetSectionOneColumnCommand>());
  // The placeholder stays unchecked even though the section has a column count that a preset
  // matches.
  EXPECT_FALSE(f.Checked<TdxSetSectionColumnsPlaceholderCommand>());
  EXPECT_EQ(f.Run<TdxSetSectionThreeColumnsCommand>(), "VEc");
  EXPECT_EQ(f.Section(2)->Columns()->ColumnCount(), 3);
  EXPECT_TRUE(f.Section(2)->Columns()->EqualWidthColumns());
  EXPECT_EQ(f.Section(0)->Columns()->ColumnCount(), 1);
  EXPECT_EQ(f.Section(1)->Columns()->ColumnCount(), 1);
  EXPECT_TRUE(f.Checked<TdxSetSectionThreeColumnsCommand>());

  // Two unequal columns: Two is not checked and changes nothing.
  f.Model()->BeginUpdate();
  // A count of 2 is not enough for the Two preset to be checked; the columns must have equal
  // widths too.
  f.Section(0)->Columns()->SetColumnCount(2);
  f.Section(0)->Columns()->SetEqualWidthColumns(false);
  f.Model()->EndUpdate();
  // Drops the steps of the direct edits above, so that the count of 0 at the end speaks for the
  // command alone.
  f.Model()->History()->Clear();
  f.Select(1, 1);
  EXPECT_FALSE(f.Checked<TdxSetSectionTwoColumnsCommand>());
  f.Run<TdxSetSectionTwoColumnsCommand>();
  EXPECT_FALSE(f.Section(0)->Columns()->EqualWidthColumns());
  // No history entry at all: the command leaves the section alone instead of writing the same
  // values again.
  EXPECT_EQ(f.Model()->History()->Count(), 0);
}

TEST(SectionCommandsTest, InAHeaderNothingIsCheckedAndColumnsActOnItsSection) {
  SectionsFixture f;
  TdxSection* section = f.Section(1);
  section->Headers()->Add(TdxRichEditHeaderFooterType::Odd);
  auto* header = static_cast<TdxPieceTable*>(section->InnerOddPageHeader()->PieceTable());
  // The section is passed along with the header, and it is the one the column command must act on.
  f.Model()->SetActivePieceTable(header, section);
  // Position 0 counts within the header now. In the main text it would belong to the first
  // section, so the check that this one keeps a single column catches a command that looks the
  // position up there.
  f.Model()->Selection()->SetInterval(0, 0);
  EXPECT_FALSE(f.Checked<TdxSetSectionLineNumberingNoneCommand>());
  f.Run<TdxSetSectionTwoColumnsCommand>();
  EXPECT_EQ(f.Section(1)->Columns()->ColumnCount(), 2);
  EXPECT_EQ(f.Section(0)->Columns()->ColumnCount(), 1);
  EXPECT_EQ(f.Section(2)->Columns()->ColumnCount(), 1);
}

} // namespace
} // namespace zendrel
