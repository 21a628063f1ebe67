// The text editor's history: which transactions become undo steps, how the
// selection comes back with them, and that text typed on at the end of a run
// undoes with the step it belongs to.
#include "engine/model/RichEditDocumentHistory.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/model/InputPosition.h"
#include "engine/model/Selection.h"
#include "engine/model/SimpleSection.h"
#include "engine/model/StructuralHistoryItems.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

const Char HistoryCR = Char(0x000D);

// An item that records the replays it sees; its redo may move the end of
// the selection, as an edit does.
class ProbeItem : public TdxRichEditHistoryItem {
public:
  ProbeItem(TdxSimplePieceTable* APieceTable, bool ANeedStoreSelection, TLog* ALog)
      : TdxRichEditHistoryItem(APieceTable), FNeedStoreSelection(ANeedStoreSelection), FLog(ALog) {}
  bool NeedStoreSelection() const override { return FNeedStoreSelection; }

  int32_t SelectionEndAfterRedo = -1;

protected:
  void UndoCore() override { Write("undo"); }
  void RedoCore() override {
    Write("redo");
    if (SelectionEndAfterRedo >= 0 && DocumentModel()->Selection())
      DocumentModel()->Selection()->SetEnd(SelectionEndAfterRedo);
  }

private:
  void Write(const char* AStep) {
    TdxCustomDocumentModelDeferredChanges* changes = DocumentModel()->DeferredChanges();
    FLog->push_back(std::string(AStep) +
                    (changes && changes->SuppressSyntaxHighlight() ? " suppressed" : ""));
  }
  bool FNeedStoreSelection;
  TLog* FLog;
};

// A model whose active piece table the test sets.
class ActiveTableModel : public SimpleTestModel {
public:
  using SimpleTestModel::SimpleTestModel;

  TdxCustomPieceTable* Active = nullptr;
  void SetActivePieceTable(TdxCustomPieceTable* APieceTable) override { Active = APieceTable; }

protected:
  TdxCustomPieceTable* GetActivePieceTableCore() override {
    return Active ? Active : MainPieceTable();
  }
};

struct RichEditDocumentHistoryTest : ::testing::Test {
  std::unique_ptr<ActiveTableModel> Model = Construct<ActiveTableModel>();
  SimpleTestPieceTable* Table = Model->MainTable();
  TdxInputPosition Caret{Table};
  TLog Log;

  TdxRichEditDocumentHistory* History() const {
    return static_cast<TdxRichEditDocumentHistory*>(Model->History());
  }
  String Text() const {
    String result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result += Table->GetRunNonEmptyText(i);
    return result;
  }
  void Type(const String& AText) { Table->InsertText(Caret, AText, false); }
  void AddProbe(bool ANeedStoreSelection, int32_t ASelectionEndAfterRedo = -1) {
    auto item = std::make_unique<ProbeItem>(Table, ANeedStoreSelection, &Log);
    item->SelectionEndAfterRedo = ASelectionEndAfterRedo;
    AddAndExecute(History(), std::move(item));
  }
  TdxSelection* InstallSelection() {
    Model->SwitchToSelectionCore(Construct<TdxSelection>(Table));
    return static_cast<TdxSelection*>(Model->Selection());
  }
};

TEST_F(RichEditDocumentHistoryTest, TypedTextUndoesWithTheInsertionItGrew) {
  Type(u"a");
  Type(u"b");
  Type(u"c");
  EXPECT_EQ(Text(), String(u"abc") + HistoryCR);
  EXPECT_EQ(History()->Count(), 1);
  History()->Undo();
  EXPECT_EQ(Text(), String(1, HistoryCR));
  History()->Redo();
  EXPECT_EQ(Text(), String(u"abc") + HistoryCR);
}

// Guards against appended text that no transaction records: one undo of the
// plain text took the paragraph and "rs" but left "pq" behind ("bpq¶").
TEST_F(RichEditDocumentHistoryTest, TextAppendedInsideATransactionUndoesWithIt) {
  Type(u"b");
  Table->InsertPlainText(Caret.LogPosition(), String(u"pq") + HistoryCR + u"rs", false);
  EXPECT_EQ(Text(), String(u"bpq") + HistoryCR + u"rs" + HistoryCR);
  EXPECT_EQ(History()->Count(), 2);
  History()->Undo();
  EXPECT_EQ(Text(), String(u"b") + HistoryCR);
  History()->Redo();
  EXPECT_EQ(Text(), String(u"bpq") + HistoryCR + u"rs" + HistoryCR);
  History()->Undo();
  History()->Undo();
  EXPECT_EQ(Text(), String(1, HistoryCR));
}

TEST_F(RichEditDocumentHistoryTest, AppendingOutsideATransactionOnlyMarksModified) {
  Type(u"a");
  History()->SetModified(false);
  Table->InsertTextCore(Caret, u"b", false);
  EXPECT_EQ(Text(), String(u"ab") + HistoryCR);
  EXPECT_EQ(History()->Count(), 1);
  EXPECT_TRUE(History()->Modified());
  History()->Undo();
  EXPECT_EQ(Text(), String(1, HistoryCR));
}

TEST_F(RichEditDocumentHistoryTest, ALoneItemIsCommittedAloneOrWithItsTransaction) {
  struct Case {
    const char* Name;
    bool NeedStoreSelection;
    bool CommitsTransaction;
  };
  for (const Case& c :
       {Case{"keeps no selection", false, false}, Case{"stores the selection", true, true}}) {
    SCOPED_TRACE(c.Name);
    History()->BeginTransaction();
    AddProbe(c.NeedStoreSelection);
    TdxHistoryItem* committed = History()->EndTransaction();
    ASSERT_NE(committed, nullptr);
    EXPECT_EQ(dynamic_cast<TdxRichEditCompositeHistoryItem*>(committed) != nullptr,
              c.CommitsTransaction);
    EXPECT_EQ(History()->GetItem(History()->CurrentIndex()), committed);
  }
  // A transaction a syntax-highlighting service took over commits nothing.
  const int32_t count = History()->Count();
  auto* transaction = static_cast<TdxRichEditCompositeHistoryItem*>(History()->BeginTransaction());
  transaction->SetSyntaxHighlightTransaction(
      std::make_unique<TdxSyntaxHighlightHistoryItem>(Model.get()));
  AddProbe(true);
  EXPECT_EQ(History()->EndTransaction(), nullptr);
  EXPECT_EQ(History()->Count(), count);
}

TEST_F(RichEditDocumentHistoryTest, UndoAndRedoBringTheSelectionBack) {
  TdxSelection* selection = InstallSelection();
  auto bounds = [selection] { return std::pair(selection->Start(), selection->End()); };
  History()->BeginTransaction();
  AddProbe(true, 1);
  History()->EndTransaction();
  // The selection moves on after the edit; undo gives back the one before,
  // redo the one the edit left.
  selection->SetInterval(1, 1);
  History()->Undo();
  EXPECT_EQ(bounds(), std::pair(0, 0));
  History()->Redo();
  EXPECT_EQ(bounds(), std::pair(0, 1));
  selection->SetInterval(1, 1);
  History()->Undo();
  EXPECT_EQ(bounds(), std::pair(0, 0));
  EXPECT_EQ(Log, (TLog{"redo", "undo suppressed", "redo suppressed", "undo suppressed"}));
}

TEST_F(RichEditDocumentHistoryTest, SelectionOfAnotherPieceTableIsNotRestored) {
  TdxSelection* selection = InstallSelection();
  auto* header = static_cast<SimpleTestPieceTable*>(
      TdxContentTypeBase::Create<TdxSimpleMainContentType>(Model.get())->PieceTable());
  header->AddParagraph({u"head"});
  Model->Active = header;
  History()->BeginTransaction();
  AddProbe(true);
  History()->EndTransaction();
  selection->SetInterval(1, 1);
  // While the header is active the main text's selection stays as it is;
  // the header is none of the model's piece tables, so undo then falls back
  // to the main one.
  History()->Undo();
  EXPECT_EQ(Model->Active, Model->MainPieceTable());
  EXPECT_EQ(selection->Start(), 1);
}

// Typing, paragraphs and plain text at the end of the typing, now and then
// the caret moved elsewhere or a step undone, against a string oracle; then
// every step is undone and redone, each giving the text seen at that step.
TEST_F(RichEditDocumentHistoryTest, RandomEditsUndoAndRedoStepByStep) {
  std::mt19937 random(20261217);
  String oracle(1, HistoryCR);
  std::vector<String> atStep; // the text last seen with each step current
  auto pick = [&](int32_t ALimit) { return int32_t(random() % uint32_t(ALimit)); };
  auto randomText = [&](bool AWithBreaks) {
    String result;
    for (int32_t n = 1 + pick(4); n > 0; --n)
      result += (AWithBreaks && pick(3) == 0) ? HistoryCR : Char(u'a' + pick(26));
    return result;
  };
  auto placeCaret = [&](int32_t ALogPosition) {
    int32_t paragraph = 0;
    for (int32_t i = 0; i < ALogPosition; ++i)
      paragraph += oracle[size_t(i)] == HistoryCR;
    Caret.SetLogPosition(ALogPosition);
    Caret.SetParagraphIndex(paragraph);
  };
  auto record = [&] {
    ASSERT_EQ(Text(), oracle);
    atStep.resize(size_t(History()->Count()));
    if (History()->CurrentIndex() >= 0)
      atStep[size_t(History()->CurrentIndex())] = oracle;
  };
  String initial = oracle;
  for (int32_t step = 0; step < 300; ++step) {
    SCOPED_TRACE(step);
    const int32_t at = Caret.LogPosition();
    const int32_t kind = pick(10);
    if (kind < 4) {
      String text = randomText(false);
      Type(text);
      oracle.insert(size_t(at), text);
    } else if (kind < 5) {
      Table->InsertParagraph(Caret, at, false);
      oracle.insert(size_t(at), 1, HistoryCR);
      placeCaret(at + 1);
    } else if (kind < 6) {
      String text = randomText(true);
      Table->InsertPlainText(Caret, text);
      oracle.insert(size_t(at), text);
    } else if (kind < 7) {
      String text = randomText(true);
      Table->InsertPlainText(at, text, false);
      oracle.insert(size_t(at), text);
      placeCaret(at + int32_t(text.size()));
    } else if (kind < 8) {
      placeCaret(pick(int32_t(oracle.size())));
    } else if (kind < 9 && History()->CanUndo()) {
      History()->Undo();
      oracle = History()->CurrentIndex() >= 0 ? atStep[size_t(History()->CurrentIndex())] : initial;
      placeCaret(pick(int32_t(oracle.size())));
    }
    record();
  }
  const int32_t last = History()->CurrentIndex();
  while (History()->CanUndo()) {
    History()->Undo();
    const int32_t index = History()->CurrentIndex();
    ASSERT_EQ(Text(), index >= 0 ? atStep[size_t(index)] : initial) << "undone to " << index;
  }
  while (History()->CurrentIndex() < last) {
    History()->Redo();
    ASSERT_EQ(Text(), atStep[size_t(History()->CurrentIndex())])
        << "redone to " << History()->CurrentIndex();
  }
}

} // namespace
} // namespace zendrel::test
