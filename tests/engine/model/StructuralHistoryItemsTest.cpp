#include "engine/model/StructuralHistoryItems.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/model/ChunkedStringBuilder.h"
#include "tests/engine/model/SimpleModelTestSupport.h"

namespace zendrel::test {
namespace {

struct TRunState {
  String Text;
  int32_t ParagraphIndex;
  bool operator==(const TRunState&) const = default;
};
struct TStructuralParagraphState {
  int32_t LogPosition, Length, FirstRunIndex, LastRunIndex;
  bool operator==(const TStructuralParagraphState&) const = default;
};
struct TState {
  std::vector<TRunState> Runs;
  std::vector<TStructuralParagraphState> Paragraphs;
  bool operator==(const TState&) const = default;
};

struct StructuralHistoryItemsTest : ::testing::Test {
  std::unique_ptr<SimpleTestModel> Model = Construct<SimpleTestModel>();
  SimpleTestPieceTable* Table = Model->MainTable();

  // Runs 0 (mark) | 1 "ab" 2 "cd" 3 mark | 4 "ef" 5 mark.
  void SetUp() override {
    Table->AddParagraph({u"ab", u"cd"});
    Table->AddParagraph({u"ef"});
  }

  int32_t ParagraphOf(const TdxTextRunBase* ARun) const {
    for (int32_t i = 0; i < Table->Paragraphs()->Count(); ++i)
      if (Table->Paragraphs()->GetItem(i) == ARun->Paragraph())
        return i;
    return -1;
  }
  TState State() const {
    TState result;
    for (int32_t i = 0; i < Table->Runs()->Count(); ++i)
      result.Runs.push_back({Table->GetRunNonEmptyText(i), ParagraphOf(Table->Runs()->GetItem(i))});
    for (int32_t i = 0; i < Table->Paragraphs()->Count(); ++i) {
      TdxSimpleParagraph* p = Table->Paragraphs()->GetItem(i);
      result.Paragraphs.push_back(
          {p->LogPosition(), p->Length(), p->FirstRunIndex(), p->LastRunIndex()});
    }
    return result;
  }
  // The history owns the item; it runs once, as an edit would run it.
  template <typename T>
  T* Run(std::unique_ptr<T> AItem) {
    T* item = AItem.get();
    Model->History()->Add(std::move(AItem));
    item->Execute();
    return item;
  }
  int32_t AppendToBuffer(const String& AText) {
    int32_t start = Table->TextBuffer()->Length();
    Table->TextBuffer()->Append(AText);
    return start;
  }
};

// Every item: the edit gives the expected runs and paragraphs, undo gives
// back the exact state before, redo the state after, twice over.
TEST_F(StructuralHistoryItemsTest, UndoAndRedoReverseEachOther) {
  struct TCase {
    const char* Name;
    std::function<void(StructuralHistoryItemsTest&)> Edit;
    std::vector<String> RunTexts;
    std::vector<TStructuralParagraphState> Paragraphs;
  };
  const String cr(1, Char(0x000D));
  const std::vector<TCase> cases = {
      {"text inserted between runs",
       [](StructuralHistoryItemsTest& t) {
         auto item = std::make_unique<TdxTextRunInsertedHistoryItem>(t.Table);
         item->SetParagraphIndex(1);
         item->SetRunIndex(2);
         item->SetStartIndex(t.AppendToBuffer(u"XYZ"));
         item->SetNewLength(3);
         t.Run(std::move(item));
       },
       {cr, u"ab", u"XYZ", u"cd", cr, u"ef", cr},
       {{0, 1, 0, 0}, {1, 8, 1, 4}, {9, 3, 5, 6}}},
      {"run split",
       [](StructuralHistoryItemsTest& t) {
         auto item = std::make_unique<TdxTextRunSplitHistoryItem>(t.Table);
         item->SetParagraphIndex(2);
         item->SetRunIndex(4);
         item->SetSplitOffset(1);
         t.Run(std::move(item));
       },
       {cr, u"ab", u"cd", cr, u"e", u"f", cr},
       {{0, 1, 0, 0}, {1, 5, 1, 3}, {6, 3, 4, 6}}},
      {"runs joined",
       [](StructuralHistoryItemsTest& t) {
         auto item = std::make_unique<TdxTextRunsJoinedHistoryItem>(t.Table);
         item->SetParagraphIndex(1);
         item->SetRunIndex(1);
         t.Run(std::move(item));
       },
       {cr, u"abcd", cr, u"ef", cr},
       {{0, 1, 0, 0}, {1, 5, 1, 2}, {6, 3, 3, 4}}},
      {"runs deleted",
       [](StructuralHistoryItemsTest& t) {
         auto item = std::make_unique<TdxSimpleTextRunsDeletedHistoryItem>(t.Table);
         item->SetParagraphIndex(1);
         item->SetRunIndex(1);
         item->SetDeletedRunCount(2);
         t.Run(std::move(item));
       },
       {cr, cr, u"ef", cr},
       {{0, 1, 0, 0}, {1, 1, 1, 1}, {2, 3, 2, 3}}},
      {"paragraph split after the first run",
       [](StructuralHistoryItemsTest& t) {
         // The mark goes into the buffer and the run list first, as the
         // paragraph inserter does, then the paragraph is split after it.
         auto mark = std::make_unique<TdxParagraphRunInsertedHistoryItem>(t.Table);
         mark->SetParagraphIndex(1);
         mark->SetRunIndex(2);
         mark->SetStartIndex(t.AppendToBuffer(String(1, Char(0x000D))));
         t.Run(std::move(mark));
         auto item = std::make_unique<TdxParagraphInsertedBaseHistoryItem>(t.Table);
         item->SetParagraphIndex(1);
         item->SetLogPosition(3);
         item->SetParagraphMarkRunIndex(2);
         t.Run(std::move(item));
       },
       {cr, u"ab", cr, u"cd", cr, u"ef", cr},
       {{0, 1, 0, 0}, {1, 3, 1, 2}, {4, 3, 3, 4}, {7, 3, 5, 6}}},
      {"paragraph deleted with its runs",
       [](StructuralHistoryItemsTest& t) {
         TdxUnsafeDocumentModelEditor* editor = t.Model->UnsafeEditor();
         editor->DeleteAllRunsInParagraph(t.Table, 2);
         editor->DeleteParagraphs(t.Table, 2, 1, nullptr);
       },
       {cr, u"ab", u"cd", cr},
       {{0, 1, 0, 0}, {1, 5, 1, 3}}},
      {"paragraphs merged",
       [](StructuralHistoryItemsTest& t) {
         TdxUnsafeDocumentModelEditor* editor = t.Model->UnsafeEditor();
         editor->DeleteRuns(t.Table, 3, 1);
         editor->MergeParagraphs(t.Table, t.Table->Paragraphs()->GetItem(1),
                                 t.Table->Paragraphs()->GetItem(2), false, nullptr);
       },
       {cr, u"ab", u"cd", u"ef", cr},
       {{0, 1, 0, 0}, {1, 7, 1, 4}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model->History()->Clear();
    const TState before = State();
    c.Edit(*this);
    const TState after = State();
    std::vector<String> texts;
    for (const TRunState& run : after.Runs)
      texts.push_back(run.Text);
    EXPECT_EQ(texts, c.RunTexts);
    EXPECT_EQ(after.Paragraphs, c.Paragraphs);
    for (int round = 0; round < 2; ++round) {
      while (Model->History()->CanUndo())
        Model->History()->Undo();
      EXPECT_EQ(State(), before);
      while (Model->History()->CanRedo())
        Model->History()->Redo();
      EXPECT_EQ(State(), after);
    }
    while (Model->History()->CanUndo())
      Model->History()->Undo();
  }
}

// Appending grows the inserted run and its item, so one undo removes all of
// the typed text and one redo brings it all back.
TEST_F(StructuralHistoryItemsTest, AppendedTextIsUndoneWithItsInsertion) {
  const TState before = State();
  auto insert = std::make_unique<TdxTextRunInsertedHistoryItem>(Table);
  insert->SetParagraphIndex(2);
  insert->SetRunIndex(5);
  insert->SetStartIndex(AppendToBuffer(u"x"));
  insert->SetNewLength(1);
  Run(std::move(insert));
  Table->LastInsertedRunInfo()->SetLogPosition(9);
  AppendToBuffer(u"yz");
  TdxTextRunAppendTextHistoryItem append(Table);
  append.SetParagraphIndex(2);
  append.SetRunIndex(5);
  append.SetLogPosition(9);
  append.SetTextLength(2);
  append.Execute();
  EXPECT_EQ(Table->GetRunNonEmptyText(5), u"xyz");
  EXPECT_EQ(Table->LastInsertedRunInfo()->LogPosition(), 11);
  const TState typed = State();

  Model->History()->Undo();
  EXPECT_EQ(State(), before);
  Model->History()->Redo();
  EXPECT_EQ(State(), typed);

  // Undoing the append alone puts the record back on the shorter run.
  append.Undo();
  EXPECT_EQ(Table->GetRunNonEmptyText(5), u"x");
  EXPECT_EQ(Table->LastInsertedRunInfo()->Run(), Table->Runs()->GetItem(5));
  EXPECT_EQ(Table->LastInsertedRunInfo()->LogPosition(), 9);
}

// Undo of a deletion reports the same notification ids as the deletion did.
TEST_F(StructuralHistoryItemsTest, DeletedRunsComeBackInOrderWithTheirIds) {
  auto item = std::make_unique<TdxSimpleTextRunsDeletedHistoryItem>(Table);
  item->SetParagraphIndex(1);
  item->SetRunIndex(1);
  item->SetDeletedRunCount(2);
  TdxTextRunBase* first = Table->Runs()->GetItem(1);
  TdxTextRunBase* second = Table->Runs()->GetItem(2);
  Run(std::move(item));
  Model->History()->Undo();
  EXPECT_EQ(Table->Runs()->GetItem(1), first);
  EXPECT_EQ(Table->Runs()->GetItem(2), second);
}

// A model built for export frees deleted runs at once: the item must refuse
// to undo rather than put freed runs back.
TEST_F(StructuralHistoryItemsTest, ExportModelDeletionCannotBeUndone) {
  Model->SetModelForExport(true);
  TdxSimpleTextRunsDeletedHistoryItem item(Table);
  item.SetParagraphIndex(1);
  item.SetRunIndex(1);
  item.SetDeletedRunCount(2);
  item.Execute();
  EXPECT_FALSE(item.CanRestoreRuns());
  EXPECT_EQ(Table->Runs()->Count(), 4);
  EXPECT_THROW(item.Undo(), EdxRichEditException);
  EXPECT_EQ(Table->Runs()->Count(), 4);
}

// Merging without the first paragraph's style gives the merged paragraph
// the second one's style; undo gives both their own back.
TEST_F(StructuralHistoryItemsTest, MergeTakesTheSecondStyleUntilUndone) {
  TdxSimpleParagraph* first = Table->Paragraphs()->GetItem(1);
  TdxSimpleParagraph* second = Table->Paragraphs()->GetItem(2);
  first->SetParagraphStyleIndexCore(0);
  second->SetParagraphStyleIndexCore(1);
  Model->UnsafeEditor()->DeleteRuns(Table, 3, 1);
  Model->UnsafeEditor()->MergeParagraphs(Table, first, second, false, nullptr);
  EXPECT_EQ(first->ParagraphStyleIndex(), 1);
  Model->History()->Undo();
  EXPECT_EQ(first->ParagraphStyleIndex(), 0);
  EXPECT_EQ(second->ParagraphStyleIndex(), 1);
  EXPECT_EQ(Table->Paragraphs()->GetItem(2), second);
}

TEST_F(StructuralHistoryItemsTest, EditorRejectsRangesOutsideThePieceTable) {
  TdxUnsafeDocumentModelEditor* editor = Model->UnsafeEditor();
  EXPECT_THROW(editor->DeleteRuns(Table, 5, 2), EdxRichEditException);
  EXPECT_THROW(editor->DeleteRuns(Table, -1, 1), EdxRichEditException);
  EXPECT_THROW(editor->DeleteAllRunsInParagraph(Table, 3), EdxRichEditException);
  EXPECT_THROW(editor->DeleteParagraphs(Table, 1, 3, nullptr), EdxRichEditException);
  EXPECT_THROW(editor->MergeParagraphs(Table, Table->Paragraphs()->GetItem(0),
                                       Table->Paragraphs()->GetItem(2), true, nullptr),
               EdxRichEditException);
  EXPECT_EQ(Table->Runs()->Count(), 6);
  EXPECT_FALSE(Model->History()->CanUndo());
}

} // namespace
} // namespace zendrel::test
