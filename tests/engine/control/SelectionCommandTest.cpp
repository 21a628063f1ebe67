// Where the selection commands find the selection's last range: in a table
// cell, or in the paragraph just after a table.
#include "engine/commands/NavigationCommands.h"

#include <gtest/gtest.h>

#include "engine/model/DocumentModel.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/tables/Table.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel::test {
namespace {

// Any selection command answers the questions; this one lets a test ask.
class TQueriedCommand : public TdxNextCharacterCommand {
public:
  using TdxNextCharacterCommand::TdxNextCharacterCommand;
  using TdxRichEditSelectionCommand::IsLastRangeAfterTable;
  using TdxRichEditSelectionCommand::IsLastRangeInTable;
};

// Builds "before", a table of two rows and two columns, "after" and "last", then asks both
// questions for selections in and around the table.
TEST(SelectionCommandTest, TheLastRangeIsInATableOrJustAfterOne) {
  HeadlessControl control;
  TdxDocumentModel* model = control.Control->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  TdxTable* table = nullptr;
  model->BeginUpdate();
  FillCommandTableFixture(model, u"before|after|last");
  table = main->InsertTable(main->Paragraphs()->GetItem(1)->LogPosition(), 2, 2, 1440);
  model->EndUpdate();
  // Looks positions up by paragraph index, because the table's cells bring paragraphs of their own
  // and shift the text behind them.
  const auto paragraphStart = [&](int32_t AIndex) {
    return main->Paragraphs()->GetItem(AIndex)->LogPosition();
  };
  const int32_t cell = paragraphStart(table->Rows()[1]->Cells()[1]->StartParagraphIndex());
  // The bottom right cell ends the table, so the paragraph after its last one is the first
  // outside.
  const int32_t after = paragraphStart(table->Rows()[1]->Cells()[1]->EndParagraphIndex() + 1);
  const int32_t last = paragraphStart(main->Paragraphs()->Count() - 1);
  struct TCase {
    const char* Name;
    int32_t Start, End;
    bool InTable, AfterTable;
  };
  // The two answers are never both true. The backwards case expects the same as its forward twin,
  // so the direction of the selection must not matter. A range from the cell that ends exactly at
  // the start of the next paragraph already counts as after the table, while a caret one paragraph
  // further on does not.
  const TCase cases[] = {
      {"the first paragraph", 0, 2, false, false},
      {"a cell", cell, cell, true, false},
      {"the paragraph after the table", after + 1, after + 1, false, true},
      {"from before the table to after it", 1, after + 2, false, true},
      {"backwards from after the table", after + 2, 1, false, true},
      {"from the table into the paragraph after it", cell, after, false, true},
      {"two paragraphs after the table", last, last, false, false},
  };
  TdxSelection* selection = model->Selection();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    model->BeginUpdate();
    selection->SetStart(c.Start);
    selection->SetEnd(c.End);
    model->EndUpdate();
    // A new command for each case, built after the selection is set.
    TQueriedCommand command(&control.Owner);
    EXPECT_EQ(command.IsLastRangeInTable(), c.InTable);
    EXPECT_EQ(command.IsLastRangeAfterTable(), c.AfterTable);
  }
}

} // namespace
} // namespace zendrel::test
