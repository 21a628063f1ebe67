// The table every command family's tests extend: a row gives the fixture
// text ("|" ends a paragraph), the selection, the command and, for a
// value-based command, its value; then the command's state before it runs
// ("VEC": upper case for Visible, Enabled, Checked), the text and selection
// after it, and the undo steps it adds (0 or 1). The runner also checks that
// undo gives the dump before the command and redo the dump after it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/commands/Command.h"
#include "engine/model/DocumentHistory.h"
#include "tests/engine/control/ControlTestSupport.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"

namespace zendrel::test {

struct CommandTableRow {
  const char* Name;
  std::u16string Fixture;
  int32_t SelectionStart;
  int32_t SelectionEnd;
  std::function<std::unique_ptr<TdxRichEditCommand>(IdxRichEditControl*)> Create;
  // Writes the value into the command's state; nil for a plain command.
  std::function<void(IdxCommandUIState*)> Value;
  std::string State;
  std::u16string Text;
  int32_t SelectionStartAfter;
  int32_t SelectionEndAfter;
  int32_t UndoSteps;
  // Checks what the dump does not show; may be nil.
  std::function<void(TdxInnerRichEditControl*)> Check = nullptr;
};

// Appends the fixture's paragraphs to the empty main text.
inline void FillCommandTableFixture(TdxDocumentModel* AModel, const std::u16string& AText) {
  TdxPieceTable* main = AModel->MainPieceTable();
  size_t from = 0;
  for (;;) {
    const size_t bar = AText.find(u'|', from);
    const String part = AText.substr(from, bar == std::u16string::npos ? bar : bar - from);
    if (!part.empty())
      main->InsertText(main->DocumentEndLogPosition(), part, false);
    if (bar == std::u16string::npos)
      break;
    main->InsertParagraph(main->DocumentEndLogPosition(), false);
    from = bar + 1;
  }
}

// The main text in the notation ("|" for a paragraph mark), without the
// final mark.
inline std::u16string CommandTableText(TdxDocumentModel* AModel) {
  TdxPieceTable* main = AModel->MainPieceTable();
  String text = main->GetPlainText(TdxDocumentModelPosition::FromParagraphStart(main, 0),
                                   TdxDocumentModelPosition::FromDocumentEnd(main));
  std::u16string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      result += u'|';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

inline std::string CommandTableState(IdxCommandUIState* AState) {
  return std::string(AState->Visible() ? "V" : "v") + (AState->Enabled() ? "E" : "e") +
         (AState->Checked() ? "C" : "c");
}

inline void RunCommandTableRow(const CommandTableRow& ARow) {
  SCOPED_TRACE(ARow.Name);
  HeadlessControl control;
  TdxInnerRichEditControl* inner = control.Control.get();
  TdxDocumentModel* model = inner->DocumentModel();
  FillCommandTableFixture(model, ARow.Fixture);
  model->Selection()->SetStart(ARow.SelectionStart);
  model->Selection()->SetEnd(ARow.SelectionEnd);
  model->History()->Clear();
  const std::string before = DumpModel(*model);

  std::unique_ptr<TdxRichEditCommand> command = ARow.Create(&control.Owner);
  std::unique_ptr<IdxCommandUIState> state = command->CreateDefaultCommandUIState();
  command->UpdateUIState(state.get());
  EXPECT_EQ(CommandTableState(state.get()), ARow.State);
  if (ARow.Value)
    ARow.Value(state.get());
  if (state->Visible() && state->Enabled())
    command->ForceExecute(state.get());

  EXPECT_EQ(CommandTableText(model), ARow.Text);
  EXPECT_EQ(model->Selection()->Start(), ARow.SelectionStartAfter);
  EXPECT_EQ(model->Selection()->End(), ARow.SelectionEndAfter);
  if (ARow.Check)
    ARow.Check(inner);
  EXPECT_EQ(model->History()->Count(), ARow.UndoSteps);
  if (ARow.UndoSteps == 0)
    return;
  const std::string after = DumpModel(*model);
  inner->Undo();
  EXPECT_EQ(DumpModel(*model), before);
  inner->Redo();
  EXPECT_EQ(DumpModel(*model), after);
  if (ARow.Check)
    ARow.Check(inner);
}

} // namespace zendrel::test
