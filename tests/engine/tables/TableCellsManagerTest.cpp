#include "engine/tables/TableCellsManager.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/model/DocumentHistory.h"
#include "engine/model/SimpleParagraph.h"
#include "tests/engine/tables/TableObjectsTestSupport.h"

namespace zendrel {
namespace {

using namespace zendrel::test;

// Tables made by hand and registered cell by cell, as a reader does.
class CellsManagerTest : public ::testing::Test {
protected:
  TdxTable* NewTable(int32_t ARows, int32_t ACells, TdxTableCell* AParent = nullptr) {
    Owned.push_back(std::make_unique<TdxTable>(Doc.Main(), AParent, ARows, ACells));
    return Owned.back().get();
  }
  void Register(TdxTableCell* ACell, int32_t AStart, int32_t AEnd) {
    ASSERT_TRUE(Doc.Cells()->InitializeTableCell(ACell, AStart, AEnd));
  }
  TdxTableCell* At(int32_t AParagraph) const {
    return Doc.Cells()->GetCellByParagraphIndex(AParagraph);
  }
  TdxTableCell* AtLevel(int32_t AParagraph, int32_t ALevel) const {
    return Doc.Cells()->GetCellByNestingLevel(AParagraph, ALevel);
  }
  void InsertParagraph(int32_t AIndex, TdxTableCell* ACell, bool AMerged = false) {
    Doc.Cells()->OnParagraphInserted(Doc.Main(), 0, AIndex, 0, ACell, AMerged, AIndex, 0);
  }

  TTableObjectsDocument Doc{12};
  std::vector<std::unique_ptr<TdxTable>> Owned;
};

TEST_F(CellsManagerTest, APieceTableWithoutTablesHasNoCells) {
  EXPECT_EQ(At(0), nullptr);
  EXPECT_EQ(AtLevel(0, 0), nullptr);
  EXPECT_FALSE(Doc.Main()->Paragraphs()->GetItem(0)->IsInCell());
  EXPECT_TRUE(Doc.Cells()->GetCellsByParagraphIndex(0, 0).empty());
  EXPECT_EQ(Doc.Cells()->GetCellSubTree(0, 5, 0), nullptr);
}

// Cell A 0..3 holds a nested table over 1..2; a 1 x 2 table follows with
// cells 5..5 and 6..7.
TEST_F(CellsManagerTest, SubTreesHoldTheCellsARangeCoversWhole) {
  TdxTable* outer = NewTable(1, 1);
  TdxTable* inner = NewTable(2, 1, Doc.Cell(outer, 0, 0));
  TdxTable* next = NewTable(1, 2);
  Register(Doc.Cell(outer, 0, 0), 0, 3);
  Register(Doc.Cell(inner, 0, 0), 1, 1);
  Register(Doc.Cell(inner, 1, 0), 2, 2);
  Register(Doc.Cell(next, 0, 0), 5, 5);
  Register(Doc.Cell(next, 0, 1), 6, 7);
  auto cellsOf = [&](int32_t AStart, int32_t AEnd) {
    std::vector<TdxTableCell*> result;
    std::unique_ptr<TdxTableCellNode> tree = Doc.Cells()->GetCellSubTree(AStart, AEnd, 0);
    for (int32_t i = 0; tree && tree->ChildNodes() && i < tree->ChildNodes()->Count(); ++i)
      result.push_back((*tree->ChildNodes())[i]->Cell());
    return result;
  };
  // From before the table into its last cell: that cell is left out.
  EXPECT_EQ(cellsOf(4, 6), std::vector<TdxTableCell*>{Doc.Cell(next, 0, 0)});
  // Inside one cell: that cell's own sub-tree.
  EXPECT_EQ(cellsOf(1, 2),
            (std::vector<TdxTableCell*>{Doc.Cell(inner, 0, 0), Doc.Cell(inner, 1, 0)}));
  EXPECT_EQ(cellsOf(0, 3), std::vector<TdxTableCell*>{Doc.Cell(outer, 0, 0)});
  // A reference shares the live children and frees none of them.
  std::unique_ptr<TdxTableCellNode> whole = Doc.Cells()->GetCellSubTree(0, 3, 0);
  EXPECT_EQ((*whole->ChildNodes())[0]->ChildNodes()->Count(), 2);
  whole.reset();
  EXPECT_EQ(At(2), Doc.Cell(inner, 1, 0));
}

// Outer 1 x 2 table: cell A over paragraphs 0..3, cell B over 4. A holds a
// nested 2 x 1 table over paragraphs 1 and 2.
TEST_F(CellsManagerTest, InnerTablesRegisteredFirstGiveTheSameTree) {
  for (bool innerFirst : {false, true}) {
    SCOPED_TRACE(innerFirst);
    Doc.Cells()->Clear();
    TdxTable* outer = NewTable(1, 2);
    TdxTableCell* a = Doc.Cell(outer, 0, 0);
    TdxTable* inner = NewTable(2, 1, innerFirst ? nullptr : a);
    auto registerOuter = [&] {
      Register(a, 0, 3);
      Register(Doc.Cell(outer, 0, 1), 4, 4);
    };
    if (!innerFirst)
      registerOuter();
    Register(Doc.Cell(inner, 0, 0), 1, 1);
    Register(Doc.Cell(inner, 1, 0), 2, 2);
    if (innerFirst)
      registerOuter();

    EXPECT_EQ(inner->ParentCell(), a);
    EXPECT_EQ(inner->NestedLevel(), 1);
    TdxTableCell* expected[] = {a, Doc.Cell(inner, 0, 0), Doc.Cell(inner, 1, 0),
                                a, Doc.Cell(outer, 0, 1), nullptr};
    for (int32_t p = 0; p < 6; ++p) {
      EXPECT_EQ(At(p), expected[p]) << p;
      EXPECT_EQ(AtLevel(p, 0), p < 5 ? (p < 4 ? a : expected[p]) : nullptr) << p;
      // Deeper than any table: the innermost cell.
      EXPECT_EQ(AtLevel(p, 5), expected[p]) << p;
    }
    std::vector<TdxTableCell*> cells = Doc.Cells()->GetCellsByParagraphIndex(2, 0);
    EXPECT_EQ(cells, (std::vector<TdxTableCell*>{a, Doc.Cell(inner, 1, 0)}));
  }
}

// Three levels: A 0..5, B (nested in A) 1..4, C (nested in B) 2..2.
TEST_F(CellsManagerTest, RemovingACellLiftsItsNestedTables) {
  TdxTable* top = NewTable(1, 1);
  TdxTable* middle = NewTable(1, 1, Doc.Cell(top, 0, 0));
  TdxTable* bottom = NewTable(1, 1, Doc.Cell(middle, 0, 0));
  Register(Doc.Cell(top, 0, 0), 0, 5);
  Register(Doc.Cell(middle, 0, 0), 1, 4);
  Register(Doc.Cell(bottom, 0, 0), 2, 2);
  ASSERT_EQ(bottom->NestedLevel(), 2);
  // Found before the removal: a lookup starts from the last one's cells.
  ASSERT_EQ(At(2), Doc.Cell(bottom, 0, 0));

  Doc.Cells()->RemoveTableCell(Doc.Cell(top, 0, 0));
  EXPECT_EQ(middle->ParentCell(), nullptr);
  EXPECT_EQ(middle->NestedLevel(), 0);
  EXPECT_EQ(bottom->NestedLevel(), 1);
  EXPECT_EQ(At(0), nullptr);
  EXPECT_EQ(At(2), Doc.Cell(bottom, 0, 0));
  EXPECT_EQ(AtLevel(2, 0), Doc.Cell(middle, 0, 0));
  EXPECT_EQ(At(4), Doc.Cell(middle, 0, 0));
}

// Lookups in two piece tables by turns: each finds its own cells, though
// a lookup starts from the cells the last one found.
TEST_F(CellsManagerTest, LookupsInTwoPieceTablesByTurnsFindTheirOwnCells) {
  TdxTable* outer = NewTable(1, 1);
  TdxTable* inner = NewTable(1, 1, Doc.Cell(outer, 0, 0));
  Register(Doc.Cell(outer, 0, 0), 0, 3);
  Register(Doc.Cell(inner, 0, 0), 1, 2);
  TTableObjectsDocument other(12);
  auto owned = std::make_unique<TdxTable>(other.Main(), nullptr, 1, 1);
  TdxTable* single = owned.get();
  ASSERT_TRUE(other.Cells()->InitializeTableCell(other.Cell(single, 0, 0), 2, 5));
  for (int32_t round = 0; round < 2; ++round) {
    EXPECT_EQ(At(1), Doc.Cell(inner, 0, 0));
    EXPECT_EQ(other.Cells()->GetCellByParagraphIndex(1), nullptr);
    EXPECT_EQ(other.Cells()->GetCellByParagraphIndex(2), other.Cell(single, 0, 0));
    EXPECT_EQ(At(2), Doc.Cell(inner, 0, 0));
    EXPECT_EQ(At(3), Doc.Cell(outer, 0, 0));
    EXPECT_EQ(other.Cells()->GetCellByParagraphIndex(3), other.Cell(single, 0, 0));
  }
  other.Cells()->RemoveTableCell(other.Cell(single, 0, 0));
}

// Cell A 0..3 holds a nested table over 1..2; cell B is paragraph 4.
TEST_F(CellsManagerTest, InsertedParagraphsGoWhereTheirCellSays) {
  struct Case {
    const char* Name;
    int32_t Index;
    bool Merged;
    bool ToOuterCell;
    int32_t InnerStart, InnerEnd, OuterEnd;
  };
  const Case cases[] = {
      // Reported for the outer cell at the nested table's start: the whole
      // nested table moves down.
      {"before nested table", 1, false, true, 2, 3, 4},
      {"merged acts one earlier", 2, true, true, 2, 3, 4},
      // Beyond the cell's end the paragraph joins the cell at its end.
      {"clamped to the cell", 9, false, true, 1, 2, 4},
      {"inside nested table", 1, false, false, 1, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Doc.Cells()->Clear();
    TdxTable* outer = NewTable(1, 2);
    TdxTable* inner = NewTable(2, 1, Doc.Cell(outer, 0, 0));
    Register(Doc.Cell(outer, 0, 0), 0, 3);
    Register(Doc.Cell(outer, 0, 1), 4, 4);
    Register(Doc.Cell(inner, 0, 0), 1, 1);
    Register(Doc.Cell(inner, 1, 0), 2, 2);
    InsertParagraph(c.Index, c.ToOuterCell ? Doc.Cell(outer, 0, 0) : Doc.Cell(inner, 0, 0),
                    c.Merged);
    EXPECT_EQ(Doc.Cell(inner, 0, 0)->StartParagraphIndex(), c.InnerStart);
    EXPECT_EQ(Doc.Cell(inner, 1, 0)->EndParagraphIndex(), c.InnerEnd);
    EXPECT_EQ(Doc.Cell(outer, 0, 0)->EndParagraphIndex(), c.OuterEnd);
    EXPECT_EQ(Doc.Cell(outer, 0, 1)->StartParagraphIndex(), 5);
  }
}

// A cell starting where a sibling of its level starts would be unreachable:
// registration fails and leaves the registered cells as they were.
TEST_F(CellsManagerTest, ACellThatWouldBeHiddenIsRefused) {
  TdxTable* first = NewTable(1, 1);
  TdxTable* second = NewTable(1, 1);
  TdxTable* third = NewTable(1, 1);
  // Damaged input: overlapping top-level cells 1..2 and 2..4.
  Register(Doc.Cell(first, 0, 0), 1, 2);
  Register(Doc.Cell(second, 0, 0), 2, 4);
  EXPECT_FALSE(Doc.Cells()->InitializeTableCell(Doc.Cell(third, 0, 0), 2, 2));
  EXPECT_FALSE(Doc.Cells()->InitializeTableCell(Doc.Cell(first, 0, 0), 1, 2));
  EXPECT_EQ(At(1), Doc.Cell(first, 0, 0));
  EXPECT_EQ(At(3), Doc.Cell(second, 0, 0));
}

// Edits above registered cells move them; a cell that leaves the manager
// keeps the range it had and no later edit moves it, and one registered
// again moves with the others.
TEST_F(CellsManagerTest, CellsLeavingTheManagerKeepTheirRanges) {
  TdxTable* first = NewTable(1, 1);
  TdxTable* second = NewTable(1, 2);
  Register(Doc.Cell(first, 0, 0), 2, 2);
  Register(Doc.Cell(second, 0, 0), 4, 5);
  Register(Doc.Cell(second, 0, 1), 6, 6);
  auto range = [](TdxTableCell* ACell) {
    return std::vector<int32_t>{ACell->StartParagraphIndex(), ACell->EndParagraphIndex()};
  };
  InsertParagraph(0, nullptr);
  InsertParagraph(5, Doc.Cell(second, 0, 0));
  EXPECT_EQ(range(Doc.Cell(first, 0, 0)), (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(range(Doc.Cell(second, 0, 0)), (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(range(Doc.Cell(second, 0, 1)), (std::vector<int32_t>{8, 8}));
  Doc.Cells()->RemoveTableCell(Doc.Cell(second, 0, 1));
  EXPECT_EQ(range(Doc.Cell(second, 0, 1)), (std::vector<int32_t>{8, 8}));
  InsertParagraph(0, nullptr);
  EXPECT_EQ(range(Doc.Cell(second, 0, 0)), (std::vector<int32_t>{6, 8}));
  EXPECT_EQ(range(Doc.Cell(second, 0, 1)), (std::vector<int32_t>{8, 8}));
  EXPECT_EQ(At(9), nullptr);
  Register(Doc.Cell(second, 0, 1), 9, 9);
  Doc.Cells()->OnParagraphRemoved(Doc.Main(), 0, 1, 0, 0);
  EXPECT_EQ(range(Doc.Cell(first, 0, 0)), (std::vector<int32_t>{3, 3}));
  EXPECT_EQ(range(Doc.Cell(second, 0, 1)), (std::vector<int32_t>{8, 8}));
  EXPECT_EQ(At(8), Doc.Cell(second, 0, 1));
}

TEST_F(CellsManagerTest, LayoutResetsReachTheTablesOfTheRange) {
  TdxTable* tables[3];
  for (int32_t i = 0; i < 3; ++i) {
    tables[i] = NewTable(1, 1);
    Register(Doc.Cell(tables[i], 0, 0), i * 2, i * 2);
    tables[i]->SetCachedTableLayoutInfo(std::make_unique<TdxTableLayoutInfo>());
  }
  Doc.Cells()->ResetCachedTableLayoutInfo(1, 2);
  EXPECT_NE(tables[0]->CachedTableLayoutInfo(), nullptr);
  EXPECT_EQ(tables[1]->CachedTableLayoutInfo(), nullptr);
  EXPECT_NE(tables[2]->CachedTableLayoutInfo(), nullptr);
}

// Four empty paragraphs made by editing; the 1 x 2 table covers paragraphs
// 1 and 2, and a paragraph is split off at the start of paragraph 1.
TEST(CellsManagerEditingTest, ParagraphsSplitInACellGrowItAndUndoShrinksIt) {
  std::unique_ptr<TdxDocumentModel> model = Construct<TdxDocumentModel>(96.0f, 96.0f);
  TdxPieceTable* main = model->MainPieceTable();
  for (int32_t i = 0; i < 3; ++i)
    main->InsertParagraph(0, false);
  TdxTable* table = main->TableCellsManager()->CreateTableCore(1, 1, 2);
  auto ranges = [&] {
    std::vector<int32_t> result;
    table->ForEachCell([&](TdxTableCell* ACell) {
      result.push_back(ACell->StartParagraphIndex());
      result.push_back(ACell->EndParagraphIndex());
    });
    return result;
  };
  main->InsertParagraph(1, false);
  EXPECT_EQ(ranges(), (std::vector<int32_t>{1, 2, 3, 3}));
  EXPECT_EQ(main->Paragraphs()->GetItem(2)->GetCellCore(), table->FirstRow()->FirstCell());
  model->History()->Undo();
  EXPECT_EQ(ranges(), (std::vector<int32_t>{1, 1, 2, 2}));
  model->History()->Redo();
  EXPECT_EQ(ranges(), (std::vector<int32_t>{1, 2, 3, 3}));
}

// Random nested tables and paragraph edits against a plain scan of every
// cell's range. The cells are looked up forwards, backwards and in a random
// order, as a lookup starts from where the last one went down.
TEST(CellsManagerDifferentialTest, AgreesWithAScanOfTheCellRanges) {
  struct RefCell {
    TdxTableCell* Cell;
    int32_t Start, End, Level;
  };
  // The runs must reach nested tables to mean anything.
  int32_t deepestLevel = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    TTableObjectsDocument doc(1);
    TdxTableCellsManager* manager = doc.Cells();
    std::mt19937 random(seed);
    auto pick = [&](int32_t ACount) {
      return static_cast<int32_t>(random() % static_cast<uint32_t>(ACount));
    };
    std::vector<RefCell> ref;
    int32_t paragraphs = 30;
    // The cells holding paragraph p, outermost first.
    auto chainOf = [&](int32_t p) {
      std::vector<RefCell*> chain;
      for (RefCell& c : ref)
        if (c.Start <= p && p <= c.End)
          chain.push_back(&c);
      std::sort(chain.begin(), chain.end(),
                [](const RefCell* x, const RefCell* y) { return x->Level < y->Level; });
      return chain;
    };
    // A new paragraph at p for a cell of the chain: the deeper tables of the
    // chain must start at p, so that it stands before them.
    auto insert = [&](int32_t p, bool AMerged) {
      std::vector<RefCell*> chain = chainOf(p);
      int32_t depth = static_cast<int32_t>(chain.size());
      while (depth > 0 && chain[depth - 1]->Cell->Table()->StartParagraphIndex() == p &&
             pick(2) == 0)
        --depth;
      TdxTableCell* target = depth > 0 ? chain[depth - 1]->Cell : nullptr;
      for (RefCell& c : ref) {
        bool holds = false;
        for (int32_t i = 0; i < depth; ++i)
          holds = holds || chain[i] == &c;
        if (holds)
          ++c.End;
        else if (c.Start >= p) {
          ++c.Start;
          ++c.End;
        }
      }
      ++paragraphs;
      manager->OnParagraphInserted(doc.Main(), 0, AMerged ? p + 1 : p, 0, target, AMerged, p, 0);
      return target;
    };
    for (int32_t step = 0; step < 160; ++step) {
      int32_t op = pick(10);
      if (op < 2) {
        // A new table: room for its cells first, then the cells.
        int32_t p = pick(paragraphs + 1);
        int32_t rows = 1 + pick(3);
        int32_t cells = 1 + pick(3);
        TdxTableCell* parent = insert(p, false);
        for (int32_t i = 1; i < rows * cells; ++i)
          manager->OnParagraphInserted(doc.Main(), 0, p, 0, parent, false, p, 0);
        for (RefCell& c : ref)
          if (c.Start > p) {
            c.Start += rows * cells - 1;
            c.End += rows * cells - 1;
          } else if (c.End >= p)
            c.End += rows * cells - 1;
        paragraphs += rows * cells - 1;
        TdxTable* table = manager->CreateTableCore(p, rows, cells);
        ASSERT_EQ(table->ParentCell(), parent);
        table->ForEachCell([&](TdxTableCell* ACell) {
          ref.push_back({ACell, ACell->StartParagraphIndex(), ACell->EndParagraphIndex(),
                         table->NestedLevel()});
        });
        deepestLevel = std::max(deepestLevel, table->NestedLevel());
      } else if (op < 6) {
        insert(pick(paragraphs + 1), pick(2) == 0);
      } else {
        // Remove or merge a paragraph whose cells keep at least one.
        int32_t p = pick(paragraphs);
        bool removable = paragraphs > 1;
        for (RefCell* c : chainOf(p))
          removable = removable && c->End > c->Start;
        for (const RefCell& c : ref)
          removable = removable && !(c.Start == p && c.End == p);
        if (!removable)
          continue;
        for (RefCell& c : ref)
          if (c.Start > p) {
            --c.Start;
            --c.End;
          } else if (c.End >= p)
            --c.End;
        --paragraphs;
        if (op < 8)
          manager->OnParagraphRemoved(doc.Main(), 0, p, 0, 0);
        else
          manager->OnParagraphMerged(doc.Main(), 0, p + 1, 0, 0);
      }
      for (const RefCell& c : ref) {
        ASSERT_EQ(c.Cell->StartParagraphIndex(), c.Start) << "step " << step;
        ASSERT_EQ(c.Cell->EndParagraphIndex(), c.End) << "step " << step;
        ASSERT_EQ(c.Cell->Table()->NestedLevel(), c.Level) << "step " << step;
      }
      std::vector<int32_t> order;
      for (int32_t p = 0; p < paragraphs; ++p)
        order.push_back(p);
      for (int32_t p = paragraphs - 1; p >= 0; --p)
        order.push_back(p);
      for (int32_t i = 0; i < paragraphs; ++i)
        order.push_back(pick(paragraphs));
      for (const int32_t p : order) {
        std::vector<RefCell*> chain = chainOf(p);
        ASSERT_EQ(manager->GetCellByParagraphIndex(p), chain.empty() ? nullptr : chain.back()->Cell)
            << "step " << step << ", paragraph " << p;
      }
      for (int32_t p = 0; p < paragraphs; ++p) {
        std::vector<RefCell*> chain = chainOf(p);
        TdxTableCell* innermost = chain.empty() ? nullptr : chain.back()->Cell;
        for (int32_t level = 0; level < 4; ++level) {
          TdxTableCell* expected = innermost;
          for (RefCell* c : chain)
            if (c->Level == level)
              expected = c->Cell;
          ASSERT_EQ(manager->GetCellByNestingLevel(p, level), expected) << "step " << step;
        }
      }
    }
  }
  EXPECT_GE(deepestLevel, 2);
}

} // namespace
} // namespace zendrel
