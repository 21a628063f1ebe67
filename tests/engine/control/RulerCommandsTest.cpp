// The section edits a ruler drag makes: each kind's new section on a
// snapshot, its limits, and the one undo step that writes it.
#include "engine/commands/ColumnSizeCommands.h"

#include <gtest/gtest.h>

#include "engine/formatting/DocumentSettingsProperties.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/sections/Section.h"
#include "engine/sections/SectionFormatting.h"
#include "engine/sections/SectionFormattingHolders.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

// A letter page with 1-inch margins in twips; two columns of 3 and 4
// inches with a half-inch gap, or equal ones 720 apart.
std::unique_ptr<TdxSectionProperties> Snapshot(TdxDocumentModel* AModel, bool AEqual) {
  // Starts from the model's first section, then overwrites the page, margin and column values, so
  // the results below rest on these numbers and not on the section's defaults.
  auto result = std::make_unique<TdxSectionProperties>(AModel->Sections()->First());
  result->PageWidth = 12240;
  result->PageHeight = 15840;
  result->LeftMargin = result->RightMargin = result->TopMargin = result->BottomMargin = 1440;
  result->EqualWidthColumns = AEqual;
  result->ColumnCount = 2;
  // Space is the common gap that equal columns use; the column infos below carry a gap for each
  // column. Both are filled in either mode, so a command that edits the wrong one shows up as a
  // difference.
  result->Space = 720;
  result->ColumnInfoCollection = std::make_unique<TdxColumnInfoCollection>(true);
  for (int32_t width : {4320, 5040}) {
    auto column = std::make_unique<TdxColumnInfo>();
    column->SetWidth(width);
    column->SetSpace(720);
    result->ColumnInfoCollection->Add(std::move(column));
  }
  return result;
}

// The parts of a section that a drag may change. The defaulted comparison covers every member, so
// a case also fails when a command moves an edge it should have left alone.
struct Outcome {
  int32_t Left, Right, Top, Bottom, Space, Width0, Width1, Space0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Needs a section with at least two column infos, as Snapshot builds. The second column's own
// spacing is not part of the outcome.
Outcome OutcomeOf(const TdxSectionProperties& A) {
  const TdxColumnInfoCollection& c = *A.ColumnInfoCollection;
  return {A.LeftMargin, A.RightMargin, A.TopMargin,   A.BottomMargin,
          A.Space,      c[0]->Width(), c[1]->Width(), c[0]->Space()};
}

// Runs one command kind on a fresh snapshot and reads the result back from it, so the cases cannot
// influence each other.
template <class TCommand>
Outcome Apply(IdxRichEditControl* AControl, bool AEqual, int32_t AColumn, int32_t AOffset) {
  std::unique_ptr<TdxSectionProperties> section = Snapshot(
      static_cast<TdxInnerRichEditControl*>(AControl->InnerControl())->DocumentModel(), AEqual);
  // The same snapshot is both the command's source and the target of GetNewSection, so the edit
  // happens in place. Execute is not called here; only the snapshot is compared.
  TCommand(AControl, section.get(), AColumn, AOffset).GetNewSection(section.get());
  return OutcomeOf(*section);
}

TEST(RulerCommandsTest, EachKindChangesTheSnapshotWithinItsLimits) {
  HeadlessControl control;
  IdxRichEditControl* rich = &control.Owner;
  // The tab width is the lower limit for a column, and a column must stay wider than it: 4320 -
  // 3600 = 720 is already refused.
  control.Model->DocumentSettings()->SetDefaultTabWidth(720);
  const Outcome start{1440, 1440, 1440, 1440, 720, 4320, 5040, 720};
  // Copies the starting outcome and applies only the named changes, so each expectation lists just
  // what moves and pins the rest to its old value.
  auto with = [&](auto AChange) {
    Outcome result = start;
    AChange(result);
    return result;
  };
  struct Case {
    const char* Name;
    Outcome Got;
    Outcome Expected;
  };
  // The sign of an offset depends on the edge. For a left edge 360 widens the column (4320 to
  // 4680), for a right edge it narrows it (4320 to 3960), and for a move it goes to the right. A
  // positive offset shrinks the top margin but grows the bottom one. Refused drags expect the
  // whole start outcome: top 1440 + 12960 plus bottom 1440 is exactly the page height of 15840,
  // and an equal spacing of 720 + 8000 would leave columns of (9360 - 8720) / 2 = 320.
  const Case cases[] = {
      // The first column's left edge: the margin pays for the width.
      {"by left, column 0", Apply<TdxChangeColumnSizeByLeftCommand>(rich, false, 0, 360),
       with([](Outcome& O) { O.Left = 1080, O.Width0 = 4680; })},
      {"by left, margin used up", Apply<TdxChangeColumnSizeByLeftCommand>(rich, false, 0, 1440),
       start},
      // Column 1's left edge: the gap before it pays.
      {"by left, column 1", Apply<TdxChangeColumnSizeByLeftCommand>(rich, false, 1, 360),
       with([](Outcome& O) { O.Space0 = 360, O.Width1 = 5400; })},
      {"by left, no narrower than a tab",
       Apply<TdxChangeColumnSizeByLeftCommand>(rich, false, 0, -3600), start},
      // A right edge: the right margin (last column) or the gap after.
      {"width, last column", Apply<TdxChangeColumnWidthCommand>(rich, false, 1, 360),
       with([](Outcome& O) { O.Right = 1800, O.Width1 = 4680; })},
      {"width, column 0", Apply<TdxChangeColumnWidthCommand>(rich, false, 0, 360),
       with([](Outcome& O) { O.Space0 = 1080, O.Width0 = 3960; })},
      {"width, exactly a tab wide", Apply<TdxChangeColumnWidthCommand>(rich, false, 0, 3600),
       start},
      // The gap's middle: one widens, the next narrows.
      {"move", Apply<TdxMoveColumnCommand>(rich, false, 0, 360),
       with([](Outcome& O) { O.Width0 = 4680, O.Width1 = 4680; })},
      {"move past a tab", Apply<TdxMoveColumnCommand>(rich, false, 0, 4500), start},
      // Equal columns: margins outside, the common spacing inside.
      {"equal by left, column 0",
       Apply<TdxChangeWidthEqualWidthColumnsByLeftCommand>(rich, true, 0, 360),
       with([](Outcome& O) { O.Left = 1080; })},
      {"equal by left, column 1",
       Apply<TdxChangeWidthEqualWidthColumnsByLeftCommand>(rich, true, 1, 360),
       with([](Outcome& O) { O.Space = 360; })},
      {"equal by left, spacing used up",
       Apply<TdxChangeWidthEqualWidthColumnsByLeftCommand>(rich, true, 1, 720), start},
      {"equal by right, last column",
       Apply<TdxChangeWidthEqualWidthColumnsByRightCommand>(rich, true, 1, 360),
       with([](Outcome& O) { O.Right = 1800; })},
      {"equal by right, column 0",
       Apply<TdxChangeWidthEqualWidthColumnsByRightCommand>(rich, true, 0, 360),
       with([](Outcome& O) { O.Space = 1080; })},
      {"equal columns no narrower than a tab",
       Apply<TdxChangeWidthEqualWidthColumnsByRightCommand>(rich, true, 0, 8000), start},
      // Page margins: above 0, together below the page height.
      {"top down an inch", Apply<TdxChangeSectionHeightByTopCommand>(rich, false, 0, -1440),
       with([](Outcome& O) { O.Top = 2880; })},
      {"top to 0", Apply<TdxChangeSectionHeightByTopCommand>(rich, false, 0, 1440), start},
      {"top meets the bottom margin",
       Apply<TdxChangeSectionHeightByTopCommand>(rich, false, 0, -12960), start},
      {"bottom up an inch", Apply<TdxChangeSectionHeightByBottomCommand>(rich, false, 0, 1440),
       with([](Outcome& O) { O.Bottom = 2880; })},
      {"bottom past the top", Apply<TdxChangeSectionHeightByBottomCommand>(rich, false, 0, 13000),
       start},
  };
  // The outcomes were computed while the array was filled; this loop only compares them, and a
  // failing case does not stop the later ones.
  for (const Case& c : cases)
    EXPECT_EQ(c.Got, c.Expected) << c.Name;
}

TEST(RulerCommandsTest, ExecuteWritesTheSectionInOneUndoStep) {
  HeadlessControl control;
  TdxDocumentModel* model = control.Model.get();
  TdxSection* section = model->Sections()->First();
  // The margin and the history index are read first and compared relatively, because this test
  // sets neither of them.
  const int32_t before = section->Margins()->Top();
  const int32_t steps = model->History()->CurrentIndex();
  TdxSectionProperties snapshot(section);
  // A negative offset moves the top edge down, so the margin grows by 720. Unlike GetNewSection
  // alone, Execute writes the result to the document's section.
  TdxChangeSectionHeightByTopCommand(&control.Owner, &snapshot, 0, -720).Execute();
  EXPECT_EQ(section->Margins()->Top(), before + 720);
  EXPECT_EQ(model->History()->CurrentIndex(), steps + 1);
  // One undo must bring the old margin back, which shows that the step recorded above holds the
  // whole change.
  control.Control->Undo();
  EXPECT_EQ(section->Margins()->Top(), before);
}

// The drop writes the section of the selection: two unequal columns go in,
// then a drag that would leave one no wider than a tab changes nothing.
TEST(RulerCommandsTest, ARefusedDragLeavesTheSectionAsItWas) {
  HeadlessControl control;
  TdxDocumentModel* model = control.Model.get();
  model->DocumentSettings()->SetDefaultTabWidth(720);
  TdxSection* section = model->Sections()->First();
  std::unique_ptr<TdxSectionProperties> columns = Snapshot(model, false);
  // A move by 0 changes no width but still writes the complete snapshot, which puts the two
  // unequal columns into the document's section.
  TdxMoveColumnCommand(&control.Owner, columns.get(), 0, 0).Execute();
  const Outcome written{1440, 1440, 1440, 1440, 720, 4320, 5040, 720};
  // Stops the test if the columns did not arrive, since an unchanged section would prove nothing
  // in the loop below.
  ASSERT_EQ(OutcomeOf(TdxSectionProperties(section)), written);
  // 4320 leaves the second column at 5040 - 4320 = 720, exactly a tab; 4500 leaves it 540; -3600
  // leaves the first at 4320 - 3600 = 720. All three are refused, so both neighbours are checked.
  for (int32_t offset : {4320, 4500, -3600}) {
    // The snapshot is taken anew for each offset, so every drag starts from what the document
    // holds at that moment.
    TdxSectionProperties snapshot(section);
    TdxMoveColumnCommand(&control.Owner, &snapshot, 0, offset).Execute();
    EXPECT_EQ(OutcomeOf(TdxSectionProperties(section)), written) << offset;
  }
}

TEST(RulerCommandsTest, ACopiedSnapshotKeepsItsOwnColumns) {
  HeadlessControl control;
  std::unique_ptr<TdxSectionProperties> snapshot = Snapshot(control.Model.get(), false);
  (*snapshot->ColumnInfoCollection)[0]->SetWidth(1234);
  // 1234 is a width that Snapshot never writes. Finding it here shows that the columns came from
  // the copied snapshot and were not built again from the section.
  const TdxSectionProperties copy(*snapshot);
  ASSERT_EQ(copy.ColumnInfoCollection->Count(), 2);
  EXPECT_EQ((*copy.ColumnInfoCollection)[0]->Width(), 1234);
  EXPECT_EQ(copy.ColumnCount, 2);
}

} // namespace
} // namespace zendrel::test
