// The editor's AI text: an AI command works on the selected text, or on the
// whole text when nothing is selected and it asks for that, and its answer
// replaces that text in one undo step.
#include <gtest/gtest.h>

#include "engine/control/AITextControl.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "tests/engine/control/ControlTestSupport.h"

namespace zendrel {
namespace {

TEST(AITextControlTest, TheSelectionOrTheWholeTextIsWhatTheAnswerReplaces) {
  test::HeadlessControl control;
  TdxDocumentModel* model = control.Control->DocumentModel();
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertText(0, u"one two three", false);
  model->History()->Clear();
  auto text = [main] {
    return main->GetPlainText(TdxDocumentModelPosition(main),
                              TdxDocumentModelPosition::FromDocumentEnd(main));
  };
  auto select = [model](int32_t AStart, int32_t AEnd) {
    model->BeginUpdate();
    model->Selection()->SetStart(AStart);
    model->Selection()->SetEnd(AEnd);
    model->EndUpdate();
  };
  TdxRichEditAITextControl ai(control.Control.get());
  select(4, 7);
  EXPECT_EQ(ai.GetAICommandText(u"fix", true), u"two");
  ai.SetAICommandResult(u"fix", u"TWO");
  EXPECT_EQ(text(), u"one TWO three");
  EXPECT_EQ(model->History()->Count(), 1);

  select(1, 1);
  EXPECT_EQ(ai.GetAICommandText(u"fix", false), u"");
  EXPECT_EQ(ai.GetAICommandText(u"fix", true), u"one TWO three");
  ai.SetAICommandResult(u"fix", u"All new.");
  EXPECT_EQ(text(), u"All new.");
  EXPECT_EQ(model->History()->Count(), 2);
}

} // namespace
} // namespace zendrel
