// Seeded random runs of the editing commands (typing, overtype, Enter,
// line breaks, Delete, Backspace and their word forms, Tab, the table
// selections, row and column insertion, row deletion, merge and split, Cut, Copy, Paste and drag
// move and copy) on a document with a table, a field and a picture: the model keeps its invariants
// after every command, and undoing everything gives the start back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/commands/Commands.h"
#include "engine/commands/DragDropCommands.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "engine/objects/OfficeImage.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "formats/plaintext/PlainTextFormat.h"
#include "formats/rtf/RtfFormat.h"
#include "platform/Clipboard.h"
#include "tests/engine/control/CommandTableTestSupport.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel {
namespace {

using test::HeadlessControl;

// What must hold between any two commands; empty when all does.
std::string EditingRandomRunBroken(TdxDocumentModel* AModel) {
  TdxPieceTable* main = AModel->MainPieceTable();
  TdxSimpleParagraphCollection* paragraphs = main->Paragraphs();
  int32_t expected = 0;
  for (int32_t i = 0; i < paragraphs->Count(); ++i) {
    TdxSimpleParagraph* paragraph = paragraphs->GetItem(i);
    if (paragraph->LogPosition() != expected || paragraph->Length() < 1)
      return "paragraph " + std::to_string(i) + " out of place";
    expected = paragraph->EndLogPosition() + 1;
  }
  if (expected != main->DocumentEndLogPosition() + 1)
    return "the last paragraph does not end the text";
  int32_t runs = 0;
  for (int32_t i = 0; i < main->Runs()->Count(); ++i)
    runs += main->Runs()->GetItem(i)->Length();
  if (runs != expected)
    return "the runs do not add up to the text";
  for (int32_t t = 0; t < main->Tables()->Count(); ++t) {
    TdxTable* table = main->Tables()->GetTable(t);
    for (int32_t r = 0; r < table->Rows().Count(); ++r) {
      TdxTableRow* row = table->Rows().GetItem(r);
      if (row->Cells().Count() == 0)
        return "an empty row";
      for (int32_t c = 0; c < row->Cells().Count(); ++c) {
        TdxTableCell* cell = row->Cells().GetItem(c);
        if (cell->StartParagraphIndex() < 0 ||
            cell->EndParagraphIndex() < cell->StartParagraphIndex() ||
            cell->EndParagraphIndex() >= paragraphs->Count())
          return "a cell outside the paragraphs";
        // A table pasted into a cell nests: the manager answers by level.
        if (main->TableCellsManager()->GetCellByNestingLevel(cell->StartParagraphIndex(),
                                                             table->NestedLevel()) != cell)
          return "a cell the cells manager does not know";
      }
    }
  }
  for (int32_t f = 0; f < main->Fields()->Count(); ++f) {
    TdxField* field = main->Fields()->GetItem(f);
    if (field->Code().Start() > field->Code().End() ||
        field->Code().End() >= field->Result().Start() + 1 ||
        field->Result().End() >= main->Runs()->Count())
      return "a field's runs out of order";
  }
  TdxSelection* selection = AModel->Selection();
  if (selection->NormalizedStart() < 0 ||
      selection->NormalizedEnd() > main->DocumentEndLogPosition() + 1)
    return "the selection outside the text";
  return {};
}

// The dump without the selection, which undo does not have to restore.
std::string EditingRandomRunDump(TdxDocumentModel* AModel) {
  std::string dump = test::DumpModel(*AModel);
  const size_t selection = dump.find("selection:");
  return selection == std::string::npos ? dump : dump.substr(0, selection);
}

// The process's clipboard in memory for one run.
struct EditingRandomRunClipboard {
  EditingRandomRunClipboard() {
    RegisterPlainTextFormat();
    RegisterRtfFormat();
    SetSystemClipboard(&Memory);
  }
  ~EditingRandomRunClipboard() { SetSystemClipboard(nullptr); }
  MemoryClipboard Memory;
};

void EditingRandomRun(uint32_t ASeed, int32_t ASteps) {
  SCOPED_TRACE("seed " + std::to_string(ASeed));
  EditingRandomRunClipboard clipboard;
  HeadlessControl control;
  TdxDocumentModel* model = control.Control->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  model->BeginUpdate();
  test::FillCommandTableFixture(model, u"one two three|four five|six seven eight|nine");
  main->InsertTable(main->Paragraphs()->GetItem(2)->LogPosition(), 2, 3);
  main->CreateFieldWithResult(4, 7, 2, false);
  auto image = std::make_unique<TdxOfficeImage>(
      TdxOfficeImageFormat::Png,
      std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 'x'});
  main->InsertInlinePicture(1, image, 100, 100, false);
  model->EndUpdate();
  model->History()->Clear();
  ASSERT_EQ(EditingRandomRunBroken(model), "");
  const std::string start = EditingRandomRunDump(model);

  std::mt19937 random(ASeed);
  auto pick = [&](int32_t ACount) {
    return static_cast<int32_t>(random() % static_cast<uint32_t>(std::max(1, ACount)));
  };
  IdxRichEditControl* rich = &control.Owner;
  for (int32_t step = 0; step < ASteps; ++step) {
    const int32_t end = main->DocumentEndLogPosition();
    const int32_t action = pick(21);
    std::string name;
    if (action < 3) {
      const int32_t from = pick(end + 1);
      const int32_t to = action == 0 ? from : from + pick(std::min(6, end + 1 - from) + 1);
      model->Selection()->SetStart(from);
      model->Selection()->SetEnd(to);
      model->Selection()->SetStartCell(from);
      name = "select " + std::to_string(from) + ".." + std::to_string(to);
    } else {
      std::unique_ptr<TdxRichEditCommand> command;
      std::unique_ptr<IdxCommandUIState> value;
      switch (action) {
      case 3:
      case 4: {
        auto text = std::make_unique<TdxInsertTextCommand>(rich);
        text->SetText(pick(4) == 0 ? u"x y" : u"q");
        command = std::move(text);
        break;
      }
      case 5: {
        auto text = std::make_unique<TdxOvertypeTextCommand>(rich);
        text->SetText(u"zz");
        command = std::move(text);
        break;
      }
      case 6:
        command = std::make_unique<TdxEnterKeyCommand>(rich);
        break;
      case 7:
        command = std::make_unique<TdxInsertLineBreakCommand>(rich);
        break;
      case 8:
        command = std::make_unique<TdxDeleteCommand>(rich);
        break;
      case 9:
        command = std::make_unique<TdxBackSpaceKeyCommand>(rich);
        break;
      case 10:
        command =
            pick(2)
                ? std::unique_ptr<TdxRichEditCommand>(std::make_unique<TdxDeleteWordCommand>(rich))
                : std::make_unique<TdxDeleteWordBackCommand>(rich);
        break;
      case 11:
        command =
            pick(2) ? std::unique_ptr<TdxRichEditCommand>(std::make_unique<TdxTabKeyCommand>(rich))
                    : std::make_unique<TdxShiftTabKeyCommand>(rich);
        break;
      case 12:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxSelectTableRowCommand>(rich))
                          : std::make_unique<TdxSelectTableCellCommand>(rich);
        break;
      case 13:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxInsertTableRowBelowCommand>(rich))
                          : std::make_unique<TdxInsertTableRowAboveCommand>(rich);
        break;
      case 14:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxInsertTableColumnToTheLeftCommand>(rich))
                          : std::make_unique<TdxDeleteTableRowsCommand>(rich);
        break;
      case 15:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxMergeTableCellsCommand>(rich))
                          : std::make_unique<TdxSplitTableCommand>(rich);
        break;
      case 16:
        command =
            pick(2)
                ? std::unique_ptr<TdxRichEditCommand>(
                      std::make_unique<TdxInsertTableCellsWithShiftToTheHorizontallyCommand>(rich))
                : std::make_unique<TdxDeleteTableColumnsCommand>(rich);
        break;
      case 17:
        command = pick(2) ? std::unique_ptr<TdxRichEditCommand>(
                                std::make_unique<TdxCutSelectionCommand>(rich))
                          : std::make_unique<TdxCopySelectionCommand>(rich);
        break;
      case 18:
        command = std::make_unique<TdxPasteSelectionCommand>(rich);
        break;
      case 19: {
        // A drop where the mouse lets go, as a move or (Ctrl held) a copy.
        const TdxDocumentModelPosition target =
            TdxDocumentModelPosition::DocumentModelPositionFromLogPosition(main, pick(end + 1));
        const bool move = pick(2);
        command = move ? std::unique_ptr<TdxRichEditCommand>(
                             std::make_unique<TdxDragMoveContentCommand>(rich, target))
                       : std::make_unique<TdxDragCopyContentCommand>(rich, target);
        name = std::string(move ? "drag move" : "drag copy") + " to " +
               std::to_string(target.LogPosition());
        break;
      }
      default:
        if (pick(2)) {
          command = std::make_unique<TdxDeleteTableCellsWithShiftToTheHorizontallyCommand>(rich);
        } else {
          // What the split dialog offers: rows only after merging a block.
          command = std::make_unique<TdxSplitTableCellsCommand>(rich);
          const bool merge = TdxMergeTableCellsCommand(rich).CanExecute() && pick(2) == 0;
          value = std::make_unique<TdxSplitTableCellsCommand::TCommandUIState>(
              TdxSplitTableCellsParameters(2, merge ? 1 + pick(2) : 1, merge, 1));
        }
        break;
      }
      const String caption = command->GetObjectMenuCaption();
      if (name.empty())
        name = std::string(caption.begin(), caption.end());
      command->SetCommandSourceType(TdxCommandSourceType::Keyboard);
      // A command taking a value runs with it, as its dialog's OK does.
      ASSERT_NO_THROW({
        if (!value)
          command->Execute();
        else if (command->CanExecute())
          command->ForceExecute(value.get());
      }) << "step "
         << step << ": " << name << " at " << model->Selection()->Start() << ".."
         << model->Selection()->End() << "\n"
         << EditingRandomRunDump(model);
    }
    const std::string broken = EditingRandomRunBroken(model);
    ASSERT_EQ(broken, "") << "step " << step << ": " << name;
  }
  int32_t undone = 0;
  while (control.Control->CanUndo()) {
    control.Control->Undo();
    ++undone;
    ASSERT_EQ(EditingRandomRunBroken(model), "");
  }
  // Most commands changed the document.
  EXPECT_GT(undone, ASteps / 3);
  EXPECT_EQ(EditingRandomRunDump(model), start);
}

TEST(EditingRandomRunTest, CommandsKeepTheModelAndUndoRestoresTheStart) {
  for (const uint32_t seed : {1u, 2u, 3u, 4u})
    EditingRandomRun(seed, 120);
}

} // namespace
} // namespace zendrel
