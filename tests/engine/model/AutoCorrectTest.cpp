// Applying an autocorrect replacement: one undo step that restores the text
// and tells the spell checker's rule, while the same checker is registered.
#include <gtest/gtest.h>

#include "engine/model/AutoCorrectHistoryItem.h"
#include "engine/model/AutoCorrectService.h"
#include "engine/model/DocumentHistory.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/PasteCommands.h"
#include "engine/model/PieceTable.h"
#include "engine/model/Selection.h"
#include "platform/core/Construct.h"

namespace zendrel {
namespace {

// Exercises autocorrect on small in-memory documents, first as an undoable replacement and then as
// the word range behind it. The replacement test registers a stub checker globally, hands a
// counting rule to the piece table and undoes through the history. The rule's counter then shows
// whether the undo reached it, which depends on the checker registered at that moment. The range
// test needs no checker and starts from the caret alone.
class CountingRule : public InterfacedObject, public IdxSpellCheckerAutoCorrectCustomRule {
public:
  int32_t Undos = 0;
  void Undo(IdxSpellChecker3*) override { ++Undos; }
};

class Checker : public InterfacedObject, public IdxSpellChecker3 {};

// Spans log position 0 to the document's end position; the closing paragraph mark is not part of
// the result, so tests compare bare text.
String MainText(TdxDocumentModel& AModel) {
  TdxPieceTable* main = AModel.MainPieceTable();
  using P = TdxDocumentModelPosition;
  return main->GetPlainText(
      P::DocumentModelPositionFromLogPosition(main, 0),
      P::DocumentModelPositionFromLogPosition(main, main->DocumentEndLogPosition()));
}

TEST(AutoCorrectTest, AReplacementUndoesInOneStepAndTellsItsRule) {
  struct TCase {
    const char* Name;
    bool SameCheckerAtUndo;
    int32_t RuleUndos;
  };
  const TCase cases[] = {
      {"the checker that made it", true, 1},
      {"another checker since", false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    IntfPtr<Checker> checker(new Checker);
    IntfPtr<Checker> other(new Checker);
    IntfPtr<CountingRule> rule(new CountingRule);
    TdxSpellCheckerInstance::SetSpellChecker(checker.Get());
    std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    model->MainPieceTable()->InsertText(0, u"see teh cat", false);
    // Drops the step left by typing the text, so that the later CanUndo check proves the
    // replacement took exactly one step.
    model->History()->Clear();
    model->MainPieceTable()->ApplyAutoCorrect(4, 3, u"the", rule.Get());
    EXPECT_EQ(MainText(*model), u"see the cat");
    // The swap comes between replacement and undo: the text must still be restored, but the rule
    // stays at 0 calls.
    if (!c.SameCheckerAtUndo)
      TdxSpellCheckerInstance::SetSpellChecker(other.Get());
    model->History()->Undo();
    EXPECT_EQ(MainText(*model), u"see teh cat");
    EXPECT_FALSE(model->History()->CanUndo());
    EXPECT_EQ(rule->Undos, c.RuleUndos);
    // The registration is global and would otherwise outlast this case.
    TdxSpellCheckerInstance::SetSpellChecker(nullptr);
  }
}

// The word's two ends move one visible character at a time, the text kept
// as the characters between them; the end stops at the document's end.
TEST(AutoCorrectTest, TheInfosEndsMoveWithItsText) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  main->InsertText(0, u"see teh", false);
  // The caret stands between "e" and "h", so the info begins as the single character at 5..6.
  model->Selection()->SetInterval(6, 6);
  TdxAutoCorrectInfo info = TdxAutoCorrectInfo::Create(model.get());
  ASSERT_FALSE(info.IsNull());
  EXPECT_EQ(info.Text(), u"e");
  EXPECT_TRUE(info.DecrementStartPosition());
  EXPECT_EQ(info.Text(), u"te");
  info.DecrementEndPosition();
  EXPECT_EQ(info.Text(), u"t");
  EXPECT_EQ(info.End().LogPosition(), 5);
  const struct {
    const char16_t* Text;
    int32_t End;
  } steps[] = {{u"te", 6}, {u"teh", 7}, {u"teh", 7}};
  for (const auto& step : steps) {
    info.IncrementEndPosition();
    EXPECT_EQ(info.Text(), step.Text);
    EXPECT_EQ(info.End().LogPosition(), step.End);
  }
  EXPECT_EQ(info.Start().LogPosition(), 4);
}

} // namespace
} // namespace zendrel
