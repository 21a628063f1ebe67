// Re-creates in the target of a copy the tables, rows and cells that lie
// wholly inside the copied range, over the target paragraphs the copy made.
#pragma once

#include <cstdint>
#include <vector>

namespace zendrel {

class TdxDocumentModelCopyManager;
class TdxPieceTable;
class TdxRunInfo;
class TdxTable;
class TdxTableCell;
class TdxTableCellNode;
class TdxTableProperties;
class TdxTableRow;
class TdxTableRowProperties;

struct TdxTableCopyInfo {
  TdxTable* LastSourceTable = nullptr;
  TdxTable* LastTargetTable = nullptr;
  TdxTableRow* LastSourceRow = nullptr;
  TdxTableCell* LastSourceCell = nullptr;
};

class TdxTableCopyHelper {
public:
  explicit TdxTableCopyHelper(TdxDocumentModelCopyManager* AOwner);

  TdxDocumentModelCopyManager* Owner() const { return FOwner; }
  // The target paragraph of the first source paragraph of the range.
  int32_t TargetStartParagraphIndex() const { return FTargetStartParagraphIndex; }
  void SetTargetStartParagraphIndex(int32_t AValue) { FTargetStartParagraphIndex = AValue; }
  // The nesting level source tables are taken from (-1: every level).
  int32_t CopyFromNestedLevel() const { return FCopyFromNestedLevel; }
  void SetCopyFromNestedLevel(int32_t AValue) { FCopyFromNestedLevel = AValue; }

  TdxTable* LastSourceTable() const { return FTableCopyStack.back().LastSourceTable; }
  void SetLastSourceTable(TdxTable* AValue) { FTableCopyStack.back().LastSourceTable = AValue; }
  TdxTable* LastTargetTable() const { return FTableCopyStack.back().LastTargetTable; }
  void SetLastTargetTable(TdxTable* AValue) { FTableCopyStack.back().LastTargetTable = AValue; }
  TdxTableRow* LastSourceRow() const { return FTableCopyStack.back().LastSourceRow; }
  void SetLastSourceRow(TdxTableRow* AValue) { FTableCopyStack.back().LastSourceRow = AValue; }
  TdxTableCell* LastSourceCell() const { return FTableCopyStack.back().LastSourceCell; }
  void SetLastSourceCell(TdxTableCell* AValue) { FTableCopyStack.back().LastSourceCell = AValue; }

  // After the paragraphs of the range were copied.
  void CopyTables(const TdxRunInfo& ASourceRunInfo);
  TdxTable* CreateTable(TdxPieceTable* APieceTable, TdxTableCell* ATargetParentCell,
                        TdxTableCell* ASourceCell);
  TdxTableRow* CreateRow(TdxTable* ATable, const TdxTableRowProperties* ASourceRowProperties,
                         const TdxTableProperties* ASourceTablePropertiesException);
  TdxTableCell* CreateCell(int32_t AStartCellParagraphIndex, int32_t AEndParagraphIndex,
                           TdxTableCell* ASourceCell);
  bool IsNewRow(TdxTableRow* ATableRow) const { return ATableRow != LastSourceRow(); }
  bool IsNewTable(TdxTable* ATable) const { return ATable != LastSourceTable(); }

private:
  // Whether the walk of this level goes on.
  bool CopyNode(TdxTableCellNode* ANode, TdxTableCell* ATargetParentCell, const TdxRunInfo& AInfo,
                int32_t ADelta);

  TdxDocumentModelCopyManager* FOwner;
  std::vector<TdxTableCopyInfo> FTableCopyStack;
  int32_t FTargetStartParagraphIndex;
  int32_t FCopyFromNestedLevel = -1;
};

} // namespace zendrel
