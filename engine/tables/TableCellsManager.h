// Which table cell holds a paragraph, per nesting level, for one piece
// table. The cells form a tree: the children of a cell are the cells of the
// tables nested directly in it, sorted by their first paragraph, so a lookup
// costs one binary search per level. The piece table hands the manager every
// paragraph edit through its tables hook, clears it with its content and
// asks it to drop the cached table layout of re-laid-out paragraphs. A
// paragraph inserted or removed moves the cells after it through one shared
// shift (see TdxTableCellIndexShift) rather than one by one, so a command
// that edits row after row costs the cells it passes, not the cells after.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/model/PieceTableStructureListener.h"
#include "engine/tables/TableCellIndexShift.h"
#include "platform/core/Interface.h"

namespace zendrel {

class TdxParagraphBase;
class TdxPieceTable;
class TdxTable;
class TdxTableCell;
class TdxTableRow;

class TdxTableCellNode;

// Child nodes in ascending order of their cells' first paragraphs; owns them.
class TdxTableCellNodeSortedList {
public:
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TdxTableCellNode* operator[](int32_t AIndex) const {
    return FItems[static_cast<size_t>(AIndex)].get();
  }
  // False, and nothing added, when a node starting at the same paragraph is
  // there already.
  bool Add(std::unique_ptr<TdxTableCellNode> ANode);
  // Whether a node other than AExcept starts at that paragraph.
  bool StartsAt(int32_t AStart, const TdxTableCellNode* AExcept) const;
  void Insert(int32_t AIndex, std::unique_ptr<TdxTableCellNode> ANode);
  std::unique_ptr<TdxTableCellNode> Extract(int32_t AIndex);
  // The child containing the paragraph, or the complement of the index
  // where one would stand.
  int32_t Find(int32_t AParagraphIndex) const;

private:
  std::vector<std::unique_ptr<TdxTableCellNode>> FItems;
  // The nodes' cells side by side, so that a search reads one object per
  // step instead of two.
  std::vector<TdxTableCell*> FCells;
};

class TdxTableCellNode {
public:
  explicit TdxTableCellNode(TdxTableCell* ACell) : FCell(ACell) {}
  TdxTableCellNode(const TdxTableCellNode&) = delete;
  TdxTableCellNode& operator=(const TdxTableCellNode&) = delete;
  virtual ~TdxTableCellNode();

  TdxTableCell* Cell() const { return FCell; }
  virtual TdxTableCellNodeSortedList* ChildNodes() const { return FChildNodes.get(); }
  // A node of the same cell that shares this node's children and never
  // frees them.
  std::unique_ptr<TdxTableCellNode> GetReference();
  // The cells the paragraph range touches, as a new node without a cell;
  // nil when this node has no children. See the manager's GetCellSubTree.
  std::unique_ptr<TdxTableCellNode> GetCellSubTree(int32_t AStart, int32_t AEnd,
                                                   int32_t AFromNestedLevel);

  // False when the cell could not be placed (damaged ranges).
  bool Add(TdxTableCell* ACell);
  void Remove(TdxTableCell* ACell);
  // Takes out every node of the cells, wherever it stands, the nodes under
  // each moving up in its place.
  void RemoveCells(const std::unordered_set<const TdxTableCell*>& ACells);
  TdxTableCell* GetCellByParagraphIndex(int32_t AParagraphIndex) const;
  TdxTableCell* GetCellByNestingLevel(int32_t AParagraphIndex, int32_t ANestingLevel,
                                      TdxTableCell* ACellFromPreviousLevel) const;
  bool IsParagraphInCell(int32_t AParagraphIndex) const;
  void ResetCachedTableLayoutInfo(int32_t AFrom, int32_t ATo);
  void ResetSubTreeLayoutInfo();
  // Every cell below the node whose first paragraph lies in [AFrom, ATo)
  // takes the side of its manager's shift it now stands on.
  void UpdateIndexShifts(int32_t AFrom, int32_t ATo);

protected:
  TdxTableCellNodeSortedList& EnsureChildNodes();

private:
  TdxTableCell* FCell;
  std::unique_ptr<TdxTableCellNodeSortedList> FChildNodes;
};

class TdxTableCellNodeReference : public TdxTableCellNode {
public:
  explicit TdxTableCellNodeReference(TdxTableCellNode* ANode)
      : TdxTableCellNode(ANode->Cell()), FNode(ANode) {}
  TdxTableCellNodeSortedList* ChildNodes() const override { return FNode->ChildNodes(); }

private:
  TdxTableCellNode* FNode;
};

class TdxTableCellsManager : public NonCountedObject, public TdxPieceTableStructureListener {
public:
  explicit TdxTableCellsManager(TdxPieceTable* APieceTable);
  TdxTableCellsManager(const TdxTableCellsManager&) = delete;
  TdxTableCellsManager& operator=(const TdxTableCellsManager&) = delete;
  ~TdxTableCellsManager() override;

  TdxPieceTable* PieceTable() const { return FPieceTable; }

  bool IsInCell(const TdxParagraphBase* AParagraph) const;
  // Whether any paragraph is in a cell.
  bool HasCells() const;
  // The innermost cell holding the paragraph; nil outside tables.
  TdxTableCell* GetCell(const TdxParagraphBase* AParagraph) const;
  TdxTableCell* GetCellByParagraphIndex(int32_t AParagraphIndex) const;
  // The cell of the table at that level, or the innermost one when the
  // paragraph is not nested that deep.
  TdxTableCell* GetCellByNestingLevel(int32_t AParagraphIndex, int32_t ANestingLevel) const;
  // Outermost first, from tables at ANestedLevel down.
  std::vector<TdxTableCell*> GetCellsByParagraphIndex(int32_t AParagraphIndex,
                                                      int32_t ANestedLevel) const;

  // The cells a paragraph range touches, for copying or deleting the
  // tables of a selection: a new node without a cell whose children refer
  // to live nodes, valid until the next edit; nil when the piece table never
  // held a table. Cells only partly inside the range are left out.
  std::unique_ptr<TdxTableCellNode> GetCellSubTree(int32_t AStartParagraphIndex,
                                                   int32_t AEndParagraphIndex,
                                                   int32_t AFromNestedLevel) const;
  void ConvertParagraphsIntoTableCells(TdxTableRow* ARow, int32_t AParagraphIndex,
                                       int32_t AParagraphCount);
  // The cells leave the tree and the row, last first; the caller (the undo
  // item that made them) keeps them.
  std::vector<std::unique_ptr<TdxTableCell>> RevertParagraphsFromTableCells(TdxTableRow* ARow);
  // The cells get one paragraph each, row by row, from AFirstParagraphIndex
  // on. The table joins the piece table's tables.
  TdxTable* CreateTableCore(int32_t AFirstParagraphIndex, int32_t ARowCount, int32_t ACellCount);
  void InsertTable(TdxTable* ATable);
  void RemoveTable(TdxTable* ATable);
  // Forgets the cells wherever their nodes stand, even where damaged ranges
  // would hide them from a removal by range; the tables stay in the list.
  void RemoveCells(const std::unordered_set<const TdxTableCell*>& ACells);
  // False when the cell cannot be placed among the registered ones: its
  // range starts where another cell of the same level does, or it is
  // registered already. The caller rejects the table then.
  [[nodiscard]] bool InitializeTableCell(TdxTableCell* ACell, int32_t AStartParagraphIndex,
                                         int32_t AEndParagraphIndex);
  void RemoveTableCell(TdxTableCell* ACell);
  // The cached layout of the tables over the paragraph range.
  virtual void ResetCachedTableLayoutInfo(int32_t AFrom, int32_t ATo);
  // Forgets every registered cell.
  virtual void Clear();

protected:
  bool IsOwnPieceTable(const TdxCustomPieceTable* APieceTable) const override;
  void ParagraphInserted(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                         TdxTableCell* ACell, bool AIsParagraphMerged,
                         int32_t AActualParagraphIndex, int32_t AHistoryNotificationId) override;
  void ParagraphRemoved(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                        int32_t AHistoryNotificationId) override;
  void ParagraphMerged(int32_t ASectionIndex, int32_t AParagraphIndex, int32_t ARunIndex,
                       int32_t AHistoryNotificationId) override;

private:
  // The cells at or after AFrom in paragraph order get the shift, those
  // before it lose it; costs the cells between the old and the new From.
  void MoveShiftFrom(int32_t AFrom);
  // ADelta paragraphs inserted (1) or removed (-1): the cells in APath
  // (outermost first) grow or shrink at their end, every cell at or after
  // AFirstMoved moves, and the shift then starts at AFrom.
  void ShiftCells(const std::vector<TdxTableCell*>& APath, int32_t AFirstMoved, int32_t ADelta,
                  int32_t AFrom);
  void RemoveParagraph(int32_t AParagraphIndex);
  bool Register(TdxTableCell* ACell);

  TdxPieceTable* FPieceTable;
  std::unique_ptr<TdxTableCellNode> FRoot;
  TdxTableCellIndexShift FShift;
  // The cells an edit moves at their end; kept, so that typing in a table
  // allocates nothing.
  std::vector<TdxTableCell*> FPath;
  std::vector<std::pair<int32_t, int32_t>> FPathEnds;
};

} // namespace zendrel
