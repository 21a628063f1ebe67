// Deleting content of the full piece table: what survives at paragraph,
// field, bookmark, table and section boundaries, the table rows and cells a
// deletion removes, the empty last paragraph, and a random walk of inserts,
// deletions, undos and redos against a plain string.
#include "engine/model/DeleteContentOperation.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/fields/Field.h"
#include "engine/fields/FieldCollection.h"
#include "engine/fields/FieldRuns.h"
#include "engine/model/BookmarkCollection.h"
#include "engine/model/CustomSection.h"
#include "engine/model/DocumentModel.h"
#include "engine/model/DocumentModelPosition.h"
#include "engine/model/Paragraph.h"
#include "engine/model/PieceTable.h"
#include "engine/model/RangePermission.h"
#include "engine/model/SectionHistoryItems.h"
#include "engine/numbering/NumberingList.h"
#include "engine/options/BehaviorOptions.h"
#include "engine/sections/Section.h"
#include "engine/tables/Table.h"
#include "engine/tables/TableCellsManager.h"
#include "platform/core/Construct.h"
#include "platform/core/StringUtils.h"
#include "tests/engine/TestErrors.h"
#include "tests/engine/model/DocumentModelDumpTestSupport.h"
#include "tests/engine/model/TextNotationTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;
using M = TdxMergingState;

class DeleteContentTest : public ::testing::Test {
protected:
  TdxPieceTable* Main() const { return Model->MainPieceTable(); }
  TdxDocumentHistory* History() const { return Model->History(); }
  // One undo (or redo) of the random edit tests, moving ACurrent among the
  // ACount states done; false when there is nothing to undo (redo).
  bool StepHistory(bool AUndo, size_t& ACurrent, size_t ACount) {
    if (AUndo ? ACurrent == 0 : ACurrent + 1 >= ACount)
      return false;
    if (AUndo) {
      History()->Undo();
      --ACurrent;
    } else {
      History()->Redo();
      ++ACurrent;
    }
    return true;
  }

  // Paragraph marks are written "|", section marks "#", field marks "{",
  // "}" (code end) and ">" (result end), other objects "*".
  std::string Text() const {
    std::string result;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i)
      for (Char c : Main()->GetRunNonEmptyText(i))
        result += TextNotation(c, '*');
    return result;
  }
  // "|" starts a new paragraph.
  void Build(const std::string& AText) {
    String text;
    for (char c : AText)
      text += c == '|' ? u'\r' : Char(c);
    Main()->InsertPlainText(0, text, false);
  }
  // A section mark ends paragraph AParagraphIndex (instead of its mark).
  void AddSectionMarkAt(int32_t ALogPosition) {
    Model->BeginUpdate();
    const int32_t paragraph = Main()->FindParagraphIndex(ALogPosition);
    Main()->InsertSectionParagraphCore(paragraph, ALogPosition, false);
    auto item = std::make_unique<TdxSectionInsertedHistoryItem>(Model.get());
    item->SetParagraphIndex(paragraph);
    AddAndExecute(History(), std::move(item));
    Model->EndUpdate();
  }
  int32_t AddList() {
    Model->BeginUpdate();
    Model->AddAbstractNumberingListUsingHistory(
        std::make_unique<TdxAbstractNumberingList>(Model.get()));
    Model->AddNumberingListUsingHistory(std::make_unique<TdxNumberingList>(
        Model.get(), Model->AbstractNumberingLists()->Count() - 1));
    Model->EndUpdate();
    return Model->NumberingLists()->Count() - 1;
  }
  TdxTable* MakeTable(int32_t AFirstParagraph, int32_t ARows, int32_t ACells) {
    return Main()->TableCellsManager()->CreateTableCore(AFirstParagraph, ARows, ACells);
  }
  TdxSimpleParagraph* Paragraph(int32_t AIndex) const {
    return Main()->Paragraphs()->GetItem(AIndex);
  }
  // Undo gives back ABefore, redo AAfter, twice.
  void ExpectUndoRedo(const std::string& ABefore, const std::string& AAfter) {
    for (int cycle = 0; cycle < 2; ++cycle) {
      History()->Undo();
      EXPECT_EQ(DumpModel(*Model), ABefore);
      History()->Redo();
      EXPECT_EQ(DumpModel(*Model), AAfter);
    }
  }

  std::unique_ptr<TdxDocumentModel> Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
};

TEST_F(DeleteContentTest, RangesOfPlainParagraphs) {
  struct TCase {
    const char* Name;
    int32_t Start, Length;
    bool MergeParagraphs;
    const char* After;
  };
  // "abc|def|gh|": marks at 3, 7 and the final one at 10.
  const TCase cases[] = {
      {"inside a run", 1, 1, true, "ac|def|gh|"},
      {"a mark joins two paragraphs", 3, 1, true, "abcdef|gh|"},
      {"across one mark", 1, 4, true, "aef|gh|"},
      {"across two marks", 2, 7, true, "abh|"},
      {"a whole paragraph", 0, 4, true, "def|gh|"},
      {"two whole paragraphs", 4, 4, true, "abc|gh|"},
      {"text up to a mark", 1, 2, true, "a|def|gh|"},
      {"text and its mark", 1, 3, true, "adef|gh|"},
      {"the final mark stays", 10, 1, true, "abc|def|gh|"},
      {"past the end stops at the final mark", 9, 50, true, "abc|def|g|"},
      {"everything but the final mark", 0, 11, true, "|"},
      {"empty", 2, 0, true, "abc|def|gh|"},
      {"without merging the first mark stays", 1, 4, false, "a|ef|gh|"},
      {"without merging a mark alone still goes", 3, 1, false, "abcdef|gh|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("abc|def|gh");
    Model->EditingOptions()->SetMergeParagraphsContent(c.MergeParagraphs);
    const std::string before = DumpModel(*Model);
    Main()->DeleteContent(c.Start, c.Length, false);
    EXPECT_EQ(Text(), c.After);
    if (c.Length > 0 && std::string(c.After) != "abc|def|gh|")
      ExpectUndoRedo(before, DumpModel(*Model));
  }
}

TEST_F(DeleteContentTest, ANegativePositionRaisesAndChangesNothing) {
  Build("abc");
  const std::string before = DumpModel(*Model);
  const int32_t items = History()->Count();
  EXPECT_EQ(MessageOf<Exception>([&] { Main()->DeleteContent(-1, 2, false); }),
            u"'-1' is not a valid value for 'logPosition'");
  EXPECT_EQ(DumpModel(*Model), before);
  EXPECT_EQ(History()->Count(), items);
  EXPECT_EQ(MessageOf<Exception>([&] { Main()->DeleteContent(9, 1, false); }),
            u"'9' is not a valid value for 'logPosition'");
  EXPECT_EQ(DumpModel(*Model), before);
}

// Backspace at the start of an empty list item removes the item, so the
// next paragraph keeps its own (unnumbered) formatting; a numbered item with
// text is merged as usual.
TEST_F(DeleteContentTest, AnEmptyNumberedParagraphIsRemovedNotMerged) {
  Build("a||b");
  const int32_t list = AddList();
  Model->BeginUpdate();
  Main()->AddParagraphToList(1, list, 0);
  Model->EndUpdate();
  Main()->DeleteBackContent(2, 1, false);
  EXPECT_EQ(Text(), "a|b|");
  EXPECT_FALSE(Paragraph(1)->IsInList());

  Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  Build("a|x|b");
  const int32_t other = AddList();
  Model->BeginUpdate();
  Main()->AddParagraphToList(1, other, 0);
  Model->EndUpdate();
  Main()->DeleteContent(3, 1, false);
  EXPECT_EQ(Text(), "a|xb|");
  EXPECT_TRUE(Paragraph(1)->IsInList());
}

// x { c } r | s > | z |: the field's result runs from paragraph 0 into
// paragraph 1. When paragraph 1 is a table cell, joining paragraph 0 into it
// would cut the field at the table edge, so its mark stays.
TEST_F(DeleteContentTest, TheMarkBeforeATableStaysWhenItsParagraphLeavesAFieldOpen) {
  for (bool table : {false, true}) {
    SCOPED_TRACE(table ? "before a table" : "no table");
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("xcr|s|z");
    Main()->CreateFieldWithResult(1, 2, 3, false)->SetIsCodeView(false);
    ASSERT_EQ(Text(), "x{c}r|s>|z|");
    if (table)
      MakeTable(1, 1, 1);
    Main()->DeleteContent(5, 1, false);
    EXPECT_EQ(Text(), table ? "x{c}r|s>|z|" : "x{c}rs>|z|");
    EXPECT_EQ(Main()->Fields()->Count(), 1);
  }
}

TEST_F(DeleteContentTest, FieldsAtTheRangeEnds) {
  struct TCase {
    const char* Name;
    int32_t Start, Length;
    bool LeaveField, AllowPartially, ShowCode;
    const char* After;
    int32_t Fields;
  };
  // "a{cd}rs>b|": code start 1, code "cd" 2..3, code end 4, result "rs"
  // 5..6, result end 7, "b" 8.
  const TCase cases[] = {
      {"code to after the field keeps marks and code", 3, 6, false, false, false, "a{cd}>|", 1},
      {"before the field into its result", 0, 6, false, false, false, "{cd}s>b|", 1},
      {"exactly the result takes the field", 5, 2, false, false, false, "ab|", 0},
      {"exactly the result, field left", 5, 2, true, false, false, "a{cd}>b|", 1},
      {"part of the result", 5, 1, false, false, false, "a{cd}s>b|", 1},
      {"the whole field", 1, 7, false, false, false, "ab|", 0},
      {"code text is hidden while the result shows", 3, 1, false, false, false, "a{cd}rs>b|", 1},
      {"code text when cutting fields is allowed", 3, 1, false, true, false, "a{c}rs>b|", 1},
      {"result text is hidden while the code shows", 5, 1, false, false, true, "a{cd}rs>b|", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("acdrsb");
    Main()->CreateFieldWithResult(1, 3, 2, false)->SetIsCodeView(c.ShowCode);
    ASSERT_EQ(Text(), "a{cd}rs>b|");
    const std::string before = DumpModel(*Model);
    Main()->DeleteContent(c.Start, c.Length, false, c.AllowPartially, false, c.LeaveField);
    EXPECT_EQ(Text(), c.After);
    EXPECT_EQ(Main()->Fields()->Count(), c.Fields);
    ExpectUndoRedo(before, DumpModel(*Model));
  }
}

TEST_F(DeleteContentTest, BookmarksAndPermissionsTheRangeCovers) {
  struct TCase {
    const char* Name;
    int32_t Start, End;
    bool CanExpand;
    bool BookmarkGoes, PermissionGoes;
  };
  // The range deletes positions 2..5 of "abcdefgh".
  const TCase cases[] = {
      {"strictly inside", 3, 5, true, true, true},
      {"touching the start, expanding", 2, 5, true, true, false},
      {"touching the start, fixed", 2, 5, false, false, false},
      {"touching the end, expanding", 3, 6, true, true, false},
      {"reaching past the range", 3, 7, true, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("abcdefgh");
    TdxBookmark* bookmark = Main()->CreateBookmark(c.Start, c.End - c.Start, u"b");
    bookmark->SetCanExpand(c.CanExpand);
    Main()->RangePermissions()->Add(std::make_unique<TdxRangePermission>(Main(), c.Start, c.End));
    Main()->DeleteContent(2, 4, false);
    EXPECT_EQ(Text(), "abgh|");
    EXPECT_EQ(Main()->Bookmarks()->Count(), c.BookmarkGoes ? 0 : 1);
    EXPECT_EQ(Main()->RangePermissions()->Count(), c.PermissionGoes ? 0 : 1);
  }
}

// "a|b|c|d|e|": the table covers paragraphs 1..2 (one row, two cells).
TEST_F(DeleteContentTest, ARangeOverAWholeTableDeletesTheTableThenItsText) {
  struct TCase {
    const char* Name;
    int32_t Start, Length;
    bool TableGoes;
    const char* After;
  };
  const TCase cases[] = {
      {"exactly the table", 2, 4, true, "a|d|e|"},
      {"from before it to after it", 1, 6, true, "a|e|"},
      {"from inside its first cell", 3, 4, false, "a|b|||e|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("a|b|c|d|e");
    MakeTable(1, 1, 2);
    const std::string before = DumpModel(*Model);
    Main()->DeleteContent(c.Start, c.Length, false);
    EXPECT_EQ(Main()->Tables()->Count(), c.TableGoes ? 0 : 1);
    EXPECT_EQ(Text(), c.After);
    ExpectUndoRedo(before, DumpModel(*Model));
  }
}

// "a|b|c|d|e|": an outer cell over paragraphs 0..3 holds a two-row table
// over 1..2.
TEST_F(DeleteContentTest, NestedTablesGoBeforeTheTableHoldingThem) {
  Build("a|b|c|d|e");
  TdxTable* inner = MakeTable(1, 2, 1);
  auto owned = std::make_unique<TdxTable>(Main(), nullptr, 1, 1);
  ASSERT_TRUE(
      Main()->TableCellsManager()->InitializeTableCell(owned->Rows()[0]->FirstCell(), 0, 3));
  TdxTable* outer = owned.release();
  Main()->Tables()->Add(outer);
  ASSERT_EQ(inner->ParentCell(), outer->Rows()[0]->FirstCell());
  const std::string before = DumpModel(*Model);
  Main()->DeleteContent(0, 8, false);
  EXPECT_EQ(Main()->Tables()->Count(), 0);
  EXPECT_EQ(Text(), "e|");
  ExpectUndoRedo(before, DumpModel(*Model));
  History()->Undo();

  // Only the nested table lies inside the range.
  Main()->DeleteContent(2, 4, false);
  ASSERT_EQ(Main()->Tables()->Count(), 1);
  EXPECT_EQ(Main()->Tables()->GetTable(0), outer);
  EXPECT_EQ(Text(), "a|d|e|");
}

TEST_F(DeleteContentTest, SelectedTablesGoWhenTheRangeCoversThemOrTheEnd) {
  Build("a|b|c|d");
  TdxTable* table = MakeTable(1, 2, 1);
  auto tablesAfter = [&](int32_t AStart, int32_t ALength, bool ALast) {
    Model->BeginUpdate();
    std::unique_ptr<TdxRunInfo> info = Main()->ObtainAffectedRunInfo(AStart, ALength);
    Main()->DeleteSelectedTables(*info, ALast);
    Model->EndUpdate();
    const int32_t result = Main()->Tables()->Count();
    if (result == 0)
      History()->Undo();
    return result;
  };
  EXPECT_EQ(tablesAfter(0, 3, false), 1); // stops inside the table
  EXPECT_EQ(tablesAfter(0, 3, true), 0);  // the last paragraph is selected
  EXPECT_EQ(tablesAfter(2, 4, false), 0); // exactly the table
  EXPECT_EQ(tablesAfter(3, 3, true), 1);  // starts after its first run
  EXPECT_EQ(tablesAfter(2, 1, false), 1); // one position, not selected
  EXPECT_EQ(Main()->Tables()->GetTable(0), table);
}

TEST_F(DeleteContentTest, RowsWhollyInsideARangeGo) {
  // "a|b|c|d|e|": rows over paragraphs 1 and 2; the range runs from the
  // second row into the paragraph after the table.
  Build("a|b|c|d|e");
  TdxTable* table = MakeTable(1, 2, 1);
  const std::string before = DumpModel(*Model);
  Main()->DeleteContent(4, 3, false);
  ASSERT_EQ(Main()->Tables()->Count(), 1);
  EXPECT_EQ(table->Rows().Count(), 1);
  EXPECT_EQ(Text(), "a|b||e|");
  ExpectUndoRedo(before, DumpModel(*Model));
}

// A one-cell table over an empty paragraph: Backspace over its mark takes
// the row, and with its last row the table; Delete leaves the cell alone.
TEST_F(DeleteContentTest, BackspaceOverTheLastRowRemovesTheTable) {
  for (bool backspace : {false, true}) {
    SCOPED_TRACE(backspace ? "backspace" : "delete");
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("a||b");
    MakeTable(1, 1, 1);
    const std::string before = DumpModel(*Model);
    if (backspace)
      Main()->DeleteBackContent(2, 1, false);
    else
      Main()->DeleteContent(2, 1, false);
    EXPECT_EQ(Main()->Tables()->Count(), backspace ? 0 : 1);
    EXPECT_EQ(Text(), backspace ? "a|b|" : "a||b|");
    if (backspace)
      ExpectUndoRedo(before, DumpModel(*Model));
  }
}

TEST_F(DeleteContentTest, DeletingATableRowWithContent) {
  Build("a|b|c|d|e");
  TdxTable* table = MakeTable(1, 3, 1);
  const std::string before = DumpModel(*Model);
  Main()->DeleteTableRowWithContent(table->Rows()[1]);
  EXPECT_EQ(table->Rows().Count(), 2);
  EXPECT_EQ(Text(), "a|b|d|e|");
  EXPECT_EQ(table->Rows()[1]->FirstCell()->StartParagraphIndex(), 2);
  ExpectUndoRedo(before, DumpModel(*Model));

  Main()->DeleteTableWithContent(table);
  EXPECT_EQ(Main()->Tables()->Count(), 0);
  EXPECT_EQ(Text(), "a|e|");
}

// Rows of one column in a three-row table; the middle or an outer row goes
// and the merge it took part in is repaired.
TEST_F(DeleteContentTest, DeletingARowRepairsTheVerticalMergeThroughIt) {
  struct TCase {
    const char* Name;
    std::vector<M> Before;
    int32_t Row;
    std::vector<M> After;
  };
  const TCase cases[] = {
      {"restart, merge goes on",
       {M::Restart, M::Continue, M::Continue},
       0,
       {M::Restart, M::Continue}},
      {"restart, merge ends", {M::Restart, M::Continue, M::None}, 0, {M::None, M::None}},
      {"continue ends the merge above", {M::Restart, M::Continue, M::None}, 1, {M::None, M::None}},
      {"continue, the next row goes on",
       {M::Restart, M::Continue, M::Continue},
       1,
       {M::Restart, M::Continue}},
      // A damaged file: nothing above a first-row continue to repair.
      {"continue in the first row", {M::Continue, M::Continue, M::None}, 0, {M::Continue, M::None}},
      {"continue in the first row, alone", {M::Continue, M::None, M::None}, 0, {M::None, M::None}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("a|b|c|d");
    TdxTable* table = MakeTable(0, 3, 1);
    for (int32_t r = 0; r < 3; ++r)
      table->Rows()[r]->FirstCell()->SetVerticalMerging(c.Before[size_t(r)]);
    Model->BeginUpdate();
    Main()->DeleteEmptyTableRowCore(0, c.Row);
    Model->EndUpdate();
    ASSERT_EQ(table->Rows().Count(), 2);
    std::vector<M> after;
    for (int32_t r = 0; r < 2; ++r)
      after.push_back(table->Rows()[r]->FirstCell()->VerticalMerging());
    EXPECT_EQ(after, c.After);
  }
}

TEST_F(DeleteContentTest, DeletingACellKeepsItsParagraphs) {
  Build("a|b|c|d");
  TdxTable* table = MakeTable(0, 1, 2);
  const std::string before = DumpModel(*Model);
  Model->BeginUpdate();
  Main()->DeleteTableCellWithNestedTables(0, 0, 1);
  Model->EndUpdate();
  EXPECT_EQ(table->Rows()[0]->Cells().Count(), 1);
  EXPECT_EQ(Text(), "a|b|c|d|");
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), before);
}

// "a|b#c|d#e|": three sections of two, two and one paragraphs.
TEST_F(DeleteContentTest, DeletingAcrossSectionsRemovesTheEmptiedSections) {
  struct TCase {
    const char* Name;
    int32_t Start, Length;
    int32_t Sections;
    bool SectionBreakDeleted;
    const char* After;
  };
  const TCase cases[] = {
      {"inside a section", 0, 1, 3, false, "|b#c|d#e|"},
      {"a section mark", 3, 1, 2, true, "a|bc|d#e|"},
      {"from the first into the last section", 1, 7, 1, true, "ae|"},
      {"the whole first section", 0, 4, 2, true, "c|d#e|"},
      {"the two first sections", 0, 8, 1, true, "e|"},
      {"from inside the first to inside the second", 2, 3, 2, true, "a||d#e|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build("a|bc|de");
    AddSectionMarkAt(3);
    AddSectionMarkAt(7);
    ASSERT_EQ(Text(), "a|b#c|d#e|");
    ASSERT_EQ(Model->Sections()->Count(), 3);
    const std::string before = DumpModel(*Model);
    Model->BeginUpdate();
    std::unique_ptr<TdxCustomDeleteContentOperation> operation =
        Main()->CreateDeleteContentOperation();
    EXPECT_EQ(operation->Execute(c.Start, c.Length, false), c.SectionBreakDeleted);
    Model->EndUpdate();
    EXPECT_EQ(Text(), c.After);
    EXPECT_EQ(Model->Sections()->Count(), c.Sections);
    const int32_t last = Main()->Paragraphs()->Count() - 1;
    EXPECT_EQ((*Model->Sections())[Model->Sections()->Count() - 1]->LastParagraphIndex(), last);
    ExpectUndoRedo(before, DumpModel(*Model));
  }
}

// A deletion across a section mark deletes a table it covers whole, also
// one whose cell holds the mark, and leaves every cell of a table it reaches
// into only in part at least its last paragraph. The table has two rows:
// "c|" and "de|" after the mark of "a#b|c|de|f|", or "b#c|" and "d|" in
// "a|b#c|d|e|f|".
TEST_F(DeleteContentTest, ADeletionAcrossASectionMarkKeepsTheCellsItReachesInto) {
  struct TCase {
    const char* Name;
    const char* Text;
    int32_t SectionMark;
    int32_t Start, Length;
    bool TableGoes;
    const char* After;
  };
  const TCase cases[] = {
      {"into the second row of a table after the mark", "ab|c|de|f", 1, 1, 6, false, "a|e|f|"},
      {"from the first cell, holding the mark, to the end", "a|bc|d|e|f", 3, 2, 10, true, "a||"},
      {"from before the table to the end", "a|bc|d|e|f", 3, 1, 11, true, "a|"},
      {"from before the table into the paragraph after it", "a|bc|d|e|f", 3, 1, 8, true, "a|f|"},
      {"from before the table to the end of its first row", "a|bc|d|e|f", 3, 1, 5, false,
       "a|d|e|f|"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
    Build(c.Text);
    TdxTable* table = MakeTable(1, 2, 1);
    AddSectionMarkAt(c.SectionMark);
    ASSERT_EQ(Model->Sections()->Count(), 2);
    const std::string before = DumpModel(*Model);
    const int32_t end = Main()->DocumentEndLogPosition();
    Main()->DeleteContent(c.Start, c.Length, c.Start + c.Length > end);
    EXPECT_EQ(Text(), c.After);
    EXPECT_EQ(Model->Sections()->Count(), 1);
    ASSERT_EQ(Main()->Tables()->Count(), c.TableGoes ? 0 : 1);
    if (c.TableGoes) {
      ExpectUndoRedo(before, DumpModel(*Model));
      continue;
    }
    int32_t next = table->StartParagraphIndex();
    table->ForEachCell([&](TdxTableCell* ACell) {
      EXPECT_EQ(ACell->StartParagraphIndex(), next);
      EXPECT_GE(ACell->EndParagraphIndex(), ACell->StartParagraphIndex());
      EXPECT_EQ(Main()->TableCellsManager()->GetCellByParagraphIndex(ACell->StartParagraphIndex()),
                ACell);
      next = ACell->EndParagraphIndex() + 1;
    });
    EXPECT_LT(next, Main()->Paragraphs()->Count());
    ExpectUndoRedo(before, DumpModel(*Model));
  }
}

TEST_F(DeleteContentTest, TheEmptyLastParagraphGoesAfterTextNotAfterATable) {
  Build("ab|");
  ASSERT_TRUE(Main()->ShouldFixLastParagraph());
  const std::string before = DumpModel(*Model);
  Main()->FixLastParagraph();
  EXPECT_EQ(Text(), "ab|");
  EXPECT_EQ(Main()->Paragraphs()->Count(), 1);
  EXPECT_EQ((*Model->Sections())[0]->LastParagraphIndex(), 0);
  History()->Undo();
  EXPECT_EQ(DumpModel(*Model), before);

  Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  Build("ab|");
  MakeTable(0, 1, 1);
  EXPECT_FALSE(Main()->ShouldFixLastParagraph());
  Main()->FixLastParagraph();
  EXPECT_EQ(Text(), "ab||");

  // A last section holding only the empty paragraph goes with it.
  Model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  Build("ab");
  AddSectionMarkAt(2);
  ASSERT_EQ(Model->Sections()->Count(), 2);
  Main()->FixLastParagraph();
  EXPECT_EQ(Model->Sections()->Count(), 1);
  EXPECT_EQ(Text(), "ab|");
}

// Random inserts and deletions (across paragraphs too), undos and redos
// agree with a plain string at every step; undoing everything gives back the
// first runs.
TEST_F(DeleteContentTest, RandomEditsAgreeWithAPlainString) {
  std::mt19937 random(20);
  Build("seed|text");
  const std::string start = DumpModel(*Model);
  std::vector<std::string> done{Text()};
  size_t current = 0;
  auto pick = [&](int32_t ALimit) {
    return std::uniform_int_distribution<int32_t>(0, std::max(0, ALimit))(random);
  };
  for (int step = 0; step < 400; ++step) {
    std::string oracle = done[current];
    const int32_t end = int32_t(oracle.size()) - 1; // the final mark
    const int action = pick(9);
    if (action < 4) {
      const int32_t position = pick(end);
      std::string text =
          pick(3) == 0 ? "|" : std::string(size_t(1 + pick(4)), char('a' + pick(25)));
      String inserted;
      for (char ch : text)
        inserted += ch == '|' ? u'\r' : Char(ch);
      Main()->InsertPlainText(position, inserted, false);
      // Typing right after the last insertion would join its undo step.
      Model->ResetMerging();
      oracle.insert(size_t(position), text);
    } else if (action < 7) {
      const int32_t position = pick(end);
      const int32_t length = 1 + pick(std::min(12, end - position));
      Main()->DeleteContent(position, length, false);
      // The final mark stays.
      oracle.erase(size_t(position), size_t(std::min(length, end - position)));
    } else {
      const bool undo = action < 9;
      if (!StepHistory(undo, current, done.size()))
        continue;
      ASSERT_EQ(Text(), done[current]) << (undo ? "undo" : "redo") << " at step " << step;
      continue;
    }
    if (oracle == done[current])
      continue; // nothing changed and nothing was recorded
    done.resize(current + 1);
    done.push_back(oracle);
    ++current;
    ASSERT_EQ(Text(), oracle) << "step " << step;
  }
  for (; current > 0; --current)
    History()->Undo();
  EXPECT_EQ(DumpModel(*Model), start);
}

// Random inserts, deletions, new fields, undos and redos over nested fields:
// after every step each field's intervals are the marks the runs spell (so
// run indexes shifted by one edit reach every field they move, however the
// edit reached them), the fields are in the order of their ends, and each
// one's parent is the innermost field holding it.
TEST_F(DeleteContentTest, RandomEditsKeepEveryFieldOnItsMarks) {
  using Marks = std::vector<std::array<int32_t, 3>>;
  auto spelled = [&] {
    Marks result;
    Marks open;
    for (int32_t i = 0; i < Main()->Runs()->Count(); ++i) {
      TdxTextRunBase* run = Main()->Runs()->GetItem(i);
      if (dynamic_cast<TdxFieldCodeStartRun*>(run))
        open.push_back({i, -1, -1});
      else if (dynamic_cast<TdxFieldCodeEndRun*>(run) && !open.empty())
        open.back()[1] = i;
      else if (dynamic_cast<TdxFieldResultEndRun*>(run) && !open.empty()) {
        open.back()[2] = i;
        result.push_back(open.back());
        open.pop_back();
      }
    }
    return result;
  };
  auto held = [&] {
    Marks result;
    TdxFieldCollectionBase* fields = Main()->Fields();
    for (int32_t i = 0; i < fields->Count(); ++i) {
      TdxField* field = fields->GetItem(i);
      EXPECT_EQ(field->Index(), i);
      EXPECT_EQ(field->Result().Start(), field->Code().End() + 1);
      TdxField* parent = nullptr;
      for (int32_t j = 0; j < fields->Count(); ++j)
        if (fields->GetItem(j)->ContainsField(field) &&
            (!parent || parent->ContainsField(fields->GetItem(j))))
          parent = fields->GetItem(j);
      EXPECT_EQ(field->Parent(), parent) << "field " << i;
      result.push_back({field->Code().Start(), field->Code().End(), field->Result().End()});
    }
    return result;
  };
  std::mt19937 random(31);
  auto pick = [&](int32_t ALimit) {
    return std::uniform_int_distribution<int32_t>(0, std::max(0, ALimit))(random);
  };
  Build("first words|second line of text|third");
  // From the end, so that earlier positions stay: the first field's code
  // holds the second.
  for (const auto& [start, length] : {std::pair{20, 6}, std::pair{4, 3}, std::pair{2, 14}})
    Main()->CreateField(start, length, false);
  History()->Clear();
  std::vector<std::pair<std::string, Marks>> done{{Text(), held()}};
  size_t current = 0;
  for (int step = 0; step < 300; ++step) {
    const int32_t end = Main()->DocumentEndLogPosition();
    const int action = pick(11);
    if (action < 4) {
      Main()->InsertPlainText(pick(end), pick(3) == 0 ? u"\r" : String(size_t(1 + pick(3)), u'x'),
                              false);
      Model->ResetMerging();
    } else if (action < 6) {
      const int32_t position = pick(end - 1);
      Main()->DeleteContent(position, 1 + pick(std::min(6, end - position)), false);
    } else if (action < 8) {
      const int32_t position = pick(end - 1);
      try {
        Main()->CreateField(position, pick(std::min(5, end - position)), false);
      } catch (const Exception&) {
        continue; // a range taking in part of a field
      }
    } else {
      const bool undo = action < 10;
      if (!StepHistory(undo, current, done.size()))
        continue;
      const char* what = undo ? "undo" : "redo";
      ASSERT_EQ(Text(), done[current].first) << what << " at step " << step;
      ASSERT_EQ(held(), done[current].second) << what << " at step " << step;
      ASSERT_EQ(held(), spelled()) << what << " at step " << step;
      continue;
    }
    ASSERT_EQ(held(), spelled()) << "step " << step;
    if (Text() == done[current].first && held() == done[current].second)
      continue; // nothing changed and nothing was recorded
    done.resize(current + 1);
    done.emplace_back(Text(), held());
    ++current;
  }
}

} // namespace
} // namespace zendrel
